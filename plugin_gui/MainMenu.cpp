// The GUI object's main menu and the handlers that only it and the skin's actions reach.
#include "core/events/TArgCommand.h"
#include "core/events/TArgCommandWrapper.h"
#include "core/paths/FileFunctions.h"
#include "core/runtime/CProductInfo.h"
#include "core/undo/IHistoryManager.h"
#include "datamodel/capture/IBool.h"
#include "gui/GUIUtils.h"
#include "gui/osx/CMenu.h"
#include "gui/osx/DocumentOpener.h"
#include "plugin/midi/IMIDIController.h"
#include "plugin/paths/IAudioPluginDataPath.h"
#include "plugin/presets/IPreset.h"
#include "plugin/settings/IAudioPluginDefaultSettings.h"
#include "plugin_gui/CAudioPluginSkinGUI.h"

#include <memory>
#include <string>

namespace Zindel::Audio::Plugin
{

namespace
{

using TPresetCommand = Core::TArgCommandWrapper<Core::TArgCommand<CAudioPluginSkinGUI, int>>;

// The submenu's item indexes before "Use Global Skin": the submenu and its separator.
constexpr int kUseGlobalSkinItem = 1;
// Added to kUseGlobalSkinItem when the presets submenu and its separator come first.
constexpr int kItemsBeforeWithPresets = 2;

} // namespace

// Builds a fresh popup on each call from the current state: the submenu only when there are
// factory presets, undo and redo only when their actions exist, load and save only with a plug-in
// state, and the manual only when its file exists.
void CAudioPluginSkinGUI::ShowMenu()
{
    // The actions only the menu offers live as long as the menu.
    TAction moreSkins(*this, &CAudioPluginSkinGUI::GetMoreSkins, "Get More Skins");
    TAction presetSkin(*this, &CAudioPluginSkinGUI::SetPresetSkin, "Set Preset Skin...");
    TAction globalSkin(*this, &CAudioPluginSkinGUI::UseGlobalSkin, "Use Global Skin");
    TAction presetSettings(*this, &CAudioPluginSkinGUI::EditPresetSettings, "Preset Settings...");
    TAction globalSettings(*this, &CAudioPluginSkinGUI::EditGlobalSettings, "Global Settings...");
    // "Use Global Skin" is disabled while the global skin is already in use. Its check mark shows
    // the same flag.
    globalSkin.SetEnabled(!m_useGlobalSkin);

    GUI::CPopupMenu menu;
    const Core::C2DPoint mouse = GUI::GUIUtils::GetMousePosition();

    // Items are counted in order. Without presets, "Set Preset Skin..." is item 0 and "Use Global
    // Skin" is item 1. With presets, the submenu is 0 and the separator 1, so the item becomes 1 +
    // 2 = 3.
    int checkedItem = kUseGlobalSkinItem;
    const IConstPresets* presets = m_connections.GetPresets();
    if (presets != nullptr && presets->GetCount() > 0)
    {
        auto factory = std::make_unique<GUI::CMenu>("Factory Presets");
        for (int i = 0; i < presets->GetCount(); ++i)
        {
            // Each entry carries its preset's index in its command, so choosing it calls
            // ApplyFactoryPreset with that index.
            auto entry = std::make_unique<DataModel::Objects::CAction>(
                new TPresetCommand(*this, &CAudioPluginSkinGUI::ApplyFactoryPreset, i), 1);
            entry->GetActionInfo().SetName(presets->GetAt(i).GetName());
            // The entry is released, so the submenu holds it from here on.
            factory->AddActionItem(entry.release(), 1);
        }
        menu.AddSubMenu(factory.release(), 1);
        menu.AddSeparator();
        checkedItem += kItemsBeforeWithPresets;
    }
    menu.AddActionItem(&presetSkin, 0);
    menu.AddActionItem(&globalSkin, 0);
    menu.AddSeparator();
    if (m_undoAction != nullptr)
    {
        menu.AddActionItem(m_undoAction.get(), 0);
    }
    if (m_redoAction != nullptr)
    {
        menu.AddActionItem(m_redoAction.get(), 0);
    }
    menu.AddSeparator();
    if (m_connections.GetPluginState() != nullptr)
    {
        menu.AddActionItem(&m_loadPresetAction, 0);
        menu.AddActionItem(&m_savePresetAction, 0);
    }
    menu.AddActionItem(&presetSettings, 0);
    menu.AddActionItem(&globalSettings, 0);
    menu.AddSeparator();
    const IAudioPluginDataPath* dataPath = m_connections.GetDataPath();
    const char* manual = dataPath != nullptr ? dataPath->GetManualPath() : nullptr;
    // The manual is offered only for a non-empty path to a file that exists. OpenManual itself
    // checks none of this.
    if (manual != nullptr && manual[0] != '\0' && System::FileExists(manual))
    {
        menu.AddActionItem(&m_manualAction, 0);
    }
    menu.AddActionItem(&m_updatesAction, 0);
    menu.AddActionItem(&moreSkins, 0);
    menu.AddActionItem(&m_aboutAction, 0);
    // This comes after every item is added, since checkedItem counts items in the order they were
    // added.
    menu.SetItemChecked(checkedItem, m_useGlobalSkin);

    // The menu goes before the actions above it; the preset entries go with the submenu.
    menu.Popup(&m_skinWindow, mouse);
}

void CAudioPluginSkinGUI::ApplyFactoryPreset(int index)
{
    const IConstPresets* presets = m_connections.GetPresets();
    // The index is checked against the current count, so an index beyond the list from an older
    // menu is ignored.
    if (presets == nullptr || index < 0 || index >= presets->GetCount())
    {
        return;
    }
    // Snapshots are taken before and after the apply, so both the state before the preset and the
    // state after it are recorded.
    SaveSnapshot();
    presets->GetAt(index).Apply();
    SaveSnapshot();
}

void CAudioPluginSkinGUI::ResetPresetMIDISettings()
{
    const IAudioPluginDefaultSettings* settings = m_connections.GetDefaultSettings();
    IMIDIController* midi = m_connections.GetMIDIController();
    DataModel::IBool* inputFlag = m_connections.GetMIDIInputDefault();
    DataModel::IBool* outputFlag = m_connections.GetMIDIOutputDefault();
    // Nothing is done unless all four connections are present, so a reset is never half done.
    if (settings == nullptr || midi == nullptr || inputFlag == nullptr || outputFlag == nullptr)
    {
        return;
    }
    SaveSnapshot();
    // The defaults are written into the controller's own collections, not copies.
    settings->GetInputCCSettings(midi->GetInputCCSettings());
    settings->GetOutputCCSettings(midi->GetOutputCCSettings());
    // Both flags are set after the collections are filled, inside the same pair of snapshots.
    inputFlag->SetValue(true);
    outputFlag->SetValue(true);
    SaveSnapshot();
}

void CAudioPluginSkinGUI::OpenManual()
{
    const IAudioPluginDataPath* dataPath = m_connections.GetDataPath();
    const char* manual = dataPath != nullptr ? dataPath->GetManualPath() : nullptr;
    // A manual that cannot be opened is not reported.
    GUI::OSXGUIUtils::OpenDocument(manual != nullptr ? manual : "");
}

void CAudioPluginSkinGUI::CheckForUpdates()
{
    // OpenMakerPage appends this path to the maker's address.
    OpenMakerPage("/?plugin");
}

void CAudioPluginSkinGUI::GetMoreSkins()
{
    OpenMakerPage("/Skins/?plugin");
}

void CAudioPluginSkinGUI::OpenMakerPage(const char* path) const
{
    // The product record's comment is the maker's web address; without one there is no page to open.
    const DataModel::Objects::IConstProductInfo* product = m_connections.GetProductInfo();
    const char* address = product != nullptr ? product->GetComment() : nullptr;
    if (address == nullptr || address[0] == '\0')
    {
        return;
    }
    // The address is non-empty here, so back() has a character to read.
    std::string page = address;
    if (page.back() == '/')
    {
        // One trailing slash is dropped so that the join has a single slash. For example, "a/"
        // with "/?plugin" gives "a/?plugin".
        page.pop_back();
    }
    page += path;
    GUI::OSXGUIUtils::OpenDocument(page.c_str());
}

} // namespace Zindel::Audio::Plugin
