// Tooltip rectangles of views and the test hooks that ask their owners for the text at a point.
#include "platform/AppKit/NSToolTip.h"
#include "platform/AppKit/AppKitPrivate.h"

#include <algorithm>
#include <atomic>

namespace Zindel::Platform::AppKit
{

namespace
{

std::atomic<NSInteger> g_lastTag{0};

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
    if (CViewState* state = ViewState(self))
    {
        state->toolTips.clear();
    }
}

// The owner's answer for the last rectangle holding the point; `found` tells whether one held it.
id CopyToolTip(id view, NSPoint point, bool& found)
{
    found = false;
    const CViewState* state = ViewState(view);
    if (state == nullptr)
    {
        return nullptr;
    }
    const BOOL flipped = ZindelSend<BOOL>(view, Sel("isFlipped"));
    for (auto tip = state->toolTips.rbegin(); tip != state->toolTips.rend(); ++tip)
    {
        if (NSMouseInRect(point, tip->rect, flipped) == NO)
        {
            continue;
        }
        found = true;
        const SToolTipRect asked = *tip;
        const id text = ZindelSend<id>(asked.owner, Sel("view:stringForToolTip:point:userData:"), view,
                                       (NSToolTipTag)asked.tag, point, asked.userData);
        if (text != nullptr)
        {
            CFRetain(text);
        }
        return text;
    }
    return nullptr;
}

} // namespace

void AddViewToolTipMethods(Class view)
{
    AddMethod(view, "addToolTipRect:owner:userData:", ZindelIMP(&AddToolTipRect));
    AddMethod(view, "removeToolTip:", ZindelIMP(&RemoveToolTip));
    AddMethod(view, "removeAllToolTips", ZindelIMP(&RemoveAllToolTips));
}

// For the test hooks.
id CopyToolTipAt(id view, NSPoint point, bool& found)
{
    return CopyToolTip(view, point, found);
}

} // namespace Zindel::Platform::AppKit

using Zindel::Platform::AppKit::CViewState;
using Zindel::Platform::AppKit::Sel;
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
    bool found = false;
    return Zindel::Platform::AppKit::CopyToolTipAt(view, point, found);
}

id ZindelAppKitCopyToolTipAtWindowPoint(id window, NSPoint point)
{
    if (window == nullptr)
    {
        return nullptr;
    }
    const id root = ZindelSend<id>(ZindelSend<id>(window, Sel("contentView")), Sel("superview"));
    const id root2 = root != nullptr ? root : ZindelSend<id>(window, Sel("contentView"));
    for (id view = ZindelSend<id>(root2, Sel("hitTest:"), point); view != nullptr;
         view = ZindelSend<id>(view, Sel("superview")))
    {
        const NSPoint local = ZindelSend<NSPoint>(view, Sel("convertPoint:fromView:"), point, (id) nullptr);
        bool found = false;
        const id text = Zindel::Platform::AppKit::CopyToolTipAt(view, local, found);
        if (found)
        {
            return text;
        }
    }
    return nullptr;
}
