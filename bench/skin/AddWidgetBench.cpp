// The cost of placing widget elements' widgets: 1,000 light widgets with their layout cells added through
// the elements handler, with common attributes and an id that nothing refers to.
#include "core/attributes/CNamedAttributes.h"
#include "core/events/CEventProvider.h"
#include "core/log/CMemMessageLog.h"
#include "graphics/CColorDrawer.h"
#include "gui/CCustomWidget.h"
#include "gui/CGraphicsLightWidget.h"
#include "gui/CResourcesManager.h"
#include "gui/layout/CGroupLayoutCell.h"
#include "skin/document/CSkinParser.h"
#include "skin/ui/CGUISkinData.h"
#include "skin/ui/CSkinUIElementsHandler.h"
#include "skin/ui/SkinBuildSteps.h"

#include <benchmark/benchmark.h>

namespace
{

using namespace Zindel;
using GUI::LightWidgets::CGraphicsLightWidget;

// Each call allocates a widget with its own colour drawer; the container made from it is handed to
// the skin data through AddLightWidget.
CGraphicsLightWidget* NewBox()
{
    return new CGraphicsLightWidget(new Graphics::CColorDrawer(Graphics::CColor(40, 80, 120), true), 1);
}

// Budget: 10 ms for 1,000 widgets.
void BM_AddWidgetLightCells(benchmark::State& state)
{
    // The number of widgets placed per iteration, 1,000 from the registration below.
    const int count = static_cast<int>(state.range(0));
    CoreUtilities::CMemMessageLog log;
    SkinEngine::CSkinParser parser(&log);
    SkinEngine::CGUISkinData data(nullptr, nullptr, &log);
    GUI::CCustomWidget window;
    SkinEngine::CSkinUIElementsHandler handler(&log, parser, data, GUI::CResourcesManager::GetInstance(),
                                               nullptr);
    // One attribute set serves every widget, so all of them carry the same id.
    Containers::CNamedAttributes attributes;
    attributes.SetValue("id", "box");
    attributes.SetValue("opacity", "80%");
    attributes.SetValue("margin", "2");
    attributes.SetValue("h_align", "left");
    attributes.SetValue("mouse_sensitive", "true");
    bool built = true;
    for (auto _ : state)
    {
        // Untimed: a fresh container and root cell each iteration, so every timed pass places its
        // widgets under empty parents.
        state.PauseTiming();
        CGraphicsLightWidget* container = NewBox();
        data.AddLightWidget(container);
        auto* root = new Layout::CGroupLayoutCell(0, 0, 0, 0, 0, Layout::kLayoutVertical);
        data.AddLayoutCell(root);
        SkinEngine::CSkinUIElementsHandler::CHandlerState base;
        base.layoutParent = root;
        base.widgetParent = &window;
        base.lightWidgetParent = container;
        handler.SetBaseState(base);
        state.ResumeTiming();
        for (int i = 0; i < count; ++i)
        {
            // AddWidget stays on the left of the && so it still runs after an earlier failure;
            // built ends false if any call in any iteration failed.
            built = AddWidget(handler, NewBox(), attributes, SkinEngine::EMouseDefault::kInsensitive,
                              SkinEngine::SCellSize::Fixed(Core::C2DSize(20, 10))) &&
                    built;
            // Each AddWidget is paired with an EndWidget before the next one.
            EndWidget(handler);
        }
        state.PauseTiming();
        // Untimed clearing drops what the iteration added, so widgets do not pile up across
        // iterations.
        data.Clear();
        handler.Clear();
        state.ResumeTiming();
    }
    if (!built)
    {
        state.SkipWithError("a widget was not placed");
    }
    // Items per second count widgets: iterations times count.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AddWidgetLightCells)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
