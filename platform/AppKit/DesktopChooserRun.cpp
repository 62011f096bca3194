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

#include <atomic>
#include <memory>
#include <thread>

namespace Zindel::Platform::AppKit
{

namespace
{

// The code the chooser's modal run ends with once the chooser has answered.
constexpr NSModalResponse kAnswered = NSModalResponseOK;
// How soon an answer that came while another run stood over the chooser's is looked at again.
constexpr CFTimeInterval kRetryInterval = 0.1;

// What the modal run, the thread waiting for the chooser and the performs that bring its answer share; the
// last one of them frees it.
struct SChooserRun
{
    CDesktopChooserProcess process;
    // Written by the waiting thread before it posts the answer, read once it has been joined.
    std::optional<SDesktopChoice> answer;
    // The modal run's window, never shown: while it runs, the editor's windows take no input.
    id standIn = nullptr;
    // The modal run has ended: an answer that comes later is not posted, nor taken.
    std::atomic<bool> ended{false};
};
using RunHolder = std::shared_ptr<SChooserRun>;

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

void CheckAnswered(const RunHolder& run);

void DeleteHolder(void* info)
{
    delete static_cast<RunHolder*>(info);
}

void CheckAnsweredPerform(void* info)
{
    const RunHolder run = *static_cast<RunHolder*>(info);
    DeleteHolder(info);
    CheckAnswered(run);
}

void CheckAnsweredTimer(CFRunLoopTimerRef, void* info)
{
    CheckAnswered(*static_cast<RunHolder*>(info));
}

// On the main thread, once the chooser has answered: ends the chooser's run when it is the innermost one.
// A run standing over it (nothing the user can open meanwhile, but a timer's work could) ends first.
void CheckAnswered(const RunHolder& run)
{
    if (run->ended.load())
    {
        return;
    }
    if (ZindelSend<id>(NSApp, Sel("modalWindow")) == run->standIn)
    {
        ZindelSend<void>(NSApp, Sel("stopModalWithCode:"), kAnswered);
        return;
    }
    CFRunLoopTimerContext context{0, new RunHolder(run), nullptr,
                                  [](const void* info) { delete static_cast<const RunHolder*>(info); },
                                  nullptr};
    const CFRunLoopTimerRef timer = CFRunLoopTimerCreate(nullptr, CFAbsoluteTimeGetCurrent() + kRetryInterval,
                                                         0, 0, 0, &CheckAnsweredTimer, &context);
    CFRunLoopAddTimer(CFRunLoopGetCurrent(), timer, ModalMode());
    CFRelease(timer);
}

void PostAnswered(const RunHolder& run)
{
    auto* holder = new RunHolder(run);
    if (!ZindelCFRunLoopPerform(CFRunLoopGetMain(), ModalMode(), &CheckAnsweredPerform, &DeleteHolder,
                                holder))
    {
        delete holder;
    }
}

} // namespace

std::optional<SDesktopChoice> RunDesktopFileChooser(SDesktopChooserRequest request)
{
    if (!OnMainThread() || !ZindelAppKitX11IsConnected())
    {
        return std::nullopt;
    }
    if (!FindDesktopChooser(request))
    {
        return std::nullopt;
    }
    // The menu that led here leaves the screen, and a dialog just ordered in comes, before the chooser
    // attaches to the window in front.
    X11PresentNow();
    request.parentWindow = X11DialogOwnerWindow();
    const std::optional<SDesktopChooserCommand> command = FindDesktopChooser(request);
    if (!command)
    {
        return std::nullopt;
    }
    const auto run = std::make_shared<SChooserRun>();
    if (!run->process.Start(*command))
    {
        return std::nullopt;
    }
    run->standIn = NewStandInWindow(FilePanels::PanelTitle(request.title, request.isOpen));
    X11AttachChooserWindows(run->process.Pid(), request.parentWindow);
    std::thread waiter(
        [run]
        {
            run->answer = run->process.Wait();
            if (!run->ended.load())
            {
                PostAnswered(run);
            }
        });
    const NSModalResponse response =
        ZindelSend<NSModalResponse>(NSApp, Sel("runModalForWindow:"), run->standIn);
    run->ended.store(true);
    run->process.Stop();
    waiter.join();
    X11AttachChooserWindows(0, 0);
    CFRelease(run->standIn);
    run->standIn = nullptr;
    // Ended for the editor's sake (its window closed, the process told to stop): the chooser went with it.
    if (response != kAnswered)
    {
        return SDesktopChoice{};
    }
    return run->answer;
}

} // namespace Zindel::Platform::AppKit
