// Timings of a light-widget tree the size of a plug-in's panel: painting it into a bitmap, straight or from
// caches, and finding the widget under the pointer.
#include "graphics/CBitmap.h"
#include "graphics/IDrawSurface.h"
#include "gui/CGraphicsLightWidget.h"
#include "support/FakeLightHost.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{

using namespace Zindel;
using Core::C2DPoint;
using Core::C2DSize;
using GUI::ILightWidget;
using GUI::LightWidgets::CGraphicsLightWidget;
using ZindelTesting::CCountingDrawer;
using ZindelTesting::CFakeInputManager;
using ZindelTesting::CFakeLightHost;

constexpr int kWidth = 400;
constexpr int kHeight = 300;
constexpr int kPanels = 10;
constexpr int kControlsPerPanel = 19;

CGraphicsLightWidget* MakeWidget(const C2DSize& size, const Graphics::CColor& color, const C2DPoint& position)
{
    auto* widget = new CGraphicsLightWidget(new CCountingDrawer(size, color), 1);
    widget->SetPosition(position);
    return widget;
}

// A 400 x 300 root of 201 widgets: ten 200 x 60 panels in two columns, each with 19 controls of 18 x 28 on
// a grid of 20 x 30 cells (one cell left empty), every widget filling its rectangle with a colour.
struct STree
{
    STree()
    {
        root.SetHost(&host, &manager);
        for (int p = 0; p < kPanels; ++p)
        {
            CGraphicsLightWidget* panel = MakeWidget(C2DSize(200, 60), Graphics::CColor(40, 40, 40),
                                                     C2DPoint((p % 2) * 200, (p / 2) * 60));
            for (int c = 0; c < kControlsPerPanel; ++c)
            {
                panel->AddChild(*MakeWidget(C2DSize(18, 28),
                                            Graphics::CColor(static_cast<unsigned char>(c * 13), 120, 200),
                                            C2DPoint((c % 10) * 20 + 1, (c / 10) * 30 + 1)),
                                true);
            }
            panels.push_back(panel);
            root.AddChild(*panel, true);
        }
    }
    STree(const STree&) = delete;
    STree& operator=(const STree&) = delete;
    ~STree() { root.RemoveAllChildren(); }

    void Paint() { root.GetRecursiveGraphics().Draw(*surface, nullptr); }

    CFakeLightHost host;
    CFakeInputManager manager;
    CGraphicsLightWidget root{new CCountingDrawer(C2DSize(kWidth, kHeight), Graphics::CColor(0, 0, 0)), 1};
    std::vector<CGraphicsLightWidget*> panels;
    Graphics::CDIBBitmap bitmap{C2DSize(kWidth, kHeight), 32};
    std::unique_ptr<Graphics::IDrawSurface> surface{bitmap.CreateSurface()};
};

// The whole tree painted, nothing cached: every widget fills its rectangle.
void BM_PaintTreeUncached(benchmark::State& state)
{
    STree tree;
    for (auto _ : state)
    {
        tree.Paint();
        benchmark::DoNotOptimize(tree.bitmap.GetBits());
    }
    state.counters["widgets"] = 1 + kPanels * (1 + kControlsPerPanel);
}
BENCHMARK(BM_PaintTreeUncached)->Unit(benchmark::kMicrosecond);

// Cached widgets with nothing invalidated since the last paint: 0 caches the root (one bitmap copy), 1 caches
// each panel (the root's fill and ten copies).
void BM_PaintTreeFromValidCaches(benchmark::State& state)
{
    STree tree;
    if (state.range(0) == 0)
    {
        tree.root.SetCached(true);
    }
    else
    {
        for (CGraphicsLightWidget* panel : tree.panels)
        {
            panel->SetCached(true);
        }
    }
    tree.Paint();
    for (auto _ : state)
    {
        tree.Paint();
        benchmark::DoNotOptimize(tree.bitmap.GetBits());
    }
}
BENCHMARK(BM_PaintTreeFromValidCaches)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The walk that routes a mouse move: from the topmost child down, into a shown child whose rectangle holds
// the point strictly, the deepest enabled, mouse-sensitive widget whose own hit test is true. Written over
// the widgets' public operations, as the light-widget adapter walks them.
ILightWidget* WidgetUnder(ILightWidget& widget, const C2DPoint& point)
{
    const std::unique_ptr<Containers::TI2WaysIterator<ILightWidget>> children(
        widget.CreateChildrenIterator());
    for (children->Last(); !children->IsDone(); children->Previous())
    {
        ILightWidget& child = *children->GetCurrent();
        const C2DPoint position = child.GetPosition();
        const C2DSize size = child.GetGraphics().GetSize();
        if (child.IsShown() && point.x > position.x && point.x < position.x + size.width &&
            point.y > position.y && point.y < position.y + size.height)
        {
            if (ILightWidget* found =
                    WidgetUnder(child, C2DPoint(point.x - position.x, point.y - position.y)))
            {
                return found;
            }
        }
    }
    return widget.IsEnabled() && widget.IsMouseSensitive() && widget.HitTest(point) ? &widget : nullptr;
}

// One search per mouse move, over points spread on the whole tree (controls, panel gaps, the empty cells).
void BM_FindTheWidgetUnderThePointer(benchmark::State& state)
{
    STree tree;
    std::vector<C2DPoint> points;
    for (int y = 3; y < kHeight; y += 17)
    {
        for (int x = 2; x < kWidth; x += 23)
        {
            points.emplace_back(x, y);
        }
    }
    size_t next = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(WidgetUnder(tree.root, points[next]));
        next = next + 1 < points.size() ? next + 1 : 0;
    }
}
BENCHMARK(BM_FindTheWidgetUnderThePointer)->Unit(benchmark::kMicrosecond);

} // namespace
