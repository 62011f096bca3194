// The holder of the six data paths.
#include "plugin/paths/CAudioPluginFilePathsBase.h"

namespace Zindel::Audio::Plugin
{

// Each getter returns the member's own buffer, not a copy, so the text is valid only while this
// object lives and the path is not reassigned.
const char* CAudioPluginFilePathsBase::GetModelPath() const
{
    return m_modelPath.GetCString();
}

const char* CAudioPluginFilePathsBase::GetSharedModelPath() const
{
    return m_sharedModelPath.GetCString();
}

const char* CAudioPluginFilePathsBase::GetManualPath() const
{
    return m_manualPath.GetCString();
}

// In CAudioPluginDllFilePaths this path stays empty when no settings folder was found.
const char* CAudioPluginFilePathsBase::GetGlobalSettingsPath() const
{
    return m_globalSettingsPath.GetCString();
}

const char* CAudioPluginFilePathsBase::GetDefaultSkinPath() const
{
    return m_defaultSkinPath.GetCString();
}

const char* CAudioPluginFilePathsBase::GetFactoryPresetsPath() const
{
    return m_factoryPresetsPath.GetCString();
}

} // namespace Zindel::Audio::Plugin
