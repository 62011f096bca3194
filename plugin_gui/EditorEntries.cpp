// The entries of a component's editor library: the complete GUI object and plug-in model, which the
// component's fronts make when they first need them (plugin_gui/front/EditorLibrary.h).
#include "plugin_gui/CAudioPluginModel.h"
#include "plugin_gui/CAudioPluginSkinGUI.h"

extern "C" __attribute__((visibility("default"))) Zindel::Audio::Plugin::IPluginGUI* ZindelEditorCreateGUI()
{
    return new Zindel::Audio::Plugin::CAudioPluginSkinGUI();
}

extern "C" __attribute__((visibility("default"))) Zindel::Audio::Plugin::IAudioPluginModel*
ZindelEditorCreateModel()
{
    return new Zindel::Audio::Plugin::CAudioPluginModel();
}
