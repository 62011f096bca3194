// The modal run of the settings dialog over the GUI object's working copies.
#include "plugin_gui/SettingsCopies.h"

#include "core/containers/TVectorAdapter.h"
#include "gui/osx/OSXGUIUtils.h"
#include "plugin/midi/CConstMIDICCMessageTimerProxy.h"
#include "plugin/midi/IMIDIController.h"
#include "plugin_gui/CPluginSettingsDialog.h"

namespace Zindel::Audio::Plugin
{

// The callers have checked for the MIDI controller, whose last message the MIDI tabs learn from. The
// dialog writes only the copies; the caller writes them back when this answers true.
bool CAudioPluginSkinGUI::RunSettingsDialog(CSettingsCopies& copies, const char* title, bool inParentWindow)
{
    using TParam = CMIDICCSettingsPane::TParam;
    using TInput = DataModel::TICaptureObject<float, DataModel::Objects::IConstParamInfo>;
    IMIDIController& midi = *m_connections.GetMIDIController();
    CConstMIDICCMessageTimerProxy lastMessage(midi.GetLastMessage(), m_skinWindow.GetTimerProvider());
    // The input parameters are seen read-only; missing parameters show as none.
    const Containers::TVectorAdapter<TParam, TInput> inputs(m_connections.GetInputParams());
    const Containers::TVectorAdapter<TParam, TParam> outputs(m_connections.GetOutputParams());

    CPluginSettingsDialog dialog(lastMessage, copies.skinPath, inputs, copies.input, outputs, copies.output,
                                 copies.automation, copies.useGlobalSkin.get(), copies.useGlobalInput.get(),
                                 copies.useGlobalOutput.get(), copies.useGlobalAutomation.get());
    dialog.Show(false);
    const bool created =
        inParentWindow ? dialog.CreateWithParent(GUI::OSXGUIUtils::AsNSWindow(m_skinWindow.GetSystemWindow()))
                       : dialog.CreateInWidget(m_skinWindow);
    if (!created)
    {
        return false;
    }
    dialog.SetTitle(title);
    dialog.Center();
    dialog.Show(true);
    return dialog.RunModal();
}

} // namespace Zindel::Audio::Plugin
