// Delivery of input events: the responder chain's defaults, tracking areas, a window's sendEvent: and the
// harness entry that posts an event to a window.
#include "platform/AppKit/AppKitPrivate.h"
#include "platform/AppKit/NSAlert.h"
#include "platform/AppKit/NSApplication.h"
#include "platform/AppKit/NSTrackingArea.h"
#include "platform/AppKit/NSView.h"
#include "platform/AppKit/ZindelAppKitHooks.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace Zindel::Platform::AppKit
{

namespace
{

struct CTrackingAreaState
{
    static constexpr const char* kClassName = "NSTrackingArea";
    static constexpr const char* kSuperclassName = nullptr;
    static void AddMethods(Class cls);

    CTrackingAreaState() = default;
    CTrackingAreaState(const CTrackingAreaState&) = delete;
    CTrackingAreaState& operator=(const CTrackingAreaState&) = delete;
    // Clear drops the reference that Assign took on userInfo in
    // initWithRect:options:owner:userInfo:, so an area frees its userInfo when it goes.
    ~CTrackingAreaState() { Clear(userInfo); }

    // In the coordinates of the view the area is installed in: IsPointerInside converts the
    // pointer into that view before testing this rectangle.
    NSRect rect{};
    NSTrackingAreaOptions options = 0;
    // Not retained.
    id owner = nullptr;
    // Retained.
    id userInfo = nullptr;
    // The view the area is installed in, nil when none; not retained (the view holds the area).
    id view = nullptr;
    // The pointer was inside at the last update.
    bool inside = false;
};

// Callers treat a null answer as "not a tracking area" and do nothing with it.
CTrackingAreaState* AreaState(id area)
{
    return GetState<CTrackingAreaState>(area);
}

// Holds one reference for the length of a scope, so that a receiver released by its own message lives
// until the message returns.
class CKeepAlive
{
public:
    // A nil object is allowed and holds nothing.
    explicit CKeepAlive(id object) : m_object(object)
    {
        if (m_object != nullptr)
        {
            CFRetain(m_object);
        }
    }
    CKeepAlive(const CKeepAlive&) = delete;
    CKeepAlive& operator=(const CKeepAlive&) = delete;
    ~CKeepAlive()
    {
        if (m_object != nullptr)
        {
            CFRelease(m_object);
        }
    }

private:
    const id m_object;
};

// The receiver is retained across the send, so a receiver that releases itself while handling the
// event stays alive until the handler returns.
void Deliver(id receiver, SEL op, id event)
{
    const CKeepAlive keep(receiver);
    ZindelSend<void>(receiver, op, event);
}

// A chain that loops back on itself (someone set a next responder badly) ends here instead of in a stack
// overflow.
constexpr int kMaxResponderDepth = 256;
// Counts, per thread, how many forwards are nested on the stack right now.
thread_local int t_responderDepth = 0;

// NSResponder's answer to every event message: the next responder's.
void PassToNextResponder(id self, SEL op, id event)
{
    // Once 256 forwards are nested, the message is dropped silently instead of going further.
    if (t_responderDepth >= kMaxResponderDepth)
    {
        return;
    }
    const id next = ZindelSend<id>(self, Sel("nextResponder"));
    // The depth limit covers longer cycles; a responder that names itself as next is stopped here
    // at once.
    if (next == nullptr || next == self)
    {
        return;
    }
    ++t_responderDepth;
    ZindelSend<void>(next, op, event);
    --t_responderDepth;
}

// The 17 messages NSResponder answers by forwarding. Besides the ones MessageFor returns, the list
// holds mouseMoved:, mouseEntered:, mouseExited: and cursorUpdate:, which reach responders only
// when some code sends them directly, as TellOwner does.
const char* const kEventMessages[] = {
    "mouseDown:",    "mouseDragged:",   "mouseUp:",           "rightMouseDown:", "rightMouseDragged:",
    "rightMouseUp:", "otherMouseDown:", "otherMouseDragged:", "otherMouseUp:",   "mouseMoved:",
    "mouseEntered:", "mouseExited:",    "scrollWheel:",       "keyDown:",        "keyUp:",
    "flagsChanged:", "cursorUpdate:",
};

// The message that delivers an event of the type; null for types that are not delivered as one.
const char* MessageFor(NSEventType type)
{
    // NSMouseMoved maps to null here: sendEvent: handles moves through tracking areas and tooltips
    // rather than sending a message to a view.
    switch (type)
    {
    case NSLeftMouseDown:
        return "mouseDown:";
    case NSLeftMouseUp:
        return "mouseUp:";
    case NSRightMouseDown:
        return "rightMouseDown:";
    case NSRightMouseUp:
        return "rightMouseUp:";
    case NSLeftMouseDragged:
        return "mouseDragged:";
    case NSRightMouseDragged:
        return "rightMouseDragged:";
    case NSOtherMouseDown:
        return "otherMouseDown:";
    case NSOtherMouseUp:
        return "otherMouseUp:";
    case NSOtherMouseDragged:
        return "otherMouseDragged:";
    case NSScrollWheel:
        return "scrollWheel:";
    case NSKeyDown:
        return "keyDown:";
    case NSKeyUp:
        return "keyUp:";
    case NSFlagsChanged:
        return "flagsChanged:";
    default:
        return nullptr;
    }
}

bool IsPress(NSEventType type)
{
    return type == NSLeftMouseDown || type == NSRightMouseDown || type == NSOtherMouseDown;
}

bool IsRelease(NSEventType type)
{
    return type == NSLeftMouseUp || type == NSRightMouseUp || type == NSOtherMouseUp;
}

bool IsDrag(NSEventType type)
{
    return type == NSLeftMouseDragged || type == NSRightMouseDragged || type == NSOtherMouseDragged;
}

// Key and modifier events are left out; ZindelAppKitPostEvent moves the global mouse location only
// for these types.
bool IsMouseEvent(NSEventType type)
{
    return IsPress(type) || IsRelease(type) || IsDrag(type) || type == NSMouseMoved || type == NSScrollWheel;
}

// The owner is kept raw and userInfo through Assign. A receiver with no area state is answered
// unchanged.
id InitTrackingArea(id self, SEL, NSRect rect, NSTrackingAreaOptions options, id owner, id userInfo)
{
    if (CTrackingAreaState* state = AreaState(self))
    {
        state->rect = rect;
        state->options = options;
        state->owner = owner;
        Assign(state->userInfo, userInfo);
    }
    return self;
}

// One getter per field. A receiver that is not a tracking area gets a value-initialized T: a zero
// rect, no options, or nil.
template <class T, T CTrackingAreaState::*Field>
T AreaField(id self, SEL)
{
    const CTrackingAreaState* state = AreaState(self);
    return state != nullptr ? state->*Field : T();
}

// Only an area installed in this very view is removed; any other call does nothing. The view's
// reference is released last, because it may be the final one and free the area along with its
// state.
void RemoveTrackingArea(id self, SEL, id area)
{
    CViewState* view = ViewState(self);
    CTrackingAreaState* state = AreaState(area);
    if (view == nullptr || state == nullptr || state->view != self)
    {
        return;
    }
    auto& areas = view->trackingAreas;
    // Removes every copy, although AddTrackingArea keeps at most one per view.
    areas.erase(std::remove(areas.begin(), areas.end(), area), areas.end());
    view->trackingAreasArray.Changed();
    state->view = nullptr;
    state->inside = false;
    CFRelease(area);
}

// A view that already holds the area ignores a second add, so each view holds one reference per
// area. The retain comes before the area is taken from its old view, since that removal releases
// the old view's reference and could otherwise free the area midway. An area in no view makes the
// removal do nothing.
void AddTrackingArea(id self, SEL, id area)
{
    CViewState* view = ViewState(self);
    CTrackingAreaState* state = AreaState(area);
    if (view == nullptr || state == nullptr || state->view == self)
    {
        return;
    }
    CFRetain(area);
    RemoveTrackingArea(state->view, nullptr, area);
    view->trackingAreas.push_back(area);
    view->trackingAreasArray.Changed();
    state->view = self;
    // Reset so that the next update reports an entry if the pointer is already inside the new
    // view's area.
    state->inside = false;
}

id TrackingAreas(id self, SEL)
{
    CViewState* view = ViewState(self);
    return view != nullptr ? view->trackingAreasArray.Answer(view->trackingAreas) : nullptr;
}

// The view's default updateTrackingAreas does nothing.
void DoNothing(id, SEL) {}

// The default acceptsFirstMouse: answer. PressReceiver asks it only for a click that makes its
// window key, so by default that click is swallowed.
BOOL AnswerNoToEvent(id, SEL, id)
{
    return NO;
}

// The part of the view's bounds that its ancestors do not clip away, in the view's coordinates.
NSRect VisibleRect(id view)
{
    NSRect visible = ZindelSend<NSRect>(view, Sel("bounds"));
    for (id ancestor = ViewState(view)->superview; ancestor != nullptr;
         ancestor = ViewState(ancestor)->superview)
    {
        const NSRect bounds = ZindelSend<NSRect>(ancestor, Sel("bounds"));
        visible = CGRectIntersection(visible,
                                     ZindelSend<NSRect>(ancestor, Sel("convertRect:toView:"), bounds, view));
    }
    return CGRectIsNull(visible) ? NSRect{} : visible;
}

// With neither option set, an area is always active. ActiveWhenFirstResponder compares the
// window's first responder with the area's view, not with its owner.
bool IsAreaActive(const CTrackingAreaState& area, id window)
{
    if ((area.options & NSTrackingActiveInKeyWindow) != 0 &&
        ZindelSend<BOOL>(window, Sel("isKeyWindow")) == NO)
    {
        return false;
    }
    if ((area.options & NSTrackingActiveWhenFirstResponder) != 0 &&
        ZindelSend<id>(window, Sel("firstResponder")) != area.view)
    {
        return false;
    }
    return true;
}

// The location is in the window's base coordinates; passing nil to convertPoint:fromView: converts
// from the window. In a flipped view NSMouseInRect takes y in (minY, maxY]: for a rect with y from
// 0 to 10, a pointer at y 10 is inside and one at y 0 is not.
bool IsPointerInside(const CTrackingAreaState& area, id window, NSPoint location)
{
    const id view = area.view;
    if (ZindelSend<BOOL>(view, Sel("isHiddenOrHasHiddenAncestor")) != NO || !IsAreaActive(area, window))
    {
        return false;
    }
    // NSTrackingInVisibleRect ignores the stored rect and recomputes the visible part of the view
    // at each update.
    const NSRect rect = (area.options & NSTrackingInVisibleRect) != 0 ? VisibleRect(view) : area.rect;
    const NSPoint local = ZindelSend<NSPoint>(view, Sel("convertPoint:fromView:"), location, (id) nullptr);
    return NSMouseInRect(local, rect, ZindelSend<BOOL>(view, Sel("isFlipped"))) != NO;
}

// The tracking areas of the tree's views, parent before children, each retained until the list goes.
class CAreaList
{
public:
    // A snapshot taken before any owner runs. Its retains keep an area alive when an owner removes
    // it, or removes its view, during a callback. Order is depth first: a view's areas, then each
    // subview's in subview order.
    explicit CAreaList(id root) { Collect(root); }
    CAreaList(const CAreaList&) = delete;
    CAreaList& operator=(const CAreaList&) = delete;
    ~CAreaList()
    {
        for (const id area : areas)
        {
            CFRelease(area);
        }
    }

    std::vector<id> areas;

private:
    void Collect(id view)
    {
        const CViewState* state = ViewState(view);
        if (state == nullptr)
        {
            return;
        }
        for (const id area : state->trackingAreas)
        {
            CFRetain(area);
            areas.push_back(area);
        }
        for (const id subview : state->subviews)
        {
            Collect(subview);
        }
    }
};

// Tells the owner of an area that is still installed.
void TellOwner(id area, const char* message, id event)
{
    // Checked at delivery time, so an area that an earlier owner's callback removed is not told.
    // The area does not retain its owner, but Deliver retains it for the call.
    const CTrackingAreaState* state = AreaState(area);
    if (state != nullptr && state->view != nullptr)
    {
        Deliver(state->owner, Sel(message), event);
    }
}

// The crossing event copies location and modifiers from the event that caused it. The area goes to
// NewEvent with the fields. The caller must release the returned reference.
id NewCrossingEvent(NSEventType type, id event, id window, id area)
{
    ZindelAppKitEventFields fields{};
    fields.type = type;
    fields.locationInWindow = ZindelSend<NSPoint>(event, Sel("locationInWindow"));
    fields.modifierFlags = ZindelSend<NSUInteger>(event, Sel("modifierFlags"));
    fields.window = window;
    return NewEvent(fields, area);
}

// Exits first, then entries, then moves, each against the state before any owner ran.
void UpdateTrackingAreas(id window, id root, id event, NSEventType type)
{
    const CAreaList list(root);
    const NSPoint location = ZindelSend<NSPoint>(event, Sel("locationInWindow"));
    std::vector<id> exited;
    std::vector<id> entered;
    std::vector<id> moved;
    for (const id area : list.areas)
    {
        CTrackingAreaState* state = AreaState(area);
        // During a drag, an area without NSTrackingEnabledDuringMouseDrag is skipped entirely. Its
        // inside flag stays as it was before the drag, so a crossing made while dragging is
        // reported by the first move after the drag.
        if (state->view == nullptr ||
            (IsDrag(type) && (state->options & NSTrackingEnabledDuringMouseDrag) == 0))
        {
            continue;
        }
        const bool inside = IsPointerInside(*state, window, location);
        // For example, an area with only NSTrackingMouseEnteredAndExited gets mouseEntered: on the
        // first move inside, nothing on later moves inside, and mouseExited: on the first move
        // out.
        if (inside != state->inside && (state->options & NSTrackingMouseEnteredAndExited) != 0)
        {
            (inside ? entered : exited).push_back(area);
        }
        state->inside = inside;
        // mouseMoved: goes only for true move events, never for drags, even when an area is
        // enabled during drags.
        if (inside && type == NSMouseMoved && (state->options & NSTrackingMouseMoved) != 0)
        {
            moved.push_back(area);
        }
    }
    // Exits go before entries, so a pointer passing between two adjacent areas reports leaving the
    // old one before entering the new one.
    for (const id area : exited)
    {
        const id crossing = NewCrossingEvent(NSMouseExited, event, window, area);
        TellOwner(area, "mouseExited:", crossing);
        CFRelease(crossing);
    }
    for (const id area : entered)
    {
        const id crossing = NewCrossingEvent(NSMouseEntered, event, window, area);
        TellOwner(area, "mouseEntered:", crossing);
        CFRelease(crossing);
    }
    for (const id area : moved)
    {
        TellOwner(area, "mouseMoved:", event);
    }
}

// The content view's superview. Hit tests and tracking start there, so they also cover views above
// the content view.
id RootView(id window)
{
    return ZindelSend<id>(ZindelSend<id>(window, Sel("contentView")), Sel("superview"));
}

bool IsViewInWindow(id view, id window)
{
    const CViewState* state = ViewState(view);
    return state != nullptr && state->window == window;
}

// The receiver of a press: the view hit, or the window. Nil when the press is swallowed: a first click
// into a window that only now became key, on a view that does not take first clicks.
id PressReceiver(id window, id event, NSEventType type)
{
    const id root = RootView(window);
    const NSPoint location = ZindelSend<NSPoint>(event, Sel("locationInWindow"));
    const id view = ZindelSend<id>(root, Sel("hitTest:"), location);
    if (ZindelSend<BOOL>(window, Sel("isKeyWindow")) == NO &&
        ZindelSend<BOOL>(window, Sel("canBecomeKeyWindow")) != NO)
    {
        ZindelSend<void>(window, Sel("makeKeyWindow"));
        if (view != nullptr && ZindelSend<BOOL>(view, Sel("acceptsFirstMouse:"), event) == NO)
        {
            return nullptr;
        }
    }
    if (view == nullptr)
    {
        return window;
    }
    // Only a left press moves focus; right and other presses go to the hit view and leave the
    // first responder alone. The answer of makeFirstResponder: is not used.
    if (type == NSLeftMouseDown && ZindelSend<id>(window, Sel("firstResponder")) != view &&
        ZindelSend<BOOL>(view, Sel("acceptsFirstResponder")) != NO)
    {
        ZindelSend<BOOL>(window, Sel("makeFirstResponder:"), view);
    }
    // Becoming first responder may have taken the view out of the window.
    return IsViewInWindow(view, window) ? view : nullptr;
}

// Events sent to a closing window, and objects that are not events, are ignored. The window and
// the event are both retained for the whole delivery, because handlers may close the window or
// drop the event.
void SendEvent(id self, SEL, id event)
{
    CWindowEvents* events = WindowEvents(self);
    if (events == nullptr || events->closing || !IsKindOf(event, Classes().event))
    {
        return;
    }
    const CKeepAlive keepWindow(self);
    const CKeepAlive keepEvent(event);
    const NSEventType type = ZindelSend<NSEventType>(event, Sel("type"));
    const char* message = MessageFor(type);
    // Tooltips hide on presses, releases, drags, scrolling and key presses, but not on key
    // releases, modifier changes or moves.
    if (IsPress(type) || IsRelease(type) || IsDrag(type) || type == NSScrollWheel || type == NSKeyDown)
    {
        HideToolTip();
    }
    if (IsPress(type))
    {
        const id receiver = PressReceiver(self, event, type);
        // The target is stored even when it is nil, so the drags and the release that follow a
        // swallowed press reach nobody.
        events->mouseTarget = receiver;
        // closing is checked again because making the window key or moving focus may have started
        // closing it.
        if (receiver != nullptr && !events->closing)
        {
            Deliver(receiver, Sel(message), event);
        }
        return;
    }
    if (IsDrag(type) || IsRelease(type))
    {
        // Drags and releases go to whoever received the press, not to the view now under the
        // pointer.
        const id receiver = events->mouseTarget;
        if (IsRelease(type))
        {
            // The target is cleared before the release is delivered. A press posted from inside
            // the release handler therefore starts a fresh target that is not wiped afterwards.
            events->mouseTarget = nullptr;
        }
        if (receiver != nullptr)
        {
            Deliver(receiver, Sel(message), event);
        }
        // Only drags update tracking areas, and only after the drag is delivered. A release leaves
        // them as they are until the next move.
        if (IsDrag(type) && !events->closing)
        {
            UpdateTrackingAreas(self, RootView(self), event, type);
        }
        return;
    }
    switch (type)
    {
    case NSMouseMoved:
        UpdateTrackingAreas(self, RootView(self), event, type);
        if (!events->closing)
        {
            TrackToolTip(self, ZindelSend<NSPoint>(event, Sel("locationInWindow")));
        }
        break;
    // A scroll goes to the view under the pointer, or to the window when nothing is hit, without
    // changing key window or focus.
    case NSScrollWheel:
    {
        const NSPoint location = ZindelSend<NSPoint>(event, Sel("locationInWindow"));
        const id view = ZindelSend<id>(RootView(self), Sel("hitTest:"), location);
        Deliver(view != nullptr ? view : self, Sel(message), event);
        break;
    }
    case NSKeyDown:
    case NSKeyUp:
    case NSFlagsChanged:
    {
        const id responder = ZindelSend<id>(self, Sel("firstResponder"));
        Deliver(responder != nullptr ? responder : self, Sel(message), event);
        break;
    }
    // Types that MessageFor does not map, such as posted entered or exited events, are dropped.
    default:
        break;
    }
}

} // namespace

// The class gets its init and read-only getters. Only addTrackingArea:, removeTrackingArea: and
// ReleaseTrackingAreas change an area's view and inside.
void CTrackingAreaState::AddMethods(Class area)
{
    AddMethod(area, "initWithRect:options:owner:userInfo:", ZindelIMP(&InitTrackingArea));
    AddMethod(area, "rect", ZindelIMP(&AreaField<NSRect, &CTrackingAreaState::rect>));
    AddMethod(area, "options", ZindelIMP(&AreaField<NSTrackingAreaOptions, &CTrackingAreaState::options>));
    AddMethod(area, "owner", ZindelIMP(&AreaField<id, &CTrackingAreaState::owner>));
    AddMethod(area, "userInfo", ZindelIMP(&AreaField<id, &CTrackingAreaState::userInfo>));
}

// Used when a view lets go of all its areas at once. Each area is detached first, so that
// TellOwner and removeTrackingArea: treat it as uninstalled if anyone still holds it. Then the
// view's references are released.
void ReleaseTrackingAreas(CViewState& state)
{
    for (const id area : state.trackingAreas)
    {
        if (CTrackingAreaState* areaState = AreaState(area))
        {
            areaState->view = nullptr;
            areaState->inside = false;
        }
        CFRelease(area);
    }
    state.trackingAreas.clear();
    state.trackingAreasArray.Changed();
}

// Every message in kEventMessages gets the forwarding default.
void AddResponderEventMethods(Class responder)
{
    for (const char* message : kEventMessages)
    {
        AddMethod(responder, message, ZindelIMP(&PassToNextResponder));
    }
}

void AddViewEventMethods(Class view)
{
    AddMethod(view, "addTrackingArea:", ZindelIMP(&AddTrackingArea));
    AddMethod(view, "removeTrackingArea:", ZindelIMP(&RemoveTrackingArea));
    AddMethod(view, "trackingAreas", ZindelIMP(&TrackingAreas));
    AddMethod(view, "updateTrackingAreas", ZindelIMP(&DoNothing));
    AddMethod(view, "acceptsFirstMouse:", ZindelIMP(&AnswerNoToEvent));
}

void AddWindowEventMethods(Class window)
{
    AddMethod(window, "sendEvent:", ZindelIMP(&SendEvent));
}

void BuildEventClasses(SClasses& classes)
{
    classes.trackingArea = GetStateClass<CTrackingAreaState>();
}

namespace
{

// The last press posted on this thread, for counting clicks. Its window is known by serial, so a press in
// a new window at a dead window's address never continues the dead window's clicks.
struct SLastPress
{
    // Zero never matches, because CountClicks requires a nonzero serial and NewWindowSerial starts
    // at 1.
    uint64_t windowSerial = 0;
    NSEventType type = 0;
    CFAbsoluteTime time = 0;
    NSPoint location{};
    // Zero until the thread's first press, so that press can never continue a run of clicks.
    NSInteger count = 0;
};

SLastPress& LastPress()
{
    thread_local SLastPress last;
    return last;
}

// The press type of a button's press or release.
NSEventType PressOf(NSEventType type)
{
    switch (type)
    {
    case NSLeftMouseUp:
        return NSLeftMouseDown;
    case NSRightMouseUp:
        return NSRightMouseDown;
    case NSOtherMouseUp:
        return NSOtherMouseDown;
    default:
        return type;
    }
}

// A release uses the count it was given, else the count of its button's last press in the same
// window, else 1, and it does not update the record. A press uses the count it was given, else it
// continues the run. For example, a first press at (10, 10) counts 1. A second press of the same
// button at (11, 10) counts 2 if it is within the double-click distance and interval, and 1 if it
// is not.
NSInteger CountClicks(const ZindelAppKitEventFields& fields)
{
    SLastPress& last = LastPress();
    const NSEventType press = PressOf(fields.type);
    const CWindowEvents* events = WindowEvents(fields.window);
    const uint64_t serial = events != nullptr ? events->serial : 0;
    const bool sameButton =
        serial != 0 && last.windowSerial == serial && last.type == press && last.count > 0;
    if (IsRelease(fields.type))
    {
        return fields.clickCount != 0 ? fields.clickCount : (sameButton ? last.count : 1);
    }
    const CFAbsoluteTime now = CFAbsoluteTimeGetCurrent();
    NSInteger count = fields.clickCount;
    if (count == 0)
    {
        const CGFloat dx = fields.locationInWindow.x - last.location.x;
        const CGFloat dy = fields.locationInWindow.y - last.location.y;
        const bool near = std::hypot(dx, dy) <= ZindelAppKitDoubleClickDistance;
        // If the clock runs backwards, the press is not counted as soon and starts a new run.
        const bool soon = now >= last.time && now - last.time <= ZindelAppKitDoubleClickInterval;
        count = sameButton && near && soon ? last.count + 1 : 1;
    }
    // Even a press that came with its own count is recorded. After a posted press with count 3,
    // the next near and soon press of that button counts 4.
    last = SLastPress{serial, press, now, fields.locationInWindow, count};
    return count;
}

} // namespace

// Relaxed ordering is enough because only uniqueness matters. Counting starts at 1, so 0 stays
// free to mean "no window".
uint64_t NewWindowSerial()
{
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

} // namespace Zindel::Platform::AppKit

using namespace Zindel::Platform::AppKit;

// Returns false, posting nothing, for null fields, a window without event state, a closing window,
// or a window blocked by a modal session. Otherwise it returns true, even when sendEvent: drops
// the event.
bool ZindelAppKitPostEvent(const ZindelAppKitEventFields* fields)
{
    if (fields == nullptr)
    {
        return false;
    }
    const CWindowEvents* events = WindowEvents(fields->window);
    if (events == nullptr || events->closing)
    {
        return false;
    }
    const id window = fields->window;
    // A dialog under the window it opened modally (a panel, a question) takes no input until that ends.
    if (RunsModalSession(window) && ZindelSend<id>(NSApp, Sel("modalWindow")) != window)
    {
        return false;
    }
    const CKeepAlive keepWindow(window);
    if (IsMouseEvent(fields->type))
    {
        // The global mouse location is moved to the posted spot in screen coordinates before
        // delivery, so handlers that read it see where the event happened.
        ZindelAppKitSetMouseLocation(
            ZindelSend<NSPoint>(window, Sel("convertBaseToScreen:"), fields->locationInWindow));
    }
    // A copy, so the caller's fields stay untouched. Only presses and releases get a computed
    // click count.
    ZindelAppKitEventFields counted = *fields;
    if (IsPress(fields->type) || IsRelease(fields->type))
    {
        counted.clickCount = CountClicks(*fields);
    }
    // The new event has no tracking area. Its one reference is released after sendEvent:, which
    // holds its own reference while it runs.
    const id event = NewEvent(counted, nullptr);
    ZindelSend<void>(window, Sel("sendEvent:"), event);
    CFRelease(event);
    return true;
}
