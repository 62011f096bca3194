// The plug-in model with its skin models: the per-instance model and the model shared by all instances.
#include "plugin_gui/CAudioPluginModel.h"

#include "core/log/CMemMessageLog.h"
#include "core/paths/FileFunctions.h"
#include "core/serialization/IReadWriteDataStream.h"
#include "plugin/paths/IAudioPluginDataPath.h"
#include "plugin_gui/PluginObjects.h"
#include "skin/model/ModelTransfer.h"

#include <string>
#include <unordered_map>

namespace Zindel::Audio::Plugin
{

namespace
{

using SkinEngine::CSkinModel;

// The cache owns the model. The entry is erased, destroying the model, when its user count falls
// to 0.
struct SCacheEntry
{
    std::unique_ptr<CSkinModel> model;
    int users = 0;
};

// The component's shared models by full file path. Touched on the shared thread only.
std::unordered_map<std::string, SCacheEntry>& SharedModelCache()
{
    // Keyed by full path, so instances naming the same shared file share one parsed model.
    static std::unordered_map<std::string, SCacheEntry> cache;
    return cache;
}

bool HasErrors(const CoreUtilities::CMemMessageLog& log)
{
    return log.GetMessageCount(Core::IMessageLog::kError) > 0;
}

// For an empty path or a missing file, no load step runs at all.
bool IsLoadable(const Core::CCharString& path)
{
    return path.GetLength() > 0 && System::FileExists(path.GetCString());
}

// Counts the cache's entries where it runs.
class CCountCache : public virtual Core::ICommand
{
public:
    void Execute() override { count = static_cast<int>(SharedModelCache().size()); }
    // Stays -1 until Execute runs.
    int count = -1;
};

} // namespace

CAudioPluginModel::~CAudioPluginModel()
{
    // The per-instance model may hold objects imported from the shared one: it goes first.
    if (m_model != nullptr)
    {
        RunStep(&CAudioPluginModel::DestroyModel);
    }
    if (m_sharedModel != nullptr)
    {
        RunStep(&CAudioPluginModel::ReleaseSharedModel);
    }
}

// Always returns true and ignores the base class's result.
bool CAudioPluginModel::Serialize(Serialization::IWriteDataStream& stream) const
{
    // A skin model exists only after a load on the shared thread, so an unattached model has none.
    if (IsAttached())
    {
        CAudioPluginModelBase::Serialize(stream);
    }
    return true;
}

bool CAudioPluginModel::DeSerialize(const Serialization::IReadDataStream& stream)
{
    if (IsAttached())
    {
        CAudioPluginModelBase::DeSerialize(stream);
    }
    return true;
}

// With connections, the shared model is loaded once per instance and before the per-instance
// model, because LoadModel hands m_sharedModel to the loader. Without connections, teardown runs
// in the destructor's order.
void CAudioPluginModel::SetConnections(const IPluginGUIConnections* connections)
{
    CAudioPluginModelBase::SetConnections(connections);
    if (connections != nullptr)
    {
        if (m_sharedModel == nullptr)
        {
            EnsureSharedModel();
        }
        ReloadModel();
        return;
    }
    if (m_model != nullptr)
    {
        RunStep(&CAudioPluginModel::DestroyModel);
    }
    if (m_sharedModel != nullptr)
    {
        RunStep(&CAudioPluginModel::ReleaseSharedModel);
    }
}

// The path is left empty when there is no data path, which IsLoadable then rejects.
void CAudioPluginModel::GetModelFile(Core::CCharString& path) const
{
    path = "";
    if (const IAudioPluginDataPath* dataPath = m_connections.GetDataPath())
    {
        path = dataPath->GetModelPath();
    }
}

void CAudioPluginModel::GetSharedModelFile(Core::CCharString& path) const
{
    path = "";
    if (const IAudioPluginDataPath* dataPath = m_connections.GetDataPath())
    {
        path = dataPath->GetSharedModelPath();
    }
}

int CAudioPluginModel::CountCachedSharedModels() const
{
    CCountCache command;
    CAudioPluginModelBase::RunOnSharedThread(command);
    return command.count;
}

void CAudioPluginModel::EnsureSharedModel()
{
    Core::CCharString path;
    GetSharedModelFile(path);
    if (IsLoadable(path))
    {
        RunStep(&CAudioPluginModel::LoadSharedModel);
    }
}

// The old model is destroyed first, so its relays are disconnected before a new model connects
// them.
void CAudioPluginModel::ReloadModel()
{
    if (m_model != nullptr)
    {
        RunStep(&CAudioPluginModel::DestroyModel);
    }
    Core::CCharString path;
    GetModelFile(path);
    if (IsLoadable(path))
    {
        RunStep(&CAudioPluginModel::LoadModel);
    }
}

// Wraps a member step in a command and runs it on the shared thread, where the cache and the
// models are touched.
void CAudioPluginModel::RunStep(void (CAudioPluginModel::*step)())
{
    Core::TCommand<CAudioPluginModel> command(*this, step);
    CAudioPluginModelBase::RunOnSharedThread(command);
}

void CAudioPluginModel::LoadSharedModel()
{
    GetSharedModelFile(m_sharedModelPath);
    auto& cache = SharedModelCache();
    const std::string key = m_sharedModelPath.GetCString();
    const auto found = cache.find(key);
    if (found != cache.end())
    {
        // On a cache hit, only the user count rises; the file is not parsed again.
        ++found->second.users;
        m_sharedModel = found->second.model.get();
    }
    else
    {
        System::CMessageLoopThread& thread = GetSharedThread();
        // Declared before the model, which refers to it until it is taken away or the model is gone.
        CoreUtilities::CMemMessageLog log;
        SCacheEntry entry{std::make_unique<CSkinModel>(&thread.GetTimerSerializer(), &thread, nullptr), 1};
        entry.model->SetMessageLog(&log);
        SkinEngine::LoadSkinModel(m_sharedModelPath.GetCString(), *entry.model, &log);
        ResetElapsedTimes();
        if (HasErrors(log))
        {
            // Not cached: the next instance parses the file again.
            entry.model.reset();
            // Clearing the path leaves ReleaseSharedModel with no entry to decrement.
            // m_sharedModel stays null, so release is skipped anyway.
            m_sharedModelPath.Assign(nullptr, true);
            return;
        }
        // Detaches the log, which lives only until this method returns.
        entry.model->SetMessageLog(nullptr);
        m_sharedModel = entry.model.get();
        // Moving the unique_ptr keeps the model's address, so m_sharedModel stays valid inside the
        // cache.
        cache.emplace(key, std::move(entry));
    }
    // Relays connect on both a cache hit and a fresh load, once per instance; ReleaseSharedModel
    // disconnects them.
    m_sharedModel->GetStateChangedEvent().Connect(m_stateRelay);
    m_sharedModel->GetNotifiedStateChangedEvent().Connect(m_historyRelay);
}

void CAudioPluginModel::LoadModel()
{
    System::CMessageLoopThread& thread = GetSharedThread();
    CoreUtilities::CMemMessageLog log;
    m_model = std::make_unique<CSkinModel>(&thread.GetTimerSerializer(), &thread, nullptr);
    GetModelFile(m_modelPath);
    m_model->SetMessageLog(&log);
    // m_sharedModel is null here when no shared file was loadable or its load failed.
    LoadPluginSkinModel(m_modelPath.GetCString(), *m_model, m_connections, &log, &m_stateRelay,
                        &m_historyRelay, m_sharedModel);
    ResetElapsedTimes();
    if (HasErrors(log))
    {
        // On errors, the model is dropped before any relay is connected, so there is nothing to
        // disconnect.
        m_model.reset();
        m_modelPath.Assign(nullptr, true);
        return;
    }
    m_model->GetNotifiedStateChangedEvent().Connect(m_historyRelay);
    m_model->GetStateChangedEvent().Connect(m_stateRelay);
    m_model->SetMessageLog(nullptr);
}

void CAudioPluginModel::DestroyModel()
{
    if (m_model != nullptr)
    {
        // Disconnects before destroying, so the events no longer hold this instance's relays.
        m_model->GetStateChangedEvent().Disconnect(m_stateRelay);
        m_model->GetNotifiedStateChangedEvent().Disconnect(m_historyRelay);
        m_model.reset();
    }
    m_modelPath.Assign(nullptr, true);
}

void CAudioPluginModel::ReleaseSharedModel()
{
    if (m_sharedModel != nullptr)
    {
        m_sharedModel->GetStateChangedEvent().Disconnect(m_stateRelay);
        m_sharedModel->GetNotifiedStateChangedEvent().Disconnect(m_historyRelay);
        m_sharedModel = nullptr;
    }
    auto& cache = SharedModelCache();
    const auto found = cache.find(m_sharedModelPath.GetCString());
    // Decrements only an entry that is found. The last user erases it, which destroys the shared
    // model.
    if (found != cache.end() && --found->second.users == 0)
    {
        cache.erase(found);
    }
    m_sharedModelPath.Assign(nullptr, true);
}

void CAudioPluginModel::WriteState(Serialization::IWriteDataStream& stream) const
{
    if (m_model == nullptr)
    {
        return;
    }
    const char* name = m_model->GetName();
    // Falls back to the key "model" for an unnamed model. ReadState uses the same rule, so a saved
    // state reads back under the same key.
    stream.WriteObject(name != nullptr && name[0] != '\0' ? name : "model", *m_model);
}

void CAudioPluginModel::ReadState(const Serialization::IReadDataStream& stream)
{
    if (m_model == nullptr)
    {
        return;
    }
    const char* name = m_model->GetName();
    stream.ReadObject(name != nullptr && name[0] != '\0' ? name : "model", *m_model);
}

void CAudioPluginModel::ResetElapsedTimes()
{
    GetSharedThread().GetTimerSerializer().ResetElapsedTimes();
}

void CAudioPluginModel::RelayStateChanged()
{
    // Forwards a skin model's state change to this object's listeners.
    m_stateChangedEvent.Notify();
}

void CAudioPluginModel::RelayHistoryChanged()
{
    m_historyChangedEvent.Notify();
}

} // namespace Zindel::Audio::Plugin
