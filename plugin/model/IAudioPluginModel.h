// The interface of the plug-in model: the skin models that an instance keeps without a window.
#pragma once

#include "core/events/IEventProvider.h"
#include "core/serialization/ISerializable.h"
#include "core/timers/ITimerProvider.h"

namespace Zindel::SkinEngine
{
class ISkinModel;
} // namespace Zindel::SkinEngine

namespace Zindel::Audio::Plugin
{

class IPluginGUIConnections;

// The plug-in internals create it from the component definition, connect it once their record is
// complete, write and read it as the object "model" of the plug-in state, and disconnect it before they
// destroy the objects of the record. Its skin models run on the message-loop thread that all plug-in
// models of the component share.
class IAudioPluginModel : public virtual Serialization::ISerializable
{
public:
    // The per-instance skin model, or null.
    virtual const SkinEngine::ISkinModel* GetModel() const = 0;
    virtual SkinEngine::ISkinModel* GetModel() = 0;
    // The skin model shared by every instance of the component, or null.
    virtual const SkinEngine::ISkinModel* GetSharedModel() const = 0;
    virtual SkinEngine::ISkinModel* GetSharedModel() = 0;
    // Fires, on the shared thread, when a persistent object of either skin model changes or a plug-in
    // value published in the per-instance model reports a new value. Connecting from any thread is safe.
    virtual Core::IEventProvider& GetStateChangedEvent() = 0;
    // Fires, on the shared thread, for the changes that deserve an undo snapshot: the skin models'
    // second change event and edits of the published plug-in values.
    virtual Core::IEventProvider& GetHistoryChangedEvent() = 0;
    ~IAudioPluginModel() override = default;

    // With a record: keeps a copy of its pointers and loads the skin models; with null: clears the copy
    // and lets the skin models go.
    virtual void SetConnections(const IPluginGUIConnections* connections) = 0;
    // The timer provider of the shared thread, which this model joins first.
    virtual System::ITimerProvider& GetTimerProvider() = 0;
};

} // namespace Zindel::Audio::Plugin
