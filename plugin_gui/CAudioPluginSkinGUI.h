// The plug-in's GUI object: the skinned editor in a host's view, its skin choice, actions and state.
#pragma once

#include "core/events/CEventProvider.h"
#include "core/events/TCommand.h"
#include "core/string/CCharString.h"
#include "core/system/CCriticalSection.h"
#include "datamodel/actions/TActionWrapper.h"
#include "datamodel/actions/TConstAsyncActionWrapper.h"
#include "gui/CIsolationWidget.h"
#include "plugin/gui/CGUIConnections.h"
#include "plugin/gui/IPluginGUI.h"
#include "skin/ui/CGUISkinWindow.h"

#include <memory>
#include <utility>
#include <vector>

namespace Zindel::Serialization
{
class IHistoryManager;
} // namespace Zindel::Serialization

namespace Zindel::Audio::Plugin
{

// The view operations, the actions and the handlers run on the GUI thread, the thread that created the
// object. Serialize and DeSerialize may come from any thread: while the editor is open they hand their
// work to the GUI thread and wait for it, and they never hold the GUI lock while they wait, so a GUI
// thread that waits for that lock (opening, closing, connecting) cannot block them for good.
class CAudioPluginSkinGUI : public virtual IPluginGUI
{
public:
    CAudioPluginSkinGUI();
    CAudioPluginSkinGUI(const CAudioPluginSkinGUI&) = delete;
    CAudioPluginSkinGUI& operator=(const CAudioPluginSkinGUI&) = delete;
    ~CAudioPluginSkinGUI() override;

    void OnIdle() override {}
    // Keeps a copy of the record's pointers (null clears it), closes an open editor and makes the
    // undo and redo actions when the record has a history. The skin path becomes the global skin.
    void SetConnections(const IPluginGUIConnections* connections) override;
    // A second call while open moves the editor under the new view without reloading. True for any
    // view given, also when no skin loads.
    bool Open(void* parentView) override;
    // Takes the skin down; the skin choice and the skin's saved state stay for the next Open.
    void Close() override;
    void Show(bool show) override;
    void SetBounds(int left, int top, int right, int bottom) override;
    // Nothing to do here: the views draw themselves in the display cycle.
    void Redraw() override {}
    Core::C2DSize GetSize() const override;
    const char* GetName() const override { return ""; }
    void* GetSystemHandle() const override;
    Core::IEventProvider& GetSizeChangedEvent() override { return m_sizeChangedEvent; }
    Core::IEventProvider& GetStateChangedEvent() override { return m_stateChangedEvent; }
    float GetOpacity() const override;
    Core::IEventProvider& GetOpacityChangedEvent() override;

    // The object "GUI" of the plug-in state: "useDefault", "skinFile" (only for a preset skin),
    // "version" and "state". Both return true.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;
    // The same, on the GUI thread.
    void WritePresetSkin(Serialization::IWriteDataStream& stream) const;
    void ReadPresetSkin(const Serialization::IReadDataStream& stream);

    // Loads the skin of the skin path, without fallbacks; true when it loaded.
    bool LoadSkin();
    // Loads the skin with the fallbacks and their messages; false when not even the factory skin loaded.
    bool OpenSkin();
    // The skin file dialog, again after each file that does not load; false when cancelled.
    bool BrowseSkin();

    // Handlers of the actions and of the main menu.
    void ShowMenu();
    void LoadPreset();
    void SavePreset();
    void ShowAbout();
    void OpenManual();
    void CheckForUpdates();
    void ResetPresetMIDISettings();
    void SetPresetSkin();
    void UseGlobalSkin();

    const IPluginGUIConnections& GetConnections() const { return m_connections; }
    bool IsUsingGlobalSkin() const { return m_useGlobalSkin; }
    const char* GetSkinPath() const { return m_skinPath.GetCString(); }
    SkinEngine::CGUISkinWindow& GetSkinWindow() { return m_skinWindow; }
    GUI::CIsolationWidget& GetIsolationWidget() { return m_isolation; }

    // The main menu's own handlers; each does nothing when the record lacks what it needs.
    void GetMoreSkins();
    void ApplyFactoryPreset(int index);
    void EditPresetSettings();
    void EditGlobalSettings();

private:
    // What the settings dialog edits: copies of the settings, the skin path and, for the preset, the
    // use-global flags; the opener writes them back on "Ok".
    struct CSettingsCopies;
    bool RunSettingsDialog(CSettingsCopies& copies, const char* title, bool inParentWindow);
    void CommitPresetSettings(const CSettingsCopies& copies);
    void CommitGlobalSettings(const CSettingsCopies& copies);
    void OpenMakerPage(const char* path) const;

    using TAction = DataModel::Objects::TActionWrapper<CAudioPluginSkinGUI>;
    using TPostedAction = DataModel::Objects::TConstAsyncActionWrapper<CAudioPluginSkinGUI>;
    using THistoryAction = DataModel::Objects::TConstAsyncActionWrapper<Serialization::IHistoryManager>;
    using TActionPairs = std::vector<std::pair<const char*, DataModel::Objects::IConstAction*>>;

    void OnSkinSizeChanged();
    void NotifySizeChanged();
    void NotifyStateChanged();
    void OnMIDIInputEdited();
    void OnMIDIOutputEdited();
    void PublishPlugin(SkinEngine::ISkinModel& model, const SkinEngine::ISkinModelExposure& exposure,
                       const TActionPairs& actions);
    TActionPairs BindActions(const SkinEngine::ISkinModelExposure& exposure);
    // An undo step of the present state, read from the host's store, unless nothing changed since the last
    // one. Taken before a change the menu makes as well as after it: a host write, automation or another
    // view's edit reaches the GUI's own snapshot only at a later tick, and without the step before, Undo
    // would skip back over it.
    void SaveSnapshot();
    void SizeIsolationToSkin();
    Core::CCharString GetGlobalSkinPath() const;
    Core::CCharString GetDefaultSkinPath() const;
    void StoreGlobalSkin();
    void ShowError(const char* text, const char* title);
    // The error alert of a skin that did not load, followed by the first error the load logged.
    void ShowLoadError(const char* text);
    // With the first error of a load that is no longer the skin window's last one.
    void ShowLoadError(const char* text, const char* error);
    void ShowInformation(const char* text, const char* title);
    // Runs the step on the GUI thread while the editor is open, else here under the GUI lock; never
    // waits for the GUI thread while holding the lock.
    template <class TStep>
    void RunStateStep(TStep step) const;

    bool m_useGlobalSkin = true;
    Core::CCharString m_skinPath;
    Core::CCharString m_dataFolder;
    Core::TCommand<CAudioPluginSkinGUI> m_sizeRelay{*this, &CAudioPluginSkinGUI::OnSkinSizeChanged};
    Core::CEventProvider m_sizeChangedEvent;
    Core::CEventProvider m_stateChangedEvent;
    Core::TCommand<CAudioPluginSkinGUI> m_stateRelay{*this, &CAudioPluginSkinGUI::NotifyStateChanged};
    SkinEngine::CGUISkinWindow m_skinWindow;
    GUI::CIsolationWidget m_isolation;
    // Posts the size notification to the GUI thread; a notification still queued at destruction is dropped.
    System::TAsyncCommand<CAudioPluginSkinGUI> m_sizeNotifier{m_skinWindow.GetThreadInvoker(), *this,
                                                              &CAudioPluginSkinGUI::NotifySizeChanged};
    CGUIConnections m_connections;
    TPostedAction m_menuAction{m_skinWindow.GetThreadInvoker(), *this, &CAudioPluginSkinGUI::ShowMenu};
    TPostedAction m_loadPresetAction{m_skinWindow.GetThreadInvoker(), *this, &CAudioPluginSkinGUI::LoadPreset,
                                     "Load Preset..."};
    TAction m_savePresetAction{*this, &CAudioPluginSkinGUI::SavePreset, "Save Preset..."};
    TAction m_aboutAction{*this, &CAudioPluginSkinGUI::ShowAbout, "About"};
    TAction m_manualAction{*this, &CAudioPluginSkinGUI::OpenManual, "User Manual"};
    TAction m_updatesAction{*this, &CAudioPluginSkinGUI::CheckForUpdates, "Check for Updates"};
    TAction m_resetMIDIAction{*this, &CAudioPluginSkinGUI::ResetPresetMIDISettings};
    Core::TCommand<CAudioPluginSkinGUI> m_midiInputEdited{*this, &CAudioPluginSkinGUI::OnMIDIInputEdited};
    Core::TCommand<CAudioPluginSkinGUI> m_midiOutputEdited{*this, &CAudioPluginSkinGUI::OnMIDIOutputEdited};
    std::unique_ptr<THistoryAction> m_undoAction;
    std::unique_ptr<THistoryAction> m_redoAction;
    mutable System::CCriticalSection m_lock;
};

} // namespace Zindel::Audio::Plugin
