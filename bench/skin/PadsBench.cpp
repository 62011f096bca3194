// Timings of the scratch pad under a stream of drag events and of drawing the zoom selector's selection.
#include "WidgetBenchSupport.h"
#include "skin/widgets/CGUIXYZoomSelector.h"
#include "skin/widgets/CParamScratchPad.h"

#include "support/DrawerTestSupport.h"
#include "support/MouseEventAt.h"

#include <benchmark/benchmark.h>

namespace
{

using SkinBench::MakeReal;
using Zindel::Core::C2DPoint;
using Zindel::Core::C2DSize;
using Zindel::DataModel::GUIWidgets::CGUIXYZoomSelector;
using Zindel::DataModel::GUIWidgets::CParamScratchPad;
using Zindel::DataModel::Objects::CCaptureParam;
using ZindelTesting::CMouseEventAt;

// 10,000 drag events moving x and y together back and forth over their pixel ranges.
void BM_ScratchPadDragEvents(benchmark::State& state)
{
    CCaptureParam x;
    CCaptureParam y;
    CCaptureParam z;
    MakeReal(x);
    MakeReal(y);
    MakeReal(z);
    CParamScratchPad pad(x, y, z);
    pad.SetSize(C2DSize(200, 200));
    CMouseEventAt event(C2DPoint(0, 0), true);
    for (auto _ : state)
    {
        event.point = C2DPoint(100, 100);
        pad.GetMouseTarget().OnLeftButtonDown(event);
        for (int i = 0; i < 10000; ++i)
        {
            const int offset = i % 80 - 40;
            event.point = C2DPoint(100 + offset, 100 - offset);
            pad.GetMouseTarget().OnMouseDrag(event);
        }
        pad.GetMouseTarget().OnLeftButtonUp(event);
        benchmark::DoNotOptimize(x.GetValue() + y.GetValue());
    }
    state.counters["per_event"] = benchmark::Counter(10000.0, benchmark::Counter::kIsIterationInvariantRate |
                                                                  benchmark::Counter::kInvert);
}
BENCHMARK(BM_ScratchPadDragEvents)->Unit(benchmark::kMillisecond);

// One frame of a drag over a 512 x 256 graph: the selection grows by a pixel and is drawn.
void BM_ZoomSelectionDrawDuringDrag(benchmark::State& state)
{
    CCaptureParam params[6];
    for (CCaptureParam& param : params)
    {
        MakeReal(param, 10.0f);
    }
    CGUIXYZoomSelector selector(params[0], params[1], params[2], params[3], params[4], params[5]);
    selector.SetSize(C2DSize(512, 256));
    ZindelTesting::CDrawingTarget target(C2DSize(512, 256));
    CMouseEventAt event(C2DPoint(0, 0), true);
    event.point = C2DPoint(10, 10);
    selector.GetMouseTarget().OnLeftButtonDown(event);
    int step = 0;
    for (auto _ : state)
    {
        step = (step + 1) % 240;
        event.point = C2DPoint(20 + 2 * step, 20 + step);
        selector.GetMouseTarget().OnMouseDrag(event);
        selector.GetGraphics().Draw(target.Surface(), nullptr);
    }
    selector.GetMouseTarget().OnLeftButtonUp(event);
}
BENCHMARK(BM_ZoomSelectionDrawDuringDrag)->Unit(benchmark::kMicrosecond);

} // namespace
