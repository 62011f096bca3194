// Timing of one click on an image parameter button, from the window's events to the write a host hears.
#include "skin/widgets/ImageWidgetsTestSupport.h"

#include "skin/widgets/CGUIImageParamButton.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

using SkinWidgetsTests::CRecordingParam;
using SkinWidgetsTests::CWidgetWindow;
using SkinWidgetsTests::TParamLog;
using SkinWidgetsTests::ValueText;
using Zindel::DataModel::GUIWidgets::CGUIImageParamButton;

// A press and a release posted to the window over a two-position looping button; the counter tells the
// gestures a host heard per click, which must be one.
void BM_ParamButtonClick(benchmark::State& state)
{
    CRecordingParam param{0.0f, 1.0f, 0.0f};
    TParamLog log{param, ValueText};
    auto window = std::make_unique<CWidgetWindow>();
    CGUIImageParamButton button(param);
    // The strip's pictures are what takes the mouse.
    for (int image = 0; image < Zindel::DataModel::GUIWidgets::PushableWidget::kStateCount; ++image)
    {
        button.GetGraphics().SetImage(
            image, *SkinWidgetsTests::MakeStrip(image, 2, Zindel::Core::C2DSize(20, 20)), nullptr);
    }
    button.GetGraphics().UpdateSize();
    button.SetSize(button.GetGraphics().GetSize());
    if (!window->Host(button))
    {
        state.SkipWithError("the window was not made");
        return;
    }
    window->harness.MoveTo(CWidgetWindow::At(5, 5));
    long gestures = 0;
    for (auto _ : state)
    {
        window->Pause();
        window->harness.Press(CWidgetWindow::At(5, 5));
        window->harness.Release(CWidgetWindow::At(5, 5));
        state.PauseTiming();
        for (const auto& heard : log.heard)
        {
            gestures += heard == "begin";
        }
        log.heard.clear();
        param.log.clear();
        state.ResumeTiming();
    }
    if (gestures != static_cast<long>(state.iterations()))
    {
        state.SkipWithError("not one gesture per click");
    }
    state.counters["gestures"] =
        benchmark::Counter(static_cast<double>(gestures), benchmark::Counter::kAvgIterations);
    window->Remove(button);
}
BENCHMARK(BM_ParamButtonClick)->Unit(benchmark::kMicrosecond);

} // namespace
