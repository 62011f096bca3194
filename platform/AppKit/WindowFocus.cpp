// A window's focus: its first responder, the key-view loop that Tab follows, and the keys that reach the
// window itself (Return and Enter for the default button, Escape, Tab).
#include "platform/AppKit/NSAlert.h"
#include "platform/AppKit/WindowPrivate.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Zindel::Platform::AppKit::Windows
{

namespace
{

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

void AddWindowFocusMethods(Class window)
{
    AddMethod(window, "firstResponder", ZindelIMP(&FirstResponder));
    AddMethod(window, "makeFirstResponder:", ZindelIMP(&MakeFirstResponder));
    AddMethod(window, "defaultButtonCell", ZindelIMP(&DefaultButtonCell));
    AddMethod(window, "setDefaultButtonCell:", ZindelIMP(&SetDefaultButtonCell));
    AddMethod(window, "keyDown:", ZindelIMP(&WindowKeyDown));
}

} // namespace Zindel::Platform::AppKit::Windows

namespace Zindel::Platform::AppKit
{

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
    Windows::CWindowState* state = Windows::WindowState(window);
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
    if (Windows::CWindowState* state = Windows::WindowState(window))
    {
        state->tabReachesEveryControl = every;
    }
}

bool TabReachesEveryControl(id window)
{
    const Windows::CWindowState* state = Windows::WindowState(window);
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

} // namespace Zindel::Platform::AppKit
