// NSWindow and NSPanel: frames, the root and content views, titles, alpha and levels, the application's
// window list and key window, first responders and child windows.
#include "platform/AppKit/NSWindow.h"
#include "platform/AppKit/AppKitPrivate.h"
#include "platform/AppKit/ControlLook.h"
#include "platform/AppKit/NSAlert.h"
#include "platform/AppKit/ZindelAppKitHooks.h"
#include "platform/Foundation/NSNotificationCenter.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace Zindel::Platform::AppKit
{

namespace
{

constexpr NSUInteger kStandardButtonCount = 3;

struct CWindowState
{
    static constexpr const char* kClassName = "NSWindow";
    static constexpr const char* kSuperclassName = "NSResponder";
    static void AddMethods(Class cls);

    CWindowState() = default;
    CWindowState(const CWindowState&) = delete;
    CWindowState& operator=(const CWindowState&) = delete;
    // Takes the window out of the application's list, its parent and its children, and lets go of its
    // views and title.
    ~CWindowState();

    // The window itself, once initialised.
    id self = nullptr;
    NSRect frame{};
    NSUInteger styleMask = 0;
    NSBackingStoreType backing = NSBackingStoreBuffered;
    // Told by whoever made the window; else from its style.
    std::optional<EWindowRole> role;
    // Retained; holds the content view and the standard buttons.
    id root = nullptr;
    // Held by the root.
    id content = nullptr;
    id buttons[kStandardButtonCount] = {};
    // Retained NSString.
    id title = nullptr;
    CGFloat alpha = 1;
    bool opaque = true;
    NSInteger level = NSNormalWindowLevel;
    bool visible = false;
    // Not retained, as in Cocoa; cleared when its view leaves the window.
    id firstResponder = nullptr;
    // Neither retained: a window leaving takes itself out of both.
    id parent = nullptr;
    std::vector<std::pair<id, NSWindowOrderingMode>> children;
    CAnsweredArray childrenArray;
    bool releasedWhenClosed = true;
    // Set by close until the window is ordered in again: a second close does nothing (it would release
    // the window twice).
    bool closed = false;
    NSInteger number = 0;
    CWindowEvents events;
    // Retained; the cell that Return clicks.
    id defaultButtonCell = nullptr;
    CWindowDisplay display;
    // Tab visits every control, not only the text fields.
    bool tabReachesEveryControl = false;
};

// The application's windows: the visible ones front to back, and the key window. Not retained: a window
// takes itself out when it goes.
struct SApplication
{
    std::vector<id> ordered;
    id key = nullptr;
    NSInteger nextNumber = 1;
};

SApplication& Application()
{
    static SApplication* const application = new SApplication();
    return *application;
}

CWindowState* WindowState(id window)
{
    return GetState<CWindowState>(window);
}

} // namespace

void SetWindowRole(id window, EWindowRole role)
{
    if (CWindowState* state = WindowState(window))
    {
        state->role = role;
    }
}

EWindowRole WindowRole(id window)
{
    const CWindowState* state = WindowState(window);
    if (state == nullptr || state->role.has_value())
    {
        return state != nullptr ? *state->role : EWindowRole::PopUp;
    }
    return (state->styleMask & (NSTitledWindowMask | NSUtilityWindowMask)) == NSTitledWindowMask
               ? EWindowRole::Dialog
               : EWindowRole::PopUp;
}

namespace
{

CGFloat TitleBarHeight(NSUInteger styleMask)
{
    return (styleMask & NSTitledWindowMask) != 0 ? ZindelAppKitTitleBarHeight : 0;
}

NSRect ContentRectForFrame(NSRect frame, NSUInteger styleMask)
{
    frame.size.height -= TitleBarHeight(styleMask);
    return frame;
}

NSRect FrameForContentRect(NSRect content, NSUInteger styleMask)
{
    content.size.height += TitleBarHeight(styleMask);
    return content;
}

// The content view while the root still holds it. Someone may take it out (removeFromSuperview, or the
// death of the widget that made it), which may free it: the window then has no content view, instead of a
// dangling one. Compares addresses only, never touching a view the root no longer holds.
id LiveContent(CWindowState& state)
{
    const CViewState* root = ViewState(state.root);
    if (state.content != nullptr &&
        (root == nullptr ||
         std::find(root->subviews.begin(), root->subviews.end(), state.content) == root->subviews.end()))
    {
        state.content = nullptr;
    }
    return state.content;
}

// The root fills the frame; the content view fills the content area; the buttons sit in the title bar.
void Layout(CWindowState& state)
{
    const NSSize size = state.frame.size;
    ZindelSend<void>(state.root, Sel("setFrame:"), NSRect{{0, 0}, size});
    const NSRect content = ContentRectForFrame(state.frame, state.styleMask);
    ZindelSend<void>(LiveContent(state), Sel("setFrame:"), NSRect{{0, 0}, content.size});
    for (NSUInteger i = 0; i < kStandardButtonCount; ++i)
    {
        const NSRect frame{{7.0 + 20.0 * static_cast<CGFloat>(i), content.size.height + 3}, {14, 16}};
        ZindelSend<void>(state.buttons[i], Sel("setFrame:"), frame);
    }
}

NSInteger LevelOf(id window)
{
    const CWindowState* state = WindowState(window);
    return state != nullptr ? state->level : 0;
}

void SortByLevel()
{
    auto& ordered = Application().ordered;
    std::stable_sort(ordered.begin(), ordered.end(), [](id a, id b) { return LevelOf(a) > LevelOf(b); });
}

void RemoveFromList(id window)
{
    auto& ordered = Application().ordered;
    ordered.erase(std::remove(ordered.begin(), ordered.end(), window), ordered.end());
}

void GiveUpKey(id window, bool tell)
{
    if (Application().key == window)
    {
        Application().key = nullptr;
        if (tell)
        {
            ZindelSend<void>(window, Sel("resignKeyWindow"));
        }
    }
}

void PlaceRelative(id window, id other, NSWindowOrderingMode place);

// Child windows follow their parent in.
void OrderChildren(const CWindowState& state, id window)
{
    const auto children = state.children;
    for (const auto& [child, place] : children)
    {
        PlaceRelative(child, window, place);
    }
}

// In front of (or behind) every window of its level, or directly above or below the other window.
void PlaceRelative(id window, id other, NSWindowOrderingMode place)
{
    CWindowState* state = WindowState(window);
    if (state == nullptr)
    {
        return;
    }
    RemoveFromList(window);
    auto& ordered = Application().ordered;
    const auto found = std::find(ordered.begin(), ordered.end(), other);
    if (found != ordered.end())
    {
        ordered.insert(place == NSWindowBelow ? found + 1 : found, window);
    }
    else if (place == NSWindowBelow)
    {
        ordered.push_back(window);
    }
    else
    {
        ordered.insert(ordered.begin(), window);
    }
    state->visible = true;
    state->closed = false;
    state->events.closing = false;
    SortByLevel();
    OrderChildren(*state, window);
    // A window shown on an X server follows with the next frame.
    NoteDisplayWanted(true);
}

void OrderOut(id window)
{
    CWindowState* state = WindowState(window);
    if (state == nullptr)
    {
        return;
    }
    RemoveFromList(window);
    state->visible = false;
    // A window shown on an X server goes with the next frame, even when nothing else is drawn.
    NoteDisplayWanted(true);
    ToolTipWindowGone(window);
    GiveUpKey(window, true);
    const auto children = state->children;
    for (const auto& child : children)
    {
        OrderOut(child.first);
    }
}

void InvalidateChildrenArray(CWindowState& state)
{
    state.childrenArray.Changed();
}

void RemoveChild(id parent, id child)
{
    CWindowState* state = WindowState(parent);
    CWindowState* childState = WindowState(child);
    if (state == nullptr || childState == nullptr || childState->parent != parent)
    {
        return;
    }
    auto& children = state->children;
    children.erase(
        std::remove_if(children.begin(), children.end(), [child](const auto& c) { return c.first == child; }),
        children.end());
    InvalidateChildrenArray(*state);
    childState->parent = nullptr;
}

// The view belongs to the window's view tree.
bool IsResponderOf(id responder, id window)
{
    if (responder == window)
    {
        return true;
    }
    const CViewState* view = ViewState(responder);
    return view != nullptr && view->window == window;
}

// The root view of a titled window draws its title bar: the title centred over a band along the top.
void DrawFrame(id self, SEL, NSRect)
{
    using namespace Look;
    const id window = ZindelSend<id>(self, Sel("window"));
    const CWindowState* state = WindowState(window);
    const CGContextRef port = CurrentPort();
    if (state == nullptr || port == nullptr || state->root != self)
    {
        return;
    }
    const CGFloat bar = TitleBarHeight(state->styleMask);
    if (bar <= 0)
    {
        return;
    }
    const CUpright upright(port, self);
    const NSSize size = upright.Size();
    const NSRect band{{0, size.height - bar}, {size.width, bar}};
    FillRect(port, band, kTitleBar);
    FillRect(port, NSRect{band.origin, {size.width, 1}}, kEdge);
    const CFTypeRef font = CopyFont(nullptr, true);
    // Clear of the standard buttons on the left.
    const CGFloat buttons = 7 + 20 * kStandardButtonCount;
    const NSRect titleArea{{buttons, band.origin.y + 1},
                           {std::max(0.0, size.width - 2 * buttons), std::max(0.0, bar - 1)}};
    DrawLineIn(port, StringText(state->title), font, titleArea, kText, EAlign::Center);
    if (font != nullptr)
    {
        CFRelease(font);
    }
}

void AddFrameMethods(Class cls)
{
    AddMethod(cls, "drawRect:", ZindelIMP(&DrawFrame));
}

Class FrameViewClass()
{
    static const Class cls = MakePlainClass("ZindelWindowFrameView", Classes().view, &AddFrameMethods);
    return cls;
}

id InitWithContentRect(id self, SEL, NSRect content, NSUInteger styleMask, NSBackingStoreType backing, BOOL)
{
    CWindowState* state = WindowState(self);
    if (state == nullptr || state->root != nullptr)
    {
        return self;
    }
    state->self = self;
    state->styleMask = styleMask;
    state->backing = backing;
    state->frame = FrameForContentRect(content, styleMask);
    state->number = Application().nextNumber++;
    state->firstResponder = self;
    state->title = NewString("");

    const Class viewClass = Classes().view;
    state->root = ZindelSend<id>(ZindelSend<id>(FrameViewClass(), Sel("alloc")), Sel("init"));
    state->content = ZindelSend<id>(ZindelSend<id>(viewClass, Sel("alloc")), Sel("init"));
    AppendSubview(state->root, state->content);
    CFRelease(state->content);
    if ((styleMask & NSTitledWindowMask) != 0)
    {
        const NSUInteger enabling[kStandardButtonCount] = {NSClosableWindowMask, NSMiniaturizableWindowMask,
                                                           NSResizableWindowMask};
        for (NSUInteger i = 0; i < kStandardButtonCount; ++i)
        {
            const id button = ZindelSend<id>(ZindelSend<id>(Classes().button, Sel("alloc")), Sel("init"));
            ZindelSend<void>(button, Sel("setEnabled:"), (styleMask & enabling[i]) != 0 ? YES : NO);
            AppendSubview(state->root, button);
            CFRelease(button);
            state->buttons[i] = button;
        }
    }
    SetNextResponder(state->root, self);
    SetNextResponder(state->content, self);
    Layout(*state);
    MoveViewTreeToWindow(state->root, self);
    SizeBackingStore(self, state->root, state->frame.size);
    return self;
}

id InitPanelWithContentRect(id self, SEL op, NSRect content, NSUInteger styleMask, NSBackingStoreType backing,
                            BOOL defer)
{
    const objc_super super{self, Classes().window};
    const id panel = ZindelSendSuper<id>(&super, op, content, styleMask, backing, defer);
    if (CWindowState* state = WindowState(panel))
    {
        state->releasedWhenClosed = false;
    }
    return panel;
}

id InitWindow(id self, SEL)
{
    return ZindelSend<id>(self, Sel("initWithContentRect:styleMask:backing:defer:"), NSRect{},
                          (NSUInteger)NSBorderlessWindowMask, (NSBackingStoreType)NSBackingStoreBuffered, NO);
}

NSRect Frame(id self, SEL)
{
    const CWindowState* state = WindowState(self);
    return state != nullptr ? state->frame : NSRect{};
}

void MoveChildren(const CWindowState& state, CGFloat dx, CGFloat dy)
{
    if (dx == 0 && dy == 0)
    {
        return;
    }
    for (const auto& child : state.children)
    {
        const NSRect frame = ZindelSend<NSRect>(child.first, Sel("frame"));
        ZindelSend<void>(child.first, Sel("setFrameOrigin:"),
                         NSPoint{frame.origin.x + dx, frame.origin.y + dy});
    }
}

void PostNotification(id name, id window)
{
    const id center = ZindelSend<id>(objc_getClass("NSNotificationCenter"), Sel("defaultCenter"));
    ZindelSend<void>(center, Sel("postNotificationName:object:"), name, window);
}

void SetFrameDisplay(id self, SEL, NSRect frame, BOOL display)
{
    CWindowState* state = WindowState(self);
    if (state == nullptr)
    {
        return;
    }
    const NSRect old = state->frame;
    state->frame = frame;
    Layout(*state);
    SizeBackingStore(self, state->root, frame.size);
    if (display != NO)
    {
        ZindelSend<void>(state->root, Sel("setNeedsDisplay:"), YES);
    }
    MoveChildren(*state, frame.origin.x - old.origin.x, frame.origin.y - old.origin.y);
    if (frame.size.width != old.size.width || frame.size.height != old.size.height)
    {
        PostNotification(NSWindowDidResizeNotification, self);
    }
}

void SetFrameOrigin(id self, SEL, NSPoint origin)
{
    if (const CWindowState* state = WindowState(self))
    {
        SetFrameDisplay(self, nullptr, NSRect{origin, state->frame.size}, NO);
    }
}

id ContentView(id self, SEL)
{
    CWindowState* state = WindowState(self);
    return state != nullptr ? LiveContent(*state) : nullptr;
}

void SetContentView(id self, SEL, id view)
{
    CWindowState* state = WindowState(self);
    if (state == nullptr || state->root == nullptr || ViewState(view) == nullptr || view == state->content ||
        view == state->root)
    {
        return;
    }
    CFRetain(view);
    const id old = LiveContent(*state);
    state->content = nullptr;
    ZindelSend<void>(old, Sel("removeFromSuperview"));
    ZindelSend<void>(state->root, Sel("addSubview:positioned:relativeTo:"), view,
                     (NSWindowOrderingMode)NSWindowBelow, (id) nullptr);
    if (ViewState(view)->superview == state->root)
    {
        state->content = view;
        SetNextResponder(view, self);
        Layout(*state);
    }
    CFRelease(view);
}

NSRect ContentRectForFrameRect(id self, SEL, NSRect frame)
{
    const CWindowState* state = WindowState(self);
    return state != nullptr ? ContentRectForFrame(frame, state->styleMask) : NSRect{};
}

NSRect FrameRectForContentRect(id self, SEL, NSRect content)
{
    const CWindowState* state = WindowState(self);
    return state != nullptr ? FrameForContentRect(content, state->styleMask) : NSRect{};
}

NSRect ClassContentRectForFrameRect(id, SEL, NSRect frame, NSUInteger styleMask)
{
    return ContentRectForFrame(frame, styleMask);
}

NSRect ClassFrameRectForContentRect(id, SEL, NSRect content, NSUInteger styleMask)
{
    return FrameForContentRect(content, styleMask);
}

// The top-left corner of the frame stays where it is.
void SetContentSize(id self, SEL, NSSize size)
{
    const CWindowState* state = WindowState(self);
    if (state == nullptr || std::isnan(size.width) || std::isnan(size.height))
    {
        return;
    }
    const NSRect old = state->frame;
    NSRect frame = FrameForContentRect(
        NSRect{old.origin, {std::max(size.width, 0.0), std::max(size.height, 0.0)}}, state->styleMask);
    frame.origin.y = old.origin.y + old.size.height - frame.size.height;
    SetFrameDisplay(self, nullptr, frame, YES);
}

NSBackingStoreType BackingType(id self, SEL)
{
    const CWindowState* state = WindowState(self);
    return state != nullptr ? state->backing : NSBackingStoreBuffered;
}

NSUInteger StyleMask(id self, SEL)
{
    const CWindowState* state = WindowState(self);
    return state != nullptr ? state->styleMask : 0;
}

id StandardWindowButton(id self, SEL, NSWindowButton button)
{
    const CWindowState* state = WindowState(self);
    return state != nullptr && button < kStandardButtonCount ? state->buttons[button] : nullptr;
}

id Title(id self, SEL)
{
    const CWindowState* state = WindowState(self);
    return state != nullptr ? state->title : nullptr;
}

void SetTitle(id self, SEL, id title)
{
    CWindowState* state = WindowState(self);
    if (state == nullptr || !IsKindOf(title, objc_getClass("NSString")))
    {
        return;
    }
    // A copy, so a string changed later does not change the title.
    const id copy = NewString(StringText(title).c_str());
    Assign(state->title, copy);
    CFRelease(copy);
    ZindelSend<void>(state->root, Sel("setNeedsDisplayInRect:"),
                     NSRect{{0, state->frame.size.height - TitleBarHeight(state->styleMask)},
                            {state->frame.size.width, TitleBarHeight(state->styleMask)}});
}

CGFloat AlphaValue(id self, SEL)
{
    const CWindowState* state = WindowState(self);
    return state != nullptr ? state->alpha : 0;
}

void SetAlphaValue(id self, SEL, CGFloat alpha)
{
    CWindowState* state = WindowState(self);
    if (state != nullptr && !std::isnan(alpha))
    {
        state->alpha = std::clamp(alpha, 0.0, 1.0);
    }
}

BOOL IsOpaque(id self, SEL)
{
    const CWindowState* state = WindowState(self);
    return state != nullptr && state->opaque ? YES : NO;
}

void SetOpaque(id self, SEL, BOOL opaque)
{
    if (CWindowState* state = WindowState(self))
    {
        state->opaque = opaque != NO;
    }
}

NSInteger Level(id self, SEL)
{
    return LevelOf(self);
}

void SetLevel(id self, SEL, NSInteger level)
{
    if (CWindowState* state = WindowState(self))
    {
        state->level = level;
        SortByLevel();
    }
}

void OrderFront(id self, SEL, id)
{
    PlaceRelative(self, nullptr, NSWindowAbove);
}

void OrderOutMessage(id self, SEL, id)
{
    OrderOut(self);
}

void OrderWindowRelativeTo(id self, SEL, NSWindowOrderingMode place, NSInteger number)
{
    if (WindowState(self) == nullptr)
    {
        return;
    }
    if (place == NSWindowOut)
    {
        OrderOut(self);
        return;
    }
    const auto& ordered = Application().ordered;
    const auto other =
        std::find_if(ordered.begin(), ordered.end(),
                     [number](id w) { return number != 0 && WindowState(w)->number == number; });
    PlaceRelative(self, other != ordered.end() && *other != self ? *other : nullptr, place);
}

BOOL IsVisible(id self, SEL)
{
    const CWindowState* state = WindowState(self);
    return state != nullptr && state->visible ? YES : NO;
}

BOOL IsKeyWindow(id self, SEL)
{
    return self != nullptr && Application().key == self ? YES : NO;
}

BOOL CanBecomeKeyWindow(id self, SEL)
{
    const CWindowState* state = WindowState(self);
    return state != nullptr && (state->styleMask & (NSTitledWindowMask | NSResizableWindowMask)) != 0 ? YES
                                                                                                      : NO;
}

void MakeKeyWindow(id self, SEL)
{
    if (WindowState(self) == nullptr || Application().key == self ||
        ZindelSend<BOOL>(self, Sel("canBecomeKeyWindow")) == NO)
    {
        return;
    }
    const id old = Application().key;
    Application().key = self;
    ZindelSend<void>(old, Sel("resignKeyWindow"));
    ZindelSend<void>(self, Sel("becomeKeyWindow"));
}

// Cocoa sends these to tell a window; sent by someone else, they take or give up the key status too.
void BecomeKeyWindow(id self, SEL op)
{
    if (Application().key != self)
    {
        MakeKeyWindow(self, op);
    }
}

void ResignKeyWindow(id self, SEL)
{
    GiveUpKey(self, false);
}

void MakeKeyAndOrderFront(id self, SEL op, id sender)
{
    OrderFront(self, op, sender);
    ZindelSend<void>(self, Sel("makeKeyWindow"));
}

id FirstResponder(id self, SEL)
{
    const CWindowState* state = WindowState(self);
    return state != nullptr ? state->firstResponder : nullptr;
}

BOOL MakeFirstResponder(id self, SEL, id responder)
{
    CWindowState* state = WindowState(self);
    if (state == nullptr)
    {
        return NO;
    }
    if (!IsKindOf(responder, Classes().responder) || !IsResponderOf(responder, self))
    {
        responder = nullptr;
    }
    const id current = state->firstResponder;
    if (responder == current && responder != nullptr)
    {
        return YES;
    }
    if (current != nullptr && ZindelSend<BOOL>(current, Sel("resignFirstResponder")) == NO)
    {
        return NO;
    }
    state->firstResponder = self;
    if (responder != nullptr && responder != self)
    {
        if (ZindelSend<BOOL>(responder, Sel("becomeFirstResponder")) != NO)
        {
            state->firstResponder = responder;
        }
    }
    return YES;
}

id ParentWindow(id self, SEL)
{
    const CWindowState* state = WindowState(self);
    return state != nullptr ? state->parent : nullptr;
}

void AddChildWindow(id self, SEL, id child, NSWindowOrderingMode place)
{
    CWindowState* state = WindowState(self);
    CWindowState* childState = WindowState(child);
    if (state == nullptr || childState == nullptr)
    {
        return;
    }
    // A window cannot be a child of itself or of one of its own children.
    for (id w = self; w != nullptr; w = WindowState(w)->parent)
    {
        if (w == child)
        {
            return;
        }
    }
    RemoveChild(childState->parent, child);
    state->children.emplace_back(child, place == NSWindowBelow ? NSWindowBelow : NSWindowAbove);
    InvalidateChildrenArray(*state);
    childState->parent = self;
    if (state->visible)
    {
        PlaceRelative(child, self, state->children.back().second);
    }
}

void RemoveChildWindow(id self, SEL, id child)
{
    RemoveChild(self, child);
}

// Nil takes the window from its parent; a window makes it a child above that window.
void SetParentWindow(id self, SEL, id parent)
{
    CWindowState* state = WindowState(self);
    if (state == nullptr)
    {
        return;
    }
    if (parent == nullptr)
    {
        RemoveChild(state->parent, self);
        return;
    }
    AddChildWindow(parent, nullptr, self, NSWindowAbove);
}

id ChildWindows(id self, SEL)
{
    CWindowState* state = WindowState(self);
    if (state == nullptr)
    {
        return nullptr;
    }
    std::vector<id> children;
    for (const auto& child : state->children)
    {
        children.push_back(child.first);
    }
    return state->childrenArray.Answer(children);
}

// Observers of the will-close notification may release the window or close it again.
void Close(id self, SEL)
{
    CWindowState* state = WindowState(self);
    if (state == nullptr || state->closed)
    {
        return;
    }
    state->closed = true;
    CFRetain(self);
    // What runs modally over it ends first, as cancelled: a stop that a will-close observer sends then
    // ends this window's own run.
    AbortModalRunsInside(self);
    PostNotification(NSWindowWillCloseNotification, self);
    state = WindowState(self);
    state->events.closing = true;
    state->events.mouseTarget = nullptr;
    OrderOut(self);
    RemoveChild(state->parent, self);
    if (state->releasedWhenClosed)
    {
        CFRelease(self);
    }
    CFRelease(self);
}

BOOL IsReleasedWhenClosed(id self, SEL)
{
    const CWindowState* state = WindowState(self);
    return state != nullptr && state->releasedWhenClosed ? YES : NO;
}

void SetReleasedWhenClosed(id self, SEL, BOOL released)
{
    if (CWindowState* state = WindowState(self))
    {
        state->releasedWhenClosed = released != NO;
    }
}

NSPoint ConvertBaseToScreen(id self, SEL, NSPoint point)
{
    const CWindowState* state = WindowState(self);
    return state != nullptr ? NSPoint{point.x + state->frame.origin.x, point.y + state->frame.origin.y}
                            : point;
}

NSPoint ConvertScreenToBase(id self, SEL, NSPoint point)
{
    const CWindowState* state = WindowState(self);
    return state != nullptr ? NSPoint{point.x - state->frame.origin.x, point.y - state->frame.origin.y}
                            : point;
}

id Screen(id self, SEL)
{
    const CWindowState* state = WindowState(self);
    if (state == nullptr || CGRectIsEmpty(CGRectIntersection(CGRectStandardize(state->frame), ScreenFrame())))
    {
        return nullptr;
    }
    return MainScreen();
}

NSInteger WindowNumber(id self, SEL)
{
    const CWindowState* state = WindowState(self);
    return state != nullptr ? state->number : 0;
}

// Horizontally in the middle of the screen; vertically a third of the free space above the window and two
// thirds below it, so that it sits somewhat above the middle.
void Center(id self, SEL)
{
    const CWindowState* state = WindowState(self);
    if (state == nullptr)
    {
        return;
    }
    const NSRect screen = ScreenFrame();
    const NSSize size = state->frame.size;
    const NSPoint origin{std::floor(screen.origin.x + (screen.size.width - size.width) / 2),
                         std::floor(screen.origin.y + (screen.size.height - size.height) * 2 / 3)};
    ZindelSend<void>(self, Sel("setFrameOrigin:"), origin);
}

id DefaultButtonCell(id self, SEL)
{
    const CWindowState* state = WindowState(self);
    return state != nullptr ? state->defaultButtonCell : nullptr;
}

void SetDefaultButtonCell(id self, SEL, id cell)
{
    if (CWindowState* state = WindowState(self))
    {
        // The buttons of the old and the new cell show the change.
        for (const id each : {state->defaultButtonCell, cell})
        {
            if (each != nullptr &&
                ZindelSend<BOOL>(each, Sel("respondsToSelector:"), Sel("controlView")) != NO)
            {
                ZindelSend<void>(ZindelSend<id>(each, Sel("controlView")), Sel("setNeedsDisplay:"),
                                 (BOOL)YES);
            }
        }
        Assign(state->defaultButtonCell, cell);
    }
}

constexpr unsigned short kReturnKeyCode = 36;
constexpr unsigned short kEnterKeyCode = 76;
constexpr unsigned short kEscapeKeyCode = 53;

// A key that reached the window itself: Return and Enter click an enabled default button cell, Escape
// cancels a panel that runs modally, Tab moves the focus in a window where it reaches every control;
// every other key goes on up the responder chain.
void WindowKeyDown(id self, SEL op, id event)
{
    if (ZindelSend<unsigned short>(event, Sel("keyCode")) == kEscapeKeyCode && CancelModalPanel(self))
    {
        return;
    }
    const CWindowState* state = WindowState(self);
    bool backwards = false;
    if (state != nullptr && state->tabReachesEveryControl && IsTabKey(event, &backwards))
    {
        MoveKeyFocus(self, state->firstResponder, backwards);
        return;
    }
    const id cell = state != nullptr ? state->defaultButtonCell : nullptr;
    const unsigned short keyCode = ZindelSend<unsigned short>(event, Sel("keyCode"));
    if (cell != nullptr && (keyCode == kReturnKeyCode || keyCode == kEnterKeyCode))
    {
        const SEL isEnabled = Sel("isEnabled");
        if (ZindelSend<BOOL>(cell, Sel("respondsToSelector:"), isEnabled) == NO ||
            ZindelSend<BOOL>(cell, isEnabled) != NO)
        {
            // The click may take the cell from the window.
            CFRetain(cell);
            ZindelSend<void>(cell, Sel("performClick:"), self);
            CFRelease(cell);
            return;
        }
    }
    const objc_super super{self, Classes().responder};
    ZindelSendSuper<void>(&super, op, event);
}

} // namespace

namespace
{

bool IsInTree(id candidate, id root)
{
    for (id v = candidate; ViewState(v) != nullptr; v = ViewState(v)->superview)
    {
        if (v == root)
        {
            return true;
        }
    }
    return false;
}

} // namespace

void ViewTreeLeavingWindow(id window, id view)
{
    CWindowState* state = WindowState(window);
    if (state == nullptr)
    {
        return;
    }
    if (IsInTree(state->firstResponder, view))
    {
        state->firstResponder = window;
    }
    if (IsInTree(state->events.mouseTarget, view))
    {
        state->events.mouseTarget = nullptr;
    }
    ToolTipViewLeaving(window, view);
}

void SetTabReachesEveryControl(id window, bool every)
{
    if (CWindowState* state = WindowState(window))
    {
        state->tabReachesEveryControl = every;
    }
}

bool TabReachesEveryControl(id window)
{
    const CWindowState* state = WindowState(window);
    return state != nullptr && state->tabReachesEveryControl;
}

namespace
{

// Whether Tab stops at the view: a text field that takes the focus; where Tab reaches every control, any
// view that takes the focus and an enabled button too.
bool IsKeyView(id view, bool everyControl)
{
    if (ZindelSend<BOOL>(view, Sel("acceptsFirstResponder")) != NO &&
        (everyControl || IsKindOf(view, Classes().textField)))
    {
        return true;
    }
    return everyControl && IsKindOf(view, Classes().button) && ZindelSend<BOOL>(view, Sel("isEnabled")) != NO;
}

} // namespace

std::vector<id> KeyViewLoop(id window)
{
    struct SPlaced
    {
        id view;
        NSRect frame;
    };
    const bool everyControl = TabReachesEveryControl(window);
    std::vector<SPlaced> placed;
    std::vector<id> pending{ZindelSend<id>(window, Sel("contentView"))};
    while (!pending.empty())
    {
        const id view = pending.back();
        pending.pop_back();
        if (view == nullptr || ZindelSend<BOOL>(view, Sel("isHidden")) != NO)
        {
            continue;
        }
        if (IsKeyView(view, everyControl))
        {
            const NSRect frame = ZindelSend<NSRect>(view, Sel("convertRect:toView:"),
                                                    ZindelSend<NSRect>(view, Sel("bounds")), (id) nullptr);
            placed.push_back({view, frame});
        }
        const id subviews = ZindelSend<id>(view, Sel("subviews"));
        const NSUInteger count = subviews != nullptr ? ZindelSend<NSUInteger>(subviews, Sel("count")) : 0;
        for (NSUInteger i = 0; i < count; ++i)
        {
            pending.push_back(ZindelSend<id>(subviews, Sel("objectAtIndex:"), i));
        }
    }
    // Base coordinates run up: the top of a frame is its origin plus its height.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const SPlaced& a, const SPlaced& b)
                     {
                         const CGFloat topA = a.frame.origin.y + a.frame.size.height;
                         const CGFloat topB = b.frame.origin.y + b.frame.size.height;
                         return topA != topB ? topA > topB : a.frame.origin.x < b.frame.origin.x;
                     });
    std::vector<id> loop;
    for (const SPlaced& each : placed)
    {
        loop.push_back(each.view);
    }
    return loop;
}

void MoveKeyFocus(id window, id from, bool backwards)
{
    const std::vector<id> loop = KeyViewLoop(window);
    const auto at = std::find(loop.begin(), loop.end(), from);
    id next = nullptr;
    if (at != loop.end())
    {
        const size_t index = static_cast<size_t>(at - loop.begin());
        next = loop[(index + (backwards ? loop.size() - 1 : 1)) % loop.size()];
    }
    else if (!loop.empty())
    {
        next = backwards ? loop.back() : loop.front();
    }
    else if (IsKindOf(from, Classes().textField))
    {
        next = from;
    }
    if (next == nullptr)
    {
        return;
    }
    // The one losing the focus may let go of the next while it ends its edit.
    CFRetain(next);
    if (IsKindOf(next, Classes().textField))
    {
        ZindelSend<void>(next, Sel("selectText:"), (id) nullptr);
    }
    else
    {
        ZindelSend<BOOL>(window, Sel("makeFirstResponder:"), next);
    }
    CFRelease(next);
}

bool IsTabKey(id event, bool* backwards)
{
    const std::string characters = StringText(ZindelSend<id>(event, Sel("characters")));
    if (characters != "\t" && characters != "\x19")
    {
        return false;
    }
    *backwards =
        characters == "\x19" || (ZindelSend<NSUInteger>(event, Sel("modifierFlags")) & NSShiftKeyMask) != 0;
    return true;
}

CWindowEvents* WindowEvents(id window)
{
    CWindowState* state = WindowState(window);
    return state != nullptr ? &state->events : nullptr;
}

CWindowDisplay* WindowDisplay(id window)
{
    CWindowState* state = WindowState(window);
    return state != nullptr ? &state->display : nullptr;
}

CWindowState::~CWindowState()
{
    ToolTipWindowGone(self);
    RemoveFromList(self);
    if (Application().key == self && self != nullptr)
    {
        Application().key = nullptr;
    }
    if (CWindowState* parentState = WindowState(parent))
    {
        auto& siblings = parentState->children;
        siblings.erase(std::remove_if(siblings.begin(), siblings.end(),
                                      [this](const auto& c) { return c.first == self; }),
                       siblings.end());
        InvalidateChildrenArray(*parentState);
    }
    for (const auto& child : children)
    {
        if (CWindowState* childState = WindowState(child.first))
        {
            childState->parent = nullptr;
        }
    }
    if (root != nullptr)
    {
        MoveViewTreeToWindow(root, nullptr);
        Clear(root);
    }
    Clear(title);
    Clear(defaultButtonCell);
}

void CWindowState::AddMethods(Class window)
{
    AddMethod(window, "initWithContentRect:styleMask:backing:defer:", ZindelIMP(&InitWithContentRect));
    AddMethod(window, "init", ZindelIMP(&InitWindow));
    AddMethod(window, "frame", ZindelIMP(&Frame));
    AddMethod(window, "setFrame:display:", ZindelIMP(&SetFrameDisplay));
    AddMethod(window, "setFrameOrigin:", ZindelIMP(&SetFrameOrigin));
    AddMethod(window, "contentView", ZindelIMP(&ContentView));
    AddMethod(window, "setContentView:", ZindelIMP(&SetContentView));
    AddMethod(window, "contentRectForFrameRect:", ZindelIMP(&ContentRectForFrameRect));
    AddMethod(window, "frameRectForContentRect:", ZindelIMP(&FrameRectForContentRect));
    AddMethod(window, "styleMask", ZindelIMP(&StyleMask));
    AddMethod(window, "standardWindowButton:", ZindelIMP(&StandardWindowButton));
    AddMethod(window, "title", ZindelIMP(&Title));
    AddMethod(window, "setTitle:", ZindelIMP(&SetTitle));
    AddMethod(window, "alphaValue", ZindelIMP(&AlphaValue));
    AddMethod(window, "setAlphaValue:", ZindelIMP(&SetAlphaValue));
    AddMethod(window, "isOpaque", ZindelIMP(&IsOpaque));
    AddMethod(window, "setOpaque:", ZindelIMP(&SetOpaque));
    AddMethod(window, "level", ZindelIMP(&Level));
    AddMethod(window, "setLevel:", ZindelIMP(&SetLevel));
    AddMethod(window, "orderFront:", ZindelIMP(&OrderFront));
    AddMethod(window, "orderOut:", ZindelIMP(&OrderOutMessage));
    AddMethod(window, "makeKeyAndOrderFront:", ZindelIMP(&MakeKeyAndOrderFront));
    AddMethod(window, "orderWindow:relativeTo:", ZindelIMP(&OrderWindowRelativeTo));
    AddMethod(window, "isVisible", ZindelIMP(&IsVisible));
    AddMethod(window, "isKeyWindow", ZindelIMP(&IsKeyWindow));
    AddMethod(window, "canBecomeKeyWindow", ZindelIMP(&CanBecomeKeyWindow));
    AddMethod(window, "makeKeyWindow", ZindelIMP(&MakeKeyWindow));
    AddMethod(window, "becomeKeyWindow", ZindelIMP(&BecomeKeyWindow));
    AddMethod(window, "resignKeyWindow", ZindelIMP(&ResignKeyWindow));
    AddMethod(window, "firstResponder", ZindelIMP(&FirstResponder));
    AddMethod(window, "makeFirstResponder:", ZindelIMP(&MakeFirstResponder));
    AddMethod(window, "parentWindow", ZindelIMP(&ParentWindow));
    AddMethod(window, "addChildWindow:ordered:", ZindelIMP(&AddChildWindow));
    AddMethod(window, "removeChildWindow:", ZindelIMP(&RemoveChildWindow));
    AddMethod(window, "childWindows", ZindelIMP(&ChildWindows));
    AddMethod(window, "close", ZindelIMP(&Close));
    AddMethod(window, "isReleasedWhenClosed", ZindelIMP(&IsReleasedWhenClosed));
    AddMethod(window, "setReleasedWhenClosed:", ZindelIMP(&SetReleasedWhenClosed));
    AddMethod(window, "convertBaseToScreen:", ZindelIMP(&ConvertBaseToScreen));
    AddMethod(window, "convertScreenToBase:", ZindelIMP(&ConvertScreenToBase));
    AddMethod(window, "screen", ZindelIMP(&Screen));
    AddMethod(window, "windowNumber", ZindelIMP(&WindowNumber));
    AddMethod(window, "center", ZindelIMP(&Center));
    AddMethod(window, "backingType", ZindelIMP(&BackingType));
    AddMethod(window, "setContentSize:", ZindelIMP(&SetContentSize));
    AddMethod(window, "setParentWindow:", ZindelIMP(&SetParentWindow));
    AddClassMethod(window, "contentRectForFrameRect:styleMask:", ZindelIMP(&ClassContentRectForFrameRect));
    AddClassMethod(window, "frameRectForContentRect:styleMask:", ZindelIMP(&ClassFrameRectForContentRect));
    AddMethod(window, "defaultButtonCell", ZindelIMP(&DefaultButtonCell));
    AddMethod(window, "setDefaultButtonCell:", ZindelIMP(&SetDefaultButtonCell));
    AddMethod(window, "keyDown:", ZindelIMP(&WindowKeyDown));
    AddWindowEventMethods(window);
    AddWindowDisplayMethods(window);
}

void AddPanelMethods(Class panel)
{
    AddMethod(panel, "initWithContentRect:styleMask:backing:defer:", ZindelIMP(&InitPanelWithContentRect));
}

void BuildWindowClasses(SClasses& classes)
{
    classes.window = GetStateClass<CWindowState>();
    classes.panel = MakePlainClass("NSPanel", classes.window, &AddPanelMethods);
}

} // namespace Zindel::Platform::AppKit

NSUInteger ZindelAppKitOrderedWindowCount()
{
    return Zindel::Platform::AppKit::Application().ordered.size();
}

id ZindelAppKitOrderedWindowAt(NSUInteger index)
{
    const auto& ordered = Zindel::Platform::AppKit::Application().ordered;
    return index < ordered.size() ? ordered[index] : nullptr;
}

id ZindelAppKitKeyWindow()
{
    return Zindel::Platform::AppKit::Application().key;
}
