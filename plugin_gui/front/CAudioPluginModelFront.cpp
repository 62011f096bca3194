// The plug-in model's front: the complete model only when there is a model file to load.
#include "plugin_gui/front/CAudioPluginModelFront.h"

#include "core/paths/FileFunctions.h"
#include "plugin/paths/IAudioPluginDataPath.h"

namespace Zindel::Audio::Plugin
{

namespace
{

bool IsFile(const char* path)
{
    // Null, empty or non-existent paths answer false; the empty check keeps FileExists from being
    // asked about an empty path.
    return path != nullptr && path[0] != '\0' && System::FileExists(path);
}

} // namespace

bool HasModelFile(const IPluginGUIConnections& connections)
{
    const IAudioPluginDataPath* dataPath = connections.GetDataPath();
    // Either file is enough: a shared model alone makes the complete model too.
    return dataPath != nullptr &&
           (IsFile(dataPath->GetModelPath()) || IsFile(dataPath->GetSharedModelPath()));
}

bool CAudioPluginModelFront::Serialize(Serialization::IWriteDataStream& stream) const
{
    // Without a complete model, the base class writes and reads the state, which is the empty
    // state.
    return m_complete != nullptr ? m_complete->Serialize(stream) : CAudioPluginModelBase::Serialize(stream);
}

bool CAudioPluginModelFront::DeSerialize(const Serialization::IReadDataStream& stream)
{
    return m_complete != nullptr ? m_complete->DeSerialize(stream)
                                 : CAudioPluginModelBase::DeSerialize(stream);
}

const SkinEngine::ISkinModel* CAudioPluginModelFront::GetModel() const
{
    // The cast to a const reference selects the const overload of GetModel, which the const front
    // needs.
    return m_complete != nullptr ? static_cast<const IAudioPluginModel&>(*m_complete).GetModel() : nullptr;
}

SkinEngine::ISkinModel* CAudioPluginModelFront::GetModel()
{
    return m_complete != nullptr ? m_complete->GetModel() : nullptr;
}

const SkinEngine::ISkinModel* CAudioPluginModelFront::GetSharedModel() const
{
    return m_complete != nullptr ? static_cast<const IAudioPluginModel&>(*m_complete).GetSharedModel()
                                 : nullptr;
}

SkinEngine::ISkinModel* CAudioPluginModelFront::GetSharedModel()
{
    return m_complete != nullptr ? m_complete->GetSharedModel() : nullptr;
}

Core::IEventProvider& CAudioPluginModelFront::GetStateChangedEvent()
{
    // The event providers are the complete model's once it exists. A subscriber that connected
    // before then is on the base's provider and does not follow the switch.
    return m_complete != nullptr ? m_complete->GetStateChangedEvent()
                                 : CAudioPluginModelBase::GetStateChangedEvent();
}

Core::IEventProvider& CAudioPluginModelFront::GetHistoryChangedEvent()
{
    return m_complete != nullptr ? m_complete->GetHistoryChangedEvent()
                                 : CAudioPluginModelBase::GetHistoryChangedEvent();
}

void CAudioPluginModelFront::SetConnections(const IPluginGUIConnections* connections)
{
    // The base always takes the connections. The complete model is tried only while none exists,
    // so a failing maker is retried on each later call, and a made model is never replaced. From
    // then on each call is forwarded, including a null record.
    CAudioPluginModelBase::SetConnections(connections);
    if (m_complete == nullptr && connections != nullptr && m_maker != nullptr && HasModelFile(*connections))
    {
        m_complete = m_maker();
    }
    if (m_complete != nullptr)
    {
        m_complete->SetConnections(connections);
    }
}

} // namespace Zindel::Audio::Plugin
