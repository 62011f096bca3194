// Timing of a continuous ruler drawing one frame into a 32-bit bitmap: one label measured per pixel.
#include "skin/widgets/CGUIRuler.h"

#include "datamodel/objects/CParamInfo.h"
#include "support/DrawerTestSupport.h"

#include <benchmark/benchmark.h>

namespace
{

using Zindel::Core::C2DSize;
using Zindel::DataModel::GUIWidgets::CGUIRuler;
using Zindel::DataModel::Objects::CParamInfo;
namespace ParamKind = Zindel::DataModel::Objects::ParamKind;

// A 512-pixel ruler over a real range of 0 to 1000 with no set positions: every pixel is a position,
// labelled from the default outwards where its text fits.
void BM_ContinuousRulerFrame(benchmark::State& state)
{
    const CParamInfo info(ParamKind::kReal, "ruler", "", "", nullptr, 0.0f, 1000.0f, 0.0f, true);
    CGUIRuler ruler(info);
    ruler.GetGraphics().GetTextMaker().SetContent("{value}");
    ruler.GetGraphics().GetTextMaker().SetValueFormat("%.0f");
    ruler.GetConfig().SetStepsCount(-1);
    ruler.GetGraphics().SetSize(C2DSize(512, 20));
    ZindelTesting::CDrawingTarget target(C2DSize(512, 20));
    for (auto _ : state)
    {
        ruler.GetGraphics().Draw(target.Surface(), nullptr);
    }
    if (target.PaintedBounds()[2] < 400)
    {
        state.SkipWithError("the labels did not run along the ruler");
    }
}
BENCHMARK(BM_ContinuousRulerFrame)->Unit(benchmark::kMicrosecond);

} // namespace
