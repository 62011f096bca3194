// Times building the MIDI CC settings tab of 128 rows in a window and one learning step of a row.
#include "support/FakeRoots.h"
#include "support/PluginConnectionsFixture.h"
#include "support/WindowHarness.h"

#include "core/timers/CManualTimerProvider.h"
#include "plugin/midi/CConstMIDICCMessageTimerProxy.h"
#include "plugin/midi/CMIDICCMessage.h"
#include "plugin/midi/CMIDICCSetting.h"
#include "plugin_gui/CMIDICCSettingsPane.h"
#include "skin/widgets/CGUISysParamCheckBox.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

using Zindel::Audio::Plugin::CMIDICCSettingsPane;

// 128 settings and parameters, a last message behind its timer proxy, a pane in a window.
struct SPaneSetup
{
    SPaneSetup()
    {
        settings.SetCount(128);
        for (int i = 0; i < 128; ++i)
        {
            params.Add().GetParamInfo().SetName("P");
        }
        window.SetSystemHandle(harness.Window());
    }
    ~SPaneSetup() { window.SetSystemHandle(nullptr); }

    std::unique_ptr<CMIDICCSettingsPane> NewPane()
    {
        auto pane = std::make_unique<CMIDICCSettingsPane>(proxy, params, settings, nullptr);
        pane->SetSize(Zindel::Core::C2DSize(665, 510));
        return pane;
    }

    ZindelTesting::CWindowHarness harness{NSSize{700, 560}};
    ZindelTesting::CFakeWindow window;
    Zindel::System::CManualTimerProvider timers;
    Zindel::Audio::Plugin::CMIDICCMessage message;
    Zindel::Audio::Plugin::CConstMIDICCMessageTimerProxy proxy{message, timers};
    ZindelTesting::CFakeOutputParams params;
    Zindel::Audio::Plugin::CMIDICCSettings settings;
};

// The native view's creation runs OnCreate: about 1,500 controls, texts, values and links, one layout.
void CreateA128RowPane(benchmark::State& state)
{
    SPaneSetup setup;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto pane = setup.NewPane();
        state.ResumeTiming();
        benchmark::DoNotOptimize(pane->CreateInWindow(setup.window));
        state.PauseTiming();
        setup.window.SetContentWidget(nullptr, false);
        pane.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(CreateA128RowPane)->Unit(benchmark::kMillisecond);

// A new control change reaching the learning row through the proxy's tick.
void LearningStep(benchmark::State& state)
{
    SPaneSetup setup;
    auto pane = setup.NewPane();
    pane->CreateInWindow(setup.window);
    auto& learn = dynamic_cast<Zindel::DataModel::GUIWidgets::CGUISysParamCheckBox&>(*pane->GetControls()[6]);
    ZindelSend<void>(static_cast<id>(learn.GetSystemHandle()), sel_registerName("performClick:"), (id)nil);
    int controller = 0;
    for (auto _ : state)
    {
        controller = (controller + 1) % 128;
        setup.message.SetController(controller);
        setup.timers.Fire();
    }
    if (setup.settings.GetAt(0).GetNumber() != controller)
    {
        state.SkipWithError("the learning row did not take the message");
    }
    setup.window.SetContentWidget(nullptr, false);
}
BENCHMARK(LearningStep)->Unit(benchmark::kMicrosecond);

} // namespace
