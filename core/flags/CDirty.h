// A dirty flag, clean when constructed and copied by value.
#pragma once

#include "core/flags/IDirty.h"

namespace Zindel::Core
{

class CDirty : public virtual IDirty
{
public:
    CDirty() = default;
    CDirty(const CDirty&) = default;
    CDirty& operator=(const CDirty&) = default;
    ~CDirty() override = default;

    bool IsDirty() const override { return m_dirty; }
    void ClearDirty() override { m_dirty = false; }
    void SetDirty() { m_dirty = true; }

private:
    bool m_dirty = false;
};

} // namespace Zindel::Core
