// Tests of the scrollable pane: the flipped clip view, line scrolls and hidden scrollers of a new pane, and
// which contents the pane destroys.
#include "support/CFHolder.h"
#include "support/LiveObjects.h"
#include "support/ObjCMessages.h"
#include "support/RootWidgetFixture.h"
#include "support/RunLoopPump.h"

#include "gui/CCustomWidget.h"
#include "gui/osx/CScrollablePane.h"
#include "platform/AppKit/AppKit.h"

#include <gtest/gtest.h>

namespace
{

using ZindelTesting::Sel;
using ZindelTesting::Send;

using Zindel::Core::C2DSize;
using Zindel::GUI::CCustomWidget;
using Zindel::GUI::Widgets::CScrollablePane;

bool Shown(id scroller)
{
    // A nil scroller counts as not shown.
    return scroller != nil && Send<BOOL>(scroller, "isHidden") == NO;
}

// A content widget that says when it is destroyed.
class CWatchedWidget : public CCustomWidget
{
public:
    // Sets the flag to false on construction, so a reused flag starts clear and only this widget's
    // destruction sets it.
    explicit CWatchedWidget(bool& destroyed) : m_destroyed(destroyed) { m_destroyed = false; }
    ~CWatchedWidget() override { m_destroyed = true; }

private:
    // Refers to the test's local bool, which is declared before the widget and so outlives it.
    bool& m_destroyed;
};

class ScrollablePane : public ZindelTesting::CRootWidgetTest
{
protected:
    // A 200 x 100 pane in the root, with both scrollers asked for.
    void CreatePane(CScrollablePane& pane)
    {
        // The size is set before CreateInWidget, and the scrollers are asked for once the view
        // exists.
        pane.SetSize(C2DSize(200, 100));
        ASSERT_TRUE(pane.CreateInWidget(root));
        pane.SetHasHorizontalScroller(true);
        pane.SetHasVerticalScroller(true);
    }
};

TEST_F(ScrollablePane, ANewPaneScrollsOnePointPerArrowClickAndHidesScrollersItDoesNotNeed)
{
    CScrollablePane pane;
    CreatePane(pane);
    const id scrollView = static_cast<id>(pane.GetSystemHandle());
    ASSERT_EQ(Send<BOOL>(scrollView, "isKindOfClass:", objc_getClass("NSScrollView")), YES);
    const id clip = Send<id>(scrollView, "contentView");
    EXPECT_EQ(Send<BOOL>(clip, "isKindOfClass:", objc_getClass("NSClipView")), YES);
    EXPECT_EQ(Send<BOOL>(clip, "isFlipped"), YES);
    // A line scroll of 1 means each arrow click moves the view by one point.
    EXPECT_EQ(Send<CGFloat>(scrollView, "verticalLineScroll"), 1);
    EXPECT_EQ(Send<CGFloat>(scrollView, "horizontalLineScroll"), 1);

    CCustomWidget content;
    content.SetSize(C2DSize(150, 60));
    ASSERT_TRUE(content.CreateInWidget(pane));
    // false: the pane does not own this content.
    pane.SetContent(&content, false);
    const id document = static_cast<id>(content.GetSystemHandle());
    EXPECT_EQ(Send<id>(scrollView, "documentView"), document);
    // 150 x 60 fits inside 200 x 100, so both scrollers stay hidden even though they were asked
    // for.
    EXPECT_FALSE(Shown(Send<id>(scrollView, "verticalScroller")));
    EXPECT_FALSE(Shown(Send<id>(scrollView, "horizontalScroller")));
    // A small content sits at the top of the pane.
    const NSPoint top = Send<NSPoint>(document, "convertPoint:toView:", NSPoint{0, 60}, scrollView);
    EXPECT_EQ(top.y, 100);

    // 400 x 300 exceeds the 200 x 100 pane in both directions, so both scrollers appear.
    content.SetSize(C2DSize(400, 300));
    EXPECT_TRUE(Shown(Send<id>(scrollView, "verticalScroller")));
    EXPECT_TRUE(Shown(Send<id>(scrollView, "horizontalScroller")));
    // Scrolling starts at the content's origin (where the widget placed its view).
    const NSPoint start = Send<NSRect>(clip, "bounds").origin;
    const NSPoint origin = Send<NSRect>(document, "frame").origin;
    EXPECT_EQ(start.x, origin.x);
    EXPECT_EQ(start.y, origin.y);
    EXPECT_TRUE(ZindelAppKitClickScrollArrow(scrollView, ZindelAppKitArrowDown));
    EXPECT_TRUE(ZindelAppKitClickScrollArrow(scrollView, ZindelAppKitArrowRight));
    const NSRect bounds = Send<NSRect>(clip, "bounds");
    EXPECT_EQ(bounds.origin.x, start.x + 1);
    EXPECT_EQ(bounds.origin.y, start.y + 1);

    // The earlier click moved y by 1, and this click moves it by 7, so y ends at start + 8.
    pane.SetVerticalLineScroll(7);
    EXPECT_TRUE(ZindelAppKitClickScrollArrow(scrollView, ZindelAppKitArrowDown));
    EXPECT_EQ(Send<NSRect>(clip, "bounds").origin.y, start.y + 8);
    // Detaches the unowned content so the pane keeps no pointer to it at the end of the test.
    pane.SetContent(nullptr, false);
}

TEST_F(ScrollablePane, OnlyAnOwnedContentIsDestroyedWhenItIsReplacedOrThePaneGoes)
{
    struct SCase
    {
        bool owned;
        // Else the pane itself is destroyed.
        bool clearedWithNull;
    };
    // All four combinations of ownership and of how the content leaves: cleared with null, or the
    // pane destroyed.
    for (const SCase c : {SCase{true, true}, SCase{false, true}, SCase{true, false}, SCase{false, false}})
    {
        SCOPED_TRACE(testing::Message() << (c.owned ? "owned" : "not owned")
                                        << (c.clearedWithNull ? ", cleared" : ", pane destroyed"));
        bool destroyed = false;
        auto content = std::make_unique<CWatchedWidget>(destroyed);
        {
            CScrollablePane pane;
            CreatePane(pane);
            ASSERT_TRUE(content->CreateInWidget(pane));
            // c.owned decides whether the pane deletes the content when the content is replaced or
            // the pane goes.
            pane.SetContent(content.get(), c.owned);
            if (c.clearedWithNull)
            {
                pane.SetContent(nullptr, false);
                EXPECT_EQ(Send<id>(static_cast<id>(pane.GetSystemHandle()), "documentView"), nil);
                EXPECT_EQ(pane.GetContent(), nullptr);
            }
        }
        // Either way of ending deletes the content exactly when it was owned.
        EXPECT_EQ(destroyed, c.owned);
        if (c.owned)
        {
            // The pane has already deleted it. Releasing the pointer keeps the unique_ptr from
            // deleting it again.
            content.release();
        }
        else
        {
            // Unowned content survives the pane, so its view is destroyed here.
            content->DestroySystemObject();
        }
    }
}

TEST_F(ScrollablePane, AContentSetBeforeThePaneHasAViewIsOnlyKept)
{
    CCustomWidget content;
    CScrollablePane pane;
    pane.SetContent(&content, false);
    EXPECT_EQ(pane.GetContent(), &content);
    CreatePane(pane);
    // The content is stored and returned, but creating the pane afterwards does not make it the
    // document view.
    EXPECT_EQ(Send<id>(static_cast<id>(pane.GetSystemHandle()), "documentView"), nil);
}

} // namespace
