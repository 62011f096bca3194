// The read-only multi-thread proxy of a function capture object (a curve or a surface).
#pragma once

#include "core/events/TCommand.h"
#include "core/system/CAutoLock.h"
#include "core/system/CCriticalSection.h"
#include "datamodel/proxies/CMTProxyBase.h"
#include "datamodel/proxies/TICaptureObjectProxy.h"

#include <memory>

namespace Zindel::DataModel
{

// C is the source's TIConstCaptureObject<const F&, Info>, F the function interface (IFunction,
// IBinaryFunction). The proxy holds a clone of the source's function, never null once constructed. Each
// change of the source is cloned on the source's thread into the pending slot, replacing a clone that
// was never shown; the reading side takes the latest one at its next update. GetValue never locks,
// allocates or waits.
template <class C, class Info, class F>
class TConstObjectMTProxy : public virtual TIConstCaptureObjectProxy<C>, public CMTProxyBase
{
public:
    // Constructed on the reading side; returns once the source's thread has connected the proxy.
    TConstObjectMTProxy(C* source, System::IThreadInvoker* readingSide, System::IThreadInvoker* sourceSide)
        : CMTProxyBase(*readingSide, *sourceSide), m_source(source)
    {
        Core::TCommand<TConstObjectMTProxy> connection(*this, &TConstObjectMTProxy::ConnectToSource);
        Connect(connection);
    }

    ~TConstObjectMTProxy() override { DisconnectSource(); }

    // The proxy's clone, valid until the next Update or write on the reading side.
    const F& GetValue() const override { return *m_cached; }
    // The source's description, asked on the calling thread; the proxy has none of its own.
    const Info& GetInfo() const override { return m_source->GetConstInfo(); }
    const Info& GetConstInfo() const override { return m_source->GetConstInfo(); }
    // Reading side: takes the latest clone of the source's function, if any, and notifies.
    void Update() override
    {
        std::unique_ptr<F> delivered;
        {
            Core::CAutoLock lock(m_pendingLock);
            delivered = std::move(m_pending);
        }
        if (delivered == nullptr)
        {
            return;
        }
        m_cached = std::move(delivered);
        NotifyValueChanged();
    }

protected:
    // Reading side: caches a clone of the function and hands back the clone it replaced. The function
    // may be that very clone (what GetValue handed out), so the caller keeps it until nothing refers to
    // the function any more.
    std::unique_ptr<F> ReplaceCache(const F& function)
    {
        std::unique_ptr<F> replaced(function.Clone());
        m_cached.swap(replaced);
        return replaced;
    }

private:
    void ConnectToSource()
    {
        ListenToSource(*m_source, *m_source, m_valueListener);
        m_cached.reset(m_source->GetValue().Clone());
        TakeCaptureState(m_source->IsCaptured());
    }

    void OnSourceValueChanged()
    {
        std::unique_ptr<F> clone(m_source->GetValue().Clone());
        {
            Core::CAutoLock lock(m_pendingLock);
            m_pending.swap(clone);
        }
        // The clone replaced here, if any, goes without ever having been shown.
        PostUpdate();
    }

    C* m_source;
    System::CCriticalSection m_pendingLock;
    // Used on the reading side only (and by the connection).
    std::unique_ptr<F> m_cached;
    // Guarded by the pending lock.
    std::unique_ptr<F> m_pending;
    Core::TCommand<TConstObjectMTProxy> m_valueListener{*this, &TConstObjectMTProxy::OnSourceValueChanged};
};

} // namespace Zindel::DataModel
