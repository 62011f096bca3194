// The GUI object's preset and global settings dialogs: working copies, the modal run and the write-back.
#include "plugin_gui/SettingsCopies.h"

#include "core/undo/IHistoryManager.h"

#include "plugin/midi/IMIDIController.h"
#include "plugin/settings/IAudioPluginDefaultSettings.h"
#include <algorithm>

namespace Zindel::Audio::Plugin
{

namespace
{

// Each working setting's enabled state, index by index up to the smaller count.
void CopyAutomationEnabled(const Containers::TIConstVector<IAutomationSetting>& source,
                           Containers::TIVector<IAutomationSetting>& target)
{
    // Copies only the enabled state, index by index, up to the smaller count: with 8 source and 5
    // target entries, indices 0 to 4 are copied, the last 3 source entries are ignored, and no
    // target entry beyond the source count is touched.
    const int count = std::min(source.GetCount(), target.GetCount());
    for (int i = 0; i < count; ++i)
    {
        target.GetAt(i).SetEnabled(source.GetAt(i).IsEnabled());
    }
}

// A missing vector counts as zero entries, so the global dialog gets empty lists instead of
// failing when the input or output parameters are absent.
int CountOf(const Containers::IConstCount* vector)
{
    return vector != nullptr ? vector->GetCount() : 0;
}

} // namespace

// Only the skin path is set here; the four flags stay null until the caller makes them, which is
// how the global dialog goes without use-global choices.
CAudioPluginSkinGUI::CSettingsCopies::CSettingsCopies(const char* skinPath) : skinPath(skinPath) {}

void CAudioPluginSkinGUI::EditPresetSettings()
{
    IMIDIController* midi = m_connections.GetMIDIController();
    DataModel::IBool* inputFlag = m_connections.GetMIDIInputDefault();
    DataModel::IBool* outputFlag = m_connections.GetMIDIOutputDefault();
    DataModel::IBool* automationFlag = m_connections.GetAutomationOutputDefault();
    // Every object that RunSettingsDialog and CommitPresetSettings dereference without checks is
    // tested here; if any is missing, no dialog is shown and nothing changes.
    if (midi == nullptr || m_connections.GetDefaultSettings() == nullptr || inputFlag == nullptr ||
        outputFlag == nullptr || automationFlag == nullptr || m_connections.GetInputParams() == nullptr ||
        m_connections.GetOutputParams() == nullptr)
    {
        return;
    }
    // The working path starts from the skin that is loaded now, even while the global skin is
    // chosen.
    CSettingsCopies copies(m_skinPath.GetCString());
    // Each working list is sized to the controller's count before its values are copied in, so the
    // dialog edits as many entries as the controller holds.
    copies.input.SetCount(midi->GetInputCCSettings().GetCount());
    CopyMIDICCSettings(midi->GetInputCCSettings(), copies.input);
    copies.output.SetCount(midi->GetOutputCCSettings().GetCount());
    CopyMIDICCSettings(midi->GetOutputCCSettings(), copies.output);
    copies.automation.SetCount(midi->GetAutomationSettings().GetCount());
    CopyAutomationEnabled(midi->GetAutomationSettings(), copies.automation);
    // The flags exist only in the preset dialog. Each starts from the current choice so that an
    // untouched dialog writes the same choices back.
    copies.useGlobalSkin = std::make_unique<DataModel::CBool>(m_useGlobalSkin);
    copies.useGlobalInput = std::make_unique<DataModel::CBool>(inputFlag->GetValue());
    copies.useGlobalOutput = std::make_unique<DataModel::CBool>(outputFlag->GetValue());
    copies.useGlobalAutomation = std::make_unique<DataModel::CBool>(automationFlag->GetValue());
    // The dialog writes only the copies, so a cancelled dialog leaves the controller, the flags
    // and the skin as they were.
    if (RunSettingsDialog(copies, "Current Preset Settings", false))
    {
        CommitPresetSettings(copies);
    }
}

void CAudioPluginSkinGUI::CommitPresetSettings(const CSettingsCopies& copies)
{
    IMIDIController& midi = *m_connections.GetMIDIController();
    const IAudioPluginDefaultSettings& settings = *m_connections.GetDefaultSettings();
    // For each of the three lists, a use-global choice reloads the controller's list from the
    // default settings and drops the edits; otherwise the edited copy is written to the
    // controller.
    const bool globalInput = copies.useGlobalInput->GetValue();
    const bool globalOutput = copies.useGlobalOutput->GetValue();
    const bool globalAutomation = copies.useGlobalAutomation->GetValue();
    if (globalInput)
    {
        settings.GetInputCCSettings(midi.GetInputCCSettings());
    }
    else
    {
        CopyMIDICCSettings(copies.input, midi.GetInputCCSettings());
    }
    if (globalOutput)
    {
        settings.GetOutputCCSettings(midi.GetOutputCCSettings());
    }
    else
    {
        CopyMIDICCSettings(copies.output, midi.GetOutputCCSettings());
    }
    if (globalAutomation)
    {
        settings.GetAutomationSettings(midi.GetAutomationSettings());
    }
    else
    {
        CopyAutomationEnabled(copies.automation, midi.GetAutomationSettings());
    }
    // The choices themselves are stored after the lists, so each flag matches the list that was
    // just written.
    m_connections.GetMIDIInputDefault()->SetValue(globalInput);
    m_connections.GetMIDIOutputDefault()->SetValue(globalOutput);
    m_connections.GetAutomationOutputDefault()->SetValue(globalAutomation);

    // A global choice takes the global skin path and ignores an edited path. The skin is reopened
    // only when the resulting path differs from the loaded one and the editor exists: with the
    // global path equal to the current path, nothing reopens.
    m_useGlobalSkin = copies.useGlobalSkin->GetValue();
    const Core::CCharString path =
        m_useGlobalSkin ? GetGlobalSkinPath() : Core::CCharString(copies.skinPath.GetValue());
    if (path != m_skinPath)
    {
        // The choice is kept also while the editor is closed, so the preset's state carries it.
        m_skinPath = path;
        if (m_isolation.HasSystemObject())
        {
            OpenSkin();
        }
    }
    // A snapshot is saved and a state change is notified after every accepted preset dialog,
    // whether or not anything changed.
    SaveSnapshot();
    NotifyStateChanged();
}

void CAudioPluginSkinGUI::EditGlobalSettings()
{
    // Unlike the preset dialog, no use-global flags are needed here; missing parameter lists show
    // as empty lists.
    if (m_connections.GetDefaultSettings() == nullptr || m_connections.GetMIDIController() == nullptr)
    {
        return;
    }
    const IAudioPluginDefaultSettings& settings = *m_connections.GetDefaultSettings();
    CSettingsCopies copies(GetGlobalSkinPath().GetCString());
    const int inputs = CountOf(m_connections.GetInputParams());
    const int outputs = CountOf(m_connections.GetOutputParams());
    copies.input.SetCount(inputs);
    settings.GetInputCCSettings(copies.input);
    copies.output.SetCount(outputs);
    settings.GetOutputCCSettings(copies.output);
    // The automation list is sized by the number of output parameters: 12 output parameters give
    // 12 automation entries.
    copies.automation.SetCount(outputs);
    settings.GetAutomationSettings(copies.automation);
    if (RunSettingsDialog(copies, "Global Settings", true))
    {
        CommitGlobalSettings(copies);
    }
}

void CAudioPluginSkinGUI::CommitGlobalSettings(const CSettingsCopies& copies)
{
    IAudioPluginDefaultSettings& settings = *m_connections.GetDefaultSettings();
    // The three lists and the skin file go to the default settings, and Save runs once after all
    // of them are set.
    settings.SetInputCCSettings(copies.input);
    settings.SetOutputCCSettings(copies.output);
    settings.SetAutomationSettings(copies.automation);
    const char* path = copies.skinPath.GetValue();
    settings.SetSkinFile(path);
    settings.Save();
    // Only an instance that follows the global skin takes the new path; an instance with its own
    // skin keeps it. Here the snapshot is saved only when the skin is reopened in an existing
    // editor, and no state change is notified.
    if (m_useGlobalSkin && m_skinPath != Core::CCharString(path))
    {
        m_skinPath = path;
        if (m_isolation.HasSystemObject())
        {
            OpenSkin();
            SaveSnapshot();
        }
    }
}

} // namespace Zindel::Audio::Plugin
