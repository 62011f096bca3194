// The model factory's costs: a whole model file parsed and linked, a formula curve sampled, and one
// change travelling through a formula parameter.
#include "ModelBuilds.h"
#include "core/events/ICommand.h"
#include "skin/model/TypedObjects.h"
#include "support/CTempFolder.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace
{

using namespace Zindel::SkinEngine;

// A third parameters, a third formula parameters naming two of them, a third curves.
std::string WriteModel(const CTempFolder& folder, int elements)
{
    // Writes elements / 3 groups of three elements each. For example, 5000 gives 1666 groups and
    // 4998 elements.
    std::string text = "<MODEL>\n";
    const int groups = elements / 3;
    for (int i = 0; i < groups; ++i)
    {
        const std::string n = std::to_string(i);
        text += "<PARAM id=\"p" + n + "\" min=\"0\" max=\"10\" default=\"1\" name=\"P" + n + "\"/>\n";
        // Each formula names its own parameter and the next group's parameter, and the last group
        // wraps round. With 3 groups, f2 is "p2 * 2 + p0". The loop runs only when groups > 0, so
        // the modulo never divides by zero.
        text += "<FORMULA_PARAM id=\"f" + n + "\" formula=\"p" + n + " * 2 + p" +
                std::to_string((i + 1) % groups) + "\"/>\n";
        text += "<CURVE id=\"c" + n + "\" x_max=\"1\" y_default=\"0.5\"/>\n";
    }
    text += "</MODEL>\n";
    // The file name carries the count, so each Arg writes its own file.
    const std::string path = folder.Join("model" + std::to_string(elements) + ".xml");
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

void ParseAndLinkModel(benchmark::State& state)
{
    CTempFolder folder;
    const std::string path = WriteModel(folder, static_cast<int>(state.range(0)));
    // The check accepts every model, so only a failed parse or link, or a logged message, skips
    // the run.
    SkinBench::BuildModelEveryIteration(
        state, path, [](CSkinModel&) { return true; }, "the model did not build cleanly");
}
BENCHMARK(ParseAndLinkModel)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

void FormulaCurveAt512Points(benchmark::State& state)
{
    SkinBench::CBuiltModel built(R"(
        <PARAM id="a" min="-10" max="10" default="0.5"/>
        <PARAM id="b" min="-10" max="10" default="2"/>
        <PARAM id="c" min="-10" max="10" default="-1"/>
        <FORMULA_CURVE id="shape" formula="a * x * x + b * x + c"/>)");
    // A missing object or one of another type leaves curve null, and the check below catches that.
    auto* curve = GetTypedObject<TConstCurve>(built.model.GetObjectsDictionary(), "shape", false);
    if (!built.built || curve == nullptr)
    {
        state.SkipWithError("the model did not build");
        return;
    }
    for (auto _ : state)
    {
        const Zindel::Math::IFunction& function = curve->GetValue();
        float sum = 0.0f;
        for (int i = 0; i < 512; ++i)
        {
            // Samples x from 0 to 1 inclusive: i = 0 gives 0, and i = 511 gives 1.
            sum += function.GetValue(static_cast<float>(i) / 511.0f);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(FormulaCurveAt512Points)->Unit(benchmark::kMicrosecond);

// Counts how often the formula parameter's change event fires.
class CCountingListener : public Zindel::Core::ICommand
{
public:
    void Execute() override { ++count; }
    int count = 0;
};

void SetValueThroughFormulaParam(benchmark::State& state)
{
    SkinBench::CBuiltModel built(R"(
        <PARAM id="gain" min="0" max="10" default="1"/>
        <FORMULA_PARAM id="twice" formula="2 * gain"/>)");
    auto* gain = GetTypedObject<TParam>(built.model.GetObjectsDictionary(), "gain", false);
    auto* twice = GetTypedObject<TConstParam>(built.model.GetObjectsDictionary(), "twice", false);
    if (!built.built || gain == nullptr || twice == nullptr)
    {
        state.SkipWithError("the model did not build");
        return;
    }
    CCountingListener listener;
    twice->GetValueChangedEvent().Connect(listener);
    float value = 1.0f;
    for (auto _ : state)
    {
        // Alternates between 2 and 1, starting away from gain's default of 1, so every SetValue is
        // a real change and should fire the event once.
        value = value == 1.0f ? 2.0f : 1.0f;
        gain->SetValue(value);
    }
    // Disconnected before the listener goes out of scope.
    twice->GetValueChangedEvent().Disconnect(listener);
    // Each iteration changed gain, so each one must have reached the listener.
    if (listener.count != static_cast<int>(state.iterations()))
    {
        state.SkipWithError("the listener missed changes");
    }
}
BENCHMARK(SetValueThroughFormulaParam)->Unit(benchmark::kNanosecond);

} // namespace
