// Benchmarks of curves on the GUI side: mapping a curve across a widget, copying it out of its factory,
// and a refresh tick of a curve proxy whose factory has not changed.
#include "core/system/CCriticalSection.h"
#include "core/timers/CManualTimerProvider.h"
#include "datamodel/controls/CCurveViewer.h"
#include "datamodel/curves/CCaptureCurve.h"
#include "datamodel/curves/CConstCaptureCurveTimerProxy.h"
#include "datamodel/curves/CMTCaptureCurveFactory.h"
#include "math/functions/CFunctionsComposition.h"
#include "math/functions/TFunction.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

using namespace Zindel::DataModel::Objects;
using Zindel::Audio::Plugin::CMTCaptureCurveFactory;
using Zindel::DataModel::Controls::CCurveViewer;
namespace Library = Zindel::Math::FunctionsLibrary;

constexpr int kColumns = 512;

// A curve of a few library functions, standing in for a response curve: sin, then square, then exp.
std::unique_ptr<Zindel::Math::IFunction> MakeCurveFunction()
{
    Zindel::Math::CFunctionsComposition composition(3, 0);
    composition.SetFunction(0, Zindel::Math::TFunction<&Library::Sin>::GetInstance());
    composition.SetFunction(1, Zindel::Math::TFunction<&Library::Square>::GetInstance());
    composition.SetFunction(2, Zindel::Math::TFunction<&Library::Exp>::GetInstance());
    return std::unique_ptr<Zindel::Math::IFunction>(composition.Clone());
}

// One redraw of a curve graph: the y position of every column, with a log frequency axis.
void CurveViewerPositionsAcross512Columns(benchmark::State& state)
{
    CCaptureCurve curve;
    curve.GetCurveInfo().SetXInfo(
        CParamInfo(ParamKind::kReal, "f", "Hz", "", nullptr, 20, 20000, 1000, true));
    curve.GetCurveInfo().SetYInfo(CParamInfo(ParamKind::kReal, "g", "dB", "", nullptr, 0, 3, 1, true));
    curve.SetValue(*MakeCurveFunction());
    CCurveViewer viewer(&curve);
    viewer.GetXConfig().SetLogScale(true);
    for (auto _ : state)
    {
        float sum = 0.0f;
        for (int column = 0; column < kColumns; ++column)
        {
            sum += viewer.GetValuePosition(true, static_cast<float>(column) / (kColumns - 1));
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kColumns);
}
BENCHMARK(CurveViewerPositionsAcross512Columns);

// A reader's copy of an output curve: the clone the shared lock is held for.
void FactoryCopyUnderTheLock(benchmark::State& state)
{
    Zindel::System::CCriticalSection lock;
    CMTCaptureCurveFactory factory;
    factory.SetFunction(*MakeCurveFunction());
    factory.SetLock(&lock);
    for (auto _ : state)
    {
        const std::unique_ptr<Zindel::Math::IFunction> copy(factory.CreateFunction());
        benchmark::DoNotOptimize(copy.get());
    }
}
BENCHMARK(FactoryCopyUnderTheLock);

// What an output curve that has not changed costs the GUI thread at each refresh.
void IdleCurveProxyTick(benchmark::State& state)
{
    CMTCaptureCurveFactory factory;
    factory.SetFunction(*MakeCurveFunction());
    Zindel::System::CManualTimerProvider timers;
    CConstCaptureCurveTimerProxy proxy(factory, timers);
    for (auto _ : state)
    {
        proxy.OnTimer();
    }
    benchmark::DoNotOptimize(proxy.IsCaptured());
}
BENCHMARK(IdleCurveProxyTick);

} // namespace
