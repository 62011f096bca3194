// Tests of the image joystick: pixel ranges from the size and margins, the cursor's place and what it
// redraws, hit testing of the cursor only, and input that never pushes the state.
#include "PadTestSupport.h"

#include "skin/widgets/CGUIImageParamJoystick.h"

#include <cmath>
#include <limits>
#include <memory>

namespace
{

using SkinWidgetsTests::CWidgetWindow;
using SkinWidgetsTests::FrameColor;
using SkinWidgetsTests::MakeFilled;
using SkinWidgetsTests::SAxis;
using Zindel::Core::C2DPoint;
using Zindel::Core::C2DRectangle;
using Zindel::Core::C2DSize;
using Zindel::DataModel::GUIWidgets::CGUIImageParamJoystick;
namespace PushableWidget = Zindel::DataModel::GUIWidgets::PushableWidget;
using EButton = ZindelTesting::CWindowHarness::EButton;

// A 10 x 10 cursor, its centre at (5, 5), one colour per state.
constexpr int kCursor = 10;

// A 100 x 100 joystick with margins of 10 over three continuous parameters of [0, 1], a cursor image for
// every state.
class Joystick : public ::testing::Test
{
protected:
    // Each state's cursor is coloured FrameColor(state, 0). The 10-pixel margins leave 80 pixels
    // of travel on each axis.
    Joystick()
    {
        stick = std::make_unique<CGUIImageParamJoystick>(x.param, y.param, z.param);
        auto& graphics = stick->GetGraphics();
        for (int state = 0; state < PushableWidget::kStateCount; ++state)
        {
            graphics.SetImage(state, *MakeFilled(C2DSize(kCursor, kCursor), FrameColor(state, 0)), nullptr);
        }
        graphics.SetMarginX(10);
        graphics.SetMarginY(10);
        stick->SetSize(C2DSize(100, 100));
    }
    // The point of the widget the cursor's centre marks.
    C2DPoint Centre() const
    {
        // The cursor position is the image's top-left corner, so half the cursor size is added to
        // reach its centre.
        const C2DPoint corner = stick->GetGraphics().GetCursorPosition();
        return C2DPoint(corner.x + kCursor / 2, corner.y + kCursor / 2);
    }

    SAxis x{0.0f, "x"};
    SAxis y{0.0f, "y"};
    SAxis z{0.0f, "z"};
    std::unique_ptr<CGUIImageParamJoystick> stick;
};

} // namespace

// Each row expects the size less both margins, clamped at 0. For example 100 - 2 * 10 = 80, and
// 100 - 2 * 60 gives 0. A margin of the largest int must also give 0, not a wrapped value.
TEST_F(Joystick, PixelRangesAreTheSizeLessBothMarginsNeverBelowZero)
{
    const struct
    {
        const char* name;
        C2DSize size;
        int marginX;
        int marginY;
        float xRange;
        float yRange;
    } cases[] = {
        {"100 with margins 10", C2DSize(100, 100), 10, 10, 80.0f, 80.0f},
        {"no margins", C2DSize(100, 60), 0, 0, 100.0f, 60.0f},
        {"margins of 60 leave no travel", C2DSize(100, 100), 60, 60, 0.0f, 0.0f},
        {"huge margins", C2DSize(100, 100), std::numeric_limits<int>::max(), 0, 0.0f, 100.0f},
        {"size 0", C2DSize(0, 0), 0, 0, 0.0f, 0.0f},
        {"size 1", C2DSize(1, 1), 0, 0, 1.0f, 1.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        stick->GetGraphics().SetMarginX(c.marginX);
        stick->GetGraphics().SetMarginY(c.marginY);
        // The size is set after the margins, and the ranges are read right after it.
        stick->SetSize(c.size);
        EXPECT_FLOAT_EQ(stick->GetMouseControl().GetXPixelRange(), c.xRange);
        EXPECT_FLOAT_EQ(stick->GetMouseControl().GetYPixelRange(), c.yRange);
        EXPECT_FLOAT_EQ(stick->GetKeyboardControl().GetXPixelRange(), c.xRange);
        EXPECT_FLOAT_EQ(stick->GetKeyboardControl().GetYPixelRange(), c.yRange);
        // The z range is 40 in every row, whatever the size and margins.
        EXPECT_FLOAT_EQ(stick->GetMouseControl().GetZPixelRange(), 40.0f) << "z keeps its range";
    }
}

// The centre's x is 10 + x * 80, and its y is 90 - y * 80 because y grows upwards. For example
// 0.25 and 0.75 both give 30. Infinite values clamp to the ends. For NaN only a place inside the
// margins is required.
TEST_F(Joystick, TheCursorCentreTravelsInsideTheMarginsUpwardsWithY)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct
    {
        const char* name;
        float x;
        float y;
        C2DPoint centre;
    } cases[] = {
        {"both at 0: bottom left", 0.0f, 0.0f, C2DPoint(10, 90)},
        {"both at 1: top right", 1.0f, 1.0f, C2DPoint(90, 10)},
        {"halfway", 0.5f, 0.5f, C2DPoint(50, 50)},
        {"a quarter", 0.25f, 0.75f, C2DPoint(30, 30)},
        {"not a number", nan, nan, C2DPoint(90, 10)},
        {"infinite", inf, -inf, C2DPoint(90, 90)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        x.param.CCaptureParam::SetValue(c.x);
        y.param.CCaptureParam::SetValue(c.y);
        const C2DPoint centre = Centre();
        if (std::isnan(c.x))
        {
            EXPECT_TRUE(centre.x >= 10 && centre.x <= 90 && centre.y >= 10 && centre.y <= 90);
            continue;
        }
        EXPECT_EQ(centre, c.centre);
    }

    // Margins past half the size leave the centre resting at the margin, whatever the value.
    stick->GetGraphics().SetMarginX(60);
    for (const float value : {0.0f, 1.0f})
    {
        x.param.SetValue(value);
        EXPECT_EQ(Centre().x, 60);
    }
}

TEST_F(Joystick, AMoveRedrawsTheOldAndNewCursorAndAMarginChangeTheWholeJoystick)
{
    // At (0, 0) the centre is (10, 90), so the cursor's corner is (5, 85). Moving x to 1 must
    // redraw that old rectangle and the new one at (85, 85).
    x.param.SetValue(0.0f);
    y.param.SetValue(0.0f);
    ZindelTesting::CDrawerEvents events(stick->GetGraphics());
    x.param.SetValue(1.0f);
    EXPECT_EQ(events.redraws,
              (std::vector<ZindelTesting::TRectangleFields>{{5, 85, 10, 10}, {85, 85, 10, 10}}));

    events.redraws.clear();
    // A margin change redraws the whole 100 x 100 area. It also moves the cursor to x 100 - 20 =
    // 80 and the range to 100 - 40 = 60.
    stick->GetGraphics().SetMarginX(20);
    EXPECT_EQ(events.redraws, (std::vector<ZindelTesting::TRectangleFields>{{0, 0, 100, 100}}));
    EXPECT_EQ(Centre(), C2DPoint(80, 90)) << "the cursor is at its new place";
    EXPECT_FLOAT_EQ(stick->GetMouseControl().GetXPixelRange(), 60.0f) << "the ranges follow at once";
    events.redraws.clear();
    stick->GetGraphics().SetMarginX(20);
    EXPECT_TRUE(events.redraws.empty()) << "an unchanged margin asks for nothing";
}

TEST_F(Joystick, OnlyTheCursorHitsAndNotWhereItsMaskIsDark)
{
    // The left half of the cursor's mask is black.
    const auto mask = ZindelTesting::MakeMask(C2DSize(kCursor, kCursor), C2DRectangle(5, 0, 5, 10));
    // The centred cursor spans 45 to 54 on each axis. Points at mask column 7 or 9 hit, column 3
    // is dark, and points past the cursor or far away miss.
    stick->GetGraphics().SetImage(PushableWidget::Normal, *MakeFilled(C2DSize(kCursor, kCursor), 0xFF00FF00u),
                                  mask.get());
    x.param.SetValue(0.5f);
    y.param.SetValue(0.5f);
    const struct
    {
        C2DPoint point;
        bool hits;
    } cases[] = {
        {C2DPoint(52, 50), true},  {C2DPoint(54, 45), true},  {C2DPoint(48, 50), false},
        {C2DPoint(10, 10), false}, {C2DPoint(56, 50), false}, {C2DPoint(50, 56), false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
        EXPECT_EQ(stick->GetGraphics().HitTest(c.point), c.hits);
    }
}

TEST_F(Joystick, TheCursorFollowsADragWithoutEverShowingPushedAndADisabledAxisStaysPut)
{
    SkinWidgetsTests::CWidgetWindow win;
    ASSERT_TRUE(win.Host(*stick));
    // Start gives each axis its value and clears its log. The cursor's centre then sits at the
    // pressed point (10, 90).
    x.Start(0.0f);
    y.Start(0.0f);
    ASSERT_EQ(Centre(), C2DPoint(10, 90));
    win.harness.Press(CWidgetWindow::At(10, 90));
    for (const C2DPoint to : {C2DPoint(30, 70), C2DPoint(90, 10), C2DPoint(50, 50)})
    {
        win.harness.Drag(CWidgetWindow::At(to.x, to.y));
        SCOPED_TRACE(testing::Message() << to.x << ", " << to.y);
        EXPECT_EQ(Centre().x, to.x);
        EXPECT_NEAR(Centre().y, to.y, 1) << "a row off at most";
        // Dragging the cursor must never put the widget in the pushed state.
        EXPECT_NE(stick->GetPushableState().GetValue(), PushableWidget::Pushed);
    }
    win.harness.Drag(CWidgetWindow::At(90, 10));
    // Dragging from x 10 to x 90 covers all 80 pixels of travel, so x reaches 1.
    EXPECT_FLOAT_EQ(x.param.GetValue(), 1.0f) << "80 pixels sweep the whole range";
    win.harness.Release(CWidgetWindow::At(90, 10));
    EXPECT_EQ(x.Gestures(), 1);
    EXPECT_EQ(y.Gestures(), 1);
    win.harness.RunCycle();
    // Only the lowest byte is masked off. After the release the pointer is still over the cursor,
    // so the hover picture must be drawn there.
    EXPECT_EQ(win.harness.Pixel(CWidgetWindow::At(90, 10)) & 0xFFFFFF00u,
              FrameColor(PushableWidget::Hover, 0) & 0xFFFFFF00u)
        << "the cursor is drawn under the pointer";

    // With the x control disabled, the drag leaves x at 1. y follows the pointer from row 10 to
    // row 50, giving (90 - 50) / 80 = 0.5.
    stick->GetXControl().SetEnabled(false);
    win.Pause();
    win.harness.DragFromTo(CWidgetWindow::At(90, 10), CWidgetWindow::At(50, 50));
    EXPECT_FLOAT_EQ(x.param.GetValue(), 1.0f);
    EXPECT_NEAR(y.param.GetValue(), 0.5f, 0.02f);
    // The window is local and is destroyed before the fixture's joystick, so the joystick is taken
    // out of it first.
    win.Remove(*stick);
}
