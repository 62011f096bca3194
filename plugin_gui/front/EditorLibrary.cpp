// Finding and loading the editor half of a component beside it.
#include "plugin_gui/front/EditorLibrary.h"

#include "core/paths/CFilePath.h"
#include "core/string/CCharString.h"
#include "plugin/paths/PluginFolders.h"

#include <dlfcn.h>

#include <mutex>

namespace Zindel::Audio::Plugin
{

namespace
{

std::mutex g_loadLock;
// Set once, under the lock, when the library answered both entries; never cleared: the library stays.
SEditorEntries g_entries{};
bool g_loaded = false;

} // namespace

void GetEditorLibraryPath(char** out)
{
    if (!out)
    {
        return;
    }
    char* image = nullptr;
    GetPluginImagePath(&image);
    const std::unique_ptr<char[]> owned(image);
    const System::CFilePath path(image);
    Core::CCharString file;
    file.Attach(path.GetDirectory());
    const std::unique_ptr<char[]> title(path.GetFileTitle());
    file.Append(title.get(), false);
    file.Append(".editor.so", false);
    *out = file.CreateCopy();
}

const SEditorEntries* LoadEditorLibrary()
{
    const std::lock_guard<std::mutex> lock(g_loadLock);
    if (g_loaded)
    {
        return &g_entries;
    }
    char* file = nullptr;
    GetEditorLibraryPath(&file);
    const std::unique_ptr<char[]> owned(file);
    // Its objects live as long as the instances that made them, and its classes stay registered with the
    // shared run time, so it is never unloaded.
    void* const library = dlopen(file, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (library == nullptr)
    {
        return nullptr;
    }
    const auto createGUI = reinterpret_cast<IPluginGUI* (*)()>(dlsym(library, kEditorCreateGUIName));
    const auto createModel =
        reinterpret_cast<IAudioPluginModel* (*)()>(dlsym(library, kEditorCreateModelName));
    if (createGUI == nullptr || createModel == nullptr)
    {
        return nullptr;
    }
    g_entries = SEditorEntries{createGUI, createModel};
    g_loaded = true;
    return &g_entries;
}

std::unique_ptr<IPluginGUI> CreateEditorGUI()
{
    const SEditorEntries* entries = LoadEditorLibrary();
    return std::unique_ptr<IPluginGUI>(entries != nullptr ? entries->createGUI() : nullptr);
}

std::unique_ptr<IAudioPluginModel> CreateEditorModel()
{
    const SEditorEntries* entries = LoadEditorLibrary();
    return std::unique_ptr<IAudioPluginModel>(entries != nullptr ? entries->createModel() : nullptr);
}

} // namespace Zindel::Audio::Plugin
