// NSResponder, NSView, NSControl and NSButton: the view tree, frames, visibility, display marks,
// coordinate conversions and hit testing.
#include "platform/AppKit/NSView.h"
#include "platform/AppKit/AppKitPrivate.h"
#include "platform/AppKit/ZindelAppKitHooks.h"
#include "platform/Foundation/NSNotificationCenter.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Zindel::Platform::AppKit
{

// At an index of the parent's subviews; past the end or negative: in front.
void InsertSubview(id parent, id view, long index);

namespace
{

// Looks up the responder state of an object; every caller treats a null result as an object
// without that state and answers a neutral value instead of failing.
CResponderState* ResponderState(id responder)
{
    return GetState<CResponderState>(responder);
}

// Internal form of the nextResponder lookup. The next responder is a plain pointer, never
// retained, so it may name an object that no longer holds it as a subview.
id ResponderNext(id responder)
{
    const CResponderState* state = ResponderState(responder);
    return state != nullptr ? state->nextResponder : nullptr;
}

// The nextResponder message: the same lookup as ResponderNext, with the selector parameter the
// message signature needs.
id NextResponder(id self, SEL)
{
    const CResponderState* state = ResponderState(self);
    return state != nullptr ? state->nextResponder : nullptr;
}

// The setNextResponder: message; SetNextResponder does nothing for objects without responder
// state.
void SetNextResponderMessage(id self, SEL, id responder)
{
    SetNextResponder(self, responder);
}

// Default answers: acceptsFirstResponder and isFlipped get NO, and becomeFirstResponder and
// resignFirstResponder get YES, so a plain responder refuses focus but never blocks a change of
// it.
BOOL AnswerNo(id, SEL)
{
    return NO;
}

BOOL AnswerYes(id, SEL)
{
    return YES;
}

void DoNothing(id, SEL) {}

void DoNothingWithObject(id, SEL, id) {}

// Asked by message rather than read from state, so a subclass that overrides isFlipped changes
// every conversion and hit test below.
bool IsFlipped(id view)
{
    return ZindelSend<BOOL>(view, Sel("isFlipped")) != NO;
}

// Moves the origin so that width and height are not negative: {10, 10, -4, 6} becomes {6, 10, 4,
// 6}.
NSRect Standardized(NSRect rect)
{
    return CGRectStandardize(rect);
}

// A rectangle with a zero or negative side holds nothing; callers standardize first, so only a
// zero side rejects.
bool HasArea(NSRect rect)
{
    return rect.size.width > 0 && rect.size.height > 0;
}

// One step up: from the view's own coordinates to its superview's (the window's base coordinates, or
// its top-most frame's, for a view without a superview). Each side may be flipped.
NSPoint ToSuperview(id view, const CViewState& state, NSPoint point)
{
    const NSRect& frame = state.frame;
    const NSPoint& shift = state.boundsOrigin;
    // The point's distance below the top edge of the bounds, worked out for the view's own flip so
    // the superview side can apply its own flip.
    const CGFloat fromTop = IsFlipped(view) ? point.y - shift.y : shift.y + frame.size.height - point.y;
    const bool superFlipped = state.superview != nullptr && IsFlipped(state.superview);
    // Example, both sides unflipped: frame {(10, 20), (100, 50)}, bounds origin (0, 0) and point
    // (5, 5) give fromTop 45, so x = 15 and y = 20 + 50 - 45 = 25; under a flipped superview y =
    // 20 + 45 = 65.
    return NSPoint{frame.origin.x + point.x - shift.x,
                   superFlipped ? frame.origin.y + fromTop : frame.origin.y + frame.size.height - fromTop};
}

// Inverse of ToSuperview: (15, 25) from an unflipped superview gives fromTop 45 and returns (5, 5)
// for the frame in that example.
NSPoint FromSuperview(id view, const CViewState& state, NSPoint point)
{
    const NSRect& frame = state.frame;
    const bool superFlipped = state.superview != nullptr && IsFlipped(state.superview);
    const CGFloat fromTop =
        superFlipped ? point.y - frame.origin.y : frame.origin.y + frame.size.height - point.y;
    const NSPoint& shift = state.boundsOrigin;
    return NSPoint{point.x - frame.origin.x + shift.x,
                   IsFlipped(view) ? shift.y + fromTop : shift.y + frame.size.height - fromTop};
}

// Applies ToSuperview from the view up to its top-most ancestor; the last step leaves the root's
// own frame, which gives the window's base coordinates. Every view on the chain must have view
// state.
NSPoint ToBase(id view, NSPoint point)
{
    for (id v = view; v != nullptr;)
    {
        const CViewState* state = ViewState(v);
        point = ToSuperview(v, *state, point);
        v = state->superview;
    }
    return point;
}

// Each step needs the point already in that view's superview's coordinates, so the chain is
// gathered upward first and then walked from the root down to the view.
NSPoint FromBase(id view, NSPoint point)
{
    std::vector<id> chain;
    for (id v = view; v != nullptr; v = ViewState(v)->superview)
    {
        chain.push_back(v);
    }
    for (auto v = chain.rbegin(); v != chain.rend(); ++v)
    {
        point = FromSuperview(*v, *ViewState(*v), point);
    }
    return point;
}

// Window frame origins are screen positions, so the difference between two of them moves a point
// from one window's base coordinates to another's.
NSPoint WindowOrigin(id window)
{
    return ZindelSend<NSRect>(window, Sel("frame")).origin;
}

// From the base coordinates of one view's window to those of another's; views of one window (or of
// none) share them.
NSPoint BetweenWindows(id from, id to, NSPoint point)
{
    const id fromWindow = ViewState(from)->window;
    const id toWindow = ViewState(to)->window;
    if (fromWindow == toWindow || fromWindow == nullptr || toWindow == nullptr)
    {
        return point;
    }
    const NSPoint a = WindowOrigin(fromWindow);
    const NSPoint b = WindowOrigin(toWindow);
    // Through the screen: window A at (100, 200), window B at (300, 50) and point (10, 10) give
    // (10 + 100 - 300, 10 + 200 - 50) = (-190, 160).
    return NSPoint{point.x + a.x - b.x, point.y + a.y - b.y};
}

NSPoint ConvertPoint(id from, id to, NSPoint point)
{
    // A source that is not a view leaves the point unchanged.
    if (ViewState(from) == nullptr)
    {
        return point;
    }
    const NSPoint base = ToBase(from, point);
    // A target that is not a view stands for the source's base coordinates, so no window offset is
    // applied.
    if (ViewState(to) == nullptr)
    {
        return base;
    }
    return FromBase(to, BetweenWindows(from, to, base));
}

NSRect ConvertRect(id from, id to, NSRect rect)
{
    const NSPoint a = ConvertPoint(from, to, rect.origin);
    const NSPoint b =
        ConvertPoint(from, to, NSPoint{rect.origin.x + rect.size.width, rect.origin.y + rect.size.height});
    // Two opposite corners are converted separately; a flip between the two views swaps top and
    // bottom, which gives a negative height that standardizing turns back into a positive one.
    return Standardized(NSRect{a, {b.x - a.x, b.y - a.y}});
}

// The NSArray that Subviews answers is cached; each change to the subview vector must pass through
// here or that array goes stale.
void InvalidateSubviewsArray(CViewState& state)
{
    state.subviewsArray.Changed();
}

// Takes the view out of its superview's list; the superview's reference passes to the caller.
void DetachFromSuperview(id view, CViewState& state)
{
    CViewState* parent = ViewState(state.superview);
    if (parent != nullptr)
    {
        parent->subviews.erase(std::remove(parent->subviews.begin(), parent->subviews.end(), view),
                               parent->subviews.end());
        InvalidateSubviewsArray(*parent);
    }
    // The next responder is cleared only if it still names the old superview; one set elsewhere,
    // such as a window set as its content view's next responder, is kept.
    if (ResponderNext(view) == state.superview)
    {
        SetNextResponder(view, nullptr);
    }
    state.superview = nullptr;
}

// The views of the tree, parent before children, each retained until Release.
struct CTree
{
    // Collecting the tree retains every view in it, so hooks sent during a walk may remove or
    // release views without leaving dangling entries; views added by the hooks are not in the
    // list.
    explicit CTree(id root) { Collect(root); }
    CTree(const CTree&) = delete;
    CTree& operator=(const CTree&) = delete;
    ~CTree()
    {
        for (const id view : views)
        {
            CFRelease(view);
        }
    }
    // Depth first, each parent before its subviews, which sets the order in which hooks are sent.
    void Collect(id view)
    {
        CFRetain(view);
        views.push_back(view);
        for (const id subview : ViewState(view)->subviews)
        {
            Collect(subview);
        }
    }
    std::vector<id> views;
};

// Sent while every view still holds its old window, so each hook can read both the old and the new
// one.
void SendWillMoveToWindow(const CTree& tree, id window)
{
    for (const id view : tree.views)
    {
        ZindelSend<void>(view, Sel("viewWillMoveToWindow:"), window);
    }
}

// Every view in the tree gets the new window first, and the did-hooks follow, so each hook sees
// its whole subtree already moved.
void FinishMoveToWindow(const CTree& tree, id window)
{
    for (const id view : tree.views)
    {
        // A hook may have freed the state of a view; such views are skipped, though each still
        // gets the did-hook.
        if (CViewState* state = ViewState(view))
        {
            state->window = window;
        }
    }
    for (const id view : tree.views)
    {
        ZindelSend<void>(view, Sel("viewDidMoveToWindow"));
    }
}

// True when the candidate is the view or one of its ancestors.
bool IsSelfOrAncestor(id candidate, id view)
{
    for (id v = view; v != nullptr; v = ViewState(v)->superview)
    {
        if (v == candidate)
        {
            return true;
        }
    }
    return false;
}

// Stores the frame directly, bypassing ChangeFrame, so initializing posts no frame-change
// notification.
id InitWithFrame(id self, SEL, NSRect frame)
{
    if (CViewState* state = ViewState(self))
    {
        state->frame = frame;
    }
    return self;
}

// The frame is a zero rectangle: a view made this way has no area and marks nothing until it gets
// a size.
id InitView(id self, SEL)
{
    return ZindelSend<id>(self, Sel("initWithFrame:"), NSRect{});
}

NSRect Frame(id self, SEL)
{
    const CViewState* state = ViewState(self);
    return state != nullptr ? state->frame : NSRect{};
}

// Example: frame {(10, 20), (100, 50)} with bounds origin (0, 30) gives bounds {(0, 30), (100,
// 50)}; the frame origin plays no part.
NSRect Bounds(id self, SEL)
{
    const CViewState* state = ViewState(self);
    return state != nullptr ? NSRect{state->boundsOrigin, state->frame.size} : NSRect{};
}

// The view is the notification's object, so observers can filter by it.
void PostFrameChanged(id view)
{
    const id center = ZindelSend<id>(objc_getClass("NSNotificationCenter"), Sel("defaultCenter"));
    ZindelSend<void>(center, Sel("postNotificationName:object:"), NSViewFrameDidChangeNotification, view);
}

// Stores the frame; a real change is posted to the frame's observers, or remembered while posting is off.
void ChangeFrame(id view, NSRect frame)
{
    CViewState* state = ViewState(view);
    // Setting the same frame again neither posts nor leaves a pending post.
    if (state == nullptr || CGRectEqualToRect(state->frame, frame))
    {
        return;
    }
    state->frame = frame;
    if (!state->postsFrameChanged)
    {
        // Only a flag: several changes made while posting is off lead to one later post.
        state->frameChangedUnposted = true;
        return;
    }
    PostFrameChanged(view);
}

void SetFrame(id self, SEL, NSRect frame)
{
    ChangeFrame(self, frame);
}

// Keeps the size and passes through ChangeFrame, so the same posting rules apply; SetFrameSize
// keeps the origin in the same way.
void SetFrameOrigin(id self, SEL, NSPoint origin)
{
    if (const CViewState* state = ViewState(self))
    {
        ChangeFrame(self, NSRect{origin, state->frame.size});
    }
}

void SetFrameSize(id self, SEL, NSSize size)
{
    if (const CViewState* state = ViewState(self))
    {
        ChangeFrame(self, NSRect{state->frame.origin, size});
    }
}

BOOL PostsFrameChangedNotifications(id self, SEL)
{
    const CViewState* state = ViewState(self);
    return state != nullptr && state->postsFrameChanged ? YES : NO;
}

void SetPostsFrameChangedNotifications(id self, SEL, BOOL posts)
{
    CViewState* state = ViewState(self);
    if (state == nullptr)
    {
        return;
    }
    state->postsFrameChanged = posts != NO;
    // Turning posting back on sends the one pending post and clears the flag; turning it off, or
    // turning it on with nothing pending, posts nothing.
    if (state->postsFrameChanged && state->frameChangedUnposted)
    {
        state->frameChangedUnposted = false;
        PostFrameChanged(self);
    }
}

id Superview(id self, SEL)
{
    const CViewState* state = ViewState(self);
    return state != nullptr ? state->superview : nullptr;
}

id Window(id self, SEL)
{
    const CViewState* state = ViewState(self);
    return state != nullptr ? state->window : nullptr;
}

id Subviews(id self, SEL)
{
    CViewState* state = ViewState(self);
    if (state == nullptr)
    {
        return nullptr;
    }
    // The vector is kept back to front, with the last entry the front-most view, and the answered
    // array keeps that order.
    return state->subviewsArray.Answer(state->subviews);
}

void AddSubviewPositioned(id self, SEL, id view, NSInteger place, id sibling)
{
    CViewState* parent = ViewState(self);
    CViewState* state = ViewState(view);
    // A view cannot hold itself or one of its ancestors: the tree would become a loop.
    if (parent == nullptr || state == nullptr || IsSelfOrAncestor(view, self))
    {
        return;
    }
    // Keeps the view alive while it moves: once detached, the old superview's reference passes
    // here and is released at once.
    CFRetain(view);
    if (state->superview != nullptr)
    {
        DetachFromSuperview(view, *state);
        CFRelease(view);
    }
    // The sibling is looked up after the view has been detached, so moving a view within the same
    // superview positions it relative to the remaining views.
    const auto found = std::find(parent->subviews.begin(), parent->subviews.end(), sibling);
    long index = -1;
    if (found != parent->subviews.end())
    {
        // Example: a sibling at index 2 gives 2 for below, inserting just behind it, and 3 for
        // above, just in front of it.
        index = static_cast<long>(found - parent->subviews.begin()) + (place == NSWindowBelow ? 0 : 1);
    }
    else if (place == NSWindowBelow)
    {
        // No matching sibling: below means behind all the others, and above keeps -1, which
        // InsertSubview puts in front.
        index = 0;
    }
    InsertSubview(self, view, index);
    // Nothing is sent when the view already belongs to this window, so moving a view within one
    // window sends no window hooks.
    MoveViewTreeToWindow(view, parent->window);
    ZindelSend<void>(view, Sel("setNeedsDisplay:"), YES);
    CFRelease(view);
}

void AddSubview(id self, SEL op, id view)
{
    AddSubviewPositioned(self, op, view, NSWindowAbove, nullptr);
}

void RemoveFromSuperview(id self, SEL)
{
    CViewState* state = ViewState(self);
    if (state == nullptr || state->superview == nullptr)
    {
        return;
    }
    // What the view covered is repainted.
    ZindelSend<void>(state->superview, Sel("setNeedsDisplayInRect:"), state->frame);
    // Order matters: the window is told first, the will-hooks run while the view is still
    // attached, and the window fields are cleared only after it is detached.
    const id window = state->window;
    if (window != nullptr)
    {
        ViewTreeLeavingWindow(window, self);
        const CTree tree(self);
        SendWillMoveToWindow(tree, nullptr);
        DetachFromSuperview(self, *state);
        FinishMoveToWindow(tree, nullptr);
    }
    else
    {
        DetachFromSuperview(self, *state);
    }
    // Drops the reference the superview held; this can free the view, so nothing after this reads
    // its state. Inside the window branch, the tree's own retain keeps the view alive until that
    // branch ends.
    CFRelease(self);
}

BOOL IsHidden(id self, SEL)
{
    const CViewState* state = ViewState(self);
    return state != nullptr && state->hidden ? YES : NO;
}

// Sends the hook to the view and to each descendant that does not hide itself: those whose visibility
// changed with the view's.
void SendVisibilityHook(id view, SEL hook)
{
    // The view itself always gets the hook; only its descendants are filtered.
    ZindelSend<void>(view, hook);
    const CViewState* state = ViewState(view);
    if (state == nullptr)
    {
        return;
    }
    // The hooks may change the tree; walk a retained copy.
    const std::vector<id> subviews = state->subviews;
    for (const id subview : subviews)
    {
        CFRetain(subview);
    }
    for (const id subview : subviews)
    {
        const CViewState* subState = ViewState(subview);
        // A hidden subview is skipped together with its whole subtree, since nothing under it
        // changed visibility.
        if (subState != nullptr && !subState->hidden)
        {
            SendVisibilityHook(subview, hook);
        }
        CFRelease(subview);
    }
}

void SetHidden(id self, SEL, BOOL hidden)
{
    CViewState* state = ViewState(self);
    // Setting the current value again marks nothing and sends no hook.
    if (state == nullptr || state->hidden == (hidden != NO))
    {
        return;
    }
    state->hidden = hidden != NO;
    // What the view covered, or covers now, is repainted.
    ZindelSend<void>(state->superview, Sel("setNeedsDisplayInRect:"), state->frame);
    // Under a hidden ancestor the view was not visible and stays so: no hook.
    if (ZindelSend<BOOL>(state->superview, Sel("isHiddenOrHasHiddenAncestor")) == NO)
    {
        SendVisibilityHook(self, Sel(state->hidden ? "viewDidHide" : "viewDidUnhide"));
    }
}

BOOL IsHiddenOrHasHiddenAncestor(id self, SEL)
{
    // Checks the view itself first, then each superview up to the root.
    for (const CViewState* state = ViewState(self); state != nullptr; state = ViewState(state->superview))
    {
        if (state->hidden)
        {
            return YES;
        }
    }
    return NO;
}

CGFloat AlphaValue(id self, SEL)
{
    const CViewState* state = ViewState(self);
    return state != nullptr ? state->alpha : 0;
}

void SetAlphaValue(id self, SEL, CGFloat alpha)
{
    CViewState* state = ViewState(self);
    // Example: 1.7 clamps to 1 and causes no repaint when the alpha is already 1; NaN is ignored
    // entirely.
    if (state != nullptr && !std::isnan(alpha) && state->alpha != std::clamp(alpha, 0.0, 1.0))
    {
        state->alpha = std::clamp(alpha, 0.0, 1.0);
        // The view and its subviews draw with it, and what is behind shows through: the area is repainted
        // from the superview on.
        ZindelSend<void>(self, Sel("setNeedsDisplay:"), YES);
        ZindelSend<void>(state->superview, Sel("setNeedsDisplayInRect:"), state->frame);
    }
}

BOOL NeedsDisplay(id self, SEL)
{
    const CViewState* state = ViewState(self);
    // True while any mark is kept; a display clears the marks.
    return state != nullptr && !state->dirtyRects.empty() ? YES : NO;
}

void SetNeedsDisplayInRect(id self, SEL, NSRect rect)
{
    CViewState* state = ViewState(self);
    // Standardized first, so a rectangle with a negative size is judged and stored by the area it
    // covers.
    rect = Standardized(rect);
    if (state == nullptr || !HasArea(rect))
    {
        return;
    }
    // Each mark is compared with every kept one: past this many the marks become the one rectangle
    // around them all, so that marking many small widgets stays linear (a display repaints more of the
    // view, to the same pixels).
    constexpr size_t kMaxKeptMarks = 64;
    auto& rects = state->dirtyRects;
    const auto holds = [](NSRect outer, NSRect inner)
    { return CGRectEqualToRect(CGRectUnion(outer, inner), outer); };
    // A new mark already covered by a kept one changes nothing and does not ask for a display
    // either.
    if (std::any_of(rects.begin(), rects.end(), [&](NSRect r) { return holds(r, rect); }))
    {
        return;
    }
    // Kept marks inside the new one are dropped, so no kept mark ever contains another.
    rects.erase(std::remove_if(rects.begin(), rects.end(), [&](NSRect r) { return holds(rect, r); }),
                rects.end());
    // Example: with 64 marks kept, a new one is merged with all of them into one union, and only
    // that union remains; the count therefore never goes past 64.
    if (rects.size() >= kMaxKeptMarks)
    {
        rect = std::accumulate(rects.begin(), rects.end(), rect,
                               [](NSRect sum, NSRect r) { return CGRectUnion(sum, r); });
        rects.clear();
    }
    rects.push_back(rect);
    // Reached only when a mark was actually added.
    NoteDisplayWanted(true);
}

void SetNeedsDisplay(id self, SEL, BOOL flag)
{
    CViewState* state = ViewState(self);
    if (state == nullptr)
    {
        return;
    }
    if (flag == NO)
    {
        // Forgets the marks without asking for a display.
        state->dirtyRects.clear();
        return;
    }
    // Marks the bounds; a view with a zero-sized frame gets no mark, since HasArea rejects the
    // rectangle.
    SetNeedsDisplayInRect(self, nullptr, NSRect{state->boundsOrigin, state->frame.size});
}

NSPoint ConvertPointToView(id self, SEL, NSPoint point, id view)
{
    return ConvertPoint(self, view, point);
}

NSPoint ConvertPointFromView(id self, SEL, NSPoint point, id view)
{
    if (ViewState(view) == nullptr)
    {
        // The argument is not a view: the point is taken as the base coordinates of this view's
        // window and brought down into this view.
        return ViewState(self) != nullptr ? FromBase(self, point) : point;
    }
    return ConvertPoint(view, self, point);
}

NSRect ConvertRectToView(id self, SEL, NSRect rect, id view)
{
    return ConvertRect(self, view, rect);
}

NSRect ConvertRectFromView(id self, SEL, NSRect rect, id view)
{
    if (ViewState(view) == nullptr)
    {
        if (ViewState(self) == nullptr)
        {
            return rect;
        }
        // Same corner method as ConvertRect, but starting from base coordinates because there is
        // no source view.
        const NSPoint a = FromBase(self, rect.origin);
        const NSPoint b =
            FromBase(self, NSPoint{rect.origin.x + rect.size.width, rect.origin.y + rect.size.height});
        return Standardized(NSRect{a, {b.x - a.x, b.y - a.y}});
    }
    return ConvertRect(view, self, rect);
}

id HitTest(id self, SEL op, NSPoint point)
{
    const CViewState* state = ViewState(self);
    // A hidden view answers nil for its whole subtree, even where its subviews are not hidden.
    if (state == nullptr || state->hidden)
    {
        return nullptr;
    }
    const bool superFlipped = state->superview != nullptr && IsFlipped(state->superview);
    // The frame is in the superview's coordinates, so it is the superview's flip that tells
    // NSMouseInRect which edge is the top.
    if (NSMouseInRect(point, state->frame, superFlipped ? YES : NO) == NO)
    {
        return nullptr;
    }
    const NSPoint local = FromSuperview(self, *state, point);
    // A copy, since an overriding hitTest: may change the subview list while it is walked.
    const std::vector<id> subviews = state->subviews;
    // From the last subview to the first, which is front to back, so a view in front wins where
    // views overlap.
    for (auto subview = subviews.rbegin(); subview != subviews.rend(); ++subview)
    {
        // Sent as a message, so subclass overrides of hitTest: take part; the point is now in this
        // view's coordinates, which are its subviews' superview coordinates.
        if (const id hit = ZindelSend<id>(*subview, op, local))
        {
            return hit;
        }
    }
    return self;
}

struct CControlState
{
    static constexpr const char* kClassName = "NSControl";
    static constexpr const char* kSuperclassName = "NSView";
    static void AddMethods(Class cls);

    // Controls start enabled.
    bool enabled = true;
};

CControlState* ControlState(id control)
{
    return GetState<CControlState>(control);
}

BOOL IsEnabled(id self, SEL)
{
    const CControlState* state = ControlState(self);
    return state != nullptr && state->enabled ? YES : NO;
}

void SetEnabled(id self, SEL, BOOL enabled)
{
    CControlState* state = ControlState(self);
    // Only a real change marks the control for display.
    if (state != nullptr && state->enabled != (enabled != NO))
    {
        state->enabled = enabled != NO;
        // Controls draw their disabled state.
        ZindelSend<void>(self, Sel("setNeedsDisplay:"), YES);
    }
}

} // namespace

// Both objects must have view state, and the view must have no superview: callers detach it first.
// Example: index 5 with 3 subviews goes to the end, in front.
void InsertSubview(id parent, id view, long index)
{
    CViewState* parentState = ViewState(parent);
    CViewState* state = ViewState(view);
    auto& subviews = parentState->subviews;
    const auto at =
        index < 0 || static_cast<size_t>(index) > subviews.size() ? subviews.end() : subviews.begin() + index;
    // The parent's vector owns this reference; it passes to the caller in DetachFromSuperview or
    // is released in ~CViewState.
    CFRetain(view);
    subviews.insert(at, view);
    InvalidateSubviewsArray(*parentState);
    state->superview = parent;
    // The parent becomes the next responder; SetContentView and window setup overwrite it with the
    // window afterwards.
    SetNextResponder(view, parent);
}

// Index -1 places the view in front of every sibling.
void AppendSubview(id parent, id view)
{
    InsertSubview(parent, view, -1);
}

void SetNextResponder(id responder, id next)
{
    if (CResponderState* state = ResponderState(responder))
    {
        // A plain pointer with no retain.
        state->nextResponder = next;
    }
}

CViewState::~CViewState()
{
    ReleaseTrackingAreas(*this);
    for (const id subview : subviews)
    {
        if (CViewState* sub = ViewState(subview))
        {
            // Each subview's superview is this view, so only a next responder still naming this
            // view is cleared.
            if (ResponderNext(subview) == sub->superview)
            {
                SetNextResponder(subview, nullptr);
            }
            sub->superview = nullptr;
        }
        // Releases the reference the vector held. No window hooks are sent here; views leave their
        // window only through MoveViewTreeToWindow or removeFromSuperview.
        CFRelease(subview);
    }
}

void MoveViewTreeToWindow(id view, id window)
{
    const CViewState* state = ViewState(view);
    // Only the given view's window is compared; the descendants are taken to share it.
    if (state == nullptr || state->window == window)
    {
        return;
    }
    if (state->window != nullptr)
    {
        ViewTreeLeavingWindow(state->window, view);
    }
    const CTree tree(view);
    SendWillMoveToWindow(tree, window);
    FinishMoveToWindow(tree, window);
}

void CResponderState::AddMethods(Class responder)
{
    // Registered on the responder class, so every view inherits these defaults.
    AddMethod(responder, "nextResponder", ZindelIMP(&NextResponder));
    AddMethod(responder, "setNextResponder:", ZindelIMP(&SetNextResponderMessage));
    AddMethod(responder, "acceptsFirstResponder", ZindelIMP(&AnswerNo));
    AddMethod(responder, "becomeFirstResponder", ZindelIMP(&AnswerYes));
    AddMethod(responder, "resignFirstResponder", ZindelIMP(&AnswerYes));
    AddResponderEventMethods(responder);
}

// Internal code sends isFlipped, hitTest:, setNeedsDisplay: and the hooks as messages, so
// subclasses replace these entries by overriding the selectors.
void CViewState::AddMethods(Class view)
{
    AddMethod(view, "initWithFrame:", ZindelIMP(&InitWithFrame));
    AddMethod(view, "init", ZindelIMP(&InitView));
    AddMethod(view, "frame", ZindelIMP(&Frame));
    AddMethod(view, "bounds", ZindelIMP(&Bounds));
    AddMethod(view, "setFrame:", ZindelIMP(&SetFrame));
    AddMethod(view, "setFrameOrigin:", ZindelIMP(&SetFrameOrigin));
    AddMethod(view, "setFrameSize:", ZindelIMP(&SetFrameSize));
    AddMethod(view, "postsFrameChangedNotifications", ZindelIMP(&PostsFrameChangedNotifications));
    AddMethod(view, "setPostsFrameChangedNotifications:", ZindelIMP(&SetPostsFrameChangedNotifications));
    AddMethod(view, "superview", ZindelIMP(&Superview));
    AddMethod(view, "window", ZindelIMP(&Window));
    AddMethod(view, "subviews", ZindelIMP(&Subviews));
    AddMethod(view, "addSubview:", ZindelIMP(&AddSubview));
    AddMethod(view, "addSubview:positioned:relativeTo:", ZindelIMP(&AddSubviewPositioned));
    AddMethod(view, "removeFromSuperview", ZindelIMP(&RemoveFromSuperview));
    AddMethod(view, "isHidden", ZindelIMP(&IsHidden));
    AddMethod(view, "setHidden:", ZindelIMP(&SetHidden));
    AddMethod(view, "viewDidHide", ZindelIMP(&DoNothing));
    AddMethod(view, "viewDidUnhide", ZindelIMP(&DoNothing));
    AddMethod(view, "isHiddenOrHasHiddenAncestor", ZindelIMP(&IsHiddenOrHasHiddenAncestor));
    AddMethod(view, "isFlipped", ZindelIMP(&AnswerNo));
    AddMethod(view, "isOpaque", ZindelIMP(&AnswerNo));
    AddMethod(view, "alphaValue", ZindelIMP(&AlphaValue));
    AddMethod(view, "setAlphaValue:", ZindelIMP(&SetAlphaValue));
    AddMethod(view, "needsDisplay", ZindelIMP(&NeedsDisplay));
    AddMethod(view, "setNeedsDisplay:", ZindelIMP(&SetNeedsDisplay));
    AddMethod(view, "setNeedsDisplayInRect:", ZindelIMP(&SetNeedsDisplayInRect));
    AddMethod(view, "convertPoint:toView:", ZindelIMP(&ConvertPointToView));
    AddMethod(view, "convertPoint:fromView:", ZindelIMP(&ConvertPointFromView));
    AddMethod(view, "convertRect:toView:", ZindelIMP(&ConvertRectToView));
    AddMethod(view, "convertRect:fromView:", ZindelIMP(&ConvertRectFromView));
    AddMethod(view, "hitTest:", ZindelIMP(&HitTest));
    AddMethod(view, "viewWillMoveToWindow:", ZindelIMP(&DoNothingWithObject));
    AddMethod(view, "viewDidMoveToWindow", ZindelIMP(&DoNothing));
    AddViewEventMethods(view);
    AddViewDisplayMethods(view);
    AddViewToolTipMethods(view);
}

void CControlState::AddMethods(Class control)
{
    AddMethod(control, "isEnabled", ZindelIMP(&IsEnabled));
    AddMethod(control, "setEnabled:", ZindelIMP(&SetEnabled));
}

void BuildViewClasses(SClasses& classes)
{
    // Built from the base class down — responder, view, control, then button.
    classes.responder = GetStateClass<CResponderState>();
    classes.view = GetStateClass<CViewState>();
    classes.control = GetStateClass<CControlState>();
    classes.button = BuildButtonClass();
}

} // namespace Zindel::Platform::AppKit

using Zindel::Platform::AppKit::CViewState;
using Zindel::Platform::AppKit::ViewState;

NSUInteger ZindelAppKitDirtyRectCount(id view)
{
    const CViewState* state = ViewState(view);
    // Zero for an object that is not a view; never more than 64, because of the merge rule in
    // SetNeedsDisplayInRect.
    return state != nullptr ? state->dirtyRects.size() : 0;
}

NSRect ZindelAppKitDirtyRectUnion(id view)
{
    const CViewState* state = ViewState(view);
    if (state == nullptr || state->dirtyRects.empty())
    {
        return NSRect{};
    }
    // CGRectNull is the identity for CGRectUnion, so the first mark becomes the union unchanged.
    NSRect all = CGRectNull;
    for (const NSRect& rect : state->dirtyRects)
    {
        all = CGRectUnion(all, rect);
    }
    return all;
}
