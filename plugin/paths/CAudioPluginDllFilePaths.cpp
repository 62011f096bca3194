// The data paths of the component's own executable image.
#include "plugin/paths/CAudioPluginDllFilePaths.h"

#include "core/paths/CFilePath.h"
#include "core/string/StringFunctions.h"
#include "plugin/paths/PluginFolders.h"

namespace Zindel::Audio::Plugin
{

namespace
{

using Core::CText;

Core::CCharString JoinPath(const char* folder, const char* first, const char* second = nullptr)
{
    System::CFilePath path(folder);
    path.Append(first);
    path.Append(second);
    return path;
}

} // namespace

// Builds folder/first/second as path components; the two-part paths such as D/manual.pdf leave
// second null.
CAudioPluginDllFilePaths::CAudioPluginDllFilePaths()
{
    // The folder getters hand out new[] copies; the CText holders take them over so they are freed
    // when the constructor returns, after SetPaths has copied the joined paths into the members.
    char* dataFolder = nullptr;
    GetPluginDataFolder(&dataFolder);
    const CText ownedDataFolder(dataFolder);
    char* settingsFolder = nullptr;
    GetPluginSettingsFolder(kMakerFolderName, &settingsFolder);
    const CText ownedSettingsFolder(settingsFolder);
    SetPaths(dataFolder, settingsFolder);
}

CAudioPluginDllFilePaths::CAudioPluginDllFilePaths(const char* imagePath)
{
    // Same as the default constructor, but both folders follow from imagePath; the settings folder
    // is created on the way, the data folder is not.
    char* dataFolder = nullptr;
    GetPluginDataFolder(imagePath, &dataFolder);
    const CText ownedDataFolder(dataFolder);
    char* settingsFolder = nullptr;
    GetPluginSettingsFolder(kMakerFolderName, imagePath, &settingsFolder);
    const CText ownedSettingsFolder(settingsFolder);
    SetPaths(dataFolder, settingsFolder);
}

void CAudioPluginDllFilePaths::SetPaths(const char* dataFolder, const char* settingsFolder)
{
    // With D = ".../HalvexStereo data" this gives ".../HalvexStereo data/Model/model.model".
    m_modelPath = JoinPath(dataFolder, "Model", "model.model");
    m_sharedModelPath = JoinPath(dataFolder, "Model", "shared.model");
    m_manualPath = JoinPath(dataFolder, "manual.pdf");
    // Without a settings folder a bare "global.pref" would land in the current folder.
    if (settingsFolder)
    {
        m_globalSettingsPath = JoinPath(settingsFolder, "global.pref");
    }
    m_defaultSkinPath = JoinPath(dataFolder, "Skins", "default.xml");
    m_factoryPresetsPath = JoinPath(dataFolder, "Presets", "factory.presets");
}

} // namespace Zindel::Audio::Plugin
