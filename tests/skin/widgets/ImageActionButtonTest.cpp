// Tests of the image action button driven through a window: when its action runs, the picture of each
// state, and how it follows the enabled state of the action it is connected to.
#include "ImageWidgetsTestSupport.h"

#include "skin/widgets/CGUIImageActionButton.h"

#include "core/events/TCommand.h"
#include "datamodel/actions/CAction.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

using SkinWidgetsTests::CWidgetWindow;
using SkinWidgetsTests::MakeFilled;
using Zindel::Core::C2DSize;
using Zindel::DataModel::GUIWidgets::CGUIImageActionButton;
using Zindel::DataModel::Objects::CAction;
namespace PushableWidget = Zindel::DataModel::GUIWidgets::PushableWidget;

// The colour of a state's picture.
uint32_t StateColor(int state)
{
    // Each state gets its own opaque colour, with state + 1 in the third byte from the bottom:
    // state 0 gives 0xFF010040 and state 1 gives 0xFF020040.
    return 0xFF000000u | static_cast<uint32_t>(state + 1) << 16 | 0x40u;
}

// An action that counts its runs.
class CCountingAction : public CAction
{
public:
    // The command calls Run on this object, so every run the button triggers shows up in runs.
    CCountingAction() : CAction(new Zindel::Core::TCommand<CCountingAction>(*this, &CCountingAction::Run), 1)
    {
    }
    int runs = 0;

private:
    void Run() { ++runs; }
};

// A 30 x 20 button over a counting action in a window, with one plain picture per state.
class ImageActionButton : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int state = 0; state < PushableWidget::kStateCount; ++state)
        {
            button->GetGraphics().SetImage(state, *MakeFilled(C2DSize(30, 20), StateColor(state)), nullptr);
        }
        // Every picture is 30 x 20, so the button is sized to 30 x 20 and the point (5, 5) lies
        // inside it.
        button->GetGraphics().FitSizeToImages();
        button->SetSize(button->GetGraphics().GetSize());
        ASSERT_TRUE(win.Host(*button));
    }
    void TearDown() override
    {
        // The button is removed from the window before it is destroyed; RunUntilIdle then lets
        // deferred releases finish before the live-object check runs.
        win.Remove(*button);
        button.reset();
        ZindelTesting::RunUntilIdle();
    }
    uint32_t Shown()
    {
        // One cycle lets the window redraw, so that the pixel read reflects the latest state.
        win.harness.RunCycle();
        return win.harness.Pixel(CWidgetWindow::At(5, 5));
    }
    PushableWidget::EStateValue State() { return button->GetPushableState().GetValue(); }

    struct SLiveCheck
    {
        ~SLiveCheck() { EXPECT_EQ(ZindelCFLiveObjectCount(), live) << "every view and bitmap is released"; }
        // Declared first among the members, so it is destroyed last: the count is compared after
        // the button, window and action are gone, against a baseline taken before any of them
        // existed.
        long live = ZindelTesting::LiveObjectsBaseline();
    } m_liveCheck;
    CCountingAction action;
    CWidgetWindow win;
    std::unique_ptr<CGUIImageActionButton> button = std::make_unique<CGUIImageActionButton>(action);
};

} // namespace

TEST_F(ImageActionButton, RunsOncePerClickThatEndsOverTheButton)
{
    using THarness = ZindelTesting::CWindowHarness;
    const NSPoint inside = CWidgetWindow::At(5, 5);
    const NSPoint outside = CWidgetWindow::At(100, 100);
    const struct
    {
        const char* name;
        std::function<void(const THarness&)> gesture;
        int runs;
    } cases[] = {
        {"click inside", [&](const THarness& h) { h.Click(inside); }, 1},
        {"released outside",
         [&](const THarness& h)
         {
             h.Press(inside);
             h.Drag(outside);
             h.Release(outside);
         },
         0},
        {"left and came back",
         [&](const THarness& h)
         {
             h.Press(inside);
             h.Drag(outside);
             h.Drag(inside);
             h.Release(inside);
         },
         1},
        {"double click",
         [&](const THarness& h)
         {
             h.Click(inside);
             h.Click(inside);
         },
         2},
        {"right click", [&](const THarness& h) { h.Click(inside, THarness::EButton::Right); }, 0},
        {"Return", [](const THarness& h) { h.Key(36, "\r"); }, 1},
        {"Space", [](const THarness& h) { h.Key(49, " "); }, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        win.Pause();
        // The pointer starts outside, so no gesture begins with the button already hovered.
        win.harness.MoveTo(outside);
        // Focus is set so that the key cases reach the button.
        button->SetFocus(true);
        action.runs = 0;
        c.gesture(win.harness);
        EXPECT_EQ(action.runs, c.runs);
        // Whatever the gesture, including one released outside or a right click, the button must
        // end up released.
        EXPECT_FALSE(button->GetPushableState().IsPushed()) << "released after every gesture";
    }
}

TEST_F(ImageActionButton, ShowsThePushedPictureOnlyWhileHeldOverIt)
{
    win.harness.MoveTo(CWidgetWindow::At(5, 5));
    EXPECT_EQ(Shown(), StateColor(PushableWidget::Hover));
    win.harness.Press(CWidgetWindow::At(5, 5));
    EXPECT_EQ(Shown(), StateColor(PushableWidget::Pushed));
    win.harness.Drag(CWidgetWindow::At(100, 100));
    // Leaving while held drops the button to Focus rather than Hover, because the press gave it
    // focus.
    EXPECT_EQ(State(), PushableWidget::Focus) << "released on leaving, focused by the click";
    win.harness.Drag(CWidgetWindow::At(5, 5));
    EXPECT_EQ(Shown(), StateColor(PushableWidget::Pushed)) << "pushed again on coming back";
    win.harness.Release(CWidgetWindow::At(5, 5));
    EXPECT_EQ(Shown(), StateColor(PushableWidget::Hover));
    EXPECT_EQ(action.runs, 1);
}

TEST_F(ImageActionButton, FollowsTheEnabledStateOfItsAction)
{
    action.SetEnabled(false);
    EXPECT_FALSE(button->IsEnabled());
    // Disabling the action takes effect at once, both in the button's enabled state and in the
    // picture shown.
    EXPECT_EQ(Shown(), StateColor(PushableWidget::Disabled));
    win.harness.Click(CWidgetWindow::At(5, 5));
    EXPECT_EQ(action.runs, 0) << "a disabled button ignores clicks";
    EXPECT_EQ(Shown(), StateColor(PushableWidget::Disabled));

    action.SetEnabled(true);
    EXPECT_TRUE(button->IsEnabled());
    win.Pause();
    win.harness.Click(CWidgetWindow::At(5, 5));
    EXPECT_EQ(action.runs, 1);
}

TEST_F(ImageActionButton, ConnectingAnotherActionMovesEverythingToIt)
{
    CCountingAction other;
    other.SetEnabled(false);
    // Connecting the new action also copies its disabled state onto the button straight away.
    button->GetActionHolder().Connect(&other);
    EXPECT_FALSE(button->IsEnabled()) << "the new action's state is taken at once";

    // The old action ends up enabled, so a button still wired to it would show as enabled here.
    action.SetEnabled(true);
    action.SetEnabled(false);
    action.SetEnabled(true);
    EXPECT_FALSE(button->IsEnabled()) << "the old action no longer drives the button";

    other.SetEnabled(true);
    EXPECT_TRUE(button->IsEnabled());
    win.harness.Click(CWidgetWindow::At(5, 5));
    EXPECT_EQ(other.runs, 1);
    EXPECT_EQ(action.runs, 0);

    // Connecting null leaves the current action in place instead of clearing it.
    button->GetActionHolder().Connect(nullptr);
    EXPECT_EQ(&button->GetActionHolder().Get(), &other) << "null is refused";
    // The other action goes first.
    button->GetActionHolder().Connect(&action);
}
