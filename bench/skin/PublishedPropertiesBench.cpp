// The cost of asking to publish properties that a skin never refers to: the look-ups of 1,000 names.
#include "core/attributes/CNamedAttributes.h"
#include "core/log/CMemMessageLog.h"
#include "graphics/CColorDrawer.h"
#include "gui/CGraphicsLightWidget.h"
#include "gui/CResourcesManager.h"
#include "gui/layout/CGroupLayoutCell.h"
#include "skin/document/CSkinParser.h"
#include "skin/ui/CGUISkinData.h"
#include "skin/ui/CSkinUIElementsHandler.h"
#include "skin/ui/SkinBuildSteps.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{

using namespace Zindel;

// Budget: 0.5 ms and no allocation for 100 elements of ten names each (three widget rows and seven group
// cell rows), while the skin refers to other names of the same elements.
void BM_PublishUnreferencedNames(benchmark::State& state)
{
    constexpr int kElements = 100;
    CoreUtilities::CMemMessageLog log;
    SkinEngine::CSkinParser parser(&log);
    SkinEngine::CGUISkinData data(nullptr, nullptr, &log);
    SkinEngine::CSkinUIElementsHandler handler(&log, parser, data, GUI::CResourcesManager::GetInstance(),
                                               nullptr);
    GUI::LightWidgets::CGraphicsLightWidget widget(
        new Graphics::CColorDrawer(Graphics::CColor(0, 0, 0), true), 1);
    Layout::CGroupLayoutCell cell(0, 0, 0, 0, 0, Layout::kLayoutVertical);
    std::vector<Containers::CNamedAttributes> elements(kElements);
    for (int i = 0; i < kElements; ++i)
    {
        const std::string id = "panel_element_" + std::to_string(i);
        elements[i].SetValue("id", id.c_str());
        handler.GetModelFactory().GetExposure().Reference((id + ".value").c_str());
    }
    long allocations = 0;
    for (auto _ : state)
    {
        const long before = ZindelTesting::ThreadAllocations();
        bool published = true;
        for (const auto& attributes : elements)
        {
            published = PublishWidgetProperties(handler, widget, attributes) && published;
            published = PublishGroupLayoutProperties(handler, cell, attributes) && published;
        }
        allocations += ZindelTesting::ThreadAllocations() - before;
        benchmark::DoNotOptimize(published);
    }
    state.counters["allocations"] = static_cast<double>(allocations);
    if (allocations != 0)
    {
        state.SkipWithError("looking up unreferenced names allocated");
    }
}
BENCHMARK(BM_PublishUnreferencedNames)->Unit(benchmark::kMicrosecond);

} // namespace
