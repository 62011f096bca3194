// The process-wide settings that every plug-in instance shares: data paths and global settings.
#pragma once

#include "core/containers/TIVector.h"
#include "datamodel/objects/IConstParamInfo.h"
#include "plugin/paths/IAudioPluginDataPath.h"
#include "plugin/settings/CAudioPluginDefaultSettings.h"

namespace Zindel::Audio::Plugin
{

class IStaticSettings
{
public:
    // The first call sizes the global settings to the descriptions, resets them and loads the global
    // settings file; later calls change nothing.
    virtual void
    Initialise(const Containers::TIConstVector<DataModel::Objects::IConstParamInfo>& inputs,
               const Containers::TIConstVector<DataModel::Objects::IConstParamInfo>& outputs) = 0;
    virtual CAudioPluginDefaultSettings& GetDefaultSettings() = 0;
    virtual IAudioPluginDataPath& GetDataPaths() = 0;
    virtual ~IStaticSettings() = default;
};

} // namespace Zindel::Audio::Plugin
