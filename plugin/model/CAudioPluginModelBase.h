// The plug-in model without skin models: its copy of the connections, the shared message-loop thread,
// its two change events and its state section.
#pragma once

#include "core/events/CMTEventProvider.h"
#include "core/serialization/ISerializable.h"
#include "core/system/CCriticalSection.h"
#include "core/threads/CMessageLoopThread.h"
#include "core/timers/ITimerProvider.h"
#include "core/utilities/TSingletonInstance.h"
#include "plugin/gui/CGUIConnections.h"
#include "plugin/model/IAudioPluginModel.h"

namespace Zindel::Audio::Plugin
{

// All plug-in models of the component share one message-loop thread: the first model that needs it
// creates it, the last one stops and joins it, so a process may see it created several times. The
// model's state is written and read on that thread while the caller waits; called on the thread
// itself, the work runs at once. Without skin models the section is written empty, any section reads
// and the two events never fire. Used by one thread at a time, and never destroyed on the shared
// thread (the last model joins it). The model of test components and of the plug-in core's tests; the
// complete model builds on its plumbing.
class CAudioPluginModelBase : public virtual IAudioPluginModel, public virtual Serialization::ISerializable
{
public:
    using CSharedThread = Core::TSingletonInstance<System::CMessageLoopThread, System::CCriticalSection>;

    // Loads nothing and does not touch the shared thread yet.
    CAudioPluginModelBase() = default;
    CAudioPluginModelBase(const CAudioPluginModelBase&) = delete;
    CAudioPluginModelBase& operator=(const CAudioPluginModelBase&) = delete;

    // False only when the shared thread could not take the work.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    ~CAudioPluginModelBase() override = default;
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    const SkinEngine::ISkinModel* GetModel() const override { return nullptr; }
    SkinEngine::ISkinModel* GetModel() override { return nullptr; }
    const SkinEngine::ISkinModel* GetSharedModel() const override { return nullptr; }
    SkinEngine::ISkinModel* GetSharedModel() override { return nullptr; }
    Core::IEventProvider& GetStateChangedEvent() override { return m_stateChangedEvent; }
    Core::IEventProvider& GetHistoryChangedEvent() override { return m_historyChangedEvent; }

    // With a record, keeps a copy of its pointers; with null, clears the copy.
    void SetConnections(const IPluginGUIConnections* connections) override;
    System::ITimerProvider& GetTimerProvider() override;
    const IPluginGUIConnections& GetConnections() const { return m_connections; }

protected:
    // The steps that Serialize and DeSerialize run on the shared thread.
    virtual void WriteState(Serialization::IWriteDataStream& stream) const;
    virtual void ReadState(const Serialization::IReadDataStream& stream);
    // Joins the shared thread, runs the command there and waits for it; false when it did not run.
    bool RunOnSharedThread(Core::ICommand& command) const;
    // Joins the shared thread first.
    System::CMessageLoopThread& GetSharedThread() const { return m_sharedThread.Attach(); }
    bool IsAttached() const { return m_sharedThread.IsAttached(); }

    CGUIConnections m_connections;
    // Connect, disconnect and notify each run under the provider's own lock.
    System::CMTEventProvider m_stateChangedEvent;
    System::CMTEventProvider m_historyChangedEvent;

private:
    // Joined on first use, also by the const Serialize.
    mutable CSharedThread m_sharedThread;
};

} // namespace Zindel::Audio::Plugin
