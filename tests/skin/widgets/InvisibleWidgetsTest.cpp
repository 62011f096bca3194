// Tests of the invisible parameter button and toggle switch in a window: they take the mouse over their
// whole rectangle, behave as their visible twins and leave what lies under them as it is.
#include "ImageWidgetsTestSupport.h"

#include "skin/widgets/CGUIInvisibleParamButton.h"
#include "skin/widgets/CGUIInvisibleParamToggleSwitch.h"

#include <memory>
#include <string>
#include <vector>

namespace
{

using SkinWidgetsTests::CRecordingParam;
using SkinWidgetsTests::CWidgetWindow;
using SkinWidgetsTests::kBackground;
using SkinWidgetsTests::TParamLog;
using SkinWidgetsTests::ValueText;
using Zindel::Core::C2DSize;
using Zindel::DataModel::GUIWidgets::CGUIInvisibleParamButton;
using Zindel::DataModel::GUIWidgets::CGUIInvisibleParamToggleSwitch;
namespace PushableWidget = Zindel::DataModel::GUIWidgets::PushableWidget;

// A 40 x 20 invisible button over a two-position parameter, in a window whose background shows through.
class InvisibleParamButton : public ::testing::Test
{
protected:
    // Two steps make one click move the parameter from 0 to 1, which is how the tests detect a
    // hit.
    InvisibleParamButton()
    {
        button->GetParamControl().SetStepsCount(2);
        button->SetSize(C2DSize(40, 20));
    }
    void SetUp() override { ASSERT_TRUE(win.Host(*button)); }
    // The button is taken out of the window before it is destroyed, because the window does not
    // own it.
    void TearDown() override
    {
        win.Remove(*button);
        button.reset();
    }

    struct SLiveCheck
    {
        ~SLiveCheck() { EXPECT_EQ(ZindelCFLiveObjectCount(), live) << "every view is released"; }
        long live = ZindelTesting::LiveObjectsBaseline();
    } m_liveCheck;
    CRecordingParam param{0.0f, 1.0f, 0.0f};
    CWidgetWindow win;
    std::unique_ptr<CGUIInvisibleParamButton> button = std::make_unique<CGUIInvisibleParamButton>(param);
};

} // namespace

// The drawer is inside at (0, 0) and outside at x 40 or y 20, so the right and bottom edges are
// excluded. The window clicks below use points well clear of those edges.
TEST_F(InvisibleParamButton, TakesTheMouseExactlyOverItsRectangle)
{
    // The edges are checked on the widget's drawer: the harness may land the pointer a pixel off.
    auto& drawer = button->GetGraphics();
    EXPECT_TRUE(drawer.HitTest(Zindel::Core::C2DPoint(0, 0)));
    EXPECT_FALSE(drawer.HitTest(Zindel::Core::C2DPoint(40, 5)));
    EXPECT_FALSE(drawer.HitTest(Zindel::Core::C2DPoint(5, 20)));
    const struct
    {
        int x, y;
        bool hit;
    } cases[] = {{39, 10, true}, {1, 5, true}, {40, 5, false}, {5, 25, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        // Each click is made a first click, and the value is reset to 0 so a hit shows as 1.
        win.Pause();
        param.SetValue(0.0f);
        win.harness.Click(CWidgetWindow::At(c.x, c.y));
        EXPECT_EQ(param.GetValue(), c.hit ? 1.0f : 0.0f);
    }
}

// Starting at the top value 1, a click wraps to 0 when looping and stays at 1 when not.
TEST_F(InvisibleParamButton, StepsAndLoopsAsTheImageButtonDoes)
{
    for (const bool loop : {true, false})
    {
        SCOPED_TRACE(loop);
        button->SetLoop(loop);
        param.SetValue(1.0f);
        win.Pause();
        win.harness.Click(CWidgetWindow::At(5, 5));
        EXPECT_EQ(param.GetValue(), loop ? 0.0f : 1.0f);
    }
}

// The 40 x 20 area must match the window background pixel for pixel with no state, on hover, while
// pushed and when disabled.
TEST_F(InvisibleParamButton, LeavesWhatLiesUnderItUnchangedInEveryState)
{
    const auto shown = [this]
    {
        win.harness.RunCycle();
        return win.harness.PixelsIn(NSRect{CWidgetWindow::At(0, 0), NSSize{40, 20}});
    };
    const std::vector<uint32_t> background(40 * 20, kBackground);
    EXPECT_EQ(shown(), background);
    win.harness.MoveTo(CWidgetWindow::At(5, 5));
    EXPECT_EQ(button->GetPushableState().GetValue(), PushableWidget::Hover);
    EXPECT_EQ(shown(), background);
    win.harness.Press(CWidgetWindow::At(5, 5));
    EXPECT_EQ(button->GetPushableState().GetValue(), PushableWidget::Pushed);
    EXPECT_EQ(shown(), background);
    win.harness.Release(CWidgetWindow::At(5, 5));
    button->SetEnabled(false);
    EXPECT_EQ(button->GetPushableState().GetValue(), PushableWidget::Disabled);
    EXPECT_EQ(shown(), background);
}

// The press at the far corner (39, 19) of the 40 x 20 area must still hold the switch at the top
// value of 10. The inner scope destroys everything before the object count is compared.
TEST(InvisibleParamToggleSwitch, HoldsTheTopWhilePressedOverItsWholeArea)
{
    const long live = ZindelTesting::LiveObjectsBaseline();
    {
        CRecordingParam param{0.0f, 10.0f, 0.0f};
        TParamLog log{param, ValueText};
        CWidgetWindow win;
        CGUIInvisibleParamToggleSwitch toggle(param);
        EXPECT_EQ(toggle.GetParamControl().GetStepsCount(), 2);
        EXPECT_TRUE(toggle.IsAutoFocus());
        toggle.SetSize(C2DSize(40, 20));
        ASSERT_TRUE(win.Host(toggle));
        win.harness.Press(CWidgetWindow::At(39, 19));
        EXPECT_EQ(param.GetValue(), 10.0f);
        win.harness.Release(CWidgetWindow::At(39, 19));
        EXPECT_EQ(log.heard, (std::vector<std::string>{"begin", "value 10", "value 0", "end"}));
        win.Remove(toggle);
    }
    EXPECT_EQ(ZindelCFLiveObjectCount(), live);
}
