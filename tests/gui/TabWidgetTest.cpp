// Tests of the tab widget: pages on tabs, the selection, and removing every tab.
#include "support/CFHolder.h"
#include "support/LiveObjects.h"
#include "support/ObjCMessages.h"
#include "support/RootWidgetFixture.h"
#include "support/RunLoopPump.h"

#include "gui/CCustomWidget.h"
#include "gui/osx/CTabWidget.h"
#include "platform/AppKit/AppKit.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using ZindelTesting::Sel;
using ZindelTesting::Text;

using Zindel::Core::C2DPoint;

using Zindel::Core::C2DSize;
using Zindel::GUI::CCustomWidget;
using Zindel::GUI::Widgets::CTabWidget;

using TabWidget = ZindelTesting::CRootWidgetTest;

TEST_F(TabWidget, TheFirstTabIsSelectedAndPagesMoveOntoTheirTabs)
{
    CTabWidget tabs;
    // The default size before any view exists.
    EXPECT_EQ(tabs.GetSize(), C2DSize(200, 200));
    ASSERT_TRUE(tabs.CreateInWidget(root));
    const id tabView = static_cast<id>(tabs.GetSystemHandle());
    EXPECT_EQ(ZindelSend<BOOL>(tabView, Sel("isKindOfClass:"), objc_getClass("NSTabView")), YES);

    const char* const labels[] = {"Skin", "MIDI Input", "MIDI Output", "Automation Output"};
    CCustomWidget pages[4];
    for (int i = 0; i < 4; ++i)
    {
        // Pages start at (7, 9), and AddTab moves each one to (0, 0) on its tab.
        pages[i].SetPosition(C2DPoint(7, 9));
        pages[i].SetSize(C2DSize(150, 120));
        ASSERT_TRUE(pages[i].CreateInWidget(tabs));
        tabs.AddTab(pages[i], labels[i]);
        EXPECT_EQ(pages[i].GetPosition(), C2DPoint(0, 0));
    }
    ASSERT_EQ(ZindelSend<NSInteger>(tabView, Sel("numberOfTabViewItems")), 4);
    const id first = ZindelSend<id>(tabView, Sel("tabViewItemAtIndex:"), (NSInteger)0);
    EXPECT_EQ(ZindelSend<id>(tabView, Sel("selectedTabViewItem")), first) << "later tabs leave the selection";
    for (int i = 0; i < 4; ++i)
    {
        const id item = ZindelSend<id>(tabView, Sel("tabViewItemAtIndex:"), (NSInteger)i);
        EXPECT_EQ(Text(ZindelSend<id>(item, Sel("label"))), labels[i]);
        EXPECT_EQ(ZindelSend<id>(item, Sel("view")), pages[i].GetSystemHandle());
    }
    // Only the selected page is inside the tab view.
    EXPECT_EQ(ZindelSend<id>(static_cast<id>(pages[0].GetSystemHandle()), Sel("superview")), tabView);
    // A page whose tab is not selected has no superview.
    EXPECT_EQ(ZindelSend<id>(static_cast<id>(pages[1].GetSystemHandle()), Sel("superview")), nil);

    // Emptying the tabs also clears the selection. A second call on an empty tab view leaves the
    // count at 0.
    tabs.RemoveAllTabs();
    EXPECT_EQ(ZindelSend<NSInteger>(tabView, Sel("numberOfTabViewItems")), 0);
    EXPECT_EQ(ZindelSend<id>(tabView, Sel("selectedTabViewItem")), nil);
    tabs.RemoveAllTabs();
    EXPECT_EQ(ZindelSend<NSInteger>(tabView, Sel("numberOfTabViewItems")), 0);
    // The pages' views are destroyed explicitly before the page objects go out of scope.
    for (CCustomWidget& page : pages)
    {
        page.DestroySystemObject();
    }
}

TEST_F(TabWidget, WithoutViewsNothingHappens)
{
    CTabWidget tabs;
    CCustomWidget page;
    // Without a view, RemoveAllTabs and AddTab do nothing. Once the tabs exist, a page without a
    // view still adds no tab.
    tabs.RemoveAllTabs();
    tabs.AddTab(page, "Skin");
    ASSERT_TRUE(tabs.CreateInWidget(root));
    tabs.AddTab(page, "Skin");
    EXPECT_EQ(ZindelSend<NSInteger>(static_cast<id>(tabs.GetSystemHandle()), Sel("numberOfTabViewItems")), 0);
}

} // namespace
