// The read-only multi-thread proxy of a value capture object (a parameter or a string).
#pragma once

#include "core/events/TCommand.h"
#include "datamodel/proxies/CMTProxyBase.h"
#include "datamodel/proxies/TICaptureObjectProxy.h"

namespace Zindel::DataModel
{

// C is the source's TIConstCaptureObject<T, Info>. THolder (CParamFloatValueHolder, CStringValueHolder)
// keeps one value and decides how it crosses from the source's thread to the reading side. GetValue
// reports the cache: it never locks, allocates or waits. Everything else is CMTProxyBase's.
template <class C, class Info, class T, class THolder>
class TConstCaptureValueMTProxy : public virtual TIConstCaptureObjectProxy<C>, public CMTProxyBase
{
public:
    // Constructed on the reading side; returns once the source's thread has connected the proxy.
    TConstCaptureValueMTProxy(C* source, System::IThreadInvoker* readingSide,
                              System::IThreadInvoker* sourceSide)
        : CMTProxyBase(*readingSide, *sourceSide), m_source(source)
    {
        Core::TCommand<TConstCaptureValueMTProxy> connection(*this,
                                                             &TConstCaptureValueMTProxy::ConnectToSource);
        Connect(connection);
    }

    ~TConstCaptureValueMTProxy() override { DisconnectSource(); }

    // A text stays valid until the next Update or write on the reading side.
    T GetValue() const override { return m_cached.Get(); }
    // The source's description, asked on the calling thread; the proxy has none of its own.
    const Info& GetInfo() const override { return m_source->GetConstInfo(); }
    const Info& GetConstInfo() const override { return m_source->GetConstInfo(); }
    // Reading side: takes the source's last value and notifies when the cache changed.
    void Update() override
    {
        if (THolder::Deliver(m_cached, m_pending))
        {
            NotifyValueChanged();
        }
    }

protected:
    THolder& GetCache() { return m_cached; }

private:
    void ConnectToSource()
    {
        ListenToSource(*m_source, *m_source, m_valueListener);
        THolder::Start(m_cached, m_pending, m_source->GetValue());
        TakeCaptureState(m_source->IsCaptured());
    }

    void OnSourceValueChanged()
    {
        if (THolder::Receive(m_pending, m_cached, m_source->GetValue()))
        {
            PostUpdate();
        }
    }

    THolder m_cached;
    THolder m_pending;
    C* m_source;
    Core::TCommand<TConstCaptureValueMTProxy> m_valueListener{
        *this, &TConstCaptureValueMTProxy::OnSourceValueChanged};
};

} // namespace Zindel::DataModel
