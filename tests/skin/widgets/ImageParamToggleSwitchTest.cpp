// Tests of the image parameter toggle switch driven through a window: on while held by the mouse or a key,
// off when let go or left, the picture of each state, a disabled control and a switch gone while held.
#include "ImageWidgetsTestSupport.h"

#include "skin/widgets/CGUIImageParamToggleSwitch.h"

#include <memory>
#include <string>
#include <vector>

namespace
{

using SkinWidgetsTests::CRecordingParam;
using SkinWidgetsTests::CWidgetWindow;
using SkinWidgetsTests::FrameColor;
using SkinWidgetsTests::MakeFilled;
using SkinWidgetsTests::TParamLog;
using SkinWidgetsTests::ValueText;
using Zindel::Core::C2DSize;
using Zindel::DataModel::GUIWidgets::CGUIImageParamToggleSwitch;
namespace PushableWidget = Zindel::DataModel::GUIWidgets::PushableWidget;
using TLog = std::vector<std::string>;

// A switch over a parameter of [-2, 6] in a window, a 20 x 20 picture per state whose colour names it.
class ImageParamToggleSwitch : public ::testing::Test
{
protected:
    // Each state's picture is coloured FrameColor(state, 0), so Shown can read the state back from
    // one pixel.
    ImageParamToggleSwitch()
    {
        toggle = std::make_unique<CGUIImageParamToggleSwitch>(param);
        for (int state = 0; state < PushableWidget::kStateCount; ++state)
        {
            toggle->GetGraphics().SetImage(state, *MakeFilled(C2DSize(20, 20), FrameColor(state, 0)),
                                           nullptr);
        }
        // The switch is sized to its 20 x 20 pictures. Points the tests use, such as (60, y) and
        // (100, 100), therefore lie outside it.
        toggle->GetGraphics().FitSizeToImages();
        toggle->SetSize(toggle->GetGraphics().GetSize());
    }
    void SetUp() override { ASSERT_TRUE(win.Host(*toggle)); }
    // The toggle is null after a test that destroyed it while held. Every test, including that
    // one, must end with no gesture open.
    void TearDown() override
    {
        if (toggle != nullptr)
        {
            win.Remove(*toggle);
            toggle.reset();
        }
        EXPECT_FALSE(param.IsCaptured()) << "no gesture stays open";
    }
    // The pointer is parked at (100, 100), off the switch, so each run starts with no hover, no
    // double click and an empty log.
    void Start()
    {
        win.Pause();
        win.harness.MoveTo(CWidgetWindow::At(100, 100));
        log.heard.clear();
    }
    // FrameColor puts state + 1 in the third byte from the bottom, so shifting right by 16,
    // masking and subtracting 1 gives the state shown at (10, 10).
    int Shown()
    {
        win.harness.RunCycle();
        return static_cast<int>((win.harness.Pixel(CWidgetWindow::At(10, 10)) >> 16 & 0xFF) - 1);
    }

    // This is the first member, so its baseline is taken before the window and switch exist, and
    // its check runs after all of them are destroyed.
    struct SLiveCheck
    {
        ~SLiveCheck() { EXPECT_EQ(ZindelCFLiveObjectCount(), live) << "every view and bitmap is released"; }
        long live = ZindelTesting::LiveObjectsBaseline();
    } m_liveCheck;
    CRecordingParam param{-2.0f, 6.0f, -2.0f};
    TParamLog log{param, ValueText};
    CWidgetWindow win;
    std::unique_ptr<CGUIImageParamToggleSwitch> toggle;
};

// One complete hold: the value goes to the top of [-2, 6], returns to the bottom, and the gesture
// ends.
const TLog kOnAndOff = {"begin", "value 6", "value -2", "end"};

} // namespace

TEST(ImageParamToggleSwitchDefaults, HasTwoPositionsAndTakesFocus)
{
    CRecordingParam param{0.0f, 1.0f, 0.0f};
    CGUIImageParamToggleSwitch toggle(param);
    EXPECT_EQ(toggle.GetParamControl().GetStepsCount(), 2);
    EXPECT_TRUE(toggle.IsAutoFocus());
    EXPECT_FALSE(toggle.GetUserControl().IsOn());
}

// The value stays at 6 only while the button is held. After the release the pointer is still over
// the switch, so it shows hover rather than normal.
TEST_F(ImageParamToggleSwitch, IsAtTheTopWhileHeldAndShowsPushed)
{
    Start();
    win.harness.MoveTo(CWidgetWindow::At(5, 5));
    win.harness.Press(CWidgetWindow::At(5, 5));
    EXPECT_EQ(param.GetValue(), 6.0f);
    EXPECT_EQ(Shown(), PushableWidget::Pushed);
    win.harness.Release(CWidgetWindow::At(5, 5));
    EXPECT_EQ(param.GetValue(), -2.0f);
    EXPECT_EQ(Shown(), PushableWidget::Hover);
    EXPECT_EQ(log.heard, kOnAndOff);
}

// Dragging off the switch ends the hold as if it were released. Dragging back on starts a new
// gesture, and leaving again ends that one. The release itself, on or off the switch, adds no
// entry.
TEST_F(ImageParamToggleSwitch, LeavingWhileHeldLetsGoAndComingBackHoldsAgain)
{
    const struct
    {
        const char* name;
        std::vector<int> dragXs; // the pointer's path while held, ending where it is released
        TLog heard;
    } cases[] = {
        {"released outside", {60}, kOnAndOff},
        {"left and came back",
         {60, 5},
         {"begin", "value 6", "value -2", "end", "begin", "value 6", "value -2", "end"}},
        {"left, came back, left again",
         {60, 5, 60},
         {"begin", "value 6", "value -2", "end", "begin", "value 6", "value -2", "end"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Start();
        win.harness.MoveTo(CWidgetWindow::At(5, 5));
        win.harness.Press(CWidgetWindow::At(5, 5));
        for (const int x : c.dragXs)
        {
            win.harness.Drag(CWidgetWindow::At(x, 5));
        }
        win.harness.Release(CWidgetWindow::At(c.dragXs.back(), 5));
        EXPECT_EQ(log.heard, c.heard);
        // Moving back over the switch after the release must not start a hold.
        win.harness.MoveTo(CWidgetWindow::At(5, 5));
        EXPECT_FALSE(param.IsCaptured()) << "coming back after the release holds nothing";
    }
}

// The second press carries a click count of 2, yet it must give its own begin, values and end,
// like the first click.
TEST_F(ImageParamToggleSwitch, ADoubleClickIsTwoWholePresses)
{
    Start();
    win.harness.Click(CWidgetWindow::At(5, 5));
    win.harness.Press(CWidgetWindow::At(5, 5), ZindelTesting::CWindowHarness::EButton::Left, 0, 2);
    win.harness.Release(CWidgetWindow::At(5, 5), ZindelTesting::CWindowHarness::EButton::Left, 0, 2);
    TLog twice = kOnAndOff;
    twice.insert(twice.end(), kOnAndOff.begin(), kOnAndOff.end());
    EXPECT_EQ(log.heard, twice);
}

// Each listed key holds the switch from key down to key up. A repeated key down while the switch
// is on writes nothing more.
TEST_F(ImageParamToggleSwitch, KeysHoldItOnUntilReleasedAndFocusLossKeepsItOn)
{
    toggle->SetFocus(true);
    for (const char* key :
         {"\r", SkinWidgetsTests::kUpKey, SkinWidgetsTests::kDownKey, SkinWidgetsTests::kLeftKey,
          SkinWidgetsTests::kRightKey, SkinWidgetsTests::kPageUpKey, SkinWidgetsTests::kPageDownKey})
    {
        SCOPED_TRACE(testing::PrintToString(std::string(key)));
        Start();
        win.harness.KeyDown(0, key);
        win.harness.KeyDown(0, key);
        EXPECT_EQ(param.GetValue(), 6.0f);
        EXPECT_EQ((TLog{"begin", "value 6"}), log.heard) << "a second press while on changes nothing";
        win.harness.KeyUp(0, key);
        EXPECT_EQ(log.heard, kOnAndOff);
    }
    Start();
    win.harness.Key(0, " ");
    EXPECT_TRUE(log.heard.empty()) << "Space is not a key of the switch";

    // The key is held across a loss of focus and released after focus returns. The release still
    // turns the switch off, so focus loss alone never ends the hold.
    win.harness.KeyDown(36, "\r");
    toggle->SetFocus(false);
    EXPECT_TRUE(toggle->GetUserControl().IsOn()) << "focus loss does not let go";
    toggle->SetFocus(true);
    win.harness.KeyUp(36, "\r");
    EXPECT_EQ(param.GetValue(), -2.0f);
}

// The pointer leaves and comes back while the key is held. The hold still ends at the key's
// release with one gesture, and the return does not start another.
TEST_F(ImageParamToggleSwitch, AKeyHoldThePointerCarriedOutIsOverAfterTheKeysRelease)
{
    toggle->SetFocus(true);
    Start();
    win.harness.MoveTo(CWidgetWindow::At(5, 5));
    win.harness.KeyDown(36, "\r");
    win.harness.MoveTo(CWidgetWindow::At(100, 100));
    win.harness.KeyUp(36, "\r");
    win.harness.MoveTo(CWidgetWindow::At(5, 5));
    EXPECT_FALSE(toggle->GetUserControl().IsOn());
    EXPECT_EQ(log.heard, kOnAndOff);
}

// With the parameter control disabled, a press still opens and closes a gesture and shows pushed,
// but writes no value. Disabling the widget itself is what shows the disabled picture.
TEST_F(ImageParamToggleSwitch, ADisabledControlWritesNothingWhileADisabledWidgetShowsDisabled)
{
    toggle->GetParamControl().SetEnabled(false);
    Start();
    win.harness.MoveTo(CWidgetWindow::At(5, 5));
    win.harness.Press(CWidgetWindow::At(5, 5));
    EXPECT_EQ(Shown(), PushableWidget::Pushed) << "the switch still looks held";
    win.harness.Release(CWidgetWindow::At(5, 5));
    EXPECT_EQ(param.GetValue(), -2.0f);
    EXPECT_EQ((TLog{"begin", "end"}), log.heard);

    toggle->GetParamControl().SetEnabled(true);
    toggle->SetEnabled(false);
    EXPECT_EQ(Shown(), PushableWidget::Disabled);
}

// The switch is destroyed while the mouse is down. Its gesture must already be closed with the
// value back at -2, and the later release must add nothing.
TEST_F(ImageParamToggleSwitch, ASwitchGoneWhileHeldLetsGoFirst)
{
    Start();
    win.harness.MoveTo(CWidgetWindow::At(5, 5));
    win.harness.Press(CWidgetWindow::At(5, 5));
    win.Remove(*toggle);
    toggle.reset();
    win.harness.Release(CWidgetWindow::At(5, 5));
    EXPECT_EQ(log.heard, kOnAndOff);
}
