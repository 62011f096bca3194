// The writable capture value wrapper: one property of an object shown as a parameter that can be set.
#pragma once

#include "datamodel/capture/TConstCaptureValueWrapper.h"

namespace Zindel::DataModel
{

// Writes go to the owner's setter converted through T2 (float, int or bool; see
// CaptureValueConversions::FromFloat), unclamped and without comparing with the current value. A
// write, a begin or an end that the owner will not announce through an event of its own is announced
// by the wrapper itself.
template <class Owner, class InfoInterface, class Info, class T, class T2, class EventProvider>
class TCaptureValueWrapper
    : public TConstCaptureValueWrapper<Owner, InfoInterface, Info, T, EventProvider>,
      public virtual TICaptureObjectWrapper<typename TWrapperValue<InfoInterface>::TType, InfoInterface>
{
    using TBase = TConstCaptureValueWrapper<Owner, InfoInterface, Info, T, EventProvider>;

public:
    using typename TBase::TGetter;
    using TValue = typename TBase::TValue;
    using TSetter = std::function<void(Owner&, T)>;
    // May be empty (nullptr): the gesture then stays the wrapper's own.
    using TCaptureMethod = std::function<void(Owner&)>;

    static_assert(std::is_same_v<TValue, float>, "only parameters are written through a wrapper");

    TCaptureValueWrapper(Owner* owner, TGetter getter, TSetter setter, TCaptureMethod beginCaptureMethod,
                         TCaptureMethod endCaptureMethod, Core::IEventProvider* ownerValueChangedEvent,
                         Core::IEventProvider* ownerBeginCaptureEvent,
                         Core::IEventProvider* ownerEndCaptureEvent)
        : TBase(owner, std::move(getter), ownerValueChangedEvent, ownerBeginCaptureEvent,
                ownerEndCaptureEvent),
          m_setter(std::move(setter)), m_beginCaptureMethod(std::move(beginCaptureMethod)),
          m_endCaptureMethod(std::move(endCaptureMethod))
    {
    }

    ~TCaptureValueWrapper() override = default;

    void SetValue(float value) override
    {
        if (Owner* owner = this->GetOwner(); owner != nullptr)
        {
            m_setter(*owner, CaptureValueConversions::FromFloat<T, T2>(value));
        }
        if (!this->HasOwnerValueChangedEvent())
        {
            this->NotifyValueChanged();
        }
    }

    void BeginCapture() override { Capture(m_beginCaptureMethod, this->HasOwnerBeginCaptureEvent(), true); }
    void EndCapture() override { Capture(m_endCaptureMethod, this->HasOwnerEndCaptureEvent(), false); }

private:
    // The owner is told through its method; the gesture follows the owner's event only when the owner
    // has both, else the wrapper keeps it itself.
    void Capture(const TCaptureMethod& method, bool ownerEvent, bool captured)
    {
        if (Owner* owner = this->GetOwner(); method && owner != nullptr)
        {
            method(*owner);
        }
        if (!ownerEvent || !method)
        {
            this->ToggleCapture(captured);
        }
    }

    TSetter m_setter;
    TCaptureMethod m_beginCaptureMethod;
    TCaptureMethod m_endCaptureMethod;
};

} // namespace Zindel::DataModel
