// The full paths of the files that the plug-in opens by name.
#pragma once

namespace Zindel::Audio::Plugin
{

// Each path is a NUL-terminated text owned by the object and valid as long as it lives; "" when the
// path could not be made.
class IAudioPluginDataPath
{
public:
    // The per-instance skin model file.
    virtual const char* GetModelPath() const = 0;
    // The skin model file shared by all instances.
    virtual const char* GetSharedModelPath() const = 0;
    virtual const char* GetManualPath() const = 0;
    virtual const char* GetGlobalSettingsPath() const = 0;
    virtual const char* GetDefaultSkinPath() const = 0;
    virtual const char* GetFactoryPresetsPath() const = 0;
    virtual ~IAudioPluginDataPath() = default;
};

} // namespace Zindel::Audio::Plugin
