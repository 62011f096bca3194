// The plug-in model: its copy of the connections, the shared message-loop thread and its state section.
#pragma once

#include "core/serialization/ISerializable.h"
#include "core/system/CCriticalSection.h"
#include "core/threads/CMessageLoopThread.h"
#include "core/timers/ITimerProvider.h"
#include "core/utilities/TSingletonInstance.h"
#include "plugin/gui/CGUIConnections.h"
#include "plugin/model/IAudioPluginModel.h"

namespace Zindel::Audio::Plugin
{

// All plug-in models of the process share one message-loop thread: the first model that needs it
// creates it, the last one stops and joins it, so a process may see it created several times. The
// model's state is written and read on that thread while the caller waits; called on the thread
// itself, the work runs at once. The skin models that this state stands for are not loaded yet, so
// the section is written empty and any section reads. Used by one thread at a time, and never
// destroyed on the shared thread (the last model joins it).
class CAudioPluginModel : public virtual IAudioPluginModel, public virtual Serialization::ISerializable
{
public:
    using CSharedThread = Core::TSingletonInstance<System::CMessageLoopThread, System::CCriticalSection>;

    // Loads nothing and does not touch the shared thread yet.
    CAudioPluginModel() = default;
    CAudioPluginModel(const CAudioPluginModel&) = delete;
    CAudioPluginModel& operator=(const CAudioPluginModel&) = delete;

    // False only when the shared thread could not take the work.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    ~CAudioPluginModel() override = default;
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    // With a record, keeps a copy of its pointers; with null, clears the copy.
    void Reload(const IPluginGUIConnections* connections);
    // The timer provider of the shared thread, which this model joins first.
    System::ITimerProvider& GetTimerProvider();
    const IPluginGUIConnections& GetConnections() const { return m_connections; }

private:
    // The steps that run on the shared thread.
    void WriteState(Serialization::IWriteDataStream& stream) const;
    void ReadState(const Serialization::IReadDataStream& stream);

    CGUIConnections m_connections;
    // Joined on first use, also by the const Serialize.
    mutable CSharedThread m_sharedThread;
};

} // namespace Zindel::Audio::Plugin
