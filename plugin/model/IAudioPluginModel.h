// The interface of the plug-in model: the skin models that an instance keeps without a window.
#pragma once

namespace Zindel::Audio::Plugin
{

// The getters of the per-instance and shared skin models and their change events come with the skin
// models; until then the plug-in's objects reach the model only through this type.
class IAudioPluginModel
{
public:
    virtual ~IAudioPluginModel() = default;
};

} // namespace Zindel::Audio::Plugin
