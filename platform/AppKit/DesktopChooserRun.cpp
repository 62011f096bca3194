// The desktop's file chooser run beside the editor: a modal run of the main thread's run loop, which goes
// on serving the X display, while a thread of its own waits for the chooser's answer.
#include "platform/AppKit/AppKitPrivate.h"
#include "platform/AppKit/DesktopFileChooser.h"
#include "platform/AppKit/FilePanelFolder.h"
#include "platform/AppKit/NSApplication.h"
#include "platform/AppKit/NSWindow.h"
#include "platform/AppKit/ZindelAppKitX11.h"
#include "platform/CoreFoundation/CFRunLoop.h"
#include "platform/Foundation/Foundation.h"

#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace Zindel::Platform::AppKit
{

namespace
{

// The code the chooser's modal run ends with once the chooser has answered.
constexpr NSModalResponse kAnswered = NSModalResponseOK;

CFStringRef ModalMode()
{
    return ZindelNSStringGetCFString(NSModalPanelRunLoopMode);
}

void StayOut(id, SEL, id) {}

void StayOutRelative(id, SEL, NSWindowOrderingMode, NSInteger) {}

void StayUnkeyed(id, SEL) {}

void AddStandInMethods(Class cls)
{
    // It stands for a window of another program: it is never ordered in nor made key.
    AddMethod(cls, "orderFront:", ZindelIMP(&StayOut));
    AddMethod(cls, "makeKeyAndOrderFront:", ZindelIMP(&StayOut));
    AddMethod(cls, "orderWindow:relativeTo:", ZindelIMP(&StayOutRelative));
    AddMethod(cls, "makeKeyWindow", ZindelIMP(&StayUnkeyed));
}

id NewStandInWindow(const std::string& title)
{
    static const Class cls =
        MakePlainClass("ZindelDesktopChooserWindow", Classes().window, &AddStandInMethods);
    const id window =
        ZindelSend<id>(ZindelSend<id>(cls, Sel("alloc")), Sel("initWithContentRect:styleMask:backing:defer:"),
                       NSRect{{0, 0}, {1, 1}}, (NSUInteger)NSBorderlessWindowMask,
                       (NSBackingStoreType)NSBackingStoreBuffered, YES);
    const id text = NewString(title.c_str());
    ZindelSend<void>(window, Sel("setTitle:"), text);
    CFRelease(text);
    return window;
}

// What the thread waiting for the chooser and the main thread share. The answer is taken, and the run's end
// noted, under its lock: an answer that comes once the run has ended is dropped.
struct SChooserRun
{
    std::mutex lock;
    // Not retained: the main thread holds it until the run has ended.
    id standIn = nullptr;
    bool ended = false;
    bool answered = false;
    std::optional<SDesktopChoice> answer;
};

// On the main thread inside a modal run, once the chooser has answered: ends the chooser's run, which returns
// once any run standing over it has, unless it has ended already. The run's pass that ran it ends with it, so
// nothing else is served while the run is ending. Its info is a heap copy of the shared state's owner,
// dropped whether it runs or not.
void EndAnsweredRun(void* info)
{
    const std::unique_ptr<std::shared_ptr<SChooserRun>> run(static_cast<std::shared_ptr<SChooserRun>*>(info));
    const std::lock_guard<std::mutex> guard((*run)->lock);
    if (!(*run)->ended)
    {
        StopModalRunOf((*run)->standIn, kAnswered);
    }
}

void DropRun(void* info)
{
    delete static_cast<std::shared_ptr<SChooserRun>*>(info);
}

} // namespace

std::optional<SDesktopChoice> RunDesktopFileChooser(SDesktopChooserRequest request)
{
    if (!OnMainThread() || !ZindelAppKitX11IsConnected())
    {
        return std::nullopt;
    }
    const std::optional<SDesktopChooserProgram> program = FindDesktopChooser();
    if (!program)
    {
        return std::nullopt;
    }
    // The menu that led here leaves the screen, and a dialog just ordered in comes, before the chooser
    // attaches to the window in front.
    X11PresentNow();
    request.parentWindow = X11DialogOwnerWindow();
    X11WatchChooserWindows(request.parentWindow);
    CDesktopChooserProcess process;
    if (!process.Start(DesktopChooserCommand(*program, request)))
    {
        X11WatchChooserWindows(0);
        return std::nullopt;
    }
    X11SetChooserPid(process.Pid());
    // The modal run's window, never shown: while it runs, the editor's windows take no input.
    const id standIn = NewStandInWindow(FilePanels::PanelTitle(request.title, request.isOpen));
    const auto run = std::make_shared<SChooserRun>();
    run->standIn = standIn;
    // The answer's perform runs in a pass of a modal run of the main thread, which comes no sooner than the
    // chooser's own has begun.
    std::thread waiter(
        [&process, run]
        {
            std::optional<SDesktopChoice> answer = process.Wait();
            const std::lock_guard<std::mutex> guard(run->lock);
            if (run->ended)
            {
                return;
            }
            run->answer = std::move(answer);
            run->answered = true;
            auto* const owner = new std::shared_ptr<SChooserRun>(run);
            if (!ZindelCFRunLoopPerform(CFRunLoopGetMain(), ModalMode(), &EndAnsweredRun, &DropRun, owner))
            {
                delete owner;
            }
        });
    const NSModalResponse response = ZindelSend<NSModalResponse>(NSApp, Sel("runModalForWindow:"), standIn);
    {
        const std::lock_guard<std::mutex> guard(run->lock);
        run->ended = true;
    }
    process.Stop();
    waiter.join();
    X11WatchChooserWindows(0);
    CFRelease(standIn);
    // Taken out: an answer's perform left queued by a run aborted meanwhile holds the shared state alone.
    std::optional<SDesktopChoice> answer = std::move(run->answer);
    run->answer.reset();
    run->standIn = nullptr;
    // Ended for the editor's sake (its window closed, the process told to stop): the chooser went with it.
    if (response != kAnswered || !run->answered)
    {
        return SDesktopChoice{};
    }
    return answer;
}

} // namespace Zindel::Platform::AppKit
