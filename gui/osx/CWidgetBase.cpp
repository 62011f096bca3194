// The native widget base: the methods of its run-time view and area-tracker classes, and the widget's side
// of each Cocoa message.
#include "gui/osx/CWidgetBase.h"
#include "gui/osx/CachedSelectors.h"

#include "core/osx/CAutoreleaseScope.h"
#include "gui/ICursor.h"
#include "gui/Opacity.h"
#include "gui/osx/CWidgetIterator.h"
#include "gui/osx/NativeEvents.h"
#include "gui/osx/OSXGUIUtils.h"
#include "gui/osx/ObjCClasses.h"
#include "platform/AppKit/AppKit.h"
#include "platform/Foundation/Foundation.h"
#include "platform/Foundation/NSNotificationCenter.h"
#include "platform/objc/message.h"

#include <algorithm>

namespace Zindel::GUI
{

namespace
{

using OSXGUIUtils::CKeepAlive;
using OSXGUIUtils::CurrentRunLoop;
using OSXGUIUtils::DefaultCenter;

using Core::C2DRectangle;
using Core::C2DSize;

// Name of the area-tracker class, built once per process by GetOrCreateClass and then shared by
// every widget; each widget makes its own instance of it.
constexpr const char* kAreaTrackerClassName = "CWidgetBase_ObjCAreaTrackerClass";
// Instance variable of each tracker that points back to its widget. TrackerOwner reads it, and the
// destructor sets it to null before releasing the tracker, so a tracking message that still
// arrives finds no widget and does nothing.
constexpr const char* kAreaTrackerOwner = "m_GUIWidgetBaseDataMember";
// Added as a method of each view class and named as the target of the frame-change notification in
// StartNativeTracking, so both places must use this same string.
constexpr const char* kFrameChangedSelector = "CWidgetBase_OnFrameChanged:";
// Entered and exited, moved, active in the active application, in the visible rectangle, during drags.
constexpr NSUInteger kTrackingOptions = 0x643;
// Compared with the NSEvent's type in Tracking: only moved and entered events are checked against
// the pointer and set the cursor; exited and cursorUpdate events go straight to the widget.
constexpr NSEventType kMouseMovedType = 5;
constexpr NSEventType kMouseEnteredType = 8;
using OSXGUIUtils::kArrowCursor;

// Every selector the file sends, registered once. sel_registerName gives the same SEL for the same
// name, so caching them only saves the repeated lookups.
struct CWidgetBaseSelectors
{
    const SEL retain = sel_registerName("retain");
    const SEL release = sel_registerName("release");
    const SEL alloc = sel_registerName("alloc");
    const SEL init = sel_registerName("init");
    const SEL dealloc = sel_registerName("dealloc");
    const SEL superview = sel_registerName("superview");
    const SEL subviews = sel_registerName("subviews");
    const SEL count = sel_registerName("count");
    const SEL objectAtIndex_ = sel_registerName("objectAtIndex:");
    const SEL frame = sel_registerName("frame");
    const SEL bounds = sel_registerName("bounds");
    const SEL setFrameOrigin_ = sel_registerName("setFrameOrigin:");
    const SEL isFlipped = sel_registerName("isFlipped");
    const SEL isHidden = sel_registerName("isHidden");
    const SEL setAlphaValue_ = sel_registerName("setAlphaValue:");
    const SEL displayIfNeeded = sel_registerName("displayIfNeeded");
    const SEL canBecomeKeyView = sel_registerName("canBecomeKeyView");
    const SEL hitTest_ = sel_registerName("hitTest:");
    const SEL convertPointFromView_ = sel_registerName("convertPoint:fromView:");
    const SEL type = sel_registerName("type");
    const SEL locationInWindow = sel_registerName("locationInWindow");
    const SEL defaultCenter = sel_registerName("defaultCenter");
    const SEL addObserverSelectorNameObject_ = sel_registerName("addObserver:selector:name:object:");
    const SEL removeObserverNameObject_ = sel_registerName("removeObserver:name:object:");
    const SEL setPostsFrameChangedNotifications_ = sel_registerName("setPostsFrameChangedNotifications:");
    const SEL initWithRectOptionsOwnerUserInfo_ = sel_registerName("initWithRect:options:owner:userInfo:");
    const SEL addTrackingArea_ = sel_registerName("addTrackingArea:");
    const SEL removeTrackingArea_ = sel_registerName("removeTrackingArea:");
    const SEL currentRunLoop = sel_registerName("currentRunLoop");
    const SEL getCFRunLoop = sel_registerName("getCFRunLoop");
};

// A function-local static, so the selectors are registered on first use, and C++ initializes it
// only once even when several threads call this first.
const CWidgetBaseSelectors& WidgetBaseSelectors()
{
    static const CWidgetBaseSelectors selectors;
    return selectors;
}

// Reads the owner ivar of a tracker. The result is null once the widget's destructor has detached
// the tracker.
CWidgetBase* TrackerOwner(id tracker)
{
    void* owner = nullptr;
    object_getInstanceVariable(tracker, kAreaTrackerOwner, &owner);
    return static_cast<CWidgetBase*>(owner);
}

} // namespace

// The C functions behind the run-time classes' methods; each finds its widget first.
struct CWidgetBaseMethods
{
    // Shared by all thirteen mouse, key, modifier and wheel selectors. The widget handles the
    // message first and its listeners hear it after. A message without an NSEvent is dropped, so
    // neither the widget nor the Cocoa superclass sees it.
    static void Input(id self, SEL op, id argument)
    {
        // Keeps the view alive while its message is handled, because a handler may remove the view
        // and drop its last reference.
        const CKeepAlive keep(self);
        CWidgetBase* widget = CWidgetBase::FromNativeView(self);
        if (widget == nullptr)
        {
            return;
        }
        Private::COSXNativeNSEvent event(self, op, argument);
        if (event.GetEvent() == nil)
        {
            return;
        }
        // OnNativeInputEvent may delete the widget; in that case the listeners are skipped,
        // because the event provider goes with the widget.
        const CWidgetBase::CDestroyWatch watch(*widget);
        widget->OnNativeInputEvent(event);
        if (!watch.IsDestroyed())
        {
            widget->GetEventProvider().Notify(event);
        }
    }

    // A view with no widget answers nil, which hides it from hit testing. Otherwise the answer is
    // what OnNativeHitTest left in the event; the base version asks the Cocoa superclass through
    // WindowProc.
    static id HitTest(id self, SEL op, CGPoint point)
    {
        const CKeepAlive keep(self);
        CWidgetBase* widget = CWidgetBase::FromNativeView(self);
        if (widget == nullptr)
        {
            return nil;
        }
        Private::COSXNativeHitTestEvent event(self, op, point);
        widget->OnNativeHitTest(event);
        return event.GetResult();
    }

    // A view that has lost its widget refuses first responder.
    static BOOL AcceptsFirstResponder(id self, SEL op)
    {
        const CKeepAlive keep(self);
        CWidgetBase* widget = CWidgetBase::FromNativeView(self);
        if (widget == nullptr)
        {
            return NO;
        }
        Private::COSXNativeBoolReturnEvent event(self, op);
        widget->OnNativeAcceptsFirstResponder(event);
        return event.GetResult();
    }

    static BOOL BecomeFirstResponder(id self, SEL op) { return ChangeFirstResponder(self, op, true); }

    static BOOL ResignFirstResponder(id self, SEL op) { return ChangeFirstResponder(self, op, false); }

    // Without a widget the answer is YES; with one it is the flag from SetCanTakeFocus. An adapter
    // fills that flag from the view's own answer before it switches the view's class.
    static BOOL CanBecomeKeyView(id self, SEL)
    {
        const CWidgetBase* widget = CWidgetBase::FromNativeView(self);
        return widget == nullptr || widget->m_canTakeFocus ? YES : NO;
    }

    // No keep-alive here, since the object is already being deallocated. With a widget,
    // OnNativeDealloc is responsible for calling the superclass's dealloc. Without one, the
    // dealloc of the class found above this implementation is called, so the chain of deallocs
    // still completes.
    static void Dealloc(id self, SEL op)
    {
        Private::COSXNativeEvent event(self, op);
        if (CWidgetBase* widget = CWidgetBase::FromNativeView(self))
        {
            widget->OnNativeDealloc(event);
            return;
        }
        event.CallSuper(OSXGUIUtils::GetSuperclassAbove(self, op, ZindelIMP(&CWidgetBaseMethods::Dealloc)));
    }

    // Receives the frame-change notification that StartNativeTracking subscribed the view to.
    static void FrameChanged(id self, SEL, id)
    {
        const CKeepAlive keep(self);
        if (CWidgetBase* widget = CWidgetBase::FromNativeView(self))
        {
            widget->ProcessFrameChange();
        }
    }

    // Runs for both viewDidHide and viewDidUnhide and reads the current isHidden state. The flag
    // changes and listeners are told only when the state really differs, so a repeated message
    // does not notify twice.
    static void VisibilityChanged(id self, SEL)
    {
        CWidgetBase* widget = CWidgetBase::FromNativeView(self);
        if (widget == nullptr)
        {
            return;
        }
        const bool visible = ZindelSend<BOOL>(self, WidgetBaseSelectors().isHidden) == NO;
        if (visible != widget->IsVisible())
        {
            widget->SetVisibleFlag(visible);
            widget->NotifyVisibleChanged();
        }
    }

    // The Cocoa superclass takes the new state first, then OnNativeEnabled runs, and only then are
    // the flag and the listeners updated. The destroy watch is checked between these steps because
    // each of them may delete the widget.
    static void SetEnabled(id self, SEL op, BOOL enabled)
    {
        const CKeepAlive keep(self);
        CWidgetBase* widget = CWidgetBase::FromNativeView(self);
        if (widget == nullptr)
        {
            return;
        }
        Private::COSXNativeBoolEvent event(self, op, enabled);
        const CWidgetBase::CDestroyWatch watch(*widget);
        widget->WindowProc(event);
        if (watch.IsDestroyed())
        {
            return;
        }
        widget->OnNativeEnabled(event);
        const bool flag = enabled != NO;
        if (!watch.IsDestroyed() && flag != widget->IsEnabled())
        {
            widget->SetEnabledFlag(flag);
            widget->NotifyEnabledChanged();
        }
    }

    static void SetShouldNotMoveWhileResize(id self, SEL, BOOL flag)
    {
        if (CWidgetBase* widget = CWidgetBase::FromNativeView(self))
        {
            widget->m_shouldNotMoveWhileResize = flag != NO;
        }
    }

    // A view that has lost its widget answers YES.
    static BOOL ShouldNotMoveWhileResize(id self, SEL)
    {
        const CWidgetBase* widget = CWidgetBase::FromNativeView(self);
        return widget == nullptr || widget->m_shouldNotMoveWhileResize ? YES : NO;
    }

    // mouseMoved:, mouseEntered:, mouseExited: and cursorUpdate: of the area tracker.
    static void Tracking(id self, SEL op, id argument)
    {
        const CKeepAlive keep(self);
        // self is the tracker, not the view. The widget comes from the owner ivar, and the view
        // comes from the widget.
        CWidgetBase* widget = TrackerOwner(self);
        const id view = widget != nullptr ? static_cast<id>(widget->GetSystemHandle()) : nil;
        if (view == nil)
        {
            return;
        }
        // The listeners may release the view's last reference, whose dealloc may end the widget.
        const CKeepAlive keepView(view);
        // The event is built around the view rather than the tracker, so the widget and its
        // listeners see the view as the receiver.
        Private::COSXNativeNSEvent event(view, op, argument);
        const id nsEvent = event.GetEvent();
        if (nsEvent == nil)
        {
            return;
        }
        const CWidgetBase::CDestroyWatch watch(*widget);
        const NSEventType type = ZindelSend<NSEventType>(nsEvent, WidgetBaseSelectors().type);
        // Example: the pointer moves over the view while a sibling view covers that spot.
        // IsUnderPointer is false, so a widget that was marked as under the mouse gets this event
        // once more and then has its mouse-over flag cleared. Entered events in that case, and
        // moved events for a widget not marked as under the mouse, are dropped.
        if (type == kMouseMovedType || type == kMouseEnteredType)
        {
            if (!IsUnderPointer(view, nsEvent))
            {
                if (type == kMouseMovedType && widget->IsMouseOver())
                {
                    widget->OnNativeTrackingEvent(event);
                    if (!watch.IsDestroyed() && widget->IsMouseOver())
                    {
                        widget->SetMouseOverFlag(false);
                        widget->NotifyMouseOverChanged();
                    }
                }
                return;
            }
            // The cursor is set only when this view is the one under the pointer.
            SetWidgetCursor(*widget);
        }
        widget->OnNativeTrackingEvent(event);
        if (!watch.IsDestroyed())
        {
            widget->GetEventProvider().Notify(event);
        }
    }

private:
    // Without a widget the answer is YES. The focus flag changes only when the answer is YES and
    // the state differs. The answer is returned even if the widget died meanwhile, because the
    // event lives on this stack frame.
    static BOOL ChangeFirstResponder(id self, SEL op, bool become)
    {
        const CKeepAlive keep(self);
        CWidgetBase* widget = CWidgetBase::FromNativeView(self);
        if (widget == nullptr)
        {
            return YES;
        }
        Private::COSXNativeBoolReturnEvent event(self, op);
        const CWidgetBase::CDestroyWatch watch(*widget);
        if (become)
        {
            widget->OnNativeBecomeFirstResponder(event);
        }
        else
        {
            widget->OnNativeResignFirstResponder(event);
        }
        if (!watch.IsDestroyed() && event.GetResult() != NO && widget->m_hasFocus != become)
        {
            widget->m_hasFocus = become;
            widget->NotifyFocusChanged();
        }
        return event.GetResult();
    }

    // The view is what the topmost view of its tree finds at the event's location.
    static bool IsUnderPointer(id view, id nsEvent)
    {
        // Climbs to the root of the view tree, so the hit test covers every overlapping view in
        // it.
        id topmost = view;
        for (id up = ZindelSend<id>(topmost, WidgetBaseSelectors().superview); up != nil;
             up = ZindelSend<id>(topmost, WidgetBaseSelectors().superview))
        {
            topmost = up;
        }
        const CGPoint location = ZindelSend<CGPoint>(nsEvent, WidgetBaseSelectors().locationInWindow);
        // A nil fromView means the location is taken in window coordinates.
        const CGPoint point =
            ZindelSend<CGPoint>(topmost, WidgetBaseSelectors().convertPointFromView_, location, (id)nil);
        // hitTest: returns the deepest view at the point. A point over one of this view's own
        // subviews therefore counts as not under the pointer.
        return ZindelSend<id>(topmost, WidgetBaseSelectors().hitTest_, point) == view;
    }

    // Uses the widget's cursor if it has one, otherwise an arrow cursor. The arrow is made afresh
    // on every call and released right after it is set.
    static void SetWidgetCursor(CWidgetBase& widget)
    {
        if (ICursor* cursor = widget.GetCursor())
        {
            OSXGUIUtils::SetNativeCursor(cursor->GetNativeCursor());
            return;
        }
        const id arrow = OSXGUIUtils::CreateNativeCursor(kArrowCursor);
        OSXGUIUtils::SetNativeCursor(arrow);
        ZindelSend<void>(arrow, WidgetBaseSelectors().release);
    }
};

namespace
{

// Callback given to GetOrCreateClass, which runs it only when the class is first built. The
// Objective-C runtime accepts new instance variables only before a class is registered, so the
// owner ivar has to be added here.
void BuildAreaTrackerClass(Class cls)
{
    for (const char* name : {"mouseMoved:", "mouseEntered:", "mouseExited:", "cursorUpdate:"})
    {
        OSXGUIUtils::AddObjectArgMethod(cls, sel_registerName(name),
                                        ZindelIMP(&CWidgetBaseMethods::Tracking));
    }
    class_addIvar(cls, kAreaTrackerOwner, sizeof(void*), 3, "^{CWidgetBase=}");
}

} // namespace

// Pushes this watch onto the widget's chain of watches. Nested handlers each push their own, for
// example Input, then a handler that calls DestroySystemObject.
CWidgetBase::CDestroyWatch::CDestroyWatch(CWidgetBase& widget)
    : m_widget(widget), m_previous(widget.m_watches)
{
    m_widget.m_watches = this;
}

// Pops only while the widget lives. Once the widget is destroyed, m_widget must not be touched.
// This works because watches are scoped and end in reverse order of creation.
CWidgetBase::CDestroyWatch::~CDestroyWatch()
{
    if (!m_destroyed)
    {
        m_widget.m_watches = m_previous;
    }
}

// NSApplicationLoad runs before any AppKit class is used. Each widget gets its own tracker
// instance, pointed back at this widget.
CWidgetBase::CWidgetBase()
    : m_timerProvider(CurrentRunLoop()), m_displayCommand(*this, &CWidgetBase::DisplayNow)
{
    NSApplicationLoad();
    const Class tracker =
        OSXGUIUtils::GetOrCreateClass(kAreaTrackerClassName, nullptr, &BuildAreaTrackerClass);
    m_areaTracker = ZindelSend<id>(class_createInstance(tracker, 0), WidgetBaseSelectors().init);
    object_setInstanceVariable(m_areaTracker, kAreaTrackerOwner, this);
}

CWidgetBase::~CWidgetBase()
{
    // Marks every live watch first, so each handler frame still on the stack sees the destruction
    // when control returns to it.
    for (CDestroyWatch* watch = m_watches; watch != nullptr; watch = watch->m_previous)
    {
        watch->m_destroyed = true;
    }
    if (GetSystemHandle() != nullptr)
    {
        const id view = static_cast<id>(GetSystemHandle());
        // The owner link is cleared before the view leaves its superview, so any message the view
        // receives during removal finds no widget.
        OSXGUIUtils::SetNativeViewOwner(view, nullptr);
        StopNativeTracking();
        SetSystemHandle(nullptr);
        OSXGUIUtils::RemoveViewFromSuperview(view);
    }
    // Sending release to a nil tracking area does nothing, so this works whether or not tracking
    // was ever started.
    ZindelSend<void>(m_trackingArea, WidgetBaseSelectors().release);
    m_trackingArea = nil;
    object_setInstanceVariable(m_areaTracker, kAreaTrackerOwner, nullptr);
    ZindelSend<void>(m_areaTracker, WidgetBaseSelectors().release);
    m_areaTracker = nil;
    // The members go next: the invoker cancels a posted display, then the timers stop.
    m_threadInvoker.SetThread(nil);
    m_threadInvoker.CancelAll();
}

bool CWidgetBase::HasFocus() const
{
    return m_hasFocus;
}

// The view takes the clamped alpha; if there is no view, the message goes to nil and does nothing,
// but the base still records the value.
void CWidgetBase::SetOpacity(float opacity)
{
    const float clamped = ClampOpacity(opacity, GetOpacity());
    ZindelSend<void>(static_cast<id>(GetSystemHandle()), WidgetBaseSelectors().setAlphaValue_,
                     static_cast<CGFloat>(clamped));
    CWidgetRoot::SetOpacity(clamped);
}

// Marks the area dirty, then lets DeferDisplay decide whether to draw soon.
void CWidgetBase::InvalidateRect(const C2DRectangle& rectangle)
{
    if (GetSystemHandle() == nullptr)
    {
        return;
    }
    OSXGUIUtils::InvalidateViewRect(GetSystemHandle(), rectangle);
    DeferDisplay();
}

void CWidgetBase::Invalidate()
{
    if (GetSystemHandle() == nullptr)
    {
        return;
    }
    OSXGUIUtils::InvalidateView(GetSystemHandle());
    DeferDisplay();
}

CWidgetIterator* CWidgetBase::CreateChildrenIterator()
{
    return new CWidgetIterator(*this);
}

// Asks the view. For a toolkit view that answer comes from CanBecomeKeyView, and therefore from
// m_canTakeFocus; with no view it is NO.
bool CWidgetBase::CanTakeFocus() const
{
    return ZindelSend<BOOL>(static_cast<id>(GetSystemHandle()), WidgetBaseSelectors().canBecomeKeyView) != NO;
}

void CWidgetBase::SetCanTakeFocus(bool canTakeFocus)
{
    m_canTakeFocus = canTakeFocus;
}

void CWidgetBase::SetHighRefreshPriority(bool high)
{
    m_highRefreshPriority = high;
}

// Each step may delete the widget or drop its view through OnNativeDealloc. After each step the
// code stops if the widget is gone or now holds a different view.
void CWidgetBase::DestroySystemObject()
{
    const id view = static_cast<id>(GetSystemHandle());
    if (view == nil)
    {
        return;
    }
    const CDestroyWatch watch(*this);
    // Removing the view may deallocate it, which runs OnNativeDealloc and leaves the widget without it.
    OSXGUIUtils::RemoveViewFromSuperview(view);
    if (watch.IsDestroyed() || GetSystemHandle() != view)
    {
        return;
    }
    NotifySystemObjectDestroyed();
    if (watch.IsDestroyed() || GetSystemHandle() != view)
    {
        return;
    }
    Private::CDummyEvent empty;
    DetachThreadInvoker(empty);
    if (watch.IsDestroyed() || GetSystemHandle() != view)
    {
        return;
    }
    ForgetNativeView();
}

System::ITimerProvider& CWidgetBase::GetTimerProvider()
{
    return m_timerProvider;
}

System::IThreadInvoker& CWidgetBase::GetThreadInvoker()
{
    return m_threadInvoker;
}

// Hands the message to the superclass recorded by GetOrCreateNativeClass. Does nothing without a
// view or a superclass, as after OnNativeDealloc or ForgetNativeView.
void CWidgetBase::WindowProc(INativeEvent& event)
{
    if (GetSystemHandle() != nullptr && m_superclass != nullptr)
    {
        event.CallSuper(m_superclass);
    }
}

Class CWidgetBase::GetOrCreateNativeClass(Class superclass, const char* name)
{
    if (superclass == nullptr || name == nullptr)
    {
        return nullptr;
    }
    // Recorded even if the class cannot be made, so WindowProc calls this superclass from now on.
    m_superclass = superclass;
    // The full name combines the short name with the superclass's name, so one short name over two
    // different superclasses gives two separate classes.
    const Core::CCharString fullName = OSXGUIUtils::MakeFullClassName(name, class_getName(superclass));
    // The lambda runs only when no class with this name exists yet. The CreateNativeClass override
    // of the first widget to ask therefore builds the class for every later widget of that name.
    return OSXGUIUtils::CObjCClassRegistry::GetInstance().GetOrCreateClass(
        fullName.GetCString(), [&] { return CreateNativeClass(superclass, fullName.GetCString()); });
}

// Null both for a view with no widget and for a widget that is not a CWidgetBase.
CWidgetBase* CWidgetBase::FromNativeView(void* view)
{
    return dynamic_cast<CWidgetBase*>(OSXGUIUtils::GetWidgetOfNativeView(view));
}

Class CWidgetBase::CreateNativeClass(Class superclass, const char* fullName)
{
    // Null when the class cannot be allocated; callers then get no class and make no view.
    const Class cls = OSXGUIUtils::AllocateClass(fullName, class_getName(superclass));
    if (cls == nullptr)
    {
        return nullptr;
    }
    for (const char* name : {"mouseDown:", "mouseDragged:", "mouseUp:", "rightMouseDown:",
                             "rightMouseDragged:", "rightMouseUp:", "otherMouseDown:", "otherMouseDragged:",
                             "otherMouseUp:", "keyDown:", "keyUp:", "flagsChanged:", "scrollWheel:"})
    {
        OSXGUIUtils::AddObjectArgMethod(cls, sel_registerName(name), ZindelIMP(&CWidgetBaseMethods::Input));
    }
    OSXGUIUtils::AddObjectArgMethod(cls, sel_registerName(kFrameChangedSelector),
                                    ZindelIMP(&CWidgetBaseMethods::FrameChanged));
    OSXGUIUtils::AddPointToObjectMethod(cls, WidgetBaseSelectors().hitTest_,
                                        ZindelIMP(&CWidgetBaseMethods::HitTest));
    OSXGUIUtils::AddCharResultMethod(cls, sel_registerName("acceptsFirstResponder"),
                                     ZindelIMP(&CWidgetBaseMethods::AcceptsFirstResponder));
    OSXGUIUtils::AddCharResultMethod(cls, sel_registerName("becomeFirstResponder"),
                                     ZindelIMP(&CWidgetBaseMethods::BecomeFirstResponder));
    OSXGUIUtils::AddCharResultMethod(cls, sel_registerName("resignFirstResponder"),
                                     ZindelIMP(&CWidgetBaseMethods::ResignFirstResponder));
    OSXGUIUtils::AddCharResultMethod(cls, WidgetBaseSelectors().canBecomeKeyView,
                                     ZindelIMP(&CWidgetBaseMethods::CanBecomeKeyView));
    OSXGUIUtils::AddCharResultMethod(cls, sel_registerName(kShouldNotMoveWhileResizeSelector),
                                     ZindelIMP(&CWidgetBaseMethods::ShouldNotMoveWhileResize));
    OSXGUIUtils::AddVoidMethod(cls, WidgetBaseSelectors().dealloc, ZindelIMP(&CWidgetBaseMethods::Dealloc));
    OSXGUIUtils::AddVoidMethod(cls, sel_registerName("viewDidHide"),
                               ZindelIMP(&CWidgetBaseMethods::VisibilityChanged));
    OSXGUIUtils::AddVoidMethod(cls, sel_registerName("viewDidUnhide"),
                               ZindelIMP(&CWidgetBaseMethods::VisibilityChanged));
    OSXGUIUtils::AddBoolArgMethod(cls, sel_registerName("setEnabled:"),
                                  ZindelIMP(&CWidgetBaseMethods::SetEnabled));
    OSXGUIUtils::AddCharArgMethod(cls, sel_registerName(kSetShouldNotMoveWhileResizeSelector),
                                  ZindelIMP(&CWidgetBaseMethods::SetShouldNotMoveWhileResize));
    return cls;
}

// Subscribes the view to its own frame-change notifications and turns them on. It also installs a
// tracking area whose owner is the tracker, not the view, so tracking messages reach Tracking
// rather than the view's class.
void CWidgetBase::StartNativeTracking()
{
    const id view = static_cast<id>(GetSystemHandle());
    if (view == nil)
    {
        return;
    }
    ZindelSend<void>(DefaultCenter(), WidgetBaseSelectors().addObserverSelectorNameObject_, view,
                     sel_registerName(kFrameChangedSelector), NSViewFrameDidChangeNotification, view);
    ZindelSend<void>(view, WidgetBaseSelectors().setPostsFrameChangedNotifications_, (BOOL)YES);
    // A previous area is released before the new one replaces it in m_trackingArea.
    ZindelSend<void>(m_trackingArea, WidgetBaseSelectors().release);
    const id area = ZindelSend<id>(objc_getClass("NSTrackingArea"), WidgetBaseSelectors().alloc);
    m_trackingArea = ZindelSend<id>(area, WidgetBaseSelectors().initWithRectOptionsOwnerUserInfo_,
                                    ZindelSend<CGRect>(view, WidgetBaseSelectors().bounds), kTrackingOptions,
                                    m_areaTracker, (id)nil);
    ZindelSend<void>(view, WidgetBaseSelectors().addTrackingArea_, m_trackingArea);
    m_trackingInstalled = true;
}

// Does nothing if tracking was never started or there is no view. It undoes StartNativeTracking in
// the same parts.
void CWidgetBase::StopNativeTracking()
{
    const id view = static_cast<id>(GetSystemHandle());
    if (!m_trackingInstalled || view == nil)
    {
        return;
    }
    ZindelSend<void>(DefaultCenter(), WidgetBaseSelectors().removeObserverNameObject_, view,
                     NSViewFrameDidChangeNotification, view);
    ZindelSend<void>(view, WidgetBaseSelectors().removeTrackingArea_, m_trackingArea);
    ZindelSend<void>(m_trackingArea, WidgetBaseSelectors().release);
    m_trackingArea = nil;
    m_trackingInstalled = false;
}

// Order: listeners hear that the system object is gone, the invoker is detached, tracking stops,
// and event listeners hear the dealloc. Only then does the superclass's dealloc run through
// WindowProc. After it, only the widget's own fields are touched.
void CWidgetBase::OnNativeDealloc(INativeEvent& event)
{
    // The superclass's dealloc must run whatever the listeners do, the widget's own destruction included.
    const Class superclass = m_superclass;
    const CDestroyWatch watch(*this);
    NotifySystemObjectDestroyed();
    if (!watch.IsDestroyed())
    {
        DetachThreadInvoker(event);
    }
    if (!watch.IsDestroyed())
    {
        StopNativeTracking();
        GetEventProvider().Notify(Private::CEvent(event));
    }
    if (watch.IsDestroyed())
    {
        event.CallSuper(superclass);
        return;
    }
    WindowProc(event);
    SetSystemHandle(nullptr);
    m_superclass = nullptr;
    m_shouldNotMoveWhileResize = false;
}

void CWidgetBase::OnNativeInputEvent(INativeEvent& event)
{
    WindowProc(event);
}

void CWidgetBase::OnNativeTrackingEvent(INativeEvent&) {}

// Clearing m_displayPending lets a later DeferDisplay post again on a newly attached thread.
void CWidgetBase::DetachThreadInvoker(INativeEvent&)
{
    m_threadInvoker.SetThread(nil);
    m_threadInvoker.CancelAll();
    m_displayPending = false;
}

void CWidgetBase::OnNativeFrameChanged() {}

void CWidgetBase::OnNativeHitTest(Private::COSXNativeHitTestEvent& event)
{
    WindowProc(event);
}

void CWidgetBase::OnNativeAcceptsFirstResponder(Private::COSXNativeBoolReturnEvent& event)
{
    WindowProc(event);
}

void CWidgetBase::OnNativeBecomeFirstResponder(Private::COSXNativeBoolReturnEvent& event)
{
    WindowProc(event);
}

void CWidgetBase::OnNativeResignFirstResponder(Private::COSXNativeBoolReturnEvent& event)
{
    WindowProc(event);
}

void CWidgetBase::OnNativeEnabled(Private::COSXNativeBoolEvent&) {}

void CWidgetBase::AttachThreadInvoker(id thread)
{
    m_threadInvoker.SetThread(thread);
}

// Example: a view that is not flipped grows in height from 100 to 150. newTop goes from 99 to 149,
// so each subview's origin.y rises by 50 and keeps its distance from the top edge. A height of 0
// clamps to a top of 0, so growing from 0 to 1 moves nothing.
void CWidgetBase::ProcessFrameChange()
{
    const id view = static_cast<id>(GetSystemHandle());
    if (view == nil)
    {
        return;
    }
    const C2DSize size = GetSize();
    const bool changed = size != m_lastFrameSize;
    const int newTop = std::max(size.height - 1, 0);
    const int oldTop = std::max(m_lastFrameSize.height - 1, 0);
    m_lastFrameSize = size;
    const CDestroyWatch watch(*this);
    if (newTop != oldTop && ZindelSend<BOOL>(view, WidgetBaseSelectors().isFlipped) == NO)
    {
        // Each move posts the subview's own frame change; the scope keeps the list alive meanwhile.
        const OSXGUIUtils::CAutoreleaseScope scope;
        const id subviews = ZindelSend<id>(view, WidgetBaseSelectors().subviews);
        const NSUInteger count = ZindelSend<NSUInteger>(subviews, WidgetBaseSelectors().count);
        for (NSUInteger i = 0; i < count && !watch.IsDestroyed(); ++i)
        {
            const id subview = ZindelSend<id>(subviews, WidgetBaseSelectors().objectAtIndex_, i);
            CGPoint origin = ZindelSend<CGRect>(subview, WidgetBaseSelectors().frame).origin;
            origin.y += newTop - oldTop;
            ZindelSend<void>(subview, WidgetBaseSelectors().setFrameOrigin_, origin);
        }
    }
    if (watch.IsDestroyed())
    {
        return;
    }
    // OnNativeFrameChanged always runs. The size-change notice is sent only when the size changed,
    // and the listeners hear every frame change, moves included.
    OnNativeFrameChanged();
    if (!watch.IsDestroyed() && changed)
    {
        NotifySizeChanged();
    }
    if (!watch.IsDestroyed())
    {
        GetEventProvider().Notify(Private::CDummyEvent());
    }
}

void CWidgetBase::DisplayNow()
{
    // Cleared before drawing, so an invalidation made during the draw can post another display.
    m_displayPending = false;
    ZindelSend<void>(static_cast<id>(GetSystemHandle()), WidgetBaseSelectors().displayIfNeeded);
}

// Cuts the widget loose from its view without removing the view from its superview or releasing
// it.
void CWidgetBase::ForgetNativeView()
{
    OSXGUIUtils::SetNativeViewOwner(GetSystemHandle(), nullptr);
    StopNativeTracking();
    SetSystemHandle(nullptr);
    m_superclass = nullptr;
    m_shouldNotMoveWhileResize = false;
}

// Only widgets with high refresh priority post a display. At most one is pending at a time. If the
// invoker does not accept the command, the flag stays false and the next invalidation tries again.
void CWidgetBase::DeferDisplay()
{
    if (!m_displayPending && m_highRefreshPriority)
    {
        m_displayPending = m_threadInvoker.InvokeAsync(&m_displayCommand, false);
    }
}

} // namespace Zindel::GUI
