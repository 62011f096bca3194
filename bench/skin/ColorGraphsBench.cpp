// Timings of the colour scale, the XY curves and the surface colour map, each drawing one frame into a
// 32-bit bitmap surface.
#include "skin/widgets/CColorScaleGraphics.h"
#include "skin/widgets/CGUISurfaceColorMap.h"
#include "skin/widgets/CXYCurvesGraphics.h"
#include "tests/support/AllocationCounter.h"

#include "datamodel/curves/CCaptureCurve.h"
#include "datamodel/objects/CParamInfo.h"
#include "datamodel/surfaces/CCaptureSurface.h"
#include "graphics/CBitmap.h"
#include "graphics/IDrawSurface.h"
#include "math/functions/IBinaryFunction.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace
{

using namespace Zindel;
using DataModel::Objects::CParamInfo;
namespace ParamKind = DataModel::Objects::ParamKind;

// A real-valued parameter info over min to max whose default is min; it serves every axis and the
// scale here.
CParamInfo Axis(float min, float max)
{
    return CParamInfo(ParamKind::kReal, "", "", "", nullptr, min, max, min, true);
}

// A frame buffer as a window's backing store would be.
class CFrame
{
public:
    // The bitmap is declared first, so it exists before CreateSurface is called on it and outlives
    // the surface it made.
    explicit CFrame(const Core::C2DSize& size) : m_bitmap(size, 32), m_surface(m_bitmap.CreateSurface()) {}
    Graphics::IDrawSurface& Surface() { return *m_surface; }

private:
    Graphics::CDIBBitmap m_bitmap;
    std::unique_ptr<Graphics::IDrawSurface> m_surface;
};

// A smooth surface with some work per sample, like a filter's response over frequency and gain.
class CRipples : public Math::IBinaryFunction
{
public:
    bool Serialize(Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerialize(const Serialization::IReadDataStream&) override { return true; }
    const char* GetTypeId() const override { return "{bench ripples}"; }
    // Results stay within 0 to 1, the range of the Z axis set below; at x = 0, y = 0 the value is
    // 0.5.
    float GetValue(float x, float y) const override
    {
        return 0.5f + 0.5f * std::sin(12.0f * x * y + 3.0f * y);
    }
    // The class has no state, so a copy is all a clone needs.
    IBinaryFunction* Clone() const override { return new CRipples(*this); }
};

void BM_ColorScale512(benchmark::State& state)
{
    // The scale spans 20 to 20,000 and is drawn on a log scale, three decades over 512 pixels.
    CParamInfo info = Axis(20.0f, 20000.0f);
    DataModel::GUIWidgets::CGUIColorScaleViewer scale(info);
    scale.GetConfig().SetLogScale(true);
    scale.GetGraphics().SetLowColor(Graphics::CColor(0, 0, 128));
    scale.GetGraphics().SetHighColor(Graphics::CColor(255, 255, 0));
    scale.GetGraphics().SetSize(Core::C2DSize(512, 16));
    CFrame frame(Core::C2DSize(512, 16));
    for (auto _ : state)
    {
        // Saving and restoring around each draw keeps any surface state the draw changes from
        // reaching the next iteration.
        frame.Surface().SaveState();
        scale.GetGraphics().Draw(frame.Surface(), nullptr);
        frame.Surface().RestoreState();
    }
}
BENCHMARK(BM_ColorScale512)->Unit(benchmark::kMicrosecond);

void BM_XYCurves1024Points(benchmark::State& state)
{
    DataModel::Objects::CCaptureCurve x;
    DataModel::Objects::CCaptureCurve y;
    for (DataModel::Objects::CCaptureCurve* curve : {&x, &y})
    {
        curve->GetCurveInfo().SetXInfo(Axis(0.0f, 1.0f));
        curve->GetCurveInfo().SetYInfo(Axis(0.0f, 1.0f));
    }
    DataModel::GUIWidgets::CXYCurvesViewer widget(&x, &y);
    auto& graphics = widget.GetGraphics();
    // Arg 0 or 1 picks the graph style, and each run reports it as "curve".
    graphics.SetGraphStyle(state.range(0));
    graphics.SetAntiAlias(true);
    graphics.SetSize(Core::C2DSize(512, 256));
    CFrame frame(Core::C2DSize(512, 256));
    for (auto _ : state)
    {
        // No save and restore here, unlike the colour scale; each frame draws straight onto the
        // surface.
        graphics.Draw(frame.Surface(), nullptr);
    }
}
BENCHMARK(BM_XYCurves1024Points)->Arg(0)->Arg(1)->ArgName("curve")->Unit(benchmark::kMicrosecond);

// After the first frame has sized the kept bitmap, the drawer allocates nothing: whatever a frame allocates
// is the surface's own stretched copy, measured alone first.
void BM_SurfaceColorMap256(benchmark::State& state)
{
    DataModel::Objects::CCaptureSurface surface;
    surface.GetSurfaceInfo().SetXAxisInfo(Axis(0.0f, 1.0f));
    surface.GetSurfaceInfo().SetYAxisInfo(Axis(0.0f, 1.0f));
    surface.GetSurfaceInfo().SetZAxisInfo(Axis(0.0f, 1.0f));
    surface.SetValue(CRipples());
    DataModel::GUIWidgets::CGUISurfaceColorMap map(&surface);
    auto& drawer = map.GetGraphics();
    drawer.SetLowColor(Graphics::CColor(0, 0, 128));
    drawer.SetHighColor(Graphics::CColor(255, 255, 0));
    drawer.SetSize(Core::C2DSize(256, 256));
    CFrame frame(Core::C2DSize(256, 256));
    // This first draw happens before any counting, so whatever it allocates is left out of
    // drawerAllocations.
    drawer.Draw(frame.Surface(), nullptr);
    // A blank bitmap of the frame's size, stretched at 1:1 once so the surface's own allocations
    // per stretch can be counted apart.
    const Graphics::CDIBBitmap copy(Core::C2DSize(256, 256), 32);
    const long beforeStretch = ZindelTesting::ThreadAllocations();
    frame.Surface().StretchBitmap(copy, Core::C2DRectangle(0, 0, 256, 256),
                                  Core::C2DRectangle(0, 0, 256, 256));
    const long stretchAllocations = ZindelTesting::ThreadAllocations() - beforeStretch;
    // The baseline is taken after the stretch, so the loop's count covers only the timed frames.
    const long before = ZindelTesting::ThreadAllocations();
    for (auto _ : state)
    {
        drawer.Draw(frame.Surface(), nullptr);
    }
    // The surface's share is taken out once per iteration: if a stretch allocates 2 and 1,000
    // frames run, 2,000 are subtracted and any remainder is the drawer's.
    const long drawerAllocations = ZindelTesting::ThreadAllocations() - before -
                                   stretchAllocations * static_cast<long>(state.iterations());
    state.counters["surface_allocations_per_frame"] = static_cast<double>(stretchAllocations);
    state.counters["drawer_allocations"] = static_cast<double>(drawerAllocations);
    // A nonzero remainder marks the run as failed rather than only reporting the counter.
    if (drawerAllocations != 0)
    {
        state.SkipWithError("the colour map allocated after its first frame");
    }
}
BENCHMARK(BM_SurfaceColorMap256)->Unit(benchmark::kMillisecond);

} // namespace
