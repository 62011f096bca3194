// Times opening the preset settings dialog with the stereo equaliser's settings, as its opener does, up to
// the start of the modal run.
#include "support/PluginConnectionsFixture.h"
#include "support/WindowHarness.h"

#include "core/containers/TVectorAdapter.h"
#include "core/timers/CManualTimerProvider.h"
#include "datamodel/capture/CBool.h"
#include "gui/CCustomWidget.h"
#include "plugin/automation/CAutomationSetting.h"
#include "plugin/midi/CConstMIDICCMessageTimerProxy.h"
#include "plugin/midi/CMIDICCMessage.h"
#include "plugin/midi/CMIDICCSetting.h"
#include "plugin_gui/CPluginSettingsDialog.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

using Zindel::Audio::Plugin::CPluginSettingsDialog;
using Zindel::DataModel::CBool;

// The equaliser's seven host parameters (bypass, then the bands) with their MIDI input settings, no
// outputs, four use-global flags, and the plug-in's window with its view.
struct SDialogSetup
{
    SDialogSetup()
    {
        const char* const names[] = {"Bypass", "Low Gain",  "Mid Freq", "Mid Gain",
                                     "Mid Q",  "High Gain", "Output"};
        for (const char* name : names)
        {
            inputs.Add().GetParamInfo().SetName(name);
        }
        inputSettings.SetCount(7);
        view.SetSize(Zindel::Core::C2DSize(400, 300));
        view.CreateNativeViewInView(harness.ContentView());
    }

    std::unique_ptr<CPluginSettingsDialog> Open()
    {
        auto dialog = std::make_unique<CPluginSettingsDialog>(
            proxy, skinPath, inputView, inputSettings, outputs, outputSettings, automation, &useGlobalSkin,
            &useGlobalInput, &useGlobalOutput, &useGlobalAutomation);
        dialog->Show(false);
        if (!dialog->CreateInWidget(view))
        {
            return nullptr;
        }
        dialog->SetTitle("Current Preset Settings");
        dialog->Center();
        dialog->Show(true);
        return dialog;
    }

    ZindelTesting::CWindowHarness harness{NSSize{400, 300}};
    Zindel::GUI::CCustomWidget view;
    Zindel::System::CManualTimerProvider timers;
    Zindel::Audio::Plugin::CMIDICCMessage message;
    Zindel::Audio::Plugin::CConstMIDICCMessageTimerProxy proxy{message, timers};
    Zindel::DataModel::CCaptureText skinPath{"/Skins/default.xml"};
    ZindelTesting::CFakeInputParams inputs;
    Zindel::Containers::TVectorAdapter<
        Zindel::DataModel::TIConstCaptureObject<float, Zindel::DataModel::Objects::IConstParamInfo>,
        Zindel::DataModel::TICaptureObject<float, Zindel::DataModel::Objects::IConstParamInfo>>
        inputView{&inputs};
    ZindelTesting::CFakeOutputParams outputs;
    Zindel::Audio::Plugin::CMIDICCSettings inputSettings;
    Zindel::Audio::Plugin::CMIDICCSettings outputSettings;
    Zindel::Audio::Plugin::CAutomationSettings automation;
    CBool useGlobalSkin{true};
    CBool useGlobalInput{false};
    CBool useGlobalOutput{true};
    CBool useGlobalAutomation{true};
};

// Construction, the window's creation with every pane's content and the layout, title, centring, showing.
void OpenThePresetSettingsDialog(benchmark::State& state)
{
    SDialogSetup setup;
    for (auto _ : state)
    {
        auto dialog = setup.Open();
        state.PauseTiming();
        if (dialog == nullptr)
        {
            state.SkipWithError("the dialog's window was not made");
            break;
        }
        dialog.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(OpenThePresetSettingsDialog)->Unit(benchmark::kMillisecond);

// One display of the "MIDI Input" tab's pane into the dialog's window: the pane's background, labels, check
// boxes, text fields and lists of the seven rows, and its scroll bar.
void DrawTheMIDIInputPane(benchmark::State& state)
{
    SDialogSetup setup;
    auto dialog = setup.Open();
    if (dialog == nullptr)
    {
        state.SkipWithError("the dialog's window was not made");
        return;
    }
    const auto pane = static_cast<id>(dialog->GetInputPane().GetSystemHandle());
    const auto tabView = static_cast<id>(dialog->GetTabWidget().GetSystemHandle());
    const SEL itemAt = sel_registerName("tabViewItemAtIndex:");
    for (NSInteger i = 0; ZindelSend<id>(tabView, itemAt, i) != nil; ++i)
    {
        const id item = ZindelSend<id>(tabView, itemAt, i);
        if (ZindelSend<id>(item, sel_registerName("view")) == pane)
        {
            ZindelSend<void>(tabView, sel_registerName("selectTabViewItem:"), item);
        }
    }
    ZindelAppKitDisplayWindows();
    const SEL display = sel_registerName("display");
    const id window = static_cast<id>(dialog->GetSystemHandle());
    const NSUInteger before = ZindelAppKitDisplayPassCount(window);
    for (auto _ : state)
    {
        ZindelSend<void>(pane, display);
    }
    if (ZindelAppKitDisplayPassCount(window) == before)
    {
        state.SkipWithError("the pane was not drawn");
    }
}
BENCHMARK(DrawTheMIDIInputPane)->Unit(benchmark::kMillisecond);

} // namespace
