// The dialogs' window: creation of the native window or panel in a parent, Escape, and the modal run.
#include "gui/osx/CWindow.h"

#include "core/osx/CAutoreleaseScope.h"
#include "gui/CDefaultButtonManager.h"
#include "gui/ILightWidget.h"
#include "gui/osx/NativeEvents.h"
#include "gui/osx/OSXGUIUtils.h"
#include "platform/AppKit/AppKit.h"
#include "platform/objc/message.h"

namespace Zindel::GUI
{

namespace
{

constexpr NSUInteger kWindowStyle = NSTitledWindowMask | NSClosableWindowMask;
// Titled, utility window.
constexpr NSUInteger kPanelStyle = NSTitledWindowMask | (1 << 4);
constexpr NSEventType kKeyDownType = 10;
// Named for one pointer-sized instance variable that CreateNativeClass adds to every window class
// it builds.
constexpr const char* kWindowOwnerVariable = "m_GUIWindowBaseMember";

using OSXGUIUtils::Sel;

} // namespace

CWindow::CWindow() : m_eventsHandler(this), m_keyboardTarget(this) {}

CWindow::~CWindow() = default;

bool CWindow::CreateInLightWidget(ILightWidget& parent)
{
    IWidget* host = parent.GetHostWidget();
    // Without a host widget there is no native window to parent to, so creation fails before the
    // stored position is changed.
    if (host == nullptr)
    {
        return false;
    }
    // The position is stored first because CreateNativeWindowOfClass reads the stored position as
    // the frame's origin.
    Move(parent.GetWindowPosition());
    return CreateInWidget(*host);
}

bool CWindow::CreateInWidget(IWidget& parent)
{
    return CreateWithParent(OSXGUIUtils::AsNSWindow(parent.GetSystemWindow()));
}

bool CWindow::CreateInWindow(IWindow& parent)
{
    return CreateWithParent(OSXGUIUtils::AsNSWindow(parent.GetSystemHandle()));
}

bool CWindow::CreateWithParent(id parent)
{
    return CreateNativeWindow(parent);
}

void CWindow::RunModal()
{
    // Objects autoreleased during the modal run are drained when RunModal returns.
    const OSXGUIUtils::CAutoreleaseScope scope;
    const id window = OSXGUIUtils::AsNSWindow(GetSystemHandle());
    if (window == nil)
    {
        return;
    }
    // Taken before the run, so a handler that deletes this object during the run is detected
    // afterwards.
    const CDestroyWatch watch(*this);
    m_modal = true;
    // Closing releases the window (setReleasedWhenClosed: YES), so this retain keeps it alive
    // until the release below, which runs even when this object is gone.
    ZindelSend<id>(window, Sel("retain"));
    ZindelSend<NSModalResponse>(NSApp, Sel("runModalForWindow:"), window);
    // A handler inside the run may have deleted the window object.
    if (!watch.IsDestroyed())
    {
        // Only a surviving object may be touched; a deleted one has no m_modal to reset.
        m_modal = false;
    }
    ZindelSend<void>(window, Sel("release"));
}

void CWindow::Center()
{
    ZindelSend<void>(OSXGUIUtils::AsNSWindow(GetSystemHandle()), Sel("center"));
}

bool CWindow::CreateWindow(id parent)
{
    return CreateNativeWindowOfClass(parent, objc_getClass("NSWindow"), "CWindow", kWindowStyle);
}

bool CWindow::CreatePanel(id parent)
{
    if (!CreateNativeWindowOfClass(parent, objc_getClass("NSPanel"), "CWindow", kPanelStyle))
    {
        return false;
    }
    const id panel = static_cast<id>(GetSystemHandle());
    for (const NSWindowButton button : {NSWindowZoomButton, NSWindowMiniaturizeButton})
    {
        ZindelSend<void>(ZindelSend<id>(panel, Sel("standardWindowButton:"), button), Sel("setHidden:"),
                         (BOOL)YES);
    }
    // CreateNativeWindowOfClass linked the panel to the parent and raised its level; the link is
    // removed here but the raised level stays.
    ZindelSend<void>(panel, Sel("setParentWindow:"), (id)nil);
    return true;
}

IWidgetEventsTarget& CWindow::GetEventsTarget()
{
    return m_eventsHandler;
}

IKeyboardTarget& CWindow::GetKeyboardTarget()
{
    return m_keyboardTarget;
}

bool CWindow::CreateNativeWindowOfClass(id parent, Class cocoaClass, const char* name,
                                        unsigned long styleMask)
{
    // A second creation replaces the native object instead of adding another.
    if (HasSystemObject())
    {
        DestroySystemObject();
    }
    const CDestroyWatch watch(*this);
    // The stored values: once the native window is held, the getters answer from it instead.
    const Core::C2DRectangle rect(GetStoredPosition(), GetStoredSize());
    const Core::CCharString title(GetTitle());
    const float opacity = GetOpacity();
    const bool visible = IsVisible();

    // Converted using the main screen's height, since Cocoa measures screen rectangles from the
    // bottom.
    const CGRect frame = OSXGUIUtils::ToNativeRect(rect, OSXGUIUtils::GetMainScreenFrame().size.height);
    // The stored size is the outer frame, while initWithContentRect wants the content area, so the
    // content rectangle is derived for this style mask.
    const CGRect content = ZindelSend<CGRect>(
        objc_getClass("NSWindow"), Sel("contentRectForFrameRect:styleMask:"), frame, (NSUInteger)styleMask);
    const Class cls = GetOrCreateNativeClass(cocoaClass, name);
    if (cls == nullptr)
    {
        return false;
    }
    const id window =
        ZindelSend<id>(class_createInstance(cls, 0), Sel("initWithContentRect:styleMask:backing:defer:"),
                       content, (NSUInteger)styleMask, (NSBackingStoreType)NSBackingStoreBuffered, (BOOL)YES);
    if (window == nil)
    {
        return false;
    }
    OSXGUIUtils::SetNativeWindowOwner(window, this);
    // Released by its closing from now on, a close inside the create handler included: a panel (which is
    // not released by its closing otherwise) closed there would else be shown again after the handler and
    // run modally, or leak.
    ZindelSend<void>(window, Sel("setReleasedWhenClosed:"), (BOOL)YES);
    ZindelSend<void>(window, Sel("setAutorecalculatesKeyViewLoop:"), (BOOL)YES);
    // Only a real NSWindow parent is linked; the window's level is raised to the parent's so it is
    // never placed below it.
    if (const id parentWindow = OSXGUIUtils::AsNSWindow(parent))
    {
        ZindelSend<void>(window, Sel("setParentWindow:"), parentWindow);
        const NSInteger parentLevel = ZindelSend<NSInteger>(parentWindow, Sel("level"));
        if (ZindelSend<NSInteger>(window, Sel("level")) < parentLevel)
        {
            ZindelSend<void>(window, Sel("setLevel:"), parentLevel);
        }
    }
    SetSystemHandle(window);
    // Attached after SetSystemHandle so the invoker and timers serve the thread that made the
    // window.
    AttachThreadInvoker(ZindelSend<id>(objc_getClass("NSThread"), Sel("currentThread")));

    const Private::COSXOpenEvent open(rect);
    if (!GetEventsTarget().OnCreate(open))
    {
        // A failed OnCreate leaves no window behind, unless the handler already destroyed this
        // object.
        if (!watch.IsDestroyed())
        {
            DestroySystemObject();
        }
        return false;
    }
    // A handler that closed the window has released it, and with it this object's hold.
    if (watch.IsDestroyed() || GetSystemHandle() != window)
    {
        return false;
    }
    // Observing, the key loop and the default button are set up only after the create handler
    // succeeded.
    StartNativeObserving();
    ZindelSend<void>(window, Sel("recalculateKeyViewLoop"));
    CDefaultButtonManager& buttons = GetDefaultButtonManager();
    if (IButton* button = buttons.GetDefaultButton())
    {
        // Set again so that a button chosen before the native window existed is applied to it.
        buttons.SetDefaultButton(button);
    }
    // Visibility, title and opacity come last, from the values read before the window existed.
    OSXGUIUtils::ShowWindow(window, visible);
    OSXGUIUtils::SetWindowTitle(window, title.GetCString());
    OSXGUIUtils::SetWindowAlpha(window, opacity);
    return HasSystemObject();
}

Class CWindow::CreateNativeClass(Class superclass, const char* fullName)
{
    const Class cls = CWindowBase::CreateNativeClass(superclass, fullName);
    if (cls != nullptr)
    {
        // The alignment argument is log2 of the alignment, so 3 aligns the pointer to 8 bytes.
        class_addIvar(cls, kWindowOwnerVariable, sizeof(void*), 3, "^{CWindowBase=}");
    }
    return cls;
}

void CWindow::OnNativeKeyDown(INativeEvent& event)
{
    const id nsEvent = OSXGUIUtils::AsNSEvent(event.GetNSEvent());
    // Messages of any other type, such as key-up, go straight to Cocoa.
    if (ZindelSend<NSEventType>(nsEvent, Sel("type")) != kKeyDownType)
    {
        WindowProc(event);
        return;
    }
    const Private::COSXKeyEvent key(event);
    if (key.GetKeyCode() == IKeyEvent::kEscapeKey && IsCloseOnEscape())
    {
        // The event is not touched afterwards, since destroying may have deleted this object.
        DestroySystemObject();
        return;
    }
    WindowProc(event);
}

void CWindow::OnNativeCanBecomeKeyWindow(Private::COSXNativeBoolReturnEvent& event)
{
    event.SetResult(YES);
}

void CWindow::OnNativeWillClose()
{
    // Only a run started by RunModal is stopped; stopModal makes runModalForWindow: return there.
    if (m_modal)
    {
        ZindelSend<void>(NSApp, Sel("stopModal"));
    }
}

void CWindow::DetachThreadInvoker(INativeEvent& event)
{
    const CDestroyWatch watch(*this);
    // The destroy handler may delete this object, so the base detach runs only if it survived.
    GetEventsTarget().OnDestroy(Private::CEvent(event));
    if (!watch.IsDestroyed())
    {
        CWindowBase::DetachThreadInvoker(event);
    }
}

} // namespace Zindel::GUI
