// The threads, events and capture state that every multi-thread proxy shares.
#pragma once

#include "core/capture/ICapture.h"
#include "core/events/CEventProvider.h"
#include "core/events/IValueChangedEventProvider.h"
#include "core/events/TCommand.h"
#include "core/threads/IThreadInvoker.h"
#include "datamodel/proxies/IProxyValueUpdate.h"

#include <atomic>
#include <memory>

namespace Zindel::DataModel
{

// A multi-thread proxy lives on the reading side and stands for a source that lives on another thread.
// The source's events run short listeners on the source's thread, which keep the latest change and post
// a delivery to the reading side; the delivery runs Update or SyncCapture there, and those notify the
// proxy's own events. Connection, writes, gestures and disconnection run on the source's thread while
// the reading side waits; the source's thread never waits for the reading side.
//
// Deliveries are coalesced: at most one of each kind (update, capture) waits at a time, and a change
// that comes while one waits rides with it. A delivery holds a small shared mailbox, not the proxy, so
// one that is still queued when the proxy goes finds it gone and does nothing, and one that its invoker
// drops without running is simply freed.
//
// The values that cross threads are sequentially consistent atomics: each side stores its own value
// before it reads the other side's, so of two crossing changes at least one side sees the other's, and
// a change of the source is never lost between a delivery and the next change.
class CMTProxyBase : public virtual Core::IValueChangedEventProvider,
                     public virtual Core::IConstCapture,
                     public virtual IProxyValueUpdate
{
public:
    CMTProxyBase(const CMTProxyBase&) = delete;
    CMTProxyBase& operator=(const CMTProxyBase&) = delete;

    Core::IEventProvider& GetValueChangedEvent() override;
    Core::IEventProvider& GetBeginCaptureEvent() override;
    Core::IEventProvider& GetEndCaptureEvent() override;
    // The capture state that the proxy's listeners have been told.
    bool IsCaptured() const override;
    // Reading side: brings the reported capture state to the source's, notifying each change. A gesture
    // that began and ended on the source since the last run leaves no trace.
    void SyncCapture();

protected:
    // Neither invoker is owned; both, and the source, must outlive the proxy.
    CMTProxyBase(System::IThreadInvoker& readingSide, System::IThreadInvoker& sourceSide);
    ~CMTProxyBase() override;

    // The derived constructor's last step: runs its connection on the source's thread and waits, then
    // announces the gesture the source was in. When the source's invoker refuses, its thread does not
    // run, and the connection runs here so that the proxy still starts with the source's value.
    void Connect(Core::ICommand& connection);
    // On the source's thread, from the connection: follows the source's gesture events and its value
    // event with the derived proxy's listener.
    void ListenToSource(Core::IValueChangedEventProvider& valueSource, Core::IConstCapture& captureSource,
                        Core::ICommand& valueListener);
    // On the source's thread, from the connection, after the value: the source's gesture state becomes
    // both the reported one and the source's.
    void TakeCaptureState(bool captured);
    // The derived destructor's first step: on the source's thread, leaves the source's events and ends a
    // gesture that this proxy began there; then no delivery reaches the proxy any more. Repeated calls do
    // nothing more.
    void DisconnectSource();

    // Source's thread: asks for an Update on the reading side unless one waits already.
    void PostUpdate();
    void NotifyValueChanged();
    // Runs the command on the source's thread and waits; false when it did not run.
    bool RunOnSource(Core::ICommand& command);

    // For the writable proxies, whose gestures go to the source.
    void SetGestureTarget(Core::ICapture& source);
    // The source is asked also when the proxy is captured already; the proxy notifies only a change of
    // its own state. Its own gesture comes back from the source as events that change nothing.
    void BeginProxyCapture();
    void EndProxyCapture();

private:
    struct SMailbox;
    class CDelivery;

    static constexpr int kUpdateDelivery = 0;
    static constexpr int kCaptureDelivery = 1;

    void Post(int kind);
    void RunDelivery(int kind);
    void OnSourceBeginCapture();
    void OnSourceEndCapture();
    void DisconnectFromSource();
    void BeginOnSource();
    void EndOnSource();

    Core::CEventProvider m_valueChangedEvent;
    Core::CEventProvider m_beginCaptureEvent;
    Core::CEventProvider m_endCaptureEvent;
    System::IThreadInvoker& m_readingSide;
    System::IThreadInvoker& m_sourceSide;
    // Written on the reading side (and by the connection).
    std::atomic<bool> m_captured{false};
    // Written on the source's thread.
    std::atomic<bool> m_sourceCaptured{false};
    std::shared_ptr<SMailbox> m_mailbox;
    // The rest is used on the source's thread, or while the reading side waits for it.
    Core::IEventProvider* m_sourceBeginEvent = nullptr;
    Core::IEventProvider* m_sourceEndEvent = nullptr;
    Core::IEventProvider* m_sourceValueEvent = nullptr;
    Core::ICommand* m_valueListener = nullptr;
    Core::ICapture* m_gestureTarget = nullptr;
    // A gesture that this proxy opened on the source and that is still open there.
    bool m_gestureBegunHere = false;
    Core::TCommand<CMTProxyBase> m_beginListener{*this, &CMTProxyBase::OnSourceBeginCapture};
    Core::TCommand<CMTProxyBase> m_endListener{*this, &CMTProxyBase::OnSourceEndCapture};
};

} // namespace Zindel::DataModel
