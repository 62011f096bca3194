// Tests of the scratch pad driven through a window: two-axis drags with fine mode, z on the wheel and
// keys, resets, the edit window of z, and a pad that goes during a drag.
#include "PadTestSupport.h"

#include "skin/widgets/CParamScratchPad.h"

#include "graphics/CFont.h"

#include <memory>
#include <string>
#include <vector>

namespace
{

using SkinWidgetsTests::CTestKeyEvent;
using SkinWidgetsTests::CWidgetWindow;
using SkinWidgetsTests::SAxis;
using Zindel::Core::C2DPoint;
using Zindel::Core::C2DSize;
using Zindel::DataModel::GUIWidgets::CParamScratchPad;
using EButton = ZindelTesting::CWindowHarness::EButton;
using EKey = Zindel::GUI::IKeyEvent;

// An 80 x 60 pad over three continuous parameters of [0, 1] (defaults 0.1, 0.2 and 0.3) in a window.
// Checks at the end that every native object went.
class ScratchPad : public ::testing::Test
{
protected:
    // The pad is made in the constructor, not in SetUp, so that SetUp can size and host it. It is
    // built over the three axes' params, so each axis must be constructed before it.
    ScratchPad() { pad = std::make_unique<CParamScratchPad>(x.param, y.param, z.param); }
    void SetUp() override
    {
        // At 80 x 60 the pad's centre is (40, 30). Most drags and the wheel start from there, and
        // the edit window of z is expected there.
        pad->SetSize(C2DSize(80, 60));
        // ASSERT_TRUE in SetUp stops the test at once if the pad cannot be hosted.
        ASSERT_TRUE(win.Host(*pad));
        // Focus is needed for the Key and KeyDown calls below to reach the pad's keyboard control.
        pad->SetFocus(true);
    }
    void TearDown() override
    {
        // Two tests already remove and reset the pad themselves, so removal is done only while the
        // pad still exists.
        if (pad != nullptr)
        {
            win.Remove(*pad);
            pad.reset();
        }
        // Posted work is drained here, before m_liveCheck's destructor compares the live object
        // count with its baseline.
        ZindelTesting::RunUntilIdle();
    }
    void Start(float xValue, float yValue, float zValue)
    {
        win.Pause();
        x.Start(xValue);
        y.Start(yValue);
        z.Start(zValue);
    }
    // A tolerance of 1e-5 absorbs float rounding in sums such as 0.6 + 10 / 400.
    void ExpectValues(float xValue, float yValue, float zValue) const
    {
        EXPECT_NEAR(x.param.GetValue(), xValue, 1e-5);
        EXPECT_NEAR(y.param.GetValue(), yValue, 1e-5);
        EXPECT_NEAR(z.param.GetValue(), zValue, 1e-5);
    }
    void ExpectGestures(int xCount, int yCount, int zCount) const
    {
        EXPECT_EQ(x.Gestures(), xCount);
        EXPECT_EQ(y.Gestures(), yCount);
        EXPECT_EQ(z.Gestures(), zCount);
    }
    void Key(const char* characters, NSUInteger modifiers = 0) { win.harness.Key(0, characters, modifiers); }
    // Sends a single click, then a press and release with click count 2, the sequence the pad sees
    // as a double click.
    void DoubleClick(int px, int py)
    {
        win.harness.Click(CWidgetWindow::At(px, py));
        win.harness.Press(CWidgetWindow::At(px, py), EButton::Left, 0, 2);
        win.harness.Release(CWidgetWindow::At(px, py), EButton::Left, 0, 2);
    }

    // Declared first among the members, so it is destroyed last, after the pad, the window and the
    // axes are gone.
    struct SLiveCheck
    {
        ~SLiveCheck() { EXPECT_EQ(ZindelCFLiveObjectCount(), live) << "every view and panel is released"; }
        // The comma operator makes the default font before the baseline is taken, so the font and
        // its caches never count as leaked objects.
        long live = (Zindel::Graphics::CFont::GetDefaultFont(), ZindelTesting::LiveObjectsBaseline());
    } m_liveCheck;
    SAxis x{0.1f, "x"};
    SAxis y{0.2f, "y"};
    SAxis z{0.3f, "z"};
    // Declared before pad, so the pad is destroyed before its window even if TearDown did not
    // reset it.
    CWidgetWindow win;
    std::unique_ptr<CParamScratchPad> pad;
};

} // namespace

// Uses no fixture, so the pad is never hosted and only its own defaults and geometry are checked.
TEST(ScratchPadDefaults, FortyPixelsOnEveryAxisAutoFocusAndAWholeAreaThatHits)
{
    SAxis x{0.0f, "x"}, y{0.0f, "y"}, z{0.0f, "z"};
    CParamScratchPad pad(x.param, y.param, z.param);
    EXPECT_EQ(pad.GetXPixelRange(), 40);
    EXPECT_EQ(pad.GetYPixelRange(), 40);
    EXPECT_EQ(pad.GetZPixelRange(), 40);
    EXPECT_FLOAT_EQ(pad.GetKeyboardControl().GetZPixelRange(), 40.0f);
    EXPECT_TRUE(pad.IsAutoFocus());
    EXPECT_TRUE(pad.GetGraphics().IsTransparent());
    pad.SetSize(C2DSize(30, 20));
    // With a 30 x 20 size the hit area is x 0..29 and y 0..19, so (29, 19) hits and (30, 5) falls
    // just outside.
    EXPECT_TRUE(pad.GetGraphics().HitTest(C2DPoint(0, 0)));
    EXPECT_TRUE(pad.GetGraphics().HitTest(C2DPoint(29, 19)));
    EXPECT_FALSE(pad.GetGraphics().HitTest(C2DPoint(30, 5)));
    pad.SetXPixelRange(120);
    pad.SetZPixelRange(7);
    EXPECT_EQ(pad.GetXPixelRange(), 120);
    EXPECT_FLOAT_EQ(pad.GetKeyboardControl().GetXPixelRange(), 120.0f) << "both controls take the range";
    EXPECT_EQ(pad.GetZPixelRange(), 7);
}

// From x 0.1 and y 0.25 with range 40, a move of 40 px right adds 40 / 40 = 1.0, clamped to 1.0,
// and 20 px up adds 0.5, giving 0.75. Upward drags raise y. With y range 80, 20 px up adds 0.25,
// giving 0.5, while 10 px of x adds 0.25, giving 0.35.
TEST_F(ScratchPad, DragsMoveXAndYOverTheirOwnRangesInOneGestureEach)
{
    const struct
    {
        const char* name;
        int dx;
        int dy;
        NSUInteger modifiers;
        int xRange;
        int yRange;
        float x;
        float y;
    } cases[] = {
        // From x 0.1 and y 0.25.
        {"40 right and 20 up: the whole range and half", 40, -20, 0, 40, 40, 1.0f, 0.75f},
        {"10 left and 10 down", -10, 10, 0, 40, 40, 0.1f - 0.25f, 0.0f},
        {"clamped at both ends", 200, 200, 0, 40, 40, 1.0f, 0.0f},
        {"Shift: each axis by its own fine ratio", 40, -20, NSShiftKeyMask, 40, 40, 0.2f, 0.25f + 0.5f / 4},
        {"x range 0 leaves x alone", 40, -20, 0, 0, 40, 0.1f, 0.75f},
        {"y range 80", 10, -20, 0, 40, 80, 0.35f, 0.5f},
    };
    // Set once for every case, but only the Shift case uses it. There y moves 0.5 / 4 = 0.125,
    // while x keeps its own fine ratio: 40 px over range 40 gives 1.0, and a tenth of that is 0.1,
    // so x ends at 0.2.
    pad->GetYControl().SetFineFactor(4);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        pad->SetXPixelRange(c.xRange);
        pad->SetYPixelRange(c.yRange);
        Start(0.1f, 0.25f, 0.5f);
        win.harness.DragFromTo(CWidgetWindow::At(40, 30), CWidgetWindow::At(40 + c.dx, 30 + c.dy), 4,
                               EButton::Left, c.modifiers);
        // The second case gives x as the raw sum 0.1 - 0.25 = -0.15. std::max turns that into the
        // clamped 0 the pad should reach.
        ExpectValues(std::max(c.x, 0.0f), c.y, 0.5f);
        // Each axis counts one gesture per drag, even when x range 0 leaves x unmoved.
        ExpectGestures(1, 1, 0);
        EXPECT_FALSE(x.param.IsCaptured() || y.param.IsCaptured());
    }
}

// Press at (40, 30) and drag to (44, 26): 4 px on each axis at range 40 adds 0.1, so both reach
// 0.6.
TEST_F(ScratchPad, ShiftPressedOrReleasedMidDragGoesOnWithoutAJump)
{
    Start(0.5f, 0.5f, 0.5f);
    win.harness.Press(CWidgetWindow::At(40, 30));
    win.harness.Drag(CWidgetWindow::At(44, 26));
    ExpectValues(0.6f, 0.6f, 0.5f);
    // From here every pixel is worth a tenth; nothing of the first 4 pixels is taken again.
    win.harness.Drag(CWidgetWindow::At(54, 16), EButton::Left, NSShiftKeyMask);
    // The Shift segment moves 10 px from (44, 26), worth 10 / 400 = 0.025 in fine mode, so both
    // axes reach 0.625.
    ExpectValues(0.6f + 10.0f / 400.0f, 0.6f + 10.0f / 400.0f, 0.5f);
    const float fine = x.param.GetValue();
    // After Shift is released, 4 more px of x adds a full 0.1 from the fine value, while y did not
    // move and stays where it was.
    win.harness.Drag(CWidgetWindow::At(58, 16));
    ExpectValues(fine + 0.1f, fine, 0.5f);
    win.harness.Release(CWidgetWindow::At(58, 16));
    // A change of modifiers in the middle of a drag does not split it into more gestures.
    ExpectGestures(1, 1, 0);
}

// An Option press resets all three axes to their defaults at the press, as a single gesture per
// axis. The later Option drag moves nothing.
TEST_F(ScratchPad, OptionClickAndRightClickResetAllThreeAxes)
{
    Start(0.8f, 0.8f, 0.8f);
    win.harness.Press(CWidgetWindow::At(40, 30), EButton::Left, NSAlternateKeyMask);
    ExpectValues(0.1f, 0.2f, 0.3f);
    win.harness.Drag(CWidgetWindow::At(60, 10), EButton::Left, NSAlternateKeyMask);
    win.harness.Release(CWidgetWindow::At(60, 10), EButton::Left, NSAlternateKeyMask);
    SCOPED_TRACE("the Option press starts no drag");
    ExpectValues(0.1f, 0.2f, 0.3f);
    ExpectGestures(1, 1, 1);
    // The reset of z begins, writes and ends within the press itself.
    EXPECT_EQ(z.param.log, (std::vector<std::string>{"begin", "set 0.3", "end"}));

    Start(0.8f, 0.8f, 0.8f);
    win.harness.Press(CWidgetWindow::At(40, 30), EButton::Right);
    ExpectValues(0.1f, 0.2f, 0.3f);
    // A right press also resets, but it holds all three params captured until the button is
    // released.
    EXPECT_TRUE(x.param.IsCaptured() && y.param.IsCaptured() && z.param.IsCaptured()) << "until the release";
    win.harness.Release(CWidgetWindow::At(40, 30), EButton::Right);
    ExpectGestures(1, 1, 1);
}

// A continuous z moves ticks / range, so 2 ticks at range 40 give 0.05, and Shift divides that by
// 10. With 11 positions each tick is one step of 1 / (11 - 1) = 0.1, and Shift makes it 0.01.
// Range 0 moves nothing but still counts a gesture.
TEST_F(ScratchPad, WheelStepsMoveOnlyZInOneGestureEach)
{
    const struct
    {
        const char* name;
        int positions;
        int zRange;
        CGFloat ticks;
        NSUInteger modifiers;
        float moved;
    } cases[] = {
        {"continuous", -1, 40, 2, 0, 2.0f / 40.0f},
        {"continuous down", -1, 40, -1, 0, -1.0f / 40.0f},
        {"continuous with Shift", -1, 40, 2, NSShiftKeyMask, 2.0f / 400.0f},
        {"continuous without pixel range", -1, 0, 2, 0, 0.0f},
        {"11 positions", 11, 40, 1, 0, 0.1f},
        {"11 positions with Shift", 11, 40, 1, NSShiftKeyMask, 0.01f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The steps count persists from case to case, so each case sets it, with -1 meaning a
        // continuous z.
        pad->GetZControl().SetStepsCount(c.positions);
        pad->SetZPixelRange(c.zRange);
        Start(0.5f, 0.5f, 0.5f);
        win.harness.Wheel(CWidgetWindow::At(40, 30), 0, c.ticks, c.modifiers);
        ExpectValues(0.5f, 0.5f, 0.5f + c.moved);
        ExpectGestures(0, 0, 1);
        // Shift on the wheel applies only to that step; the z control is not left in fine mode.
        EXPECT_FALSE(pad->GetZControl().IsFineMode());
    }
}

// With range 40, an arrow moves one pixel's worth, 1 / 40. Shift makes it 1 / 400, and a page key
// moves 5 / 40. Plus and minus step z the same way and keep their direction when z is reversed.
TEST_F(ScratchPad, KeysStepXWithSidewaysArrowsYWithUpDownAndPagesAndZWithPlusMinus)
{
    const struct
    {
        const char* name;
        const char* key;
        NSUInteger modifiers;
        bool zReversed;
        float x;
        float y;
        float z;
    } cases[] = {
        {"right", SkinWidgetsTests::kRightKey, 0, false, 1.0f / 40, 0, 0},
        {"left", SkinWidgetsTests::kLeftKey, 0, false, -1.0f / 40, 0, 0},
        {"up", SkinWidgetsTests::kUpKey, 0, false, 0, 1.0f / 40, 0},
        {"down", SkinWidgetsTests::kDownKey, 0, false, 0, -1.0f / 40, 0},
        {"shift up", SkinWidgetsTests::kUpKey, NSShiftKeyMask, false, 0, 1.0f / 400, 0},
        {"page up", SkinWidgetsTests::kPageUpKey, 0, false, 0, 5.0f / 40, 0},
        {"page down", SkinWidgetsTests::kPageDownKey, 0, false, 0, -5.0f / 40, 0},
        {"plus", "+", 0, false, 0, 0, 1.0f / 40},
        {"minus", "-", 0, false, 0, 0, -1.0f / 40},
        {"plus on reversed z still raises", "+", 0, true, 0, 0, 1.0f / 40},
        {"minus on reversed z still lowers", "-", 0, true, 0, 0, -1.0f / 40},
        {"another key", "x", 0, false, 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Reverse persists across cases, so every case sets it, and the final case puts it back to
        // false.
        pad->GetZControl().SetReverse(c.zReversed);
        Start(0.5f, 0.5f, 0.5f);
        Key(c.key, c.modifiers);
        ExpectValues(0.5f + c.x, 0.5f + c.y, 0.5f + c.z);
        // Only an axis that moved is expected to record a gesture.
        ExpectGestures(c.x != 0 ? 1 : 0, c.y != 0 ? 1 : 0, c.z != 0 ? 1 : 0);
    }

    // D and d restore the defaults 0.1, 0.2 and 0.3 without recording any gesture, unlike the
    // Option press and the right press.
    for (const char* key : {"D", "d"})
    {
        SCOPED_TRACE(key);
        Start(0.9f, 0.9f, 0.9f);
        Key(key);
        ExpectValues(0.1f, 0.2f, 0.3f);
        ExpectGestures(0, 0, 0);
    }
}

TEST_F(ScratchPad, AKeyGestureLastsUntilTheReleaseAndShiftIsNoKeyOfThePad)
{
    Start(0.5f, 0.5f, 0.5f);
    // The second KeyDown is a repeat, and it continues the same y gesture rather than starting
    // another.
    win.harness.KeyDown(0, SkinWidgetsTests::kUpKey);
    win.harness.KeyDown(0, SkinWidgetsTests::kUpKey);
    EXPECT_TRUE(y.param.IsCaptured());
    win.harness.KeyUp(0, SkinWidgetsTests::kUpKey);
    EXPECT_FALSE(y.param.IsCaptured());
    ExpectGestures(0, 1, 0);

    auto& keys = pad->GetKeyboardControl();
    // Shift alone and an unrelated character are declined, so those keys can reach other handlers.
    EXPECT_FALSE(keys.AcceptsKey(CTestKeyEvent(EKey::kShiftKey, -1, true)));
    EXPECT_FALSE(keys.AcceptsKey(CTestKeyEvent(EKey::kCharacterKey, 'x')));
    for (const int code : {EKey::kUpKey, EKey::kDownKey, EKey::kLeftKey, EKey::kRightKey, EKey::kPageUpKey,
                           EKey::kPageDownKey})
    {
        EXPECT_TRUE(keys.AcceptsKey(CTestKeyEvent(code))) << code;
    }
    for (const char character : {'+', '-', 'D', 'd', 'E', 'e'})
    {
        EXPECT_TRUE(keys.AcceptsKey(CTestKeyEvent(EKey::kCharacterKey, character))) << character;
    }
}

// With z disabled, neither a double click nor E opens an edit window, and z records no gesture.
TEST_F(ScratchPad, EditWindowOfZOpensOnlyWhenThePadHasAZ)
{
    pad->SetZEnabled(false);
    Start(0.5f, 0.5f, 0.5f);
    DoubleClick(5, 7);
    Key("E");
    EXPECT_EQ(pad->GetMouseControl().GetEditDialog(), nullptr);
    EXPECT_EQ(pad->GetKeyboardControl().GetEditDialog(), nullptr);
    EXPECT_EQ(z.Gestures(), 0);

    pad->SetZEnabled(true);
    win.Pause();
    Key("e");
    auto* fromKey = pad->GetKeyboardControl().GetEditDialog();
    ASSERT_NE(fromKey, nullptr);
    // The expected position is the pad's screen position plus half its 80 x 60 size.
    C2DPoint centre = pad->GetScreenPosition();
    centre.x += 40;
    centre.y += 30;
    EXPECT_EQ(fromKey->GetPosition(), centre) << "at the pad's centre";
    // Only z is captured while its edit window is open; x and y stay free.
    EXPECT_TRUE(z.param.IsCaptured()) << "the window edits z";
    EXPECT_FALSE(x.param.IsCaptured() || y.param.IsCaptured());

    win.Pause();
    DoubleClick(5, 7);
    EXPECT_NE(pad->GetMouseControl().GetEditDialog(), nullptr);
    // The test removes and resets the pad itself, so TearDown skips its own removal.
    win.Remove(*pad);
    pad.reset();
    EXPECT_FALSE(z.param.IsCaptured()) << "the windows' gestures end when the pad goes";
}

// Dragging from (40, 30) to (50, 20) moves 10 px on each axis at range 40, adding 0.25, so x and y
// reach 0.75.
TEST_F(ScratchPad, APadDestroyedDuringADragEndsItsGesturesAndLaterEventsFindNothing)
{
    Start(0.5f, 0.5f, 0.5f);
    win.harness.Press(CWidgetWindow::At(40, 30));
    win.harness.Drag(CWidgetWindow::At(50, 20));
    EXPECT_TRUE(x.param.IsCaptured() && y.param.IsCaptured());
    win.Remove(*pad);
    pad.reset();
    // Destroying the pad ends both gestures right away, without waiting for the mouse release.
    EXPECT_FALSE(x.param.IsCaptured() || y.param.IsCaptured());
    // The drag and release that follow find no pad, so the values and gesture counts stay where
    // the destruction left them.
    win.harness.Drag(CWidgetWindow::At(60, 10));
    win.harness.Release(CWidgetWindow::At(60, 10));
    ExpectGestures(1, 1, 0);
    ExpectValues(0.75f, 0.75f, 0.5f);
}
