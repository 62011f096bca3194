// Tests of the headless AppKit's display cycle (drawRect: over marked rectangles into a window's backing
// store, graphics contexts, lockFocus), of click counting and of the window harness built on them.
#include "platform/AppKit/AppKit.h"
#include "platform/ImageIO/ImageIO.h"
#include "platform/Quartz/CoreGraphics.h"
#include "support/CFHolder.h"
#include "support/CTempFolder.h"
#include "support/LiveObjects.h"
#include "support/ObjCClasses.h"
#include "support/ObjCMessages.h"
#include "support/RunLoopPump.h"
#include "support/WindowHarness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

using ZindelTesting::CObjCClasses;
using ZindelTesting::CWindowHarness;
using ZindelTesting::TCFHolder;

namespace
{

using ZindelTesting::Sel;
using ZindelTesting::Send;

constexpr uint32_t kGrey = 0xFFECECEC;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFF0000FF;

// Formats a rectangle as "(x y width height)" so that rectangles are compared as strings and a
// failed check prints them readably; for example NSRect{{0, 0}, {200, 122}} becomes "(0 0 200
// 122)".
std::string Text(NSRect r)
{
    char text[96];
    std::snprintf(text, sizeof text, "(%g %g %g %g)", r.origin.x, r.origin.y, r.size.width, r.size.height);
    return text;
}

// What a painter saw in one drawRect:.
struct SDraw
{
    std::string view;
    // The rectangle drawRect: was given; when several rectangles were marked it is their union, as
    // the clipping test checks.
    NSRect dirty;
    // Copied while drawRect: runs, because outside it the view reports no rectangles at all.
    std::vector<NSRect> rects;
    bool hasPort;
};

// Kept in call order, so DrawnViews gives the order in which the pass painted; SetUp clears it,
// and tests clear it again before the pass they check.
std::vector<SDraw> g_draws;
std::map<id, std::string> g_names;
std::map<id, uint32_t> g_colors;
// Read with operator[], so a view no test named gets false and paints as not opaque.
std::map<id, bool> g_opaque;
// Runs inside a painter's drawRect: after it recorded the call; null: fill the bounds with the colour.
std::function<void(id self, NSRect dirty)> g_onDraw;

CGContextRef CurrentPort()
{
    const id context = ZindelSend<id>(objc_getClass("NSGraphicsContext"), Sel("currentContext"));
    return static_cast<CGContextRef>(Send<void*>(context, "graphicsPort"));
}

// Unpacks the colour's bytes as alpha, red, green and blue from high to low; for example, kRed
// 0xFFFF0000 gives red 1, green 0, blue 0 and alpha 1.
void Fill(NSRect rect, uint32_t color)
{
    const CGContextRef port = CurrentPort();
    CGContextSetRGBFillColor(port, ((color >> 16) & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0,
                             (color & 0xFF) / 255.0, (color >> 24) / 255.0);
    CGContextFillRect(port, rect);
}

// Records the call before drawing, so a g_onDraw hook can inspect its own entry; the default fills
// the whole bounds and relies on the display cycle to clip that to the rectangles being drawn.
void PainterDrawRect(id self, SEL, NSRect dirty)
{
    const NSRect* rects = nullptr;
    NSInteger count = 0;
    Send(self, "getRectsBeingDrawn:count:", &rects, &count);
    g_draws.push_back(
        SDraw{g_names[self], dirty, std::vector<NSRect>(rects, rects + count), CurrentPort() != nullptr});
    if (g_onDraw)
    {
        g_onDraw(self, dirty);
        return;
    }
    Fill(Send<NSRect>(self, "bounds"), g_colors[self]);
}

BOOL PainterIsOpaque(id self, SEL)
{
    return g_opaque[self] ? YES : NO;
}

// Installed as FlippedPainter's isFlipped; the name says nothing more about it.
BOOL AnswerYesToDisplay(id, SEL)
{
    return YES;
}

std::vector<std::string> DrawnViews()
{
    std::vector<std::string> names;
    for (const SDraw& draw : g_draws)
    {
        names.push_back(draw.view);
    }
    return names;
}

// A 200 x 100 content area holding two painters: A, red, at (10, 10, 50, 40) and B, blue, at
// (100, 10, 50, 40) of the content view (y up); in the harness's terms (y down) A spans x 10..60 and
// y 50..90. Every test ends with as many live objects as it began with.
class AppKitDisplay : public ::testing::Test
{
protected:
    // The globals outlive each test, so they are reset first; the live-object baseline is taken
    // before any class or window exists, so TearDown's comparison covers everything the test made.
    void SetUp() override
    {
        g_draws.clear();
        g_names.clear();
        g_colors.clear();
        g_opaque.clear();
        g_onDraw = nullptr;
        m_live = ZindelTesting::LiveObjectsBaseline();
        painter = m_classes.Allocate(objc_getClass("NSView"), "Painter");
        // The type encoding reads as a void return, self, _cmd and a CGRect of four doubles,
        // matching PainterDrawRect's signature.
        class_addMethod(painter, Sel("drawRect:"), ZindelIMP(&PainterDrawRect), "v@:{CGRect=dddd}");
        class_addMethod(painter, Sel("isOpaque"), ZindelIMP(&PainterIsOpaque), "c@:");
        objc_registerClassPair(painter);
        // A subclass of Painter, so it inherits drawRect: and isOpaque and only adds isFlipped.
        flippedPainter = m_classes.Allocate(painter, "FlippedPainter");
        class_addMethod(flippedPainter, Sel("isFlipped"), ZindelIMP(&AnswerYesToDisplay), "c@:");
        objc_registerClassPair(flippedPainter);

        harness = std::make_unique<CWindowHarness>(NSSize{200, 100});
        a = AddPainter("A", NSRect{{10, 10}, {50, 40}}, kRed);
        b = AddPainter("B", NSRect{{100, 10}, {50, 40}}, kBlue);
    }

    // The harness goes first so that its window and views are released before objects are counted;
    // g_onDraw is cleared because its lambdas capture the test's locals by reference.
    void TearDown() override
    {
        harness.reset();
        g_onDraw = nullptr;
        EXPECT_EQ(m_live, ZindelCFLiveObjectCount()) << "leaked objects";
    }

    // alloc and initWithFrame: give one reference and addSubview: takes one of its own, so after
    // CFRelease the superview is the only owner: the returned id stays valid only while the view
    // is in the tree.
    id AddPainter(const char* name, NSRect frame, uint32_t color, Class cls = nullptr, id parent = nullptr)
    {
        const id view =
            Send<id>(ZindelSend<id>(cls != nullptr ? cls : painter, Sel("alloc")), "initWithFrame:", frame);
        Send(parent != nullptr ? parent : harness->ContentView(), "addSubview:", view);
        CFRelease(view);
        g_names[view] = name;
        g_colors[view] = color;
        return view;
    }

    // Declared first, so the classes outlive the harness's views.
    CObjCClasses m_classes;
    Class painter = nullptr;
    Class flippedPainter = nullptr;
    std::unique_ptr<CWindowHarness> harness;
    id a = nullptr;
    id b = nullptr;

private:
    long m_live = 0;
};

TEST_F(AppKitDisplay, AFirstPassPaintsTheWholeWindowBackToFront)
{
    EXPECT_EQ(harness->Width(), 200u);
    EXPECT_EQ(harness->Height(), 100u + ZindelAppKitTitleBarHeight);
    // The first pass has everything marked; the damage is 200 x 122, the 100-high content plus the
    // title bar, whose height of 22 is what the two height checks together require.
    harness->DisplayIfNeeded();
    EXPECT_EQ(DrawnViews(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(harness->Pixel({20, 60}), kRed);
    EXPECT_EQ(harness->Pixel({59, 89}), kRed);
    EXPECT_EQ(harness->Pixel({60, 89}), kGrey) << "A ends at x 60";
    EXPECT_EQ(harness->Pixel({20, 90}), kGrey) << "A ends at y 90 from the top";
    EXPECT_EQ(harness->Pixel({120, 60}), kBlue);
    EXPECT_EQ(harness->Pixel({5, 5}), kGrey);
    EXPECT_EQ(harness->PassCount(), 1u);
    EXPECT_EQ(Text(harness->LastPass().damageUnion), Text(NSRect{{0, 0}, {200, 122}}));

    // With no mark since the last pass, no drawRect: runs and no pass is counted.
    g_draws.clear();
    harness->DisplayIfNeeded();
    EXPECT_TRUE(g_draws.empty()) << "nothing was marked since";
    EXPECT_EQ(harness->PassCount(), 1u);
}

// A mark of (5, 5, 10, 10) in A lies at content (15, 15) measured up, which is row 100 - 15 - 10 =
// 75 from the top, hence the damage (15, 75, 10, 10) with an area of 100.
TEST_F(AppKitDisplay, AMarkedRectangleRepaintsOnlyWhatLiesUnderIt)
{
    // Behind a view that is not opaque the window and its views repaint too; an opaque view hides them.
    for (const bool opaque : {false, true})
    {
        SCOPED_TRACE(opaque ? "opaque" : "transparent");
        g_opaque[a] = opaque;
        // A full display first, so the counts and pixels below measure only the marked pass.
        harness->Display();
        g_draws.clear();
        const id content = harness->ContentView();
        const NSUInteger contentDraws = ZindelAppKitDrawRectCount(content);
        const NSUInteger bDraws = ZindelAppKitDrawRectCount(b);

        Send(a, "setNeedsDisplayInRect:", NSRect{{5, 5}, {10, 10}});
        // The opaque case switches A to green so that the pixel check shows A itself repainted the
        // mark; the transparent case keeps red.
        g_colors[a] = opaque ? kGreen : kRed;
        EXPECT_TRUE(harness->RunCycle());

        ASSERT_EQ(g_draws.size(), 1u);
        EXPECT_EQ(Text(g_draws[0].dirty), Text(NSRect{{5, 5}, {10, 10}}));
        EXPECT_EQ(ZindelAppKitDrawRectCount(b), bDraws);
        EXPECT_EQ(ZindelAppKitDrawRectCount(content), contentDraws + (opaque ? 0 : 1));
        const ZindelAppKitDisplayPass pass = harness->LastPass();
        EXPECT_EQ(pass.drawRectCalls, opaque ? 1u : 3u) << "root, content and A";
        EXPECT_EQ(pass.rectCount, 1u);
        EXPECT_EQ(Text(pass.damageUnion), Text(NSRect{{15, 15}, {10, 10}}));
        EXPECT_EQ(pass.damageArea, 100);
        EXPECT_EQ(Text(harness->LastDamage()), Text(NSRect{{15, 75}, {10, 10}}));
        // Pixel (16, 84) lies inside the damage, which spans x 15..25 and rows 75..85; (26, 84) is
        // one column past it.
        EXPECT_EQ(harness->Pixel({16, 84}), opaque ? kGreen : kRed);
        EXPECT_EQ(harness->Pixel({26, 84}), kRed) << "outside the mark nothing changed";
    }
}

// Two marks in A, (0, 0, 5, 5) and (40, 30, 10, 10): one drawRect: gets their union, A's whole 50
// x 40 bounds, and the damage area is 25 + 100 = 125.
TEST_F(AppKitDisplay, DrawingIsClippedToTheRectanglesBeingDrawn)
{
    harness->Display();
    g_draws.clear();
    std::vector<BOOL> needs;
    g_onDraw = [&](id self, NSRect)
    {
        // (1, 1, 1, 1) lies inside the first mark and gives YES; (20, 15, 2, 2) lies in neither
        // mark and gives NO.
        needs.push_back(Send<BOOL>(self, "needsToDrawRect:", NSRect{{1, 1}, {1, 1}}));
        needs.push_back(Send<BOOL>(self, "needsToDrawRect:", NSRect{{20, 15}, {2, 2}}));
        Fill(Send<NSRect>(self, "bounds"), kGreen);
    };
    Send(a, "setNeedsDisplayInRect:", NSRect{{0, 0}, {5, 5}});
    Send(a, "setNeedsDisplayInRect:", NSRect{{40, 30}, {10, 10}});
    harness->DisplayIfNeeded();

    ASSERT_EQ(g_draws.size(), 1u) << "one drawRect: for both rectangles";
    EXPECT_EQ(Text(g_draws[0].dirty), Text(NSRect{{0, 0}, {50, 40}})) << "their union";
    ASSERT_EQ(g_draws[0].rects.size(), 2u);
    EXPECT_EQ(Text(g_draws[0].rects[0]), Text(NSRect{{0, 0}, {5, 5}}));
    EXPECT_EQ(Text(g_draws[0].rects[1]), Text(NSRect{{40, 30}, {10, 10}}));
    EXPECT_EQ(needs, (std::vector<BOOL>{YES, NO}));
    EXPECT_EQ(harness->LastPass().damageArea, 125);

    // A's bottom-left corner is the content point (10, 90) from the top.
    EXPECT_EQ(harness->Pixel({10, 89}), kGreen);
    EXPECT_EQ(harness->Pixel({14, 85}), kGreen);
    EXPECT_EQ(harness->Pixel({30, 70}), kRed) << "between the rectangles the fill was clipped away";
    // A's point (49, 39) is content x 59 and, from the top, row 100 - 10 - 39 - 1 = 50: this is
    // the last pixel of the second mark.
    EXPECT_EQ(harness->Pixel({59, 50}), kGreen);
    EXPECT_EQ(harness->Pixel({49, 59}), kRed);

    // rects and count are preset to non-null and 7, so the checks below prove that the call
    // overwrote them.
    const NSRect* rects = &g_draws[0].dirty;
    NSInteger count = 7;
    Send(a, "getRectsBeingDrawn:count:", &rects, &count);
    EXPECT_EQ(count, 0) << "outside drawRect: nothing is being drawn";
    EXPECT_EQ(rects, nullptr);
    EXPECT_EQ(Send<BOOL>(a, "needsToDrawRect:", NSRect{{1, 1}, {1, 1}}), NO);
}

// The band fills view y 0..5. Unflipped, that is the band view's bottom: content rows 80..85 from
// the top. Flipped, it is the view's top, rows 55..60, so the band's first row is 80 or 55.
TEST_F(AppKitDisplay, ViewsDrawInTheirOwnCoordinatesFlippedOrNot)
{
    const struct
    {
        bool flipped;
        // The content row (from the top) of the band's first pixel: the band is the view's y 0..5.
        CGFloat bandTop;
    } cases[] = {{false, 80}, {true, 55}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.flipped ? "flipped" : "not flipped");
        // Inside B (content x 100..150, y 50..90 from the top): the band view spans x 110..140, y 55..85.
        const id band =
            AddPainter("band", NSRect{{10, 5}, {30, 30}}, kGreen, c.flipped ? flippedPainter : painter, b);
        // Starts as the opposite of the expected value, so the check fails if the band never drew.
        bool flippedContext = !c.flipped;
        g_onDraw = [&](id self, NSRect)
        {
            if (self != band)
            {
                Fill(Send<NSRect>(self, "bounds"), g_colors[self]);
                return;
            }
            const id context = ZindelSend<id>(objc_getClass("NSGraphicsContext"), Sel("currentContext"));
            flippedContext = Send<BOOL>(context, "isFlipped") != NO;
            Fill(NSRect{{0, 0}, {30, 5}}, kGreen);
        };
        harness->Display();
        EXPECT_EQ(flippedContext, c.flipped);
        EXPECT_EQ(harness->Pixel({110, c.bandTop - 1}), kBlue);
        EXPECT_EQ(harness->Pixel({110, c.bandTop}), kGreen);
        EXPECT_EQ(harness->Pixel({139, c.bandTop + 4}), kGreen);
        EXPECT_EQ(harness->Pixel({110, c.bandTop + 5}), kBlue);
        Send(band, "removeFromSuperview");
    }
}

TEST_F(AppKitDisplay, HiddenViewsAreSkippedAndHidingRepaintsWhatWasBehind)
{
    harness->Display();
    g_draws.clear();
    Send(a, "setHidden:", YES);
    harness->DisplayIfNeeded();
    EXPECT_TRUE(g_draws.empty());
    EXPECT_EQ(harness->Pixel({20, 60}), kGrey);
    // Hiding A damages its whole frame, rows 50..90 from the top, and the grey behind it shows
    // through.
    EXPECT_EQ(Text(harness->LastDamage()), Text(NSRect{{10, 50}, {50, 40}}));

    // A hidden ancestor hides its subviews; a mark inside the hidden tree draws nothing and is dropped.
    const id child = AddPainter("child", NSRect{{0, 0}, {10, 10}}, kGreen, painter, a);
    harness->Display();
    EXPECT_EQ(DrawnViews(), (std::vector<std::string>{"B"}));
    // The child's mark, made while its ancestor is hidden, is dropped rather than kept for later.
    EXPECT_EQ(ZindelAppKitDirtyRectCount(child), 0u);

    g_draws.clear();
    Send(a, "setHidden:", NO);
    harness->DisplayIfNeeded();
    EXPECT_EQ(DrawnViews(), (std::vector<std::string>{"A", "child"}));
    EXPECT_EQ(harness->Pixel({20, 60}), kRed);
    EXPECT_EQ(harness->Pixel({10, 89}), kGreen);

    g_draws.clear();
    Send(child, "removeFromSuperview");
    harness->DisplayIfNeeded();
    EXPECT_EQ(DrawnViews(), (std::vector<std::string>{"A"})) << "removing repaints where the view was";
    EXPECT_EQ(harness->Pixel({10, 89}), kRed);
}

TEST_F(AppKitDisplay, ResizingGivesABlankBackingStoreThatIsRepaintedWhole)
{
    harness->Display();
    g_draws.clear();
    // Resized without display: the new backing store is all zero until a cycle paints it.
    Send(harness->Window(), "setFrame:display:", NSRect{{100, 100}, {300, 150}}, NO);
    EXPECT_EQ(harness->Width(), 300u);
    EXPECT_EQ(harness->Height(), 150u);
    EXPECT_EQ(harness->Pixel({5, 5}), 0u) << "not drawn yet";
    harness->RunCycle();
    EXPECT_EQ(DrawnViews(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(Text(harness->LastPass().damageUnion), Text(NSRect{{0, 0}, {300, 150}}));
    EXPECT_EQ(harness->Pixel({290, 5}), kGrey);
    // The content is 128 high now and A still sits 10 above its bottom.
    EXPECT_EQ(harness->Pixel({20, 128 - 11}), kRed);

    // A window without area keeps no pixels and draws nothing.
    Send(harness->Window(), "setFrame:display:", NSRect{{100, 100}, {0, 40}}, YES);
    // A zero-width frame leaves no pixel buffer, and neither the window's display nor a view's
    // display calls drawRect:.
    EXPECT_EQ(ZindelAppKitWindowPixels(harness->Window(), nullptr, nullptr), nullptr);
    EXPECT_EQ(harness->Width(), 0u);
    g_draws.clear();
    harness->Display();
    Send(a, "display");
    EXPECT_TRUE(g_draws.empty());
    EXPECT_TRUE(harness->Pixels().empty());
    EXPECT_EQ(harness->Pixel({0, 0}), 0u);
}

// Outside any drawing there is no current context; inside A's drawRect:, the class-level save and
// restore and the instance-level save and restore are each checked to undo the change made between
// them.
TEST_F(AppKitDisplay, TheCurrentContextDrawsForTheViewAndSavesItsState)
{
    const Class contextClass = objc_getClass("NSGraphicsContext");
    EXPECT_EQ(ZindelSend<id>(contextClass, Sel("currentContext")), nullptr);
    CGAffineTransform inside{};
    CGAffineTransform afterClassRestore{};
    CGAffineTransform afterRestore{};
    id contextAfterRestore = nullptr;
    id context = nullptr;
    g_onDraw = [&](id self, NSRect)
    {
        Fill(Send<NSRect>(self, "bounds"), g_colors[self]);
        if (self != a)
        {
            return;
        }
        context = ZindelSend<id>(contextClass, Sel("currentContext"));
        const CGContextRef port = CurrentPort();
        inside = CGContextGetCTM(port);
        ZindelSend<void>(contextClass, Sel("saveGraphicsState"));
        CGContextTranslateCTM(port, 7, 7);
        ZindelSend<void>(contextClass, Sel("setCurrentContext:"), (id) nullptr);
        // The current context was set to nil after the save, so the restore must bring back the
        // saved context and the CTM from before the (7, 7) translation.
        ZindelSend<void>(contextClass, Sel("restoreGraphicsState"));
        contextAfterRestore = ZindelSend<id>(contextClass, Sel("currentContext"));
        afterClassRestore = CGContextGetCTM(port);
        Send(context, "saveGraphicsState");
        CGContextScaleCTM(port, 2, 2);
        Send(context, "restoreGraphicsState");
        afterRestore = CGContextGetCTM(port);
    };
    harness->Display();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(contextAfterRestore, context) << "the class restore makes the saved context current again";
    // A's origin in window base coordinates: the content starts at the window's bottom-left.
    EXPECT_EQ(inside.tx, 10);
    EXPECT_EQ(inside.ty, 10);
    EXPECT_EQ(inside.d, 1);
    EXPECT_EQ(afterClassRestore.tx, 10);
    EXPECT_EQ(afterRestore.a, 1);
    EXPECT_EQ(ZindelSend<id>(contextClass, Sel("currentContext")), nullptr) << "only while drawing";
    EXPECT_TRUE(g_draws[0].hasPort);

    // lockFocus draws into the view outside drawRect:, clipped to its visible area.
    Send(a, "lockFocus");
    EXPECT_NE(ZindelSend<id>(contextClass, Sel("currentContext")), nullptr);
    Fill(NSRect{{-10, 0}, {70, 5}}, kGreen);
    Send(a, "unlockFocus");
    EXPECT_EQ(ZindelSend<id>(contextClass, Sel("currentContext")), nullptr);
    EXPECT_EQ(harness->Pixel({10, 89}), kGreen);
    EXPECT_EQ(harness->Pixel({9, 89}), kGrey) << "clipped to the view";
    EXPECT_EQ(harness->Pixel({10, 84}), kRed);

    // Outside a window there is nothing to draw into.
    const id loose =
        Send<id>(ZindelSend<id>(painter, Sel("alloc")), "initWithFrame:", NSRect{{0, 0}, {5, 5}});
    Send(a, "lockFocus");
    Send(loose, "lockFocus");
    // The innermost focus is the loose view, which has no window, so no context is current until
    // it unlocks.
    EXPECT_EQ(ZindelSend<id>(contextClass, Sel("currentContext")), nullptr);
    Send(a, "unlockFocus") /* not the innermost: ignored */;
    Send(loose, "unlockFocus");
    EXPECT_NE(ZindelSend<id>(contextClass, Sel("currentContext")), nullptr);
    Send(a, "unlockFocus");
    EXPECT_EQ(ZindelSend<id>(contextClass, Sel("currentContext")), nullptr);
    CFRelease(loose);
}

// Inside A's first drawRect:, B is removed before its turn, the window is resized and a display is
// requested; the pass must finish with only A drawn and apply the size afterwards.
TEST_F(AppKitDisplay, DrawRectMayChangeTheTreeAndTheWindowDuringThePass)
{
    harness->Display();
    g_draws.clear();
    bool first = true;
    g_onDraw = [&](id self, NSRect)
    {
        Fill(Send<NSRect>(self, "bounds"), g_colors[self]);
        if (self == a && first)
        {
            first = false;
            // B, still to be drawn, goes; A marks itself again; the window grows; a display asked for now
            // waits.
            CFRetain(b);
            Send(b, "removeFromSuperview");
            Send(a, "setNeedsDisplay:", YES);
            Send(harness->Window(), "setFrame:display:", NSRect{{100, 100}, {250, 122}}, NO);
            Send(a, "display");
            Fill(Send<NSRect>(self, "bounds"), kGreen);
        }
    };
    Send(harness->Window(), "display");
    EXPECT_EQ(DrawnViews(), (std::vector<std::string>{"A"}));
    EXPECT_EQ(harness->Width(), 250u) << "the new size took effect after the pass";

    g_draws.clear();
    // The resize leaves the whole 250-wide window marked; A, with first now false, paints red, and
    // where B stood shows grey.
    harness->RunCycle();
    EXPECT_EQ(DrawnViews(), (std::vector<std::string>{"A"})) << "the window is repainted whole, without B";
    EXPECT_EQ(harness->Pixel({20, 60}), kRed);
    EXPECT_EQ(harness->Pixel({120, 60}), kGrey);
    CFRelease(b);
}

// Presses and releases of a recorder view, with their click counts, as "down 2" and "up 2".
std::vector<std::string> g_clicks;

// Selectors containing "Down" (mouseDown: and rightMouseDown:) record a press; the other two
// record a release.
void RecordClick(id, SEL op, id event)
{
    const std::string name = sel_getName(op);
    g_clicks.push_back((name.find("Down") != std::string::npos ? "down " : "up ") +
                       std::to_string(Send<NSInteger>(event, "clickCount")));
}

// A view class that records its clicks.
Class RegisterClickRecorder(CObjCClasses& classes)
{
    const Class recorder = classes.Allocate(objc_getClass("NSView"), "Recorder");
    for (const char* message : {"mouseDown:", "mouseUp:", "rightMouseDown:", "rightMouseUp:"})
    {
        class_addMethod(recorder, Sel(message), ZindelIMP(&RecordClick), "v@:@");
    }
    objc_registerClassPair(recorder);
    return recorder;
}

// A recorder over the harness window's content area.
void AddClickRecorder(const CWindowHarness& harness, Class recorder)
{
    // Covers the whole 200 x 100 content area, so each press in the content lands on the recorder.
    const id view =
        Send<id>(ZindelSend<id>(recorder, Sel("alloc")), "initWithFrame:", NSRect{{0, 0}, {200, 100}});
    Send(harness.ContentView(), "addSubview:", view);
    CFRelease(view);
}

// On the virtual clock: a press 400 ms after the previous one and 3 pixels away still counts on,
// 501 ms or 5 pixels away starts again at 1, a change of button resets the count both ways, and a
// count passed to Press is used as it stands and counted on from.
TEST_F(AppKitDisplay, ClicksAreCountedOnTheVirtualClock)
{
    AddClickRecorder(*harness, RegisterClickRecorder(m_classes));

    const ZindelTesting::CVirtualTime time;
    using EButton = CWindowHarness::EButton;
    const struct
    {
        const char* what;
        double afterMs;
        NSPoint at;
        EButton button;
        NSInteger given;
        NSInteger expected;
    } steps[] = {
        {"first", 0, {50, 50}, EButton::Left, 0, 1},
        {"soon after", 100, {50, 50}, EButton::Left, 0, 2},
        {"a little away", 400, {53, 52}, EButton::Left, 0, 3},
        {"too late", 501, {53, 52}, EButton::Left, 0, 1},
        {"too far", 100, {58, 52}, EButton::Left, 0, 1},
        {"another button", 100, {58, 52}, EButton::Right, 0, 1},
        {"after another button", 100, {58, 52}, EButton::Left, 0, 1},
        {"given", 100, {58, 52}, EButton::Left, 5, 5},
        {"counting on", 100, {58, 52}, EButton::Left, 0, 6},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.what);
        time.Advance(step.afterMs);
        g_clicks.clear();
        ASSERT_TRUE(harness->Press(step.at, step.button, 0, step.given));
        ASSERT_TRUE(harness->Release(step.at, step.button));
        const std::string count = std::to_string(step.expected);
        EXPECT_EQ(g_clicks, (std::vector<std::string>{"down " + count, "up " + count}));
    }
}

TEST_F(AppKitDisplay, APressInAWindowAtADeadWindowsAddressIsItsFirstClick)
{
    const Class recorder = RegisterClickRecorder(m_classes);
    const ZindelTesting::CVirtualTime time;
    const id old = harness->Window();
    AddClickRecorder(*harness, recorder);
    ASSERT_TRUE(harness->Press({50, 50}));
    ASSERT_TRUE(harness->Release({50, 50}));
    harness.reset();

    // A new window often takes the dead one's memory (an allocator that holds freed memory back, as the
    // address sanitizer's does, never gives it).
    std::vector<std::unique_ptr<CWindowHarness>> windows;
    // Every harness is kept alive in the vector, so each new window needs fresh memory, up to 16
    // tries.
    do
    {
        windows.push_back(std::make_unique<CWindowHarness>(NSSize{200, 100}));
    } while (windows.back()->Window() != old && windows.size() < 16);
    if (windows.back()->Window() != old)
    {
        GTEST_SKIP() << "no new window took the dead window's address";
    }
    AddClickRecorder(*windows.back(), recorder);
    g_clicks.clear();
    // Same point and only 100 ms later, which would count on in the same window; here the count
    // must start again at 1.
    time.Advance(100);
    ASSERT_TRUE(windows.back()->Press({50, 50}));
    ASSERT_TRUE(windows.back()->Release({50, 50}));
    EXPECT_EQ(g_clicks, (std::vector<std::string>{"down 1", "up 1"}));
}

TEST_F(AppKitDisplay, TheHarnessWritesWhatTheWindowShowsToAPng)
{
    harness->Display();
    const CTempFolder folder;
    const std::string path = folder.Join("window.png");
    ASSERT_TRUE(harness->WritePng(path));

    TCFHolder<CFStringRef> text(
        CFStringCreateWithCString(kCFAllocatorDefault, path.c_str(), kCFStringEncodingUTF8));
    TCFHolder<CFURLRef> url(
        CFURLCreateWithFileSystemPath(kCFAllocatorDefault, text, kCFURLPOSIXPathStyle, false));
    TCFHolder<CGImageSourceRef> source(CGImageSourceCreateWithURL(url, nullptr));
    TCFHolder<CGImageRef> image(CGImageSourceCreateImageAtIndex(source, 0, nullptr));
    ASSERT_NE(image.Get(), nullptr);
    ASSERT_EQ(CGImageGetWidth(image), harness->Width());
    ASSERT_EQ(CGImageGetHeight(image), harness->Height());
    const TCFHolder<CGColorSpaceRef> rgb(CGColorSpaceCreateDeviceRGB());
    std::vector<uint32_t> read(harness->Width() * harness->Height());
    // A 32-bit little-endian bitmap with premultiplied alpha first stores each pixel as a uint32
    // 0xAARRGGBB, the layout of the harness's pixels, so the two vectors compare directly.
    TCFHolder<CGContextRef> context(
        CGBitmapContextCreate(read.data(), harness->Width(), harness->Height(), 8, harness->Width() * 4, rgb,
                              kCGBitmapByteOrder32Little | kCGImageAlphaPremultipliedFirst));
    CGContextDrawImage(context, CGRectMake(0, 0, harness->Width(), harness->Height()), image);
    EXPECT_EQ(read, harness->Pixels());

    // Dumps only when a folder is named.
    const char* before = std::getenv("ZINDEL_WINDOW_DUMPS");
    const std::string saved = before != nullptr ? before : "";
    unsetenv("ZINDEL_WINDOW_DUMPS");
    EXPECT_EQ(harness->DumpIfRequested("plain"), "");
    setenv("ZINDEL_WINDOW_DUMPS", folder.GetPath().c_str(), 1);
    // The dump is named after the suite, the test and the label, inside the folder the variable
    // names.
    EXPECT_EQ(harness->DumpIfRequested("plain"),
              folder.Join("AppKitDisplay.TheHarnessWritesWhatTheWindowShowsToAPng-plain.png"));
    if (before != nullptr)
    {
        setenv("ZINDEL_WINDOW_DUMPS", saved.c_str(), 1);
    }
    else
    {
        unsetenv("ZINDEL_WINDOW_DUMPS");
    }
    EXPECT_FALSE(harness->WritePng(folder.Join("missing/window.png")));
}

} // namespace
