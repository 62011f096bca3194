// Timings of the parameter text widget following value changes that leave its text as it was.
#include "WidgetBenchSupport.h"
#include "skin/widgets/CGUIParamTextWidget.h"

#include "support/FakeLightHost.h"

#include <benchmark/benchmark.h>

namespace
{

using Zindel::DataModel::GUIWidgets::CGUIParamTextWidget;
using Zindel::DataModel::Objects::CCaptureParam;

// A hosted widget over a frequency shown with two decimals; every change stays below them, so each one
// rebuilds the text, finds it equal and must neither notify nor repaint.
void BM_ParamTextWidgetUnchangedText(benchmark::State& state)
{
    CCaptureParam param;
    SkinBench::MakeReal(param, "p", "Hz", 20.0f, 16000.0f, 500.0f);
    param.SetValue(500.0f);
    ZindelTesting::CFakeLightHost host;
    ZindelTesting::CFakeInputManager manager;
    CGUIParamTextWidget widget(param);
    widget.SetHost(&host, &manager);
    host.invalidated.clear();
    const float values[2] = {500.0001f, 500.0002f};
    int index = 0;
    for (auto _ : state)
    {
        param.SetValue(values[index]);
        index ^= 1;
    }
    if (!host.invalidated.empty())
    {
        state.SkipWithError("an unchanged text asked for a redraw");
    }
    widget.SetHost(nullptr, nullptr);
}
BENCHMARK(BM_ParamTextWidgetUnchangedText)->Iterations(100000);

} // namespace
