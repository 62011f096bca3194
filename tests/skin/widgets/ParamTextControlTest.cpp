// Tests of the parameter text control: text colours that follow the state, the first system colour, the
// whole rectangle taking the mouse, and knob input over its pixel range.
#include "PadTestSupport.h"

#include "skin/widgets/CGUIParamTextControl.h"

#include "graphics/CFont.h"
#include "gui/GUIUtils.h"

#include <memory>

namespace
{

using SkinWidgetsTests::CWidgetWindow;
using SkinWidgetsTests::SAxis;
using Zindel::Core::C2DPoint;
using Zindel::Core::C2DSize;
using Zindel::DataModel::GUIWidgets::CGUIParamTextControl;
using Zindel::Graphics::CColor;
namespace PushableWidget = Zindel::DataModel::GUIWidgets::PushableWidget;
using EButton = ZindelTesting::CWindowHarness::EButton;

// Packs a colour the way the text drawer reports it, red in the low byte: CColor(7, 8, 9) gives 7
// + 8 * 256 + 9 * 65536 = 591879.
unsigned int Packed(const CColor& color)
{
    return color.r + color.g * 256u + color.b * 65536u;
}

// One colour per state, differing only in red (1 to 5), so each comparison shows exactly which
// state's colour the drawer took.
const CColor kStateColors[PushableWidget::kStateCount] = {
    CColor(1, 0, 0), CColor(2, 0, 0), CColor(3, 0, 0), CColor(4, 0, 0), CColor(5, 0, 0),
};

// A text control over a continuous parameter of [0, 1] in a window, fixed at 60 x 20.
class ParamTextControl : public ::testing::Test
{
protected:
    // Auto size is turned off before SetSize, so the control keeps 60 x 20 instead of taking its
    // text's size; the hit test case shows the size changing when auto size is turned back on.
    ParamTextControl()
    {
        control = std::make_unique<CGUIParamTextControl>(axis.param, true);
        control->GetGraphics().GetTextDrawer().SetAutoSize(false);
        control->SetSize(C2DSize(60, 20));
    }
    void SetUp() override { ASSERT_TRUE(win.Host(*control)); }
    // The control leaves the window before it is destroyed, and pending work runs before
    // m_liveCheck counts the live objects; being declared first, m_liveCheck is destroyed last.
    void TearDown() override
    {
        win.Remove(*control);
        control.reset();
        ZindelTesting::RunUntilIdle();
    }
    unsigned int TextColor() const { return control->GetGraphics().GetTextDrawer().GetTextColor(); }
    void SetAllColors()
    {
        for (int state = 0; state < PushableWidget::kStateCount; ++state)
        {
            control->GetGraphics().SetStateColor(state, kStateColors[state]);
        }
    }

    // Takes the live-object baseline when the fixture is built and compares the count against it
    // when destroyed; the comma expression calls CFont::GetDefaultFont and drops its result before
    // the baseline is read.
    struct SLiveCheck
    {
        ~SLiveCheck() { EXPECT_EQ(ZindelCFLiveObjectCount(), live) << "every view is released"; }
        long live = (Zindel::Graphics::CFont::GetDefaultFont(), ZindelTesting::LiveObjectsBaseline());
    } m_liveCheck;
    SAxis axis{0.0f, "p"};
    CWidgetWindow win;
    std::unique_ptr<CGUIParamTextControl> control;
};

} // namespace

TEST_F(ParamTextControl, HoverLeaveAndDragShowTheirStateColours)
{
    SetAllColors();
    // Moving onto the control shows the hover colour; moving far away then leaves it showing Focus
    // rather than Normal.
    win.harness.MoveTo(CWidgetWindow::At(30, 10));
    EXPECT_EQ(TextColor(), Packed(kStateColors[PushableWidget::Hover]));
    win.harness.MoveTo(CWidgetWindow::At(150, 120));
    EXPECT_EQ(TextColor(), Packed(kStateColors[PushableWidget::Focus])) << "auto focus kept the focus";
    control->SetFocus(false);
    EXPECT_EQ(TextColor(), Packed(kStateColors[PushableWidget::Normal]));
    // Pressing and dragging 5 pixels with the button held shows the pushed colour.
    win.harness.Press(CWidgetWindow::At(30, 10));
    win.harness.Drag(CWidgetWindow::At(30, 5));
    EXPECT_EQ(TextColor(), Packed(kStateColors[PushableWidget::Pushed]));
    // The button is released before the control is disabled, and Disabled is then expected.
    win.harness.Release(CWidgetWindow::At(30, 5));
    control->SetEnabled(false);
    EXPECT_EQ(TextColor(), Packed(kStateColors[PushableWidget::Disabled]));
}

TEST_F(ParamTextControl, OnlyTheCurrentStatesColourShowsAtOnce)
{
    // The control is in its normal state here, so the hover colour does not show; the re-applied
    // normal colour is black because none was set for that state.
    control->GetGraphics().SetStateColor(PushableWidget::Hover, CColor(9, 9, 9));
    EXPECT_EQ(TextColor(), Packed(CColor(0, 0, 0))) << "setting a colour re-applies the current state's";
    control->GetGraphics().SetStateColor(PushableWidget::Normal, CColor(7, 8, 9));
    EXPECT_EQ(TextColor(), Packed(CColor(7, 8, 9)));
    // The pushed colour is stored but stays hidden while the state is normal.
    control->GetGraphics().SetStateColor(PushableWidget::Pushed, CColor(1, 2, 3));
    EXPECT_EQ(TextColor(), Packed(CColor(7, 8, 9)));
    control->GetGraphics().SetStateColor(17, CColor(1, 2, 3));
    EXPECT_EQ(TextColor(), Packed(CColor(7, 8, 9))) << "a state past the end is ignored";
}

// For each transparency flag, a new control shows system colour 0 until its first state change;
// disabling then applies the unset state colour, which is black.
TEST(ParamTextControlColours, WithoutStateColoursTheSystemColourShowsUntilTheFirstChangeThenBlack)
{
    SAxis axis{0.0f, "p"};
    for (const bool transparent : {true, false})
    {
        SCOPED_TRACE(transparent);
        CGUIParamTextControl control(axis.param, transparent);
        const auto& text = control.GetGraphics().GetTextDrawer();
        EXPECT_EQ(text.GetTextColor(), Zindel::GUI::GUIUtils::GetSystemColor(0));
        // The constructor's second argument sets transparency on both the text drawer and the
        // graphics.
        EXPECT_EQ(text.IsTransparent(), transparent);
        EXPECT_EQ(control.GetGraphics().IsTransparent(), transparent);
        control.SetEnabled(false);
        EXPECT_EQ(text.GetTextColor(), 0u) << "kept as the settings panes have it: black";
    }
}

TEST_F(ParamTextControl, TheWholeRectangleTakesTheMouseAndItsSizeFollowsTheText)
{
    // Both corners and a point near the edge of the 60 x 20 rectangle hit, not only the text's
    // pixels.
    for (const C2DPoint point : {C2DPoint(0, 0), C2DPoint(59, 19), C2DPoint(1, 18)})
    {
        EXPECT_TRUE(control->GetGraphics().HitTest(point));
    }
    control->GetGraphics().GetTextDrawer().SetAutoSize(true);
    const C2DSize textSize = control->GetGraphics().GetTextDrawer().GetSize();
    EXPECT_EQ(control->GetSize(), textSize) << "the control is as large as its text";
    // The text's size differs from 60 x 20, so the equality above shows the control resized to it.
    EXPECT_NE(textSize, C2DSize(60, 20));
}

TEST_F(ParamTextControl, DragsOverThePixelRangeKeysAndTheWheelActAsOnTheKnob)
{
    // Steps count -1 makes the parameter continuous, and a pixel range of 100 maps a 100-pixel
    // drag to the whole [0, 1]: 50 pixels up moves 0.4 to 0.9, and 20 down moves it to 0.2.
    control->GetParamControl().SetStepsCount(-1);
    control->SetPixelRange(100);
    // Focus lets the key presses below reach the control.
    control->SetFocus(true);
    const struct
    {
        const char* name;
        bool horizontal;
        int dx;
        int dy;
        float moved;
    } drags[] = {
        {"50 up", false, 0, -50, 0.5f},
        {"50 right horizontal", true, 50, 0, 0.5f},
        {"20 down", false, 0, 20, -0.2f},
    };
    for (const auto& c : drags)
    {
        SCOPED_TRACE(c.name);
        control->SetHorizontal(c.horizontal);
        win.Pause();
        // Each case starts from 0.4, and each drag counts as a single gesture since Start.
        axis.Start(0.4f);
        win.harness.DragFromTo(CWidgetWindow::At(30, 10), CWidgetWindow::At(30 + c.dx, 10 + c.dy), 3);
        EXPECT_NEAR(axis.param.GetValue(), 0.4f + c.moved, 1e-5);
        EXPECT_EQ(axis.Gestures(), 1);
    }

    axis.Start(0.4f);
    // With pixel range 100, one up key adds 1 / 100, taking 0.4 to 0.41; the wheel call then adds
    // 0.02 more, to 0.43.
    win.harness.Key(0, SkinWidgetsTests::kUpKey);
    EXPECT_NEAR(axis.param.GetValue(), 0.41f, 1e-5) << "a key step of 1 / pixel range";
    win.harness.Wheel(CWidgetWindow::At(30, 10), 0, 2);
    EXPECT_NEAR(axis.param.GetValue(), 0.43f, 1e-5);
    // "D" puts the value at 0; the key, wheel and "D" inputs count as two gestures in total since
    // Start.
    win.harness.Key(0, "D");
    EXPECT_FLOAT_EQ(axis.param.GetValue(), 0.0f);
    EXPECT_EQ(axis.Gestures(), 2);
}
