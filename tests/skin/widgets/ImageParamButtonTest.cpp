// Tests of the image parameter button driven through a window: steps at the release, looping, leaving
// while held, resets, keys, the frame it shows and what it does with bad counts or when it goes while held.
#include "ImageWidgetsTestSupport.h"

#include "skin/widgets/CGUIImageParamButton.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

using SkinWidgetsTests::CountGestures;
using SkinWidgetsTests::CRecordingParam;
using SkinWidgetsTests::CWidgetWindow;
using SkinWidgetsTests::FrameColor;
using SkinWidgetsTests::MakeStrip;
using SkinWidgetsTests::TParamLog;
using SkinWidgetsTests::ValueText;
using Zindel::Core::C2DSize;
using Zindel::DataModel::GUIWidgets::CGUIImageParamButton;
namespace PushableWidget = Zindel::DataModel::GUIWidgets::PushableWidget;
using EButton = ZindelTesting::CWindowHarness::EButton;

// MakeStrip stacks frames vertically. With four frames and a frame count below one, the whole
// strip measures 20 x 80. Shown samples (10, 10), inside the first frame's area.
const C2DSize kFrameSize(20, 20);

// A button over a real parameter of [0, 1] (default 0.25) in a window; `frames` frames of 20 x 20 per
// state, so a pixel tells the state and the frame shown, and as many positions.
class ImageParamButton : public ::testing::Test
{
protected:
    // The default is set before the button is made, and it is the value that resets return to.
    ImageParamButton()
    {
        param.GetParamInfo().SetDefault(0.25f);
        button = std::make_unique<CGUIImageParamButton>(param);
    }
    void SetUp() override
    {
        // Two frames give two positions. An ASSERT failing in SetUp skips the test body.
        SetFrames(2);
        ASSERT_TRUE(win.Host(*button));
    }
    void TearDown() override
    {
        // The button may already be gone, as in the destroyed-while-held test. Removing it from
        // the window comes before destroying it.
        if (button != nullptr)
        {
            win.Remove(*button);
            button.reset();
        }
        EXPECT_FALSE(param.IsCaptured()) << "no gesture stays open";
    }

    void SetFrames(int frames)
    {
        auto& graphics = button->GetGraphics();
        // The frame count is set first, and each of the states gets a strip with that many frames.
        // UpdateSize then recomputes the drawer's size, which the button copies.
        graphics.SetImagesCount(frames);
        for (int state = 0; state < PushableWidget::kStateCount; ++state)
        {
            graphics.SetImage(state, *MakeStrip(state, frames, kFrameSize), nullptr);
        }
        graphics.UpdateSize();
        button->SetSize(graphics.GetSize());
    }
    void Start(float value)
    {
        win.Pause();
        param.SetValue(value);
        // Only what the following action causes is left in the log.
        log.heard.clear();
    }
    // The default point (5, 5) lies inside the 20 x 20 button.
    void Click(int x = 5, int y = 5, EButton which = EButton::Left, NSUInteger modifiers = 0)
    {
        win.Pause();
        win.harness.Click(CWidgetWindow::At(x, y), which, modifiers);
    }
    int Gestures() const
    {
        bool balanced = false;
        // CountGestures clears `balanced` when a gesture stays open or begins inside another.
        const int count = CountGestures(log.heard, balanced);
        EXPECT_TRUE(balanced) << "every gesture ends, none inside another";
        return count;
    }
    uint32_t Shown()
    {
        // A cycle is run first so that pending redraws are painted before the pixel is read.
        win.harness.RunCycle();
        return win.harness.Pixel(CWidgetWindow::At(10, 10));
    }
    void Key(const char* characters) { win.harness.Key(0, characters); }

    // Members are destroyed in reverse order, so this check, declared first, runs after the
    // button, window, log and param are gone. The baseline is taken when the fixture is built.
    struct SLiveCheck
    {
        ~SLiveCheck() { EXPECT_EQ(ZindelCFLiveObjectCount(), live) << "every view and bitmap is released"; }
        long live = ZindelTesting::LiveObjectsBaseline();
    } m_liveCheck;
    // The arguments are the range's ends, then the starting value.
    CRecordingParam param{0.0f, 1.0f, 0.0f};
    // The log records gestures and writes as text, for example "begin", "value 1", "end".
    TParamLog log{param, ValueText};
    CWidgetWindow win;
    std::unique_ptr<CGUIImageParamButton> button;
};

} // namespace

TEST(ImageParamButtonDefaults, LoopsTakesFocusAndShowsTwoFramesOfFiveStrips)
{
    CRecordingParam param{0.0f, 1.0f, 1.0f};
    CGUIImageParamButton button(param);
    EXPECT_TRUE(button.GetUserControl().IsLoop());
    EXPECT_TRUE(button.IsAutoFocus());
    EXPECT_EQ(button.GetParamControl().GetStepsCount(), 2);
    EXPECT_EQ(button.GetGraphics().GetDrawer().GetCatalog().GetCount(), PushableWidget::kStateCount);
    // At value 1 of two frames the drawer shows frame 1.
    EXPECT_EQ(button.GetGraphics().GetDrawer().GetFrame(), 1);
    // The mouse and keyboard targets are both the user control.
    EXPECT_EQ(&button.GetMouseTarget(), static_cast<Zindel::GUI::IMouseTarget*>(&button.GetUserControl()));
    EXPECT_EQ(&button.GetKeyboardTarget(),
              static_cast<Zindel::GUI::IKeyboardTarget*>(&button.GetUserControl()));
}

// Five positions are 0, 0.25, 0.5, 0.75 and 1. Starting from 0.3, 0.3 x 4 = 1.2 rounds to index 1,
// so the next position is 0.5. Without loop the last position stays.
TEST_F(ImageParamButton, EachClickStepsToTheNextPositionInOneGesture)
{
    const struct
    {
        const char* name;
        int positions;
        bool loop;
        float start;
        std::vector<float> afterEachClick;
    } cases[] = {
        {"two positions toggle while looping", 2, true, 0.0f, {1.0f, 0.0f, 1.0f}},
        {"two positions stop at the last without loop", 2, false, 0.0f, {1.0f, 1.0f, 1.0f}},
        {"five positions from the middle", 5, true, 0.5f, {0.75f, 1.0f, 0.0f}},
        {"the last of five wraps to the first", 5, true, 1.0f, {0.0f}},
        {"between positions: 0.3 counts as index 1", 5, true, 0.3f, {0.5f}},
        {"the last of five stays without loop", 5, false, 1.0f, {1.0f}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // SetFrames also sets the position count, so it runs before the loop flag and the start
        // value.
        SetFrames(c.positions);
        button->SetLoop(c.loop);
        Start(c.start);
        for (const float expected : c.afterEachClick)
        {
            Click();
            EXPECT_FLOAT_EQ(param.GetValue(), expected);
        }
        // Each click is one gesture, including those that leave the value unchanged at the end.
        EXPECT_EQ(Gestures(), static_cast<int>(c.afterEachClick.size()));
    }
}

TEST_F(ImageParamButton, StepsAtTheReleaseAndShowsPushedWhileHeld)
{
    Start(0.0f);
    EXPECT_EQ(Shown(), FrameColor(PushableWidget::Normal, 0));
    win.harness.Press(CWidgetWindow::At(5, 5));
    EXPECT_EQ(param.GetValue(), 0.0f) << "nothing moves before the release";
    EXPECT_TRUE(param.IsCaptured());
    EXPECT_EQ(Shown(), FrameColor(PushableWidget::Pushed, 0));
    win.harness.Release(CWidgetWindow::At(5, 5));
    // Hover because the pointer is still over the button, and frame 1 because the value is now 1.
    EXPECT_EQ(Shown(), FrameColor(PushableWidget::Hover, 1));
    EXPECT_EQ(log.heard, (std::vector<std::string>{"begin", "value 1", "end"}));
}

TEST_F(ImageParamButton, LeavingWhileHeldEndsTheGestureAndOnlyAReleaseInsideSteps)
{
    const struct
    {
        const char* name;
        // x = 60 is outside the 20-wide button. Leaving ends the gesture; coming back while still
        // held begins a second one, and a release inside it steps.
        std::vector<int> dragXs; // the pointer's path while held, ending where it is released
        float value;
        int gestures;
    } cases[] = {
        {"released outside", {60}, 0.0f, 1},
        {"left and came back", {60, 5}, 1.0f, 2},
        {"left, came back, left again", {60, 5, 60}, 0.0f, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Start(0.0f);
        win.harness.MoveTo(CWidgetWindow::At(5, 5));
        win.harness.Press(CWidgetWindow::At(5, 5));
        for (const int x : c.dragXs)
        {
            win.harness.Drag(CWidgetWindow::At(x, 5));
        }
        win.harness.Release(CWidgetWindow::At(c.dragXs.back(), 5));
        EXPECT_FLOAT_EQ(param.GetValue(), c.value);
        EXPECT_EQ(Gestures(), c.gestures);
        EXPECT_FALSE(button->GetPushableState().IsPushed());
        // Coming back after the release must press nothing.
        win.harness.MoveTo(CWidgetWindow::At(5, 5));
        EXPECT_FALSE(param.IsCaptured()) << "coming back after the release presses nothing";
        // The pointer leaves so that the next case starts from outside.
        win.harness.MoveTo(CWidgetWindow::At(100, 100));
    }
}

TEST_F(ImageParamButton, EachClickOfADoubleClickStepsOnce)
{
    SetFrames(5);
    Start(0.0f);
    win.harness.Click(CWidgetWindow::At(5, 5));
    // The second press and release carry a click count of 2. Each still steps: 0 to 0.25 to 0.5.
    win.harness.Press(CWidgetWindow::At(5, 5), EButton::Left, 0, 2);
    win.harness.Release(CWidgetWindow::At(5, 5), EButton::Left, 0, 2);
    EXPECT_FLOAT_EQ(param.GetValue(), 0.5f);
    EXPECT_EQ(Gestures(), 2);
}

TEST_F(ImageParamButton, OptionClickRightClickAndLowerCaseDResetWithoutAStep)
{
    SetFrames(5);
    // Focus is needed so that key events reach the button.
    button->SetFocus(true);
    const struct
    {
        const char* name;
        std::function<void()> act;
        float value;
        int gestures;
    } cases[] = {
        {"Option-click", [this] { Click(5, 5, EButton::Left, NSAlternateKeyMask); }, 0.25f, 1},
        {"right click", [this] { Click(5, 5, EButton::Right); }, 0.25f, 1},
        {"d", [this] { Key("d"); }, 0.25f, 0},
        {"D is not a key of the button", [this] { Key("D"); }, 0.75f, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Start(0.75f);
        c.act();
        EXPECT_FLOAT_EQ(param.GetValue(), c.value);
        EXPECT_EQ(Gestures(), c.gestures);
    }
}

TEST_F(ImageParamButton, ReturnArrowsAndPageKeysStepForwardAtTheirRelease)
{
    SetFrames(5);
    button->SetFocus(true);
    for (const char* key :
         {"\r", SkinWidgetsTests::kUpKey, SkinWidgetsTests::kDownKey, SkinWidgetsTests::kLeftKey,
          SkinWidgetsTests::kRightKey, SkinWidgetsTests::kPageUpKey, SkinWidgetsTests::kPageDownKey})
    {
        SCOPED_TRACE(testing::PrintToString(std::string(key)));
        Start(0.25f);
        // A second KeyDown before the KeyUp stands for a key repeat. The step happens once, at the
        // release: 0.25 to 0.5.
        win.harness.KeyDown(0, key);
        win.harness.KeyDown(0, key);
        EXPECT_FLOAT_EQ(param.GetValue(), 0.25f) << "a held key steps at its release";
        win.harness.KeyUp(0, key);
        EXPECT_FLOAT_EQ(param.GetValue(), 0.5f) << "a repeated press steps once";
        EXPECT_EQ(Gestures(), 1);
    }
    Start(0.25f);
    Key(" ");
    EXPECT_FLOAT_EQ(param.GetValue(), 0.25f) << "Space is not a key of the button";
}

TEST_F(ImageParamButton, AKeyPressThePointerCarriedOutIsOverAfterTheKeysRelease)
{
    button->SetFocus(true);
    Start(0.0f);
    // The key goes down with the pointer over the button, and the pointer leaves before the key
    // goes up. The gesture ends without a step.
    win.harness.MoveTo(CWidgetWindow::At(5, 5));
    win.harness.KeyDown(36, "\r");
    win.harness.MoveTo(CWidgetWindow::At(100, 100));
    win.harness.KeyUp(36, "\r");
    win.harness.MoveTo(CWidgetWindow::At(5, 5));
    EXPECT_FALSE(param.IsCaptured());
    EXPECT_FALSE(button->GetPushableState().IsPushed());
    EXPECT_EQ(param.GetValue(), 0.0f);
    EXPECT_EQ(Gestures(), 1);
}

TEST_F(ImageParamButton, ShiftClickStepsByTheFinePosition)
{
    SetFrames(3);
    Start(0.0f);
    // With three positions and the fine factor of ten, 2 intervals become 20, so one step is 1 /
    // 20.
    Click(5, 5, EButton::Left, NSShiftKeyMask);
    EXPECT_FLOAT_EQ(param.GetValue(), 0.05f) << "2 x 10 + 1 positions";
    Click();
    EXPECT_FLOAT_EQ(param.GetValue(), 0.5f) << "back to three positions: 0.05 rounds to 0, then steps";
}

TEST_F(ImageParamButton, ContinuousOrSinglePositionParametersAreNeverMovedByAClick)
{
    for (const int positions : {-1, 1})
    {
        SCOPED_TRACE(positions);
        // -1 means continuous and 1 means a single position. In both cases the press still pushes,
        // but the release writes nothing.
        button->GetParamControl().SetStepsCount(positions);
        Start(0.6f);
        win.harness.Press(CWidgetWindow::At(5, 5));
        EXPECT_EQ(button->GetPushableState().GetValue(), PushableWidget::Pushed);
        win.harness.Release(CWidgetWindow::At(5, 5));
        EXPECT_EQ(Gestures(), 1);
        EXPECT_EQ(log.heard.size(), 2u) << "a gesture without a write";
    }
}

TEST_F(ImageParamButton, FrameCountsBelowOneShowTheWholeStripAndKeepThePositions)
{
    for (const int count : {0, -3})
    {
        SCOPED_TRACE(count);
        SetFrames(4);
        // SetFrames(4) has already set four positions. Dropping the frame count afterwards leaves
        // them, so one click moves 0 to 1/3.
        button->GetGraphics().SetImagesCount(count);
        button->GetGraphics().UpdateSize();
        EXPECT_EQ(button->GetGraphics().GetDrawer().GetFrameCount(), 1);
        EXPECT_EQ(button->GetParamControl().GetStepsCount(), 4);
        EXPECT_EQ(button->GetGraphics().GetSize(), C2DSize(20, 80));
        Start(0.0f);
        Click();
        EXPECT_NEAR(param.GetValue(), 1.0f / 3.0f, 1e-6);
        // With one frame left, frame 0 is shown whatever the value.
        EXPECT_EQ(Shown(), FrameColor(PushableWidget::Hover, 0));
    }
}

TEST_F(ImageParamButton, ADisabledOrDestroyedButtonEndsTheGestureItsPressBegan)
{
    Start(0.0f);
    win.harness.Press(CWidgetWindow::At(5, 5));
    // The button is disabled while held. It shows the Disabled image, and the later release must
    // close the gesture.
    button->SetEnabled(false);
    EXPECT_EQ(Shown(), FrameColor(PushableWidget::Disabled, 0));
    win.harness.Release(CWidgetWindow::At(5, 5));
    EXPECT_FALSE(param.IsCaptured()) << "disabled while held";
    button->SetEnabled(true);

    Start(0.0f);
    win.harness.Press(CWidgetWindow::At(5, 5));
    // It is removed from the window before destruction, as TearDown does, and TearDown then skips
    // it because it is null.
    win.Remove(*button);
    button.reset();
    EXPECT_FALSE(param.IsCaptured()) << "destroyed while held";
    EXPECT_EQ(param.GetValue(), 0.0f);
    // This release finds no button and adds no gesture.
    win.harness.Release(CWidgetWindow::At(5, 5));
    EXPECT_EQ(Gestures(), 1);
}
