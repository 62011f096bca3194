// Benchmarks of mapping parameter values to widget positions, as every drawn frame of a knob does.
#include "tests/support/AllocationCounter.h"

#include "datamodel/controls/CParamControl.h"
#include "datamodel/controls/CParamViewer.h"
#include "datamodel/objects/CParamInfo.h"
#include "datamodel/params/CCaptureParam.h"

#include <benchmark/benchmark.h>

#include <array>

namespace
{

using namespace Zindel::DataModel::Objects;
using Zindel::DataModel::Controls::CParamControl;
using Zindel::DataModel::Controls::CParamViewer;

constexpr int kMappings = 1000000;

// Values across and a little beyond the range, so that clamping is exercised too.
std::array<float, 256> MakeValues(float min, float max)
{
    std::array<float, 256> values{};
    for (size_t i = 0; i < values.size(); ++i)
    {
        values[i] = min + (max - min) * (-0.1f + 1.2f * static_cast<float>(i) / values.size());
    }
    return values;
}

// The allocations of the whole timed run are reported; a frame's mapping must make none.
template <class TMap>
void RunMappings(benchmark::State& state, const std::array<float, 256>& values, TMap map)
{
    const long allocationsBefore = ZindelTesting::CountedAllocations();
    size_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(map(values[i++ % values.size()]));
    }
    state.counters["allocations"] =
        static_cast<double>(ZindelTesting::CountedAllocations() - allocationsBefore);
}

// A frequency knob: log scale with a response curve, continuous.
void LogFrequencyValueToPosition(benchmark::State& state)
{
    CCaptureParam param;
    param.GetParamInfo().CopyFrom(
        CParamInfo(ParamKind::kReal, "Frequency", "Hz", "", nullptr, 20.0f, 16000.0f, 500.0f, true));
    CParamViewer viewer(param);
    viewer.SetLogScale(true);
    viewer.SetResponseCurve(kCurveSquareRoot);
    RunMappings(state, MakeValues(20.0f, 16000.0f),
                [&](float value) { return viewer.ValueToPosition(true, value); });
}
BENCHMARK(LogFrequencyValueToPosition)->Iterations(kMappings);

// A zoomed, stepped selector: the steps are recounted with the zoom on every mapping.
void ZoomedStepsValueToPosition(benchmark::State& state)
{
    CCaptureParam param;
    param.GetParamInfo().CopyFrom(
        CParamInfo(ParamKind::kInteger, "Mode", "", "", nullptr, 0.0f, 63.0f, 0.0f, true));
    CParamViewer viewer(param);
    viewer.SetFixedSteps(false);
    viewer.SetZoom(2.0f);
    viewer.SetZoomPosition(0.25f);
    RunMappings(state, MakeValues(0.0f, 63.0f),
                [&](float value) { return viewer.ValueToPosition(true, value); });
}
BENCHMARK(ZoomedStepsValueToPosition)->Iterations(kMappings);

// A knob being dragged: the position set on the control, the value set on the parameter, and the
// viewer's position recomputed and notified.
void DragThroughAControl(benchmark::State& state)
{
    CCaptureParam param;
    param.GetParamInfo().CopyFrom(
        CParamInfo(ParamKind::kReal, "Gain", "dB", "", nullptr, -24.0f, 24.0f, 0.0f, true));
    CParamControl control(param);
    control.BeginCapture();
    RunMappings(state, MakeValues(0.0f, 1.0f),
                [&](float position)
                {
                    control.SetPosition(position);
                    return control.GetPosition();
                });
    control.EndCapture();
}
BENCHMARK(DragThroughAControl)->Iterations(kMappings);

} // namespace
