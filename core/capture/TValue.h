// A stored value with its value-changed event, readable and writable through the value interfaces.
#pragma once

#include "core/capture/TIValue.h"
#include "core/events/CEventProvider.h"

namespace Zindel::Core
{

// TEventProvider is the provider notified after a change (a `CEventProvider`). Setting the value it
// already holds notifies nobody.
template <class T, class TEventProvider = CEventProvider>
class TValue : public virtual TIValue<T>
{
public:
    explicit TValue(T initial) : m_value(initial) {}
    TValue(const TValue&) = delete;
    TValue& operator=(const TValue&) = delete;

    T GetValue() const override { return m_value; }
    void SetValue(T value) override
    {
        if (m_value == value)
        {
            return;
        }
        m_value = value;
        m_changedEvent.Notify();
    }
    IEventProvider& GetValueChangedEvent() override { return m_changedEvent; }
    ~TValue() override = default;

private:
    T m_value;
    TEventProvider m_changedEvent;
};

} // namespace Zindel::Core
