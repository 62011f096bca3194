// Benchmarks of the formula objects: drawing a bound formula curve, and a change through a formula.
#include "core/events/TCommand.h"
#include "datamodel/curves/CCaptureCurve.h"
#include "datamodel/params/CCaptureParam.h"
#include "formula/CFormulaCompiler.h"
#include "math/functions/TFunction.h"
#include "skin/model/FormulaObjects.h"

#include <benchmark/benchmark.h>

namespace
{

using Zindel::DataModel::Objects::CCaptureCurve;
using Zindel::DataModel::Objects::CCaptureParam;
using Zindel::DataModel::Objects::CFormulaCurve;
using Zindel::DataModel::Objects::CFormulaParam;
using Zindel::Math::CFormulaCompiler;

// A formula curve with three bound names (two parameters and a curve), evaluated at 512 points as a
// curve view draws it.
void DrawBoundFormulaCurve(benchmark::State& state)
{
    CCaptureParam gain;
    gain.GetParamInfo().SetMax(10.0f);
    gain.SetValue(2.0f);
    CCaptureParam offset;
    offset.GetParamInfo().SetMax(1.0f);
    offset.SetValue(0.25f);
    CCaptureCurve shape;
    shape.SetValue(*Zindel::Math::TFunction<&Zindel::Math::FunctionsLibrary::Square>::GetInstance());
    CFormulaCurve curve(CFormulaCompiler::CompileParametrizedFunction("gain * shape(x) + offset * x", "x"));
    curve.ConnectParam("gain", gain);
    curve.ConnectParam("offset", offset);
    curve.ConnectCurve("shape", shape);

    constexpr int kPoints = 512;
    for (auto _ : state)
    {
        float sum = 0.0f;
        for (int i = 0; i < kPoints; ++i)
        {
            sum += curve.GetValue().GetValue(static_cast<float>(i) / (kPoints - 1));
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(DrawBoundFormulaCurve)->Unit(benchmark::kMicrosecond);

// Reads the formula's value when it changes, as a viewer would.
class CReader
{
public:
    explicit CReader(const CFormulaParam& formula) : m_formula(formula) {}
    void Read() { benchmark::DoNotOptimize(m_value = m_formula.GetValue()); }

private:
    const CFormulaParam& m_formula;
    float m_value = 0.0f;
};

// One SetValue of a source, written into "2*gain" and read back by the formula's listener.
void ChangeThroughFormulaParam(benchmark::State& state)
{
    CCaptureParam gain;
    gain.GetParamInfo().SetMax(1.0f);
    CFormulaParam formula(CFormulaCompiler::CompileParametrizedConstant("2*gain"));
    formula.ConnectParam("gain", gain);
    CReader reader(formula);
    Zindel::Core::TCommand<CReader> listener(reader, &CReader::Read);
    formula.GetValueChangedEvent().Connect(listener);

    float value = 0.0f;
    for (auto _ : state)
    {
        value = 1.0f - value;
        gain.SetValue(value);
    }
    formula.GetValueChangedEvent().Disconnect(listener);
}
BENCHMARK(ChangeThroughFormulaParam);

} // namespace
