// The scrollable pane: a scroll view with a flipped clip view whose document is the content's view.
#include "gui/osx/CScrollablePane.h"

#include "gui/osx/OSXGUIUtils.h"
#include "platform/AppKit/AppKit.h"

namespace Zindel::GUI::Widgets
{

namespace
{

using OSXGUIUtils::Sel;

// The view as an NSScrollView, or nil.
id AsScrollView(void* handle)
{
    const id view = static_cast<id>(handle);
    // A handle that is not an NSScrollView gives nil, and messages to nil do nothing in
    // Objective-C, so the setters below are harmless before the view exists.
    return ZindelSend<BOOL>(view, Sel("isKindOfClass:"), objc_getClass("NSScrollView")) == YES ? view : nil;
}

} // namespace

CScrollablePane::CScrollablePane()
    : CMouseTarget(&GetNativeMouseTarget()), CKeyboardTarget(&GetNativeKeyboardTarget())
{
}

CScrollablePane::~CScrollablePane()
{
    // Destroys the content if the pane owns it, before the pane itself goes.
    m_content.Reset(nullptr, 0);
}

bool CScrollablePane::CreateNativeView(IWidget& parent)
{
    const bool created =
        CreateNativeViewOfClass(parent.GetSystemHandle(), objc_getClass("NSScrollView"), "CScrollablePane");
    const id scrollView = AsScrollView(GetSystemHandle());
    if (scrollView == nil)
    {
        return created;
    }
    // Cocoa's clip view keeps the document at its bottom; a flipped one puts it at the top, where
    // scrolling starts.
    const id document = ZindelSend<id>(scrollView, Sel("documentView"));
    // The document is retained because replacing the clip view drops the old clip and its
    // document; the extra reference is released once setDocumentView: holds it again.
    ZindelSend<id>(document, Sel("retain"));
    const id oldClip = ZindelSend<id>(scrollView, Sel("contentView"));
    const Class flipped = OSXGUIUtils::GetFlippedClass(object_getClass(oldClip));
    if (flipped != nullptr)
    {
        const NSRect frame = ZindelSend<NSRect>(oldClip, Sel("frame"));
        // The new flipped clip view takes the old clip's frame, so the layout stays the same.
        const id clip = ZindelSend<id>(class_createInstance(flipped, 0), Sel("initWithFrame:"), frame);
        ZindelSend<void>(scrollView, Sel("setContentView:"), clip);
        // The scroll view now holds the clip, so this creation reference is released.
        ZindelSend<void>(clip, Sel("release"));
    }
    ZindelSend<void>(scrollView, Sel("setDocumentView:"), document);
    ZindelSend<void>(document, Sel("release"));
    ZindelSend<void>(scrollView, Sel("setAutohidesScrollers:"), (BOOL)YES);
    // Line-scroll values set before the view existed are applied now.
    ZindelSend<void>(scrollView, Sel("setVerticalLineScroll:"), static_cast<CGFloat>(m_verticalLineScroll));
    ZindelSend<void>(scrollView, Sel("setHorizontalLineScroll:"),
                     static_cast<CGFloat>(m_horizontalLineScroll));
    return created;
}

void CScrollablePane::SetContent(IWidget* content, bool owned)
{
    // A count of 1 makes the ownership destroy the content when it is replaced or reset; 0 only
    // refers to it.
    m_content.Reset(content, owned ? 1 : 0);
    if (const id scrollView = AsScrollView(GetSystemHandle()))
    {
        // Content without a view of its own, or null content, empties the document view.
        const id document = content != nullptr ? static_cast<id>(content->GetSystemHandle()) : nil;
        ZindelSend<void>(scrollView, Sel("setDocumentView:"), document);
    }
}

void CScrollablePane::SetHorizontalLineScroll(int points)
{
    // Stored so that a view created later picks up the value in CreateNativeView.
    m_horizontalLineScroll = points;
    ZindelSend<void>(AsScrollView(GetSystemHandle()), Sel("setHorizontalLineScroll:"),
                     static_cast<CGFloat>(points));
}

void CScrollablePane::SetVerticalLineScroll(int points)
{
    m_verticalLineScroll = points;
    ZindelSend<void>(AsScrollView(GetSystemHandle()), Sel("setVerticalLineScroll:"),
                     static_cast<CGFloat>(points));
}

void CScrollablePane::SetHasHorizontalScroller(bool has)
{
    ZindelSend<void>(AsScrollView(GetSystemHandle()), Sel("setHasHorizontalScroller:"),
                     (BOOL)(has ? YES : NO));
}

void CScrollablePane::SetHasVerticalScroller(bool has)
{
    ZindelSend<void>(AsScrollView(GetSystemHandle()), Sel("setHasVerticalScroller:"), (BOOL)(has ? YES : NO));
}

} // namespace Zindel::GUI::Widgets
