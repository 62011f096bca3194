// Tests of the image knob driven through a window: drags, fine mode, the wheel, keys, resets, the edit
// window, the frame it shows and what it does with bad counts and values.
#include "PadTestSupport.h"

#include "skin/widgets/CGUIImageParamKnob.h"

#include "graphics/CFont.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{

using SkinWidgetsTests::CountGestures;
using SkinWidgetsTests::CRecordingParam;
using SkinWidgetsTests::CTestKeyEvent;
using SkinWidgetsTests::CWidgetWindow;
using SkinWidgetsTests::FrameColor;
using SkinWidgetsTests::MakeStrip;
using SkinWidgetsTests::TParamLog;
using SkinWidgetsTests::ValueText;
using Zindel::Core::C2DPoint;
using Zindel::Core::C2DSize;
using Zindel::DataModel::GUIWidgets::CGUIImageParamKnob;
using Zindel::DataModel::GUIWidgets::FrameOfPosition;
namespace PushableWidget = Zindel::DataModel::GUIWidgets::PushableWidget;
using EButton = ZindelTesting::CWindowHarness::EButton;

// Four frames give four positions, 0, 1/3, 2/3 and 1, until a test changes the step count.
constexpr int kFrames = 4;
const C2DSize kKnobFrameSize(20, 20);

// A knob over a real parameter of [0, 1] (default 0.25) in a window, with a 4-frame strip of 20 x 20
// frames for every state, so a pixel tells the state and the frame shown. Checks at the end that every
// native object went.
class ImageParamKnob : public ::testing::Test
{
protected:
    ImageParamKnob()
    {
        param.GetParamInfo().SetDefault(0.25f);
        knob = std::make_unique<CGUIImageParamKnob>(param);
    }
    // The knob's size is not set here. UpdateSize alone gives it, as the counts test reads
    // knob->GetSize() after UpdateSize.
    void SetUp() override
    {
        auto& graphics = knob->GetGraphics();
        graphics.SetImagesCount(kFrames);
        for (int state = 0; state < PushableWidget::kStateCount; ++state)
        {
            graphics.SetImage(state, *MakeStrip(state, kFrames, kKnobFrameSize), nullptr);
        }
        graphics.UpdateSize();
        ASSERT_TRUE(win.Host(*knob));
    }
    void TearDown() override
    {
        if (knob != nullptr)
        {
            win.Remove(*knob);
            knob.reset();
        }
        // Closed panels go on a later turn of the loop.
        ZindelTesting::RunUntilIdle();
    }

    // Continuous, so drags and keys move by exact fractions.
    void MakeContinuous() { knob->GetParamControl().SetStepsCount(-1); }
    // Besides the widget log, the param's own record is cleared, and the reset and Shift tests
    // compare its entries.
    void Start(float value)
    {
        win.Pause();
        param.SetValue(value);
        log.heard.clear();
        param.log.clear();
    }
    // The gestures heard; unless one may still be open, checks that every one ended.
    int Gestures(bool mayBeOpen = false) const
    {
        bool balanced = false;
        const int count = CountGestures(log.heard, balanced);
        EXPECT_TRUE(balanced || mayBeOpen) << "every gesture ends, none inside another";
        return count;
    }
    uint32_t Shown()
    {
        win.harness.RunCycle();
        return win.harness.Pixel(CWidgetWindow::At(10, 10));
    }
    void Key(const char* characters, NSUInteger modifiers = 0) { win.harness.Key(0, characters, modifiers); }

    struct SLiveCheck
    {
        ~SLiveCheck()
        {
            EXPECT_EQ(ZindelCFLiveObjectCount(), live) << "every view, panel and bitmap is released";
        }
        // The edit window's default font and its caches are made once per process.
        long live = (Zindel::Graphics::CFont::GetDefaultFont(), ZindelTesting::LiveObjectsBaseline());
    } m_liveCheck;
    CRecordingParam param{0.0f, 1.0f, 0.0f};
    TParamLog log{param, ValueText};
    CWidgetWindow win;
    std::unique_ptr<CGUIImageParamKnob> knob;
};

} // namespace

// The frame is position x (frames - 1) rounded to nearest and clamped into the strip. Examples: 64
// frames at 0.5 gives 31.5, then 32. At 1/63 it gives 1. Two frames at 0.49 gives 0, at 0.5 gives
// 1. Counts below one give 0, NaN gives 0 and positive infinity gives the last frame.
TEST(ImageParamKnobFrames, FrameIsTheRoundedPositionKeptInsideTheStrip)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct
    {
        int frames;
        float position;
        int frame;
    } cases[] = {
        {2, 0.0f, 0},   {2, 0.49f, 0},         {2, 0.5f, 1},   {2, 1.0f, 1},   {64, 1.0f, 63}, {64, 0.0f, 0},
        {64, 0.5f, 32}, {64, 1.0f / 63.0f, 1}, {1, 0.7f, 0},   {0, 1.0f, 0},   {-5, 1.0f, 0},  {64, nan, 0},
        {64, inf, 63},  {64, -inf, 0},         {64, 2.0f, 63}, {64, -1.0f, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.frames << " frames at " << c.position);
        EXPECT_EQ(FrameOfPosition(c.frames, c.position), c.frame);
    }
}

TEST(ImageParamKnobDefaults, StartsWithTwoFramesTwoPositionsFiveStripsAndTheSharedInputDefaults)
{
    CRecordingParam param{0.0f, 1.0f, 0.6f};
    CGUIImageParamKnob knob(param);
    EXPECT_EQ(knob.GetGraphics().GetImagesCount(), 2);
    EXPECT_EQ(knob.GetGraphics().GetDrawer().GetFrameCount(), 2);
    EXPECT_EQ(knob.GetGraphics().GetDrawer().GetCatalog().GetCount(), 5);
    EXPECT_EQ(knob.GetParamControl().GetStepsCount(), 2);
    // A fine factor of 10 makes Shift moves one tenth. A key step factor of 5 makes page keys move
    // five steps.
    EXPECT_EQ(knob.GetParamControl().GetFineFactor(), 10);
    EXPECT_FLOAT_EQ(knob.GetParamControl().GetKeyStepFactor(), 5.0f);
    // Both controls use 60 pixels to cover the whole range.
    EXPECT_FLOAT_EQ(knob.GetMouseControl().GetPixelRange(), 60.0f);
    EXPECT_FLOAT_EQ(knob.GetKeyboardControl().GetPixelRange(), 60.0f);
    EXPECT_FALSE(knob.GetMouseControl().IsHorizontal());
    EXPECT_TRUE(knob.IsAutoFocus());
    EXPECT_EQ(knob.GetGraphics().GetDrawer().GetFrame(), 1) << "0.6 shows the second of two frames";
    // Unlike the button, the mouse and keyboard targets are two distinct controls.
    EXPECT_EQ(&knob.GetMouseTarget(), &knob.GetMouseControl());
    EXPECT_EQ(&knob.GetKeyboardTarget(), &knob.GetKeyboardControl());
}

TEST_F(ImageParamKnob, DragsMoveByTheDistanceOverThePixelRangeInOneGesture)
{
    const struct
    {
        const char* name;
        bool horizontal;
        int pixelRange;
        int dx;
        int dy;
        NSUInteger modifiers;
        // The move is distance / pixel range: 30 / 60 = 0.5, 30 / 120 = 0.25, and with Shift 30 /
        // 600 = 0.05. Up and right raise the value. Starting at 0.5, a move of 0.5 reaches an end
        // exactly.
        float moved;
    } cases[] = {
        {"30 up", false, 60, 0, -30, 0, 0.5f},
        {"30 up with Shift", false, 60, 0, -30, NSShiftKeyMask, 0.05f},
        {"30 down", false, 60, 0, 30, 0, -0.5f},
        {"30 right is nothing vertical", false, 60, 30, 0, 0, 0.0f},
        {"30 right horizontal", true, 60, 30, 0, 0, 0.5f},
        {"30 left horizontal", true, 60, -30, 0, 0, -0.5f},
        {"30 up is nothing horizontal", true, 60, 0, -30, 0, 0.0f},
        {"pixel range 120", false, 120, 0, -30, 0, 0.25f},
        {"pixel range 0", false, 0, 0, -30, 0, 0.0f},
    };
    // Continuous, so values are not snapped to positions.
    MakeContinuous();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        knob->SetHorizontal(c.horizontal);
        knob->SetPixelRange(c.pixelRange);
        Start(0.5f);
        win.harness.DragFromTo(CWidgetWindow::At(10, 10), CWidgetWindow::At(10 + c.dx, 10 + c.dy), 3,
                               EButton::Left, c.modifiers);
        EXPECT_NEAR(param.GetValue(), 0.5f + c.moved, 1e-5);
        EXPECT_EQ(Gestures(), 1);
        EXPECT_FALSE(param.IsCaptured());
    }
}

TEST_F(ImageParamKnob, ShowsPushedWhileDraggingAndTheNewFrameAfterwards)
{
    MakeContinuous();
    Start(0.0f);
    EXPECT_EQ(Shown(), FrameColor(PushableWidget::Normal, 0));
    win.harness.Press(CWidgetWindow::At(10, 15));
    win.harness.Drag(CWidgetWindow::At(10, 5));
    // The drag is 10 pixels, giving 10 / 60 = 1/6. With four frames, 1/6 x 3 = 0.5 rounds to frame
    // 1.
    EXPECT_EQ(Shown(), FrameColor(PushableWidget::Pushed, 1)) << "10 pixels up: 1/6, frame trunc(0.5 + 0.5)";
    // A total of 65 pixels up overshoots the range, which clamps at 1 and shows the last frame.
    win.harness.Drag(CWidgetWindow::At(10, -50));
    EXPECT_EQ(Shown(), FrameColor(PushableWidget::Pushed, kFrames - 1));
    win.harness.Release(CWidgetWindow::At(10, -50));
    EXPECT_FALSE(knob->GetPushableState().IsPushed());
    win.harness.MoveTo(CWidgetWindow::At(100, 100));
    EXPECT_FLOAT_EQ(param.GetValue(), 1.0f) << "clamped at the end of the range";
    const uint32_t after = Shown();
    EXPECT_NE(after, FrameColor(PushableWidget::Pushed, kFrames - 1)) << "not pushed any more";
    // Only the low byte is compared, so this checks the frame whatever non-pushed state is shown.
    EXPECT_EQ(after & 0xFFu, static_cast<uint32_t>(kFrames)) << "the last frame";
    EXPECT_EQ(Gestures(), 1);
}

TEST_F(ImageParamKnob, ShiftPressedOrReleasedMidDragGoesOnWithoutAJump)
{
    MakeContinuous();
    Start(0.5f);
    win.harness.Press(CWidgetWindow::At(10, 16));
    win.harness.Drag(CWidgetWindow::At(10, 10));
    // The first 6 pixels are worth 6 / 60 = 0.1.
    EXPECT_NEAR(param.GetValue(), 0.6f, 1e-5);
    // From here on every pixel is worth a tenth; nothing of the first 6 pixels is taken again.
    win.harness.Drag(CWidgetWindow::At(10, 0), EButton::Left, NSShiftKeyMask);
    EXPECT_NEAR(param.GetValue(), 0.6f + 10.0f / 600.0f, 1e-5);
    const float fine = param.GetValue();
    win.harness.Drag(CWidgetWindow::At(10, -6));
    // Without Shift, each pixel is worth 1/60 again, counted from where the fine move stopped.
    EXPECT_NEAR(param.GetValue(), fine + 6.0f / 60.0f, 1e-5);
    win.harness.Release(CWidgetWindow::At(10, -6));
    EXPECT_EQ(Gestures(), 1);
}

TEST_F(ImageParamKnob, KeysMoveByPositionsPagesAndFineSteps)
{
    const struct
    {
        const char* name;
        int positions;
        bool reversed;
        const char* key;
        NSUInteger modifiers;
        // With 11 positions a step is 0.1, and a page is 5 steps, 0.5. Shift moves one tenth of a
        // step. Continuous keys move one pixel of the 60-pixel range. Reversing flips the arrows
        // but not + and -.
        float moved;
    } cases[] = {
        {"up", 11, false, SkinWidgetsTests::kUpKey, 0, 0.1f},
        {"right", 11, false, SkinWidgetsTests::kRightKey, 0, 0.1f},
        {"down", 11, false, SkinWidgetsTests::kDownKey, 0, -0.1f},
        {"left", 11, false, SkinWidgetsTests::kLeftKey, 0, -0.1f},
        {"page up", 11, false, SkinWidgetsTests::kPageUpKey, 0, 0.5f},
        {"page down", 11, false, SkinWidgetsTests::kPageDownKey, 0, -0.5f},
        {"shift up", 11, false, SkinWidgetsTests::kUpKey, NSShiftKeyMask, 0.01f},
        {"plus", 11, false, "+", 0, 0.1f},
        {"minus", 11, false, "-", 0, -0.1f},
        {"reversed plus raises", 11, true, "+", 0, 0.1f},
        {"reversed minus lowers", 11, true, "-", 0, -0.1f},
        {"reversed up lowers", 11, true, SkinWidgetsTests::kUpKey, 0, -0.1f},
        {"continuous up", -1, false, SkinWidgetsTests::kUpKey, 0, 1.0f / 60.0f},
        {"continuous shift up", -1, false, SkinWidgetsTests::kUpKey, NSShiftKeyMask, 1.0f / 600.0f},
        {"another key", 11, false, "x", 0, 0.0f},
    };
    knob->SetFocus(true);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Fine mode lingers after a Shift key's release that still carried Shift.
        knob->GetParamControl().SetFineMode(false);
        knob->GetParamControl().SetStepsCount(c.positions);
        knob->GetParamControl().SetReverse(c.reversed);
        Start(0.5f);
        Key(c.key, c.modifiers);
        EXPECT_NEAR(param.GetValue(), 0.5f + c.moved, 1e-5);
        // Only a move counts as a gesture, so "x" leaves none.
        EXPECT_EQ(Gestures(), c.moved != 0.0f ? 1 : 0);
        EXPECT_FALSE(param.IsCaptured());
    }
}

TEST_F(ImageParamKnob, AKeyGestureLastsUntilTheKeyIsReleased)
{
    knob->GetParamControl().SetStepsCount(11);
    knob->SetFocus(true);
    Start(0.5f);
    // Unlike the button, each press steps at once: two presses take 0.5 to 0.7. One gesture holds
    // until the key goes up.
    win.harness.KeyDown(0, SkinWidgetsTests::kUpKey);
    win.harness.KeyDown(0, SkinWidgetsTests::kUpKey);
    EXPECT_TRUE(param.IsCaptured());
    EXPECT_NEAR(param.GetValue(), 0.7f, 1e-5);
    win.harness.KeyUp(0, SkinWidgetsTests::kUpKey);
    EXPECT_FALSE(param.IsCaptured());
    EXPECT_EQ(Gestures(), 1);
}

// Shift is a key of the knob (it switches fine mode); a character the knob has no use for is not.
TEST_F(ImageParamKnob, AnswersTheArrowsPagesStepCharactersAndShiftOnly)
{
    using EKey = Zindel::GUI::IKeyEvent;
    struct SCase
    {
        int code;
        // -1 where the key has no character.
        int character;
        bool accepted;
    };
    const SCase cases[] = {
        {EKey::kUpKey, -1, true},          {EKey::kDownKey, -1, true},
        {EKey::kLeftKey, -1, true},        {EKey::kRightKey, -1, true},
        {EKey::kPageUpKey, -1, true},      {EKey::kPageDownKey, -1, true},
        {EKey::kShiftKey, -1, true},       {EKey::kCharacterKey, '+', true},
        {EKey::kCharacterKey, '-', true},  {EKey::kCharacterKey, 'D', true},
        {EKey::kCharacterKey, 'd', true},  {EKey::kCharacterKey, 'E', true},
        {EKey::kCharacterKey, 'e', true},  {EKey::kCharacterKey, 'x', false},
        {EKey::kCharacterKey, '*', false},
    };
    auto& keys = knob->GetKeyboardControl();
    for (const SCase& c : cases)
    {
        // Only acceptance is checked here; no event is sent and nothing moves.
        EXPECT_EQ(keys.AcceptsKey(CTestKeyEvent(c.code, c.character)), c.accepted)
            << "key " << c.code << ", character " << c.character;
    }
}

TEST_F(ImageParamKnob, ReleasingShiftDuringADragLeavesTheDragsGestureOpen)
{
    MakeContinuous();
    knob->SetFocus(true);
    Start(0.5f);
    win.harness.Press(CWidgetWindow::At(10, 10));
    // Shift goes down during the drag and comes up before the release. Only the mouse release may
    // end the gesture.
    win.harness.FlagsChanged(NSShiftKeyMask);
    win.harness.Drag(CWidgetWindow::At(10, 0), EButton::Left, NSShiftKeyMask);
    win.harness.FlagsChanged(0);
    EXPECT_TRUE(param.IsCaptured()) << "a Shift release ends only a gesture a key began";
    win.harness.Drag(CWidgetWindow::At(10, -10));
    EXPECT_TRUE(param.IsCaptured());
    win.harness.Release(CWidgetWindow::At(10, -10));
    EXPECT_FALSE(param.IsCaptured());
    EXPECT_EQ(Gestures(), 1);
    for (const std::string& entry : param.log)
    {
        SCOPED_TRACE(entry);
    }
    // The param's own record must open with the gesture and close with it.
    EXPECT_EQ(param.log.front(), "begin");
    EXPECT_EQ(param.log.back(), "end") << "no write outside the gesture";
}

TEST_F(ImageParamKnob, WheelStepsAreOneGestureEach)
{
    const struct
    {
        const char* name;
        int positions;
        int pixelRange;
        CGFloat ticks;
        NSUInteger modifiers;
        // Ticks step like keys: two ticks with 11 positions give 0.2. Continuous ticks count as
        // pixels, so three ticks give 3 / 60. Without a pixel range the continuous case does not
        // move, yet it is still one gesture.
        float moved;
    } cases[] = {
        {"11 positions", 11, 60, 2, 0, 0.2f},
        {"11 positions down", 11, 60, -1, 0, -0.1f},
        {"11 positions with Shift", 11, 60, 1, NSShiftKeyMask, 0.01f},
        {"continuous", -1, 60, 3, 0, 3.0f / 60.0f},
        {"continuous with Shift", -1, 60, 3, NSShiftKeyMask, 3.0f / 600.0f},
        {"continuous without pixel range", -1, 0, 3, 0, 0.0f},
        {"11 positions without pixel range", 11, 0, 1, 0, 0.1f},
    };
    // The wheel turns the focused widget.
    knob->SetFocus(true);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        knob->GetParamControl().SetStepsCount(c.positions);
        knob->SetPixelRange(c.pixelRange);
        Start(0.5f);
        win.harness.Wheel(CWidgetWindow::At(10, 10), 0, c.ticks, c.modifiers);
        EXPECT_NEAR(param.GetValue(), 0.5f + c.moved, 1e-5);
        EXPECT_EQ(Gestures(), 1);
        // Shift on a wheel event must not leave fine mode on.
        EXPECT_FALSE(knob->GetParamControl().IsFineMode());
    }
}

TEST_F(ImageParamKnob, PixelRangeZeroStopsContinuousMovesButNotDiscreteSteps)
{
    knob->SetPixelRange(0);
    knob->SetFocus(true);
    for (const int positions : {-1, 11})
    {
        SCOPED_TRACE(positions);
        knob->GetParamControl().SetStepsCount(positions);
        Start(0.5f);
        // With a pixel range of zero, drags never move in either mode.
        win.harness.DragFromTo(CWidgetWindow::At(10, 10), CWidgetWindow::At(10, -20));
        EXPECT_FLOAT_EQ(param.GetValue(), 0.5f) << "a drag never moves";
        Key(SkinWidgetsTests::kUpKey);
        // A key steps by a position only when the knob has positions. In continuous mode it stays
        // put.
        EXPECT_NEAR(param.GetValue(), positions > 0 ? 0.6f : 0.5f, 1e-5);
    }
}

TEST_F(ImageParamKnob, ResetsByOptionClickRightClickAndTheDKey)
{
    knob->SetFocus(true);
    MakeContinuous();

    Start(0.8f);
    // The Option press resets at once and begins no drag.
    win.harness.Press(CWidgetWindow::At(10, 10), EButton::Left, NSAlternateKeyMask);
    EXPECT_FLOAT_EQ(param.GetValue(), 0.25f);
    EXPECT_FALSE(knob->GetPushableState().IsPushed()) << "no drag, no pushed image";
    // Dragging with Option held moves nothing after the reset.
    win.harness.Drag(CWidgetWindow::At(10, 0), EButton::Left, NSAlternateKeyMask);
    EXPECT_FLOAT_EQ(param.GetValue(), 0.25f);
    win.harness.Release(CWidgetWindow::At(10, 0), EButton::Left, NSAlternateKeyMask);
    EXPECT_EQ(Gestures(), 1);
    EXPECT_EQ(param.log, (std::vector<std::string>{"begin", "set 0.25", "end"}))
        << "the release ends nothing";

    Start(0.8f);
    win.harness.Press(CWidgetWindow::At(10, 10), EButton::Right);
    // The right-button reset keeps its gesture open until the release.
    EXPECT_TRUE(param.IsCaptured());
    EXPECT_FLOAT_EQ(param.GetValue(), 0.25f);
    win.harness.Release(CWidgetWindow::At(10, 10), EButton::Right);
    EXPECT_EQ(Gestures(), 1);

    for (const char* key : {"D", "d"})
    {
        SCOPED_TRACE(key);
        Start(0.8f);
        Key(key);
        EXPECT_FLOAT_EQ(param.GetValue(), 0.25f);
        // Both cases reset the value, and neither opens a gesture.
        EXPECT_EQ(Gestures(), 0) << "the key resets without a gesture";
    }
}

TEST_F(ImageParamKnob, EditWindowOpensAtTheCornerOrThePointerAndASecondReplacesTheFirst)
{
    knob->SetFocus(true);
    Start(0.5f);
    Key("E");
    auto* fromKey = knob->GetKeyboardControl().GetEditDialog();
    ASSERT_NE(fromKey, nullptr);
    // An edit window opened by a key appears at the knob's screen position.
    EXPECT_EQ(fromKey->GetPosition(), knob->GetScreenPosition());
    EXPECT_TRUE(param.IsCaptured()) << "the window holds its gesture";
    Key("e");
    EXPECT_NE(knob->GetKeyboardControl().GetEditDialog(), nullptr);
    EXPECT_TRUE(param.IsCaptured());
    // The second window's gesture is still open, so the count may be unbalanced.
    EXPECT_EQ(Gestures(true), 2) << "the first window's gesture ended before the second began";

    win.harness.Click(CWidgetWindow::At(5, 7));
    // The second press and release carry a click count of 2 and open the window at the pointer.
    win.harness.Press(CWidgetWindow::At(5, 7), EButton::Left, 0, 2);
    win.harness.Release(CWidgetWindow::At(5, 7), EButton::Left, 0, 2);
    auto* fromMouse = knob->GetMouseControl().GetEditDialog();
    ASSERT_NE(fromMouse, nullptr);
    C2DPoint expected = knob->GetScreenPosition();
    expected.x += 5;
    expected.y += 7;
    EXPECT_EQ(fromMouse->GetPosition().x, expected.x);
    // The harness's flip of the content's rows may land the pointer one row off the asked point.
    EXPECT_NEAR(fromMouse->GetPosition().y, expected.y, 1);

    // Every window's gesture ends at the latest when the knob goes.
    win.Remove(*knob);
    knob.reset();
    EXPECT_FALSE(param.IsCaptured());
    // At least two gestures, because the mouse-opened window adds its own.
    EXPECT_GE(Gestures(), 2);
}

TEST_F(ImageParamKnob, DestroyingTheKnobMidDragOrWithItsWindowOpenEndsTheGesture)
{
    for (const bool withWindow : {false, true})
    {
        SCOPED_TRACE(withWindow);
        // The first run resets the knob, so the second run builds a new one with a two-frame strip
        // for state 1 only.
        if (knob == nullptr)
        {
            knob = std::make_unique<CGUIImageParamKnob>(param);
            knob->GetGraphics().SetImage(1, *MakeStrip(1, 2, kKnobFrameSize), nullptr);
            knob->GetGraphics().UpdateSize();
            ASSERT_TRUE(win.Host(*knob));
        }
        Start(0.5f);
        if (withWindow)
        {
            knob->SetFocus(true);
            Key("e");
        }
        else
        {
            win.harness.Press(CWidgetWindow::At(10, 10));
            win.harness.Drag(CWidgetWindow::At(10, 0));
        }
        EXPECT_TRUE(param.IsCaptured());
        win.Remove(*knob);
        knob.reset();
        EXPECT_FALSE(param.IsCaptured());
        // Events that still come for the gone widget find nothing to write to.
        win.harness.Drag(CWidgetWindow::At(10, -10));
        win.harness.Release(CWidgetWindow::At(10, -10));
        win.harness.RunCycle();
        // Start cleared the log, so the count covers this run alone.
        EXPECT_EQ(Gestures(), 1);
    }
}

TEST_F(ImageParamKnob, SixtyFourFramesGiveSixtyFourPositionsEachWithItsFrame)
{
    // The frame count alone also sets the steps count.
    knob->GetGraphics().SetImagesCount(64);
    EXPECT_EQ(knob->GetParamControl().GetStepsCount(), 64);
    knob->SetFocus(true);
    Start(0.0f);
    for (int step = 1; step <= 3; ++step)
    {
        Key(SkinWidgetsTests::kUpKey);
        // 64 positions are 1/63 apart, and each one shows the frame of the same index.
        EXPECT_NEAR(param.GetValue(), step / 63.0f, 1e-5);
        EXPECT_EQ(knob->GetGraphics().GetDrawer().GetFrame(), step);
    }
}

TEST_F(ImageParamKnob, CountsBelowOneShowTheWholeStripAndKeepThePositions)
{
    for (const int count : {0, -5})
    {
        SCOPED_TRACE(count);
        // 11 is set first so that 11 positions exist before the count drops below one.
        knob->GetGraphics().SetImagesCount(11);
        knob->GetGraphics().SetImagesCount(count);
        EXPECT_EQ(knob->GetGraphics().GetImagesCount(), 1);
        EXPECT_EQ(knob->GetGraphics().GetDrawer().GetFrameCount(), 1);
        EXPECT_EQ(knob->GetParamControl().GetStepsCount(), 11) << "the knob still edits in its steps";
        knob->GetGraphics().UpdateSize();
        // The 4-frame strip, 20 x 80, now counts as a single frame.
        EXPECT_EQ(knob->GetSize(), C2DSize(20, 80)) << "the whole strip is the one frame";
        Start(0.0f);
        knob->SetFocus(true);
        Key(SkinWidgetsTests::kUpKey);
        EXPECT_NEAR(param.GetValue(), 0.1f, 1e-5);
        EXPECT_EQ(knob->GetGraphics().GetDrawer().GetFrame(), 0);
        // The knob has focus, so the Focus image is shown.
        EXPECT_EQ(Shown(), FrameColor(PushableWidget::Focus, 0));
    }
}

TEST_F(ImageParamKnob, ValuesThatAreNotNumbersOrInfiniteShowAFrameOfTheStrip)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const float value : {nan, inf, -inf})
    {
        SCOPED_TRACE(value);
        // The qualified call goes straight to CCaptureParam::SetValue, skipping virtual dispatch
        // to any override in CRecordingParam.
        param.CCaptureParam::SetValue(value);
        const int frame = knob->GetGraphics().GetDrawer().GetFrame();
        EXPECT_GE(frame, 0);
        EXPECT_LT(frame, kFrames);
        // The pixel must show the first or last Normal frame, not some other colour.
        const uint32_t shown = Shown();
        EXPECT_TRUE(shown == FrameColor(PushableWidget::Normal, 0) ||
                    shown == FrameColor(PushableWidget::Normal, kFrames - 1))
            << std::hex << shown;
    }
}
