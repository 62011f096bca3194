// The data paths of the component's own executable image.
#pragma once

#include "plugin/paths/CAudioPluginFilePathsBase.h"

namespace Zindel::Audio::Plugin
{

// With D the data folder and S the settings folder (PluginFolders.h): D/Model/model.model,
// D/Model/shared.model, D/manual.pdf, S/global.pref, D/Skins/default.xml, D/Presets/factory.presets.
// Constructing it creates the settings folder (Preferences, maker and product folders); without a
// Preferences folder the global settings path stays empty. The data folder is never created: it comes
// with the component.
class CAudioPluginDllFilePaths : public CAudioPluginFilePathsBase
{
public:
    // The paths of the image that holds this code.
    CAudioPluginDllFilePaths();
    // The paths of the image at imagePath.
    explicit CAudioPluginDllFilePaths(const char* imagePath);
    CAudioPluginDllFilePaths(const CAudioPluginDllFilePaths&) = delete;
    CAudioPluginDllFilePaths& operator=(const CAudioPluginDllFilePaths&) = delete;
    ~CAudioPluginDllFilePaths() override = default;

private:
    void SetPaths(const char* dataFolder, const char* settingsFolder);
};

} // namespace Zindel::Audio::Plugin
