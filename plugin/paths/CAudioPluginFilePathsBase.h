// The holder of the six data paths, which derived classes fill.
#pragma once

#include "core/string/CCharString.h"
#include "plugin/paths/IAudioPluginDataPath.h"

namespace Zindel::Audio::Plugin
{

// All six paths are empty until a derived constructor fills them.
class CAudioPluginFilePathsBase : public virtual IAudioPluginDataPath
{
public:
    const char* GetModelPath() const override;
    const char* GetSharedModelPath() const override;
    const char* GetManualPath() const override;
    const char* GetGlobalSettingsPath() const override;
    const char* GetDefaultSkinPath() const override;
    const char* GetFactoryPresetsPath() const override;
    ~CAudioPluginFilePathsBase() override = default;

protected:
    CAudioPluginFilePathsBase() = default;

    Core::CCharString m_modelPath;
    Core::CCharString m_sharedModelPath;
    Core::CCharString m_manualPath;
    Core::CCharString m_globalSettingsPath;
    Core::CCharString m_defaultSkinPath;
    Core::CCharString m_factoryPresetsPath;
};

} // namespace Zindel::Audio::Plugin
