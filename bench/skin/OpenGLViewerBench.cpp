// Benchmarks of the 3D viewer in the software renderer: one frame of a colour surface, a grid and a space
// curve at 400 x 300, and one rotation step of a drag without its redraw.
#include "datamodel/curves/CCaptureCurve.h"
#include "datamodel/objects/CParamInfo.h"
#include "datamodel/surfaces/CCaptureSurface.h"
#include "gui/CCustomWidget.h"
#include "platform/OpenGL/OpenGL.h"
#include "skin/widgets/C3DObjects.h"
#include "skin/widgets/COpenGLWidget.h"
#include "support/MouseEventAt.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{

using Zindel::DataModel::GUIWidgets::C3DColorSurface;
using Zindel::DataModel::GUIWidgets::C3DGrid;
using Zindel::DataModel::GUIWidgets::C3DXYZCurves;
using Zindel::DataModel::Objects::CParamInfo;

// The using-declarations make the protected InitGL and RenderGL public, so the benchmarks can
// drive rendering directly without a window's draw cycle.
class CViewer : public Zindel::GUI::OpenGL::CGUI3DObjectViewer
{
public:
    using CGUI3DObjectViewer::CGUI3DObjectViewer;
    using CGUI3DObjectViewer::InitGL;
    using CGUI3DObjectViewer::RenderGL;
};

SEL Sel(const char* name)
{
    return sel_registerName(name);
}

// Adapts a stateless functor to IBinaryFunction. Serialization does nothing and reports success,
// and each GetValue default-constructs the functor.
template <class TFunction>
class CBinary : public Zindel::Math::IBinaryFunction
{
public:
    bool Serialize(Zindel::Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerialize(const Zindel::Serialization::IReadDataStream&) override { return true; }
    const char* GetTypeId() const override { return "{bench surface}"; }
    float GetValue(float x, float y) const override { return TFunction()(x, y); }
    IBinaryFunction* Clone() const override { return new CBinary(*this); }
};

// Its values stay within 0.5 ± 0.25, that is between 0.25 and 0.75.
struct SWaves
{
    float operator()(float x, float y) const { return 0.5f + 0.25f * std::sin(6 * x) * std::cos(4 * y); }
};

// The parabola x * x, used for both coordinates of the space curve.
class CUnary : public Zindel::Math::IFunction
{
public:
    bool Serialize(Zindel::Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerialize(const Zindel::Serialization::IReadDataStream&) override { return true; }
    const char* GetTypeId() const override { return "{bench curve}"; }
    float GetValue(float x) const override { return x * x; }
    IFunction* Clone() const override { return new CUnary(*this); }
};

// The one real-valued axis description shared by the surface's three axes, the grid and the
// curves.
CParamInfo Axis()
{
    return CParamInfo(Zindel::DataModel::Objects::ParamKind::kReal, "", "", "", nullptr, 0, 1, 0, true);
}

// RenderGL of the scene at 400 x 300 with its context current, each frame finished by the renderer.
void RenderSurfaceGridAndCurves(benchmark::State& state)
{
    const CParamInfo axis = Axis();
    Zindel::DataModel::Objects::CCaptureSurface surface;
    surface.SetValue(CBinary<SWaves>());
    surface.GetSurfaceInfo().SetXAxisInfo(axis);
    surface.GetSurfaceInfo().SetYAxisInfo(axis);
    surface.GetSurfaceInfo().SetZAxisInfo(axis);
    Zindel::DataModel::Objects::CCaptureCurve x;
    Zindel::DataModel::Objects::CCaptureCurve y;
    x.SetValue(CUnary());
    y.SetValue(CUnary());
    Zindel::GUI::OpenGL::C3DCompositeObject scene;
    scene.AddChild(new C3DColorSurface(&surface));
    scene.AddChild(new C3DGrid(axis, axis, axis));
    scene.AddChild(new C3DXYZCurves(&x, &y));

    // The list ends with 0. It asks for double buffering and a 32-bit depth buffer.
    const NSOpenGLPixelFormatAttribute list[] = {NSOpenGLPFADoubleBuffer, NSOpenGLPFADepthSize, 32, 0};
    const id format = ZindelSend<id>(ZindelSend<id>(objc_getClass("NSOpenGLPixelFormat"), Sel("alloc")),
                                     Sel("initWithAttributes:"), list);
    const id context = ZindelSend<id>(ZindelSend<id>(objc_getClass("NSOpenGLContext"), Sel("alloc")),
                                      Sel("initWithFormat:shareContext:"), format, (id) nullptr);
    const id view = ZindelSend<id>(ZindelSend<id>(objc_getClass("NSView"), Sel("alloc")),
                                   Sel("initWithFrame:"), CGRect{{0, 0}, {400, 300}});
    ZindelSend<void>(context, Sel("setView:"), view);
    // The context must be current before InitGL and every RenderGL, because their GL calls go to
    // the current context.
    ZindelSend<void>(context, Sel("makeCurrentContext"));

    // Declared after the scene, so it is destroyed before the objects it draws.
    CViewer viewer(&scene);
    viewer.SetSize(Zindel::Core::C2DSize(400, 300));
    viewer.SetDefaultTx(-0.5f);
    viewer.SetDefaultTy(-0.5f);
    viewer.SetDefaultTz(-2.5f);
    viewer.SetDefaultRx(-30);
    // Applies the default translation and rotation set just above.
    viewer.ResetViewpoint();
    viewer.InitGL();
    // The renderer compiles its shaders during the first frames.
    for (int frame = 0; frame < 3; ++frame)
    {
        viewer.RenderGL();
        // glFinish waits for the renderer, so each frame's time includes the drawing and not only
        // the submission.
        ZindelGL().glFinish();
    }
    for (auto _ : state)
    {
        viewer.RenderGL();
        ZindelGL().glFinish();
    }

    // The context stops being current before the release below, which balances each alloc.
    ZindelSend<void>(objc_getClass("NSOpenGLContext"), Sel("clearCurrentContext"));
    for (const id object : {context, format, view})
    {
        ZindelSend<void>(object, Sel("release"));
    }
}
BENCHMARK(RenderSurfaceGridAndCurves)->Unit(benchmark::kMillisecond);

// One arcball step of a left drag: matrices read from the context, the turn applied, the angles read back.
void RotateDragStep(benchmark::State& state)
{
    // A bare view to host the parent widget's native view.
    const id root = ZindelSend<id>(ZindelSend<id>(objc_getClass("NSView"), Sel("alloc")),
                                   Sel("initWithFrame:"), CGRect{{0, 0}, {400, 300}});
    {
        Zindel::GUI::CCustomWidget parent;
        parent.SetSize(Zindel::Core::C2DSize(400, 300));
        parent.CreateNativeViewInView(root);
        Zindel::GUI::OpenGL::C3DCompositeObject scene;
        CViewer viewer(&scene);
        viewer.SetSize(Zindel::Core::C2DSize(400, 300));
        viewer.CreateNativeView(parent);
        viewer.SetTz(-3);
        // InitGL needs the viewer's context current, and it is released again before the drag.
        viewer.MakeCurrent();
        viewer.InitGL();
        viewer.ReleaseCurrent();
        Zindel::GUI::IMouseTarget& mouse = viewer.GetMouseTarget();
        // The press at the centre starts the drag that every iteration continues.
        mouse.OnLeftButtonDown(ZindelTesting::CMouseEventAt(Zindel::Core::C2DPoint(200, 150), true));
        int step = 0;
        for (auto _ : state)
        {
            ++step;
            // Cycles over four points, 3 pixels apart in x and 2 in y: step 1 gives (203, 150),
            // step 2 gives (200, 152), step 3 gives (203, 152) and step 4 gives (200, 150).
            mouse.OnMouseDrag(ZindelTesting::CMouseEventAt(
                Zindel::Core::C2DPoint(200 + (step & 1) * 3, 150 + (step & 2)), true));
        }
        // Ends the drag before the viewer is destroyed.
        mouse.OnLeftButtonUp(ZindelTesting::CMouseEventAt(Zindel::Core::C2DPoint(200, 150), true));
        benchmark::DoNotOptimize(viewer.GetRx());
    }
    ZindelSend<void>(root, Sel("release"));
}
BENCHMARK(RotateDragStep)->Unit(benchmark::kMicrosecond);

} // namespace
