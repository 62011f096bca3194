// NSScrollView with its clip view and scrollers, and the arrow clicks that tests send.
#include "platform/AppKit/NSScrollView.h"
#include "platform/AppKit/AppKitPrivate.h"
#include "platform/AppKit/ControlLook.h"
#include "platform/AppKit/NSView.h"

#include <algorithm>
#include <cmath>

namespace Zindel::Platform::AppKit
{

namespace
{

// Thickness of each scroller. While a scroller is shown, this much is taken off the clip view's
// width (vertical scroller) or height (horizontal scroller).
constexpr CGFloat kScrollerWidth = 15;
// Starting value of both line steps. A line step is the number of points one scrollLineUp:,
// scrollLineDown: or arrow click moves the clip view.
constexpr CGFloat kDefaultLineScroll = 10;

// Holds no data of its own. A clip view's scroll position is the boundsOrigin of its ordinary view
// state, and its only subview is the document.
struct CClipViewState
{
    static constexpr const char* kClassName = "NSClipView";
    static constexpr const char* kSuperclassName = "NSView";
    static void AddMethods(Class cls);
};

// Holds no data either. Everything a scroller draws is read from the CScrollViewState of its
// superview and from that view's clip view.
struct CScrollerState
{
    static constexpr const char* kClassName = "NSScroller";
    static constexpr const char* kSuperclassName = "NSView";
    static void AddMethods(Class cls);
};

struct CScrollViewState
{
    static constexpr const char* kClassName = "NSScrollView";
    static constexpr const char* kSuperclassName = "NSView";
    static void AddMethods(Class cls);

    // Copying is deleted because the destructor gives up the retained views; two copies would both
    // give them up.
    CScrollViewState() = default;
    CScrollViewState(const CScrollViewState&) = delete;
    CScrollViewState& operator=(const CScrollViewState&) = delete;
    // The subviews themselves go with the view's own state.
    ~CScrollViewState()
    {
        Clear(contentView);
        Clear(verticalScroller);
        Clear(horizontalScroller);
    }

    // Retained besides being subviews.
    id contentView = nullptr;
    // Each scroller is nil while its axis has no scroller. KeepScroller, run by Tile, creates it
    // when the has-setting turns on and clears it when the setting turns off.
    id verticalScroller = nullptr;
    id horizontalScroller = nullptr;
    bool hasVertical = false;
    bool hasHorizontal = false;
    // When set, Tile shows a scroller only while the document is longer than the clip view along
    // that axis; when clear, a scroller is shown whenever its has-setting is on.
    bool autohides = false;
    // Points per line, stored as the setter gives them with no range check; ScrollLines multiplies
    // this by the step count.
    CGFloat verticalLine = kDefaultLineScroll;
    CGFloat horizontalLine = kDefaultLineScroll;
    // The document's frame at the last layout: the knobs follow it.
    NSRect laidOutDocument{};
};

// Sent as a message, so a subclass that overrides isFlipped is honoured.
bool IsFlipped(id view)
{
    return ZindelSend<BOOL>(view, Sel("isFlipped")) != NO;
}

// Gives the first subview of a clip view. Gives nullptr for a view that is not an NSClipView, and
// for a clip view with no subviews.
id DocumentOf(id clipView)
{
    const CViewState* state =
        IsKindOf(clipView, GetStateClass<CClipViewState>()) ? ViewState(clipView) : nullptr;
    return state != nullptr && !state->subviews.empty() ? state->subviews.front() : nullptr;
}

// Gives the document's frame in the clip view's coordinates. Without a document it gives the clip
// view's own bounds, which leaves Constrained no room to move: the position stays where it is.
NSRect DocumentRect(id self, SEL)
{
    const CViewState* state = ViewState(self);
    if (state == nullptr)
    {
        return NSRect{};
    }
    const id document = DocumentOf(self);
    return document != nullptr ? ViewState(document)->frame : NSRect{state->boundsOrigin, state->frame.size};
}

// The scroll position nearest to the point that keeps the clip view inside the document.
NSPoint Constrained(id clipView, NSPoint point)
{
    const NSRect document = DocumentRect(clipView, nullptr);
    const NSSize size = ViewState(clipView)->frame.size;
    // Example: document origin 0, height 500, clip height 200 clamps y to 0..300. A document 150
    // high gives max(0, -50) = 0, so y is pinned to the document's origin and a document that fits
    // never scrolls.
    const auto clamp = [](CGFloat value, CGFloat low, CGFloat extent, CGFloat visible)
    { return std::clamp(value, low, low + std::max<CGFloat>(0, extent - visible)); };
    return NSPoint{clamp(point.x, document.origin.x, document.size.width, size.width),
                   clamp(point.y, document.origin.y, document.size.height, size.height)};
}

// Does nothing for a view that is not a clip view. The requested point is first clamped into the
// document's scroll range.
void ScrollToPoint(id self, SEL, NSPoint point)
{
    CViewState* state = ViewState(self);
    if (state == nullptr || !IsKindOf(self, GetStateClass<CClipViewState>()))
    {
        return;
    }
    const NSPoint constrained = Constrained(self, point);
    // Exact comparison, so a request that clamps back to the current position marks nothing for
    // redisplay.
    if (constrained.x != state->boundsOrigin.x || constrained.y != state->boundsOrigin.y)
    {
        state->boundsOrigin = constrained;
        ZindelSend<void>(self, Sel("setNeedsDisplay:"), (BOOL)YES);
        // The scrollers' knobs move.
        for (const id scroller : {ZindelSend<id>(state->superview, Sel("verticalScroller")),
                                  ZindelSend<id>(state->superview, Sel("horizontalScroller"))})
        {
            ZindelSend<void>(scroller, Sel("setNeedsDisplay:"), (BOOL)YES);
        }
    }
}

// The clip view's bounds cut down to the document. Example: bounds (0, 50, 200, 100) and document
// (0, 0, 200, 120) give (0, 50, 200, 70). Gives an empty rect when the two do not overlap.
NSRect DocumentVisibleRect(id self, SEL)
{
    const CViewState* state = ViewState(self);
    if (state == nullptr)
    {
        return NSRect{};
    }
    const NSRect visible =
        CGRectIntersection(NSRect{state->boundsOrigin, state->frame.size}, DocumentRect(self, nullptr));
    return CGRectIsNull(visible) ? NSRect{} : visible;
}

id ClipDocumentView(id self, SEL)
{
    return DocumentOf(self);
}

// Re-lays out the clip view's superview only when that superview is a scroll view; a free-standing
// clip view lays nothing out.
void TileEnclosing(id clipView)
{
    const CViewState* state = ViewState(clipView);
    if (state != nullptr && IsKindOf(state->superview, GetStateClass<CScrollViewState>()))
    {
        ZindelSend<void>(state->superview, Sel("tile"));
    }
}

// Ignores a document that has no view state and a document that is already this clip view's
// document. Otherwise the old document leaves, and the new one is taken from any former superview.
void SetClipDocumentView(id self, SEL, id document)
{
    CViewState* state = ViewState(self);
    if (state == nullptr || (document != nullptr && ViewState(document) == nullptr))
    {
        return;
    }
    const id old = DocumentOf(self);
    if (old == document)
    {
        return;
    }
    if (old != nullptr)
    {
        ZindelSend<void>(old, Sel("removeFromSuperview"));
    }
    if (document != nullptr)
    {
        // The old superview may hold the only reference.
        CFRetain(document);
        ZindelSend<void>(document, Sel("removeFromSuperview"));
        ZindelSend<void>(self, Sel("addSubview:"), document);
        CFRelease(document);
        // The document's origin is the low end of the scroll range, so a new document starts
        // scrolled to its origin corner.
        state->boundsOrigin = ViewState(document)->frame.origin;
    }
    else
    {
        state->boundsOrigin = NSPoint{};
    }
    // The scroller layout and knobs depend on the document's size, so the enclosing scroll view is
    // tiled again.
    TileEnclosing(self);
}

void CClipViewState::AddMethods(Class cls)
{
    AddMethod(cls, "documentView", ZindelIMP(&ClipDocumentView));
    AddMethod(cls, "setDocumentView:", ZindelIMP(&SetClipDocumentView));
    AddMethod(cls, "documentRect", ZindelIMP(&DocumentRect));
    AddMethod(cls, "documentVisibleRect", ZindelIMP(&DocumentVisibleRect));
    AddMethod(cls, "scrollToPoint:", ZindelIMP(&ScrollToPoint));
}

CScrollViewState* ScrollState(id view)
{
    return GetState<CScrollViewState>(view);
}

// A track along the scroller with a rounded knob whose length and place show the visible part of the
// document along the scroller's axis.
void DrawScroller(id self, SEL, NSRect)
{
    using namespace Look;
    const CViewState* view = ViewState(self);
    const CGContextRef port = CurrentPort();
    const CScrollViewState* scroll = view != nullptr ? ScrollState(view->superview) : nullptr;
    if (scroll == nullptr || port == nullptr || scroll->contentView == nullptr)
    {
        return;
    }
    const CUpright upright(port, self);
    const NSSize size = upright.Size();
    FillRect(port, NSRect{{0, 0}, size}, kTrack);
    // The axis is decided by identity with the scroll view's vertical scroller; any other scroller
    // is drawn as a horizontal one.
    const bool vertical = self == scroll->verticalScroller;
    // A one-pixel separator: a column at the left edge for the vertical scroller, the row at
    // size.height - 1 for the horizontal one.
    FillRect(port,
             vertical ? NSRect{{0, 0}, {1, size.height}} : NSRect{{0, size.height - 1}, {size.width, 1}},
             kSeparator);
    const id clip = scroll->contentView;
    const CViewState* clipState = ViewState(clip);
    const NSRect document = DocumentRect(clip, nullptr);
    const CGFloat visible = vertical ? clipState->frame.size.height : clipState->frame.size.width;
    const CGFloat extent = vertical ? document.size.height : document.size.width;
    const CGFloat track = (vertical ? size.height : size.width) - 2 * kKnobMargin;
    // No knob when there is nothing to scroll along this axis, or when the margins leave no track.
    if (extent <= 0 || visible >= extent || track <= 0)
    {
        return;
    }
    // Knob length is in proportion to the share of the document in view. Example: track 100,
    // visible 200, extent 800 gives round(25) = 25. That is raised to kKnobMinLength if smaller
    // and never exceeds the track.
    const CGFloat length = std::min(track, std::max(kKnobMinLength, std::round(track * visible / extent)));
    // The position within the scroll range as a fraction. The check above guarantees extent -
    // visible is positive.
    CGFloat fraction = vertical ? (clipState->boundsOrigin.y - document.origin.y) / (extent - visible)
                                : (clipState->boundsOrigin.x - document.origin.x) / (extent - visible);
    // Keeps the knob inside the track even when the position lies outside the scroll range.
    fraction = std::clamp(fraction, 0.0, 1.0);
    // Along a vertical scroller the knob starts at the top when the document's top is shown.
    if (vertical && !IsFlipped(clip))
    {
        fraction = 1 - fraction;
    }
    // Example: fraction 0.5, track 100, length 25 gives kKnobMargin + round(37.5) = kKnobMargin +
    // 38.
    const CGFloat offset = kKnobMargin + std::round(fraction * (track - length));
    const CGFloat thickness = (vertical ? size.width : size.height) - 2 * kKnobMargin;
    // For the vertical knob the offset counts down from the top edge, so its y is measured back
    // from size.height.
    const NSRect knob = vertical ? NSRect{{kKnobMargin, size.height - offset - length}, {thickness, length}}
                                 : NSRect{{offset, kKnobMargin}, {length, thickness}};
    // A radius of half the thickness gives the knob fully rounded ends.
    FillRoundedRect(port, knob, thickness / 2, kKnob);
}

} // namespace

void CScrollerState::AddMethods(Class cls)
{
    AddMethod(cls, "drawRect:", ZindelIMP(&DrawScroller));
}

namespace
{

// alloc followed by initWithFrame:. The caller keeps the reference it returns.
id NewView(Class cls, NSRect frame)
{
    return ZindelSend<id>(ZindelSend<id>(cls, Sel("alloc")), Sel("initWithFrame:"), frame);
}

// True when the frame changed.
bool SetFrameIfChanged(id view, NSRect frame)
{
    // Exact comparison. The change goes through setFrame: so that a view's own setFrame:, such as
    // a scroll view's, still runs.
    if (!CGRectEqualToRect(ViewState(view)->frame, frame))
    {
        ZindelSend<void>(view, Sel("setFrame:"), frame);
        return true;
    }
    return false;
}

// Adds or removes the scroller of one axis as the setting asks.
void KeepScroller(id self, id& scroller, bool wanted)
{
    if (wanted && scroller == nullptr)
    {
        scroller = NewView(GetStateClass<CScrollerState>(), NSRect{});
        ZindelSend<void>(self, Sel("addSubview:"), scroller);
    }
    else if (!wanted && scroller != nullptr)
    {
        ZindelSend<void>(scroller, Sel("removeFromSuperview"));
        Clear(scroller);
    }
}

// Every setting, frame and document change ends here. The steps are: create or drop scrollers,
// pick which are shown, size the clip view, re-clamp the scroll position, then place and show or
// hide the scrollers.
void Tile(id self, SEL)
{
    CScrollViewState* state = ScrollState(self);
    if (state == nullptr)
    {
        return;
    }
    KeepScroller(self, state->verticalScroller, state->hasVertical);
    KeepScroller(self, state->horizontalScroller, state->hasHorizontal);
    const NSSize size = ViewState(self)->frame.size;
    const id document = DocumentOf(state->contentView);
    const NSSize needed = document != nullptr ? ViewState(document)->frame.size : NSSize{};
    bool vertical = state->hasVertical && !state->autohides;
    bool horizontal = state->hasHorizontal && !state->autohides;
    // Each scroller takes room from the other axis, so a second pass settles what the first one showed.
    for (int pass = 0; pass < 2 && state->autohides; ++pass)
    {
        const CGFloat width = size.width - (vertical ? kScrollerWidth : 0);
        const CGFloat height = size.height - (horizontal ? kScrollerWidth : 0);
        vertical = state->hasVertical && needed.height > height;
        horizontal = state->hasHorizontal && needed.width > width;
    }
    // Clamped at 0, so a scroll view smaller than a scroller gets an empty clip view rather than a
    // negative size.
    const CGFloat clipWidth = std::max<CGFloat>(0, size.width - (vertical ? kScrollerWidth : 0));
    const CGFloat clipHeight = std::max<CGFloat>(0, size.height - (horizontal ? kScrollerWidth : 0));
    const bool flipped = IsFlipped(self);
    // Unflipped, the horizontal scroller sits at y 0, so the clip view starts above it. Flipped,
    // the clip view starts at 0 and the scroller sits at clipHeight.
    const CGFloat clipY = horizontal && !flipped ? kScrollerWidth : 0;
    if (state->contentView != nullptr)
    {
        SetFrameIfChanged(state->contentView, NSRect{{0, clipY}, {clipWidth, clipHeight}});
        // The new clip size can move the ends of the scroll range; scrolling to the current
        // position clamps it again.
        ScrollToPoint(state->contentView, nullptr, ViewState(state->contentView)->boundsOrigin);
    }
    const NSRect documentFrame = document != nullptr ? ViewState(document)->frame : NSRect{};
    const bool documentChanged = !CGRectEqualToRect(documentFrame, state->laidOutDocument);
    state->laidOutDocument = documentFrame;
    if (state->verticalScroller != nullptr)
    {
        // A scroller is redrawn when its own frame moved or when the document changed, since
        // either can move or resize the knob.
        if (SetFrameIfChanged(state->verticalScroller,
                              NSRect{{clipWidth, clipY}, {kScrollerWidth, clipHeight}}) ||
            documentChanged)
        {
            ZindelSend<void>(state->verticalScroller, Sel("setNeedsDisplay:"), (BOOL)YES);
        }
        // A scroller that autohide turns off stays a subview and is only hidden; it is removed
        // only when its has-setting is turned off.
        ZindelSend<void>(state->verticalScroller, Sel("setHidden:"), (BOOL)(vertical ? NO : YES));
    }
    if (state->horizontalScroller != nullptr)
    {
        if (SetFrameIfChanged(state->horizontalScroller,
                              NSRect{{0, flipped ? clipHeight : 0}, {clipWidth, kScrollerWidth}}) ||
            documentChanged)
        {
            ZindelSend<void>(state->horizontalScroller, Sel("setNeedsDisplay:"), (BOOL)YES);
        }
        ZindelSend<void>(state->horizontalScroller, Sel("setHidden:"), (BOOL)(horizontal ? NO : YES));
    }
}

// Runs NSView's initWithFrame: and then works on the view it returns. The nil check keeps a second
// init from adding a second clip view. The clip view covers the whole frame until the next tile.
id InitScrollView(id self, SEL op, NSRect frame)
{
    const objc_super super{self, Classes().view};
    const id view = ZindelSendSuper<id>(&super, op, frame);
    CScrollViewState* state = ScrollState(view);
    if (state != nullptr && state->contentView == nullptr)
    {
        state->contentView = NewView(GetStateClass<CClipViewState>(), NSRect{{0, 0}, frame.size});
        ZindelSend<void>(view, Sel("addSubview:"), state->contentView);
    }
    return view;
}

// Frame changes lay the scroll view out again.
void SetScrollFrame(id self, SEL op, NSRect frame)
{
    const objc_super super{self, Classes().view};
    ZindelSendSuper<void>(&super, op, frame);
    Tile(self, nullptr);
}

void SetScrollFrameSize(id self, SEL op, NSSize size)
{
    const objc_super super{self, Classes().view};
    ZindelSendSuper<void>(&super, op, size);
    Tile(self, nullptr);
}

id ContentView(id self, SEL)
{
    const CScrollViewState* state = ScrollState(self);
    return state != nullptr ? state->contentView : nullptr;
}

// Ignores nil, the current clip view, and views without view state.
void SetContentView(id self, SEL, id clipView)
{
    CScrollViewState* state = ScrollState(self);
    if (state == nullptr || clipView == nullptr || clipView == state->contentView ||
        ViewState(clipView) == nullptr)
    {
        return;
    }
    if (state->contentView != nullptr)
    {
        ZindelSend<void>(state->contentView, Sel("removeFromSuperview"));
    }
    Assign(state->contentView, clipView);
    ZindelSend<void>(clipView, Sel("removeFromSuperview"));
    // Behind the scrollers.
    ZindelSend<void>(self, Sel("addSubview:positioned:relativeTo:"), clipView,
                     (NSWindowOrderingMode)NSWindowBelow, (id) nullptr);
    Tile(self, nullptr);
}

id DocumentView(id self, SEL)
{
    return DocumentOf(ContentView(self, nullptr));
}

void SetDocumentView(id self, SEL, id document)
{
    // The clip view's setter tiles this scroll view again through TileEnclosing.
    ZindelSend<void>(ContentView(self, nullptr), Sel("setDocumentView:"), document);
}

NSRect ScrollDocumentVisibleRect(id self, SEL)
{
    return ZindelSend<NSRect>(ContentView(self, nullptr), Sel("documentVisibleRect"));
}

NSSize ContentSize(id self, SEL)
{
    // Tiles first, so the size reflects the current settings and document rather than the last
    // layout.
    Tile(self, nullptr);
    const id clip = ContentView(self, nullptr);
    return clip != nullptr ? ViewState(clip)->frame.size : NSSize{};
}

// One body serves all three flags through the member pointer. A view without scroll state answers
// NO.
template <bool CScrollViewState::*Flag>
BOOL GetFlag(id self, SEL)
{
    const CScrollViewState* state = ScrollState(self);
    return state != nullptr && state->*Flag ? YES : NO;
}

template <bool CScrollViewState::*Flag>
void SetFlag(id self, SEL, BOOL value)
{
    if (CScrollViewState* state = ScrollState(self))
    {
        // Any nonzero BOOL counts as YES. Tiling right away makes the scroller exist, or go away,
        // as soon as the setting changes.
        state->*Flag = value != NO;
        Tile(self, nullptr);
    }
}

template <id CScrollViewState::*Scroller>
id GetScroller(id self, SEL)
{
    // Tiling first makes a scroller exist exactly while its has-setting is on.
    Tile(self, nullptr);
    const CScrollViewState* state = ScrollState(self);
    return state != nullptr ? state->*Scroller : nullptr;
}

template <CGFloat CScrollViewState::*Line>
CGFloat GetLine(id self, SEL)
{
    const CScrollViewState* state = ScrollState(self);
    return state != nullptr ? state->*Line : 0;
}

template <CGFloat CScrollViewState::*Line>
void SetLine(id self, SEL, CGFloat value)
{
    if (CScrollViewState* state = ScrollState(self))
    {
        // No tile is needed: the line step is read only when a later scroll happens.
        state->*Line = value;
    }
}

// Moves the clip view by lines along an axis; positive steps go towards the document's bottom or right.
void ScrollLines(id scrollView, bool vertical, CGFloat lines)
{
    const CScrollViewState* state = ScrollState(scrollView);
    const id clip = state != nullptr ? state->contentView : nullptr;
    if (clip == nullptr)
    {
        return;
    }
    NSPoint origin = ViewState(clip)->boundsOrigin;
    if (vertical)
    {
        origin.y += (IsFlipped(clip) ? 1 : -1) * lines * state->verticalLine;
    }
    else
    {
        // x grows to the right whether or not the clip view is flipped, so the step is always
        // added.
        origin.x += lines * state->horizontalLine;
    }
    ScrollToPoint(clip, nullptr, origin);
}

void ScrollLineUp(id self, SEL, id)
{
    // The sender is not used; one line towards the document's top.
    ScrollLines(self, true, -1);
}

void ScrollLineDown(id self, SEL, id)
{
    ScrollLines(self, true, 1);
}

void CScrollViewState::AddMethods(Class cls)
{
    AddMethod(cls, "initWithFrame:", ZindelIMP(&InitScrollView));
    AddMethod(cls, "setFrame:", ZindelIMP(&SetScrollFrame));
    AddMethod(cls, "setFrameSize:", ZindelIMP(&SetScrollFrameSize));
    AddMethod(cls, "tile", ZindelIMP(&Tile));
    AddMethod(cls, "contentView", ZindelIMP(&ContentView));
    AddMethod(cls, "setContentView:", ZindelIMP(&SetContentView));
    AddMethod(cls, "documentView", ZindelIMP(&DocumentView));
    AddMethod(cls, "setDocumentView:", ZindelIMP(&SetDocumentView));
    AddMethod(cls, "documentVisibleRect", ZindelIMP(&ScrollDocumentVisibleRect));
    AddMethod(cls, "contentSize", ZindelIMP(&ContentSize));
    AddMethod(cls, "hasVerticalScroller", ZindelIMP(&GetFlag<&CScrollViewState::hasVertical>));
    AddMethod(cls, "setHasVerticalScroller:", ZindelIMP(&SetFlag<&CScrollViewState::hasVertical>));
    AddMethod(cls, "hasHorizontalScroller", ZindelIMP(&GetFlag<&CScrollViewState::hasHorizontal>));
    AddMethod(cls, "setHasHorizontalScroller:", ZindelIMP(&SetFlag<&CScrollViewState::hasHorizontal>));
    AddMethod(cls, "autohidesScrollers", ZindelIMP(&GetFlag<&CScrollViewState::autohides>));
    AddMethod(cls, "setAutohidesScrollers:", ZindelIMP(&SetFlag<&CScrollViewState::autohides>));
    AddMethod(cls, "verticalScroller", ZindelIMP(&GetScroller<&CScrollViewState::verticalScroller>));
    AddMethod(cls, "horizontalScroller", ZindelIMP(&GetScroller<&CScrollViewState::horizontalScroller>));
    AddMethod(cls, "verticalLineScroll", ZindelIMP(&GetLine<&CScrollViewState::verticalLine>));
    AddMethod(cls, "setVerticalLineScroll:", ZindelIMP(&SetLine<&CScrollViewState::verticalLine>));
    AddMethod(cls, "horizontalLineScroll", ZindelIMP(&GetLine<&CScrollViewState::horizontalLine>));
    AddMethod(cls, "setHorizontalLineScroll:", ZindelIMP(&SetLine<&CScrollViewState::horizontalLine>));
    AddMethod(cls, "scrollLineUp:", ZindelIMP(&ScrollLineUp));
    AddMethod(cls, "scrollLineDown:", ZindelIMP(&ScrollLineDown));
}

} // namespace

void BuildScrollViewClasses(SClasses&)
{
    // Obtains the classes for the clip view, the scroller and the scroll view through
    // GetStateClass.
    GetStateClass<CClipViewState>();
    GetStateClass<CScrollerState>();
    GetStateClass<CScrollViewState>();
}

} // namespace Zindel::Platform::AppKit

using namespace Zindel::Platform::AppKit;

bool ZindelAppKitClickScrollArrow(id scrollView, ZindelAppKitScrollArrow arrow)
{
    // Left and Right act on the horizontal scroller. Up and Left step by -1, Down and Right by +1.
    const bool vertical = arrow == ZindelAppKitArrowUp || arrow == ZindelAppKitArrowDown;
    // The scroller getter tiles first, so the hidden check below sees the current layout.
    const id scroller = ZindelSend<id>(scrollView, Sel(vertical ? "verticalScroller" : "horizontalScroller"));
    if (ScrollState(scrollView) == nullptr || scroller == nullptr ||
        ZindelSend<BOOL>(scroller, Sel("isHidden")) != NO)
    {
        return false;
    }
    ScrollLines(scrollView, vertical,
                arrow == ZindelAppKitArrowUp || arrow == ZindelAppKitArrowLeft ? -1 : 1);
    // Answers true once the scroller is shown, even when the position is already at the end of its
    // range and nothing moves.
    return true;
}
