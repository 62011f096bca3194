// A plain observable on/off setting.
#include "datamodel/capture/CBool.h"

namespace Zindel::DataModel
{

CBool::CBool(bool value) : m_value(value) {}

bool CBool::GetValue() const
{
    return m_value.load(std::memory_order_relaxed);
}

Core::IEventProvider& CBool::GetValueChangedEvent()
{
    return m_changedEvent;
}

void CBool::SetValue(bool value)
{
    // exchange stores the new value and returns the old one in one atomic step, so setting the
    // held value again returns before notifying.
    if (m_value.exchange(value, std::memory_order_relaxed) == value)
    {
        return;
    }
    m_changedEvent.Notify();
}

} // namespace Zindel::DataModel
