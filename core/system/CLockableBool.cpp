// A critical section that also guards one flag, false when constructed.
#include "core/system/CLockableBool.h"

#include "core/system/CAutoLock.h"

namespace Zindel::System
{

bool CLockableBool::GetValue()
{
    Core::CAutoLock lock(*this);
    return m_value;
}

void CLockableBool::SetValue(bool value)
{
    Core::CAutoLock lock(*this);
    m_value = value;
}

} // namespace Zindel::System
