// The plug-in model: its copy of the connections, the shared message-loop thread and its state section.
#include "plugin/model/CAudioPluginModel.h"

#include "core/events/TArgCommand.h"
#include "core/events/TArgCommandWrapper.h"
#include "core/serialization/IReadWriteDataStream.h"

namespace Zindel::Audio::Plugin
{

bool CAudioPluginModel::Serialize(Serialization::IWriteDataStream& stream) const
{
    using CWrite = Core::TConstArgCommand<CAudioPluginModel, Serialization::IWriteDataStream&>;
    Core::TArgCommandWrapper<CWrite> command(*this, &CAudioPluginModel::WriteState, stream);
    return m_sharedThread.Attach().Invoke(&command, false);
}

bool CAudioPluginModel::DeSerialize(const Serialization::IReadDataStream& stream)
{
    using CRead = Core::TArgCommand<CAudioPluginModel, const Serialization::IReadDataStream&>;
    Core::TArgCommandWrapper<CRead> command(*this, &CAudioPluginModel::ReadState, stream);
    return m_sharedThread.Attach().Invoke(&command, false);
}

void CAudioPluginModel::Reload(const IPluginGUIConnections* connections)
{
    m_connections.CopyFrom(connections);
}

System::ITimerProvider& CAudioPluginModel::GetTimerProvider()
{
    return m_sharedThread.Attach();
}

void CAudioPluginModel::WriteState(Serialization::IWriteDataStream&) const
{
    // Without a per-instance skin model the section stays empty.
}

void CAudioPluginModel::ReadState(const Serialization::IReadDataStream&)
{
    // Without a per-instance skin model there is nothing to restore.
}

} // namespace Zindel::Audio::Plugin
