// Tests of the mouse-coordinates pad: pointer columns and rows mapped to positions, points and sizes that
// write nothing, and the events it ignores.
#include "PadTestSupport.h"

#include "skin/widgets/CGUIParamMouseCoordinates.h"

#include <limits>
#include <vector>

namespace
{

using SkinWidgetsTests::CTestMouseEvent;
using SkinWidgetsTests::CWidgetWindow;
using SkinWidgetsTests::SAxis;
using Zindel::Core::C2DPoint;
using Zindel::Core::C2DSize;
using Zindel::DataModel::GUIWidgets::CGUIParamMouseCoordinates;
using EButton = ZindelTesting::CWindowHarness::EButton;

// Lies outside [0, 1], so no value the pad can write is mistaken for it; a case expecting it
// checks instead that the axis logged no write at all.
constexpr float kUnwritten = -1.0f;

} // namespace

TEST(MouseCoordinatesPad, MapsColumnsToXAndRowsUpwardsToYAndWritesNothingOutsideOrOnASinglePixel)
{
    const struct
    {
        const char* name;
        C2DSize size;
        C2DPoint point;
        float x;
        float y;
    } cases[] = {
        {"left column, top row", C2DSize(101, 101), C2DPoint(0, 0), 0.0f, 1.0f},
        {"middle", C2DSize(101, 101), C2DPoint(50, 50), 0.5f, 0.5f},
        {"right column, bottom row", C2DSize(101, 101), C2DPoint(100, 100), 1.0f, 0.0f},
        {"a quarter in", C2DSize(101, 51), C2DPoint(25, 10), 0.25f, 0.8f},
        {"one pixel wide: x never", C2DSize(1, 11), C2DPoint(0, 5), kUnwritten, 0.5f},
        {"one pixel high: y never", C2DSize(11, 1), C2DPoint(5, 0), 0.5f, kUnwritten},
        {"past the right edge", C2DSize(101, 101), C2DPoint(101, 5), kUnwritten, kUnwritten},
        {"past the bottom edge", C2DSize(101, 101), C2DPoint(5, 101), kUnwritten, kUnwritten},
        {"left of it", C2DSize(101, 101), C2DPoint(-1, 5), kUnwritten, kUnwritten},
        {"above it", C2DSize(101, 101), C2DPoint(5, -1), kUnwritten, kUnwritten},
        {"far out", C2DSize(101, 101), C2DPoint(std::numeric_limits<int>::min(), 5), kUnwritten, kUnwritten},
        {"size 0", C2DSize(0, 0), C2DPoint(0, 0), kUnwritten, kUnwritten},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SAxis x{0.0f, "x"}, y{0.0f, "y"};
        CGUIParamMouseCoordinates pad(x.param, y.param);
        // Each case builds fresh axes and a fresh pad. The expectations follow x = column / (width
        // - 1) and y = 1 - row / (height - 1): for 101 x 51 at (25, 10), x = 25 / 100 = 0.25 and y
        // = 1 - 10 / 50 = 0.8. A width or height of 1 makes that divisor 0, and that axis is not
        // written.
        pad.SetSize(c.size);
        // Setting 0.3 and clearing the logs makes the move the only thing recorded, and 0.3 is
        // none of the expected values.
        x.Start(0.3f);
        y.Start(0.3f);
        pad.GetMouseTarget().OnMouseMove(CTestMouseEvent(c.point));
        // Both axes go through the same checks, each against its own expected value.
        for (const auto& [axis, expected] : {std::pair<SAxis*, float>{&x, c.x}, {&y, c.y}})
        {
            SCOPED_TRACE(axis->param.GetInfo().GetName());
            if (expected == kUnwritten)
            {
                EXPECT_TRUE(axis->param.log.empty());
            }
            else
            {
                EXPECT_NEAR(axis->param.GetValue(), expected, 1e-6);
            }
            // Gestures() also fails the test if the recorded begins and ends do not pair up.
            EXPECT_EQ(axis->Gestures(), 0) << "the writes open no gesture";
        }
    }
}

TEST(MouseCoordinatesPad, PressesReleasesClicksAndTheWheelChangeNothingAndADisabledAxisStaysPut)
{
    SAxis x{0.0f, "x"}, y{0.0f, "y"};
    CGUIParamMouseCoordinates pad(x.param, y.param);
    pad.SetSize(C2DSize(101, 101));
    x.Start(0.3f);
    y.Start(0.3f);
    Zindel::GUI::IMouseTarget& target = pad.GetMouseTarget();
    // The event carries Option and Shift and reports the left button down, so the handlers below
    // see modifiers and a pressed button and must still write nothing.
    const CTestMouseEvent event(C2DPoint(50, 50), true, true);
    target.OnLeftButtonDown(event);
    target.OnMouseDrag(event);
    target.OnLeftButtonUp(event);
    target.OnLeftClick(event);
    target.OnLeftDoubleClick(event);
    target.OnRightButtonDown(event);
    target.OnRightButtonUp(event);
    EXPECT_TRUE(x.param.log.empty());
    EXPECT_TRUE(y.param.log.empty());

    // With the x control disabled, the move to column 100, row 0 writes y = 1 - 0 / 100 = 1, while
    // x keeps the 0.3 set above.
    pad.GetXControl().SetEnabled(false);
    target.OnMouseMove(CTestMouseEvent(C2DPoint(100, 0)));
    EXPECT_FLOAT_EQ(x.param.GetValue(), 0.3f);
    EXPECT_FLOAT_EQ(y.param.GetValue(), 1.0f);
}

TEST(MouseCoordinatesPad, FollowsThePointerInAWindowAndTakesNoFocusOrKeys)
{
    SAxis x{0.0f, "x"}, y{0.0f, "y"};
    CGUIParamMouseCoordinates pad(x.param, y.param);
    pad.SetSize(C2DSize(101, 101));
    {
        CWidgetWindow win;
        ASSERT_TRUE(win.Host(pad));
        // The values are read after the second move, at column 100 of 101, where x = 100 / 100 =
        // 1.
        win.harness.MoveTo(CWidgetWindow::At(50, 50));
        win.harness.MoveTo(CWidgetWindow::At(100, 50));
        EXPECT_FLOAT_EQ(x.param.GetValue(), 1.0f);
        // Row 50 gives exactly 0.5 in the direct test; through the window the tolerance allows one
        // row, which is 1 / 100 = 0.01 of the range.
        EXPECT_NEAR(y.param.GetValue(), 0.5f, 0.011f) << "a row's worth off at most";
        // Fresh logs, so the wheel and the key below are checked on their own.
        x.Start(0.3f);
        y.Start(0.3f);
        win.harness.Wheel(CWidgetWindow::At(100, 50), 0, 3);
        win.harness.Key(0, SkinWidgetsTests::kUpKey);
        EXPECT_FALSE(pad.IsAutoFocus());
        EXPECT_TRUE(x.param.log.empty());
        // Removed while the window still exists, before it is destroyed at the end of this block.
        win.Remove(pad);
    }
}
