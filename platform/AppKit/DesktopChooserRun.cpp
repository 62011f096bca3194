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

// On the main thread once the chooser has answered, inside a modal run: ends the chooser's run, which returns
// once any run standing over it has; nothing when it has ended already. Its info is the chooser's window,
// retained while the perform waits.
void EndChooserRun(void* standIn)
{
    StopModalRunOf(static_cast<id>(standIn), kAnswered);
    CFRelease(standIn);
}

void ReleaseStandIn(void* standIn)
{
    CFRelease(standIn);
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
    // Written by the waiting thread, read once it has been joined. Its perform runs in a modal run of the
    // main thread, which comes no sooner than the chooser's own has begun; the run stops the chooser once it
    // has ended.
    std::optional<SDesktopChoice> answer;
    CFRetain(standIn);
    std::thread waiter(
        [&process, &answer, standIn]
        {
            answer = process.Wait();
            // Stopped: the run has ended already, and an answer left queued would keep its window.
            if (process.Stopped())
            {
                CFRelease(standIn);
            }
            else if (!ZindelCFRunLoopPerform(CFRunLoopGetMain(), ModalMode(), &EndChooserRun, &ReleaseStandIn,
                                             standIn))
            {
                CFRelease(standIn);
            }
        });
    const NSModalResponse response = ZindelSend<NSModalResponse>(NSApp, Sel("runModalForWindow:"), standIn);
    process.Stop();
    waiter.join();
    X11WatchChooserWindows(0);
    CFRelease(standIn);
    // Ended for the editor's sake (its window closed, the process told to stop): the chooser went with it.
    if (response != kAnswered)
    {
        return SDesktopChoice{};
    }
    return answer;
}

} // namespace Zindel::Platform::AppKit
