// NSWindow and NSPanel: a window's state and its life, its frame, root and content views, title bar, title,
// alpha, style and place on the screen, and the messages the classes answer.
#include "platform/AppKit/NSWindow.h"
#include "platform/AppKit/ControlLook.h"
#include "platform/AppKit/WindowPrivate.h"
#include "platform/AppKit/ZindelAppKitHooks.h"
#include "platform/Foundation/NSNotificationCenter.h"

#include <algorithm>
#include <cmath>

namespace Zindel::Platform::AppKit::Windows
{

// The window is the notification's object; the default center delivers it to observers of the
// name.
void PostNotification(id name, id window)
{
    const id center = ZindelSend<id>(objc_getClass("NSNotificationCenter"), Sel("defaultCenter"));
    ZindelSend<void>(center, Sel("postNotificationName:object:"), name, window);
}

namespace
{

CGFloat TitleBarHeight(NSUInteger styleMask)
{
    // Windows without a title have no bar, so their frame and content rectangles are the same.
    return (styleMask & NSTitledWindowMask) != 0 ? ZindelAppKitTitleBarHeight : 0;
}

NSRect ContentRectForFrame(NSRect frame, NSUInteger styleMask)
{
    // Only the height shrinks and the origin stays, so the bar takes the top of the frame: frame
    // {(100, 100), (400, 300)} with bar height h gives {(100, 100), (400, 300 - h)}.
    frame.size.height -= TitleBarHeight(styleMask);
    return frame;
}

NSRect FrameForContentRect(NSRect content, NSUInteger styleMask)
{
    // Inverse of ContentRectForFrame: the bar is added on top of the content rectangle.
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
    // The root's origin is the window's base origin, so base coordinates and the root's
    // coordinates match.
    ZindelSend<void>(state.root, Sel("setFrame:"), NSRect{{0, 0}, size});
    const NSRect content = ContentRectForFrame(state.frame, state.styleMask);
    // The content view starts at the root's bottom left and stops below the bar.
    ZindelSend<void>(LiveContent(state), Sel("setFrame:"), NSRect{{0, 0}, content.size});
    for (NSUInteger i = 0; i < kStandardButtonCount; ++i)
    {
        // Buttons are 14 by 16, 20 apart from x = 7, and 3 above the content area: the second one
        // sits at (27, content height + 3).
        const NSRect frame{{7.0 + 20.0 * static_cast<CGFloat>(i), content.size.height + 3}, {14, 16}};
        ZindelSend<void>(state.buttons[i], Sel("setFrame:"), frame);
    }
}

// The root view of a titled window draws its title bar: the title centred over a band along the top.
void DrawFrame(id self, SEL, NSRect)
{
    using namespace Look;
    const id window = ZindelSend<id>(self, Sel("window"));
    const CWindowState* state = WindowState(window);
    const CGContextRef port = CurrentPort();
    // Only the window's own root draws the bar; any other view of this class draws nothing.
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
    // In upright coordinates, the band runs from the bar's height below the top up to the top.
    const NSRect band{{0, size.height - bar}, {size.width, bar}};
    FillRect(port, band, kTitleBar);
    // A one-pixel line along the band's lower edge sets the bar apart from the content.
    FillRect(port, NSRect{band.origin, {size.width, 1}}, kEdge);
    const CFTypeRef font = CopyFont(nullptr, true);
    // Clear of the standard buttons on the left.
    const CGFloat buttons = 7 + 20 * kStandardButtonCount;
    // Inset by the buttons' width on both sides so the centred title stays centred on the window;
    // std::max keeps a narrow window's area from going negative.
    const NSRect titleArea{{buttons, band.origin.y + 1},
                           {std::max(0.0, size.width - 2 * buttons), std::max(0.0, bar - 1)}};
    DrawLineIn(port, StringText(state->title), font, titleArea, kText, EAlign::Center);
    // CopyFont can answer null; only a font actually copied is released.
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
    // The static local creates the class once, on first use, as a subclass of the view class.
    static const Class cls = MakePlainClass("ZindelWindowFrameView", Classes().view, &AddFrameMethods);
    return cls;
}

id InitWithContentRect(id self, SEL, NSRect content, NSUInteger styleMask, NSBackingStoreType backing, BOOL)
{
    CWindowState* state = WindowState(self);
    // A window whose root is already set returns unchanged, so a second init does not rebuild its
    // views.
    if (state == nullptr || state->root != nullptr)
    {
        return self;
    }
    state->self = self;
    state->styleMask = styleMask;
    state->backing = backing;
    // The content rectangle is grown by the bar to give the frame.
    state->frame = FrameForContentRect(content, styleMask);
    state->number = Application().nextNumber++;
    // A new window starts as its own first responder.
    state->firstResponder = self;
    state->title = NewString("");

    const Class viewClass = Classes().view;
    state->root = ZindelSend<id>(ZindelSend<id>(FrameViewClass(), Sel("alloc")), Sel("init"));
    state->content = ZindelSend<id>(ZindelSend<id>(viewClass, Sel("alloc")), Sel("init"));
    AppendSubview(state->root, state->content);
    // The root now holds the only reference to the content view, which is why LiveContent checks
    // that the root still holds it.
    CFRelease(state->content);
    if ((styleMask & NSTitledWindowMask) != 0)
    {
        const NSUInteger enabling[kStandardButtonCount] = {NSClosableWindowMask, NSMiniaturizableWindowMask,
                                                           NSResizableWindowMask};
        for (NSUInteger i = 0; i < kStandardButtonCount; ++i)
        {
            const id button = ZindelSend<id>(ZindelSend<id>(Classes().button, Sel("alloc")), Sel("init"));
            // Each button is enabled by its own style bit: a titled, closable window enables only
            // the first button.
            ZindelSend<void>(button, Sel("setEnabled:"), (styleMask & enabling[i]) != 0 ? YES : NO);
            AppendSubview(state->root, button);
            CFRelease(button);
            // Kept without a reference of its own; the root's reference keeps the button alive.
            state->buttons[i] = button;
        }
    }
    SetNextResponder(state->root, self);
    // Overrides the root that AppendSubview set, so responder chains from the content view go
    // straight to the window.
    SetNextResponder(state->content, self);
    // Laid out before the tree joins the window, so viewDidMoveToWindow hooks see the final
    // frames.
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
        // The superclass initializer set up the whole window; a panel only changes this default.
        state->releasedWhenClosed = false;
    }
    return panel;
}

id InitWindow(id self, SEL)
{
    // A zero content rectangle and a borderless style: no title bar, no buttons, and a frame of
    // zero size.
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
    // A zero offset leaves the child windows untouched.
    if (dx == 0 && dy == 0)
    {
        return;
    }
    for (const auto& child : state.children)
    {
        const NSRect frame = ZindelSend<NSRect>(child.first, Sel("frame"));
        // Each child window is moved by the parent's own offset, so it keeps its place relative to
        // the parent.
        ZindelSend<void>(child.first, Sel("setFrameOrigin:"),
                         NSPoint{frame.origin.x + dx, frame.origin.y + dy});
    }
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
    // No early return on an equal frame: layout, backing store sizing and the child move run each
    // time, though they change nothing then.
    Layout(*state);
    SizeBackingStore(self, state->root, frame.size);
    if (display != NO)
    {
        ZindelSend<void>(state->root, Sel("setNeedsDisplay:"), YES);
    }
    MoveChildren(*state, frame.origin.x - old.origin.x, frame.origin.y - old.origin.y);
    // Only a size change posts the resize notification; moving alone does not.
    if (frame.size.width != old.size.width || frame.size.height != old.size.height)
    {
        PostNotification(NSWindowDidResizeNotification, self);
    }
}

void SetFrameOrigin(id self, SEL, NSPoint origin)
{
    if (const CWindowState* state = WindowState(self))
    {
        // Keeps the size and does not mark the root for display.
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
    // Refuses objects without view state, the current content view and the root itself.
    if (state == nullptr || state->root == nullptr || ViewState(view) == nullptr || view == state->content ||
        view == state->root)
    {
        return;
    }
    // Keeps the new view alive while addSubview detaches it from any previous superview.
    CFRetain(view);
    const id old = LiveContent(*state);
    // Cleared before the old view is removed, since its removal may free it and the field must not
    // outlive it.
    state->content = nullptr;
    ZindelSend<void>(old, Sel("removeFromSuperview"));
    // Below every other subview of the root, so the title bar buttons stay in front.
    ZindelSend<void>(state->root, Sel("addSubview:positioned:relativeTo:"), view,
                     (NSWindowOrderingMode)NSWindowBelow, (id) nullptr);
    // addSubview:positioned:relativeTo: may refuse the view; the window takes it as content only
    // if the root really holds it.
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
    // NaN sizes are ignored, and negative sizes are treated as zero.
    if (state == nullptr || std::isnan(size.width) || std::isnan(size.height))
    {
        return;
    }
    const NSRect old = state->frame;
    NSRect frame = FrameForContentRect(
        NSRect{old.origin, {std::max(size.width, 0.0), std::max(size.height, 0.0)}}, state->styleMask);
    // Example: an old frame at y 100 with height 300 has its top at 400; a new height of 200 gives
    // y = 200, so the top stays at 400.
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
    // An index past the buttons answers nil.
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
    // Anything that is not a string is ignored and the title is kept.
    if (state == nullptr || !IsKindOf(title, objc_getClass("NSString")))
    {
        return;
    }
    // A copy, so a string changed later does not change the title.
    const id copy = NewString(StringText(title).c_str());
    Assign(state->title, copy);
    CFRelease(copy);
    // Marks only the title bar band; for an untitled window the band has no height and
    // SetNeedsDisplayInRect ignores it.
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
        // Unlike the view form, stores the value without comparing it first and marks nothing for
        // display.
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

NSPoint ConvertBaseToScreen(id self, SEL, NSPoint point)
{
    const CWindowState* state = WindowState(self);
    // Example: a window at (100, 200) maps base point (10, 10) to screen point (110, 210); an
    // object without window state leaves the point unchanged.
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
    // Nil when the window lies wholly off the screen frame; otherwise it answers the main screen,
    // the only one consulted.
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

void AddPanelMethods(Class panel)
{
    // Panels override only the initializer; every other message comes from the window class.
    AddMethod(panel, "initWithContentRect:styleMask:backing:defer:", ZindelIMP(&InitPanelWithContentRect));
}

} // namespace

CWindowState::~CWindowState()
{
    ToolTipWindowGone(self);
    RemoveFromList(self);
    // The application's key window is cleared only when it is this window.
    if (Application().key == self && self != nullptr)
    {
        Application().key = nullptr;
    }
    if (CWindowState* parentState = WindowState(parent))
    {
        auto& siblings = parentState->children;
        // Removes this window from its parent's list of children and marks the parent's children
        // array as changed.
        siblings.erase(std::remove_if(siblings.begin(), siblings.end(),
                                      [this](const auto& c) { return c.first == self; }),
                       siblings.end());
        InvalidateChildrenArray(*parentState);
    }
    for (const auto& child : children)
    {
        if (CWindowState* childState = WindowState(child.first))
        {
            // Child windows are not closed; they only lose their parent.
            childState->parent = nullptr;
        }
    }
    if (root != nullptr)
    {
        // The view tree leaves the window before the root is cleared, so the views get their
        // window hooks with nil.
        MoveViewTreeToWindow(root, nullptr);
        Clear(root);
    }
    Clear(title);
    Clear(defaultButtonCell);
}

void CWindowState::AddMethods(Class window)
{
    // The window's base frame methods; ordering, focus, events and display are added by the calls
    // at the end.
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
    AddMethod(window, "convertBaseToScreen:", ZindelIMP(&ConvertBaseToScreen));
    AddMethod(window, "convertScreenToBase:", ZindelIMP(&ConvertScreenToBase));
    AddMethod(window, "screen", ZindelIMP(&Screen));
    AddMethod(window, "windowNumber", ZindelIMP(&WindowNumber));
    AddMethod(window, "center", ZindelIMP(&Center));
    AddMethod(window, "backingType", ZindelIMP(&BackingType));
    AddMethod(window, "setContentSize:", ZindelIMP(&SetContentSize));
    AddClassMethod(window, "contentRectForFrameRect:styleMask:", ZindelIMP(&ClassContentRectForFrameRect));
    AddClassMethod(window, "frameRectForContentRect:styleMask:", ZindelIMP(&ClassFrameRectForContentRect));
    AddWindowOrderingMethods(window);
    AddWindowFocusMethods(window);
    AddWindowEventMethods(window);
    AddWindowDisplayMethods(window);
}

} // namespace Zindel::Platform::AppKit::Windows

namespace Zindel::Platform::AppKit
{

void SetWindowRole(id window, EWindowRole role)
{
    if (Windows::CWindowState* state = Windows::WindowState(window))
    {
        // A role set here always wins over the one derived from the style mask.
        state->role = role;
    }
}

EWindowRole WindowRole(id window)
{
    const Windows::CWindowState* state = Windows::WindowState(window);
    // An object without window state answers PopUp; a role that was set is returned as it is.
    if (state == nullptr || state->role.has_value())
    {
        return state != nullptr ? *state->role : EWindowRole::PopUp;
    }
    // Derived from the style: titled without the utility bit gives Dialog, so titled and utility
    // together give PopUp, as does untitled.
    return (state->styleMask & (NSTitledWindowMask | NSUtilityWindowMask)) == NSTitledWindowMask
               ? EWindowRole::Dialog
               : EWindowRole::PopUp;
}

CWindowEvents* WindowEvents(id window)
{
    Windows::CWindowState* state = Windows::WindowState(window);
    // A pointer into the window's state, valid only while that state lives.
    return state != nullptr ? &state->events : nullptr;
}

CWindowDisplay* WindowDisplay(id window)
{
    Windows::CWindowState* state = Windows::WindowState(window);
    return state != nullptr ? &state->display : nullptr;
}

void BuildWindowClasses(SClasses& classes)
{
    classes.window = GetStateClass<Windows::CWindowState>();
    // NSPanel is made as a subclass of the window class whose only method of its own is the
    // initializer.
    classes.panel = MakePlainClass("NSPanel", classes.window, &Windows::AddPanelMethods);
}

} // namespace Zindel::Platform::AppKit
