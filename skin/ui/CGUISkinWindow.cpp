// The skin window: the two passes of a load, the timers and batch of a running skin, its saved state,
// its opacity, and the take-down when the view goes.
#include "skin/ui/CGUISkinWindow.h"

#include "core/ownership/TOwnership.h"
#include "core/runtime/InterfaceIds.h"
#include "core/serialization/IReadWriteDataStream.h"
#include "core/timers/IRefreshTime.h"
#include "gui/CResourcesManager.h"
#include "gui/GUIUtils.h"
#include "skin/document/CDynamicObject.h"
#include "skin/document/ParseReport.h"

#include <algorithm>
#include <vector>

namespace Zindel::SkinEngine
{

namespace
{

// The period of m_batchInvoker, which hands model updates to the GUI thread.
constexpr int kBatchPeriodMs = 50;
// The side used when the view is created with a zero width or height.
constexpr int kMinimumSide = 20;

// The native window's alpha for an opacity: a window never becomes fully invisible.
float NativeAlpha(float opacity)
{
    // Worked values: opacity 0 gives 35.5/255 ≈ 0.139; 0.5 gives 145.5/255 ≈ 0.571; 1 gives
    // 255.5/255 ≈ 1.002, clamped to 1.
    const float alpha = (220.0f * opacity + 35.5f) * (1.0f / 255.0f);
    return std::clamp(alpha, 0.0f, 1.0f);
}

} // namespace

// Runs on the GUI thread some time after the model's notification; does nothing once the window died.
class CGUISkinWindow::CPostedStateNotification : public Core::ICommand
{
public:
    explicit CPostedStateNotification(const std::shared_ptr<CGUISkinWindow*>& token) : m_token(token) {}

    void Execute() override
    {
        // The lock fails once the destructor has reset m_lifeToken, so a notification still queued
        // then does nothing.
        if (const std::shared_ptr<CGUISkinWindow*> window = m_token.lock())
        {
            (*window)->NotifyStateChanged();
        }
    }

private:
    std::weak_ptr<CGUISkinWindow*> m_token;
};

// Runs one step of the window on the thread it was posted to; does nothing once the window died.
class CGUISkinWindow::CPostedStep : public Core::ICommand
{
public:
    CPostedStep(const std::shared_ptr<CGUISkinWindow*>& token, void (CGUISkinWindow::*step)())
        : m_token(token), m_step(step)
    {
    }

    void Execute() override
    {
        if (const std::shared_ptr<CGUISkinWindow*> window = m_token.lock())
        {
            ((*window)->*m_step)();
        }
    }

private:
    std::weak_ptr<CGUISkinWindow*> m_token;
    // The member function run on the window, chosen by the poster: NotifyStateChangedWhileOpen or
    // TakePendingSnapshot.
    void (CGUISkinWindow::*m_step)();
};

// Initializers run in declaration order, and the header declares m_log, the timers,
// m_batchInvoker, m_skinData, m_parser and m_factory in that order. Each pointer handed on here is
// therefore to a member already built; reordering those declarations would break this.
CGUISkinWindow::CGUISkinWindow()
    : CWidgetEventsTarget(&GetNativeEventsHandler()), CMouseTarget(&GetNativeMouseTarget()),
      m_threadedTimer(&GetThreadInvoker(), false), m_timerSerializer(&GetTimerProvider()),
      m_batchInvoker(&GetThreadInvoker(), &m_timerSerializer, kBatchPeriodMs),
      m_skinData(&m_timerSerializer, &m_batchInvoker, &m_log), m_parser(&m_log),
      m_factory(&m_log, m_parser, *this, GUI::CResourcesManager::GetInstance()),
      m_lifeToken(std::make_shared<CGUISkinWindow*>(this))
{
    // When the last gesture of the skin ends, any snapshot marked during it is taken.
    m_skinData.GetEndCaptureEvent().Connect(m_gestureEndListener);
}

CGUISkinWindow::~CGUISkinWindow()
{
    // The token expires first, so commands still queued on either thread run as nothing.
    m_lifeToken.reset();
    m_skinData.GetEndCaptureEvent().Disconnect(m_gestureEndListener);
    // Taking the view down first stores the values of a loaded skin, as a close would.
    if (HasSystemObject())
    {
        DestroySystemObject();
    }
    StopAndClear();
    m_background.reset();
    GUI::CResourcesManager::GetInstance().ReleaseResources(false);
}

ISkinModelExposure* CGUISkinWindow::PreParseSkin(const char* skinFile)
{
    // Only this pass's messages may wait for the widget pass.
    m_modelPassLog.Clear();
    const bool parsed = m_factory.PreParse(skinFile);
    if (!parsed && m_log.GetMessageCount(Core::IMessageLog::kError) == 0)
    {
        // A refused skin always says so.
        m_log.LogMessage(Core::IMessageLog::kError, "Fatal error: skin parsing failed", 0);
    }
    if (!parsed || m_log.GetMessageCount(Core::IMessageLog::kError) > 0)
    {
        CountErrorsAndShowLog(true);
        m_log.Clear();
        return nullptr;
    }
    // The messages of a pass that went well are kept for the combined report. m_log is then
    // cleared so the widget pass's error count covers that pass alone.
    for (const CoreUtilities::CMemMessageLog::CMessage& message : m_log.GetMessages())
    {
        m_modelPassLog.LogMessage(message.type, message.text.GetCString(), message.level);
    }
    m_log.Clear();
    m_loadError.clear();
    return &m_skinData.GetSkinModel().GetExposure();
}

bool CGUISkinWindow::Create(GUI::IWidget& parent, const char* skinFile, bool visible)
{
    // A null file is kept as an empty string.
    m_skinFile = skinFile != nullptr ? skinFile : "";
    Show(visible);
    return CreateInWidget(parent);
}

int CGUISkinWindow::CountErrorsAndShowLog(bool failed)
{
    using TMessage = CoreUtilities::CMemMessageLog::CMessage;
    // Messages match on type and text; their levels are ignored.
    const auto same = [](const TMessage& a, const TMessage& b)
    { return a.type == b.type && a.text == b.text; };
    // Both passes read the whole file, so what the reader and the preprocessor say comes twice.
    CoreUtilities::CMemMessageLog report;
    // These point into m_modelPassLog and stay valid until it is cleared below.
    std::vector<const TMessage*> unmatched;
    for (const TMessage& message : m_modelPassLog.GetMessages())
    {
        report.LogMessage(message.type, message.text.GetCString(), message.level);
        unmatched.push_back(&message);
    }
    for (const TMessage& message : m_log.GetMessages())
    {
        // Each widget-pass message cancels at most one earlier equal message. For example, if the
        // model pass logged warning W twice and the widget pass logs it three times, the report
        // holds W three times.
        const auto twin = std::find_if(unmatched.begin(), unmatched.end(),
                                       [&](const TMessage* earlier) { return same(*earlier, message); });
        if (twin != unmatched.end())
        {
            unmatched.erase(twin);
            continue;
        }
        report.LogMessage(message.type, message.text.GetCString(), message.level);
    }
    m_modelPassLog.Clear();
    m_loadError.clear();
    for (const TMessage& message : report.GetMessages())
    {
        if (message.type == Core::IMessageLog::kError)
        {
            // Model-pass messages come first in the report, so an error of that pass is the one
            // kept.
            m_loadError = message.text.GetCString();
            break;
        }
    }
    // With show log on, a failed pass is shown only when failure logs are on. A pass that went
    // well is shown when failure logs are on or it logged no error.
    if (m_showLog && (m_showFailureLog || (!failed && m_loadError.empty())))
    {
        ShowParseReport(report, this, m_showWarnings, m_showInfo);
    }
    // Only errors of the pass just run count; waiting model-pass messages do not.
    return m_log.GetMessageCount(Core::IMessageLog::kError);
}

bool CGUISkinWindow::Serialize(Serialization::IWriteDataStream& stream) const
{
    // Only a built skin holds values worth keeping; a failed or empty one would wipe the saved ones.
    if (HasSystemObject() && m_loaded)
    {
        // m_savedState is mutable so this const method can refresh it.
        m_skinData.GetSkinModel().StoreState(m_savedState);
    }
    m_savedState.WriteWindowPart(stream);
    return true;
}

bool CGUISkinWindow::DeSerialize(const Serialization::IReadDataStream& stream)
{
    const bool hasVersion = m_savedState.ReadWindowPart(stream);
    // Set during the restore so that OnSkinEdit marks no snapshot for it.
    m_restoring = true;
    m_skinData.GetSkinModel().RestoreState(m_savedState);
    m_restoring = false;
    return hasVersion;
}

void CGUISkinWindow::SetAuthor(const char* author)
{
    m_author = author != nullptr ? author : "";
}

void CGUISkinWindow::SetComment(const char* comment)
{
    m_comment = comment != nullptr ? comment : "";
}

void CGUISkinWindow::SetName(const char* name)
{
    m_name = name != nullptr ? name : "";
}

void CGUISkinWindow::SetLanguageVersion(const char* version)
{
    m_languageVersion = version != nullptr ? version : "";
}

void CGUISkinWindow::SetEngineVersion(const char* version)
{
    m_engineVersion = version != nullptr ? version : "";
}

void CGUISkinWindow::SetRefreshPriority(int priority)
{
    // The same priority changes nothing, not even the timer provider.
    if (priority == m_skinData.GetRefreshPriority())
    {
        return;
    }
    m_skinData.SetRefreshPriority(priority);
    // Priorities 1 and 2 move the model's timers to the threaded timer; any other value puts them
    // on the window's run loop.
    const bool threaded = priority == 1 || priority == 2;
    m_timerSerializer.SetTimerProvider(threaded ? static_cast<System::ITimerProvider*>(&m_threadedTimer)
                                                : &GetTimerProvider());
}

void CGUISkinWindow::SetBackground(Graphics::I2DGraphics* background)
{
    m_background.reset(background);
    if (m_background != nullptr)
    {
        m_background->SetSize(GetSize());
    }
}

void CGUISkinWindow::SetSize(const Core::C2DSize& size)
{
    CCustomWidget::SetSize(size);
    if (m_background != nullptr)
    {
        m_background->SetSize(GetSize());
    }
}

void CGUISkinWindow::SetOpacity(float opacity)
{
    const float previous = m_opacity;
    m_opacity = opacity;
    // Without a native window, the value is only stored and no event fires; ApplyOpacity or a
    // later call applies it.
    void* const window = GetSystemWindow();
    if (window == nullptr)
    {
        return;
    }
    GUI::GUIUtils::SetWindowOpacity(window, NativeAlpha(opacity));
    // Setting the same value again still applies the alpha, but fires no event.
    if (opacity != previous)
    {
        m_opacityChangedEvent.Notify();
    }
}

float CGUISkinWindow::GetOpacity() const
{
    void* const window = GetSystemWindow();
    if (window != nullptr && GUI::GUIUtils::IsWindowOpaque(window))
    {
        return 1.0f;
    }
    return m_opacity;
}

void CGUISkinWindow::RegisterModelThread()
{
    auto modelThread = std::make_unique<Runtime::CDynamicObject>();
    // The batch invoker is published to the skin as a refresh-time member of the object
    // "model_thread".
    modelThread->AddMember(new Core::TOwnership<Core::IRefreshTime>(&m_batchInvoker, 0),
                           Runtime::InterfaceIds::kRefreshTime);
    m_skinData.GetSkinModel().GetObjectsDictionary().AddObject("model_thread", modelThread.release(), 1);
}

bool CGUISkinWindow::OnCreate(const GUI::IWindowCreateEvent& event)
{
    // Each creation starts fully opaque.
    m_opacity = 1.0f;
    const bool accepted = CWidgetEventsTarget::OnCreate(event);
    SetAutoFocus(false);
    bool result = false;
    if (accepted)
    {
        RegisterModelThread();
        // PreParseSkin was not called, so Parse runs the model pass itself and messages left from
        // an earlier pass are dropped.
        if (!m_factory.IsPreParsed())
        {
            // The model pass runs again here: what an earlier one left waiting is not this load's.
            m_modelPassLog.Clear();
        }
        const bool parsed = m_factory.Parse(m_skinFile.c_str());
        const int errors = CountErrorsAndShowLog(!parsed);
        const Core::C2DSize size = GetSize();
        if (size.width == 0 || size.height == 0)
        {
            SetSize(Core::C2DSize(kMinimumSide, kMinimumSide));
        }
        if (errors == 0 && parsed)
        {
            GUI::CResourcesManager::GetInstance().ReleaseResources(false);
            CSkinModel& model = m_skinData.GetSkinModel();
            model.RestoreState(m_savedState);
            // The connection flags let StopAndClear disconnect only what a successful load
            // connected.
            model.GetStateChangedEvent().Connect(m_stateNotifier);
            m_notifierConnected = true;
            // Connected after the restore, which marks no snapshot.
            model.GetNotifiedStateChangedEvent().Connect(m_skinEditMarker);
            m_editMarkerConnected = true;
            m_log.Clear();
            m_batchInvoker.Start();
            if (m_skinData.GetRefreshPriority() != 0)
            {
                m_threadedTimer.SetEnabled(true);
            }
            m_loaded = true;
            // m_loaded is set before the event fires, so listeners see IsLoaded true.
            m_loadedChangedEvent.Notify();
            result = true;
        }
        else
        {
            m_log.Clear();
            // Whatever the failed pass built goes now, so that a retry starts from an empty skin.
            m_skinData.Clear();
        }
    }
    // The parser and factory are reset whether or not the view was accepted or the load succeeded.
    m_parser.ResetHandlers();
    m_parser.ClearFileCache();
    m_factory.Reset();
    return result;
}

void CGUISkinWindow::OnDestroy(const GUI::IEvent& event)
{
    // Stored before the base handler and the take-down, while the model still holds the skin's
    // values.
    if (HasSystemObject() && m_loaded)
    {
        m_skinData.GetSkinModel().StoreState(m_savedState);
    }
    CWidgetEventsTarget::OnDestroy(event);
    StopAndClear();
}

void CGUISkinWindow::OnClose(const GUI::IEvent& event)
{
    // A close is forwarded as an ordinary event, then the stored opacity is set on the native
    // window again.
    CWidgetEventsTarget::OnOtherEvent(event);
    ApplyOpacity();
}

void CGUISkinWindow::StopAndClear()
{
    m_threadedTimer.SetEnabled(false);
    // Stopped and emptied before the skin data goes, so no queued update reaches a skin being
    // taken down.
    m_batchInvoker.Stop();
    m_batchInvoker.Clear();
    if (m_notifierConnected)
    {
        m_skinData.GetSkinModel().GetStateChangedEvent().Disconnect(m_stateNotifier);
        m_notifierConnected = false;
    }
    if (m_editMarkerConnected)
    {
        m_skinData.GetSkinModel().GetNotifiedStateChangedEvent().Disconnect(m_skinEditMarker);
        m_editMarkerConnected = false;
    }
    m_skinData.Clear();
    // The model was given m_batchInvoker as its thread invoker, so anything posted while the skin
    // data was cleared is dropped too.
    m_batchInvoker.Clear();
    // The event fires only when loaded actually changes.
    if (m_loaded)
    {
        m_loaded = false;
        m_loadedChangedEvent.Notify();
    }
}

void CGUISkinWindow::OnModelStateChanged()
{
    // With no view, nothing is posted.
    if (!HasSystemObject())
    {
        return;
    }
    GetThreadInvoker().InvokeAsync(new CPostedStateNotification(m_lifeToken), true);
}

void CGUISkinWindow::NotifyStateChanged()
{
    m_stateChangedEvent.Notify();
}

void CGUISkinWindow::OnLeftClick(const GUI::IMouseEvent& event)
{
    if (event.IsModifierDown(GUI::kControlModifier))
    {
        RunContextMenuAction();
    }
}

void CGUISkinWindow::OnRightClick(const GUI::IMouseEvent&)
{
    RunContextMenuAction();
}

void CGUISkinWindow::RunContextMenuAction()
{
    if (m_contextMenuAction != nullptr)
    {
        m_contextMenuAction->Execute();
    }
}

void CGUISkinWindow::PostStateChanged()
{
    // The step checks IsOpen when it runs on the GUI thread, not when it is posted.
    GetThreadInvoker().InvokeAsync(new CPostedStep(m_lifeToken, &CGUISkinWindow::NotifyStateChangedWhileOpen),
                                   true);
}

void CGUISkinWindow::NotifyStateChangedWhileOpen()
{
    if (IsOpen())
    {
        NotifyStateChanged();
    }
}

void CGUISkinWindow::MarkPendingSnapshot()
{
    // The flag is atomic because this runs on any thread.
    m_snapshotPending = true;
    // Each mark posts a look at the flag; the first one that finds no gesture running takes it.
    m_batchInvoker.InvokeAsync(new CPostedStep(m_lifeToken, &CGUISkinWindow::TakePendingSnapshot), true);
}

void CGUISkinWindow::OnSkinEdit()
{
    if (!m_restoring)
    {
        MarkPendingSnapshot();
    }
}

void CGUISkinWindow::TakePendingSnapshot()
{
    // While a gesture runs, the flag stays set; the end-capture event later calls OnGestureEnded.
    if (!m_skinData.IsCaptured())
    {
        OnGestureEnded();
    }
}

void CGUISkinWindow::OnGestureEnded()
{
    // The exchange clears the flag, so many marks and posted steps yield one snapshot. With no
    // history, the mark is dropped.
    if (m_snapshotPending.exchange(false) && m_history != nullptr)
    {
        m_history->SaveState();
    }
}

} // namespace Zindel::SkinEngine
