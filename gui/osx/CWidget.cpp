// The native view widget: its view creation, the methods its run-time class adds, drawing through its
// graphics, and the dispatch of Cocoa's messages to its targets.
#include "gui/osx/CWidget.h"

#include "core/graphics/I2DGraphics.h"
#include "graphics/CBitmap.h"
#include "graphics/CSimple2DRegion.h"
#include "graphics/IDrawSurface.h"
#include "gui/CCursor.h"
#include "gui/ILightWidget.h"
#include "gui/osx/CWidgetAdapter.h"
#include "gui/osx/CachedSelectors.h"
#include "gui/osx/NativeEvents.h"
#include "gui/osx/OSXGUIUtils.h"
#include "gui/osx/ObjCClasses.h"
#include "platform/AppKit/AppKit.h"
#include "platform/CoreFoundation/CFBase.h"
#include "platform/objc/message.h"
#include "platform/objc/runtime.h"

#include <vector>

namespace Zindel::GUI
{

namespace
{

using OSXGUIUtils::CKeepAlive;

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;

// Name of the pointer variable that CreateNativeClass adds for the CWidgetBase owner, next to
// kWidgetOwnerVariable.
constexpr const char* kWidgetBaseOwnerVariable = "m_GUIWidgetBaseMember";
// Objective-C type encoding: void return, self, _cmd, and a CGRect made of doubles.
constexpr const char* kDrawRectTypes = "v@:{CGRect={CGPoint=dd}{CGSize=dd}}";
// BOOL (char) return, self, _cmd, and one object argument.
constexpr const char* kAcceptsFirstMouseTypes = "c@:@";
using OSXGUIUtils::kArrowCursor;
// Bits per pixel of the offscreen bitmap.
constexpr int kBitmapDepth = 24;
// Full opacity, used when the offscreen bitmap is copied onto the view.
constexpr unsigned char kOpaque = 255;

// The NSEvent types the widget dispatches itself.
enum : NSEventType
{
    // Only these types are handled here. Move and exit events arrive through
    // OnNativeTrackingEvent, and every other type goes to CWidgetBase.
    kLeftMouseDown = 1,
    kLeftMouseUp = 2,
    kRightMouseDown = 3,
    kRightMouseUp = 4,
    kMouseMoved = 5,
    kLeftMouseDragged = 6,
    kRightMouseDragged = 7,
    kMouseExited = 9,
    kKeyDown = 10,
    kKeyUp = 11,
    kFlagsChanged = 12,
    kScrollWheel = 22,
    kOtherMouseDragged = 27,
};

// Each selector is registered once, when WidgetSelectors first builds its function-local static.
struct CWidgetSelectors
{
    const SEL initWithFrame_ = sel_registerName("initWithFrame:");
    const SEL addSubview_ = sel_registerName("addSubview:");
    const SEL release = sel_registerName("release");
    const SEL retain = sel_registerName("retain");
    const SEL type = sel_registerName("type");
    const SEL clickCount = sel_registerName("clickCount");
    const SEL modifierFlags = sel_registerName("modifierFlags");
    const SEL isOpaque = sel_registerName("isOpaque");
    const SEL isFlipped = sel_registerName("isFlipped");
    const SEL bounds = sel_registerName("bounds");
    const SEL superview = sel_registerName("superview");
    const SEL contentView = sel_registerName("contentView");
    const SEL convertPointToView_ = sel_registerName("convertPoint:toView:");
    const SEL convertPointFromView_ = sel_registerName("convertPoint:fromView:");
    const SEL locationInWindow = sel_registerName("locationInWindow");
    const SEL hitTest_ = sel_registerName("hitTest:");
    const SEL currentThread = sel_registerName("currentThread");
    const SEL currentContext = sel_registerName("currentContext");
    const SEL saveGraphicsState = sel_registerName("saveGraphicsState");
    const SEL restoreGraphicsState = sel_registerName("restoreGraphicsState");
    const SEL graphicsPort = sel_registerName("graphicsPort");
    const SEL getRectsBeingDrawnCount_ = sel_registerName("getRectsBeingDrawn:count:");
    const SEL drawRect_ = sel_registerName("drawRect:");
    const SEL viewDidMoveToWindow = sel_registerName("viewDidMoveToWindow");
    const SEL acceptsFirstMouse_ = sel_registerName("acceptsFirstMouse:");
};

const CWidgetSelectors& WidgetSelectors()
{
    static const CWidgetSelectors selectors;
    return selectors;
}

// The class above the one that brought the method in, so that a view without a widget gets its Cocoa
// class's behaviour even when its class derives from a run-time class.
Class SuperclassAbove(id object, SEL op, IMP imp)
{
    // The loop climbs while the superclass still resolves op to the same imp, then returns the
    // first class above whose implementation differs. For example, a subclass of the run-time
    // class derived from NSView climbs to the run-time class and returns NSView. A nil object
    // gives null.
    Class cls = object_getClass(object);
    while (cls != nullptr && class_getSuperclass(cls) != nullptr &&
           class_getMethodImplementation(class_getSuperclass(cls), op) == imp)
    {
        cls = class_getSuperclass(cls);
    }
    return cls != nullptr ? class_getSuperclass(cls) : nullptr;
}

// Whether the topmost view of the view's tree finds the view itself under the event's location.
bool IsViewUnderPointer(id view, id nsEvent)
{
    id topmost = view;
    // Climbs to the root view of the tree.
    for (id up = ZindelSend<id>(topmost, WidgetSelectors().superview); up != nil;
         up = ZindelSend<id>(topmost, WidgetSelectors().superview))
    {
        topmost = up;
    }
    const CGPoint location = ZindelSend<CGPoint>(nsEvent, WidgetSelectors().locationInWindow);
    // A nil view converts from window coordinates.
    const CGPoint point =
        ZindelSend<CGPoint>(topmost, WidgetSelectors().convertPointFromView_, location, (id)nil);
    // False when a subview of this view, or any view in front of it, is the deepest hit.
    return ZindelSend<id>(topmost, WidgetSelectors().hitTest_, point) == view;
}

// The rectangles drawRect: must repaint, in the view's toolkit coordinates; the drawn rectangle when the
// view lists none.
std::vector<C2DRectangle> DirtyRectangles(id view, const CGRect& drawn)
{
    const CGRect* rects = nullptr;
    NSInteger count = 0;
    // The view fills in a pointer to its own list of rectangles and their count.
    ZindelSend<void>(view, WidgetSelectors().getRectsBeingDrawnCount_, &rects, &count);
    std::vector<C2DRectangle> dirty;
    // No listed rectangles: the whole drawn rectangle is repainted.
    if (rects == nullptr || count <= 0)
    {
        dirty.push_back(OSXGUIUtils::FromNativeViewRect(view, drawn));
        return dirty;
    }
    dirty.reserve(static_cast<size_t>(count));
    for (NSInteger i = 0; i < count; ++i)
    {
        dirty.push_back(OSXGUIUtils::FromNativeViewRect(view, rects[i]));
    }
    return dirty;
}

} // namespace

// The C functions behind the methods that the view class adds; each finds its widget first.
struct CWidgetMethods
{
    // Null for views whose owner is not a CWidget, including views whose owner is another
    // CWidgetBase.
    static CWidget* WidgetOf(id view) { return dynamic_cast<CWidget*>(CWidgetBase::FromNativeView(view)); }

    static void DrawRect(id self, SEL op, CGRect rect)
    {
        const CKeepAlive keep(self);
        if (CWidget* widget = WidgetOf(self))
        {
            Private::COSXNativeDrawEvent event(self, op, rect);
            widget->OnDraw(event);
        }
    }

    // A widget answers from IsTransparent. A view without a widget gets the answer of the first
    // class above that does not use this function, so the call does not recurse into itself.
    static BOOL IsOpaque(id self, SEL op)
    {
        if (const CWidget* widget = WidgetOf(self))
        {
            return widget->IsTransparent() ? NO : YES;
        }
        Private::COSXNativeBoolReturnEvent event(self, op);
        event.CallSuper(SuperclassAbove(self, op, ZindelIMP(&CWidgetMethods::IsOpaque)));
        return event.GetResult();
    }

    // The widget gets the notification in place of the Cocoa class. Only a view without a widget
    // calls up to the class above.
    static void ViewDidMoveToWindow(id self, SEL op)
    {
        const CKeepAlive keep(self);
        Private::COSXNativeEvent event(self, op);
        if (CWidget* widget = WidgetOf(self))
        {
            widget->OnMovedToWindow(event);
            return;
        }
        event.CallSuper(SuperclassAbove(self, op, ZindelIMP(&CWidgetMethods::ViewDidMoveToWindow)));
    }

    // A click into an inactive window reaches a framework widget at once.
    static BOOL AcceptsFirstMouse(id self, SEL, id)
    {
        // Uses the general view-owner lookup rather than WidgetOf, so it answers for any framework
        // widget, not just CWidget.
        return OSXGUIUtils::GetWidgetOfNativeView(self) != nullptr ? YES : NO;
    }
};

// All three native targets are bound to this widget. HasNativeTargets checks whether the getters
// still return them.
CWidget::CWidget() : m_nativeEventsHandler(this), m_nativeMouseTarget(this), m_nativeKeyboardTarget(this)
{
    const CCursor arrow(OSXGUIUtils::CreateNativeCursor(kArrowCursor));
    SetCursor(&arrow);
}

// The view can outlive the widget, so its owner variable is cleared and no longer names a
// destroyed widget.
CWidget::~CWidget()
{
    m_offscreenBitmap.reset();
    if (const id view = static_cast<id>(GetSystemHandle()))
    {
        object_setInstanceVariable(view, kWidgetOwnerVariable, nullptr);
    }
}

// Checked in order: opacity below 1, then the graphics' own answer, then no view (transparent),
// then the Cocoa class's isOpaque.
bool CWidget::IsTransparent() const
{
    if (GetOpacity() < 1.0f)
    {
        return true;
    }
    if (const Graphics::I2DGraphics* graphics = GetGraphics())
    {
        return graphics->IsTransparent();
    }
    const id view = static_cast<id>(GetSystemHandle());
    if (view == nil)
    {
        return true;
    }
    // The Cocoa class's own answer, not the run-time class's (which asks this very function).
    Private::COSXNativeBoolReturnEvent event(view, WidgetSelectors().isOpaque);
    const_cast<CWidget*>(this)->WindowProc(event);
    return event.GetResult() == NO;
}

// Any mode other than 2 drops the bitmap. Mode 2 is the one in which OnDraw draws through the
// offscreen bitmap.
void CWidget::SetOffscreenMode(int mode)
{
    if (mode == m_offscreenMode)
    {
        return;
    }
    m_offscreenMode = mode;
    if (mode != 2)
    {
        m_offscreenBitmap.reset();
    }
}

void CWidget::SetSize(const C2DSize& size)
{
    // The graphics are resized here only while there is no view; with a view, only the base
    // class's SetSize runs.
    if (Graphics::I2DGraphics* graphics = GetGraphics(); graphics != nullptr && GetSystemHandle() == nullptr)
    {
        graphics->SetSize(size);
    }
    CWidgetRoot::SetSize(size);
}

bool CWidget::CreateInLightWidget(ILightWidget& parent)
{
    return CreateNativeViewInLightWidget(parent);
}

bool CWidget::CreateInWindow(IWindow& parent)
{
    return CreateNativeViewInWindow(parent);
}

bool CWidget::CreateInWidget(IWidget& parent)
{
    return CreateNativeView(parent);
}

// Fails without a host widget. Otherwise the view is placed at the light widget's window position
// inside the host.
bool CWidget::CreateNativeViewInLightWidget(ILightWidget& parent)
{
    IWidget* host = parent.GetHostWidget();
    if (host == nullptr)
    {
        return false;
    }
    Move(parent.GetWindowPosition());
    return CreateInWidget(*host);
}

bool CWidget::CreateNativeViewInWindow(IWindow& parent)
{
    // A window is not a view: the widget goes into the window's content view.
    const id window = OSXGUIUtils::AsNSWindow(parent.GetSystemHandle());
    const id contentView = ZindelSend<id>(window, WidgetSelectors().contentView);
    IWidget* container = CWidgetAdapter::GetAdapterForView(contentView);
    const bool created = container != nullptr && CreateInWidget(*container);
    // The window records this widget as its content even when creation failed.
    parent.SetContentWidget(this, false);
    return created;
}

// Returns false when the parent view is missing, the class or view cannot be made, a callback
// destroys the widget, or OnNativeCreate refuses.
bool CWidget::CreateNativeViewOfClass(void* parentView, Class cocoaClass, const char* shortName)
{
    if (GetSystemHandle() != nullptr)
    {
        DestroySystemObject();
    }
    // A view made without a parent would be deallocated at once while it names this widget as its owner.
    const id parent = OSXGUIUtils::AsNSView(parentView);
    // Checked again because DestroySystemObject might not have cleared the handle.
    if (parent == nil || GetSystemHandle() != nullptr)
    {
        return false;
    }
    const Class cls = GetOrCreateNativeClass(cocoaClass, shortName);
    if (cls == nullptr)
    {
        return false;
    }
    const C2DRectangle rect(GetPositionInWindow(), GetSize());
    const CGRect frame = OSXGUIUtils::ToNativeViewRect(parent, rect);
    const id view = ZindelSend<id>(class_createInstance(cls, 0), WidgetSelectors().initWithFrame_, frame);
    if (view == nil)
    {
        return false;
    }
    // The owner is set before any callback below, so a message sent to the view during them finds
    // its widget.
    OSXGUIUtils::SetNativeViewOwner(view, this);
    object_setInstanceVariable(view, kWidgetOwnerVariable, this);
    // The creation's own reference is released last, whatever the callbacks below do to the widget.
    const CKeepAlive creation(view);
    ZindelSend<void>(view, WidgetSelectors().release);

    const CDestroyWatch watch(*this);
    OSXGUIUtils::ShowView(view, IsVisible());
    OSXGUIUtils::SetViewEnabled(view, IsEnabled());
    // The parent's reference keeps the view alive once the creation's own reference is gone.
    ZindelSend<void>(parent, WidgetSelectors().addSubview_, view);
    if (watch.IsDestroyed())
    {
        return false;
    }
    // The handle is set only after the view sits in its parent.
    SetSystemHandle(view);
    // Applies the stored opacity to the new view.
    SetOpacity(GetOpacity());
    AttachThreadInvoker(ZindelSend<id>(objc_getClass("NSThread"), WidgetSelectors().currentThread));

    const Private::COSXOpenEvent open(rect);
    const bool accepted = OnNativeCreate(open);
    if (watch.IsDestroyed())
    {
        return false;
    }
    if (!accepted)
    {
        // A refused creation removes the view again.
        DestroySystemObject();
        return false;
    }
    // A callback replaced the view, so tracking and frame setup for this view are skipped and the
    // result is whether any system object exists.
    if (GetSystemHandle() != view)
    {
        return HasSystemObject();
    }
    StartNativeTracking();
    SetLastFrameSize(GetSize());
    ProcessFrameChange();
    if (watch.IsDestroyed())
    {
        return false;
    }
    NotifySizeChanged();
    return !watch.IsDestroyed() && HasSystemObject();
}

bool CWidget::CreateNativeViewInView(void* parentView)
{
    return CreateNativeViewOfClass(parentView, objc_getClass("NSView"), "CWidget");
}

bool CWidget::CreateNativeViewInWidget(IWidget& parent)
{
    return CreateNativeViewInView(parent.GetSystemHandle());
}

// Not mouse sensitive: never hit. Opaque: hit everywhere. Transparent: the graphics decide, and
// with no graphics the point counts as hit.
bool CWidget::HitTestPoint(const C2DPoint& point)
{
    if (!IsMouseSensitive())
    {
        return false;
    }
    if (!IsTransparent())
    {
        return true;
    }
    Graphics::I2DGraphics* graphics = GetGraphics();
    return graphics == nullptr || graphics->HitTest(point);
}

Graphics::IBitmap* CWidget::GetOffscreenBitmap()
{
    const C2DSize size = GetSize();
    // A size change drops the bitmap. For example, a 200x100 bitmap on a widget resized to 200x120
    // is replaced by a new 200x120 bitmap at 24 bits.
    if (m_offscreenBitmap != nullptr && m_offscreenBitmap->GetSize() != size)
    {
        m_offscreenBitmap.reset();
    }
    // An empty size returns null, since a mismatched bitmap was just dropped and a matching one is
    // never made.
    if (size.width <= 0 || size.height <= 0)
    {
        return m_offscreenBitmap.get();
    }
    if (m_offscreenBitmap == nullptr)
    {
        m_offscreenBitmap = std::make_unique<Graphics::CDIBBitmap>(size, kBitmapDepth);
    }
    return m_offscreenBitmap.get();
}

Graphics::I2DGraphics* CWidget::GetGraphics() const
{
    // No graphics here, so OnDraw leaves drawing to the Cocoa class and hit tests count any point
    // of a mouse-sensitive widget.
    return nullptr;
}

IWidgetEventsTarget& CWidget::GetEventsTarget()
{
    return m_nativeEventsHandler;
}

IMouseTarget& CWidget::GetMouseTarget()
{
    return m_nativeMouseTarget;
}

IKeyboardTarget& CWidget::GetKeyboardTarget()
{
    return m_nativeKeyboardTarget;
}

// Adds four methods that route Cocoa messages to the widget, plus two pointer-sized,
// 8-byte-aligned owner variables. Returns null if the base class could not make the class.
Class CWidget::CreateNativeClass(Class superclass, const char* fullName)
{
    const Class cls = CWidgetBase::CreateNativeClass(superclass, fullName);
    if (cls == nullptr)
    {
        return nullptr;
    }
    class_addMethod(cls, WidgetSelectors().drawRect_, ZindelIMP(&CWidgetMethods::DrawRect), kDrawRectTypes);
    OSXGUIUtils::AddCharResultMethod(cls, WidgetSelectors().isOpaque, ZindelIMP(&CWidgetMethods::IsOpaque));
    OSXGUIUtils::AddVoidMethod(cls, WidgetSelectors().viewDidMoveToWindow,
                               ZindelIMP(&CWidgetMethods::ViewDidMoveToWindow));
    class_addMethod(cls, WidgetSelectors().acceptsFirstMouse_, ZindelIMP(&CWidgetMethods::AcceptsFirstMouse),
                    kAcceptsFirstMouseTypes);
    class_addIvar(cls, kWidgetBaseOwnerVariable, sizeof(void*), 3, "^{CWidgetBase=}");
    class_addIvar(cls, kWidgetOwnerVariable, sizeof(void*), 3, "^{CWidget=}");
    return cls;
}

void CWidget::OnNativeInputEvent(INativeEvent& event)
{
    const id nsEvent = static_cast<id>(event.GetNSEvent());
    if (nsEvent == nil)
    {
        CWidgetBase::OnNativeInputEvent(event);
        return;
    }
    const NSEventType type = ZindelSend<NSEventType>(nsEvent, WidgetSelectors().type);
    switch (type)
    {
    case kLeftMouseDown:
    case kLeftMouseUp:
    case kRightMouseDown:
    case kRightMouseUp:
        DispatchMouseButton(event, static_cast<long>(type));
        return;
    case kLeftMouseDragged:
    case kRightMouseDragged:
    case kOtherMouseDragged:
    {
        // Drags change no button state; they report the state the presses left.
        const Private::COSXMouseEvent mouse(event, m_leftButtonDown, m_rightButtonDown, m_middleButtonDown);
        GetMouseTarget().OnMouseDrag(mouse);
        return;
    }
    case kKeyDown:
    case kKeyUp:
    {
        const Private::COSXKeyEvent key(event);
        // AcceptsKey may destroy the widget. A refused key goes on to CWidgetBase only while the
        // widget is alive.
        const CDestroyWatch watch(*this);
        if (!GetKeyboardTarget().AcceptsKey(key))
        {
            if (!watch.IsDestroyed())
            {
                CWidgetBase::OnNativeInputEvent(event);
            }
            return;
        }
        if (watch.IsDestroyed())
        {
            return;
        }
        if (type == kKeyDown)
        {
            GetKeyboardTarget().OnKeyDown(key);
        }
        else
        {
            GetKeyboardTarget().OnKeyUp(key);
        }
        return;
    }
    case kFlagsChanged:
        DispatchModifierChange(event);
        return;
    case kScrollWheel:
    {
        const Private::COSXMouseWheelEvent wheel(event);
        GetMouseTarget().OnMouseWheel(wheel);
        return;
    }
    default:
        CWidgetBase::OnNativeInputEvent(event);
        return;
    }
}

// A press with a click count of 2 or more is not reported as a button down. A release always
// reports button up, then a click or double click only if this widget saw the press. For example,
// in a double click the second press reports nothing and its release gives OnLeftButtonUp then
// OnLeftDoubleClick; a third click's release reports only the button up.
void CWidget::DispatchMouseButton(INativeEvent& event, long type)
{
    const NSInteger clicks =
        ZindelSend<NSInteger>(static_cast<id>(event.GetNSEvent()), WidgetSelectors().clickCount);
    const CDestroyWatch watch(*this);
    switch (type)
    {
    case kLeftMouseDown:
    {
        m_leftButtonDown = true;
        const Private::COSXMouseEvent mouse(event, m_leftButtonDown, m_rightButtonDown, m_middleButtonDown);
        if (clicks < 2)
        {
            GetMouseTarget().OnLeftButtonDown(mouse);
        }
        return;
    }
    case kLeftMouseUp:
    {
        const bool seen = m_leftButtonDown;
        m_leftButtonDown = false;
        const Private::COSXMouseEvent mouse(event, m_leftButtonDown, m_rightButtonDown, m_middleButtonDown);
        GetMouseTarget().OnLeftButtonUp(mouse);
        if (watch.IsDestroyed() || !seen)
        {
            return;
        }
        if (clicks < 2)
        {
            GetMouseTarget().OnLeftClick(mouse);
        }
        else if (clicks == 2)
        {
            GetMouseTarget().OnLeftDoubleClick(mouse);
        }
        return;
    }
    case kRightMouseDown:
    {
        // The press reports the button as it was before it.
        const Private::COSXMouseEvent mouse(event, m_leftButtonDown, m_rightButtonDown, m_middleButtonDown);
        m_rightButtonDown = true;
        if (clicks < 2)
        {
            GetMouseTarget().OnRightButtonDown(mouse);
        }
        return;
    }
    // Reached for right button releases, the only other type passed in.
    default:
    {
        const bool seen = m_rightButtonDown;
        m_rightButtonDown = false;
        const Private::COSXMouseEvent mouse(event, m_leftButtonDown, m_rightButtonDown, m_middleButtonDown);
        GetMouseTarget().OnRightButtonUp(mouse);
        if (watch.IsDestroyed() || !seen)
        {
            return;
        }
        if (clicks < 2)
        {
            GetMouseTarget().OnRightClick(mouse);
        }
        else if (clicks == 2)
        {
            GetMouseTarget().OnRightDoubleClick(mouse);
        }
        return;
    }
    }
}

// Compares the new flags with the last ones to find which modifier keys went down or up; the array
// holds two changes. Each change goes through AcceptsKey, and the event then reaches CWidgetBase
// if the widget survives.
void CWidget::DispatchModifierChange(INativeEvent& event)
{
    const unsigned long flags =
        ZindelSend<NSUInteger>(static_cast<id>(event.GetNSEvent()), WidgetSelectors().modifierFlags);
    Private::SModifierKeyChange changes[2];
    const int count = Private::GetModifierKeyChanges(m_lastModifierFlags, flags, changes);
    // Stored first, so that a flags change sent again from a target compares with these flags.
    m_lastModifierFlags = flags;
    const CDestroyWatch watch(*this);
    for (int i = 0; i < count && !watch.IsDestroyed(); ++i)
    {
        const Private::COSXModifierKeyEvent key(event, changes[i].keyCode);
        if (!GetKeyboardTarget().AcceptsKey(key) || watch.IsDestroyed())
        {
            continue;
        }
        if (changes[i].down)
        {
            GetKeyboardTarget().OnKeyDown(key);
        }
        else
        {
            GetKeyboardTarget().OnKeyUp(key);
        }
    }
    if (!watch.IsDestroyed())
    {
        CWidgetBase::OnNativeInputEvent(event);
    }
}

// A move over the widget reports enter, then a mouse-over change, then the move itself, so enter
// always comes before the first move. Leaving the hit area, or an exit event while the pointer is
// over the widget, reports leave once.
void CWidget::OnNativeTrackingEvent(INativeEvent& event)
{
    const id nsEvent = static_cast<id>(event.GetNSEvent());
    const id view = static_cast<id>(GetSystemHandle());
    if (nsEvent == nil || view == nil)
    {
        return;
    }
    const NSEventType type = ZindelSend<NSEventType>(nsEvent, WidgetSelectors().type);
    const CDestroyWatch watch(*this);
    if (type == kMouseMoved)
    {
        const Private::COSXMouseEvent mouse(event, m_leftButtonDown, m_rightButtonDown, m_middleButtonDown);
        // A view in front of the widget (a child, a sibling above) takes the pointer away as well.
        const bool inside =
            HitTestPoint(mouse.GetPosition()) && !watch.IsDestroyed() && IsViewUnderPointer(view, nsEvent);
        if (watch.IsDestroyed())
        {
            return;
        }
        if (inside)
        {
            if (!IsMouseOver())
            {
                SetMouseOverFlag(true);
                GetMouseTarget().OnMouseEnter(mouse);
                if (watch.IsDestroyed())
                {
                    return;
                }
                NotifyMouseOverChanged();
                if (watch.IsDestroyed())
                {
                    return;
                }
            }
            GetMouseTarget().OnMouseMove(mouse);
        }
        else if (IsMouseOver())
        {
            SetMouseOverFlag(false);
            GetMouseTarget().OnMouseLeave(mouse);
            if (!watch.IsDestroyed())
            {
                NotifyMouseOverChanged();
            }
        }
        return;
    }
    if (type == kMouseExited && IsMouseOver())
    {
        SetMouseOverFlag(false);
        GetMouseTarget().OnMouseLeave(Private::CEvent(event));
        if (!watch.IsDestroyed())
        {
            NotifyMouseOverChanged();
        }
    }
}

// The events target hears of the destruction before the base class detaches the invoker.
void CWidget::DetachThreadInvoker(INativeEvent& event)
{
    const CDestroyWatch watch(*this);
    GetEventsTarget().OnDestroy(Private::CEvent(event));
    if (!watch.IsDestroyed())
    {
        CWidgetBase::DetachThreadInvoker(event);
    }
}

// Size is reported before position; the position is skipped if the size handler destroyed the
// widget.
void CWidget::OnNativeFrameChanged()
{
    const CDestroyWatch watch(*this);
    GetEventsTarget().OnSize(Private::COSXSizeEvent(GetSize()));
    if (!watch.IsDestroyed())
    {
        GetEventsTarget().OnMove(Private::COSXPositionEvent(GetSystemHandle()));
    }
}

// Cocoa gives the point in the superview's coordinates, so it is converted into the view before
// the widget's own hit test. Only a result equal to this view is checked.
void CWidget::OnNativeHitTest(Private::COSXNativeHitTestEvent& event)
{
    const CDestroyWatch watch(*this);
    CWidgetBase::OnNativeHitTest(event);
    const id view = static_cast<id>(GetSystemHandle());
    if (watch.IsDestroyed() || view == nil || event.GetResult() != view)
    {
        return;
    }
    const id superview = ZindelSend<id>(view, WidgetSelectors().superview);
    const CGPoint inView =
        ZindelSend<CGPoint>(superview, WidgetSelectors().convertPointToView_, event.GetPoint(), view);
    const bool hit = HitTestPoint(OSXGUIUtils::FromNativeViewPoint(view, inView));
    if (!watch.IsDestroyed() && !hit)
    {
        // The transparent part lets the click through to what lies behind.
        event.SetResult(nil);
    }
}

bool CWidget::HasNativeTargets()
{
    // True only when no override replaced either the keyboard target or the mouse target.
    return &GetKeyboardTarget() == &m_nativeKeyboardTarget && &GetMouseTarget() == &m_nativeMouseTarget;
}

// A widget with replaced targets always takes the focus. One with native targets keeps the Cocoa
// answer.
void CWidget::OnNativeAcceptsFirstResponder(Private::COSXNativeBoolReturnEvent& event)
{
    if (HasNativeTargets())
    {
        CWidgetBase::OnNativeAcceptsFirstResponder(event);
        return;
    }
    event.SetResult(YES);
}

void CWidget::OnNativeBecomeFirstResponder(Private::COSXNativeBoolReturnEvent& event)
{
    const CDestroyWatch watch(*this);
    GetKeyboardTarget().OnFocusIn(event);
    // With native targets, the result stays as the target or Cocoa left it.
    if (!watch.IsDestroyed() && !HasNativeTargets())
    {
        event.SetResult(YES);
    }
}

void CWidget::OnNativeResignFirstResponder(Private::COSXNativeBoolReturnEvent& event)
{
    const CDestroyWatch watch(*this);
    GetKeyboardTarget().OnFocusOut(event);
    if (!watch.IsDestroyed() && !HasNativeTargets())
    {
        event.SetResult(YES);
    }
}

void CWidget::OnNativeEnabled(Private::COSXNativeBoolEvent& event)
{
    CWidgetBase::OnNativeEnabled(event);
    // The base class runs first, then the events target is told.
    GetEventsTarget().OnEnable(Private::COSXEnableEvent(event));
}

bool CWidget::OnNativeCreate(const IWindowCreateEvent& event)
{
    return GetEventsTarget().OnCreate(event);
}

void CWidget::OnDraw(Private::COSXNativeDrawEvent& event)
{
    Graphics::I2DGraphics* graphics = GetGraphics();
    if (graphics == nullptr)
    {
        // Without graphics, the Cocoa class draws the view.
        WindowProc(event);
        return;
    }
    const id view = static_cast<id>(GetSystemHandle());
    const id context = ZindelSend<id>(objc_getClass("NSGraphicsContext"), WidgetSelectors().currentContext);
    if (view == nil || context == nil)
    {
        return;
    }
    ZindelSend<void>(context, WidgetSelectors().saveGraphicsState);
    const auto port = static_cast<CGContextRef>(ZindelSend<void*>(context, WidgetSelectors().graphicsPort));
    // In an unflipped view, the y axis is turned and shifted by the view's height, so toolkit y=0
    // lands at native y=height (100 for a height of 100). The text matrix is inverted so glyphs
    // stay upright.
    if (ZindelSend<BOOL>(view, WidgetSelectors().isFlipped) == NO)
    {
        // Top-down coordinates from here on.
        const CGRect bounds = ZindelSend<CGRect>(view, WidgetSelectors().bounds);
        CGContextSetTextMatrix(port, CGAffineTransformMake(1, 0, 0, -1, 0, 0));
        CGContextTranslateCTM(port, 0, bounds.size.height);
        CGContextScaleCTM(port, 1, -1);
    }
    // The surface takes a reference of its own, which it hands back before it goes.
    CFRetain(port);
    std::unique_ptr<Graphics::IAdaptedDrawSurface> surface(Graphics::CreateDrawSurface(port));
    if (surface == nullptr)
    {
        // No surface took the extra reference, so it is released here.
        CGContextRelease(port);
    }
    else
    {
        const std::vector<C2DRectangle> dirty = DirtyRectangles(view, event.GetRect());
        // Starts from an empty rectangle and adds every dirty rectangle to it.
        Graphics::CSimple2DRegion region{C2DRectangle()};
        for (const C2DRectangle& rect : dirty)
        {
            region.Union(rect);
        }
        const CDestroyWatch watch(*this);
        if (m_offscreenMode == 2)
        {
            if (Graphics::IBitmap* bitmap = GetOffscreenBitmap())
            {
                // A transparent widget starts from a cleared bitmap, so earlier frames do not show
                // through.
                if (IsTransparent())
                {
                    bitmap->Clear();
                }
                if (std::unique_ptr<Graphics::IDrawSurface> offscreen(bitmap->CreateSurface()); offscreen)
                {
                    graphics->Draw(*offscreen, &region);
                }
                if (!watch.IsDestroyed())
                {
                    // Only the dirty rectangles are copied, each at the same corner in the bitmap
                    // and on the view.
                    for (const C2DRectangle& rect : dirty)
                    {
                        const C2DPoint corner(rect.x, rect.y);
                        surface->DrawBitmap(*bitmap, corner, corner, C2DSize(rect.width, rect.height),
                                            kOpaque);
                    }
                }
            }
        }
        else
        {
            graphics->Draw(*surface, &region);
        }
        CGContextRelease(surface->DetachNativeContext());
    }
    // Restored on every path that saved the graphics state, even when no surface was made.
    ZindelSend<void>(context, WidgetSelectors().restoreGraphicsState);
}

void* CWidget::OnMovedToWindow(INativeEvent& event)
{
    return GetEventsTarget().OnWindowChanged(Private::CEvent(event));
}

} // namespace Zindel::GUI
