// The skin window: the native widget that owns, builds, runs and takes down one loaded skin.
#pragma once

#include "core/events/CEventProvider.h"
#include "core/events/TCommand.h"
#include "core/log/CMemMessageLog.h"
#include "core/serialization/ISerializable.h"
#include "core/timers/CThreadInvokerSerializer.h"
#include "core/timers/CThreadedTimer.h"
#include "core/timers/CTimerSerializer.h"
#include "core/undo/IHistoryManager.h"
#include "datamodel/actions/IConstAction.h"
#include "gui/CCustomWidget.h"
#include "gui/CInputTargets.h"
#include "skin/document/CSkinParser.h"
#include "skin/ui/CGUISkinData.h"
#include "skin/ui/CSkinUIFactory.h"
#include "skin/ui/ISkinWindow.h"

#include <atomic>
#include <memory>
#include <string>

namespace Zindel::SkinEngine
{

// A load runs in three steps: PreParseSkin (the model pass, which tells which identifiers the skin refers
// to), the caller's publication of its objects into the model, then Create, whose native creation runs the
// widget pass. Destroying the native view stores the model's state and takes the skin down; creating it
// again restores that state. GUI thread only.
class CGUISkinWindow : public GUI::CCustomWidget,
                       public virtual ISkinWindow,
                       public virtual Serialization::ISerializable,
                       public GUI::CWidgetEventsTarget,
                       public GUI::CMouseTarget
{
public:
    // The model's timers tick on the window's run loop until a refresh priority moves them to the
    // window's own timer thread; model updates reach the GUI thread in batches every 50 ms.
    CGUISkinWindow();
    CGUISkinWindow(const CGUISkinWindow&) = delete;
    CGUISkinWindow& operator=(const CGUISkinWindow&) = delete;
    ~CGUISkinWindow() override;

    // The model pass. Answers the model's registry of referenced identifiers, or null when the pass failed
    // or logged an error. A failed pass shows its log (when show log is on); the messages of a pass that
    // went well wait for the widget pass, so that one load shows one report. The log is cleared.
    ISkinModelExposure* PreParseSkin(const char* skinFile);
    // Keeps the file, shows or hides the window, and creates its view in the parent, which builds the
    // skin; false when the view or the skin could not be made.
    bool Create(GUI::IWidget& parent, const char* skinFile, bool visible);

    // The int "version" 2 and the object "state"; a loaded skin's current values are stored first.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // Restores the read state into the model at once; false for the layout without "version".
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    void SetAuthor(const char* author) override;
    void SetComment(const char* comment) override;
    void SetName(const char* name) override;
    void SetLanguageVersion(const char* version) override;
    void SetEngineVersion(const char* version) override;
    const char* GetAuthor() const { return m_author.c_str(); }
    const char* GetComment() const { return m_comment.c_str(); }
    const char* GetName() const { return m_name.c_str(); }
    // The engine version that the skin declares it requires.
    const char* GetLanguageVersion() const { return m_languageVersion.c_str(); }
    // This skinning engine's version, "1.7" also before a skin loads.
    const char* GetEngineVersion() const { return m_engineVersion.c_str(); }
    void SetRefreshPriority(int priority) override;
    ISkinUI& GetSkinUI() override { return m_skinData; }
    CGUISkinData& GetSkinData() { return m_skinData; }
    void ShowInfo(bool show) override { m_showInfo = show; }
    void ShowWarnings(bool show) override { m_showWarnings = show; }
    // Whether the parse report is shown after each pass.
    void ShowLog(bool show) { m_showLog = show; }
    // Whether the report of a pass that failed is shown: off while the caller tells a failure itself.
    // The report of a load that goes well is shown all the same.
    void ShowFailureLog(bool show) { m_showFailureLog = show; }
    bool IsShowingInfo() const { return m_showInfo; }
    bool IsShowingWarnings() const { return m_showWarnings; }
    void SetBackground(Graphics::I2DGraphics* background) override;
    // The native window's alpha is 220x + 35.5 out of 255, kept within [0, 1]; the value itself is kept
    // as written. The event fires on a change made while the window has a native window.
    void SetOpacity(float opacity) override;
    // 1 while the native window is opaque, else the stored value.
    float GetOpacity() const override;
    Core::IEventProvider& GetOpacityChangedEvent() override { return m_opacityChangedEvent; }
    // Sets the stored opacity on the native window again.
    void ApplyOpacity() { SetOpacity(m_opacity); }
    bool IsLoaded() const override { return m_loaded; }
    Core::IEventProvider& GetLoadedChangedEvent() override { return m_loadedChangedEvent; }
    // Fired from a posted command after a persistent value of the loaded skin changed.
    Core::IEventProvider& GetStateChangedEvent() { return m_stateChangedEvent; }
    CoreUtilities::CMemMessageLog& GetLog() { return m_log; }
    // The first error of the last load that failed, "" after a load that went well.
    const char* GetLoadError() const { return m_loadError.c_str(); }
    const char* GetSkinFile() const { return m_skinFile.c_str(); }

    // The background follows the window's size.
    void SetSize(const Core::C2DSize& size) override;
    Graphics::I2DGraphics* GetGraphics() const override { return m_background.get(); }
    GUI::IWidgetEventsTarget& GetEventsTarget() override { return *this; }
    GUI::IMouseTarget& GetMouseTarget() override { return *this; }

    // The widget pass runs here; its result decides whether the view is kept. The builder is reset
    // whatever the outcome, and a failed pass leaves no skin data behind.
    bool OnCreate(const GUI::IWindowCreateEvent& event) override;
    // Stores the loaded skin's values, then takes the skin down.
    void OnDestroy(const GUI::IEvent& event) override;
    // The window was closed: the stored opacity is applied again.
    virtual void OnClose(const GUI::IEvent& event);
    // A right click, or a left click with Control held, runs the context-menu action; other clicks, and
    // those without an action, are dropped. Everything else reaches the native handling.
    void OnLeftClick(const GUI::IMouseEvent& event) override;
    void OnRightClick(const GUI::IMouseEvent& event) override;

    // A skin is loaded in a live view.
    bool IsOpen() const { return m_loaded && HasSystemObject(); }
    // Not owned; null leaves the clicks dropped.
    void SetContextMenuAction(DataModel::Objects::IConstAction* action) { m_contextMenuAction = action; }
    DataModel::Objects::IConstAction* GetContextMenuAction() const { return m_contextMenuAction; }
    // Not owned; the window takes its undo snapshots there. Null: none are taken.
    void SetUndoHistory(Serialization::IHistoryManager* history) { m_history = history; }
    Serialization::IHistoryManager* GetUndoHistory() const { return m_history; }
    // Runs on any thread: posts the state-changed notification to the GUI thread, where it fires while the
    // window is open. Its owner disconnects it before the window is destroyed.
    Core::ICommand& GetStateChangedCommand() { return m_stateChangedCommand; }
    // Runs on any thread: marks that an undo snapshot is due. The snapshot is taken when the running
    // gesture of the skin ends, or at the next batch tick when none runs; one however many marks came.
    // Its owner disconnects it before the window is destroyed.
    Core::ICommand& GetPendingSnapshotCommand() { return m_pendingSnapshotCommand; }

    // Timers off, queued updates dropped, the skin data cleared, loaded false.
    void StopAndClear();

private:
    class CPostedStateNotification;
    class CPostedStep;

    // Counts the errors of the pass that just ran, shows them with the waiting messages of the model pass
    // (those the widget pass logged again only once) and keeps the first error; the log stays as it is.
    // Failed says that the pass refused the skin.
    int CountErrorsAndShowLog(bool failed);
    void RegisterModelThread();
    void OnModelStateChanged();
    void NotifyStateChanged();
    void PostStateChanged();
    void NotifyStateChangedWhileOpen();
    void MarkPendingSnapshot();
    // A persistent value of the skin's own model changed; a restore marks nothing.
    void OnSkinEdit();
    // Takes the marked snapshot unless a gesture still runs.
    void TakePendingSnapshot();
    void OnGestureEnded();
    void RunContextMenuAction();

    CoreUtilities::CMemMessageLog m_log;
    // The messages of a model pass that went well, shown with those of the widget pass.
    CoreUtilities::CMemMessageLog m_modelPassLog;
    std::string m_loadError;
    std::unique_ptr<Graphics::I2DGraphics> m_background;
    Core::TCommand<CGUISkinWindow> m_stateNotifier{*this, &CGUISkinWindow::OnModelStateChanged};
    std::string m_author;
    std::string m_name;
    std::string m_comment;
    std::string m_languageVersion;
    std::string m_engineVersion{"1.7"};
    std::string m_skinFile;
    bool m_showWarnings = true;
    bool m_showInfo = false;
    bool m_showLog = true;
    bool m_showFailureLog = true;
    bool m_loaded = false;
    bool m_notifierConnected = false;
    Core::CEventProvider m_loadedChangedEvent;
    Core::CEventProvider m_stateChangedEvent;
    Core::CEventProvider m_opacityChangedEvent;
    System::CThreadedTimer m_threadedTimer;
    System::CTimerSerializer m_timerSerializer;
    System::CThreadInvokerSerializer m_batchInvoker;
    CGUISkinData m_skinData;
    CSkinParser m_parser;
    CSkinUIFactory m_factory;
    float m_opacity = 1.0f;
    // Serialize refreshes it from a loaded skin.
    mutable CSkinModel::CState m_savedState;
    // Expires with the window: a state notification still queued then runs as nothing.
    std::shared_ptr<CGUISkinWindow*> m_lifeToken;
    DataModel::Objects::IConstAction* m_contextMenuAction = nullptr;
    Serialization::IHistoryManager* m_history = nullptr;
    // Set from any thread, taken on the GUI thread.
    std::atomic<bool> m_snapshotPending{false};
    bool m_restoring = false;
    bool m_editMarkerConnected = false;
    Core::TCommand<CGUISkinWindow> m_stateChangedCommand{*this, &CGUISkinWindow::PostStateChanged};
    Core::TCommand<CGUISkinWindow> m_pendingSnapshotCommand{*this, &CGUISkinWindow::MarkPendingSnapshot};
    Core::TCommand<CGUISkinWindow> m_skinEditMarker{*this, &CGUISkinWindow::OnSkinEdit};
    Core::TCommand<CGUISkinWindow> m_gestureEndListener{*this, &CGUISkinWindow::OnGestureEnded};
};

} // namespace Zindel::SkinEngine
