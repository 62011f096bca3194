// Tests of the tooltip window that a pointer resting over a tooltip rectangle opens: where it shows, how it
// looks, that it stays while the pointer stays over the same rectangle, and what hides it.
#include "platform/AppKit/AppKit.h"
#include "platform/AppKit/NSToolTip.h"
#include "support/CFHolder.h"
#include "support/ObjCClasses.h"
#include "support/ObjCMessages.h"
#include "support/WindowHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

using ZindelTesting::CWindowHarness;
using ZindelTesting::Send;
using ZindelTesting::TCFHolder;

// Both are compared whole against pixels of the tooltip window: kEdge is expected at the outer
// corner pixels, and kToolTipFace one pixel inside them.
constexpr uint32_t kToolTipFace = 0xFFFFFBDE;
constexpr uint32_t kEdge = 0xFF969696;

// Answers each rectangle with the NSString its user data points at.
id AnswerUserData(id, SEL, id, NSInteger, NSPoint, void* userData)
{
    // userData is the address of an id variable, and it is dereferenced on every ask, so a string
    // swapped in later by SetText is what the next ask returns. A null pointer answers nil.
    return userData != nullptr ? *static_cast<id*>(userData) : nil;
}

// The tooltip window now on show, or nil when there is none; every test compares it against nil or
// against an earlier window.
id Shown()
{
    return ZindelAppKitShownToolTipWindow();
}

// A window with one view (at (20, 20), 100 x 40 in the content, top-down) whose bounds are one tooltip
// rectangle that answers `text`.
struct CScene
{
    CScene() : harness(NSSize{300, 200})
    {
        const Class cls = classes.Allocate(objc_getClass("NSObject"), "ToolTipOwner");
        // The owner class gets one method, AnswerUserData, under the selector AppKit asks for
        // tooltip text. The type string lists the id result, self, _cmd, the view, the NSInteger
        // tag, the point and the user-data pointer.
        class_addMethod(cls, ZindelTesting::Sel("view:stringForToolTip:point:userData:"),
                        ZindelIMP(&AnswerUserData), "@@:@q{CGPoint=dd}^v");
        objc_registerClassPair(cls);
        owner = Send<id>(Send<id>((id)cls, "alloc"), "init");
        // The frame is in the content view's bottom-up coordinates: y = 200 - 20 - 40 = 140 puts
        // the view's top edge 20 points below the top of the 200-point-high content, which is the
        // top-down (20, 20) of the comment above.
        view = ZindelTesting::NewView(objc_getClass("NSView"), NSRect{{20, 200 - 20 - 40}, {100, 40}});
        ZindelTesting::AddSubview(harness.ContentView(), view);
        // The rectangle covers the view's whole bounds. Its user data is the address of the text
        // member, which is why CScene must never be copied. The returned tag is kept so cases can
        // remove this rectangle alone.
        tag = Send<NSInteger>(view, "addToolTipRect:owner:userData:", NSRect{{0, 0}, {100, 40}}, owner,
                              static_cast<void*>(&text));
    }

    CScene(const CScene&) = delete;
    CScene& operator=(const CScene&) = delete;
    // The view leaves the window before it is released. The classes and harness members are
    // destroyed after this body, in reverse declaration order, so the harness goes first.
    ~CScene()
    {
        Send(view, "removeFromSuperview");
        ZindelTesting::Release(view);
        ZindelTesting::Release(owner);
        ZindelTesting::Release(text);
    }

    // The old string is released and replaced while its address stays the same, so the rectangle
    // already added answers the new text without being added again.
    void SetText(const char* newText)
    {
        ZindelTesting::Release(text);
        text = ZindelTesting::NewString(newText);
    }

    // This is declared first, so it is built before the constructor body allocates the owner class
    // and is destroyed after everything else.
    ZindelTesting::CObjCClasses classes;
    CWindowHarness harness;
    // The initial string exists before the constructor body adds the rectangle, so the very first
    // ask already finds a string.
    id text = ZindelTesting::NewString("Gain +4 dB");
    id owner = nil;
    id view = nil;
    NSInteger tag = 0;
};

class AppKitToolTips : public ::testing::Test
{
protected:
    CScene scene;
    // A reference into scene, so tests drive the fixture's own window directly.
    CWindowHarness& harness = scene.harness;
};

TEST_F(AppKitToolTips, APointerRestingOnARectangleOpensAFramedTooltipBelowItInFrontOfEveryWindow)
{
    // Each test gets a fresh CScene, so no tooltip may be showing before the first move.
    ASSERT_EQ(Shown(), nil);
    ASSERT_TRUE(harness.MoveTo(NSPoint{50, 40}));
    const id tip = Shown();
    ASSERT_NE(tip, nil);
    EXPECT_EQ(ZindelAppKitShownToolTipOwner(), harness.Window());
    // Index 0 of the ordered windows is the front one. Tooltip windows are told apart by their
    // title "Tooltip", as the hiding test checks later.
    EXPECT_EQ(ZindelAppKitOrderedWindowAt(0), tip);
    EXPECT_EQ(ZindelAppKitKeyWindow(), harness.Window()) << "the tooltip never takes the key status";
    EXPECT_EQ(ZindelTesting::Text(Send<id>(tip, "title")), "Tooltip");

    // Its top-left corner 20 points below the pointer, on the screen.
    const NSPoint pointer =
        Send<NSPoint>(harness.Window(), "convertBaseToScreen:", harness.PointerAt(NSPoint{50, 40}));
    // The pointer is converted from window base coordinates to the screen. In bottom-up screen
    // coordinates the tooltip's top edge is origin.y + height, and it must lie 20 points under the
    // pointer, with its left edge at the pointer's x.
    const NSRect frame = ZindelTesting::Frame(tip);
    EXPECT_EQ(frame.origin.x, pointer.x);
    EXPECT_EQ(frame.origin.y + frame.size.height, pointer.y - 20);

    NSUInteger width = 0;
    NSUInteger height = 0;
    // The pixels are row-major with width per row, so index 0 and (height - 1) * width + width - 1
    // are opposite corners. Both must be the edge value.
    const uint32_t* pixels = ZindelAppKitWindowPixels(tip, &width, &height);
    ASSERT_NE(pixels, nullptr);
    ASSERT_GT(width, 40u);
    ASSERT_GT(height, 10u);
    EXPECT_EQ(pixels[0], kEdge);
    EXPECT_EQ(pixels[(height - 1) * width + width - 1], kEdge);
    // Pixel (1, 1) sits just inside the one-pixel frame, so it must show the face value.
    EXPECT_EQ(pixels[1 * width + 1], kToolTipFace);
    // The text's ink inside the padding, across most of the width.
    NSUInteger left = width;
    NSUInteger right = 0;
    // Only the interior is scanned, skipping the first and last row and column. A pixel whose two
    // lowest bytes are both under 110 counts as ink, and left/right end as the ink's half-open
    // column range.
    for (NSUInteger y = 1; y + 1 < height; ++y)
    {
        for (NSUInteger x = 1; x + 1 < width; ++x)
        {
            const uint32_t pixel = pixels[y * width + x];
            if ((pixel & 0xFF) < 110 && ((pixel >> 8) & 0xFF) < 110)
            {
                left = std::min(left, x);
                right = std::max(right, x + 1);
            }
        }
    }
    // For a width of 200, ink must lie within columns 6 to 194 and span more than 100 columns. Ink
    // reaching 195 fails, because right would exceed 194.
    EXPECT_GE(left, 6u);
    EXPECT_LE(right, width - 6);
    EXPECT_GT(right - left, width / 2);

    // Moving over the same rectangle keeps it where it is; a new text there is shown anew.
    ASSERT_TRUE(harness.MoveTo(NSPoint{90, 50}));
    // A move to another point of the same rectangle must keep the very same window at the same x,
    // not reopen it at the new pointer.
    EXPECT_EQ(Shown(), tip);
    EXPECT_EQ(ZindelTesting::Frame(tip).origin.x, frame.origin.x);
    // After the text changes, a move still shows a tooltip. A count of 2 ordered windows means the
    // old tooltip window was not left on screen beside a new one.
    scene.SetText("Gain +5 dB");
    ASSERT_TRUE(harness.MoveTo(NSPoint{91, 50}));
    EXPECT_NE(Shown(), nil);
    EXPECT_EQ(ZindelAppKitOrderedWindowCount(), 2u);
    // Any key press hides the tooltip.
    ASSERT_TRUE(harness.KeyDown(0, "a"));
    EXPECT_EQ(Shown(), nil);
}

TEST_F(AppKitToolTips, ATooltipNearTheWindowsCornerIsMovedInsideTheWindow)
{
    // The long text makes the tooltip wider than 150 points. The pointer at top-down (290, 190) is
    // 10 points from the content's right and bottom edges, so a tooltip placed 20 points below and
    // to the right would leave the window unless moved.
    scene.SetText("A tooltip text long enough to run past the window's right edge");
    const NSRect moved{{20, 0}, {280, 180}};
    Send(scene.view, "setFrame:", moved);
    // The old rectangle keeps the old bounds, so every rectangle is removed and one is added over
    // the new bounds.
    Send(scene.view, "removeAllToolTips");
    Send<NSInteger>(scene.view, "addToolTipRect:owner:userData:", NSRect{{0, 0}, moved.size}, scene.owner,
                    static_cast<void*>(&scene.text));
    ASSERT_TRUE(harness.MoveTo(NSPoint{290, 190}));
    ASSERT_NE(Shown(), nil);
    const NSRect window = ZindelTesting::Frame(harness.Window());
    const NSRect tip = ZindelTesting::Frame(Shown());
    // These checks use bottom-up screen coordinates: the tooltip must lie between the window's
    // left and right edges and not below its bottom edge.
    EXPECT_GE(tip.origin.x, window.origin.x);
    EXPECT_LE(tip.origin.x + tip.size.width, window.origin.x + window.size.width);
    EXPECT_GE(tip.origin.y, window.origin.y);
    EXPECT_GT(tip.size.width, 150);
}

TEST_F(AppKitToolTips, WhatTheUserDoesNextOrTheRectanglesGoingHidesTheTooltip)
{
    // Every case runs one action on a scene whose tooltip is shown. It then expects no tooltip and
    // no ordered window still titled "Tooltip".
    const struct
    {
        const char* what;
        std::function<void(CScene&)> act;
    } cases[] = {
        {"a press",
         [](CScene& t) {
             t.harness.Press(NSPoint{50, 40});
         }},
        {"a release",
         [](CScene& t) {
             t.harness.Release(NSPoint{50, 40});
         }},
        {"a drag",
         [](CScene& t) {
             t.harness.Drag(NSPoint{51, 40});
         }},
        {"the wheel",
         [](CScene& t) {
             t.harness.Wheel(NSPoint{50, 40}, 0, 1);
         }},
        {"a key", [](CScene& t) { t.harness.KeyDown(36, "\r"); }},
        {"a move off the rectangle",
         [](CScene& t) {
             t.harness.MoveTo(NSPoint{200, 150});
         }},
        {"an owner that answers nil there now",
         [](CScene& t)
         {
             // The rectangle is re-added with user data pointing at a local nil, so the move
             // within it asks the owner and gets nil. The rectangle is removed before the lambda
             // returns, because none goes out of scope then.
             id none = nil;
             Send(t.view, "removeToolTip:", t.tag);
             t.tag = Send<NSInteger>(t.view, "addToolTipRect:owner:userData:", NSRect{{0, 0}, {100, 40}},
                                     t.owner, static_cast<void*>(&none));
             t.harness.MoveTo(NSPoint{51, 40});
             Send(t.view, "removeToolTip:", t.tag);
         }},
        {"the rectangle removed", [](CScene& t) { Send(t.view, "removeToolTip:", t.tag); }},
        {"all of the view's rectangles removed", [](CScene& t) { Send(t.view, "removeAllToolTips"); }},
        {"the view leaving the window", [](CScene& t) { Send(t.view, "removeFromSuperview"); }},
        {"its superview leaving the window",
         [](CScene& t)
         {
             // The view is moved into an intermediate box that fills the content, the tooltip is
             // shown again over it, and then only the box is removed. The holder releases the box
             // when the lambda ends.
             const TCFHolder<id> box(
                 ZindelTesting::NewView(objc_getClass("NSView"), NSRect{{0, 0}, {300, 200}}));
             Send(t.view, "removeFromSuperview");
             ZindelTesting::AddSubview(box.Get(), t.view);
             ZindelTesting::AddSubview(t.harness.ContentView(), box.Get());
             t.harness.MoveTo(NSPoint{50, 40});
             Send(box.Get(), "removeFromSuperview");
         }},
        {"the window ordered out", [](CScene& t) { Send(t.harness.Window(), "orderOut:", (id) nullptr); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A fresh scene per case, so an action that removes the view or orders the window out
        // cannot carry into the next case. It lives beside the fixture's own scene and window.
        CScene fixture;
        ASSERT_TRUE(fixture.harness.MoveTo(NSPoint{50, 40}));
        ASSERT_NE(Shown(), nil);
        c.act(fixture);
        EXPECT_EQ(Shown(), nil);
        // Besides Shown() being nil, no ordered window may still carry the tooltip's title. This
        // catches a tooltip window that was dropped from Shown() but left ordered in.
        for (NSUInteger i = 0; i < ZindelAppKitOrderedWindowCount(); ++i)
        {
            EXPECT_NE(ZindelTesting::Text(Send<id>(ZindelAppKitOrderedWindowAt(i), "title")), "Tooltip");
        }
    }
}

TEST_F(AppKitToolTips, AWindowClosedWithItsTooltipShownTakesTheTooltipAlong)
{
    {
        // A second titled window, 100 x 100 at (500, 100), whose single view is one rectangle
        // answered by the scene's owner and text. It is destroyed at the end of this block while
        // its tooltip is shown.
        CWindowHarness other(NSSize{100, 100}, NSTitledWindowMask, NSPoint{500, 100});
        const TCFHolder<id> otherView(
            ZindelTesting::NewView(objc_getClass("NSView"), NSRect{{0, 0}, {100, 100}}));
        ZindelTesting::AddSubview(other.ContentView(), otherView.Get());
        Send<NSInteger>(otherView.Get(), "addToolTipRect:owner:userData:", NSRect{{0, 0}, {100, 100}},
                        scene.owner, static_cast<void*>(&scene.text));
        ASSERT_TRUE(other.MoveTo(NSPoint{10, 10}));
        EXPECT_EQ(ZindelAppKitShownToolTipOwner(), other.Window());
        // A move in the first window takes the tooltip over there.
        ASSERT_TRUE(harness.MoveTo(NSPoint{50, 40}));
        // The tooltip has only one owner window at a time: each move hands it to the window moved
        // in.
        EXPECT_EQ(ZindelAppKitShownToolTipOwner(), harness.Window());
        ASSERT_TRUE(other.MoveTo(NSPoint{10, 10}));
        EXPECT_EQ(ZindelAppKitShownToolTipOwner(), other.Window());
    }
    // Once other is destroyed with its tooltip shown, no tooltip remains, and only the scene's
    // window stays ordered.
    EXPECT_EQ(Shown(), nil);
    EXPECT_EQ(ZindelAppKitOrderedWindowCount(), 1u);
}

} // namespace
