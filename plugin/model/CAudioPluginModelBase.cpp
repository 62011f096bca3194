// The plug-in model without skin models: its copy of the connections, the shared message-loop thread,
// its two change events and its state section.
#include "plugin/model/CAudioPluginModelBase.h"

#include "core/events/TArgCommand.h"
#include "core/events/TArgCommandWrapper.h"
#include "core/serialization/IReadWriteDataStream.h"

namespace Zindel::Audio::Plugin
{

bool CAudioPluginModelBase::Serialize(Serialization::IWriteDataStream& stream) const
{
    using CWrite = Core::TConstArgCommand<CAudioPluginModelBase, Serialization::IWriteDataStream&>;
    Core::TArgCommandWrapper<CWrite> command(*this, &CAudioPluginModelBase::WriteState, stream);
    return RunOnSharedThread(command);
}

bool CAudioPluginModelBase::DeSerialize(const Serialization::IReadDataStream& stream)
{
    using CRead = Core::TArgCommand<CAudioPluginModelBase, const Serialization::IReadDataStream&>;
    Core::TArgCommandWrapper<CRead> command(*this, &CAudioPluginModelBase::ReadState, stream);
    return RunOnSharedThread(command);
}

void CAudioPluginModelBase::SetConnections(const IPluginGUIConnections* connections)
{
    m_connections.CopyFrom(connections);
}

System::ITimerProvider& CAudioPluginModelBase::GetTimerProvider()
{
    return m_sharedThread.Attach();
}

bool CAudioPluginModelBase::RunOnSharedThread(Core::ICommand& command) const
{
    return m_sharedThread.Attach().Invoke(&command, false);
}

void CAudioPluginModelBase::WriteState(Serialization::IWriteDataStream&) const
{
    // Without a per-instance skin model the section stays empty.
}

void CAudioPluginModelBase::ReadState(const Serialization::IReadDataStream&)
{
    // Without a per-instance skin model there is nothing to restore.
}

} // namespace Zindel::Audio::Plugin
