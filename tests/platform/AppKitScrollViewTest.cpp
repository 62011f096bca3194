// Tests of the headless scroll view: its clip view, automatic scrollers, scrolling kept inside the
// document, arrow clicks, and where a document smaller than the view sits.
#include "platform/AppKit/AppKit.h"
#include "support/CFHolder.h"
#include "support/LiveObjects.h"
#include "support/ObjCClasses.h"
#include "support/ObjCMessages.h"

#include <gtest/gtest.h>

namespace
{

using ZindelTesting::Sel;
using ZindelTesting::Send;

using CObject = ZindelTesting::TCFHolder<id>;

// Builds a view of any NSView class from alloc and initWithFrame:, so the caller holds the one
// reference that alloc gives and a holder that takes the result must release it.
id NewView(NSRect frame, Class cls = objc_getClass("NSView"))
{
    return Send<id>(ZindelSend<id>(cls, Sel("alloc")), "initWithFrame:", frame);
}

// Installed as isFlipped of the flipped clip class; the "c@:" encoding given with it says it
// returns a BOOL and takes only self and the selector.
BOOL AnswerYesToScrollView(id, SEL)
{
    return YES;
}

// A nil scroller counts as not shown, so these tests do not tell an absent scroller from a hidden
// one; a scroller counts as shown only when it exists and isHidden answers NO.
bool Shown(id scroller)
{
    return scroller != nil && Send<BOOL>(scroller, "isHidden") == NO;
}

class ScrollView : public ::testing::Test
{
protected:
    // The live-object count taken here is what TearDown compares with once the test's own objects
    // are gone.
    void SetUp() override { m_liveObjects = ZindelTesting::LiveObjectsBaseline(); }
    void TearDown() override
    {
        // Both holders are emptied before counting, so the scroll view and document made by the
        // last Make count as released, not as leaks.
        scrollView.Reset();
        document.Reset();
        EXPECT_EQ(ZindelCFLiveObjectCount(), m_liveObjects);
    }

    // A 200 x 100 scroll view at (10, 20) holding a document of the size; the clip view is flipped
    // when asked.
    void Make(NSSize documentSize, bool flippedClip = false)
    {
        // Reset releases whatever an earlier Make built, so a loop over cases can call Make once
        // per case on the same fixture.
        scrollView.Reset(NewView(NSRect{{10, 20}, {200, 100}}, objc_getClass("NSScrollView")));
        if (flippedClip)
        {
            // The flipped subclass of NSClipView comes from the fixture's class set, which
            // outlives the views made from it.
            const Class flipped = classes.Make(objc_getClass("NSClipView"), "FlippedClip");
            class_addMethod(flipped, Sel("isFlipped"), ZindelIMP(&AnswerYesToScrollView), "c@:");
            // This holder lets go at the end of the block, so from then on only the scroll view
            // keeps the replacement clip alive.
            const CObject clip(NewView(NSRect{{0, 0}, {200, 100}}, flipped));
            Send(scrollView.Get(), "setContentView:", clip.Get());
        }
        // The document's origin is the clip's origin, so a clip bounds origin of (0, 0) shows the
        // document's lower-left corner, or its top-left when the clip is flipped.
        document.Reset(NewView(NSRect{{0, 0}, documentSize}));
        Send(scrollView.Get(), "setDocumentView:", document.Get());
    }
    // Asked afresh each time, because setContentView: can put a different clip view in place.
    id Clip() { return Send<id>(scrollView.Get(), "contentView"); }

    // Declared first so it is destroyed after scrollView and document, which may be instances of
    // its classes.
    ZindelTesting::CObjCClasses classes;
    CObject scrollView;
    CObject document;

private:
    long m_liveObjects = 0;
};

TEST_F(ScrollView, ANewViewHasAClipViewOverItsFrameAndNoScrollers)
{
    Make(NSSize{50, 50});
    const id clip = Clip();
    // The scroll view makes its own NSClipView when none is given.
    EXPECT_EQ(Send<BOOL>(clip, "isKindOfClass:", objc_getClass("NSClipView")), YES);
    EXPECT_EQ(Send<id>(clip, "superview"), scrollView.Get());
    EXPECT_EQ(Send<id>(clip, "documentView"), document.Get());
    EXPECT_EQ(Send<id>(document.Get(), "superview"), clip);
    // The clip fills the scroll view's bounds, so its frame starts at (0, 0) even though the
    // scroll view's frame starts at (10, 20).
    EXPECT_TRUE(CGRectEqualToRect(Send<NSRect>(clip, "frame"), (NSRect{{0, 0}, {200, 100}})));
    EXPECT_EQ(Send<id>(scrollView.Get(), "verticalScroller"), nil);
    EXPECT_EQ(Send<id>(scrollView.Get(), "horizontalScroller"), nil);
    EXPECT_EQ(Send<BOOL>(scrollView.Get(), "autohidesScrollers"), NO);
    // A line scroll of 10 is the default that arrow clicks use unless changed.
    EXPECT_EQ(Send<CGFloat>(scrollView.Get(), "verticalLineScroll"), 10);

    // The (id) cast makes the variadic Send pass a pointer-sized nil; removing the document also
    // takes it out of the clip.
    Send(scrollView.Get(), "setDocumentView:", (id)nil);
    EXPECT_EQ(Send<id>(scrollView.Get(), "documentView"), nil);
    EXPECT_EQ(Send<id>(document.Get(), "superview"), nil);
}

TEST_F(ScrollView, ScrollersShowOnlyWhereTheDocumentDoesNotFitWhileAutohiding)
{
    struct SCase
    {
        NSSize document;
        bool autohides;
        bool vertical;
        bool horizontal;
        NSSize contentSize;
    };
    // The scroll view is 200 x 100 and each shown scroller takes 15 from the content size. For 190
    // x 300 the height 300 exceeds 100, so the vertical scroller shows and the width drops to 185,
    // which is less than 190, so the horizontal one shows too. Without autohiding both show even
    // for a 100 x 50 document that fits.
    const SCase cases[] = {
        {{100, 50}, true, false, false, {200, 100}},
        {{100, 300}, true, true, false, {185, 100}},
        {{300, 50}, true, false, true, {200, 85}},
        // The vertical scroller takes the room that the document's width needed.
        {{190, 300}, true, true, true, {185, 85}},
        {{100, 50}, false, true, true, {185, 85}},
    };
    for (const SCase& c : cases)
    {
        // The trace names the document size and whether autohiding is on, so a failure names its
        // case.
        SCOPED_TRACE(testing::Message()
                     << c.document.width << " x " << c.document.height << (c.autohides ? " autohiding" : ""));
        Make(c.document);
        Send(scrollView.Get(), "setHasVerticalScroller:", (BOOL)YES);
        Send(scrollView.Get(), "setHasHorizontalScroller:", (BOOL)YES);
        // Autohiding is set after both scrollers are asked for, so the scroller state read next
        // reflects the last setting.
        Send(scrollView.Get(), "setAutohidesScrollers:", (BOOL)(c.autohides ? YES : NO));
        EXPECT_EQ(Shown(Send<id>(scrollView.Get(), "verticalScroller")), c.vertical);
        EXPECT_EQ(Shown(Send<id>(scrollView.Get(), "horizontalScroller")), c.horizontal);
        // contentSize is the room left once the shown scrollers are taken out, read after all
        // three settings.
        const NSSize size = Send<NSSize>(scrollView.Get(), "contentSize");
        EXPECT_EQ(size.width, c.contentSize.width);
        EXPECT_EQ(size.height, c.contentSize.height);
    }
}

TEST_F(ScrollView, ScrollersFollowTheFrameAndTheDocument)
{
    // A document 300 high does not fit the 100-high pane, so the autohiding vertical scroller
    // starts out shown.
    Make(NSSize{100, 300});
    Send(scrollView.Get(), "setHasVerticalScroller:", (BOOL)YES);
    Send(scrollView.Get(), "setAutohidesScrollers:", (BOOL)YES);
    EXPECT_TRUE(Shown(Send<id>(scrollView.Get(), "verticalScroller")));
    // At 400 high the pane now holds the 300-high document, so the scroller hides and the clip
    // grows to the new frame.
    Send(scrollView.Get(), "setFrameSize:", NSSize{200, 400});
    EXPECT_FALSE(Shown(Send<id>(scrollView.Get(), "verticalScroller")));
    EXPECT_TRUE(CGRectEqualToRect(Send<NSRect>(Clip(), "frame"), (NSRect{{0, 0}, {200, 400}})));
    // Growing the document to 500, past the 400-high pane, brings the scroller back without any
    // call on the scroll view.
    Send(document.Get(), "setFrameSize:", NSSize{100, 500});
    EXPECT_TRUE(Shown(Send<id>(scrollView.Get(), "verticalScroller")));
    // Turning the scroller off removes it altogether, so it reads as nil rather than hidden.
    Send(scrollView.Get(), "setHasVerticalScroller:", (BOOL)NO);
    EXPECT_EQ(Send<id>(scrollView.Get(), "verticalScroller"), nil);
}

// The document's y at the scroll view's top-left corner: what the user sees at the top of the pane.
CGFloat DocumentYAtTop(id scrollView, id document)
{
    // The scroll view is unflipped and 100 high, so (0, 100) in its coordinates is its top-left
    // corner; converting it into the document shows which document row is at the top of the pane.
    return Send<NSPoint>(document, "convertPoint:fromView:", NSPoint{0, 100}, scrollView).y;
}

TEST_F(ScrollView, ScrollingStaysInsideTheDocumentAndMovesWhatIsShown)
{
    struct SCase
    {
        bool flipped;
        NSSize document;
        NSPoint asked;
        NSPoint kept;
        CGFloat documentYAtTop;
    };
    // The pane is 200 x 100, so a 300 x 400 document can scroll to at most (300 - 200, 400 - 100)
    // = (100, 300), and (1000, 1000) is kept as (100, 300). In a flipped clip the unflipped
    // document's row at the top is 400 minus the origin's y, so y 120 shows 280.
    const SCase cases[] = {
        // A flipped clip view shows the document's top first.
        {true, {300, 400}, {0, 0}, {0, 0}, 400},
        {true, {300, 400}, {50, 120}, {50, 120}, 280},
        {true, {300, 400}, {1000, 1000}, {100, 300}, 100},
        {true, {300, 400}, {-5, -5}, {0, 0}, 400},
        // A document smaller than the view sits at the top of a flipped clip view and does not scroll...
        {true, {50, 40}, {0, 30}, {0, 0}, 40},
        // ...and at the bottom of a plain one.
        {false, {50, 40}, {0, 0}, {0, 0}, 100},
        {false, {300, 400}, {0, 300}, {0, 300}, 400},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << (c.flipped ? "flipped " : "plain ") << c.asked.x << ", " << c.asked.y);
        Make(c.document, c.flipped);
        // The asked point is clamped into the document before the clip's bounds move, and negative
        // values are kept as zero.
        Send(Clip(), "scrollToPoint:", c.asked);
        const NSRect bounds = Send<NSRect>(Clip(), "bounds");
        EXPECT_EQ(bounds.origin.x, c.kept.x);
        EXPECT_EQ(bounds.origin.y, c.kept.y);
        EXPECT_EQ(DocumentYAtTop(scrollView.Get(), document.Get()), c.documentYAtTop);
        // documentVisibleRect starts where the clip's bounds start, so it moves with every scroll.
        const NSRect visible = Send<NSRect>(scrollView.Get(), "documentVisibleRect");
        EXPECT_EQ(visible.origin.y, c.kept.y);
    }
}

TEST_F(ScrollView, ArrowClicksScrollOneLineOfTheirAxis)
{
    // A flipped clip and a 300 x 400 document, so the view starts with the document's top row at
    // the top of the pane.
    Make(NSSize{300, 400}, true);
    Send(scrollView.Get(), "setHasVerticalScroller:", (BOOL)YES);
    Send(scrollView.Get(), "setAutohidesScrollers:", (BOOL)YES);
    // Only a vertical scroller exists, so a right-arrow click finds no scroller and answers false.
    EXPECT_FALSE(ZindelAppKitClickScrollArrow(scrollView.Get(), ZindelAppKitArrowRight))
        << "no such scroller";
    // The document is not a scroll view, so a click sent to it answers false.
    EXPECT_FALSE(ZindelAppKitClickScrollArrow(document.Get(), ZindelAppKitArrowDown));

    // With a line scroll of 1 each click moves the clip's origin by exactly one point.
    Send(scrollView.Get(), "setVerticalLineScroll:", (CGFloat)1);
    // The click itself succeeds even though the clamping leaves the origin at the top.
    EXPECT_TRUE(ZindelAppKitClickScrollArrow(scrollView.Get(), ZindelAppKitArrowUp));
    EXPECT_EQ(Send<NSRect>(Clip(), "bounds").origin.y, 0) << "already at the top";
    EXPECT_TRUE(ZindelAppKitClickScrollArrow(scrollView.Get(), ZindelAppKitArrowDown));
    EXPECT_TRUE(ZindelAppKitClickScrollArrow(scrollView.Get(), ZindelAppKitArrowDown));
    // In the flipped clip each down click adds one to the origin's y, so two clicks give 2 and the
    // row at the top becomes 400 - 2 = 398.
    EXPECT_EQ(Send<NSRect>(Clip(), "bounds").origin.y, 2);
    EXPECT_EQ(DocumentYAtTop(scrollView.Get(), document.Get()), 398);

    // scrollLineUp: with a nil sender moves back one line, from 2 to 1.
    Send(scrollView.Get(), "scrollLineUp:", (id)nil);
    EXPECT_EQ(Send<NSRect>(Clip(), "bounds").origin.y, 1);
}

TEST_F(ScrollView, ANewClipViewTakesOverAndTheOldOneKeepsItsDocument)
{
    Make(NSSize{50, 50});
    const id old = Clip();
    // The extra retain keeps the old clip alive after the scroll view lets go of it; the holder
    // below balances that retain.
    Send<id>(old, "retain");
    const CObject oldClip(old);
    const CObject clip(NewView(NSRect{{0, 0}, {200, 100}}, objc_getClass("NSClipView")));
    Send(scrollView.Get(), "setContentView:", clip.Get());
    // A nil content view is ignored, so the clip set just before stays in place.
    Send(scrollView.Get(), "setContentView:", (id)nil);
    EXPECT_EQ(Clip(), clip.Get());
    EXPECT_EQ(Send<id>(old, "superview"), nil);
    // The document stays with the old clip, not with the new one, so the scroll view has no
    // document after the swap.
    EXPECT_EQ(Send<id>(scrollView.Get(), "documentView"), nil);
    EXPECT_EQ(Send<id>(old, "documentView"), document.Get());
}

} // namespace
