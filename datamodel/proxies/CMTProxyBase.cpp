// The threads, events and capture state that every multi-thread proxy shares.
#include "datamodel/proxies/CMTProxyBase.h"

namespace Zindel::DataModel
{

// What a queued delivery shares with its proxy; it outlives the proxy while a delivery holds it.
struct CMTProxyBase::SMailbox
{
    // Cleared on the reading side when the proxy disconnects; deliveries read it there.
    std::atomic<CMTProxyBase*> proxy{nullptr};
    // Per kind: a delivery is queued and has not started yet.
    std::atomic<bool> waiting[2] = {false, false};
};

// One queued Update or SyncCapture; the reading side's invoker owns it.
class CMTProxyBase::CDelivery : public Core::ICommand
{
public:
    CDelivery(std::shared_ptr<SMailbox> mailbox, int kind) : m_mailbox(std::move(mailbox)), m_kind(kind) {}
    CDelivery(const CDelivery&) = delete;
    CDelivery& operator=(const CDelivery&) = delete;

    void Execute() override
    {
        m_ran = true;
        CMTProxyBase* proxy = m_mailbox->proxy.load();
        if (proxy != nullptr)
        {
            proxy->RunDelivery(m_kind);
        }
    }

    // A delivery dropped without running lets the next change post again.
    ~CDelivery() override
    {
        if (!m_ran)
        {
            m_mailbox->waiting[m_kind].store(false);
        }
    }

private:
    std::shared_ptr<SMailbox> m_mailbox;
    int m_kind;
    bool m_ran = false;
};

CMTProxyBase::CMTProxyBase(System::IThreadInvoker& readingSide, System::IThreadInvoker& sourceSide)
    : m_readingSide(readingSide), m_sourceSide(sourceSide), m_mailbox(std::make_shared<SMailbox>())
{
    m_mailbox->proxy.store(this);
}

CMTProxyBase::~CMTProxyBase()
{
    m_mailbox->proxy.store(nullptr);
}

Core::IEventProvider& CMTProxyBase::GetValueChangedEvent()
{
    return m_valueChangedEvent;
}

Core::IEventProvider& CMTProxyBase::GetBeginCaptureEvent()
{
    return m_beginCaptureEvent;
}

Core::IEventProvider& CMTProxyBase::GetEndCaptureEvent()
{
    return m_endCaptureEvent;
}

bool CMTProxyBase::IsCaptured() const
{
    return m_captured.load();
}

void CMTProxyBase::SyncCapture()
{
    // Stores its state before it reads the source's again: an end that crossed a begin is seen here or
    // posts another delivery.
    while (true)
    {
        const bool sourceCaptured = m_sourceCaptured.load();
        if (sourceCaptured == m_captured.load())
        {
            return;
        }
        m_captured.store(sourceCaptured);
        (sourceCaptured ? m_beginCaptureEvent : m_endCaptureEvent).Notify();
    }
}

void CMTProxyBase::Connect(Core::ICommand& connection)
{
    if (!RunOnSource(connection))
    {
        connection.Execute();
    }
    if (m_captured.load())
    {
        m_beginCaptureEvent.Notify();
    }
}

void CMTProxyBase::ListenToSource(Core::IValueChangedEventProvider& valueSource,
                                  Core::IConstCapture& captureSource, Core::ICommand& valueListener)
{
    m_sourceBeginEvent = &captureSource.GetBeginCaptureEvent();
    m_sourceBeginEvent->Connect(m_beginListener);
    m_sourceEndEvent = &captureSource.GetEndCaptureEvent();
    m_sourceEndEvent->Connect(m_endListener);
    m_sourceValueEvent = &valueSource.GetValueChangedEvent();
    m_valueListener = &valueListener;
    m_sourceValueEvent->Connect(valueListener);
}

void CMTProxyBase::TakeCaptureState(bool captured)
{
    m_captured.store(captured);
    m_sourceCaptured.store(captured);
}

void CMTProxyBase::DisconnectSource()
{
    Core::TCommand<CMTProxyBase> disconnection(*this, &CMTProxyBase::DisconnectFromSource);
    if (!RunOnSource(disconnection))
    {
        // The source's thread does not run: nothing can notify meanwhile, and no listener may stay behind.
        disconnection.Execute();
    }
    m_mailbox->proxy.store(nullptr);
}

void CMTProxyBase::PostUpdate()
{
    Post(kUpdateDelivery);
}

void CMTProxyBase::NotifyValueChanged()
{
    m_valueChangedEvent.Notify();
}

bool CMTProxyBase::RunOnSource(Core::ICommand& command)
{
    return m_sourceSide.Invoke(&command, false);
}

void CMTProxyBase::SetGestureTarget(Core::ICapture& source)
{
    m_gestureTarget = &source;
}

void CMTProxyBase::BeginProxyCapture()
{
    const bool wasCaptured = m_captured.exchange(true);
    Core::TCommand<CMTProxyBase> begin(*this, &CMTProxyBase::BeginOnSource);
    RunOnSource(begin);
    if (!wasCaptured)
    {
        m_beginCaptureEvent.Notify();
    }
}

void CMTProxyBase::EndProxyCapture()
{
    const bool wasCaptured = m_captured.exchange(false);
    Core::TCommand<CMTProxyBase> end(*this, &CMTProxyBase::EndOnSource);
    RunOnSource(end);
    if (wasCaptured)
    {
        m_endCaptureEvent.Notify();
    }
}

void CMTProxyBase::Post(int kind)
{
    if (m_mailbox->waiting[kind].exchange(true))
    {
        return;
    }
    // The invoker owns the delivery from here on, and deletes it also when it refuses it.
    m_readingSide.InvokeAsync(std::make_unique<CDelivery>(m_mailbox, kind).release(), true);
}

void CMTProxyBase::RunDelivery(int kind)
{
    // Cleared before the pending state is read: a change from now on posts a delivery of its own.
    m_mailbox->waiting[kind].store(false);
    if (kind == kUpdateDelivery)
    {
        Update();
    }
    else
    {
        SyncCapture();
    }
}

void CMTProxyBase::OnSourceBeginCapture()
{
    m_sourceCaptured.store(true);
    if (!m_captured.load())
    {
        Post(kCaptureDelivery);
    }
}

void CMTProxyBase::OnSourceEndCapture()
{
    // Whoever ended it, the gesture is no longer this proxy's to end.
    m_gestureBegunHere = false;
    m_sourceCaptured.store(false);
    if (m_captured.load())
    {
        Post(kCaptureDelivery);
    }
}

void CMTProxyBase::DisconnectFromSource()
{
    if (m_sourceBeginEvent != nullptr)
    {
        m_sourceBeginEvent->Disconnect(m_beginListener);
        m_sourceEndEvent->Disconnect(m_endListener);
        m_sourceValueEvent->Disconnect(*m_valueListener);
        m_sourceBeginEvent = nullptr;
        m_sourceEndEvent = nullptr;
        m_sourceValueEvent = nullptr;
        m_valueListener = nullptr;
    }
    // A gesture left open by a proxy that goes would never end on the source.
    if (m_gestureBegunHere && m_gestureTarget != nullptr)
    {
        m_gestureBegunHere = false;
        m_gestureTarget->EndCapture();
    }
}

void CMTProxyBase::BeginOnSource()
{
    const bool wasCaptured = m_gestureTarget->IsCaptured();
    m_gestureTarget->BeginCapture();
    if (!wasCaptured && m_gestureTarget->IsCaptured())
    {
        m_gestureBegunHere = true;
    }
}

void CMTProxyBase::EndOnSource()
{
    m_gestureBegunHere = false;
    m_gestureTarget->EndCapture();
}

} // namespace Zindel::DataModel
