// Tooltip rectangles of views, the tooltip window that a resting pointer opens, and the test hooks that
// ask the owners for the text at a point.
#include "platform/AppKit/NSToolTip.h"
#include "platform/AppKit/AppKitPrivate.h"
#include "platform/AppKit/ControlLook.h"
#include "platform/AppKit/NSWindow.h"
#include "platform/CoreFoundation/CFRunLoop.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>
#include <vector>

namespace Zindel::Platform::AppKit
{

namespace
{

std::atomic<NSInteger> g_lastTag{0};

// How long the pointer rests on a rectangle before a person at the screen sees its tooltip: about a second,
// as the desktop's own tooltips wait, so that a pointer passing over the editor opens none.
constexpr CFTimeInterval kToolTipDelay = 1.0;

// The one tooltip window of the process (main thread only), and what it shows.
struct SShownToolTip
{
    // Retained while shown.
    id window = nullptr;
    // The window whose view has the rectangle, and that view: not retained, the tooltip is hidden before
    // either goes.
    id owner = nullptr;
    id view = nullptr;
    NSToolTipTag tag = 0;
    std::string text;
};

SShownToolTip& Shown()
{
    static SShownToolTip* const shown = new SShownToolTip();
    return *shown;
}

// The tooltip that the resting pointer opens once its timer fires (main thread only): the window, view and
// rectangle it rests on, not retained (whatever takes one of them away cancels it), and where it rests.
struct SPendingToolTip
{
    CFRunLoopTimerRef timer = nullptr;
    id owner = nullptr;
    id view = nullptr;
    NSToolTipTag tag = 0;
    NSPoint location{};
};

SPendingToolTip& Pending()
{
    static SPendingToolTip* const pending = new SPendingToolTip();
    return *pending;
}

void CancelPendingToolTip()
{
    SPendingToolTip& pending = Pending();
    if (!OnMainThread() || pending.timer == nullptr)
    {
        return;
    }
    const CFRunLoopTimerRef timer = pending.timer;
    pending = SPendingToolTip();
    CFRunLoopTimerInvalidate(timer);
    CFRelease(timer);
}

// The tooltip belongs to the main thread: other threads neither see nor hide it.
SShownToolTip* ShownHere()
{
    return OnMainThread() && Shown().window != nullptr ? &Shown() : nullptr;
}

NSToolTipTag AddToolTipRect(id self, SEL, NSRect rect, id owner, void* userData)
{
    CViewState* state = ViewState(self);
    if (state == nullptr || owner == nullptr)
    {
        return 0;
    }
    SToolTipRect added;
    added.tag = ++g_lastTag;
    added.rect = rect;
    added.owner = owner;
    added.userData = userData;
    state->toolTips.push_back(added);
    return added.tag;
}

void RemoveToolTip(id self, SEL, NSToolTipTag tag)
{
    if (OnMainThread() && Pending().view == self && Pending().tag == tag)
    {
        CancelPendingToolTip();
    }
    if (const SShownToolTip* shown = ShownHere();
        shown != nullptr && shown->view == self && shown->tag == tag)
    {
        HideToolTip();
    }
    if (CViewState* state = ViewState(self))
    {
        auto& tips = state->toolTips;
        tips.erase(std::remove_if(tips.begin(), tips.end(),
                                  [tag](const SToolTipRect& tip) { return tip.tag == tag; }),
                   tips.end());
    }
}

void RemoveAllToolTips(id self, SEL)
{
    if (OnMainThread() && Pending().view == self)
    {
        CancelPendingToolTip();
    }
    if (const SShownToolTip* shown = ShownHere(); shown != nullptr && shown->view == self)
    {
        HideToolTip();
    }
    if (CViewState* state = ViewState(self))
    {
        state->toolTips.clear();
    }
}

// The rectangle that the pointer at a point of the view is over, and its owner's answer: the last one
// added that holds the point. `found` tells whether one held it.
struct SToolTipHit
{
    bool found = false;
    id view = nullptr;
    NSToolTipTag tag = 0;
    // A new reference (the caller's), or nil when the owner answered nil.
    id text = nullptr;
};

SToolTipHit CopyToolTip(id view, NSPoint point)
{
    SToolTipHit hit;
    const CViewState* state = ViewState(view);
    if (state == nullptr)
    {
        return hit;
    }
    const BOOL flipped = ZindelSend<BOOL>(view, Sel("isFlipped"));
    for (auto tip = state->toolTips.rbegin(); tip != state->toolTips.rend(); ++tip)
    {
        if (NSMouseInRect(point, tip->rect, flipped) == NO)
        {
            continue;
        }
        hit.found = true;
        hit.view = view;
        hit.tag = tip->tag;
        const SToolTipRect asked = *tip;
        hit.text = ZindelSend<id>(asked.owner, Sel("view:stringForToolTip:point:userData:"), view,
                                  (NSToolTipTag)asked.tag, point, asked.userData);
        if (hit.text != nullptr)
        {
            CFRetain(hit.text);
        }
        return hit;
    }
    return hit;
}

// At a point of the window (base coordinates): the view that hitTest: finds there, then its ancestors,
// until one has a rectangle at the point.
SToolTipHit CopyToolTipAtWindowPoint(id window, NSPoint point)
{
    if (window == nullptr)
    {
        return SToolTipHit();
    }
    const id content = ZindelSend<id>(window, Sel("contentView"));
    const id root = ZindelSend<id>(content, Sel("superview"));
    for (id view = ZindelSend<id>(root != nullptr ? root : content, Sel("hitTest:"), point); view != nullptr;
         view = ZindelSend<id>(view, Sel("superview")))
    {
        const NSPoint local = ZindelSend<NSPoint>(view, Sel("convertPoint:fromView:"), point, (id) nullptr);
        const SToolTipHit hit = CopyToolTip(view, local);
        if (hit.found)
        {
            return hit;
        }
    }
    return SToolTipHit();
}

// The tooltip window's content: its text, line by line.
struct CToolTipViewState
{
    static constexpr const char* kClassName = "ZindelToolTipView";
    static constexpr const char* kSuperclassName = "NSView";
    static void AddMethods(Class cls);

    std::vector<std::string> lines;
};

void DrawToolTip(id self, SEL, NSRect)
{
    using namespace Look;
    const CToolTipViewState* state = GetState<CToolTipViewState>(self);
    const CGContextRef port = CurrentPort();
    if (state == nullptr || port == nullptr)
    {
        return;
    }
    const CUpright upright(port, self);
    const NSRect bounds{{0, 0}, upright.Size()};
    FillRect(port, bounds, kToolTipBackground);
    FrameRect(port, bounds, kEdge);
    const CFTypeRef font = CopyFont(nullptr);
    const CGFloat ascent = std::ceil(MeasureLine(std::string(), font).ascent);
    const CGFloat lineHeight = LineHeight(font);
    CGFloat baseline = bounds.size.height - kToolTipPaddingY - ascent;
    for (const std::string& line : state->lines)
    {
        DrawLine(port, line, font, NSPoint{kToolTipPaddingX, baseline}, kText);
        baseline -= lineHeight;
    }
    if (font != nullptr)
    {
        CFRelease(font);
    }
}

void CToolTipViewState::AddMethods(Class cls)
{
    AddMethod(cls, "drawRect:", ZindelIMP(&DrawToolTip));
}

// Above every other window, alerts and menus included.
constexpr NSInteger kToolTipWindowLevel = 19;

// A borderless window with the text, its top-left corner below the pointer, inside the owner window where
// it fits there, else inside the screen.
id NewToolTipWindow(id owner, NSPoint location, const std::string& text)
{
    const CFTypeRef font = Look::CopyFont(nullptr);
    const std::vector<std::string> lines = Look::BreakLines(text, font, Look::kToolTipTextWidth);
    CGFloat textWidth = 0;
    for (const std::string& line : lines)
    {
        textWidth = std::max(textWidth, Look::MeasureLine(line, font).width);
    }
    const NSSize size{std::ceil(textWidth) + 2 * Look::kToolTipPaddingX,
                      Look::LineHeight(font) * static_cast<CGFloat>(lines.size()) +
                          2 * Look::kToolTipPaddingY};
    if (font != nullptr)
    {
        CFRelease(font);
    }
    const NSPoint pointer = ZindelSend<NSPoint>(owner, Sel("convertBaseToScreen:"), location);
    NSRect frame{{std::floor(pointer.x), std::floor(pointer.y - Look::kToolTipBelowPointer - size.height)},
                 size};
    const NSRect ownerFrame = ZindelSend<NSRect>(owner, Sel("frame"));
    frame = size.width <= ownerFrame.size.width && size.height <= ownerFrame.size.height
                ? KeptInside(frame, ownerFrame)
                : KeptInside(frame, ScreenFrame());

    const id window = ZindelSend<id>(
        ZindelSend<id>(Classes().panel, Sel("alloc")), Sel("initWithContentRect:styleMask:backing:defer:"),
        frame, (NSUInteger)NSBorderlessWindowMask, (NSBackingStoreType)NSBackingStoreBuffered, YES);
    ZindelSend<void>(window, Sel("setReleasedWhenClosed:"), NO);
    ZindelSend<void>(window, Sel("setLevel:"), kToolTipWindowLevel);
    SetWindowRole(window, EWindowRole::ToolTip);
    const id title = NewString("Tooltip");
    ZindelSend<void>(window, Sel("setTitle:"), title);
    CFRelease(title);
    const id content = ZindelSend<id>(ZindelSend<id>(GetStateClass<CToolTipViewState>(), Sel("alloc")),
                                      Sel("initWithFrame:"), NSRect{{0, 0}, size});
    if (CToolTipViewState* state = GetState<CToolTipViewState>(content))
    {
        state->lines = lines;
    }
    ZindelSend<void>(window, Sel("setContentView:"), content);
    CFRelease(content);
    return window;
}

// Asks for the text at the point of the window and shows it, unless the same rectangle shows the same text
// already. Nothing when no rectangle there answers.
void ShowToolTipAt(id window, NSPoint location)
{
    // The owner's answer may be autoreleased.
    const id pool =
        ZindelSend<id>(ZindelSend<id>(objc_getClass("NSAutoreleasePool"), Sel("alloc")), Sel("init"));
    const SToolTipHit hit = CopyToolTipAtWindowPoint(window, location);
    const std::string text = hit.text != nullptr ? StringText(hit.text) : std::string();
    if (hit.text != nullptr)
    {
        CFRelease(hit.text);
    }
    ZindelSend<void>(pool, Sel("release"));
    SShownToolTip& shown = Shown();
    if (shown.window != nullptr && shown.owner == window && shown.view == hit.view && shown.tag == hit.tag &&
        shown.text == text)
    {
        return;
    }
    HideToolTip();
    if (text.empty())
    {
        return;
    }
    const id tip = NewToolTipWindow(window, location, text);
    Shown() = SShownToolTip{tip, window, hit.view, hit.tag, text};
    ZindelSend<void>(tip, Sel("orderFront:"), (id) nullptr);
    ZindelSend<void>(tip, Sel("displayIfNeeded"));
}

void ShowPendingToolTip(CFRunLoopTimerRef, void*)
{
    const SPendingToolTip pending = Pending();
    CancelPendingToolTip();
    if (pending.owner != nullptr)
    {
        // The text of the moment it shows.
        ShowToolTipAt(pending.owner, pending.location);
    }
}

} // namespace

void HideToolTip()
{
    CancelPendingToolTip();
    SShownToolTip* shown = ShownHere();
    if (shown == nullptr)
    {
        return;
    }
    const id window = shown->window;
    *shown = SShownToolTip();
    ZindelSend<void>(window, Sel("orderOut:"), (id) nullptr);
    CFRelease(window);
}

void TrackToolTip(id window, NSPoint location)
{
    if (!OnMainThread() || window == Shown().window)
    {
        return;
    }
    if (!AnswersByUserInput())
    {
        // Scripted input asks at once: there is nobody to wait for.
        ShowToolTipAt(window, location);
        return;
    }
    // A person's pointer: the tooltip opens once it rests on a rectangle. Moving within the rectangle of
    // the tooltip shown keeps it; moving anywhere else hides it and starts the wait anew.
    const id pool =
        ZindelSend<id>(ZindelSend<id>(objc_getClass("NSAutoreleasePool"), Sel("alloc")), Sel("init"));
    const SToolTipHit hit = CopyToolTipAtWindowPoint(window, location);
    if (hit.text != nullptr)
    {
        CFRelease(hit.text);
    }
    ZindelSend<void>(pool, Sel("release"));
    const SShownToolTip& shown = Shown();
    if (shown.window != nullptr && shown.owner == window && hit.found && shown.view == hit.view &&
        shown.tag == hit.tag)
    {
        return;
    }
    HideToolTip();
    if (!hit.found)
    {
        return;
    }
    const CFRunLoopTimerRef timer = CFRunLoopTimerCreate(nullptr, CFAbsoluteTimeGetCurrent() + kToolTipDelay,
                                                         0, 0, 0, &ShowPendingToolTip, nullptr);
    Pending() = SPendingToolTip{timer, window, hit.view, hit.tag, location};
    CFRunLoopAddTimer(CFRunLoopGetCurrent(), timer, kCFRunLoopCommonModes);
}

void ToolTipWindowGone(id window)
{
    if (OnMainThread() && window != nullptr && Pending().owner == window)
    {
        CancelPendingToolTip();
    }
    if (const SShownToolTip* shown = ShownHere();
        shown != nullptr && window != nullptr && shown->owner == window)
    {
        HideToolTip();
    }
}

namespace
{

bool IsInside(id view, id ancestor)
{
    for (id v = view; ViewState(v) != nullptr; v = ViewState(v)->superview)
    {
        if (v == ancestor)
        {
            return true;
        }
    }
    return false;
}

} // namespace

void ToolTipViewLeaving(id window, id view)
{
    if (OnMainThread() && Pending().owner == window && IsInside(Pending().view, view))
    {
        CancelPendingToolTip();
    }
    const SShownToolTip* shown = ShownHere();
    if (shown != nullptr && shown->owner == window && IsInside(shown->view, view))
    {
        HideToolTip();
    }
}

void AddViewToolTipMethods(Class view)
{
    AddMethod(view, "addToolTipRect:owner:userData:", ZindelIMP(&AddToolTipRect));
    AddMethod(view, "removeToolTip:", ZindelIMP(&RemoveToolTip));
    AddMethod(view, "removeAllToolTips", ZindelIMP(&RemoveAllToolTips));
}

} // namespace Zindel::Platform::AppKit

using Zindel::Platform::AppKit::CViewState;
using Zindel::Platform::AppKit::ViewState;

NSUInteger ZindelAppKitToolTipCount(id view)
{
    const CViewState* state = ViewState(view);
    return state != nullptr ? state->toolTips.size() : 0;
}

bool ZindelAppKitGetToolTipRect(id view, NSUInteger index, NSRect* rect)
{
    const CViewState* state = ViewState(view);
    if (state == nullptr || rect == nullptr || index >= state->toolTips.size())
    {
        return false;
    }
    *rect = state->toolTips[index].rect;
    return true;
}

id ZindelAppKitCopyToolTipAt(id view, NSPoint point)
{
    return Zindel::Platform::AppKit::CopyToolTip(view, point).text;
}

id ZindelAppKitCopyToolTipAtWindowPoint(id window, NSPoint point)
{
    return Zindel::Platform::AppKit::CopyToolTipAtWindowPoint(window, point).text;
}

id ZindelAppKitShownToolTipWindow()
{
    return Zindel::Platform::AppKit::Shown().window;
}

id ZindelAppKitShownToolTipOwner()
{
    return Zindel::Platform::AppKit::Shown().owner;
}
