// The plug-in's data folder and settings folder, found from its executable image.
#include "plugin/paths/PluginFolders.h"

#include "core/osx/PreferencesFolder.h"
#include "core/paths/CFilePath.h"
#include "core/paths/CModule.h"
#include "core/paths/FileFunctions.h"
#include "core/string/StringFunctions.h"

#include <atomic>

namespace Zindel::Audio::Plugin
{

namespace
{

using Core::CText;

// An address inside the plug-in's image, when the plug-in named one.
std::atomic<const void*> g_pluginImageAddress{nullptr};

// The path of the plug-in's image: the one that holds the named address, else the one holding this code.
Core::CCharString GetOwnImagePath()
{
    const void* named = g_pluginImageAddress.load(std::memory_order_acquire);
    System::CModule module(nullptr);
    System::CModule::GetModuleOf(module,
                                 named != nullptr ? named : reinterpret_cast<const void*>(&GetOwnImagePath));
    return Core::CCharString(module.GetPath());
}

} // namespace

void SetPluginImageAddress(const void* address)
{
    g_pluginImageAddress.store(address, std::memory_order_release);
}

void GetPluginImagePath(char** out)
{
    if (out)
    {
        *out = GetOwnImagePath().CreateCopy();
    }
}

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
