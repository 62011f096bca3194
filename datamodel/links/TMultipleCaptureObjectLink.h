// The base of the links that make a list of targets follow a combination of a list of sources.
#pragma once

#include "core/events/CEventProvider.h"
#include "core/events/IEnable.h"
#include "core/events/TArgCommand.h"
#include "core/events/TArgCommandWrapper.h"
#include "datamodel/links/IDisconnectAndPause.h"

#include <memory>
#include <vector>

namespace Zindel::DataModel
{

// TConst is a read-only capture object type, T the writable one of the same value. A derived link
// decides how the sources' values are combined and written (Apply).
//
// A link is created disabled and not paused, with empty lists. While it is enabled and not paused,
// every value change of a source runs Apply with that source, and the sources' edit gestures are
// repeated on the targets: a source's begin opens a gesture on every other target that nobody edits,
// and the first source's end closes the gestures that the link opened. Enabling, resuming, adding a
// source or a target and the derived link's setters re-apply at once unless trigger on modify is set.
// While Apply writes, value changes that the writes cause are ignored (a target that is also a source,
// a chain of links back to a source); while a gesture is forwarded, the gestures it causes are too.
//
// The link never owns its objects: their owner disconnects or destroys the link first. The link ends
// every gesture it opened on a target when it is disabled, disconnected or destroyed, and never ends
// a gesture that someone else began. No lock: the link runs on the thread that changes its sources.
template <class TConst, class T>
class TMultipleCaptureObjectLink : public virtual Core::IEnable, public virtual IDisconnectAndPause
{
public:
    TMultipleCaptureObjectLink(const TMultipleCaptureObjectLink&) = delete;
    TMultipleCaptureObjectLink& operator=(const TMultipleCaptureObjectLink&) = delete;

    bool IsEnabled() const override { return m_enabled; }
    Core::IEventProvider& GetEnabledChangedEvent() override { return m_enabledChangedEvent; }
    // Disables the link (which notifies when it was enabled) and leaves every source.
    ~TMultipleCaptureObjectLink() override;
    // Enabling opens a gesture on every idle target when a source is being edited (and the link is not
    // paused), then applies; disabling ends the gestures the link opened. Then the enabled-changed
    // event is notified; the current state changes nothing.
    void SetEnabled(bool enabled) override;
    // Pausing only stores the flag; resuming an enabled link disables and re-enables it, which
    // notifies the enabled-changed event twice.
    void SetPaused(bool paused) override;
    // Ends the gestures the link opened, then drops every target and every source; the enabled and
    // paused flags keep their values and nothing is notified.
    void Disconnect() override;
    // Combines the sources into the targets, whatever the link's state. changedSource is the source
    // that changed, or null for all.
    virtual void Apply(TConst* changedSource) = 0;

    // A null source is ignored. The source is listened to from now on and appended to the list.
    void AddSource(TConst* source);
    // A null target is ignored.
    void AddTarget(T* target);

    void SetTriggerOnModify(bool triggerOnModify) { m_triggerOnModify = triggerOnModify; }
    bool IsTriggerOnModify() const { return m_triggerOnModify; }
    bool IsPaused() const { return m_paused; }
    int GetSourceCount() const { return static_cast<int>(m_sources.size()); }
    int GetTargetCount() const { return static_cast<int>(m_targets.size()); }

protected:
    TMultipleCaptureObjectLink() = default;

    // Hooks, empty here: after a source was appended; after the source list was emptied.
    virtual void OnSourceAdded() {}
    virtual void OnSourcesCleared() {}

    // Run by a source's value-changed event: applies when enabled, not paused and not applying.
    void ApplyIfActive(TConst* source);
    // Run by a source's capture events.
    void OnSourceBeginCapture(TConst* source);
    void OnSourceEndCapture(TConst* source);

    // For a derived setter that changed the combination: applies when enabled and trigger on modify is
    // not set, also while paused.
    void ApplyAfterSetting();

    // Only for 0 <= index < the count, which may change while Apply writes: loop with the count.
    TConst& GetSource(int index) const { return *m_sources[static_cast<size_t>(index)]->source; }
    T& GetTarget(int index) const { return *m_targets[static_cast<size_t>(index)].target; }
    // Whether the target is the source seen through its writable interface.
    static bool IsSameObject(const T& target, const TConst* source)
    {
        return static_cast<const TConst*>(&target) == source;
    }

private:
    using CCommand = Core::TArgCommandWrapper<Core::TArgCommand<TMultipleCaptureObjectLink, TConst*>>;

    // A source and the three commands that carry it to the link, connected to its events.
    struct CItem
    {
        CItem(TMultipleCaptureObjectLink& link, TConst* source_)
            : source(source_),
              beginCaptureCommand(link, &TMultipleCaptureObjectLink::OnSourceBeginCapture, source_),
              endCaptureCommand(link, &TMultipleCaptureObjectLink::OnSourceEndCapture, source_),
              valueCommand(link, &TMultipleCaptureObjectLink::ApplyIfActive, source_)
        {
        }

        TConst* source;
        CCommand beginCaptureCommand;
        CCommand endCaptureCommand;
        CCommand valueCommand;
    };

    struct STarget
    {
        T* target;
        // The link opened the gesture that the target is in.
        bool capturedByLink;
    };

    bool CanApply() const { return m_enabled && !m_triggerOnModify && !m_paused && !m_applying; }
    void RunApply(TConst* source);
    bool IsAnySourceCaptured() const;
    // Opens a gesture on every idle target but the given source.
    void BeginTargetCaptures(const TConst* except);
    // Ends the gestures the link opened, on every target but the given source, whose own gesture has
    // ended already.
    void EndTargetCaptures(const TConst* except);
    void DetachSources();

    // Items are held by pointer: their commands are connected by address.
    std::vector<std::unique_ptr<CItem>> m_sources;
    std::vector<STarget> m_targets;
    bool m_enabled = false;
    bool m_paused = false;
    bool m_triggerOnModify = false;
    bool m_applying = false;
    bool m_forwarding = false;
    Core::CEventProvider m_enabledChangedEvent;
};

template <class TConst, class T>
TMultipleCaptureObjectLink<TConst, T>::~TMultipleCaptureObjectLink()
{
    SetEnabled(false);
    DetachSources();
}

template <class TConst, class T>
void TMultipleCaptureObjectLink<TConst, T>::SetEnabled(bool enabled)
{
    if (enabled == m_enabled)
    {
        return;
    }
    m_enabled = enabled;
    if (enabled)
    {
        if (!m_paused && !m_forwarding && IsAnySourceCaptured())
        {
            BeginTargetCaptures(nullptr);
        }
        if (CanApply())
        {
            RunApply(nullptr);
        }
    }
    else
    {
        EndTargetCaptures(nullptr);
    }
    m_enabledChangedEvent.Notify();
}

template <class TConst, class T>
void TMultipleCaptureObjectLink<TConst, T>::SetPaused(bool paused)
{
    if (paused == m_paused)
    {
        return;
    }
    m_paused = paused;
    if (!paused && m_enabled)
    {
        SetEnabled(false);
        SetEnabled(true);
    }
}

template <class TConst, class T>
void TMultipleCaptureObjectLink<TConst, T>::Disconnect()
{
    EndTargetCaptures(nullptr);
    m_targets.clear();
    DetachSources();
    OnSourcesCleared();
}

template <class TConst, class T>
void TMultipleCaptureObjectLink<TConst, T>::AddSource(TConst* source)
{
    if (source == nullptr)
    {
        return;
    }
    auto item = std::make_unique<CItem>(*this, source);
    source->GetBeginCaptureEvent().Connect(item->beginCaptureCommand);
    source->GetEndCaptureEvent().Connect(item->endCaptureCommand);
    source->GetValueChangedEvent().Connect(item->valueCommand);
    m_sources.push_back(std::move(item));
    OnSourceAdded();
    if (CanApply())
    {
        RunApply(source);
    }
}

template <class TConst, class T>
void TMultipleCaptureObjectLink<TConst, T>::AddTarget(T* target)
{
    if (target == nullptr)
    {
        return;
    }
    m_targets.push_back(STarget{target, false});
    if (CanApply())
    {
        RunApply(nullptr);
    }
}

template <class TConst, class T>
void TMultipleCaptureObjectLink<TConst, T>::ApplyIfActive(TConst* source)
{
    if (m_enabled && !m_paused && !m_applying)
    {
        RunApply(source);
    }
}

template <class TConst, class T>
void TMultipleCaptureObjectLink<TConst, T>::OnSourceBeginCapture(TConst* source)
{
    if (m_paused || !m_enabled || m_forwarding)
    {
        return;
    }
    BeginTargetCaptures(source);
}

template <class TConst, class T>
void TMultipleCaptureObjectLink<TConst, T>::OnSourceEndCapture(TConst* source)
{
    if (m_paused || !m_enabled || m_forwarding)
    {
        return;
    }
    EndTargetCaptures(source);
}

template <class TConst, class T>
void TMultipleCaptureObjectLink<TConst, T>::ApplyAfterSetting()
{
    if (m_enabled && !m_triggerOnModify && !m_applying)
    {
        RunApply(nullptr);
    }
}

template <class TConst, class T>
void TMultipleCaptureObjectLink<TConst, T>::RunApply(TConst* source)
{
    m_applying = true;
    Apply(source);
    m_applying = false;
}

template <class TConst, class T>
bool TMultipleCaptureObjectLink<TConst, T>::IsAnySourceCaptured() const
{
    for (const auto& item : m_sources)
    {
        if (item->source->IsCaptured())
        {
            return true;
        }
    }
    return false;
}

template <class TConst, class T>
void TMultipleCaptureObjectLink<TConst, T>::BeginTargetCaptures(const TConst* except)
{
    const bool wasForwarding = m_forwarding;
    m_forwarding = true;
    // By index: a listener of a target may add or drop targets.
    for (size_t index = 0; index < m_targets.size(); ++index)
    {
        T* target = m_targets[index].target;
        if (IsSameObject(*target, except) || target->IsCaptured())
        {
            continue;
        }
        m_targets[index].capturedByLink = true;
        target->BeginCapture();
    }
    m_forwarding = wasForwarding;
}

template <class TConst, class T>
void TMultipleCaptureObjectLink<TConst, T>::EndTargetCaptures(const TConst* except)
{
    const bool wasForwarding = m_forwarding;
    m_forwarding = true;
    for (size_t index = 0; index < m_targets.size(); ++index)
    {
        if (!m_targets[index].capturedByLink)
        {
            continue;
        }
        m_targets[index].capturedByLink = false;
        T* target = m_targets[index].target;
        if (!IsSameObject(*target, except))
        {
            target->EndCapture();
        }
    }
    m_forwarding = wasForwarding;
}

template <class TConst, class T>
void TMultipleCaptureObjectLink<TConst, T>::DetachSources()
{
    for (const auto& item : m_sources)
    {
        item->source->GetBeginCaptureEvent().Disconnect(item->beginCaptureCommand);
        item->source->GetEndCaptureEvent().Disconnect(item->endCaptureCommand);
        item->source->GetValueChangedEvent().Disconnect(item->valueCommand);
    }
    m_sources.clear();
}

} // namespace Zindel::DataModel
