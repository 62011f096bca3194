// Tests of the read-only image meter and linear meter: the frame and images they show, their disabled
// look, and that they take no input.
#include "ImageWidgetsTestSupport.h"

#include "skin/widgets/CGUIImageParamLinearMeter.h"
#include "skin/widgets/CGUIImageParamMeter.h"

#include <memory>

namespace
{

using SkinWidgetsTests::CRecordingParam;
using SkinWidgetsTests::CWidgetWindow;
using SkinWidgetsTests::FrameColor;
using SkinWidgetsTests::MakeFilled;
using SkinWidgetsTests::MakeStrip;
using Zindel::Core::C2DPoint;
using Zindel::Core::C2DSize;
using Zindel::DataModel::GUIWidgets::CGUIImageParamLinearMeter;
using Zindel::DataModel::GUIWidgets::CGUIImageParamMeter;
namespace InactiveWidget = Zindel::DataModel::GUIWidgets::InactiveWidget;

} // namespace

// With 64 frames over [-10, 10], the value 10 shows frame 63 and -10 shows frame 0.
TEST(ImageParamMeter, ShowsTheValuesFrameAndTheDisabledStripAtTheSameFrame)
{
    CRecordingParam param{-10.0f, 10.0f, 10.0f};
    CWidgetWindow win;
    CGUIImageParamMeter meter(param);
    auto& graphics = meter.GetGraphics();
    graphics.SetImagesCount(64);
    // A separate strip per state lets FrameColor tell the normal and inactive images apart at the
    // same frame. UpdateSize sizes the meter to one 2 x 2 frame.
    graphics.SetImage(InactiveWidget::Normal, *MakeStrip(InactiveWidget::Normal, 64, C2DSize(2, 2)), nullptr);
    graphics.SetImage(InactiveWidget::Inactive, *MakeStrip(InactiveWidget::Inactive, 64, C2DSize(2, 2)),
                      nullptr);
    graphics.UpdateSize();
    EXPECT_EQ(meter.GetSize(), C2DSize(2, 2));
    ASSERT_TRUE(win.Host(meter));

    graphics.Update();
    EXPECT_EQ(graphics.GetDrawer().GetFrame(), 63);
    param.SetValue(-10.0f);
    EXPECT_EQ(graphics.GetDrawer().GetFrame(), 0);
    param.SetValue(3.0f);
    // The frame for 3 is read rather than computed; the test checks that the pixel drawn is that
    // frame of the normal strip.
    const int frame = graphics.GetDrawer().GetFrame();
    win.harness.RunCycle();
    EXPECT_EQ(win.harness.Pixel(CWidgetWindow::At(0, 0)), FrameColor(InactiveWidget::Normal, frame));

    meter.SetFocus(true);
    win.harness.MoveTo(CWidgetWindow::At(1, 1));
    EXPECT_EQ(meter.GetInactiveState().GetValue(), InactiveWidget::Normal)
        << "focus and the pointer change nothing";
    meter.SetEnabled(false);
    // Disabling changes only the strip and keeps the frame, as the next pixel check shows.
    EXPECT_EQ(meter.GetInactiveState().GetValue(), InactiveWidget::Inactive);
    win.harness.RunCycle();
    EXPECT_EQ(win.harness.Pixel(CWidgetWindow::At(0, 0)), FrameColor(InactiveWidget::Inactive, frame));

    // Mouse-insensitive by default, and nothing to do when it is not.
    EXPECT_FALSE(meter.IsMouseSensitive());
    meter.SetEnabled(true);
    // Even when made mouse-sensitive, neither the drag nor the wheel writes anything.
    meter.SetMouseSensitive(true);
    win.harness.DragFromTo(CWidgetWindow::At(1, 1), CWidgetWindow::At(1, -40));
    win.harness.Wheel(CWidgetWindow::At(1, 1), 0, 3);
    EXPECT_FLOAT_EQ(param.GetValue(), 3.0f);
    EXPECT_TRUE(param.log.back() == "set 3") << "nothing written by the meter";
    win.Remove(meter);
}

// A count of 0 or below treats the image as a single frame, so the 4-frame strip of 5 x 5 frames
// sizes the meter 5 x 20 and frame 0 is shown.
TEST(ImageParamMeter, CountsBelowOneShowTheWholeStrip)
{
    CRecordingParam param{0.0f, 1.0f, 1.0f};
    for (const int count : {0, -5})
    {
        SCOPED_TRACE(count);
        CGUIImageParamMeter meter(param);
        meter.GetGraphics().SetImagesCount(count);
        meter.GetGraphics().SetImage(InactiveWidget::Normal, *MakeStrip(1, 4, C2DSize(5, 5)), nullptr);
        meter.GetGraphics().UpdateSize();
        meter.GetGraphics().Update();
        EXPECT_EQ(meter.GetSize(), C2DSize(5, 20));
        EXPECT_EQ(meter.GetGraphics().GetDrawer().GetFrame(), 0);
    }
}

TEST(ImageParamLinearMeter, DisablingSwitchesEveryPartToTheDisabledImagesAndTheMouseChangesNothing)
{
    CRecordingParam param{0.0f, 1.0f, 0.5f};
    CWidgetWindow win;
    CGUIImageParamLinearMeter meter(param);
    auto& graphics = meter.GetGraphics();
    const auto track = MakeFilled(C2DSize(10, 100), 0xFF000040u);
    const auto selected = MakeFilled(C2DSize(10, 100), 0xFF004000u);
    // The first catalog draws the track above the value and the second draws the selected part
    // below it. At 0.5 of a 100-pixel track, y = 20 falls above the value and y = 80 below it.
    graphics.GetTrackDrawer().GetFirstCatalog().SetImage(InactiveWidget::Normal, *track, nullptr);
    graphics.GetTrackDrawer().GetSecondCatalog().SetImage(InactiveWidget::Normal, *selected, nullptr);
    graphics.UpdateSize();
    EXPECT_EQ(meter.GetSize(), C2DSize(10, 100)) << "without a thumb the meter is the track";
    EXPECT_FALSE(meter.IsMouseSensitive());
    ASSERT_TRUE(win.Host(meter));

    win.harness.RunCycle();
    EXPECT_EQ(win.harness.Pixel(CWidgetWindow::At(5, 20)), 0xFF000040u) << "above the value";
    EXPECT_EQ(win.harness.Pixel(CWidgetWindow::At(5, 80)), 0xFF004000u) << "below the value";

    meter.SetFocus(true);
    // Focus leaves the image index at Normal.
    EXPECT_EQ(graphics.GetTrackDrawer().GetImageIndex(), InactiveWidget::Normal);
    meter.SetEnabled(false);
    EXPECT_EQ(graphics.GetTrackDrawer().GetImageIndex(), InactiveWidget::Inactive);
    EXPECT_EQ(graphics.GetThumbDrawer().GetImageIndex(), InactiveWidget::Inactive);
    win.harness.RunCycle();
    // No inactive images were set, so disabling leaves the background showing.
    EXPECT_EQ(win.harness.Pixel(CWidgetWindow::At(5, 80)), SkinWidgetsTests::kBackground)
        << "no disabled images: nothing drawn";

    meter.SetEnabled(true);
    meter.SetMouseSensitive(true);
    // Clearing the log first means any write by the drag would show up.
    param.log.clear();
    win.harness.DragFromTo(CWidgetWindow::At(5, 50), CWidgetWindow::At(5, 0));
    EXPECT_TRUE(param.log.empty());
    win.Remove(meter);
}
