// The timer proxies over capture objects: read-only, and writable with writes and gestures going to the
// source.
#pragma once

#include "datamodel/proxies/CTimerProxyBase.h"
#include "datamodel/proxies/TICaptureObjectTimerProxy.h"

namespace Zindel::DataModel
{

// The value type and the description of a capture-object interface.
template <class TObject>
struct TCaptureObjectTraits;

template <class T, class Info>
struct TCaptureObjectTraits<TIConstCaptureObject<T, Info>>
{
    using TValue = T;
    using TInfo = Info;
};

// Whether a write through a proxy changes what its listeners were shown. A value that is not a
// number counts as equal, so writing one never notifies by itself.
inline bool ProxyValuesDiffer(float before, float after)
{
    return before < after || before > after;
}

// TConstObject is a TIConstCaptureObject<T, Info>. Reads go straight to the source, so they are never
// stale; only the notifications wait for a tick.
template <class TConstObject>
class TConstCaptureObjectTimerProxy : public virtual TIConstCaptureObjectTimerProxy<TConstObject>,
                                      public CTimerProxyBase
{
public:
    using TSource = TConstObject;
    using TValue = typename TCaptureObjectTraits<TConstObject>::TValue;
    using TInfo = typename TCaptureObjectTraits<TConstObject>::TInfo;

    TConstCaptureObjectTimerProxy(TConstObject& source, System::ITimerProvider& timers)
        : CTimerProxyBase(timers), m_source(source)
    {
        Start(source.GetValueChangedEvent(), source.GetBeginCaptureEvent(), source.GetEndCaptureEvent(),
              source.IsCaptured());
    }

    ~TConstCaptureObjectTimerProxy() override { Stop(); }

    TValue GetValue() const override { return m_source.GetValue(); }
    // The source's description; the proxy has none of its own.
    const TInfo& GetInfo() const override { return m_source.GetConstInfo(); }
    const TInfo& GetConstInfo() const override { return m_source.GetConstInfo(); }

private:
    TConstObject& m_source;
};

// TConstProxy is the read-only proxy of the kind (built from the source and the timer provider),
// TObject the writable TICaptureObject<T, Info>. Writes and gestures reach the source at once and
// are announced to the proxy's listeners at once, and only once.
template <class TConstProxy, class TObject>
class TCaptureObjectTimerProxy
    : public virtual TICaptureObjectTimerProxy<typename TConstProxy::TSource, TObject>,
      public TConstProxy
{
public:
    using TValue = typename TConstProxy::TValue;

    TCaptureObjectTimerProxy(TObject& source, System::ITimerProvider& timers)
        : TConstProxy(source, timers), m_writable(source)
    {
    }

    ~TCaptureObjectTimerProxy() override = default;

    // The source's own notification of this write is absorbed: the write is announced here, when
    // the value differs from what the source held or when a change was still pending.
    void SetValue(TValue value) override
    {
        const TValue before = m_writable.GetValue();
        const bool pending = this->TakeDirty();
        m_writable.SetValue(value);
        this->TakeDirty();
        if (pending || ProxyValuesDiffer(before, value))
        {
            this->NotifyValueChanged();
        }
    }

    // The source is asked also when the proxy is captured already; its capture events then find
    // the proxy's state equal to its own and bring nothing at the next tick.
    void BeginCapture() override
    {
        const bool wasCaptured = this->IsCaptured();
        this->SetCaptured(true);
        m_writable.BeginCapture();
        if (!wasCaptured)
        {
            this->NotifyBeginCapture();
        }
    }

    void EndCapture() override
    {
        const bool wasCaptured = this->IsCaptured();
        this->SetCaptured(false);
        m_writable.EndCapture();
        if (wasCaptured)
        {
            this->NotifyEndCapture();
        }
    }

private:
    TObject& m_writable;
};

} // namespace Zindel::DataModel
