// The base of every one-way link: a target capture object follows a source, edit gestures included.
#pragma once

#include "core/events/CEventProvider.h"
#include "core/events/IEnable.h"
#include "core/events/TCommand.h"
#include "datamodel/links/IDisconnectAndPause.h"

namespace Zindel::DataModel
{

// Src is a read-only capture object type (TIConstCaptureObject<...>), Dst a writable one
// (TICaptureObject<...>). A derived link decides how the value travels (Apply).
//
// A link is created disabled and not paused and writes nothing until it is enabled. While it is
// enabled and not paused, every value change of the source runs Apply, and the source's edit
// gestures are repeated on the target. A paused link keeps listening and writes nothing; resuming
// re-synchronises the target. The enabled flag may be set without a source: the link becomes
// active when one arrives. With trigger on modify, only a change of the source writes; enabling,
// resuming and connecting a target do not.
//
// The link never owns its objects: their owner disconnects or destroys the link first. The link
// ends every gesture it began on a target before it lets go of that target (a new target, a
// disconnection, deactivation, destruction), and a gesture it did not begin is never ended by it.
// No lock: the link runs on the thread that changes the source and writes the target there.
template <class Src, class Dst>
class TBaseCaptureObjectLink : public virtual Core::IEnable, public virtual IDisconnectAndPause
{
public:
    TBaseCaptureObjectLink(const TBaseCaptureObjectLink&) = delete;
    TBaseCaptureObjectLink& operator=(const TBaseCaptureObjectLink&) = delete;

    bool IsEnabled() const override { return m_enabled; }
    Core::IEventProvider& GetEnabledChangedEvent() override { return m_enabledChangedEvent; }
    // Leaves the source and ends the gesture the link began on its target; notifies nothing of its own.
    ~TBaseCaptureObjectLink() override;
    // Activates or deactivates the link, then notifies the enabled-changed event; the current state
    // changes nothing.
    void SetEnabled(bool enabled) override;
    // Pausing only stores the flag; resuming an enabled link deactivates and re-activates it. No event.
    void SetPaused(bool paused) override;
    // Drops the target, then the source; the enabled flag keeps its value.
    void Disconnect() override;
    // Writes the source's value into the target, whatever the link's state; a derived link decides how.
    virtual void Apply() = 0;

    // Leaves the current source (disabling the link meanwhile, which notifies), follows the new one
    // (null for none), then restores the enabled state, which re-synchronises the target.
    void ConnectSource(Src* source);
    // Takes the new target (null for none). When the link is active and the source is being edited,
    // the new target joins the gesture; unless trigger on modify is set, it takes the source's value.
    void ConnectTarget(Dst* target);

    void SetTriggerOnModify(bool triggerOnModify) { m_triggerOnModify = triggerOnModify; }
    bool IsTriggerOnModify() const { return m_triggerOnModify; }
    bool IsPaused() const { return m_paused; }

protected:
    // Either may be null. A derived link whose OnSourceChanged or OnTargetChanged matters calls them
    // at the end of its own constructor: here they run the base's empty versions.
    TBaseCaptureObjectLink(Src* source, Dst* target);

    // Hooks, empty here: after activation has begun the target's gesture and before it applies; after
    // deactivation; after a new source or target was stored.
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    virtual void OnSourceChanged() {}
    virtual void OnTargetChanged() {}

    // Run by the source's capture-begun event: when active with a target that nobody edits, begins its
    // gesture.
    virtual void BeginTargetCapture();
    // Run by the source's value-changed event: when enabled and not paused, runs Apply.
    virtual void ApplyIfActive();
    // Run by the source's capture-ended event: when active with a target, releases the link's gesture.
    virtual void EndTargetCapture();
    // Ends the gesture the link began on its target; a link that must finish writing first (the
    // timed link) defers it. Also run when the link is deactivated.
    virtual void ReleaseTargetCapture();
    // Ends the gesture the link began on its target at once; nothing when it began none.
    void EndTargetCaptureNow();

    Src* GetSource() const { return m_source; }
    Dst* GetTarget() const { return m_target; }
    bool IsTargetCapturedByLink() const { return m_targetCaptured; }

private:
    void Activate();
    void Deactivate();
    void DetachSource();

    Src* m_source = nullptr;
    Dst* m_target = nullptr;
    bool m_triggerOnModify = false;
    bool m_targetCaptured = false;
    Core::TCommand<TBaseCaptureObjectLink> m_valueCommand{*this, &TBaseCaptureObjectLink::ApplyIfActive};
    Core::TCommand<TBaseCaptureObjectLink> m_beginCaptureCommand{*this,
                                                                 &TBaseCaptureObjectLink::BeginTargetCapture};
    Core::TCommand<TBaseCaptureObjectLink> m_endCaptureCommand{*this,
                                                               &TBaseCaptureObjectLink::EndTargetCapture};
    bool m_enabled = false;
    bool m_paused = false;
    Core::CEventProvider m_enabledChangedEvent;
};

template <class Src, class Dst>
TBaseCaptureObjectLink<Src, Dst>::TBaseCaptureObjectLink(Src* source, Dst* target)
{
    ConnectSource(source);
    m_target = target;
    OnTargetChanged();
}

template <class Src, class Dst>
TBaseCaptureObjectLink<Src, Dst>::~TBaseCaptureObjectLink()
{
    // Quietly: listeners of a link that goes are not told that it switched off.
    Deactivate();
    DetachSource();
}

template <class Src, class Dst>
void TBaseCaptureObjectLink<Src, Dst>::SetEnabled(bool enabled)
{
    if (enabled == m_enabled)
    {
        return;
    }
    if (enabled)
    {
        Activate();
    }
    else
    {
        Deactivate();
    }
    m_enabledChangedEvent.Notify();
}

template <class Src, class Dst>
void TBaseCaptureObjectLink<Src, Dst>::SetPaused(bool paused)
{
    if (paused == m_paused)
    {
        return;
    }
    m_paused = paused;
    if (!paused && m_enabled)
    {
        Deactivate();
        Activate();
    }
}

template <class Src, class Dst>
void TBaseCaptureObjectLink<Src, Dst>::Disconnect()
{
    EndTargetCaptureNow();
    m_target = nullptr;
    OnTargetChanged();
    ConnectSource(nullptr);
}

template <class Src, class Dst>
void TBaseCaptureObjectLink<Src, Dst>::ConnectSource(Src* source)
{
    const bool enabled = m_enabled;
    SetEnabled(false);
    DetachSource();
    m_source = source;
    if (source != nullptr)
    {
        source->GetValueChangedEvent().Connect(m_valueCommand);
        source->GetBeginCaptureEvent().Connect(m_beginCaptureCommand);
        source->GetEndCaptureEvent().Connect(m_endCaptureCommand);
    }
    OnSourceChanged();
    SetEnabled(enabled);
}

template <class Src, class Dst>
void TBaseCaptureObjectLink<Src, Dst>::ConnectTarget(Dst* target)
{
    if (target != m_target)
    {
        EndTargetCaptureNow();
    }
    m_target = target;
    OnTargetChanged();
    if (!m_targetCaptured && m_source != nullptr && m_source->IsCaptured())
    {
        BeginTargetCapture();
    }
    if (!m_triggerOnModify && m_target != nullptr)
    {
        ApplyIfActive();
    }
}

template <class Src, class Dst>
void TBaseCaptureObjectLink<Src, Dst>::BeginTargetCapture()
{
    if (!m_enabled || m_paused || m_target == nullptr)
    {
        return;
    }
    // A gesture that someone else holds on the target is not the link's to end.
    if (m_targetCaptured || m_target->IsCaptured())
    {
        return;
    }
    m_targetCaptured = true;
    m_target->BeginCapture();
}

template <class Src, class Dst>
void TBaseCaptureObjectLink<Src, Dst>::ApplyIfActive()
{
    if (m_enabled && !m_paused)
    {
        Apply();
    }
}

template <class Src, class Dst>
void TBaseCaptureObjectLink<Src, Dst>::EndTargetCapture()
{
    if (!m_enabled || m_paused || m_target == nullptr)
    {
        return;
    }
    ReleaseTargetCapture();
}

template <class Src, class Dst>
void TBaseCaptureObjectLink<Src, Dst>::ReleaseTargetCapture()
{
    EndTargetCaptureNow();
}

template <class Src, class Dst>
void TBaseCaptureObjectLink<Src, Dst>::EndTargetCaptureNow()
{
    if (!m_targetCaptured)
    {
        return;
    }
    m_targetCaptured = false;
    if (m_target != nullptr)
    {
        m_target->EndCapture();
    }
}

template <class Src, class Dst>
void TBaseCaptureObjectLink<Src, Dst>::Activate()
{
    if (m_enabled)
    {
        return;
    }
    m_enabled = true;
    if (m_source == nullptr)
    {
        return;
    }
    if (m_source->IsCaptured())
    {
        BeginTargetCapture();
    }
    OnActivate();
    if (!m_triggerOnModify)
    {
        ApplyIfActive();
    }
}

template <class Src, class Dst>
void TBaseCaptureObjectLink<Src, Dst>::Deactivate()
{
    m_enabled = false;
    if (m_targetCaptured)
    {
        ReleaseTargetCapture();
    }
    if (m_source != nullptr)
    {
        OnDeactivate();
    }
}

template <class Src, class Dst>
void TBaseCaptureObjectLink<Src, Dst>::DetachSource()
{
    if (m_source == nullptr)
    {
        return;
    }
    m_source->GetValueChangedEvent().Disconnect(m_valueCommand);
    m_source->GetBeginCaptureEvent().Disconnect(m_beginCaptureCommand);
    m_source->GetEndCaptureEvent().Disconnect(m_endCaptureCommand);
    m_source = nullptr;
}

} // namespace Zindel::DataModel
