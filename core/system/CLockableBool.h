// A critical section that also guards one flag, false when constructed.
#pragma once

#include "core/system/CCriticalSection.h"

namespace Zindel::System
{

// The owner usually holds the section around a group of flags; the accessors take it as
// well (it is recursive), so a read or write is never unguarded.
class CLockableBool : public CCriticalSection
{
public:
    CLockableBool() = default;

    bool GetValue();
    void SetValue(bool value);

private:
    bool m_value = false;
};

} // namespace Zindel::System
