// Timings of the menu button's menu: building the items of every position with their texts, showing the
// menu (dismissed at once) and tearing it down.
#include "WidgetBenchSupport.h"
#include "skin/widgets/CGUIImageParamDropDownList.h"

#include "gui/CLightWidgetAdapter.h"
#include "platform/AppKit/AppKit.h"
#include "support/RunLoopPump.h"
#include "support/WindowHarness.h"

#include <benchmark/benchmark.h>

namespace
{

using Zindel::DataModel::GUIWidgets::CGUIImageParamDropDownList;
using Zindel::DataModel::Objects::CCaptureParam;

// One iteration is one click's Execute: 128 items with their value texts, the check mark, the gesture,
// the pop-up (dismissed by the script) and the menu's destruction with its items.
void BM_MenuButtonMenuOf128Positions(benchmark::State& state)
{
    CCaptureParam param;
    SkinBench::MakeReal(param, "Freq", "Hz", 20.0f, 20000.0f, 1000.0f);
    ZindelTesting::CWindowHarness harness{NSSize{300, 200}};
    auto* button = new CGUIImageParamDropDownList(param);
    button->GetParamControl().SetStepsCount(128);
    Zindel::GUI::CLightWidgetAdapter host(button, 1);
    host.SetSize(Zindel::Core::C2DSize(300, 200));
    if (!host.CreateNativeViewInView(harness.ContentView()))
    {
        state.SkipWithError("no host view");
        return;
    }
    for (auto _ : state)
    {
        const char* dismiss = "";
        ZindelAppKitScriptMenuChoices(&dismiss, 1);
        button->GetDropDownAction().Execute();
        ZindelAppKitResetMenus();
    }
    if (param.IsCaptured())
    {
        state.SkipWithError("the menu left the gesture open");
    }
    host.DestroySystemObject();
    ZindelTesting::RunUntilIdle();
}
BENCHMARK(BM_MenuButtonMenuOf128Positions)->Unit(benchmark::kMicrosecond);

} // namespace
