// The plug-in's GUI object: opening and closing the editor, loading skins, binding actions and its state.
#include "plugin_gui/CAudioPluginSkinGUI.h"

#include "core/paths/CFilePath.h"
#include "core/paths/FileFunctions.h"
#include "core/system/CAutoLock.h"
#include "core/undo/IHistoryManager.h"
#include "datamodel/capture/IBool.h"
#include "gui/GUIUtils.h"
#include "gui/osx/OSXGUIUtils.h"
#include "plugin/gui/SkinChoice.h"
#include "plugin/model/IAudioPluginModel.h"
#include "plugin/paths/PluginFolders.h"
#include "plugin/settings/IAudioPluginDefaultSettings.h"
#include "plugin_gui/PluginObjects.h"
#include "skin/model/ModelTransfer.h"

#include <string>

namespace Zindel::Audio::Plugin
{

namespace
{

// A text handed out as a new[] copy, taken into a string.
template <class TGetter>
Core::CCharString TakeText(TGetter getter)
{
    char* text = nullptr;
    getter(&text);
    // The buffer is released with delete[] when the function returns, after the string has been
    // built from it, so the getter must hand out a new[] allocation or null.
    const std::unique_ptr<char[]> owned(text);
    return Core::CCharString(text);
}

// A command over a callable that lives on the caller's stack.
template <class TStep>
class CStepCommand : public Core::ICommand
{
public:
    // Only a reference is kept, so the command must not outlive the callable; RunStateStep keeps
    // both on its own stack for as long as Invoke runs.
    explicit CStepCommand(TStep& step) : m_step(step) {}
    void Execute() override { m_step(); }

private:
    TStep& m_step;
};

} // namespace

CAudioPluginSkinGUI::CAudioPluginSkinGUI()
{
    // Read once here; the preset skin choice and the factory skin path are built from this folder
    // later.
    m_dataFolder = TakeText([](char** out) { GetPluginDataFolder(out); });
    // Changes in the skin window's state reach this object's own state event through
    // NotifyStateChanged.
    m_skinWindow.GetStateChangedEvent().Connect(m_stateRelay);
    m_skinWindow.SetContextMenuAction(&m_menuAction);
}

// Events are cut before the views go, so no relay runs into a half-destroyed object;
// SetConnections(nullptr) then unhooks the plug-in model and drops the record.
CAudioPluginSkinGUI::~CAudioPluginSkinGUI()
{
    m_skinWindow.GetStateChangedEvent().Disconnect(m_stateRelay);
    m_skinWindow.GetSizeChangedEvent().Disconnect(m_sizeRelay);
    m_isolation.DestroySystemObject();
    SetConnections(nullptr);
}

void CAudioPluginSkinGUI::SetConnections(const IPluginGUIConnections* connections)
{
    const Core::CAutoLock lock(m_lock);
    // Unhooks the previous record's plug-in model before the copy replaces it; without this its
    // events would keep reaching the skin window.
    if (IAudioPluginModel* model = m_connections.GetPluginModel())
    {
        model->GetStateChangedEvent().Disconnect(m_skinWindow.GetStateChangedCommand());
        model->GetHistoryChangedEvent().Disconnect(m_skinWindow.GetPendingSnapshotCommand());
    }
    // Connecting always closes the editor: the size relay, the isolation view and the skin view
    // are all taken down here.
    m_skinWindow.GetSizeChangedEvent().Disconnect(m_sizeRelay);
    m_isolation.DestroySystemObject();
    m_skinWindow.DestroySystemObject();
    // The old actions point at the old record's history manager, so they go before the new record
    // is copied.
    m_redoAction.reset();
    m_undoAction.reset();
    m_connections.CopyFrom(connections);
    m_skinWindow.SetUndoHistory(m_connections.GetHistoryManager());
    // Changes in the plug-in's own skin models count like changes in the skin's model.
    if (IAudioPluginModel* model = m_connections.GetPluginModel())
    {
        model->GetStateChangedEvent().Connect(m_skinWindow.GetStateChangedCommand());
        model->GetHistoryChangedEvent().Connect(m_skinWindow.GetPendingSnapshotCommand());
    }
    if (Serialization::IHistoryManager* history = m_connections.GetHistoryManager())
    {
        System::IThreadInvoker& invoker = m_skinWindow.GetThreadInvoker();
        m_undoAction =
            std::make_unique<THistoryAction>(invoker, *history, &Serialization::IHistoryManager::Undo, "Undo",
                                             &Serialization::IHistoryManager::CanUndo,
                                             &Serialization::IHistoryManager::GetCanUndoChangedEvent);
        m_redoAction =
            std::make_unique<THistoryAction>(invoker, *history, &Serialization::IHistoryManager::Redo, "Redo",
                                             &Serialization::IHistoryManager::CanRedo,
                                             &Serialization::IHistoryManager::GetCanRedoChangedEvent);
    }
    // Without default settings the skin path keeps its previous value.
    if (m_connections.GetDefaultSettings() != nullptr)
    {
        m_skinPath = GetGlobalSkinPath();
    }
}

bool CAudioPluginSkinGUI::Open(void* parentView)
{
    // A null view is the only case that returns false.
    if (parentView == nullptr)
    {
        return false;
    }
    const Core::CAutoLock lock(m_lock);
    // Already open: the editor is only moved under the new parent view and resized; the skin is
    // not reloaded.
    if (m_isolation.HasSystemObject() && m_skinWindow.HasSystemObject())
    {
        GUI::OSXGUIUtils::SetParentView(m_isolation.GetSystemHandle(), parentView);
        SizeIsolationToSkin();
        m_skinWindow.ApplyOpacity();
        return true;
    }
    m_isolation.SetPosition(Core::C2DPoint(0, 0));
    m_isolation.Show(false);
    // True even when the isolation view cannot be created; the editor then stays closed and a
    // later Open tries again.
    if (!m_isolation.CreateInSystemView(parentView))
    {
        return true;
    }
    // Connected only once the isolation view exists; Close and SetConnections disconnect it again.
    m_skinWindow.GetSizeChangedEvent().Connect(m_sizeRelay);
    // The result is ignored: OpenSkin has already shown its messages, and Open reports success
    // anyway.
    OpenSkin();
    SizeIsolationToSkin();
    m_isolation.BringToFront();
    if (Serialization::IHistoryManager* history = m_connections.GetHistoryManager())
    {
        history->UpdateState();
    }
    return true;
}

void CAudioPluginSkinGUI::Close()
{
    const Core::CAutoLock lock(m_lock);
    m_skinWindow.GetSizeChangedEvent().Disconnect(m_sizeRelay);
    m_isolation.DestroySystemObject();
    // A skin that never loaded has no view under the isolation view; whatever is left goes too.
    m_skinWindow.DestroySystemObject();
}

void CAudioPluginSkinGUI::Show(bool show)
{
    // The isolation view is shown or hidden only when the request differs from the skin window's
    // present state.
    if (show != m_skinWindow.IsShown())
    {
        m_isolation.Show(show);
    }
}

void CAudioPluginSkinGUI::SetBounds(int left, int top, int right, int bottom)
{
    // The size comes from the corners: left 10, right 410, top 0, bottom 300 gives 400 by 300,
    // applied to both views.
    const Core::C2DSize size(static_cast<float>(right - left), static_cast<float>(bottom - top));
    m_isolation.SetPosition(Core::C2DPoint(static_cast<float>(left), static_cast<float>(top)));
    m_isolation.SetSize(size);
    m_skinWindow.SetSize(size);
}

Core::C2DSize CAudioPluginSkinGUI::GetSize() const
{
    return m_skinWindow.GetSize();
}

void* CAudioPluginSkinGUI::GetSystemHandle() const
{
    return m_isolation.GetSystemHandle();
}

float CAudioPluginSkinGUI::GetOpacity() const
{
    return m_skinWindow.GetOpacity();
}

Core::IEventProvider& CAudioPluginSkinGUI::GetOpacityChangedEvent()
{
    return m_skinWindow.GetOpacityChangedEvent();
}

template <class TStep>
void CAudioPluginSkinGUI::RunStateStep(TStep step) const
{
    // The method is const so that Serialize can call it; the view's invoker and state are reached
    // through a non-const reference.
    auto& isolation = const_cast<GUI::CIsolationWidget&>(m_isolation);
    // Loops only when the editor opened between the invoker's refusal and taking the lock.
    for (;;)
    {
        // While the editor is open its view's invoker runs the step on the GUI thread: at once when called
        // there, else while this thread waits without the lock. The step takes no lock on the GUI thread:
        // only the GUI thread changes the editor, and a direct step below never runs while the view exists.
        CStepCommand<TStep> command(step);
        if (isolation.GetThreadInvoker().Invoke(&command, false))
        {
            return;
        }
        // Closed: the invoker refused the call. Opening needs the lock, so the editor stays closed while
        // the step runs here; one opened in between sends this call back to the GUI thread.
        const Core::CAutoLock lock(m_lock);
        if (!isolation.HasSystemObject())
        {
            step();
            return;
        }
    }
}

bool CAudioPluginSkinGUI::Serialize(Serialization::IWriteDataStream& stream) const
{
    // Capturing the stream by reference holds because RunStateStep returns only after the step has
    // run.
    RunStateStep([&] { WritePresetSkin(stream); });
    return true;
}

bool CAudioPluginSkinGUI::DeSerialize(const Serialization::IReadDataStream& stream)
{
    // The const_cast is needed because RunStateStep is const, so the lambda sees a const this.
    RunStateStep([&] { const_cast<CAudioPluginSkinGUI*>(this)->ReadPresetSkin(stream); });
    return true;
}

void CAudioPluginSkinGUI::WritePresetSkin(Serialization::IWriteDataStream& stream) const
{
    WriteSkinChoice(stream, m_useGlobalSkin, m_skinPath, m_dataFolder);
    // The skin window's own state follows the skin choice in the stream.
    m_skinWindow.Serialize(stream);
}

void CAudioPluginSkinGUI::ReadPresetSkin(const Serialization::IReadDataStream& stream)
{
    // The old choice is kept so that a reload happens only when the stream changed it.
    const Core::CCharString previousPath = m_skinPath;
    const bool previousFlag = m_useGlobalSkin;
    ReadSkinChoice(stream, m_useGlobalSkin, m_skinPath, m_dataFolder, m_connections.GetDefaultSettings());
    // Reloads only while the editor is open; the same path and flag, or a closed editor, keep the
    // present skin.
    if (m_skinWindow.HasSystemObject() && (m_useGlobalSkin != previousFlag || m_skinPath != previousPath))
    {
        LoadSkin();
    }
    // Read after any reload, so the saved state applies to the skin that is now loaded.
    m_skinWindow.DeSerialize(stream);
}

bool CAudioPluginSkinGUI::LoadSkin()
{
    // The old skin goes first, so a pre-parse that fails leaves the editor with no skin.
    m_skinWindow.DestroySystemObject();
    SkinEngine::ISkinModelExposure* exposure = m_skinWindow.PreParseSkin(m_skinPath.GetCString());
    if (exposure == nullptr)
    {
        return false;
    }
    const TActionPairs actions = BindActions(*exposure);
    PublishPlugin(m_skinWindow.GetSkinData().GetSkinModel(), *exposure, actions);
    return m_skinWindow.Create(m_isolation, m_skinPath.GetCString(), true);
}

CAudioPluginSkinGUI::TActionPairs
CAudioPluginSkinGUI::BindActions(const SkinEngine::ISkinModelExposure& exposure)
{
    // The preset actions need the plug-in state; without it they are offered as null and never
    // bound.
    const bool hasState = m_connections.GetPluginState() != nullptr;
    const TActionPairs candidates = {
        {"OpenMenu", &m_menuAction},
        {"DisplayAbout", &m_aboutAction},
        {"OpenManual", &m_manualAction},
        {"OpenWebsite", &m_updatesAction},
        {"Undo", m_undoAction.get()},
        {"Redo", m_redoAction.get()},
        {"LoadPreset", hasState ? &m_loadPresetAction : nullptr},
        {"SavePreset", hasState ? &m_savePresetAction : nullptr},
        {"ResetPresetMIDISettings", &m_resetMIDIAction},
    };
    TActionPairs bound;
    for (const auto& candidate : candidates)
    {
        // A candidate is bound only when it exists and the skin refers to its name; a skin that
        // uses "Undo" while the record has no history gets no Undo action.
        if (candidate.second != nullptr && exposure.IsReferenced(candidate.first))
        {
            bound.push_back(candidate);
        }
    }
    return bound;
}

void CAudioPluginSkinGUI::PublishPlugin(SkinEngine::ISkinModel& model,
                                        const SkinEngine::ISkinModelExposure& exposure,
                                        const TActionPairs& actions)
{
    PublishPluginObjects(m_connections, model, &exposure, &m_skinWindow.GetStateChangedCommand(),
                         &m_skinWindow.GetPendingSnapshotCommand(), &m_midiInputEdited, &m_midiOutputEdited);
    for (const auto& action : actions)
    {
        model.AddAction(action.first, action.second, 0);
    }
    // The plug-in's own models live on their shared thread; the skin reaches them through proxies.
    if (IAudioPluginModel* pluginModel = m_connections.GetPluginModel())
    {
        // Per-instance model first, then the shared one; a model that failed to load is null and
        // skipped.
        for (SkinEngine::ISkinModel* source : {pluginModel->GetModel(), pluginModel->GetSharedModel()})
        {
            if (source != nullptr)
            {
                SkinEngine::AddModelMTProxies(model, *source, &exposure);
            }
        }
    }
}

bool CAudioPluginSkinGUI::OpenSkin()
{
    IAudioPluginDefaultSettings* settings = m_connections.GetDefaultSettings();
    // An empty path or the global flag selects the global skin; the flag is set even without
    // settings, when the path stays as it is.
    if (m_skinPath.GetLength() == 0 || m_useGlobalSkin)
    {
        if (settings != nullptr)
        {
            m_skinPath = GetGlobalSkinPath();
        }
        m_useGlobalSkin = true;
    }
    // The fallbacks run in order: the chosen skin, the file dialog, the global skin (only for a
    // preset skin), then the factory skin.
    bool loaded = LoadSkin();
    if (!loaded)
    {
        ShowLoadError("Could not load skin. Please choose a valid skin file.");
        loaded = BrowseSkin();
    }
    // Skipped when the global skin was already the one that failed and the dialog was cancelled;
    // that case goes straight to the factory skin.
    if (!loaded && !m_useGlobalSkin)
    {
        m_useGlobalSkin = true;
        ShowInformation("Loading global skin.", "Information");
        m_skinPath = GetGlobalSkinPath();
        loaded = LoadSkin();
        if (!loaded)
        {
            ShowLoadError("Could not load global skin. Loading factory default skin instead.");
        }
    }
    if (!loaded)
    {
        m_skinPath = GetDefaultSkinPath();
        // When the factory skin differs from the global one the flag stays set, so the store below
        // makes it the global skin; when they match, the flag is cleared and nothing is stored.
        m_useGlobalSkin = m_skinPath != GetGlobalSkinPath();
        loaded = LoadSkin();
        if (!loaded)
        {
            ShowLoadError("Could not load factory default skin. Please reinstall the software.");
            return false;
        }
    }
    // Whatever global skin loaded is written to the settings and saved, so other instances open
    // with it.
    if (m_useGlobalSkin)
    {
        StoreGlobalSkin();
    }
    return true;
}

void CAudioPluginSkinGUI::StoreGlobalSkin()
{
    if (IAudioPluginDefaultSettings* settings = m_connections.GetDefaultSettings())
    {
        settings->SetSkinFile(m_skinPath.GetCString());
        settings->Save();
    }
}

Core::CCharString CAudioPluginSkinGUI::GetGlobalSkinPath() const
{
    return GetGlobalSkinFile(m_connections.GetDefaultSettings());
}

Core::CCharString CAudioPluginSkinGUI::GetDefaultSkinPath() const
{
    const IAudioPluginDefaultSettings* settings = m_connections.GetDefaultSettings();
    if (settings != nullptr)
    {
        return TakeText([settings](char** out) { settings->GetDefaultSkinFile(out); });
    }
    // Without the settings the factory skin is still where the build puts it.
    System::CFilePath path(m_dataFolder.GetCString());
    // With a data folder of Zindel, the result is Zindel/Skins/default.xml.
    path.Append("Skins");
    path.Append("default.xml");
    return Core::CCharString(path.GetCString());
}

void CAudioPluginSkinGUI::SizeIsolationToSkin()
{
    m_isolation.SetSize(m_skinWindow.GetSize());
}

void CAudioPluginSkinGUI::OnSkinSizeChanged()
{
    // Size changes while the skin window has no system object are ignored.
    if (m_skinWindow.HasSystemObject())
    {
        SizeIsolationToSkin();
        // The notification is posted to the GUI thread, so listeners hear of the new size after
        // this handler returns.
        m_sizeNotifier.Execute();
    }
}

void CAudioPluginSkinGUI::NotifySizeChanged()
{
    m_sizeChangedEvent.Notify();
}

void CAudioPluginSkinGUI::NotifyStateChanged()
{
    m_stateChangedEvent.Notify();
}

void CAudioPluginSkinGUI::OnMIDIInputEdited()
{
    // Only edits in an open editor switch the MIDI input default flag off.
    if (m_skinWindow.IsOpen())
    {
        if (DataModel::IBool* flag = m_connections.GetMIDIInputDefault())
        {
            flag->SetValue(false);
        }
    }
}

void CAudioPluginSkinGUI::OnMIDIOutputEdited()
{
    // Same as the input case, for the MIDI output default flag.
    if (m_skinWindow.IsOpen())
    {
        if (DataModel::IBool* flag = m_connections.GetMIDIOutputDefault())
        {
            flag->SetValue(false);
        }
    }
}

void CAudioPluginSkinGUI::SaveSnapshot()
{
    if (Serialization::IHistoryManager* history = m_connections.GetHistoryManager())
    {
        history->SaveState();
    }
}

void CAudioPluginSkinGUI::ShowError(const char* text, const char* title)
{
    GUI::GUIUtils::ShowErrorMessage(m_isolation.GetSystemHandle(), text, title);
}

void CAudioPluginSkinGUI::ShowLoadError(const char* text)
{
    // The error is taken from the skin window's last load, so it must be called before another
    // load replaces it.
    ShowLoadError(text, m_skinWindow.GetLoadError());
}

void CAudioPluginSkinGUI::ShowLoadError(const char* text, const char* error)
{
    std::string shown = text;
    // A null or empty error shows the text alone; an error such as "bad tag" appends two line
    // breaks, then "First error: bad tag".
    if (error != nullptr && *error != '\0')
    {
        shown.append("\n\nFirst error: ").append(error);
    }
    ShowError(shown.c_str(), "Error");
}

void CAudioPluginSkinGUI::ShowInformation(const char* text, const char* title)
{
    GUI::GUIUtils::ShowInformationMessage(m_isolation.GetSystemHandle(), text, title);
}

} // namespace Zindel::Audio::Plugin
