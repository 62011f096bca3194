// Timing of one whole frame of a window of light widgets: the tree invalidated, the adapter's deferred
// display run, and the display pass painting the tree through the offscreen bitmap into the backing store.
#include "gui/CGraphicsLightWidget.h"
#include "gui/CLightWidgetAdapter.h"
#include "platform/AppKit/AppKit.h"
#include "platform/AppKit/ZindelAppKitHooks.h"
#include "platform/CoreFoundation/CFRunLoop.h"
#include "support/CFHolder.h"
#include "support/FakeLightHost.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

using namespace Zindel;
using Core::C2DPoint;
using Core::C2DSize;
using GUI::LightWidgets::CGraphicsLightWidget;
using ZindelTesting::CCountingDrawer;

constexpr int kWidth = 600;
constexpr int kHeight = 400;
constexpr int kColumns = 10;
constexpr int kRows = 5;

SEL Sel(const char* name)
{
    return sel_registerName(name);
}

// Runs the calling thread's ready performs, as the application's loop does before it displays.
void RunPerforms()
{
    const CFRunLoopRef runLoop = CFRunLoopGetCurrent();
    while (CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.0, true) == kCFRunLoopRunHandledSource ||
           !ZindelCFRunLoopIsIdle(runLoop, kCFRunLoopDefaultMode))
    {
    }
}

// A 600 x 400 window whose content view holds an adapter (offscreen mode 2) over a root of the same size
// with 50 children of 56 x 76 on a 60 x 80 grid, each filling its rectangle with a colour.
struct SWindow
{
    SWindow()
    {
        window.Reset(ZindelSend<id>(ZindelSend<id>(objc_getClass("NSWindow"), Sel("alloc")),
                                    Sel("initWithContentRect:styleMask:backing:defer:"),
                                    CGRectMake(100, 100, kWidth, kHeight), (NSUInteger)NSTitledWindowMask,
                                    (NSUInteger)NSBackingStoreBuffered, (BOOL)NO));
        ZindelSend<void>(window.Get(), Sel("setReleasedWhenClosed:"), (BOOL)NO);
        ZindelSend<void>(window.Get(), Sel("makeKeyAndOrderFront:"), (id)nil);
        host.SetSystemHandle(ZindelSend<id>(window.Get(), Sel("contentView")));
        for (int i = 0; i < kColumns * kRows; ++i)
        {
            auto* widget = new CGraphicsLightWidget(
                new CCountingDrawer(C2DSize(56, 76),
                                    Graphics::CColor(static_cast<unsigned char>(i * 5), 120, 200)),
                1);
            widget->SetPosition(C2DPoint((i % kColumns) * 60 + 2, (i / kColumns) * 80 + 2));
            root->AddChild(*widget, true);
            last = widget;
        }
        adapter = std::make_unique<GUI::CLightWidgetAdapter>(root, 1);
        created = adapter->CreateInWidget(host) && adapter->GetOffscreenMode() == 2;
    }
    SWindow(const SWindow&) = delete;
    SWindow& operator=(const SWindow&) = delete;
    ~SWindow()
    {
        adapter.reset();
        host.SetSystemHandle(nullptr);
        ZindelSend<void>(window.Get(), Sel("close"));
    }

    // Everything invalidated, then one turn of the loop.
    void Frame()
    {
        root->Invalidate();
        RunPerforms();
        ZindelSend<void>(window.Get(), Sel("displayIfNeeded"));
    }

    ZindelTesting::TCFHolder<id> window;
    ZindelTesting::CFakeLightHost host;
    CGraphicsLightWidget* root = new CGraphicsLightWidget(
        new CCountingDrawer(C2DSize(kWidth, kHeight), Graphics::CColor(30, 30, 30)), 1);
    CGraphicsLightWidget* last = nullptr;
    std::unique_ptr<GUI::CLightWidgetAdapter> adapter;
    bool created = false;
};

void BM_PaintAWholeWindowOfLightWidgets(benchmark::State& state)
{
    SWindow window;
    if (!window.created)
    {
        state.SkipWithError("the adapter has no view");
        return;
    }
    window.Frame();
    // The top child, painted last.
    const auto& lastDrawer = dynamic_cast<const CCountingDrawer&>(window.last->GetGraphics());
    const int drawsBefore = lastDrawer.draws;
    for (auto _ : state)
    {
        window.Frame();
    }
    if (lastDrawer.draws - drawsBefore != static_cast<int>(state.iterations()))
    {
        state.SkipWithError("the tree was not painted once a frame");
    }
    ZindelAppKitDisplayPass pass{};
    if (!ZindelAppKitGetLastDisplayPass(window.window.Get(), &pass) || pass.damageArea < kWidth * kHeight)
    {
        state.SkipWithError("the frame did not repaint the whole adapter");
    }
    state.counters["widgets"] = 1 + kColumns * kRows;
}
BENCHMARK(BM_PaintAWholeWindowOfLightWidgets)->Unit(benchmark::kMillisecond);

} // namespace
