// The native window base: the methods of its run-time window class and the window's side of each Cocoa
// message.
#include "gui/osx/CWindowBase.h"

#include "gui/CWidgetRoot.h"
#include "gui/osx/CWidgetAdapter.h"
#include "gui/osx/CachedSelectors.h"
#include "gui/osx/NativeEvents.h"
#include "gui/osx/OSXGUIUtils.h"
#include "gui/osx/ObjCClasses.h"
#include "platform/AppKit/AppKit.h"
#include "platform/Foundation/Foundation.h"
#include "platform/Foundation/NSNotificationCenter.h"
#include "platform/objc/message.h"

namespace Zindel::GUI
{

namespace
{

using OSXGUIUtils::CKeepAlive;
using OSXGUIUtils::CurrentRunLoop;
using OSXGUIUtils::CurrentThread;
using OSXGUIUtils::DefaultCenter;

using OSXGUIUtils::Sel;

// The owner pointer stored on the native window is cast down; a null owner, or an owner of another
// window kind, gives null, and every handler then takes its plain path.
CWindowBase* WindowOf(id window)
{
    return dynamic_cast<CWindowBase*>(OSXGUIUtils::GetWindowOfNativeWindow(window));
}

} // namespace

// The C functions behind the run-time class's methods; each finds its window first.
struct CWindowBaseMethods
{
    // The key message reaches the framework only while the native window still has a CWindowBase
    // owner; the keep-alive holds the native window for the whole call.
    static void KeyDown(id self, SEL op, id argument)
    {
        const CKeepAlive keep(self);
        if (CWindowBase* window = WindowOf(self))
        {
            Private::COSXNativeNSEvent event(self, op, argument);
            window->OnNativeKeyDownMessage(event);
        }
    }

    // Answer gives NO when the native window has no framework window; otherwise the result is
    // whatever OnNativeAcceptsFirstResponder leaves in the event.
    static BOOL AcceptsFirstResponder(id self, SEL op)
    {
        return Answer(self, op, &CWindowBase::OnNativeAcceptsFirstResponder);
    }

    static BOOL CanBecomeKeyWindow(id self, SEL op)
    {
        return Answer(self, op, &CWindowBase::OnNativeCanBecomeKeyWindow);
    }

    // The superclass first, so the key status has changed when the listeners hear of it.
    static void KeyStatusChanged(id self, SEL op)
    {
        const CKeepAlive keep(self);
        Private::COSXNativeEvent event(self, op);
        CWindowBase* window = WindowOf(self);
        if (window == nullptr)
        {
            // Without a framework window m_superclass cannot be reached, so the implementation to
            // resend to is looked up from the class hierarchy above this function's class.
            event.CallSuper(OSXGUIUtils::GetSuperclassAbove(self, op, ZindelIMP(&KeyStatusChanged)));
            return;
        }
        // WindowProc runs Cocoa's becomeKeyWindow or resignKeyWindow, which can run code that
        // deletes the window object; the watch keeps NotifyFocusChanged off a freed object.
        const CWindowBase::CDestroyWatch watch(*window);
        window->WindowProc(event);
        if (!watch.IsDestroyed())
        {
            window->NotifyFocusChanged();
        }
    }

    // Runs as the will-close notification observer; the unnamed argument is the notification.
    static void WillClose(id self, SEL, id)
    {
        const CKeepAlive keep(self);
        CWindowBase* window = WindowOf(self);
        if (window == nullptr)
        {
            return;
        }
        const CWindowBase::CDestroyWatch watch(*window);
        window->OnNativeWillClose();
        // OnNativeWillClose may delete the window object, and the parent detach below then has no
        // owner left to act for.
        if (watch.IsDestroyed())
        {
            return;
        }
        // A closing child is taken off its parent window, so the parent no longer refers to it.
        if (const id parent = ZindelSend<id>(self, Sel("parentWindow")))
        {
            ZindelSend<void>(parent, Sel("removeChildWindow:"), self);
        }
    }

    // Runs as the did-resize notification observer and hands over to ProcessResize.
    static void Resized(id self, SEL, id)
    {
        const CKeepAlive keep(self);
        if (CWindowBase* window = WindowOf(self))
        {
            window->ProcessResize();
        }
    }

    // There is no keep-alive here because the object is already being deallocated.
    static void Dealloc(id self, SEL op)
    {
        Private::COSXNativeEvent event(self, op);
        if (CWindowBase* window = WindowOf(self))
        {
            // OnNativeDealloc takes over the superclass's dealloc, either through WindowProc or
            // through its own CallSuper.
            window->OnNativeDealloc(event);
            return;
        }
        event.CallSuper(OSXGUIUtils::GetSuperclassAbove(self, op, ZindelIMP(&Dealloc)));
    }

private:
    // Takes any of the Boolean-answer operations as a member pointer, so both answer methods share
    // the lookup, the keep-alive and the NO fallback.
    static BOOL Answer(id self, SEL op, void (CWindowBase::*operation)(Private::COSXNativeBoolReturnEvent&))
    {
        const CKeepAlive keep(self);
        CWindowBase* window = WindowOf(self);
        if (window == nullptr)
        {
            return NO;
        }
        Private::COSXNativeBoolReturnEvent event(self, op);
        (window->*operation)(event);
        // The operation fills the result; by default WindowProc does this through the Cocoa
        // superclass.
        return event.GetResult();
    }
};

// NSApplicationLoad prepares AppKit, so Cocoa windows can be made from this object.
CWindowBase::CWindowBase() : m_timerProvider(CurrentRunLoop()), m_threadInvoker(CurrentThread())
{
    NSApplicationLoad();
}

CWindowBase::~CWindowBase()
{
    *m_alive = false;
    if (const id window = static_cast<id>(GetSystemHandle()))
    {
        // The native window is forgotten before it closes, so the close and its dealloc find no
        // owner and take the plain paths instead of calling into this half-destroyed object.
        ForgetNativeWindow();
        OSXGUIUtils::CloseWindow(window);
    }
    // The members go next: the invoker cancels its pending calls, then the timers stop.
    m_threadInvoker.SetThread(nil);
    m_threadInvoker.CancelAll();
}

System::ITimerProvider& CWindowBase::GetTimerProvider()
{
    return m_timerProvider;
}

System::IThreadInvoker& CWindowBase::GetThreadInvoker()
{
    return m_threadInvoker;
}

IWidget* CWindowBase::GetContentWidget()
{
    // AsNSWindow gives nil for a handle that is not an NSWindow, which also ends in a null result.
    const id window = OSXGUIUtils::AsNSWindow(GetSystemHandle());
    if (window == nil)
    {
        return nullptr;
    }
    // A content view that no framework widget made (a fresh window's own) is adopted, so callers can
    // still create widgets in it.
    return CWidgetAdapter::GetAdapterForView(ZindelSend<id>(window, Sel("contentView")));
}

void CWindowBase::SetContentWidget(IWidget* widget, bool owned)
{
    // HoldContentWidget may delete an owned old widget, and that deletion can in turn destroy this
    // window object.
    const CDestroyWatch watch(*this);
    HoldContentWidget(widget, owned);
    // A null widget is only held as "none"; the native content view is left where it is.
    if (watch.IsDestroyed() || widget == nullptr)
    {
        return;
    }
    const id window = OSXGUIUtils::AsNSWindow(GetSystemHandle());
    const id view = OSXGUIUtils::AsNSView(widget->GetSystemHandle());
    if (window == nil || view == nil)
    {
        return;
    }
    // Read first: the window fits a new content view to its content area.
    const CGSize size = ZindelSend<CGRect>(view, Sel("frame")).size;
    ZindelSend<void>(window, Sel("setContentView:"), view);
    // The window's frame grows or shrinks around the content area: a 300×200 view stays 300×200
    // after becoming the content view.
    ZindelSend<void>(window, Sel("setContentSize:"), size);
}

void CWindowBase::DestroySystemObject()
{
    // Every step below can destroy this object or make it lose its native window, so each one is
    // followed by a check on both.
    const id window = static_cast<id>(GetSystemHandle());
    if (window == nil)
    {
        return;
    }
    const CDestroyWatch watch(*this);
    // Closing may deallocate the window, which runs OnNativeDealloc and leaves this object without it.
    OSXGUIUtils::CloseWindow(window);
    // OnNativeDealloc sets the handle to null during the close, so a changed handle means the
    // dealloc path has already done the rest.
    if (watch.IsDestroyed() || GetSystemHandle() != window)
    {
        return;
    }
    NotifySystemObjectDestroyed();
    if (watch.IsDestroyed() || GetSystemHandle() != window)
    {
        return;
    }
    // The base DetachThreadInvoker ignores its event, so an empty event is enough here, where no
    // native message is being handled.
    Private::CDummyEvent empty;
    DetachThreadInvoker(empty);
    if (watch.IsDestroyed() || GetSystemHandle() != window)
    {
        return;
    }
    ForgetNativeWindow();
}

void CWindowBase::WindowProc(INativeEvent& event)
{
    // m_superclass is null before GetOrCreateNativeClass and after the native window is forgotten,
    // and in both cases the message is not resent.
    if (GetSystemHandle() != nullptr && m_superclass != nullptr)
    {
        event.CallSuper(m_superclass);
    }
}

Class CWindowBase::GetOrCreateNativeClass(Class superclass, const char* name)
{
    if (superclass == nullptr || name == nullptr)
    {
        return nullptr;
    }
    // The superclass is stored even when the class already exists, because WindowProc needs it for
    // every window of that class.
    m_superclass = superclass;
    const Core::CCharString fullName = OSXGUIUtils::MakeFullClassName(name, class_getName(superclass));
    // The registry builds the class with this lambda only when no class of that full name exists;
    // fullName lives until the call returns, so capturing it by reference is enough.
    return OSXGUIUtils::CObjCClassRegistry::GetInstance().GetOrCreateClass(
        fullName.GetCString(), [&] { return CreateNativeClass(superclass, fullName.GetCString()); });
}

Class CWindowBase::CreateNativeClass(Class superclass, const char* fullName)
{
    const Class cls = OSXGUIUtils::AllocateClass(fullName, class_getName(superclass));
    if (cls == nullptr)
    {
        return nullptr;
    }
    OSXGUIUtils::AddObjectArgMethod(cls, Sel("keyDown:"), ZindelIMP(&CWindowBaseMethods::KeyDown));
    OSXGUIUtils::AddCharResultMethod(cls, Sel("acceptsFirstResponder"),
                                     ZindelIMP(&CWindowBaseMethods::AcceptsFirstResponder));
    OSXGUIUtils::AddCharResultMethod(cls, Sel("canBecomeKeyWindow"),
                                     ZindelIMP(&CWindowBaseMethods::CanBecomeKeyWindow));
    // becomeKeyWindow and resignKeyWindow share one function, which resends its own selector, so
    // each still reaches its own superclass implementation.
    OSXGUIUtils::AddVoidMethod(cls, Sel("becomeKeyWindow"), ZindelIMP(&CWindowBaseMethods::KeyStatusChanged));
    OSXGUIUtils::AddVoidMethod(cls, Sel("resignKeyWindow"), ZindelIMP(&CWindowBaseMethods::KeyStatusChanged));
    // The observer selectors become methods of the window class, because StartNativeObserving
    // registers the native window itself as the observer.
    OSXGUIUtils::AddObjectArgMethod(cls, Sel(kWillCloseSelector), ZindelIMP(&CWindowBaseMethods::WillClose));
    OSXGUIUtils::AddObjectArgMethod(cls, Sel(kResizedSelector), ZindelIMP(&CWindowBaseMethods::Resized));
    OSXGUIUtils::AddVoidMethod(cls, Sel("dealloc"), ZindelIMP(&CWindowBaseMethods::Dealloc));
    return cls;
}

void CWindowBase::StartNativeObserving()
{
    const id window = static_cast<id>(GetSystemHandle());
    // m_observing keeps the window from being registered twice, which would make each notification
    // arrive twice.
    if (window == nil || m_observing)
    {
        return;
    }
    const id center = DefaultCenter();
    const SEL add = Sel("addObserver:selector:name:object:");
    // Both the observer and the observed object are the native window, so only this window's own
    // resizes and closes are delivered.
    ZindelSend<void>(center, add, window, Sel(kResizedSelector), NSWindowDidResizeNotification, window);
    ZindelSend<void>(center, add, window, Sel(kWillCloseSelector), NSWindowWillCloseNotification, window);
    m_observing = true;
}

void CWindowBase::StopNativeObserving()
{
    const id window = static_cast<id>(GetSystemHandle());
    // The handle must still be set, because removal names the same window as both observer and
    // object.
    if (window == nil || !m_observing)
    {
        return;
    }
    const id center = DefaultCenter();
    const SEL remove = Sel("removeObserver:name:object:");
    ZindelSend<void>(center, remove, window, NSWindowDidResizeNotification, window);
    ZindelSend<void>(center, remove, window, NSWindowWillCloseNotification, window);
    m_observing = false;
}

void CWindowBase::OnNativeDealloc(INativeEvent& event)
{
    // The superclass's dealloc must run whatever the listeners do, the window object's destruction
    // included.
    const Class superclass = m_superclass;
    const CDestroyWatch watch(*this);
    NotifySystemObjectDestroyed();
    if (!watch.IsDestroyed())
    {
        DetachThreadInvoker(event);
    }
    if (!watch.IsDestroyed())
    {
        StopNativeObserving();
        GetEventProvider().Notify(Private::CEvent(event));
    }
    if (watch.IsDestroyed())
    {
        event.CallSuper(superclass);
        return;
    }
    // The owner is cleared before the superclass's dealloc runs, so any message sent during
    // deallocation finds no framework window.
    OSXGUIUtils::SetNativeWindowOwner(GetSystemHandle(), nullptr);
    WindowProc(event);
    // After the superclass's dealloc the native object is gone, so the handle and superclass are
    // dropped to keep later calls off it.
    SetSystemHandle(nullptr);
    m_superclass = nullptr;
}

void CWindowBase::OnNativeKeyDownMessage(INativeEvent& event)
{
    // A key message with no NSEvent attached is dropped.
    if (OSXGUIUtils::AsNSEvent(event.GetNSEvent()) != nil)
    {
        OnNativeKeyDown(event);
    }
}

void CWindowBase::DetachThreadInvoker(INativeEvent&)
{
    // The thread is unbound before the pending calls are cancelled.
    m_threadInvoker.SetThread(nil);
    m_threadInvoker.CancelAll();
}

void CWindowBase::OnNativeKeyDown(INativeEvent& event)
{
    WindowProc(event);
}

void CWindowBase::OnNativeResized() {}

void CWindowBase::OnNativeAcceptsFirstResponder(Private::COSXNativeBoolReturnEvent& event)
{
    WindowProc(event);
}

void CWindowBase::OnNativeCanBecomeKeyWindow(Private::COSXNativeBoolReturnEvent& event)
{
    WindowProc(event);
}

void CWindowBase::OnNativeWillClose() {}

void CWindowBase::AttachThreadInvoker(id thread)
{
    m_threadInvoker.SetThread(thread);
}

void CWindowBase::ProcessResize()
{
    // With no native window there is no frame to read, so no resize is reported.
    if (GetSystemHandle() == nullptr)
    {
        return;
    }
    // Reading the size stores it from the native frame.
    GetSize();
    // The hook and the listeners may each delete this object, so each later step checks the watch.
    const CDestroyWatch watch(*this);
    OnNativeResized();
    if (!watch.IsDestroyed())
    {
        NotifySizeChanged();
    }
    if (!watch.IsDestroyed())
    {
        GetEventProvider().Notify(Private::CDummyEvent());
    }
}

void CWindowBase::ForgetNativeWindow()
{
    // Observing has to stop while the handle is still set, because StopNativeObserving returns
    // early without it.
    StopNativeObserving();
    OSXGUIUtils::SetNativeWindowOwner(GetSystemHandle(), nullptr);
    SetSystemHandle(nullptr);
    m_superclass = nullptr;
}

} // namespace Zindel::GUI
