// The plug-in model that a component creates with each instance: the shared thread and an empty state
// while the data folder holds no model file, the complete model (with its skin models) when it does.
#pragma once

#include "plugin/model/CAudioPluginModelBase.h"

#include <memory>

namespace Zindel::Audio::Plugin
{

// A record whose data path names an existing "model.model" or "shared.model" makes the complete model
// (the maker may load a library for it), which then takes this and every later call. Without such a
// file, or when no complete model can be made, it is the model without skin models. The timer provider
// is the shared thread's either way. Used by one thread at a time, as the internals use their model.
class CAudioPluginModelFront : public CAudioPluginModelBase
{
public:
    using TMaker = std::unique_ptr<IAudioPluginModel> (*)();

    explicit CAudioPluginModelFront(TMaker maker) : m_maker(maker) {}
    CAudioPluginModelFront(const CAudioPluginModelFront&) = delete;
    CAudioPluginModelFront& operator=(const CAudioPluginModelFront&) = delete;

    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    ~CAudioPluginModelFront() override = default;
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;
    const SkinEngine::ISkinModel* GetModel() const override;
    SkinEngine::ISkinModel* GetModel() override;
    const SkinEngine::ISkinModel* GetSharedModel() const override;
    SkinEngine::ISkinModel* GetSharedModel() override;
    Core::IEventProvider& GetStateChangedEvent() override;
    Core::IEventProvider& GetHistoryChangedEvent() override;
    void SetConnections(const IPluginGUIConnections* connections) override;

    // The complete model, null until a model file made it.
    IAudioPluginModel* GetCompleteModel() const { return m_complete.get(); }

private:
    const TMaker m_maker;
    std::unique_ptr<IAudioPluginModel> m_complete;
};

// Whether the record's data path names a model file that exists.
bool HasModelFile(const IPluginGUIConnections& connections);

} // namespace Zindel::Audio::Plugin
