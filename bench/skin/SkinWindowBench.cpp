// The skin window's running and closing costs: one batch of queued model updates, and taking down a
// loaded 500-parameter skin; opening a skin of many sibling TEXT elements.
#include "GeneratedSkins.h"
#include "core/events/ICommand.h"
#include "gui/CCustomWidget.h"
#include "platform/AppKit/AppKit.h"
#include "skin/ui/CGUISkinWindow.h"
#include "support/CTempFolder.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

namespace
{

using namespace Zindel::SkinEngine;

class CCountingCommand : public Zindel::Core::ICommand
{
public:
    explicit CCountingCommand(int& count) : m_count(count) {}
    void Execute() override { ++m_count; }

private:
    int& m_count;
};

// One tick of a batch invoker set up as the window's (GUI thread invoker, run-loop timers, 50 ms).
void BM_SkinBatchTickOfQueuedCommands(benchmark::State& state)
{
    Zindel::GUI::CCustomWidget widget;
    Zindel::System::CTimerSerializer timers(&widget.GetTimerProvider());
    Zindel::System::CThreadInvokerSerializer batch(&widget.GetThreadInvoker(), &timers, 50);
    // Started, as in a loaded window; the timer itself never fires here, each batch is run by hand.
    batch.Start();
    const int commands = static_cast<int>(state.range(0));
    int count = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        for (int i = 0; i < commands; ++i)
        {
            batch.InvokeAsync(new CCountingCommand(count), true);
        }
        state.ResumeTiming();
        batch.Execute();
    }
    if (count != commands * static_cast<int>(state.iterations()))
    {
        state.SkipWithError("the batch did not run every command");
    }
}
BENCHMARK(BM_SkinBatchTickOfQueuedCommands)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A 400 x 300 window whose content view holds the root widget a skin window is created in.
struct CWindowRoot
{
    CWindowRoot()
    {
        widget.SetSize(Zindel::Core::C2DSize(400, 300));
        widget.CreateNativeViewInView(ZindelSend<id>(window, sel_registerName("contentView")));
    }
    CWindowRoot(const CWindowRoot&) = delete;
    CWindowRoot& operator=(const CWindowRoot&) = delete;
    ~CWindowRoot()
    {
        widget.DestroySystemObject();
        ZindelSend<void>(window, sel_registerName("release"));
    }

    const id window = ZindelSend<id>(ZindelSend<id>(objc_getClass("NSWindow"), sel_registerName("alloc")),
                                     sel_registerName("initWithContentRect:styleMask:backing:defer:"),
                                     CGRectMake(100, 100, 400, 300), (NSUInteger)0, (NSUInteger)2, (BOOL)YES);
    Zindel::GUI::CCustomWidget widget;
};

// StopAndClear of a loaded skin: timers off, queued updates dropped, widgets and model objects gone.
void BM_SkinWindowStopAndClear(benchmark::State& state)
{
    const CTempFolder folder;
    const std::string path =
        SkinBench::WriteParametersSkin(folder, static_cast<int>(state.range(0)), "window");
    CWindowRoot root;
    CGUISkinWindow skinWindow;
    skinWindow.ShowLog(false);
    for (auto _ : state)
    {
        state.PauseTiming();
        skinWindow.PreParseSkin(path.c_str());
        if (!skinWindow.Create(root.widget, path.c_str(), true))
        {
            state.SkipWithError("the skin did not load");
            break;
        }
        state.ResumeTiming();
        skinWindow.StopAndClear();
        state.PauseTiming();
        skinWindow.DestroySystemObject();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SkinWindowStopAndClear)->Arg(500)->Unit(benchmark::kMillisecond);

// Opens and closes, in a window, a skin whose REPEAT makes n sibling TEXT elements: the pre-parse, the
// widgets made, added and laid out, each invalidating its place. Linear in the elements.
void BM_SkinWindowOpenRepeatOfTexts(benchmark::State& state)
{
    const CTempFolder folder;
    const std::string path = folder.Join("texts.xml");
    std::ofstream(path, std::ios::binary) << "<SKIN width=\"400\" height=\"300\"><REPEAT count=\""
                                          << state.range(0) << "\"><TEXT text=\"$index$\"/></REPEAT></SKIN>";
    CWindowRoot root;
    CGUISkinWindow skinWindow;
    skinWindow.ShowLog(false);
    for (auto _ : state)
    {
        skinWindow.PreParseSkin(path.c_str());
        if (!skinWindow.Create(root.widget, path.c_str(), true))
        {
            state.SkipWithError("the skin did not load");
            break;
        }
        skinWindow.StopAndClear();
        skinWindow.DestroySystemObject();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SkinWindowOpenRepeatOfTexts)->Arg(1000)->Arg(8000)->Arg(65536)->Unit(benchmark::kMillisecond);

} // namespace
