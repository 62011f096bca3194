// The application's window list: ordering windows in and out, their levels, the key window, child windows
// and closing.
#include "platform/AppKit/WindowPrivate.h"
#include "platform/AppKit/ZindelAppKitHooks.h"
#include "platform/Foundation/NSNotificationCenter.h"

#include <algorithm>
#include <vector>

namespace Zindel::Platform::AppKit::Windows
{

SApplication& Application()
{
    static SApplication* const application = new SApplication();
    return *application;
}

// The erase-remove drops every occurrence of the window; a window that is not in the list leaves
// it unchanged.
void RemoveFromList(id window)
{
    auto& ordered = Application().ordered;
    ordered.erase(std::remove(ordered.begin(), ordered.end(), window), ordered.end());
}

namespace
{

// Windows without state count as level 0, so sorting never reads through a null state.
NSInteger LevelOf(id window)
{
    const CWindowState* state = WindowState(window);
    return state != nullptr ? state->level : 0;
}

void SortByLevel()
{
    auto& ordered = Application().ordered;
    // The list runs front to back, so higher levels go first, and the stable sort keeps each
    // level's own order. For example, levels [0 A, 3 B, 0 C] become [B, A, C].
    std::stable_sort(ordered.begin(), ordered.end(), [](id a, id b) { return LevelOf(a) > LevelOf(b); });
}

// Ordering out passes true so that resignKeyWindow is sent; resignKeyWindow itself passes false
// because that message is already being handled. The key is cleared before the send, and nothing
// else becomes key here.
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

// Declared ahead because OrderChildren and PlaceRelative call each other for nested children.
void PlaceRelative(id window, id other, NSWindowOrderingMode place);

// Child windows follow their parent in.
void OrderChildren(const CWindowState& state, id window)
{
    // The loop walks a copy of the children. Each child goes directly after its parent for below,
    // or directly before it for above, before levels are sorted again.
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
    // The window leaves the list first so that inserting can never duplicate it; if other is the
    // window itself, it is no longer found.
    RemoveFromList(window);
    auto& ordered = Application().ordered;
    const auto found = std::find(ordered.begin(), ordered.end(), other);
    if (found != ordered.end())
    {
        // Below means later in the front-to-back list, so the window goes right after other; above
        // goes right before it.
        ordered.insert(place == NSWindowBelow ? found + 1 : found, window);
    }
    else if (place == NSWindowBelow)
    {
        ordered.push_back(window);
    }
    else
    {
        // A null other puts the window at the very front, and SortByLevel then moves it behind
        // higher levels. For example, levels [3, 0, 0] plus a new 0 at the front sort to [3, new,
        // 0, 0], the front of its level.
        ordered.insert(ordered.begin(), window);
    }
    state->visible = true;
    // Ordering in clears closed, so a later close runs in full again.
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
    // Children follow their parent out recursively, and a key window ordered out leaves no key
    // window.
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

void RemoveChild(id parent, id child)
{
    CWindowState* state = WindowState(parent);
    CWindowState* childState = WindowState(child);
    // Nothing changes unless both windows have state and the child names this parent. The child
    // stays where it is in the ordered list.
    if (state == nullptr || childState == nullptr || childState->parent != parent)
    {
        return;
    }
    auto& children = state->children;
    children.erase(
        std::remove_if(children.begin(), children.end(), [child](const auto& c) { return c.first == child; }),
        children.end());
    // The childWindows answer is marked as changed so the next call sees the new list.
    InvalidateChildrenArray(*state);
    childState->parent = nullptr;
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
        // The list is re-sorted at once, so a visible window moves without being ordered again;
        // its children keep their places.
        SortByLevel();
    }
}

void OrderFront(id self, SEL, id)
{
    // A null other means in front of every window of its level.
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
    // Ordering out ignores the window number.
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
    // Only titled or resizable styles can be key, so a borderless window never is.
    return state != nullptr && (state->styleMask & (NSTitledWindowMask | NSResizableWindowMask)) != 0 ? YES
                                                                                                      : NO;
}

void MakeKeyWindow(id self, SEL)
{
    // canBecomeKeyWindow is asked by message so that an override in a subclass decides.
    if (WindowState(self) == nullptr || Application().key == self ||
        ZindelSend<BOOL>(self, Sel("canBecomeKeyWindow")) == NO)
    {
        return;
    }
    const id old = Application().key;
    // The key is set before either message. The old window's resignKeyWindow then finds it is no
    // longer key and changes nothing, and becomeKeyWindow finds itself key and does not call back
    // here.
    Application().key = self;
    ZindelSend<void>(old, Sel("resignKeyWindow"));
    ZindelSend<void>(self, Sel("becomeKeyWindow"));
}

// Cocoa sends these to tell a window; sent by someone else, they take or give up the key status too.
void BecomeKeyWindow(id self, SEL op)
{
    if (Application().key != self)
    {
        // From MakeKeyWindow the key is already this window, so nothing repeats.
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
    // The window is ordered in first, then made key by message, so a window that cannot be key is
    // still shown.
    ZindelSend<void>(self, Sel("makeKeyWindow"));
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
    // Any earlier parent gives the child up first, so it sits in one parent's list only. Adding it
    // again to the same parent moves it to the end.
    RemoveChild(childState->parent, child);
    // Every mode other than below is stored as above.
    state->children.emplace_back(child, place == NSWindowBelow ? NSWindowBelow : NSWindowAbove);
    InvalidateChildrenArray(*state);
    childState->parent = self;
    // A hidden parent places its children later, when it is ordered in through OrderChildren.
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
    // AddChildWindow is called directly, so its refusals (a cycle, no state) hold here too.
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
        // The ids are collected in the order the children were added.
        children.push_back(child.first);
    }
    return state->childrenArray.Answer(children);
}

// Observers of the will-close notification may release the window or close it again.
void Close(id self, SEL)
{
    CWindowState* state = WindowState(self);
    // Checked first, so a close sent again by a will-close observer returns at once.
    if (state == nullptr || state->closed)
    {
        return;
    }
    state->closed = true;
    // The retain keeps the window alive through observers that release it, until the last line.
    CFRetain(self);
    // What runs modally over it ends first, as cancelled: a stop that a will-close observer sends then
    // ends this window's own run.
    AbortModalRunsInside(self);
    PostNotification(NSWindowWillCloseNotification, self);
    // The state is read again after the observers ran, rather than kept from before them.
    state = WindowState(self);
    state->events.closing = true;
    state->events.mouseTarget = nullptr;
    OrderOut(self);
    RemoveChild(state->parent, self);
    if (state->releasedWhenClosed)
    {
        // This release is the one a window released when closed owes, and the next one balances
        // the retain above. After it, self may be gone, so nothing may use it later.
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

} // namespace

void AddWindowOrderingMethods(Class window)
{
    // Each function is installed under its Cocoa selector; every one takes self and the selector
    // first, as method implementations do.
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
    AddMethod(window, "parentWindow", ZindelIMP(&ParentWindow));
    AddMethod(window, "addChildWindow:ordered:", ZindelIMP(&AddChildWindow));
    AddMethod(window, "removeChildWindow:", ZindelIMP(&RemoveChildWindow));
    AddMethod(window, "childWindows", ZindelIMP(&ChildWindows));
    AddMethod(window, "close", ZindelIMP(&Close));
    AddMethod(window, "isReleasedWhenClosed", ZindelIMP(&IsReleasedWhenClosed));
    AddMethod(window, "setReleasedWhenClosed:", ZindelIMP(&SetReleasedWhenClosed));
    AddMethod(window, "setParentWindow:", ZindelIMP(&SetParentWindow));
}

} // namespace Zindel::Platform::AppKit::Windows

NSUInteger ZindelAppKitOrderedWindowCount()
{
    // Index 0 is the front-most window.
    return Zindel::Platform::AppKit::Windows::Application().ordered.size();
}

id ZindelAppKitOrderedWindowAt(NSUInteger index)
{
    const auto& ordered = Zindel::Platform::AppKit::Windows::Application().ordered;
    // An index past the end gives null rather than failing.
    return index < ordered.size() ? ordered[index] : nullptr;
}

id ZindelAppKitKeyWindow()
{
    // Null while no window is key.
    return Zindel::Platform::AppKit::Windows::Application().key;
}
