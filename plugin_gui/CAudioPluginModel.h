// The plug-in model with its skin models: the per-instance model and the model shared by all instances.
#pragma once

#include "core/events/TCommand.h"
#include "core/string/CCharString.h"
#include "plugin/model/CAudioPluginModelBase.h"
#include "skin/model/CSkinModel.h"

#include <memory>

namespace Zindel::Audio::Plugin
{

// Loads "model.model" into a model of its own and "shared.model" into a model that the instances of the
// component share through a cache keyed by the file's full path. Every skin-model and cache operation
// runs on the shared message-loop thread while the caller waits, so neither needs a lock. A file whose
// parse logs an error gives no model (a shared one is not cached either) and nothing is shown. The two
// change events relay both skin models' events on the shared thread. The internals call it from one
// thread at a time: construct, SetConnections with the record, state calls, SetConnections with null,
// destroy.
class CAudioPluginModel : public CAudioPluginModelBase
{
public:
    CAudioPluginModel() = default;
    CAudioPluginModel(const CAudioPluginModel&) = delete;
    CAudioPluginModel& operator=(const CAudioPluginModel&) = delete;

    // Writes the per-instance model as an object named after it ("model" when unnamed); nothing without
    // one. Always true.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // Lets the skin models go on the shared thread, then the thread itself.
    ~CAudioPluginModel() override;
    // Reads that object into the per-instance model; an absent object leaves its values. Always true.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    const SkinEngine::ISkinModel* GetModel() const override { return m_model.get(); }
    SkinEngine::ISkinModel* GetModel() override { return m_model.get(); }
    const SkinEngine::ISkinModel* GetSharedModel() const override { return m_sharedModel; }
    SkinEngine::ISkinModel* GetSharedModel() override { return m_sharedModel; }

    // With a record: copies it, takes the shared model unless it holds one, and loads the per-instance
    // model again. With null: clears the copy, destroys the per-instance model and releases the shared one.
    void SetConnections(const IPluginGUIConnections* connections) override;

    // "" without a data path object in the record, else its per-instance or shared model file.
    void GetModelFile(Core::CCharString& path) const;
    void GetSharedModelFile(Core::CCharString& path) const;

    // The number of shared models in the component's cache, counted on the shared thread.
    int CountCachedSharedModels() const;

private:
    void EnsureSharedModel();
    void ReloadModel();
    // Runs the member function on the shared thread while the caller waits.
    void RunStep(void (CAudioPluginModel::*step)());

    // The steps that run on the shared thread.
    void LoadSharedModel();
    void LoadModel();
    void DestroyModel();
    void ReleaseSharedModel();
    void WriteState(Serialization::IWriteDataStream& stream) const override;
    void ReadState(const Serialization::IReadDataStream& stream) override;
    // Restarts the countdown of every timer of the shared thread, so the time a load took fires nothing.
    void ResetElapsedTimes();

    void RelayStateChanged();
    void RelayHistoryChanged();

    std::unique_ptr<SkinEngine::CSkinModel> m_model;
    // Borrowed from the cache.
    SkinEngine::CSkinModel* m_sharedModel = nullptr;
    Core::CCharString m_modelPath;
    // Also the shared model's key in the cache.
    Core::CCharString m_sharedModelPath;
    Core::TCommand<CAudioPluginModel> m_stateRelay{*this, &CAudioPluginModel::RelayStateChanged};
    Core::TCommand<CAudioPluginModel> m_historyRelay{*this, &CAudioPluginModel::RelayHistoryChanged};
};

} // namespace Zindel::Audio::Plugin
