// Timings of a curve graph and of a grid drawing one frame into a 32-bit bitmap.
#include "skin/widgets/CGUICurveViewer.h"
#include "skin/widgets/CGUIGrid.h"

#include "skin/widgets/GraphTestSupport.h"
#include "support/DrawerTestSupport.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{

using Zindel::Core::C2DSize;
using Zindel::DataModel::GUIWidgets::CGUICurveViewer;
using Zindel::DataModel::GUIWidgets::CGUIGrid;

// A 512 x 256 anti-aliased curve graph over a log frequency axis, at the sample rate of the argument;
// every frame samples the curve afresh through both axis configurations.
void BM_CurveGraphFrame(benchmark::State& state)
{
    auto curve = GraphTestSupport::MakeCurve([](float p) { return 0.5f + 0.4f * std::sin(12.0f * p); });
    curve->GetCurveInfo().SetXInfo(GraphTestSupport::Axis(20.0f, 22000.0f, 20.0f));
    CGUICurveViewer widget(*curve);
    widget.GetCurveViewer().GetXConfig().SetLogScale(true);
    widget.GetGraphics().SetAntiAlias(true);
    widget.GetGraphics().SetSampleRate(static_cast<float>(state.range(0)));
    widget.GetGraphics().SetSize(C2DSize(512, 256));
    ZindelTesting::CDrawingTarget target(C2DSize(512, 256));
    for (auto _ : state)
    {
        widget.GetGraphics().Draw(target.Surface(), nullptr);
    }
    if (target.PaintedBounds()[2] < 500)
    {
        state.SkipWithError("the curve did not cross the graph");
    }
}
BENCHMARK(BM_CurveGraphFrame)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

// A grid whose x axis is continuous on 512 pixels (a line at every column) and whose y axis has 9
// positions, with one subdivision.
void BM_ContinuousGridFrame(benchmark::State& state)
{
    const auto x = GraphTestSupport::Axis(0.0f, 1.0f, 0.5f);
    const auto y = GraphTestSupport::Axis(0.0f, 1.0f, 0.5f);
    CGUIGrid grid(x, y);
    grid.GetYConfig().SetStepsCount(9);
    grid.GetGraphics().SetYSubdivCount(1);
    grid.GetGraphics().SetSize(C2DSize(512, 256));
    ZindelTesting::CDrawingTarget target(C2DSize(512, 256));
    for (auto _ : state)
    {
        grid.GetGraphics().Draw(target.Surface(), nullptr);
    }
}
BENCHMARK(BM_ContinuousGridFrame)->Unit(benchmark::kMicrosecond);

} // namespace
