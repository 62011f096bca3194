// Timings of the image knob under a stream of drag events, and of drawing a knob frame and a slider.
#include "WidgetBenchSupport.h"
#include "skin/widgets/CGUIImageParamKnob.h"
#include "skin/widgets/CSkinLinearParamSlider.h"

#include "support/DrawerTestSupport.h"
#include "support/MouseEventAt.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

using SkinBench::MakeReal;
using Zindel::Core::C2DPoint;
using Zindel::Core::C2DSize;
using Zindel::DataModel::GUIWidgets::CGUIImageParamKnob;
using Zindel::DataModel::GUIWidgets::CSkinLinearParamSlider;
using Zindel::DataModel::Objects::CCaptureParam;
using ZindelTesting::CMouseEventAt;

// 10,000 drag events over a 128-frame knob, sweeping up and down its pixel range; the counter says how
// many redraws the knob asked for, which must not exceed the frame changes.
void BM_KnobDragEvents(benchmark::State& state)
{
    CCaptureParam param;
    MakeReal(param);
    CGUIImageParamKnob knob(param);
    knob.GetGraphics().SetImagesCount(128);
    ZindelTesting::CDrawerEvents events(knob.GetGraphics());
    CMouseEventAt event(C2DPoint(0, 0), true);
    int redraws = 0;
    int frameChanges = 0;
    for (auto _ : state)
    {
        events.redraws.clear();
        knob.GetMouseControl().OnLeftButtonDown(event);
        int lastFrame = knob.GetGraphics().GetDrawer().GetFrame();
        for (int i = 0; i < 10000; ++i)
        {
            // Down and back up over 240 pixels, a fraction of a frame per event.
            const int step = i % 480;
            event.point.y = -(step < 240 ? step : 480 - step) / 4;
            knob.GetMouseControl().OnMouseDrag(event);
            const int frame = knob.GetGraphics().GetDrawer().GetFrame();
            frameChanges += frame != lastFrame;
            lastFrame = frame;
        }
        knob.GetMouseControl().OnLeftButtonUp(event);
        redraws += static_cast<int>(events.redraws.size());
    }
    // The press and the release each repaint the pushed look once.
    if (redraws > frameChanges + 2 * static_cast<int>(state.iterations()))
    {
        state.SkipWithError("a redraw without a frame change");
    }
    state.counters["redraws"] = benchmark::Counter(redraws, benchmark::Counter::kAvgIterations);
    state.counters["frame changes"] = benchmark::Counter(frameChanges, benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_KnobDragEvents)->Unit(benchmark::kMicrosecond);

// One 64 x 64 frame of a 64-frame strip drawn into a 32-bit bitmap.
void BM_KnobFrameDraw(benchmark::State& state)
{
    CCaptureParam param;
    MakeReal(param);
    param.SetValue(0.5f);
    CGUIImageParamKnob knob(param);
    auto& graphics = knob.GetGraphics();
    graphics.SetImagesCount(64);
    const auto strip =
        ZindelTesting::MakeImage(C2DSize(64, 64 * 64), [](int x, int y) { return 0xFF000000u | x << 8 | y; });
    graphics.SetImage(1, *strip, nullptr);
    graphics.UpdateSize();
    graphics.Update();
    ZindelTesting::CDrawingTarget target(C2DSize(64, 64));
    for (auto _ : state)
    {
        graphics.Draw(target.Surface(), nullptr);
    }
    if (target.Pixel(10, 10) == 0)
    {
        state.SkipWithError("nothing drawn");
    }
}
BENCHMARK(BM_KnobFrameDraw)->Unit(benchmark::kMicrosecond);

// A horizontal 200-pixel slider drawn whole: track, selected track and thumb.
void BM_SliderDraw(benchmark::State& state)
{
    CCaptureParam param;
    MakeReal(param);
    param.SetValue(0.4f);
    CSkinLinearParamSlider slider(param);
    slider.SetHorizontal(true);
    auto& graphics = slider.GetGraphics();
    const auto track = ZindelTesting::MakeImage(C2DSize(200, 12), [](int, int) { return 0xFF0000C0u; });
    const auto selected = ZindelTesting::MakeImage(C2DSize(200, 12), [](int, int) { return 0xFF00C000u; });
    const auto thumb = ZindelTesting::MakeImage(C2DSize(15, 20), [](int, int) { return 0xFFC00000u; });
    graphics.GetTrackDrawer().GetFirstCatalog().SetImage(1, *track, nullptr);
    graphics.GetTrackDrawer().GetSecondCatalog().SetImage(1, *selected, nullptr);
    graphics.GetThumbDrawer().GetCatalog().SetImage(1, *thumb, nullptr);
    graphics.UpdateSize();
    ZindelTesting::CDrawingTarget target(graphics.GetSize());
    for (auto _ : state)
    {
        graphics.Draw(target.Surface(), nullptr);
    }
    if (target.Pixel(graphics.GetSize().width / 2, graphics.GetSize().height / 2) == 0)
    {
        state.SkipWithError("nothing drawn");
    }
}
BENCHMARK(BM_SliderDraw)->Unit(benchmark::kMicrosecond);

} // namespace
