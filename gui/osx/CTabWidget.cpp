// The tab widget: pages become the views of NSTabView items.
#include "gui/osx/CTabWidget.h"

#include "core/osx/CAutoreleaseScope.h"
#include "gui/osx/OSXGUIUtils.h"
#include "platform/AppKit/AppKit.h"

namespace Zindel::GUI::Widgets
{

namespace
{

using OSXGUIUtils::Sel;

// The view as an NSTabView, or nil.
id AsTabView(void* handle)
{
    const id view = static_cast<id>(handle);
    const Class cls = objc_getClass("NSTabView");
    return ZindelSend<BOOL>(view, Sel("isKindOfClass:"), cls) == YES ? view : nil;
}

} // namespace

CTabWidget::CTabWidget()
{
    SetSize(Core::C2DSize(200, 200));
    SetCanTakeFocus(true);
}

bool CTabWidget::CreateNativeView(IWidget& parent)
{
    return CreateNativeViewOfClass(parent.GetSystemHandle(), objc_getClass("NSTabView"), "CTabWidget");
}

void CTabWidget::AddTab(IWidget& page, const char* label)
{
    const id tabView = AsTabView(GetSystemHandle());
    const id pageView = static_cast<id>(page.GetSystemHandle());
    if (tabView == nil || pageView == nil)
    {
        return;
    }
    // Objects autoreleased while the tab is built are freed when this scope ends.
    const OSXGUIUtils::CAutoreleaseScope scope;
    const id item = ZindelSend<id>(ZindelSend<id>(objc_getClass("NSTabViewItem"), Sel("alloc")),
                                   Sel("initWithIdentifier:"), (id)nil);
    const id text = OSXGUIUtils::MakeNSString(label);
    ZindelSend<void>(item, Sel("setLabel:"), text);
    ZindelSend<void>(text, Sel("release"));
    // The page view is retained across removeFromSuperview, because losing its superview's
    // reference could otherwise free it before the item holds it.
    ZindelSend<id>(pageView, Sel("retain"));
    ZindelSend<void>(pageView, Sel("removeFromSuperview"));
    ZindelSend<void>(item, Sel("setView:"), pageView);
    ZindelSend<void>(pageView, Sel("release"));
    ZindelSend<void>(tabView, Sel("addTabViewItem:"), item);
    // Only when this item is the sole tab is it selected.
    if (ZindelSend<NSInteger>(tabView, Sel("numberOfTabViewItems")) == 1)
    {
        ZindelSend<void>(tabView, Sel("selectTabViewItem:"), item);
    }
    page.SetPosition(Core::C2DPoint(0, 0));
    // The tab view now holds the item, so this creation reference is released.
    ZindelSend<void>(item, Sel("release"));
}

void CTabWidget::RemoveAllTabs()
{
    const id tabView = AsTabView(GetSystemHandle());
    // Always removes the item at index 0, because the items shift down after each removal, until
    // the count reaches 0.
    while (tabView != nil && ZindelSend<NSInteger>(tabView, Sel("numberOfTabViewItems")) > 0)
    {
        const id item = ZindelSend<id>(tabView, Sel("tabViewItemAtIndex:"), (NSInteger)0);
        ZindelSend<void>(tabView, Sel("removeTabViewItem:"), item);
    }
}

} // namespace Zindel::GUI::Widgets
