// The display cycle's passes: which views a pass repaints and where, each view's drawRect: between its
// lockFocus and unlockFocus, the display messages of views and windows, and the counters that tests read.
#include "platform/AppKit/AppKitPrivate.h"
#include "platform/AppKit/DisplayPrivate.h"
#include "platform/AppKit/NSGraphicsContext.h"
#include "platform/AppKit/NSView.h"
#include "platform/AppKit/ZindelAppKitHooks.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <set>
#include <vector>

namespace Zindel::Platform::AppKit::Display
{

namespace
{

std::atomic<NSUInteger> g_totalDrawCount{0};

// Holds one reference for the length of a scope.
class CKeep
{
public:
    explicit CKeep(id object) : m_object(object) { CFRetain(m_object); }
    CKeep(const CKeep&) = delete;
    CKeep& operator=(const CKeep&) = delete;
    ~CKeep() { CFRelease(m_object); }

private:
    const id m_object;
};

} // namespace

bool IsFlipped(id view)
{
    return ZindelSend<BOOL>(view, Sel("isFlipped")) != NO;
}

// The view's bounds in window base coordinates.
NSRect BaseRect(id view)
{
    const NSRect bounds = ZindelSend<NSRect>(view, Sel("bounds"));
    return ZindelSend<NSRect>(view, Sel("convertRect:toView:"), bounds, (id) nullptr);
}

bool HasArea(NSRect rect)
{
    return !CGRectIsNull(rect) && rect.size.width > 0 && rect.size.height > 0;
}

// The part of `a` inside `b`; a zero rectangle when none.
NSRect Clip(NSRect a, NSRect b)
{
    const NSRect inside = CGRectIntersection(a, b);
    return HasArea(inside) ? inside : NSRect{};
}

// Moves user space from base coordinates to the view's own.
void EnterView(CGContextRef context, id view)
{
    const NSRect base = BaseRect(view);
    if (IsFlipped(view))
    {
        CGContextTranslateCTM(context, base.origin.x, base.origin.y + base.size.height);
        CGContextScaleCTM(context, 1, -1);
    }
    else
    {
        CGContextTranslateCTM(context, base.origin.x, base.origin.y);
    }
    const NSPoint shift = ZindelSend<NSRect>(view, Sel("bounds")).origin;
    CGContextTranslateCTM(context, -shift.x, -shift.y);
}

id ViewWindow(id view)
{
    const CViewState* state = ViewState(view);
    return state != nullptr ? state->window : nullptr;
}

namespace
{

NSRect ToView(id view, NSRect base)
{
    return ZindelSend<NSRect>(view, Sel("convertRect:fromView:"), base, (id) nullptr);
}

bool Contains(NSRect outer, NSRect inner)
{
    return inner.origin.x >= outer.origin.x && inner.origin.y >= outer.origin.y &&
           inner.origin.x + inner.size.width <= outer.origin.x + outer.size.width &&
           inner.origin.y + inner.size.height <= outer.origin.y + outer.size.height;
}

// Adds the rectangle unless another holds it, dropping those it holds.
void AddMerged(std::vector<NSRect>& rects, NSRect rect)
{
    if (!HasArea(rect) ||
        std::any_of(rects.begin(), rects.end(), [&](NSRect r) { return Contains(r, rect); }))
    {
        return;
    }
    rects.erase(std::remove_if(rects.begin(), rects.end(), [&](NSRect r) { return Contains(rect, r); }),
                rects.end());
    rects.push_back(rect);
}

// The pixels the rectangles cover together (whole-pixel rectangles).
CGFloat UnionArea(const std::vector<NSRect>& rects)
{
    std::set<CGFloat> xs;
    for (const NSRect& r : rects)
    {
        xs.insert(r.origin.x);
        xs.insert(r.origin.x + r.size.width);
    }
    CGFloat area = 0;
    for (auto x = xs.begin(); x != xs.end() && std::next(x) != xs.end(); ++x)
    {
        const CGFloat left = *x;
        const CGFloat right = *std::next(x);
        std::vector<std::pair<CGFloat, CGFloat>> spans;
        for (const NSRect& r : rects)
        {
            if (r.origin.x <= left && r.origin.x + r.size.width >= right)
            {
                spans.emplace_back(r.origin.y, r.origin.y + r.size.height);
            }
        }
        std::sort(spans.begin(), spans.end());
        CGFloat covered = 0;
        CGFloat reach = -INFINITY;
        for (const auto& [bottom, top] : spans)
        {
            const CGFloat from = std::max(bottom, reach);
            if (top > from)
            {
                covered += top - from;
            }
            reach = std::max(reach, top);
        }
        area += covered * (right - left);
    }
    return area;
}

// One view in painting order, with what it is to draw.
struct SPainted
{
    id view;
    // Its area that its ancestors and the window leave visible, in base coordinates.
    NSRect visible;
    bool opaque;
    // Its own alpha times its ancestors'.
    CGFloat alpha;
    // Base coordinates.
    std::vector<NSRect> rects;
};

// The visible views of the tree, back to front (a view before its subviews), each retained by the list.
class CPaintOrder
{
public:
    CPaintOrder(id root, NSRect windowBounds) { Collect(root, windowBounds, 1); }
    CPaintOrder(const CPaintOrder&) = delete;
    CPaintOrder& operator=(const CPaintOrder&) = delete;
    ~CPaintOrder()
    {
        for (const SPainted& entry : entries)
        {
            CFRelease(entry.view);
        }
    }

    const SPainted* Find(id view) const
    {
        const auto found = std::find_if(entries.begin(), entries.end(),
                                        [view](const SPainted& e) { return e.view == view; });
        return found != entries.end() ? &*found : nullptr;
    }

    std::vector<SPainted> entries;

private:
    // A view without alpha shows nothing, nor do its subviews.
    void Collect(id view, NSRect clip, CGFloat alpha)
    {
        const CViewState* state = ViewState(view);
        if (state == nullptr || state->hidden)
        {
            return;
        }
        const NSRect visible = Clip(BaseRect(view), clip);
        alpha *= state->alpha;
        if (!HasArea(visible) || alpha <= 0)
        {
            return;
        }
        CFRetain(view);
        entries.push_back(
            SPainted{view, visible, alpha >= 1 && ZindelSend<BOOL>(view, Sel("isOpaque")) != NO, alpha, {}});
        for (const id subview : state->subviews)
        {
            Collect(subview, visible, alpha);
        }
    }
};

// Takes the marks of the view and its descendants, hidden ones included; adds the visible ones to the
// damage, in whole pixels of base coordinates.
void TakeMarks(id view, const CPaintOrder& order, std::vector<NSRect>& damage)
{
    CViewState* state = ViewState(view);
    if (state == nullptr)
    {
        return;
    }
    if (const SPainted* painted = order.Find(view))
    {
        for (const NSRect& mark : state->dirtyRects)
        {
            const NSRect base = ZindelSend<NSRect>(view, Sel("convertRect:toView:"), mark, (id) nullptr);
            AddMerged(damage, CGRectIntegral(Clip(base, painted->visible)));
        }
    }
    state->dirtyRects.clear();
    for (const id subview : state->subviews)
    {
        TakeMarks(subview, order, damage);
    }
}

// A view with an alpha below 1 draws into a clear layer of the window's size, which is then laid over the
// window's pixels at that alpha, so that what it draws over itself does not show through.
void DrawView(CWindowDisplay& display, id view, const std::vector<NSRect>& baseRects, CGFloat alpha)
{
    CViewState* state = ViewState(view);
    std::vector<NSRect> rects;
    NSRect all = CGRectNull;
    for (const NSRect& base : baseRects)
    {
        rects.push_back(ToView(view, base));
        all = CGRectUnion(all, rects.back());
    }
    std::vector<uint32_t> layer;
    if (alpha < 1 && !display.pixels.empty())
    {
        layer.assign(display.pixels.size(), 0);
    }
    const CGContextRef port = layer.empty() ? NewBackingContext(display)
                                            : NewPixelContext(layer.data(), display.width, display.height);
    if (port == nullptr)
    {
        return;
    }
    EnterView(port, view);
    CGContextClipToRects(port, rects.data(), rects.size());
    const id context = NewGraphicsContext(port, IsFlipped(view));
    const id previous = TakeCurrent();
    // The view's focus is locked around its drawing, through the message, so that a view class can prepare
    // in lockFocus; drawRect: then draws through the context of the rectangles being drawn.
    ZindelSend<void>(view, Sel("lockFocus"));
    SetCurrent(context);
    state->drawing = true;
    state->rectsBeingDrawn = rects;
    ++state->drawCount;
    ++g_totalDrawCount;
    ZindelSend<void>(view, Sel("drawRect:"), all);
    state->drawing = false;
    state->rectsBeingDrawn.clear();
    ZindelSend<void>(view, Sel("unlockFocus"));
    PutBackCurrent(previous);
    CFRelease(context);
    // The drawing may have resized the window, which then keeps its pixels until the pass ends.
    if (!layer.empty() && layer.size() == display.pixels.size())
    {
        Composite(display, layer, baseRects, alpha);
    }
}

// Repaints the damage: the marks of `source` and its descendants, and with `whole` the source's visible
// area too.
void DisplayPass(id window, id source, bool whole)
{
    CWindowDisplay* display = WindowDisplay(window);
    const id root = ZindelSend<id>(ZindelSend<id>(window, Sel("contentView")), Sel("superview"));
    if (display == nullptr || display->inPass || display->pixels.empty() || root == nullptr)
    {
        return;
    }
    // A drawRect: may close and release the window.
    const CKeep keepWindow(window);
    const CPaintOrder order(
        root, NSRect{{0, 0}, {static_cast<CGFloat>(display->width), static_cast<CGFloat>(display->height)}});
    std::vector<NSRect> damage;
    TakeMarks(source, order, damage);
    if (whole)
    {
        if (const SPainted* painted = order.Find(source))
        {
            AddMerged(damage, CGRectIntegral(painted->visible));
        }
    }
    if (damage.empty())
    {
        return;
    }
    display->inPass = true;
    std::vector<SPainted> entries = order.entries;
    std::vector<NSRect> background;
    for (const NSRect& rect : damage)
    {
        // The front-most opaque view covering the rectangle hides everything behind it there.
        size_t start = 0;
        bool covered = false;
        for (size_t i = entries.size(); i-- > 0;)
        {
            if (entries[i].opaque && Contains(entries[i].visible, rect))
            {
                start = i;
                covered = true;
                break;
            }
        }
        if (!covered)
        {
            background.push_back(rect);
        }
        for (size_t i = start; i < entries.size(); ++i)
        {
            const NSRect part = Clip(rect, entries[i].visible);
            if (HasArea(part))
            {
                entries[i].rects.push_back(part);
            }
        }
    }
    FillBackground(*display, background);
    NSUInteger calls = 0;
    for (const SPainted& entry : entries)
    {
        // An earlier drawRect: may have taken the view out of the window or hidden it.
        const CViewState* state = ViewState(entry.view);
        if (entry.rects.empty() || state == nullptr || state->window != window ||
            ZindelSend<BOOL>(entry.view, Sel("isHiddenOrHasHiddenAncestor")) != NO)
        {
            continue;
        }
        DrawView(*display, entry.view, entry.rects, entry.alpha);
        ++calls;
    }
    // The window may have been resized by a drawRect:; the counters are kept either way.
    NSRect all = CGRectNull;
    for (const NSRect& rect : damage)
    {
        all = CGRectUnion(all, rect);
    }
    ++display->passCount;
    display->lastPass = ZindelAppKitDisplayPass{calls, damage.size(), all, UnionArea(damage)};
    NoteDisplayWanted(false);
    display->inPass = false;
    if (display->resizePending)
    {
        display->resizePending = false;
        SizeBackingStore(window, root, display->pendingSize);
    }
}

void DrawRect(id, SEL, NSRect) {}

void DisplayView(id self, SEL)
{
    if (const id window = ViewWindow(self))
    {
        DisplayPass(window, self, true);
    }
}

void DisplayViewIfNeeded(id self, SEL)
{
    if (const id window = ViewWindow(self))
    {
        DisplayPass(window, self, false);
    }
}

void GetRectsBeingDrawn(id self, SEL, const NSRect** rects, NSInteger* count)
{
    const CViewState* state = ViewState(self);
    const bool drawing = state != nullptr && state->drawing;
    if (rects != nullptr)
    {
        *rects = drawing ? state->rectsBeingDrawn.data() : nullptr;
    }
    if (count != nullptr)
    {
        *count = drawing ? static_cast<NSInteger>(state->rectsBeingDrawn.size()) : 0;
    }
}

BOOL NeedsToDrawRect(id self, SEL, NSRect rect)
{
    const CViewState* state = ViewState(self);
    if (state == nullptr || !state->drawing)
    {
        return NO;
    }
    const NSRect wanted = CGRectStandardize(rect);
    return std::any_of(state->rectsBeingDrawn.begin(), state->rectsBeingDrawn.end(),
                       [&](NSRect r) { return HasArea(CGRectIntersection(r, wanted)); })
               ? YES
               : NO;
}

id RootOf(id window)
{
    return ZindelSend<id>(ZindelSend<id>(window, Sel("contentView")), Sel("superview"));
}

void DisplayWindow(id self, SEL)
{
    if (const id root = RootOf(self))
    {
        DisplayPass(self, root, true);
    }
}

void DisplayWindowIfNeeded(id self, SEL)
{
    if (const id root = RootOf(self))
    {
        DisplayPass(self, root, false);
    }
}

} // namespace

} // namespace Zindel::Platform::AppKit::Display

namespace Zindel::Platform::AppKit
{

void AddViewDisplayMethods(Class view)
{
    AddMethod(view, "drawRect:", ZindelIMP(&Display::DrawRect));
    AddMethod(view, "display", ZindelIMP(&Display::DisplayView));
    AddMethod(view, "displayIfNeeded", ZindelIMP(&Display::DisplayViewIfNeeded));
    AddMethod(view, "getRectsBeingDrawn:count:", ZindelIMP(&Display::GetRectsBeingDrawn));
    AddMethod(view, "needsToDrawRect:", ZindelIMP(&Display::NeedsToDrawRect));
    AddMethod(view, "lockFocus", ZindelIMP(&Display::LockFocus));
    AddMethod(view, "unlockFocus", ZindelIMP(&Display::UnlockFocus));
}

void AddWindowDisplayMethods(Class window)
{
    AddMethod(window, "display", ZindelIMP(&Display::DisplayWindow));
    AddMethod(window, "displayIfNeeded", ZindelIMP(&Display::DisplayWindowIfNeeded));
}

} // namespace Zindel::Platform::AppKit

using namespace Zindel::Platform::AppKit;

void ZindelAppKitDisplayWindows()
{
    std::vector<id> windows;
    for (NSUInteger i = 0; i < ZindelAppKitOrderedWindowCount(); ++i)
    {
        windows.push_back(ZindelAppKitOrderedWindowAt(i));
        CFRetain(windows.back());
    }
    for (const id window : windows)
    {
        ZindelSend<void>(window, Sel("displayIfNeeded"));
        CFRelease(window);
    }
}

NSUInteger ZindelAppKitDrawRectCount(id view)
{
    const CViewState* state = ViewState(view);
    return state != nullptr ? state->drawCount : 0;
}

NSUInteger ZindelAppKitTotalDrawRectCount()
{
    return Display::g_totalDrawCount.load();
}

NSUInteger ZindelAppKitDisplayPassCount(id window)
{
    const CWindowDisplay* display = WindowDisplay(window);
    return display != nullptr ? display->passCount : 0;
}

bool ZindelAppKitGetLastDisplayPass(id window, ZindelAppKitDisplayPass* out)
{
    const CWindowDisplay* display = WindowDisplay(window);
    if (display == nullptr || out == nullptr || display->passCount == 0)
    {
        return false;
    }
    *out = display->lastPass;
    return true;
}
