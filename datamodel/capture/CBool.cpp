// A plain observable on/off setting.
#include "datamodel/capture/CBool.h"

namespace Zindel::DataModel
{

CBool::CBool(bool value) : m_value(value) {}

bool CBool::GetValue() const
{
    return m_value;
}

Core::IEventProvider& CBool::GetValueChangedEvent()
{
    return m_changedEvent;
}

void CBool::SetValue(bool value)
{
    if (value == m_value)
    {
        return;
    }
    m_value = value;
    m_changedEvent.Notify();
}

} // namespace Zindel::DataModel
