// Timings of opening a parameter fine edit dialog over a window and closing it again.
#include "WidgetBenchSupport.h"
#include "skin/widgets/CGUISysParamFineEditDialog.h"

#include "datamodel/controls/CParamControl.h"
#include "graphics/CFont.h"
#include "gui/CCustomWidget.h"
#include "support/RunLoopPump.h"
#include "support/WindowHarness.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

using Zindel::DataModel::GUIWidgets::CGUISysParamFineEditDialog;
using Zindel::DataModel::Objects::CCaptureParam;

// One iteration is what the opener does for a double click (construct, hide, create in the window,
// place, bring to the front, show) and the dialog's deletion, which closes the panel and ends the gesture.
void BM_ParamFineEditDialogOpenAndClose(benchmark::State& state)
{
    Zindel::Graphics::CFont::GetDefaultFont();
    CCaptureParam param;
    SkinBench::MakeReal(param, "Gain", "dB", -24.0f, 24.0f, 0.0f);
    Zindel::DataModel::Controls::CParamControl control(param);
    ZindelTesting::CWindowHarness harness{NSSize{300, 200}};
    Zindel::GUI::CCustomWidget opener;
    opener.SetSize(Zindel::Core::C2DSize(300, 200));
    if (!opener.CreateNativeViewInView(harness.ContentView()))
    {
        state.SkipWithError("no opener view");
        return;
    }
    for (auto _ : state)
    {
        auto dialog = std::make_unique<CGUISysParamFineEditDialog>(control);
        dialog->Show(false);
        if (!dialog->CreateInWidget(opener))
        {
            state.SkipWithError("the dialog was not created");
            break;
        }
        dialog->SetPosition(Zindel::Core::C2DPoint(300, 200));
        dialog->BringToFront();
        dialog->Show(true);
        dialog.reset();
        ZindelTesting::RunUntilIdle();
    }
    if (param.IsCaptured())
    {
        state.SkipWithError("a closed dialog left the gesture open");
    }
    opener.DestroySystemObject();
}
BENCHMARK(BM_ParamFineEditDialogOpenAndClose)->Unit(benchmark::kMicrosecond);

} // namespace
