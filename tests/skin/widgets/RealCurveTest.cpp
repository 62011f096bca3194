// The equaliser's gain response in dB drawn by a curve graph, read the way the plug-in reads it: through
// the thread-safe curve factories and a curve that follows one of them on a timer.
#include "skin/widgets/CGUICurveViewer.h"

#include "support/DrawerTestSupport.h"
#include "support/RecordingSurface.h"

#include "core/system/CCriticalSection.h"
#include "core/timers/CManualTimerProvider.h"
#include "datamodel/curves/CConstCaptureCurveTimerProxy.h"
#include "datamodel/curves/CConstMTCaptureCurveFactories.h"
#include "dsp/CParamsValues.h"
#include "dsp/halvex/CHalvex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace Zindel;
using namespace ZindelTesting;
using Core::C2DSize;
using DataModel::GUIWidgets::CGUICurveViewer;

namespace
{

constexpr int kWidth = 512;
constexpr int kHeight = 256;
// At 32000 Hz, half the sample rate (16000 Hz) lies inside the 20 Hz to 22 kHz axis, so the drop
// of the line can be seen.
constexpr double kSampleRate = 32000.0;
// The gain-in-dB curve over 20 Hz to 22 kHz, -40 to 40 dB.
constexpr int kDecibelCurve = 1;
constexpr double kMinFrequency = 20.0;
constexpr double kMaxFrequency = 22000.0;

// The column of a frequency on the log axis, and the row of a gain, computed here from the axes' ranges.
double ColumnOf(double frequency)
{
    // Log mapping with 20 Hz at column 0 and 22 kHz at 511: 1000 Hz gives ln(50) / ln(1100) * 511,
    // about 285.45, and 16000 Hz gives about 487.8.
    return std::log(frequency / kMinFrequency) / std::log(kMaxFrequency / kMinFrequency) * (kWidth - 1);
}

double RowOf(double decibels)
{
    // Linear mapping with 40 dB at row 0 and -40 dB at row 255, so 0 dB falls at 127.5.
    return (kHeight - 1) - (decibels + 40.0) / 80.0 * (kHeight - 1);
}

class RealCurveFixture : public ::testing::Test
{
protected:
    // The equaliser computes its curves before the factories are built over them; the timer proxy
    // follows one factory and the viewer draws that proxy. The log x scale matches ColumnOf.
    RealCurveFixture()
    {
        equaliser.Init(nullptr, true, kSampleRate);
        SetBands(6.0f, -9.0f, 12.0f);
        factories = std::make_unique<Audio::Plugin::CConstMTCaptureCurveFactories>(
            equaliser.GetOutputCurvesInfo(), equaliser.GetOutputCurves(), &lock);
        curve = std::make_unique<DataModel::Objects::CConstCaptureCurveTimerProxy>(Factory(), timers);
        widget = std::make_unique<CGUICurveViewer>(*curve);
        widget->GetCurveViewer().GetXConfig().SetLogScale(true);
        widget->GetGraphics().SetAntiAlias(true);
        widget->GetGraphics().SetSize(C2DSize(kWidth, kHeight));
    }
    // The viewer, built over *curve, is destroyed before it.
    ~RealCurveFixture() override
    {
        widget.reset();
        curve.reset();
    }

    Audio::Plugin::CMTCaptureCurveFactory& Factory() { return factories->GetVector()[kDecibelCurve]; }
    void SetBands(float low, float mid, float high)
    {
        // The last three values carry the band values given; the output curves are recomputed
        // after each parameter change.
        const float values[] = {0.0f, 1000.0f, 1.0f, low, mid, high};
        equaliser.SetParams(Audio::DSP::CParamsValues(PluginsFilters::CHalvex::kParamCount, values));
        equaliser.UpdateOutputCurves();
    }
    // Reads the equaliser's own curve, not the graph's copy, as the reference the drawing is
    // checked against.
    double DecibelsAt(double frequency) const
    {
        return equaliser.GetOutputCurves().GetValue(kDecibelCurve).GetValue(static_cast<float>(frequency));
    }

    PluginsFilters::CHalvex equaliser;
    System::CCriticalSection lock;
    std::unique_ptr<Audio::Plugin::CConstMTCaptureCurveFactories> factories;
    System::CManualTimerProvider timers;
    std::unique_ptr<DataModel::Objects::CConstCaptureCurveTimerProxy> curve;
    std::unique_ptr<CGUICurveViewer> widget;
};

TEST_F(RealCurveFixture, TheLineCrossesTheComputedRowsAndLeavesTheGraphAboveHalfTheSampleRate)
{
    CRecordingSurface surface;
    widget->GetGraphics().Draw(surface, nullptr);
    // One polyline with one point per column.
    const std::vector<SDrawCall> lines = surface.Calls("DrawPolyline");
    ASSERT_EQ(1u, lines.size()) << "-inf is not a gap: the line drops out of the graph";
    const std::vector<Core::C2DFloatPoint>& points = lines[0].points;
    ASSERT_EQ(static_cast<size_t>(kWidth), points.size());

    for (const double frequency : {100.0, 1000.0, 10000.0})
    {
        SCOPED_TRACE(frequency);
        // The drawn row is interpolated between the two columns around the frequency: at 1000 Hz,
        // column 285.45 gives i = 285 and t = 0.45, and the result must lie within a pixel of the
        // computed row.
        const double column = ColumnOf(frequency);
        const auto i = static_cast<size_t>(column);
        const double t = column - i;
        const double drawn = points[i].y + t * (points[i + 1].y - points[i].y);
        EXPECT_NEAR(RowOf(DecibelsAt(frequency)), drawn, 1.0);
    }

    // Everything before half the sample rate lies inside the graph, everything beyond it below.
    const double nyquist = ColumnOf(kSampleRate / 2.0);
    for (const Core::C2DFloatPoint& point : points)
    {
        if (point.x < nyquist - 1.0)
        {
            ASSERT_TRUE(point.y >= 0.0f && point.y < kHeight) << "column " << point.x;
        }
        else if (point.x > nyquist + 1.0)
        {
            ASSERT_GE(point.y, static_cast<float>(kHeight)) << "column " << point.x;
        }
    }

    // On pixels: nothing painted right of the drop.
    CDrawingTarget target(C2DSize(kWidth, kHeight));
    widget->GetGraphics().Draw(target.Surface(), nullptr);
    // The painted bounds must start at column 0 and end within 2 pixels of the drop.
    const TRectangleFields painted = target.PaintedBounds();
    EXPECT_EQ(0, painted[0]);
    EXPECT_NEAR(nyquist, painted[0] + painted[2] - 1, 2.0);
}

TEST_F(RealCurveFixture, ANewResponseReachesTheGraphAtTheNextTick)
{
    CDrawerEvents events(widget->GetGraphics());
    SetBands(0.0f, 0.0f, 0.0f);
    // The new response goes to the factory; the proxy only takes it when the timer fires, which
    // gives one redraw.
    Factory().SetFunction(equaliser.GetOutputCurves().GetValue(kDecibelCurve));
    EXPECT_TRUE(events.redraws.empty()) << "the curve copies the response on its timer";
    timers.Fire();
    EXPECT_EQ(1u, events.redraws.size());

    CRecordingSurface surface;
    widget->GetGraphics().Draw(surface, nullptr);
    const std::vector<SDrawCall> lines = surface.Calls("DrawPolyline");
    ASSERT_EQ(1u, lines.size());
    // With all three band values 0 the response is flat, so the 1000 Hz column sits within a pixel
    // of row 127.5.
    EXPECT_NEAR(RowOf(0.0), lines[0].points[static_cast<size_t>(ColumnOf(1000.0))].y, 1.0) << "flat at 0 dB";
}

} // namespace
