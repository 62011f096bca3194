// The editor half of a component: the library beside the component that holds its skins, widgets and
// graphics, loaded the first time an instance needs it and kept for the life of the process.
#pragma once

#include "plugin/gui/IPluginGUI.h"
#include "plugin/model/IAudioPluginModel.h"

#include <memory>

namespace Zindel::Audio::Plugin
{

// What the editor library hands out: the complete GUI object and plug-in model. Each call makes a new
// object that the caller owns.
struct SEditorEntries
{
    IPluginGUI* (*createGUI)();
    IAudioPluginModel* (*createModel)();
};

// The names under which the editor library exports its entries.
inline constexpr const char* kEditorCreateGUIName = "ZindelEditorCreateGUI";
inline constexpr const char* kEditorCreateModelName = "ZindelEditorCreateModel";

// The editor library of the plug-in's image: "<folder>/<title>.editor.so" beside "<folder>/<title>.so".
// Loads it on the first call and answers the same entries from then on; null while it is missing or
// cannot be loaded (each call tries again). Safe from any thread: one thread loads while others wait.
const SEditorEntries* LoadEditorLibrary();

// The file of the plug-in's editor library, as a new[] copy that the caller frees.
void GetEditorLibraryPath(char** out);

// New objects from the editor library, or null when it cannot be loaded.
std::unique_ptr<IPluginGUI> CreateEditorGUI();
std::unique_ptr<IAudioPluginModel> CreateEditorModel();

} // namespace Zindel::Audio::Plugin
