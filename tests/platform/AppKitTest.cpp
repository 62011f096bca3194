// Tests of the headless AppKit by Cocoa's documented behaviour: view trees, geometry and hit testing,
// windows, key and first-responder status, child windows, screens, cursors, colours, alerts and events,
// and that nothing they release outlives its last reference.
#include "platform/AppKit/AppKit.h"
#include "platform/CoreFoundation/CFBase.h"
#include "platform/Foundation/NSNotificationCenter.h"
#include "support/CFHolder.h"
#include "support/LiveObjects.h"
#include "support/ObjCClasses.h"
#include "support/ObjCMessages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using ZindelTesting::CObjCClasses;

namespace
{

using ZindelTesting::AddSubview;
using ZindelTesting::Frame;
using ZindelTesting::New;
using ZindelTesting::Sel;
using ZindelTesting::Send;
using ZindelTesting::SendClass;
using ZindelTesting::String;

using CObject = ZindelTesting::TCFHolder<id>;

// Returns an object from alloc and initWithFrame:, so the caller owns one reference and must hand
// it to a holder or release it.
id NewFramedView(NSRect frame, Class cls = objc_getClass("NSView"))
{
    return Send<id>(ZindelSend<id>(cls, Sel("alloc")), "initWithFrame:", frame);
}

id NewWindow(NSRect content, NSUInteger styleMask, const char* className = "NSWindow")
{
    // Buffered backing with defer NO; the style mask decides whether a title bar is added above
    // the content rect.
    const id window =
        Send<id>(SendClass<id>(className, "alloc"), "initWithContentRect:styleMask:backing:defer:", content,
                 styleMask, (NSBackingStoreType)NSBackingStoreBuffered, NO);
    // Tests release their windows themselves.
    Send(window, "setReleasedWhenClosed:", NO);
    return window;
}

// Unlike the shared form, a nil string reads "(nil)", so a missing string is told from an empty one.
std::string TextOrNil(id string)
{
    // Sending UTF8String to nil answers a null pointer, which is how a nil string is told apart
    // here.
    const char* text = Send<const char*>(string, "UTF8String");
    return text != nullptr ? text : "(nil)";
}

id SuperviewOf(id view)
{
    return Send<id>(view, "superview");
}

// Read in a pool of its own, so the list answered holds no reference after the call.
std::vector<id> Subviews(id view)
{
    // The pool holder drains when the function returns, taking the autoreleased array with it; the
    // ids copied out are not retained and stay valid only while something else holds those views.
    const CObject pool(New("NSAutoreleasePool"));
    const id array = Send<id>(view, "subviews");
    std::vector<id> views;
    // count is read again on every step of the loop.
    for (NSUInteger i = 0; i < Send<NSUInteger>(array, "count"); ++i)
    {
        views.push_back(Send<id>(array, "objectAtIndex:", i));
    }
    return views;
}

// Each field is compared on its own, so a failure names the field that differs.
void ExpectRect(NSRect expected, NSRect actual)
{
    EXPECT_DOUBLE_EQ(expected.origin.x, actual.origin.x);
    EXPECT_DOUBLE_EQ(expected.origin.y, actual.origin.y);
    EXPECT_DOUBLE_EQ(expected.size.width, actual.size.width);
    EXPECT_DOUBLE_EQ(expected.size.height, actual.size.height);
}

void ExpectPoint(NSPoint expected, NSPoint actual)
{
    EXPECT_DOUBLE_EQ(expected.x, actual.x);
    EXPECT_DOUBLE_EQ(expected.y, actual.y);
}

// Index 0 is the front-most window: after ordering a, b and c to the front in turn, the list reads
// c, b, a.
std::vector<id> OrderedWindows()
{
    std::vector<id> windows;
    for (NSUInteger i = 0; i < ZindelAppKitOrderedWindowCount(); ++i)
    {
        windows.push_back(ZindelAppKitOrderedWindowAt(i));
    }
    return windows;
}

// Added as isFlipped of the flipped view class; the "c@:" encoding says it returns a BOOL.
BOOL AnswerYesInAppKit(id, SEL)
{
    return YES;
}

// Every test runs inside a pool and ends with as many live objects as it began with. The shared objects
// (screens, cursors, system colours, the notification centre that views post their frame changes to) are
// made before the count is taken.
class AppKit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Clears scripted answers and recorded alerts left by an earlier test before anything is
        // counted.
        ZindelAppKitResetAlerts();
        // Taken before the pool is made, so the pool, released in TearDown, is not part of the
        // baseline.
        m_live = ZindelTesting::LiveObjectsBaseline();
        m_pool = New("NSAutoreleasePool");
    }

    void TearDown() override
    {
        // The pool is released first, so objects it autoreleased are gone before the live count is
        // compared.
        Send(m_pool, "release");
        ZindelAppKitResetAlerts();
        // Every test must leave no window on screen and no key window, or these checks fail.
        EXPECT_EQ(0u, ZindelAppKitOrderedWindowCount());
        EXPECT_EQ(nullptr, ZindelAppKitKeyWindow());
        EXPECT_EQ(m_live, ZindelCFLiveObjectCount());
    }

    // Classes go after the objects of the test, so they are disposed of once the objects are gone.
    CObjCClasses m_classes;

private:
    // The count every test must be back to when it ends.
    long m_live = 0;
    // The pool every test runs inside; released in TearDown.
    id m_pool = nullptr;
};

// A view class of the test whose isFlipped answers YES.
Class MakeFlippedViewClass(CObjCClasses& classes)
{
    // The method is added between allocating the class and registering it, so the class is
    // complete before any instance is made.
    const Class cls = classes.Allocate(objc_getClass("NSView"), "Flipped");
    class_addMethod(cls, Sel("isFlipped"), ZindelIMP(&AnswerYesInAppKit), "c@:");
    objc_registerClassPair(cls);
    return cls;
}

TEST_F(AppKit, ViewFrameAndBoundsFollowTheSettersAndKeepNegativeSizes)
{
    // A view made with initWithFrame: gets bounds at (0, 0) with the frame's size.
    const CObject view(NewFramedView(NSMakeRect(10, 20, 30, 40)));
    ExpectRect(NSMakeRect(10, 20, 30, 40), Frame(view));
    ExpectRect(NSMakeRect(0, 0, 30, 40), Send<NSRect>(view, "bounds"));

    Send(view, "setFrameOrigin:", NSMakePoint(-5, 7));
    // Negative sizes are kept as given, not turned into a positive size with a moved origin.
    Send(view, "setFrameSize:", NSMakeSize(-8, 9));
    ExpectRect(NSMakeRect(-5, 7, -8, 9), Frame(view));
    ExpectRect(NSMakeRect(0, 0, -8, 9), Send<NSRect>(view, "bounds"));

    // A view made with plain init has an all-zero frame.
    const CObject plain(New("NSView"));
    ExpectRect(NSRect{}, Frame(plain));
    EXPECT_EQ(NO, Send<BOOL>(plain, "isFlipped"));
    EXPECT_EQ(NO, Send<BOOL>(plain, "isOpaque"));
    EXPECT_EQ(NO, Send<BOOL>(plain, "acceptsFirstResponder"));
    // A plain view does not accept first responder status, yet answers YES when asked to become or
    // resign it.
    EXPECT_EQ(YES, Send<BOOL>(plain, "becomeFirstResponder"));
    EXPECT_EQ(YES, Send<BOOL>(plain, "resignFirstResponder"));
}

TEST_F(AppKit, SubviewsArePlacedAboveOrBelowAllOrNextToASibling)
{
    const CObject parent(NewFramedView(NSMakeRect(0, 0, 100, 100)));
    const CObject a(New("NSView")), b(New("NSView")), c(New("NSView")), stranger(New("NSView"));
    AddSubview(parent, a);
    AddSubview(parent, b);
    // Subviews list back to front, so the view added last comes last.
    EXPECT_EQ((std::vector<id>{a, b}), Subviews(parent));

    struct SCase
    {
        const char* name;
        NSWindowOrderingMode place;
        id sibling;
        std::vector<id> expected;
    };
    // Each case adds c and removes it again. With no sibling, above appends c and below puts it
    // first; a sibling that is not a subview falls back to the same two results.
    const SCase cases[] = {
        {"above all", NSWindowAbove, nullptr, {a, b, c}},
        {"below all", NSWindowBelow, nullptr, {c, a, b}},
        {"above a", NSWindowAbove, a, {a, c, b}},
        {"below b", NSWindowBelow, b, {a, c, b}},
        {"below a", NSWindowBelow, a, {c, a, b}},
        {"above a view that is not a subview", NSWindowAbove, stranger, {a, b, c}},
        {"below a view that is not a subview", NSWindowBelow, stranger, {c, a, b}},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        Send(parent, "addSubview:positioned:relativeTo:", c.Get(), test.place, test.sibling);
        EXPECT_EQ(test.expected, Subviews(parent));
        EXPECT_EQ(parent.Get(), SuperviewOf(c));
        // A subview's next responder is its superview.
        EXPECT_EQ(parent.Get(), Send<id>(c, "nextResponder"));
        Send(c, "removeFromSuperview");
    }

    // A subview added again moves to the front and is held once.
    AddSubview(parent, a);
    // Two references: the test's holder and the superview's single one, even after adding twice.
    // Re-adding also moves a to the end of the list.
    EXPECT_EQ(2, CFGetRetainCount(a));
    EXPECT_EQ((std::vector<id>{b, a}), Subviews(parent));
}

TEST_F(AppKit, TheSuperviewHoldsItsSubviewsUntilRemovedOrDeallocated)
{
    // Not const, because Reset later releases the parent.
    CObject parent(NewFramedView(NSMakeRect(0, 0, 100, 100)));
    const CObject child(New("NSView"));
    const CObject other(New("NSView"));
    AddSubview(parent, child);
    // Two references: the holder and the parent.
    EXPECT_EQ(2, CFGetRetainCount(child));

    // Moving to another superview keeps one reference, the new superview's.
    AddSubview(other, child);
    // Still two: the old parent let go as the new one took hold.
    EXPECT_EQ(2, CFGetRetainCount(child));
    EXPECT_TRUE(Subviews(parent).empty());
    EXPECT_EQ(other.Get(), SuperviewOf(child));

    Send(child, "removeFromSuperview");
    // After removal only the holder keeps the child, and both the superview and the next responder
    // are cleared.
    EXPECT_EQ(1, CFGetRetainCount(child));
    EXPECT_EQ(nullptr, SuperviewOf(child));
    EXPECT_EQ(nullptr, Send<id>(child, "nextResponder"));
    // Removing a view with no superview changes nothing and releases nothing.
    Send(child, "removeFromSuperview");
    EXPECT_EQ(1, CFGetRetainCount(child));

    // A view that dies lets go of its subviews, which forget it.
    AddSubview(parent, child);
    // Counted before the parent is released, so the drop shows the parent was deallocated.
    const long live = ZindelCFLiveObjectCount();
    // This is the parent's last reference, so it is deallocated here.
    parent.Reset();
    EXPECT_EQ(1, CFGetRetainCount(child));
    EXPECT_EQ(nullptr, SuperviewOf(child));
    EXPECT_EQ(nullptr, Send<id>(child, "nextResponder"));
    EXPECT_GT(live, ZindelCFLiveObjectCount());
}

// Removes each view of the list that subviews answered, while walking it.
void RemoveAllWhileWalking(id parent)
{
    // The list is read once. The test below expects every view gone, so the list must not shrink
    // while views leave: with three views and a shrinking list, removing index 0 then index 1
    // would stop with one view left.
    const id subviews = Send<id>(parent, "subviews");
    for (NSUInteger i = 0; i < Send<NSUInteger>(subviews, "count"); ++i)
    {
        Send(Send<id>(subviews, "objectAtIndex:", i), "removeFromSuperview");
    }
}

void AddChildren(id parent, int count)
{
    for (int i = 0; i < count; ++i)
    {
        // The holder releases at the end of each step, leaving the parent as each child's only
        // owner.
        const CObject child(New("NSView"));
        AddSubview(parent, child);
    }
}

TEST_F(AppKit, TheSubviewListStaysValidWhileItsViewsAreRemoved)
{
    const CObject parent(New("NSView"));
    AddChildren(parent, 3);
    RemoveAllWhileWalking(parent);
    EXPECT_TRUE(Subviews(parent).empty());
}

// Without a pool the view keeps one list until its subviews change, and nothing outlives the view.
TEST(AppKitWithoutPool, TheViewKeepsOneSubviewListUntilItsSubviewsChange)
{
    // Runs with no pool at all, so nothing may rely on autoreleasing.
    ASSERT_EQ(0, ZindelNSAutoreleasePoolDepth());
    // Asked before counting, so the shared screen objects it makes are not counted as objects of
    // this test.
    SendClass<id>("NSScreen", "screens");
    const long live = ZindelCFLiveObjectCount();
    {
        const CObject parent(New("NSView"));
        AddChildren(parent, 2);
        const id first = Send<id>(parent, "subviews");
        // With no change to the subviews the same list object is answered again.
        EXPECT_EQ(first, Send<id>(parent, "subviews"));
        const CObject child(New("NSView"));
        AddSubview(parent, child);
        // Two references: the holder and the parent; the new child is not in the list read before.
        EXPECT_EQ(2, CFGetRetainCount(child));
        EXPECT_EQ(3u, Send<NSUInteger>(Send<id>(parent, "subviews"), "count"));
        // The list answered after the change holds the child too, giving the third reference.
        EXPECT_EQ(3, CFGetRetainCount(child));
    }
    // Once the parent is gone so is the list it kept, with no pool needed.
    EXPECT_EQ(live, ZindelCFLiveObjectCount());
}

TEST_F(AppKit, AViewCannotHoldItselfOrAnAncestorAndIgnoresNonViews)
{
    const CObject top(New("NSView"));
    const CObject middle(New("NSView"));
    const CObject bottom(New("NSView"));
    AddSubview(top, middle);
    AddSubview(middle, bottom);

    // Adding an ancestor under its descendant is refused, so top stays without a superview.
    AddSubview(bottom, top);
    AddSubview(middle, middle);
    AddSubview(middle, (id) nullptr);
    const CObject notAView(New("NSObject"));
    // A non-view is refused and never retained, as its count of 1 shows.
    AddSubview(middle, notAView);

    EXPECT_EQ(nullptr, SuperviewOf(top));
    EXPECT_EQ((std::vector<id>{middle}), Subviews(top));
    EXPECT_EQ((std::vector<id>{bottom}), Subviews(middle));
    EXPECT_EQ(1, CFGetRetainCount(notAView));
}

TEST_F(AppKit, AHiddenAncestorHidesTheView)
{
    const CObject top(New("NSView"));
    const CObject middle(New("NSView"));
    const CObject bottom(New("NSView"));
    AddSubview(top, middle);
    AddSubview(middle, bottom);
    EXPECT_EQ(NO, Send<BOOL>(bottom, "isHiddenOrHasHiddenAncestor"));

    // Only the top is hidden; the bottom view's own flag stays NO.
    Send(top, "setHidden:", YES);
    EXPECT_EQ(NO, Send<BOOL>(bottom, "isHidden"));
    EXPECT_EQ(YES, Send<BOOL>(bottom, "isHiddenOrHasHiddenAncestor"));

    Send(bottom, "removeFromSuperview");
    // Out of the tree no ancestor hides the view any more.
    EXPECT_EQ(NO, Send<BOOL>(bottom, "isHiddenOrHasHiddenAncestor"));
}

TEST_F(AppKit, AlphaValuesAreClampedAndNaNLeavesTheValue)
{
    const CObject view(New("NSView"));
    const CObject window(NewWindow(NSMakeRect(0, 0, 10, 10), NSTitledWindowMask));
    struct SCase
    {
        CGFloat set;
        CGFloat expected;
    };
    // The cases run in order and depend on each other: NaN keeps the previous value, so it reads
    // 1.0 after 1.5 was clamped and 0.0 after -0.5 was clamped; infinity clamps to 1.
    const SCase cases[] = {
        {0.25, 0.25},
        {1.5, 1.0},
        {std::numeric_limits<CGFloat>::quiet_NaN(), 1.0},
        {-0.5, 0.0},
        {std::numeric_limits<CGFloat>::quiet_NaN(), 0.0},
        {std::numeric_limits<CGFloat>::infinity(), 1.0},
    };
    // The same rules hold for a view and for a window.
    for (const id object : {view.Get(), window.Get()})
    {
        SCOPED_TRACE(object_getClassName(object));
        EXPECT_EQ(1.0, Send<CGFloat>(object, "alphaValue"));
        for (const SCase& test : cases)
        {
            SCOPED_TRACE(test.set);
            Send(object, "setAlphaValue:", test.set);
            EXPECT_EQ(test.expected, Send<CGFloat>(object, "alphaValue"));
        }
    }
}

TEST_F(AppKit, DisplayMarksAreKeptUntilClearedAndMergeContainedRectangles)
{
    const CObject view(NewFramedView(NSMakeRect(5, 5, 100, 50)));
    EXPECT_EQ(NO, Send<BOOL>(view, "needsDisplay"));

    // (41, 21, 2, 2) lies inside (40, 20, 10, 10) and is merged into it, and the zero-width mark
    // is dropped, so two rectangles are kept; their union spans x 10 to 50 and y 10 to 30, giving
    // (10, 10, 40, 20).
    Send(view, "setNeedsDisplayInRect:", NSMakeRect(10, 10, 5, 5));
    Send(view, "setNeedsDisplayInRect:", NSMakeRect(40, 20, 10, 10));
    Send(view, "setNeedsDisplayInRect:", NSMakeRect(41, 21, 2, 2));
    Send(view, "setNeedsDisplayInRect:", NSMakeRect(0, 0, 0, 10));
    EXPECT_EQ(YES, Send<BOOL>(view, "needsDisplay"));
    EXPECT_EQ(2u, ZindelAppKitDirtyRectCount(view));
    ExpectRect(NSMakeRect(10, 10, 40, 20), ZindelAppKitDirtyRectUnion(view));

    // A rectangle given with a negative size covers the same area as its standard form.
    Send(view, "setNeedsDisplayInRect:", NSMakeRect(50, 30, -10, -10));
    EXPECT_EQ(2u, ZindelAppKitDirtyRectCount(view));

    // Marking the whole view replaces every kept rectangle with the bounds, which start at (0, 0),
    // not at the frame's (5, 5).
    Send(view, "setNeedsDisplay:", YES);
    EXPECT_EQ(1u, ZindelAppKitDirtyRectCount(view));
    ExpectRect(NSMakeRect(0, 0, 100, 50), ZindelAppKitDirtyRectUnion(view));

    Send(view, "setNeedsDisplay:", NO);
    EXPECT_EQ(NO, Send<BOOL>(view, "needsDisplay"));
    EXPECT_EQ(0u, ZindelAppKitDirtyRectCount(view));
    const CObject notAView(New("NSObject"));
    // A non-view answers a count of 0.
    EXPECT_EQ(0u, ZindelAppKitDirtyRectCount(notAView));
}

// Each mark is compared with the kept ones: many small marks are kept as few rectangles covering them all.
TEST_F(AppKit, ManyDisplayMarksAreKeptAsFewRectanglesAroundThemAll)
{
    const CObject view(NewFramedView(NSMakeRect(0, 0, 1000, 1000)));
    for (int i = 0; i < 1000; ++i)
    {
        // 1000 marks of 5 x 5 on a 10-point grid, 100 across and 10 down; the last one ends at
        // (995, 95), which is the union expected.
        Send(view, "setNeedsDisplayInRect:", NSMakeRect((i % 100) * 10, (i / 100) * 10, 5, 5));
    }
    // At most 64 rectangles are kept, however many marks come in.
    EXPECT_LE(ZindelAppKitDirtyRectCount(view), 64u);
    ExpectRect(NSMakeRect(0, 0, 995, 95), ZindelAppKitDirtyRectUnion(view));
}

TEST_F(AppKit, PointsConvertThroughFlippedAndUnflippedViews)
{
    const Class flipped = MakeFlippedViewClass(m_classes);
    // top (unflipped, 200 high) > flippedMiddle at (10, 20) 100 high > leaf at (5, 10) 30 high;
    // top > plainMiddle at (50, 60) 80 high > flippedLeaf at (4, 6) 20 high.
    const CObject top(NewFramedView(NSMakeRect(0, 0, 300, 200)));
    const CObject flippedMiddle(NewFramedView(NSMakeRect(10, 20, 150, 100), flipped));
    const CObject leaf(NewFramedView(NSMakeRect(5, 10, 40, 30)));
    const CObject plainMiddle(NewFramedView(NSMakeRect(50, 60, 100, 80)));
    const CObject flippedLeaf(NewFramedView(NSMakeRect(4, 6, 30, 20), flipped));
    AddSubview(top, flippedMiddle);
    AddSubview(flippedMiddle, leaf);
    AddSubview(top, plainMiddle);
    AddSubview(plainMiddle, flippedLeaf);

    struct SCase
    {
        const char* name;
        id from;
        id to;
        NSPoint point;
        NSPoint expected;
    };
    // Worked through: the flipped middle's frame (10, 20, 150, 100) in the unflipped top puts its
    // top edge at y 120, so its (3, 40) becomes (13, 120 - 40) = (13, 80). Between branches,
    // leaf's origin is (15, 80) in top and flippedLeaf's top-left is (54, 86), giving (-39, 6).
    const SCase cases[] = {
        // Flipped middle: its top edge is at y 120 of top, its y grows downwards.
        {"flipped view to its superview", flippedMiddle, top, {0, 0}, {10, 120}},
        {"flipped view to the base", flippedMiddle, nullptr, {3, 40}, {13, 80}},
        // Leaf's frame sits 10 below the flipped middle's top; its own bottom-left is 40 below it.
        {"unflipped view in a flipped one", leaf, flippedMiddle, {0, 0}, {5, 40}},
        {"unflipped view in a flipped one to the base", leaf, nullptr, {1, 30}, {16, 110}},
        {"flipped view in an unflipped one", flippedLeaf, plainMiddle, {0, 0}, {4, 26}},
        {"flipped view to the base", flippedLeaf, nullptr, {2, 5}, {56, 81}},
        {"between branches", leaf, flippedLeaf, {0, 0}, {-39, 6}},
        {"a view to itself", flippedLeaf, flippedLeaf, {7, 8}, {7, 8}},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        const NSPoint converted = Send<NSPoint>(test.from, "convertPoint:toView:", test.point, test.to);
        ExpectPoint(test.expected, converted);
        // The way back through toView: is checked only when there is a view to send it to.
        if (test.to != nullptr)
        {
            ExpectPoint(test.point, Send<NSPoint>(test.to, "convertPoint:toView:", converted, test.from));
        }
        // fromView: with the same pair undoes the conversion, a nil view included.
        ExpectPoint(test.point, Send<NSPoint>(test.from, "convertPoint:fromView:", converted, test.to));
    }

    // Rectangles convert corner by corner and come out with a positive size.
    const NSRect rect =
        Send<NSRect>(flippedLeaf, "convertRect:toView:", NSMakeRect(2, 5, 10, 4), (id) nullptr);
    // The corners at y 5 and 9 of flippedLeaf land at 81 and 77 in top, so the rectangle starts at
    // 77 with a positive height of 4.
    ExpectRect(NSMakeRect(56, 77, 10, 4), rect);
    ExpectRect(NSMakeRect(2, 5, 10, 4),
               Send<NSRect>(flippedLeaf, "convertRect:fromView:", rect, (id) nullptr));
}

TEST_F(AppKit, PointsConvertBetweenViewsOfTwoWindowsThroughTheScreen)
{
    const CObject first(NewWindow(NSMakeRect(100, 100, 200, 200), NSBorderlessWindowMask));
    const CObject second(NewWindow(NSMakeRect(150, 300, 200, 200), NSBorderlessWindowMask));
    const id a = Send<id>(first, "contentView");
    const id b = Send<id>(second, "contentView");
    // The first content view's (10, 5) is (110, 105) on screen; the second window's content starts
    // at (150, 300), giving (-40, -195).
    ExpectPoint(NSMakePoint(-40, -195), Send<NSPoint>(a, "convertPoint:toView:", NSMakePoint(10, 5), b));
}

TEST_F(AppKit, HitTestFindsTheFrontMostVisibleViewAtThePoint)
{
    const Class flipped = MakeFlippedViewClass(m_classes);
    const CObject top(NewFramedView(NSMakeRect(0, 0, 100, 100)));
    const CObject back(NewFramedView(NSMakeRect(10, 10, 50, 50)));
    const CObject front(NewFramedView(NSMakeRect(30, 30, 50, 50)));
    const CObject hidden(NewFramedView(NSMakeRect(0, 0, 100, 100)));
    const CObject flippedPanel(NewFramedView(NSMakeRect(0, 80, 20, 20), flipped));
    const CObject inFlipped(NewFramedView(NSMakeRect(0, 0, 10, 5)));
    const CObject negative(NewFramedView(NSMakeRect(90, 10, -20, 20)));
    AddSubview(top, back);
    AddSubview(top, front);
    AddSubview(top, hidden);
    AddSubview(top, flippedPanel);
    AddSubview(flippedPanel, inFlipped);
    AddSubview(top, negative);
    Send(hidden, "setHidden:", YES);

    struct SCase
    {
        const char* name;
        NSPoint point;
        id expected;
    };
    // front was added after back, so it wins where both overlap; the hidden view covers everything
    // but is skipped. The flipped panel spans y 80 to 100 in top, and inFlipped's 5 rows at its
    // flipped top are y 95 to 100. The negative-width frame would hold (80, 20) if made positive,
    // yet top is hit.
    const SCase cases[] = {
        {"only the back view", {15, 15}, back},
        {"both: the front one", {40, 40}, front},
        {"no subview", {90, 90}, top},
        {"outside", {150, 50}, nullptr},
        {"left edge is inside", {0, 50}, top},
        {"right edge is outside", {100, 50}, nullptr},
        // Unflipped superview: a point is the lower-left corner of its pixel, so the bottom edge names the
        // view's bottom row and the top edge the row above it.
        {"bottom edge is inside", {50, 0}, top},
        {"top edge is outside", {50, 100}, nullptr},
        {"just under the top edge is inside", {50, 99}, top},
        // The flipped panel's top 5 rows hold inFlipped (its frame starts at the top there).
        {"near the flipped panel's top", {5, 98}, inFlipped},
        {"lower in the flipped panel", {5, 85}, flippedPanel},
        {"a frame with a negative width holds nothing", {80, 20}, top},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(test.expected, Send<id>(top, "hitTest:", test.point));
    }
    // A hidden view answers nil even where its subviews lie.
    Send(top, "setHidden:", YES);
    EXPECT_EQ(nullptr, Send<id>(top, "hitTest:", NSMakePoint(15, 15)));
}

// What the window hooks of a recording view class saw.
struct SHook
{
    // The view that got the hook.
    id view;
    std::string hook;
    // The window a will-move hook was given, or the sender of a frame notification.
    id argument;
    // The view's window at the moment the hook ran, showing whether it ran before or after the
    // move.
    id windowThen;
};
// Shared by several tests, so each one clears it before it ends.
std::vector<SHook> g_hooks;

void RecordWillMove(id self, SEL, id window)
{
    g_hooks.push_back({self, "will", window, Send<id>(self, "window")});
}

void RecordDidMove(id self, SEL)
{
    g_hooks.push_back({self, "did", nullptr, Send<id>(self, "window")});
}

TEST_F(AppKit, WindowHooksReachEveryViewOfAMovedTreeWhenItsWindowChanges)
{
    // The hooks are added before the class is registered.
    const Class recording = m_classes.Allocate(objc_getClass("NSView"), "Recording");
    class_addMethod(recording, Sel("viewWillMoveToWindow:"), ZindelIMP(&RecordWillMove), "v@:@");
    class_addMethod(recording, Sel("viewDidMoveToWindow"), ZindelIMP(&RecordDidMove), "v@:");
    objc_registerClassPair(recording);

    const CObject window(NewWindow(NSMakeRect(0, 0, 100, 100), NSTitledWindowMask));
    const id content = Send<id>(window, "contentView");
    const CObject parent(NewFramedView(NSMakeRect(0, 0, 10, 10), recording));
    const CObject child(NewFramedView(NSMakeRect(0, 0, 10, 10), recording));
    AddSubview(parent, child);
    EXPECT_TRUE(g_hooks.empty());

    AddSubview(content, parent);
    // All will hooks come before any did hook: parent then child hear they will move while their
    // window is still nil, then parent and child hear they did move with the window in place.
    ASSERT_EQ(4u, g_hooks.size());
    EXPECT_EQ(parent.Get(), g_hooks[0].view);
    EXPECT_EQ("will", g_hooks[0].hook);
    EXPECT_EQ(window.Get(), g_hooks[0].argument);
    EXPECT_EQ(nullptr, g_hooks[0].windowThen);
    EXPECT_EQ(child.Get(), g_hooks[1].view);
    EXPECT_EQ("will", g_hooks[1].hook);
    EXPECT_EQ("did", g_hooks[2].hook);
    EXPECT_EQ(window.Get(), g_hooks[2].windowThen);
    EXPECT_EQ(child.Get(), g_hooks[3].view);
    EXPECT_EQ(window.Get(), Send<id>(child, "window"));

    // Moving within the window changes no window.
    g_hooks.clear();
    const CObject sibling(New("NSView"));
    AddSubview(content, sibling);
    // Moving parent under a sibling inside the same window leaves its window unchanged, so no hook
    // runs.
    AddSubview(sibling, parent);
    EXPECT_TRUE(g_hooks.empty());

    Send(parent, "removeFromSuperview");
    ASSERT_EQ(4u, g_hooks.size());
    // Removal sends the will hooks with nil while the views still have their window, and the last
    // did hook sees none.
    EXPECT_EQ(nullptr, g_hooks[0].argument);
    EXPECT_EQ(window.Get(), g_hooks[0].windowThen);
    EXPECT_EQ(nullptr, g_hooks[3].windowThen);
    EXPECT_EQ(nullptr, Send<id>(child, "window"));
    // Cleared so the next test starts with an empty record.
    g_hooks.clear();
}

void RecordHide(id self, SEL)
{
    g_hooks.push_back({self, "hide", nullptr, nullptr});
}

void RecordUnhide(id self, SEL)
{
    g_hooks.push_back({self, "unhide", nullptr, nullptr});
}

// An observer's method: the hook names the notification's sender.
void RecordFrameChanged(id self, SEL, id notification)
{
    // The sender recorded is the notification's object, the view whose frame changed.
    g_hooks.push_back({self, "frame", Send<id>(notification, "object"), nullptr});
}

TEST_F(AppKit, HidingSendsTheVisibilityHooksToTheViewsWhoseVisibilityChanged)
{
    const Class recording = m_classes.Allocate(objc_getClass("NSView"), "Visibility");
    class_addMethod(recording, Sel("viewDidHide"), ZindelIMP(&RecordHide), "v@:");
    class_addMethod(recording, Sel("viewDidUnhide"), ZindelIMP(&RecordUnhide), "v@:");
    objc_registerClassPair(recording);
    const CObject parent(NewFramedView(NSMakeRect(0, 0, 10, 10), recording));
    const CObject shown(NewFramedView(NSMakeRect(0, 0, 10, 10), recording));
    const CObject hidden(NewFramedView(NSMakeRect(0, 0, 10, 10), recording));
    AddSubview(parent, shown);
    AddSubview(parent, hidden);
    // Only the view whose visibility changed hears of it.
    Send(hidden.Get(), "setHidden:", (BOOL)YES);
    ASSERT_EQ(1u, g_hooks.size());
    EXPECT_EQ(hidden.Get(), g_hooks[0].view);
    g_hooks.clear();

    // Hiding the parent changes parent and shown, but hidden was already invisible; the second
    // call changes nothing and sends nothing.
    Send(parent.Get(), "setHidden:", (BOOL)YES);
    Send(parent.Get(), "setHidden:", (BOOL)YES);
    ASSERT_EQ(2u, g_hooks.size())
        << "a view hidden by itself saw nothing change; hiding twice changes nothing";
    EXPECT_EQ(parent.Get(), g_hooks[0].view);
    EXPECT_EQ("hide", g_hooks[0].hook);
    EXPECT_EQ(shown.Get(), g_hooks[1].view);
    g_hooks.clear();

    // Under a hidden parent, hiding or unhiding shown sends nothing.
    Send(shown.Get(), "setHidden:", (BOOL)YES);
    EXPECT_TRUE(g_hooks.empty()) << "under a hidden ancestor nothing becomes visible or invisible";
    Send(shown.Get(), "setHidden:", (BOOL)NO);
    // Unhiding the parent makes parent and shown visible, in that order; hidden stays hidden and
    // hears nothing.
    Send(parent.Get(), "setHidden:", (BOOL)NO);
    ASSERT_EQ(2u, g_hooks.size());
    EXPECT_EQ("unhide", g_hooks[0].hook);
    EXPECT_EQ(shown.Get(), g_hooks[1].view);
    g_hooks.clear();
}

TEST_F(AppKit, FrameChangesArePostedToTheirObservers)
{
    const Class observing = m_classes.Allocate(objc_getClass("NSObject"), "FrameObserver");
    class_addMethod(observing, Sel("frameChanged:"), ZindelIMP(&RecordFrameChanged), "v@:@");
    objc_registerClassPair(observing);
    const CObject observer(New(class_getName(observing)));
    const CObject view(NewFramedView(NSMakeRect(0, 0, 10, 10)));
    const CObject other(NewFramedView(NSMakeRect(0, 0, 10, 10)));
    const id center = SendClass<id>("NSNotificationCenter", "defaultCenter");
    // The observer watches only this view, so other's frame changes must not reach it.
    Send(center, "addObserver:selector:name:object:", observer.Get(), Sel("frameChanged:"),
         NSViewFrameDidChangeNotification, view.Get());
    EXPECT_EQ(YES, Send<BOOL>(view, "postsFrameChangedNotifications"));

    Send(view.Get(), "setFrameSize:", NSMakeSize(20, 10));
    Send(view.Get(), "setFrameOrigin:", NSMakePoint(1, 2));
    // setFrameSize: and setFrameOrigin: each change the frame; this setFrame: repeats the current
    // frame, so it posts nothing.
    Send(view.Get(), "setFrame:", NSMakeRect(1, 2, 20, 10));
    Send(other.Get(), "setFrameSize:", NSMakeSize(20, 10));
    ASSERT_EQ(2u, g_hooks.size()) << "each real change of the observed view, no more";
    EXPECT_EQ(view.Get(), g_hooks[0].argument);
    g_hooks.clear();

    // While posting is off, changes are held back rather than posted.
    Send(view.Get(), "setPostsFrameChangedNotifications:", (BOOL)NO);
    Send(view.Get(), "setFrameSize:", NSMakeSize(30, 10));
    Send(view.Get(), "setFrameSize:", NSMakeSize(40, 10));
    EXPECT_TRUE(g_hooks.empty());
    Send(view.Get(), "setPostsFrameChangedNotifications:", (BOOL)YES);
    // Turning posting back on posts the held changes as one notification; turning it on again with
    // nothing held posts none.
    EXPECT_EQ(1u, g_hooks.size()) << "the changes made meanwhile are posted once";
    Send(view.Get(), "setPostsFrameChangedNotifications:", (BOOL)YES);
    EXPECT_EQ(1u, g_hooks.size());
    g_hooks.clear();
    // Removed before the observer's holder releases it, so the centre is left with no observer
    // that is gone.
    Send(center, "removeObserver:", observer.Get());
}

TEST_F(AppKit, ControlsAreEnabledUntilDisabled)
{
    const CObject control(New("NSControl"));
    const CObject button(New("NSButton"));
    for (const id object : {control.Get(), button.Get()})
    {
        EXPECT_EQ(YES, Send<BOOL>(object, "isEnabled"));
        Send(object, "setEnabled:", NO);
        EXPECT_EQ(NO, Send<BOOL>(object, "isEnabled"));
    }
    const CObject view(New("NSView"));
    // setEnabled: belongs to controls and buttons, not to plain views.
    EXPECT_EQ(NO, Send<BOOL>(view, "respondsToSelector:", Sel("setEnabled:")));
    EXPECT_EQ(YES, Send<BOOL>(button, "respondsToSelector:", Sel("setEnabled:")));
}

TEST_F(AppKit, ATitledWindowHasItsTitleBarAboveTheContentAndStandardButtons)
{
    const NSUInteger mask = NSTitledWindowMask | NSClosableWindowMask;
    const CObject window(NewWindow(NSMakeRect(100, 200, 300, 150), mask));
    // The title bar adds 22 to the height above the content rect: 150 + 22 = 172, with the frame's
    // origin unchanged.
    ExpectRect(NSMakeRect(100, 200, 300, 172), Frame(window));
    EXPECT_EQ(mask, Send<NSUInteger>(window, "styleMask"));
    ExpectRect(NSMakeRect(100, 200, 300, 150),
               Send<NSRect>(window, "contentRectForFrameRect:", Frame(window)));
    // frameRectForContentRect: adds the same 22, so 60 becomes 82.
    ExpectRect(NSMakeRect(0, 0, 50, 82),
               Send<NSRect>(window, "frameRectForContentRect:", NSMakeRect(0, 0, 50, 60)));

    const id content = Send<id>(window, "contentView");
    ExpectRect(NSMakeRect(0, 0, 300, 150), Frame(content));
    // The content view sits inside a frame view that spans the whole window, title bar included,
    // and has no superview.
    const id root = SuperviewOf(content);
    ASSERT_NE(nullptr, root);
    EXPECT_EQ(nullptr, SuperviewOf(root));
    ExpectRect(NSMakeRect(0, 0, 300, 172), Frame(root));
    EXPECT_EQ(window.Get(), Send<id>(content, "window"));
    EXPECT_EQ(window.Get(), Send<id>(content, "nextResponder"));

    const id close = Send<id>(window, "standardWindowButton:", (NSWindowButton)NSWindowCloseButton);
    const id zoom = Send<id>(window, "standardWindowButton:", (NSWindowButton)NSWindowZoomButton);
    EXPECT_EQ(YES, Send<BOOL>(close, "isKindOfClass:", objc_getClass("NSButton")));
    EXPECT_EQ(root, SuperviewOf(close));
    EXPECT_EQ(YES, Send<BOOL>(close, "isEnabled"));
    // The close button is enabled for this closable window; the zoom button exists but is
    // disabled.
    EXPECT_EQ(NO, Send<BOOL>(zoom, "isEnabled"));
    // 7 names no standard button, so none is answered.
    EXPECT_EQ(nullptr, Send<id>(window, "standardWindowButton:", (NSWindowButton)7));
    // The buttons sit in the title bar, the content below it.
    EXPECT_GE(Frame(close).origin.y, 150.0);

    // A borderless window has no title bar, so its frame equals its content rect and it has no
    // standard buttons.
    const CObject borderless(NewWindow(NSMakeRect(0, 0, 40, 30), NSBorderlessWindowMask));
    ExpectRect(NSMakeRect(0, 0, 40, 30), Frame(borderless));
    EXPECT_EQ(nullptr, Send<id>(borderless, "standardWindowButton:", (NSWindowButton)NSWindowCloseButton));

    // The views follow a new frame.
    Send(window, "setFrame:display:", NSMakeRect(0, 0, 400, 222), YES);
    ExpectRect(NSMakeRect(0, 0, 400, 200), Frame(content));
    ExpectRect(NSMakeRect(0, 0, 400, 222), Frame(root));
    EXPECT_EQ(YES, Send<BOOL>(root, "needsDisplay"));
}

TEST_F(AppKit, SetContentViewReplacesTheOldViewAndIgnoresNil)
{
    const CObject window(NewWindow(NSMakeRect(0, 0, 300, 150), NSTitledWindowMask));
    const id old = Send<id>(window, "contentView");
    // The extra retain keeps the old content view alive after the window lets go of it; the holder
    // balances it.
    CFRetain(old);
    const CObject oldHolder(old);
    const CObject view(NewFramedView(NSMakeRect(5, 5, 10, 10)));

    Send(window, "setContentView:", view.Get());
    EXPECT_EQ(view.Get(), Send<id>(window, "contentView"));
    // Once replaced, only the test keeps the old view, and it no longer has a window.
    EXPECT_EQ(1, CFGetRetainCount(old));
    EXPECT_EQ(nullptr, Send<id>(old, "window"));
    // Two references: the holder and the window's view tree.
    EXPECT_EQ(2, CFGetRetainCount(view));
    // The new view is resized to the content area at (0, 0), whatever frame it came with.
    ExpectRect(NSMakeRect(0, 0, 300, 150), Frame(view));
    EXPECT_EQ(window.Get(), Send<id>(view, "window"));
    EXPECT_EQ(window.Get(), Send<id>(view, "nextResponder"));
    // Behind the standard buttons.
    EXPECT_EQ(view.Get(), Subviews(SuperviewOf(view)).front());

    const CObject notAView(New("NSObject"));
    Send(window, "setContentView:", (id) nullptr);
    // Neither nil nor a non-view replaces the content view.
    Send(window, "setContentView:", notAView.Get());
    EXPECT_EQ(view.Get(), Send<id>(window, "contentView"));
}

TEST_F(AppKit, WindowsAreListedByLevelThenByRecency)
{
    // Not const, because Reset later releases a.
    CObject a(NewWindow(NSMakeRect(0, 0, 10, 10), NSTitledWindowMask));
    const CObject b(NewWindow(NSMakeRect(0, 0, 10, 10), NSTitledWindowMask));
    const CObject c(NewWindow(NSMakeRect(0, 0, 10, 10), NSTitledWindowMask));
    EXPECT_EQ(NO, Send<BOOL>(a, "isVisible"));
    EXPECT_NE(Send<NSInteger>(a, "windowNumber"), Send<NSInteger>(b, "windowNumber"));

    Send(a, "orderFront:", (id) nullptr);
    Send(b, "orderFront:", (id) nullptr);
    Send(c, "orderFront:", (id) nullptr);
    // Each orderFront: puts its window in front, so the last one ordered is first.
    EXPECT_EQ((std::vector<id>{c, b, a}), OrderedWindows());
    EXPECT_EQ(YES, Send<BOOL>(a, "isVisible"));

    // Above b's window number puts a just in front of b.
    Send(a, "orderWindow:relativeTo:", (NSWindowOrderingMode)NSWindowAbove,
         Send<NSInteger>(b, "windowNumber"));
    EXPECT_EQ((std::vector<id>{c, a, b}), OrderedWindows());
    // Below with window number 0 puts c behind every window.
    Send(c, "orderWindow:relativeTo:", (NSWindowOrderingMode)NSWindowBelow, (NSInteger)0);
    EXPECT_EQ((std::vector<id>{a, b, c}), OrderedWindows());

    // A higher level stays in front of more recent windows of lower levels.
    Send(c, "setLevel:", (NSInteger)CGWindowLevelForKey(kCGFloatingWindowLevelKey));
    EXPECT_EQ(NSFloatingWindowLevel, Send<NSInteger>(c, "level"));
    EXPECT_EQ((std::vector<id>{c, a, b}), OrderedWindows());
    // Ordering b to the front puts it in front of a but not of the floating c.
    Send(b, "orderFront:", (id) nullptr);
    EXPECT_EQ((std::vector<id>{c, b, a}), OrderedWindows());
    // Asking to go above c does not lift b past the higher level.
    Send(b, "orderWindow:relativeTo:", (NSWindowOrderingMode)NSWindowAbove,
         Send<NSInteger>(c, "windowNumber"));
    EXPECT_EQ((std::vector<id>{c, b, a}), OrderedWindows());

    Send(b, "orderOut:", (id) nullptr);
    // Ordering out with NSWindowOut removes a window from the list just as orderOut: does.
    Send(c, "orderWindow:relativeTo:", (NSWindowOrderingMode)NSWindowOut, (NSInteger)0);
    EXPECT_EQ((std::vector<id>{a}), OrderedWindows());
    EXPECT_EQ(NO, Send<BOOL>(b, "isVisible"));

    // A window that dies leaves the list.
    const long before = ZindelCFLiveObjectCount();
    // This is a's last reference, so the window is deallocated.
    a.Reset();
    EXPECT_TRUE(OrderedWindows().empty());
    EXPECT_GT(before, ZindelCFLiveObjectCount());
}

// How often each window of a recording class heard it became or stopped being key.
std::vector<std::pair<id, std::string>> g_keyEvents;

void RecordBecomeKey(id self, SEL op)
{
    g_keyEvents.emplace_back(self, "become");
    // The call goes on to NSWindow's own method, so the override only adds the record and the key
    // status still changes.
    const objc_super super{self, objc_getClass("NSWindow")};
    ZindelSendSuper<void>(&super, op);
}

void RecordResignKey(id self, SEL op)
{
    g_keyEvents.emplace_back(self, "resign");
    const objc_super super{self, objc_getClass("NSWindow")};
    ZindelSendSuper<void>(&super, op);
}

TEST_F(AppKit, OneWindowIsKeyAtATimeAndGivesItUpWhenOrderedOutOrClosed)
{
    const Class recording = m_classes.Allocate(objc_getClass("NSWindow"), "KeyWindow");
    class_addMethod(recording, Sel("becomeKeyWindow"), ZindelIMP(&RecordBecomeKey), "v@:");
    class_addMethod(recording, Sel("resignKeyWindow"), ZindelIMP(&RecordResignKey), "v@:");
    objc_registerClassPair(recording);

    const CObject a(NewWindow(NSMakeRect(0, 0, 10, 10), NSTitledWindowMask, class_getName(recording)));
    // A resizable window without a title can become key; only the borderless one cannot.
    const CObject b(NewWindow(NSMakeRect(0, 0, 10, 10), NSResizableWindowMask, class_getName(recording)));
    const CObject borderless(NewWindow(NSMakeRect(0, 0, 10, 10), NSBorderlessWindowMask));
    EXPECT_EQ(YES, Send<BOOL>(a, "canBecomeKeyWindow"));
    EXPECT_EQ(YES, Send<BOOL>(b, "canBecomeKeyWindow"));
    EXPECT_EQ(NO, Send<BOOL>(borderless, "canBecomeKeyWindow"));

    Send(a, "makeKeyAndOrderFront:", (id) nullptr);
    EXPECT_EQ(YES, Send<BOOL>(a, "isKeyWindow"));
    Send(b, "makeKeyWindow");
    EXPECT_EQ(NO, Send<BOOL>(a, "isKeyWindow"));
    EXPECT_EQ(YES, Send<BOOL>(b, "isKeyWindow"));
    // Making b key makes a resign first, so a's resign comes before b's become.
    EXPECT_EQ((std::vector<std::pair<id, std::string>>{{a, "become"}, {a, "resign"}, {b, "become"}}),
              g_keyEvents);
    g_keyEvents.clear();

    // A window that cannot become key leaves the key window where it was.
    Send(borderless, "makeKeyAndOrderFront:", (id) nullptr);
    EXPECT_EQ(b.Get(), ZindelAppKitKeyWindow());
    // Ordered out so the test ends with no window on screen.
    Send(borderless, "orderOut:", (id) nullptr);

    // Ordering out the key window leaves no key window; a, though made key before, does not take
    // over.
    Send(b, "orderOut:", (id) nullptr);
    EXPECT_EQ(nullptr, ZindelAppKitKeyWindow());
    Send(a, "makeKeyWindow");
    // a was made with setReleasedWhenClosed: NO, so closing hides it without releasing it.
    Send(a, "close");
    EXPECT_EQ(nullptr, ZindelAppKitKeyWindow());
    EXPECT_EQ(NO, Send<BOOL>(a, "isVisible"));

    // Sent directly, resigning gives up the key status too.
    Send(b, "makeKeyWindow");
    Send(b, "resignKeyWindow");
    EXPECT_EQ(nullptr, ZindelAppKitKeyWindow());

    // A key window that dies is no longer the key window.
    CObject dying(NewWindow(NSMakeRect(0, 0, 10, 10), NSTitledWindowMask));
    Send(dying, "makeKeyAndOrderFront:", (id) nullptr);
    dying.Reset();
    EXPECT_EQ(nullptr, ZindelAppKitKeyWindow());
    EXPECT_TRUE(OrderedWindows().empty());
    g_keyEvents.clear();
}

// Read by the picky view class; each test that sets them sets them back to NO.
BOOL g_refuseResign = NO;
BOOL g_refuseBecome = NO;

BOOL MaybeResign(id, SEL)
{
    return g_refuseResign == NO ? YES : NO;
}

BOOL MaybeBecome(id, SEL)
{
    return g_refuseBecome == NO ? YES : NO;
}

TEST_F(AppKit, MakeFirstResponderAsksTheOldToResignAndTheNewToBecome)
{
    const Class picky = m_classes.Allocate(objc_getClass("NSView"), "Picky");
    class_addMethod(picky, Sel("resignFirstResponder"), ZindelIMP(&MaybeResign), "c@:");
    class_addMethod(picky, Sel("becomeFirstResponder"), ZindelIMP(&MaybeBecome), "c@:");
    objc_registerClassPair(picky);

    const CObject window(NewWindow(NSMakeRect(0, 0, 100, 100), NSTitledWindowMask));
    const CObject other(NewWindow(NSMakeRect(0, 0, 100, 100), NSTitledWindowMask));
    const id content = Send<id>(window, "contentView");
    const CObject first(NewFramedView(NSMakeRect(0, 0, 10, 10), picky));
    const CObject second(NewFramedView(NSMakeRect(0, 0, 10, 10), picky));
    const CObject elsewhere(New("NSView"));
    AddSubview(content, first);
    AddSubview(content, second);
    AddSubview(Send<id>(other, "contentView"), elsewhere);
    // With no other responder, a new window is its own first responder.
    EXPECT_EQ(window.Get(), Send<id>(window, "firstResponder"));

    EXPECT_EQ(YES, Send<BOOL>(window, "makeFirstResponder:", first.Get()));
    EXPECT_EQ(first.Get(), Send<id>(window, "firstResponder"));
    // Asking again for the current first responder answers YES.
    EXPECT_EQ(YES, Send<BOOL>(window, "makeFirstResponder:", first.Get()));

    g_refuseResign = YES;
    // The old responder refuses to resign, so the change fails and first stays first responder;
    // nil needs the old one to resign too.
    EXPECT_EQ(NO, Send<BOOL>(window, "makeFirstResponder:", second.Get()));
    EXPECT_EQ(NO, Send<BOOL>(window, "makeFirstResponder:", (id) nullptr));
    EXPECT_EQ(first.Get(), Send<id>(window, "firstResponder"));
    g_refuseResign = NO;

    // A responder that refuses to become leaves the window its own first responder.
    g_refuseBecome = YES;
    // first resigns, second refuses to become, so the method still answers YES but the window
    // takes the role.
    EXPECT_EQ(YES, Send<BOOL>(window, "makeFirstResponder:", second.Get()));
    EXPECT_EQ(window.Get(), Send<id>(window, "firstResponder"));
    g_refuseBecome = NO;

    // A view of another window, or nil, makes the window first responder.
    Send<BOOL>(window, "makeFirstResponder:", second.Get());
    // A view of another window is not taken, but the method answers YES and the window becomes its
    // own first responder.
    EXPECT_EQ(YES, Send<BOOL>(window, "makeFirstResponder:", elsewhere.Get()));
    EXPECT_EQ(window.Get(), Send<id>(window, "firstResponder"));
    Send<BOOL>(window, "makeFirstResponder:", second.Get());
    EXPECT_EQ(YES, Send<BOOL>(window, "makeFirstResponder:", (id) nullptr));
    EXPECT_EQ(window.Get(), Send<id>(window, "firstResponder"));
}

TEST_F(AppKit, AFirstResponderLeavingItsWindowGivesWayToTheWindow)
{
    const CObject window(NewWindow(NSMakeRect(0, 0, 100, 100), NSTitledWindowMask));
    const id content = Send<id>(window, "contentView");
    const CObject group(New("NSView"));
    const CObject field(New("NSView"));
    AddSubview(content, group);
    AddSubview(group, field);
    Send<BOOL>(window, "makeFirstResponder:", field.Get());

    // The window does not keep the view alive, so it must not keep pointing at it either.
    Send(group, "removeFromSuperview");
    EXPECT_EQ(window.Get(), Send<id>(window, "firstResponder"));

    AddSubview(content, group);
    Send<BOOL>(window, "makeFirstResponder:", field.Get());
    const CObject view(New("NSView"));
    // Replacing the content view drops a first responder that was inside the old one.
    Send(window, "setContentView:", view.Get());
    EXPECT_EQ(window.Get(), Send<id>(window, "firstResponder"));
}

TEST_F(AppKit, ChildWindowsFollowTheirParentAndForgetItWhenItGoes)
{
    CObject parent(NewWindow(NSMakeRect(100, 100, 200, 200), NSTitledWindowMask));
    const CObject child(NewWindow(NSMakeRect(120, 120, 50, 50), NSBorderlessWindowMask));
    const CObject grandchild(NewWindow(NSMakeRect(130, 130, 10, 10), NSBorderlessWindowMask));
    Send(parent, "orderFront:", (id) nullptr);
    Send(parent, "addChildWindow:ordered:", child.Get(), (NSWindowOrderingMode)NSWindowAbove);
    Send(child, "addChildWindow:ordered:", grandchild.Get(), (NSWindowOrderingMode)NSWindowBelow);
    EXPECT_EQ(parent.Get(), Send<id>(child, "parentWindow"));
    EXPECT_EQ(YES, Send<BOOL>(child, "isVisible"));
    // child is ordered just above parent and grandchild just below child, which still puts it
    // above parent.
    EXPECT_EQ((std::vector<id>{child, grandchild, parent}), OrderedWindows());
    // Only the direct child is listed; grandchild belongs to child.
    const id children = Send<id>(parent, "childWindows");
    ASSERT_EQ(1u, Send<NSUInteger>(children, "count"));
    EXPECT_EQ(child.Get(), Send<id>(children, "objectAtIndex:", (NSUInteger)0));

    // No loops.
    Send(grandchild, "addChildWindow:ordered:", parent.Get(), (NSWindowOrderingMode)NSWindowAbove);
    Send(parent, "addChildWindow:ordered:", parent.Get(), (NSWindowOrderingMode)NSWindowAbove);
    EXPECT_EQ(nullptr, Send<id>(parent, "parentWindow"));

    // The parent moves by (+10, -10) and both descendants move with it: (120, 120) becomes (130,
    // 110) and (130, 130) becomes (140, 120).
    Send(parent, "setFrameOrigin:", NSMakePoint(110, 90));
    ExpectRect(NSMakeRect(130, 110, 50, 50), Frame(child));
    ExpectRect(NSMakeRect(140, 120, 10, 10), Frame(grandchild));

    // Ordering out the parent takes its children off screen, and ordering it in brings them back
    // in the same order.
    Send(parent, "orderOut:", (id) nullptr);
    EXPECT_TRUE(OrderedWindows().empty());
    Send(parent, "orderFront:", (id) nullptr);
    EXPECT_EQ((std::vector<id>{child, grandchild, parent}), OrderedWindows());

    // Closing the child detaches it from the parent.
    Send(child, "close");
    EXPECT_EQ(nullptr, Send<id>(child, "parentWindow"));
    EXPECT_EQ(0u, Send<NSUInteger>(Send<id>(parent, "childWindows"), "count"));
    Send(child, "orderFront:", (id) nullptr);
    Send(parent, "addChildWindow:ordered:", child.Get(), (NSWindowOrderingMode)NSWindowAbove);
    // This is the parent's last reference; the child forgets it.
    parent.Reset();
    EXPECT_EQ(nullptr, Send<id>(child, "parentWindow"));
    // Ordered out so the test ends with no window on screen.
    Send(child, "orderOut:", (id) nullptr);
}

TEST_F(AppKit, CloseReleasesOnlyAWindowThatIsReleasedWhenClosed)
{
    const long live = ZindelCFLiveObjectCount();
    // Made without NewWindow, so the window keeps its default of being released when closed.
    const id window =
        Send<id>(SendClass<id>("NSWindow", "alloc"),
                 "initWithContentRect:styleMask:backing:defer:", NSMakeRect(0, 0, 50, 50),
                 (NSUInteger)NSTitledWindowMask, (NSBackingStoreType)NSBackingStoreBuffered, NO);
    EXPECT_EQ(YES, Send<BOOL>(window, "isReleasedWhenClosed"));
    Send(window, "makeKeyAndOrderFront:", (id) nullptr);
    // close releases the only reference, so the live count returns to its start without any
    // release by the test.
    Send(window, "close");
    EXPECT_EQ(live, ZindelCFLiveObjectCount());
    EXPECT_EQ(nullptr, ZindelAppKitKeyWindow());

    // A panel defaults to not being released when closed.
    const CObject panel(Send<id>(SendClass<id>("NSPanel", "alloc"),
                                 "initWithContentRect:styleMask:backing:defer:", NSMakeRect(0, 0, 50, 50),
                                 (NSUInteger)NSTitledWindowMask, (NSBackingStoreType)NSBackingStoreBuffered,
                                 NO));
    EXPECT_EQ(NO, Send<BOOL>(panel, "isReleasedWhenClosed"));
    Send(panel, "orderFront:", (id) nullptr);
    Send(panel, "close");
    // After close the holder still has the one reference, released when the holder goes.
    EXPECT_EQ(1, CFGetRetainCount(panel));
    EXPECT_EQ(NO, Send<BOOL>(panel, "isVisible"));
}

TEST_F(AppKit, WindowsConvertBetweenBaseAndScreenAndKnowTheirScreen)
{
    const CObject window(NewWindow(NSMakeRect(100, 200, 300, 150), NSTitledWindowMask));
    // Base to screen adds the frame's origin: (10, 20) + (100, 200) = (110, 220).
    ExpectPoint(NSMakePoint(110, 220), Send<NSPoint>(window, "convertBaseToScreen:", NSMakePoint(10, 20)));
    ExpectPoint(NSMakePoint(10, 20), Send<NSPoint>(window, "convertScreenToBase:", NSMakePoint(110, 220)));
    EXPECT_EQ(SendClass<id>("NSScreen", "mainScreen"), Send<id>(window, "screen"));
    // At x 5000 the window lies outside the 1920-wide screen, so it has no screen.
    Send(window, "setFrameOrigin:", NSMakePoint(5000, 0));
    EXPECT_EQ(nullptr, Send<id>(window, "screen"));

    // The content view's base coordinates are the window's.
    const id content = Send<id>(window, "contentView");
    ExpectPoint(NSMakePoint(3, 4),
                Send<NSPoint>(content, "convertPoint:toView:", NSMakePoint(3, 4), (id) nullptr));
}

TEST_F(AppKit, WindowTitlesAreCopiedAndWrongKindsIgnored)
{
    const CObject window(NewWindow(NSMakeRect(0, 0, 10, 10), NSTitledWindowMask));
    // A new window's title is an empty string, not nil.
    EXPECT_EQ("", TextOrNil(Send<id>(window, "title")));
    // A non-ASCII title round-trips through UTF8String unchanged.
    Send(window, "setTitle:", String("Équaliseur"));
    EXPECT_EQ("Équaliseur", TextOrNil(Send<id>(window, "title")));
    Send(window, "setTitle:", (id) nullptr);
    const CObject notAString(New("NSObject"));
    // Neither nil nor a non-string replaces the title.
    Send(window, "setTitle:", notAString.Get());
    EXPECT_EQ("Équaliseur", TextOrNil(Send<id>(window, "title")));
    EXPECT_EQ(YES, Send<BOOL>(window, "isOpaque"));

    // Window messages to a view, and view arguments that are windows, do nothing.
    const CObject view(New("NSView"));
    // A window cannot become a subview.
    AddSubview(view, window);
    EXPECT_TRUE(Subviews(view).empty());
    // A view answers NO to makeFirstResponder:.
    EXPECT_EQ(NO, Send<BOOL>(view, "makeFirstResponder:", view.Get()));
    // A view cannot become a child window.
    Send(window, "addChildWindow:ordered:", view.Get(), (NSWindowOrderingMode)NSWindowAbove);
    EXPECT_EQ(0u, Send<NSUInteger>(Send<id>(window, "childWindows"), "count"));
}

TEST_F(AppKit, TheScreenIsOneFullHDScreenWithAMenuBar)
{
    const id screens = SendClass<id>("NSScreen", "screens");
    ASSERT_EQ(1u, Send<NSUInteger>(screens, "count"));
    const id screen = Send<id>(screens, "objectAtIndex:", (NSUInteger)0);
    EXPECT_EQ(SendClass<id>("NSScreen", "mainScreen"), screen);
    ExpectRect(NSMakeRect(0, 0, 1920, 1080), Frame(screen));
    const NSRect visible = Send<NSRect>(screen, "visibleFrame");
    // The menu bar takes 22 off the top, so the visible frame still starts at (0, 0) but is 1058
    // high.
    ExpectRect(NSMakeRect(0, 0, 1920, 1080 - 22), visible);
}

TEST_F(AppKit, ClassCursorsAreSharedAndSetMakesOneCurrent)
{
    const id arrow = SendClass<id>("NSCursor", "arrowCursor");
    // Before any set, the current cursor is the arrow cursor.
    EXPECT_EQ(arrow, SendClass<id>("NSCursor", "currentCursor"));
    const id hand = SendClass<id>("NSCursor", "pointingHandCursor");
    // Asking twice answers the same object.
    EXPECT_EQ(hand, SendClass<id>("NSCursor", "pointingHandCursor"));
    EXPECT_NE(arrow, hand);
    const std::vector<const char*> names = {
        "arrowCursor",           "pointingHandCursor", "crosshairCursor",           "resizeUpCursor",
        "resizeLeftRightCursor", "resizeUpDownCursor", "operationNotAllowedCursor", "IBeamCursor",
        "openHandCursor"};
    // Each pair of names is compared once, since j starts after i.
    for (size_t i = 0; i < names.size(); ++i)
    {
        for (size_t j = i + 1; j < names.size(); ++j)
        {
            EXPECT_NE(SendClass<id>("NSCursor", names[i]), SendClass<id>("NSCursor", names[j]))
                << names[i] << " " << names[j];
        }
    }

    // set makes this cursor the current one.
    Send(hand, "set");
    EXPECT_EQ(hand, SendClass<id>("NSCursor", "currentCursor"));
    Send(arrow, "set");
    EXPECT_EQ(arrow, SendClass<id>("NSCursor", "currentCursor"));
}

TEST_F(AppKit, ColorsKeepClampedComponentsAndConvertBetweenRGBSpaces)
{
    const CGFloat nan = std::numeric_limits<CGFloat>::quiet_NaN();
    // Components are clamped to 0 to 1, so 1.5 gives 1 and -1 gives 0; a NaN alpha gives 0.
    const id color =
        SendClass<id>("NSColor", "colorWithCalibratedRed:green:blue:alpha:", 1.5, 0.25, -1.0, nan);
    EXPECT_EQ(1.0, Send<CGFloat>(color, "redComponent"));
    EXPECT_EQ(0.25, Send<CGFloat>(color, "greenComponent"));
    EXPECT_EQ(0.0, Send<CGFloat>(color, "blueComponent"));
    EXPECT_EQ(0.0, Send<CGFloat>(color, "alphaComponent"));

    struct SCase
    {
        const char* name;
        id color;
        id space;
        bool converts;
        CGFloat rgba[4];
    };
    // Converting between the calibrated and device RGB spaces keeps the components. System colours
    // convert to their RGB values. The named space, an unknown name and nil all give nil.
    const SCase cases[] = {
        {"calibrated to device", color, NSDeviceRGBColorSpace, true, {1, 0.25, 0, 0}},
        {"device to calibrated",
         SendClass<id>("NSColor", "colorWithDeviceRed:green:blue:alpha:", 0.1, 0.2, 0.3, 0.4),
         NSCalibratedRGBColorSpace,
         true,
         {0.1, 0.2, 0.3, 0.4}},
        {"text colour", SendClass<id>("NSColor", "textColor"), NSCalibratedRGBColorSpace, true, {0, 0, 0, 1}},
        {"text background",
         SendClass<id>("NSColor", "textBackgroundColor"),
         NSDeviceRGBColorSpace,
         true,
         {1, 1, 1, 1}},
        {"to the named space", color, NSNamedColorSpace, false, {}},
        {"to an unknown space", color, String("NSDeviceCMYKColorSpace"), false, {}},
        {"to nil", color, nullptr, false, {}},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        const id converted = Send<id>(test.color, "colorUsingColorSpaceName:", test.space);
        if (!test.converts)
        {
            EXPECT_EQ(nullptr, converted);
            continue;
        }
        ASSERT_NE(nullptr, converted);
        EXPECT_EQ(TextOrNil(test.space), TextOrNil(Send<id>(converted, "colorSpaceName")));
        // Seeded with -1 so a component that is never written fails the check.
        CGFloat rgba[4] = {-1, -1, -1, -1};
        Send(converted, "getRed:green:blue:alpha:", &rgba[0], &rgba[1], &rgba[2], &rgba[3]);
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_EQ(test.rgba[i], rgba[i]) << i;
        }
    }

    // Converting to the colour's own space answers the same object.
    EXPECT_EQ(color, Send<id>(color, "colorUsingColorSpaceName:", NSCalibratedRGBColorSpace));
    // A system colour is not an RGB colour until converted; null outputs are skipped.
    const id text = SendClass<id>("NSColor", "textBackgroundColor");
    EXPECT_EQ("NSNamedColorSpace", TextOrNil(Send<id>(text, "colorSpaceName")));
    // An unconverted system colour answers 0 for its RGB components.
    EXPECT_EQ(0.0, Send<CGFloat>(text, "redComponent"));
    CGFloat green = -1;
    // Null output pointers are skipped, while the one given still receives its component.
    Send(color, "getRed:green:blue:alpha:", (CGFloat*)nullptr, &green, (CGFloat*)nullptr, (CGFloat*)nullptr);
    EXPECT_EQ(0.25, green);
}

TEST_F(AppKit, AlertsAnswerFromTheScriptAndRecordWhatTheyShowed)
{
    const NSModalResponse answers[] = {NSAlertSecondButtonReturn, NSAlertFirstButtonReturn};
    // The first two runModal calls answer from these two values, in order.
    ZindelAppKitScriptAlertAnswers(answers, 2);

    const CObject alert(New("NSAlert"));
    // A new alert's message text is empty, not nil.
    EXPECT_EQ("", TextOrNil(Send<id>(alert, "messageText")));
    // A new alert's style is the warning style.
    EXPECT_EQ(NSWarningAlertStyle, Send<NSAlertStyle>(alert, "alertStyle"));
    Send(alert, "setMessageText:", String("Error"));
    Send(alert, "setInformativeText:", String("Could not load skin."));
    Send(alert, "setAlertStyle:", (NSAlertStyle)NSCriticalAlertStyle);
    const id button = Send<id>(alert, "addButtonWithTitle:", String("OK"));
    // addButtonWithTitle: answers the button it made.
    EXPECT_EQ(YES, Send<BOOL>(button, "isKindOfClass:", objc_getClass("NSButton")));
    Send<id>(alert, "addButtonWithTitle:", String("Cancel"));
    // The first run answers the first scripted value, whatever buttons were added.
    EXPECT_EQ(NSAlertSecondButtonReturn, Send<NSModalResponse>(alert, "runModal"));

    Send(alert, "setInformativeText:", (id) nullptr);
    Send(alert, "setAlertStyle:", (NSAlertStyle)NSInformationalAlertStyle);
    EXPECT_EQ(NSAlertFirstButtonReturn, Send<NSModalResponse>(alert, "runModal"));
    // Once the script ran out, alerts are cancelled.
    EXPECT_EQ(NSModalResponseCancel, Send<NSModalResponse>(alert, "runModal"));

    // Every run is recorded, the cancelled third one included.
    ASSERT_EQ(3u, ZindelAppKitShownAlertCount());
    ZindelAppKitShownAlert shown{};
    ASSERT_TRUE(ZindelAppKitGetShownAlert(0, &shown));
    EXPECT_STREQ("Error", shown.messageText);
    EXPECT_STREQ("Could not load skin.", shown.informativeText);
    EXPECT_EQ(NSCriticalAlertStyle, shown.style);
    EXPECT_EQ(2u, shown.buttonCount);
    EXPECT_EQ(NSAlertSecondButtonReturn, shown.answer);
    ASSERT_TRUE(ZindelAppKitGetShownAlert(1, &shown));
    // An informative text set to nil is recorded as an empty string.
    EXPECT_STREQ("", shown.informativeText);
    EXPECT_EQ(NSInformationalAlertStyle, shown.style);
    ASSERT_TRUE(ZindelAppKitGetShownAlert(2, &shown));
    EXPECT_EQ(NSModalResponseCancel, shown.answer);
    // An index past the last alert, or a null output, answers false.
    EXPECT_FALSE(ZindelAppKitGetShownAlert(3, &shown));
    EXPECT_FALSE(ZindelAppKitGetShownAlert(0, nullptr));
}

TEST_F(AppKit, EventsCarryTheirFieldsAndTheMouseLocationIsSettable)
{
    const CObject window(NewWindow(NSMakeRect(0, 0, 10, 10), NSTitledWindowMask));
    ZindelAppKitEventFields fields{};
    fields.type = NSKeyDown;
    fields.locationInWindow = NSMakePoint(3, 4);
    fields.modifierFlags = NSShiftKeyMask | NSCommandKeyMask;
    fields.characters = "A";
    fields.charactersIgnoringModifiers = "a";
    fields.keyCode = 0;
    fields.window = window;
    // Not const, because Reset later releases the event.
    CObject key(ZindelAppKitCreateEvent(&fields));
    EXPECT_EQ(NSKeyDown, Send<NSEventType>(key, "type"));
    ExpectPoint(NSMakePoint(3, 4), Send<NSPoint>(key, "locationInWindow"));
    EXPECT_EQ(NSShiftKeyMask | NSCommandKeyMask, Send<NSUInteger>(key, "modifierFlags"));
    EXPECT_EQ("A", TextOrNil(Send<id>(key, "characters")));
    EXPECT_EQ("a", TextOrNil(Send<id>(key, "charactersIgnoringModifiers")));
    EXPECT_EQ(window.Get(), Send<id>(key, "window"));
    // Two references: the test's holder and the event.
    EXPECT_EQ(2, CFGetRetainCount(window));
    key.Reset();
    // Releasing the event releases its window too.
    EXPECT_EQ(1, CFGetRetainCount(window));

    fields = ZindelAppKitEventFields{};
    fields.type = NSScrollWheel;
    // Characters given to a scroll-wheel event are dropped, so it answers nil for them.
    fields.characters = "ignored";
    fields.clickCount = 2;
    fields.deltaX = -1.5;
    fields.deltaY = 3;
    const CObject scroll(ZindelAppKitCreateEvent(&fields));
    EXPECT_EQ(nullptr, Send<id>(scroll, "characters"));
    EXPECT_EQ(2, Send<NSInteger>(scroll, "clickCount"));
    EXPECT_EQ(-1.5, Send<CGFloat>(scroll, "deltaX"));
    EXPECT_EQ(3.0, Send<CGFloat>(scroll, "deltaY"));
    EXPECT_EQ(nullptr, Send<id>(scroll, "window"));
    // No fields, no event.
    EXPECT_EQ(nullptr, ZindelAppKitCreateEvent(nullptr));

    ZindelAppKitSetMouseLocation(NSMakePoint(640, 480));
    ExpectPoint(NSMakePoint(640, 480), SendClass<NSPoint>("NSEvent", "mouseLocation"));
    // Set back to (0, 0) so later tests do not see this location.
    ZindelAppKitSetMouseLocation(NSPoint{});
}

} // namespace
