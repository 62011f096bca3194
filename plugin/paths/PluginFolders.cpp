// The plug-in's data folder and settings folder, found from its executable image.
#include "plugin/paths/PluginFolders.h"

#include "core/osx/PreferencesFolder.h"
#include "core/paths/CFilePath.h"
#include "core/paths/CModule.h"
#include "core/paths/FileFunctions.h"
#include "core/string/StringFunctions.h"

namespace Zindel::Audio::Plugin
{

namespace
{

using Core::CText;

// The path of the image that holds this code.
Core::CCharString GetOwnImagePath()
{
    System::CModule module(nullptr);
    System::CModule::GetModuleOf(module, reinterpret_cast<const void*>(&GetOwnImagePath));
    return Core::CCharString(module.GetPath());
}

} // namespace

void GetPluginDataFolder(const char* imagePath, char** out)
{
    if (!out)
    {
        return;
    }
    const System::CFilePath image(imagePath);
    Core::CCharString folder;
    folder.Attach(image.GetDirectory());
    const CText title(image.GetFileTitle());
    folder.Append(title.get(), false);
    folder.Append(" data", false);
    *out = folder.CreateCopy();
}

void GetPluginDataFolder(char** out)
{
    GetPluginDataFolder(GetOwnImagePath().GetCString(), out);
}

void GetPluginSettingsFolder(const char* makerFolder, const char* imagePath, char** out)
{
    if (!out)
    {
        return;
    }
    char* preferences = nullptr;
    GUI::OSXGUIUtils::GetPreferencesFolder(&preferences);
    const CText preferencesFolder(preferences);
    const CText title(System::CFilePath(imagePath).GetFileTitle());
    MakeFolderPath(preferencesFolder.get(), makerFolder, title.get(), out);
}

void GetPluginSettingsFolder(const char* makerFolder, char** out)
{
    GetPluginSettingsFolder(makerFolder, GetOwnImagePath().GetCString(), out);
}

void MakeFolderPath(const char* base, const char* first, const char* second, char** out)
{
    if (!out)
    {
        return;
    }
    *out = nullptr;
    if (!base)
    {
        return;
    }
    System::CFilePath path(base);
    // The preferences folder stands on every Mac; a Linux home may lack it, so make it whole.
    System::MakeDirectories(path.GetCString());
    path.Append(first);
    System::MakeDirectory(path.GetCString());
    path.Append(second);
    System::MakeDirectory(path.GetCString());
    *out = path.CreateCopy();
}

} // namespace Zindel::Audio::Plugin
