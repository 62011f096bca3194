// The read-only capture value wrapper: one property of an object shown as an observable value.
#pragma once

#include "core/events/CEventProvider.h"
#include "core/events/TCommand.h"
#include "datamodel/capture/CaptureValueConversions.h"
#include "datamodel/capture/TICaptureObject.h"

#include <functional>
#include <type_traits>

namespace Zindel::DataModel
{

// The value type a wrapper shows for a description interface: a float for a parameter's, a text for a
// string's.
template <class InfoInterface>
struct TWrapperValue;

template <>
struct TWrapperValue<Objects::IConstParamInfo>
{
    using TType = float;
};

template <>
struct TWrapperValue<Objects::IConstStringInfo>
{
    using TType = const char*;
};

// Reads the property through a getter of the owner (never owned) and relays the owner's value-changed,
// capture-begun and capture-ended events through events of its own; any of the three may be missing.
// Disconnect detaches it for good: it then reads its description's default. The keeper must
// disconnect or destroy the wrapper before the owner goes. Takes no lock; the handlers run on the
// thread that notifies the owner's events.
template <class Owner, class InfoInterface, class Info, class T, class EventProvider>
class TConstCaptureValueWrapper
    : public virtual TIConstCaptureObjectWrapper<typename TWrapperValue<InfoInterface>::TType, InfoInterface>
{
public:
    using TValue = typename TWrapperValue<InfoInterface>::TType;
    // Any callable on the owner: a member function of it or of one of its bases, or a lambda.
    using TGetter = std::function<T(Owner&)>;

    static_assert(std::is_base_of_v<Core::IEventProvider, EventProvider>);
    static_assert(std::is_base_of_v<InfoInterface, Info>);

    // The events are taken as IEventProvider so that an owner that hands out only that interface (an
    // enabled flag's changed event) can be wrapped too; the wrapper uses nothing more of them.
    TConstCaptureValueWrapper(Owner* owner, TGetter getter, Core::IEventProvider* ownerValueChangedEvent,
                              Core::IEventProvider* ownerBeginCaptureEvent,
                              Core::IEventProvider* ownerEndCaptureEvent)
        : m_owner(owner), m_getter(std::move(getter)), m_ownerValueChangedEvent(ownerValueChangedEvent),
          m_ownerBeginCaptureEvent(ownerBeginCaptureEvent), m_ownerEndCaptureEvent(ownerEndCaptureEvent)
    {
        ConnectOwnerEvent(m_ownerBeginCaptureEvent, m_beginCaptureListener);
        ConnectOwnerEvent(m_ownerEndCaptureEvent, m_endCaptureListener);
        ConnectOwnerEvent(m_ownerValueChangedEvent, m_valueChangedListener);
    }

    TConstCaptureValueWrapper(const TConstCaptureValueWrapper&) = delete;
    TConstCaptureValueWrapper& operator=(const TConstCaptureValueWrapper&) = delete;

    // Nothing is notified, also when a capture is under way.
    void Disconnect() override
    {
        DisconnectOwnerEvents();
        m_owner = nullptr;
        m_ownerValueChangedEvent = nullptr;
        m_ownerBeginCaptureEvent = nullptr;
        m_ownerEndCaptureEvent = nullptr;
        m_captured = false;
    }

    ~TConstCaptureValueWrapper() override { DisconnectOwnerEvents(); }

    const InfoInterface& GetInfo() const override { return m_info; }
    const InfoInterface& GetConstInfo() const override { return m_info; }
    // The wrapper's own description, for its creator to fill (as a rule with CopyFrom).
    Info& GetOwnInfo() { return m_info; }

    TValue GetValue() const override
    {
        if (m_owner == nullptr)
        {
            return m_info.GetDefault();
        }
        if constexpr (std::is_same_v<TValue, float>)
        {
            return CaptureValueConversions::ToFloat<T>(m_getter(*m_owner));
        }
        else
        {
            return m_getter(*m_owner);
        }
    }

    Core::IEventProvider& GetValueChangedEvent() override { return m_valueChangedEvent; }
    Core::IEventProvider& GetBeginCaptureEvent() override { return m_beginCaptureEvent; }
    Core::IEventProvider& GetEndCaptureEvent() override { return m_endCaptureEvent; }
    bool IsCaptured() const override { return m_captured; }

protected:
    Owner* GetOwner() const { return m_owner; }
    bool HasOwnerValueChangedEvent() const { return m_ownerValueChangedEvent != nullptr; }
    bool HasOwnerBeginCaptureEvent() const { return m_ownerBeginCaptureEvent != nullptr; }
    bool HasOwnerEndCaptureEvent() const { return m_ownerEndCaptureEvent != nullptr; }

    void NotifyValueChanged() const { m_valueChangedEvent.Notify(); }

    // The gesture as the wrapper keeps it alone: only a real transition changes and notifies.
    void ToggleCapture(bool captured)
    {
        if (m_captured != captured)
        {
            SetCaptured(captured);
        }
    }

private:
    using TListener = Core::TCommand<TConstCaptureValueWrapper>;

    static void ConnectOwnerEvent(Core::IEventProvider* event, TListener& listener)
    {
        if (event != nullptr)
        {
            event->Connect(listener);
        }
    }

    static void DisconnectOwnerEvent(Core::IEventProvider* event, TListener& listener)
    {
        if (event != nullptr)
        {
            event->Disconnect(listener);
        }
    }

    void DisconnectOwnerEvents()
    {
        DisconnectOwnerEvent(m_ownerBeginCaptureEvent, m_beginCaptureListener);
        DisconnectOwnerEvent(m_ownerEndCaptureEvent, m_endCaptureListener);
        DisconnectOwnerEvent(m_ownerValueChangedEvent, m_valueChangedListener);
    }

    void SetCaptured(bool captured)
    {
        m_captured = captured;
        (captured ? m_beginCaptureEvent : m_endCaptureEvent).Notify();
    }

    // The owner's events are followed as they come, without testing the flag first.
    void OnValueChanged() { m_valueChangedEvent.Notify(); }
    void OnBeginCapture() { SetCaptured(true); }
    void OnEndCapture() { SetCaptured(false); }

    Info m_info;
    Owner* m_owner;
    TGetter m_getter;
    Core::IEventProvider* m_ownerValueChangedEvent;
    Core::IEventProvider* m_ownerBeginCaptureEvent;
    Core::IEventProvider* m_ownerEndCaptureEvent;
    Core::CEventProvider m_valueChangedEvent;
    Core::CEventProvider m_beginCaptureEvent;
    Core::CEventProvider m_endCaptureEvent;
    TListener m_valueChangedListener{*this, &TConstCaptureValueWrapper::OnValueChanged};
    TListener m_beginCaptureListener{*this, &TConstCaptureValueWrapper::OnBeginCapture};
    TListener m_endCaptureListener{*this, &TConstCaptureValueWrapper::OnEndCapture};
    bool m_captured = false;
};

} // namespace Zindel::DataModel
