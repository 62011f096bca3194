// NSTabView with its items.
#include "platform/AppKit/NSTabView.h"
#include "platform/AppKit/AppKitPrivate.h"
#include "platform/AppKit/ControlLook.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Zindel::Platform::AppKit
{

namespace
{

// Per-item state behind an NSTabViewItem object: identifier, label and view are owned references
// that the destructor releases, while tabView only points back to the holder.
struct CTabViewItemState
{
    static constexpr const char* kClassName = "NSTabViewItem";
    static constexpr const char* kSuperclassName = nullptr;
    static void AddMethods(Class cls);

    CTabViewItemState() = default;
    CTabViewItemState(const CTabViewItemState&) = delete;
    CTabViewItemState& operator=(const CTabViewItemState&) = delete;
    // Only the three owned fields are released; tabView is left alone because the item never
    // retained its tab view.
    ~CTabViewItemState()
    {
        Clear(identifier);
        Clear(label);
        Clear(view);
    }

    id identifier = nullptr;
    id label = nullptr;
    id view = nullptr;
    // Not retained: the tab view holds the item.
    id tabView = nullptr;
};

struct CTabViewState
{
    static constexpr const char* kClassName = "NSTabView";
    static constexpr const char* kSuperclassName = "NSView";
    static void AddMethods(Class cls);

    CTabViewState() = default;
    CTabViewState(const CTabViewState&) = delete;
    CTabViewState& operator=(const CTabViewState&) = delete;
    // The list is moved out before any release, so state->items no longer holds the items that are
    // about to be released.
    ~CTabViewState()
    {
        const std::vector<id> held = std::move(items);
        for (const id item : held)
        {
            if (CTabViewItemState* itemState = GetState<CTabViewItemState>(item))
            {
                // Clearing the back pointer lets an item that outlives this tab view answer nil
                // for tabView and be accepted by another tab view's addTabViewItem:, which refuses
                // items whose tabView is set.
                itemState->tabView = nullptr;
            }
            CFRelease(item);
        }
    }

    // Retained, in order.
    std::vector<id> items;
    // Not retained on its own; it is either nullptr or one of the entries in items, which holds
    // the reference.
    id selected = nullptr;
};

CTabViewItemState* ItemState(id item)
{
    return GetState<CTabViewItemState>(item);
}

id InitWithIdentifier(id self, SEL, id identifier)
{
    if (CTabViewItemState* state = ItemState(self))
    {
        Assign(state->identifier, identifier);
        // An existing label is kept, so only an item that has no label yet gets the empty string.
        if (state->label == nullptr)
        {
            state->label = NewString("");
        }
    }
    return self;
}

void SetLabel(id self, SEL, id label)
{
    if (CTabViewItemState* state = ItemState(self))
    {
        // A fresh string is built from the label's text, so the item keeps its own copy; the
        // creation reference is dropped once Assign has stored it.
        const id copy = NewString(StringText(label).c_str());
        Assign(state->label, copy);
        CFRelease(copy);
        ZindelSend<void>(state->tabView, Sel("setNeedsDisplay:"), (BOOL)YES);
    }
}

// One getter for each member through a pointer to member; an object without item state answers
// nil.
template <id CTabViewItemState::*Field>
id ItemField(id self, SEL)
{
    const CTabViewItemState* state = ItemState(self);
    return state != nullptr ? state->*Field : nullptr;
}

void SetItemView(id self, SEL, id view)
{
    if (CTabViewItemState* state = ItemState(self))
    {
        Assign(state->view, view);
    }
}

CTabViewState* TabState(id tabView)
{
    return GetState<CTabViewState>(tabView);
}

void SelectTabViewItem(id self, SEL, id item)
{
    CTabViewState* state = TabState(self);
    // Nothing happens for an item this tab view does not hold or for the item already selected, so
    // the subviews are never swapped twice.
    if (state == nullptr || std::find(state->items.begin(), state->items.end(), item) == state->items.end() ||
        state->selected == item)
    {
        return;
    }
    // The old item's view leaves the view tree before the new one is added, which keeps only the
    // selected item's view as a subview.
    if (const CTabViewItemState* old = ItemState(state->selected); old != nullptr && old->view != nullptr)
    {
        ZindelSend<void>(old->view, Sel("removeFromSuperview"));
    }
    state->selected = item;
    if (const CTabViewItemState* now = ItemState(item); now != nullptr && now->view != nullptr)
    {
        ZindelSend<void>(self, Sel("addSubview:"), now->view);
    }
    ZindelSend<void>(self, Sel("setNeedsDisplay:"), (BOOL)YES);
}

void AddTabViewItem(id self, SEL, id item)
{
    CTabViewState* state = TabState(self);
    CTabViewItemState* itemState = ItemState(item);
    // An item already held by any tab view, this one included, is refused, so items never holds
    // duplicates; adding an item does not select it.
    if (state == nullptr || itemState == nullptr || itemState->tabView != nullptr)
    {
        return;
    }
    CFRetain(item);
    state->items.push_back(item);
    itemState->tabView = self;
    ZindelSend<void>(self, Sel("setNeedsDisplay:"), (BOOL)YES);
}

void RemoveTabViewItem(id self, SEL op, id item)
{
    CTabViewState* state = TabState(self);
    if (state == nullptr)
    {
        return;
    }
    const auto found = std::find(state->items.begin(), state->items.end(), item);
    if (found == state->items.end())
    {
        return;
    }
    // The selected item's view is taken off first, while the item is still retained and its state
    // can still be read.
    if (state->selected == item)
    {
        if (const CTabViewItemState* old = ItemState(item); old != nullptr && old->view != nullptr)
        {
            ZindelSend<void>(old->view, Sel("removeFromSuperview"));
        }
        state->selected = nullptr;
    }
    state->items.erase(found);
    ZindelSend<void>(self, Sel("setNeedsDisplay:"), (BOOL)YES);
    // The back pointer is cleared before the release, because the release may free the item and
    // its state.
    if (CTabViewItemState* itemState = ItemState(item))
    {
        itemState->tabView = nullptr;
    }
    CFRelease(item);
    // Example: with items A, B and C and B selected, removing B leaves A and C and then selects A.
    if (state->selected == nullptr && !state->items.empty())
    {
        SelectTabViewItem(self, op, state->items.front());
    }
}

NSInteger NumberOfTabViewItems(id self, SEL)
{
    const CTabViewState* state = TabState(self);
    return state != nullptr ? static_cast<NSInteger>(state->items.size()) : 0;
}

id TabViewItemAtIndex(id self, SEL, NSInteger index)
{
    const CTabViewState* state = TabState(self);
    // Negative values are rejected before the cast, so the size_t comparison only sees indexes of
    // 0 or more; for example, index 3 with three items gives nil.
    if (state == nullptr || index < 0 || static_cast<size_t>(index) >= state->items.size())
    {
        return nullptr;
    }
    return state->items[static_cast<size_t>(index)];
}

id SelectedTabViewItem(id self, SEL)
{
    const CTabViewState* state = TabState(self);
    return state != nullptr ? state->selected : nullptr;
}

// The tab view's own coordinates start at the top-left corner of the area below its tabs, inset from the
// frame drawn around it, so that an item's view placed at (0, 0) shows there.
id InitTabView(id self, SEL op, NSRect frame)
{
    // NSView's initWithFrame: runs first, and then the bounds origin is shifted; the header's
    // origin of (-7, 27) is this offset.
    const objc_super super{self, Classes().view};
    const id view = ZindelSendSuper<id>(&super, op, frame);
    if (CViewState* state = ViewState(view))
    {
        state->boundsOrigin = NSPoint{-Look::kTabContentInsetX, Look::kTabHeight + Look::kTabContentInsetY};
    }
    return view;
}

// Each tab's left edge and width, from the bounds' left edge; neighbours share an edge.
std::vector<std::pair<CGFloat, CGFloat>> TabSpans(const CTabViewState& state, CFTypeRef font)
{
    std::vector<std::pair<CGFloat, CGFloat>> spans;
    // Example: labels measuring 30 and 40 points wide, each with a padding added on both sides,
    // give tab widths 30+2p and 40+2p. The first tab starts at 8 and the second at 8+30+2p-1, so
    // the frames overlap by one point.
    CGFloat x = 8;
    for (const id item : state.items)
    {
        const CTabViewItemState* itemState = ItemState(item);
        const std::string label = itemState != nullptr ? StringText(itemState->label) : std::string();
        const CGFloat width = std::ceil(Look::MeasureLine(label, font).width) + 2 * Look::kTabPadding;
        spans.emplace_back(x, width);
        x += width - 1;
    }
    return spans;
}

// A press on a tab chooses it.
void TabMouseDown(id self, SEL, id event)
{
    const CTabViewState* state = TabState(self);
    if (state == nullptr)
    {
        return;
    }
    const NSPoint inWindow = ZindelSend<NSPoint>(event, Sel("locationInWindow"));
    const NSPoint inView = ZindelSend<NSPoint>(self, Sel("convertPoint:fromView:"), inWindow, (id) nullptr);
    const NSRect bounds = ZindelSend<NSRect>(self, Sel("bounds"));
    // Both values are measured as TabSpans and DrawTabView measure them: x from the bounds' left
    // edge, and fromTop downward from the top edge. A press lower than the strip's height reaches
    // no tab.
    const CGFloat x = inView.x - bounds.origin.x;
    const CGFloat fromTop = bounds.origin.y + bounds.size.height - inView.y;
    if (fromTop < 0 || fromTop >= Look::kTabHeight)
    {
        return;
    }
    // The same default font that drawing uses is measured here, so the spans that are hit-tested
    // match the tabs that are drawn.
    const CFTypeRef font = Look::CopyFont(nullptr);
    const std::vector<std::pair<CGFloat, CGFloat>> spans = TabSpans(*state, font);
    if (font != nullptr)
    {
        CFRelease(font);
    }
    for (size_t i = 0; i < spans.size(); ++i)
    {
        // Where two tabs share an edge, the loop takes the left tab first, so the shared point
        // selects the left one.
        if (x >= spans[i].first && x < spans[i].first + spans[i].second)
        {
            const id item = state->items[i];
            // The item is retained while it is selected, because selecting sends
            // removeFromSuperview and addSubview:, which run other code.
            CFRetain(item);
            SelectTabViewItem(self, nullptr, item);
            CFRelease(item);
            return;
        }
    }
}

// The tabs in a strip along the top, the chosen one joined to the frame below with a bar of the mark colour
// on its top; the frame around the items' area.
void DrawTabView(id self, SEL, NSRect)
{
    using namespace Look;
    const CTabViewState* state = TabState(self);
    const CGContextRef port = CurrentPort();
    if (state == nullptr || port == nullptr)
    {
        return;
    }
    // y runs upward from the bottom-left here: the framed body fills the lower part and the tab
    // strip sits above it.
    const CUpright upright(port, self);
    const NSSize size = upright.Size();
    // If the view is shorter than the strip, the body is clamped to a height of zero.
    const CGFloat bodyHeight = std::max(0.0, size.height - kTabHeight);
    const SColor body = kTabBody;
    FillRect(port, NSRect{{0, 0}, {size.width, bodyHeight}}, body);
    FrameRect(port, NSRect{{0, 0}, {size.width, bodyHeight}}, kEdge);
    const CFTypeRef font = CopyFont(nullptr);
    const std::vector<std::pair<CGFloat, CGFloat>> spans = TabSpans(*state, font);
    for (size_t i = 0; i < state->items.size(); ++i)
    {
        const id item = state->items[i];
        const CTabViewItemState* itemState = ItemState(item);
        const std::string label = itemState != nullptr ? StringText(itemState->label) : std::string();
        const auto [x, width] = spans[i];
        const bool chosen = item == state->selected;
        // Each tab starts one point inside the body, so its bottom edge lies on the frame's top
        // line. With a strip height of 24, the chosen tab is 24 high and the others are 22.
        const NSRect tab{{x, bodyHeight - 1}, {width, kTabHeight - (chosen ? 1 : 3) + 1}};
        FillRect(port, tab, chosen ? body : kTabBack);
        FrameRect(port, tab, kEdge);
        if (chosen)
        {
            // Painting over the frame's top line under the chosen tab, but not at its two edge
            // points, joins the tab to the body.
            FillRect(port, NSRect{{x + 1, bodyHeight - 1}, {width - 2, 1}}, body);
            FillRect(port, NSRect{{x, tab.origin.y + tab.size.height - kTabMark}, {width, kTabMark}},
                     kAccent);
        }
        // Every label is centred in the same box above the body top, so labels line up whether or
        // not their tab is chosen.
        DrawLineIn(port, label, font, NSRect{{x, bodyHeight}, {width, kTabHeight - 3}}, kText,
                   EAlign::Center);
    }
    if (font != nullptr)
    {
        CFRelease(font);
    }
}

void CTabViewItemState::AddMethods(Class cls)
{
    AddMethod(cls, "initWithIdentifier:", ZindelIMP(&InitWithIdentifier));
    AddMethod(cls, "setLabel:", ZindelIMP(&SetLabel));
    AddMethod(cls, "label", ZindelIMP(&ItemField<&CTabViewItemState::label>));
    AddMethod(cls, "identifier", ZindelIMP(&ItemField<&CTabViewItemState::identifier>));
    AddMethod(cls, "setView:", ZindelIMP(&SetItemView));
    AddMethod(cls, "view", ZindelIMP(&ItemField<&CTabViewItemState::view>));
    AddMethod(cls, "tabView", ZindelIMP(&ItemField<&CTabViewItemState::tabView>));
}

void CTabViewState::AddMethods(Class cls)
{
    AddMethod(cls, "addTabViewItem:", ZindelIMP(&AddTabViewItem));
    AddMethod(cls, "removeTabViewItem:", ZindelIMP(&RemoveTabViewItem));
    AddMethod(cls, "numberOfTabViewItems", ZindelIMP(&NumberOfTabViewItems));
    AddMethod(cls, "tabViewItemAtIndex:", ZindelIMP(&TabViewItemAtIndex));
    AddMethod(cls, "selectTabViewItem:", ZindelIMP(&SelectTabViewItem));
    AddMethod(cls, "selectedTabViewItem", ZindelIMP(&SelectedTabViewItem));
    AddMethod(cls, "initWithFrame:", ZindelIMP(&InitTabView));
    AddMethod(cls, "drawRect:", ZindelIMP(&DrawTabView));
    AddMethod(cls, "mouseDown:", ZindelIMP(&TabMouseDown));
}

} // namespace

// Each state class is created and registered with its methods when it is first asked for; the
// SClasses argument is not used.
void BuildTabViewClasses(SClasses&)
{
    GetStateClass<CTabViewItemState>();
    GetStateClass<CTabViewState>();
}

} // namespace Zindel::Platform::AppKit
