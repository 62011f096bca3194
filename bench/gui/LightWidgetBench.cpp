// Timings of a light-widget tree the size of a plug-in's panel: painting it into a bitmap, straight or from
// caches, and finding the widget under the pointer; adding and placing many siblings, by hand and by a
// layout.
#include "graphics/CBitmap.h"
#include "graphics/IDrawSurface.h"
#include "gui/CGraphicsLightWidget.h"
#include "gui/CLightWidgetAdapter.h"
#include "gui/CLightWidgetLayoutCell.h"
#include "gui/layout/CGroupLayoutCell.h"
#include "gui/layout/CLayoutOptions.h"
#include "support/FakeLightHost.h"
#include "support/MouseEventAt.h"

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
    ~STree()
    {
        root.RemoveAllChildren();
        root.SetHost(nullptr, nullptr);
    }

    void Paint() { root.GetRecursiveGraphics().Draw(*surface, nullptr); }

    CFakeLightHost host;
    CGraphicsLightWidget root{new CCountingDrawer(C2DSize(kWidth, kHeight), Graphics::CColor(0, 0, 0)), 1};
    // The adapter's own input manager and mouse routing.
    GUI::CLightWidgetAdapter::CInputManager manager{host};
    GUI::CLightWidgetAdapter::CMouseTarget mouse{root, manager};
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
        benchmark::DoNotOptimize(tree.mouse.FindWidgetAt(points[next]));
        next = next + 1 < points.size() ? next + 1 : 0;
    }
}
BENCHMARK(BM_FindTheWidgetUnderThePointer)->Unit(benchmark::kMicrosecond);

// One mouse move through the adapter's mouse target to the control under the pointer, which it already
// hovers: the search, the translated event and the control's own input target.
void BM_RouteAMouseMoveToTheHoveredWidget(benchmark::State& state)
{
    STree tree;
    // A control of the last panel, the deepest search from the top.
    const ZindelTesting::CMouseEventAt moves[] = {ZindelTesting::CMouseEventAt(C2DPoint(205, 245)),
                                                  ZindelTesting::CMouseEventAt(C2DPoint(210, 250))};
    tree.mouse.OnMouseMove(moves[0]);
    int next = 1;
    for (auto _ : state)
    {
        tree.mouse.OnMouseMove(moves[next]);
        next = 1 - next;
    }
    if (tree.mouse.GetHover() == nullptr || tree.mouse.GetHover() == &tree.root)
    {
        state.SkipWithError("the pointer is not over a control");
    }
}
BENCHMARK(BM_RouteAMouseMoveToTheHoveredWidget)->Unit(benchmark::kMicrosecond);

// A shown root of the given size for many siblings, emptied and let go by its host at the end.
struct SShownRoot
{
    explicit SShownRoot(const C2DSize& size) : root(new CCountingDrawer(size, Graphics::CColor(0, 0, 0)), 1)
    {
        root.SetHost(&host, &manager);
    }
    SShownRoot(const SShownRoot&) = delete;
    SShownRoot& operator=(const SShownRoot&) = delete;
    ~SShownRoot()
    {
        root.RemoveAllChildren();
        root.SetHost(nullptr, nullptr);
    }

    CFakeLightHost host;
    GUI::CLightWidgetAdapter::CInputManager manager{host};
    CGraphicsLightWidget root;
};

// n small opaque siblings added to a shown root (second argument 1: then each placed on a grid, its
// invalidations where it was and where it goes narrowed by the opaque siblings above it that cover part of
// it). Adding and placing one stay as quick as the siblings grow: the root's bounds of its children skip
// the siblings above that lie elsewhere.
void BM_AddAndPlaceSiblings(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        SShownRoot shown(C2DSize(kWidth, kHeight));
        std::vector<CGraphicsLightWidget*> children;
        children.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
        {
            children.push_back(MakeWidget(C2DSize(8, 8), Graphics::CColor(200, 120, 40), C2DPoint()));
            shown.root.AddChild(*children.back(), true);
        }
        for (int i = 0; i < (state.range(1) != 0 ? count : 0); ++i)
        {
            children[static_cast<size_t>(i)]->SetPosition(C2DPoint((i % 40) * 10, (i / 40) % 30 * 10));
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AddAndPlaceSiblings)
    ->Args({1000, 0})
    ->Args({8000, 0})
    ->Args({65536, 0})
    ->Args({1000, 1})
    ->Args({8000, 1})
    ->Args({65536, 1})
    ->Unit(benchmark::kMillisecond);

// n siblings of 10 x 10 as a skin's REPEAT of TEXTs in a COLUMN makes them (second argument 1: transparent
// like a text, 0: opaque): each added to a shown root at its origin with its layout cell, then the column
// laid out, which places them one by one while those not yet placed still lie at the origin. Placing one
// stays as quick as the siblings grow: the pile it leaves is skipped whole when it hides nothing, and the
// first opaque sibling above covers all of it otherwise.
void BM_PlaceSiblingsByALayout(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const bool transparent = state.range(1) != 0;
    for (auto _ : state)
    {
        SShownRoot shown(C2DSize(10, 10 * count));
        // After the root: the cells go before the widgets they place.
        Layout::CGroupLayoutCell column(0, 0, 0, 0, 0, Layout::kLayoutVertical);
        for (int i = 0; i < count; ++i)
        {
            auto* child = new CGraphicsLightWidget(
                new CCountingDrawer(C2DSize(10, 10), Graphics::CColor(200, 120, 40), transparent), 1);
            shown.root.AddChild(*child, true);
            column.AddChild(new GUI::CLightWidgetLayoutCell(*child, 0, 0, 0, Layout::kLayoutStack),
                            Layout::CLayoutOptions(), 1);
        }
        column.EnableLayout(true);
        column.Layout(C2DPoint(0, 0));
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_PlaceSiblingsByALayout)
    ->Args({16384, 1})
    ->Args({65536, 1})
    ->Args({16384, 0})
    ->Args({65536, 0})
    ->Unit(benchmark::kMillisecond);

} // namespace
