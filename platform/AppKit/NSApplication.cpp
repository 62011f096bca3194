// NSApplication: the application object and its modal runs, each a nested pump of the run loop in the
// modal panel mode, with the test hook that runs inside them.
#include "platform/AppKit/NSApplication.h"
#include "platform/AppKit/AppKitPrivate.h"
#include "platform/AppKit/ZindelAppKitHooks.h"
#include "platform/CoreFoundation/CFRunLoop.h"
#include "platform/Foundation/Foundation.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace Zindel::Platform::AppKit
{

namespace
{

// Far enough that a run never times out; what ends a run is its stop code.
constexpr CFTimeInterval kForever = 1.0e9;

struct SModalSession
{
    id window = nullptr;
    CFRunLoopRef runLoop = nullptr;
    // Written under the modal lock; NSModalResponseContinue while the run goes on.
    NSModalResponse response = NSModalResponseContinue;
};

// What the stop messages, from any thread, and the runs share.
struct SModalState
{
    std::mutex lock;
    // Innermost last; each lives on the stack of its run.
    std::vector<SModalSession*> sessions;
    ZindelAppKitModalHook hook = nullptr;
    void* hookInfo = nullptr;
    NSUInteger runCount = 0;
};

SModalState& Modal()
{
    static SModalState* const state = new SModalState();
    return *state;
}

CFStringRef ModalMode()
{
    return ZindelNSStringGetCFString(NSModalPanelRunLoopMode);
}

void DoNothing(void*) {}

void WakeUp(void*) {}

// Sets a run's code and makes its pump return: a perform of the modal mode is a handled source, and one
// left over when the run ended first runs harmlessly in the next modal run. Under the modal lock.
void EndSession(SModalSession& session, NSModalResponse response)
{
    if (session.response == NSModalResponseContinue)
    {
        session.response = response;
        ZindelCFRunLoopPerform(session.runLoop, ModalMode(), &WakeUp, &DoNothing, nullptr);
    }
}

// The innermost run that still goes on; runs inside it that were ended but have not returned yet (their
// code still unwinding) are no longer the ones a stop is meant for. Null when none. Under the modal lock.
SModalSession* InnermostGoingOn()
{
    auto& sessions = Modal().sessions;
    const auto found = std::find_if(sessions.rbegin(), sessions.rend(),
                                    [](const SModalSession* session)
                                    { return session->response == NSModalResponseContinue; });
    return found != sessions.rend() ? *found : nullptr;
}

void StopInnermost(NSModalResponse response)
{
    SModalState& modal = Modal();
    const std::lock_guard<std::mutex> lock(modal.lock);
    if (SModalSession* session = InnermostGoingOn())
    {
        EndSession(*session, response);
    }
}

NSModalResponse ResponseOf(const SModalSession& session)
{
    const std::lock_guard<std::mutex> lock(Modal().lock);
    return session.response;
}

// A timer that never fires keeps the run loop of a secondary thread waiting, as the event source of the
// main thread does, instead of finishing the run at once.
class CKeepWaiting
{
public:
    explicit CKeepWaiting(CFRunLoopRef runLoop)
        : m_timer(CFRunLoopTimerCreate(
              nullptr, CFAbsoluteTimeGetCurrent() + kForever, 0, 0, 0, [](CFRunLoopTimerRef, void*) {},
              nullptr))
    {
        CFRunLoopAddTimer(runLoop, m_timer, ModalMode());
    }
    CKeepWaiting(const CKeepWaiting&) = delete;
    CKeepWaiting& operator=(const CKeepWaiting&) = delete;
    ~CKeepWaiting()
    {
        CFRunLoopTimerInvalidate(m_timer);
        CFRelease(m_timer);
    }

private:
    const CFRunLoopTimerRef m_timer;
};

} // namespace

void CallModalHook(id window, NSUInteger pass)
{
    ZindelAppKitModalHook hook = nullptr;
    void* info = nullptr;
    {
        const std::lock_guard<std::mutex> lock(Modal().lock);
        hook = Modal().hook;
        info = Modal().hookInfo;
    }
    if (hook != nullptr)
    {
        hook(window, pass, info);
    }
}

namespace
{

// The window's run (its outermost, should it run more than one); the end when it runs none. Under the
// modal lock.
std::vector<SModalSession*>::iterator SessionOf(id window)
{
    auto& sessions = Modal().sessions;
    return std::find_if(sessions.begin(), sessions.end(),
                        [window](const SModalSession* session) { return session->window == window; });
}

} // namespace

void AbortModalRunsInside(id window)
{
    SModalState& modal = Modal();
    const std::lock_guard<std::mutex> lock(modal.lock);
    const auto outer = SessionOf(window);
    if (outer == modal.sessions.end())
    {
        return;
    }
    for (auto inner = outer + 1; inner != modal.sessions.end(); ++inner)
    {
        EndSession(**inner, NSModalResponseAbort);
    }
}

void StopModalRunOf(id window, NSModalResponse response)
{
    SModalState& modal = Modal();
    const std::lock_guard<std::mutex> lock(modal.lock);
    if (const auto found = SessionOf(window); found != modal.sessions.end())
    {
        EndSession(**found, response);
    }
}

bool RunsModalSession(id window)
{
    SModalState& modal = Modal();
    const std::lock_guard<std::mutex> lock(modal.lock);
    return window != nullptr &&
           std::any_of(modal.sessions.begin(), modal.sessions.end(),
                       [window](const SModalSession* session)
                       { return session->window == window && session->response == NSModalResponseContinue; });
}

id ModalWindowUnder(id window)
{
    SModalState& modal = Modal();
    const std::lock_guard<std::mutex> lock(modal.lock);
    const auto found = SessionOf(window);
    if (found == modal.sessions.end())
    {
        // Not a modal window itself: it opened inside the innermost run.
        const SModalSession* innermost = InnermostGoingOn();
        return innermost != nullptr ? innermost->window : nullptr;
    }
    return found != modal.sessions.begin() ? (*(found - 1))->window : nullptr;
}

namespace
{

id SharedApplication(id, SEL)
{
    return NSApp;
}

NSModalResponse RunModalForWindow(id, SEL, id window)
{
    if (!IsKindOf(window, Classes().window))
    {
        return NSModalResponseAbort;
    }
    SModalSession session;
    session.window = window;
    session.runLoop = CFRunLoopGetCurrent();
    CFRunLoopAddCommonMode(session.runLoop, ModalMode());
    CFRetain(window);
    {
        const std::lock_guard<std::mutex> lock(Modal().lock);
        Modal().sessions.push_back(&session);
        ++Modal().runCount;
    }
    {
        const CKeepWaiting keepWaiting(session.runLoop);
        ZindelSend<void>(window, Sel("makeKeyAndOrderFront:"), (id) nullptr);
        for (NSUInteger pass = 0; ResponseOf(session) == NSModalResponseContinue; ++pass)
        {
            CallModalHook(window, pass);
            if (ResponseOf(session) != NSModalResponseContinue)
            {
                break;
            }
            CFRunLoopRunInMode(ModalMode(), kForever, true);
        }
    }
    {
        const std::lock_guard<std::mutex> lock(Modal().lock);
        auto& sessions = Modal().sessions;
        sessions.erase(std::remove(sessions.begin(), sessions.end(), &session), sessions.end());
    }
    CFRelease(window);
    return session.response;
}

void StopModal(id, SEL)
{
    StopInnermost(NSModalResponseStop);
}

void StopModalWithCode(id, SEL, NSModalResponse code)
{
    StopInnermost(code);
}

void AbortModal(id, SEL)
{
    StopInnermost(NSModalResponseAbort);
}

id ModalWindow(id, SEL)
{
    const std::lock_guard<std::mutex> lock(Modal().lock);
    const SModalSession* session = InnermostGoingOn();
    return session != nullptr ? session->window : nullptr;
}

// With their type encodings, so that performSelector:onThread:... can tell which take an argument.
void AddApplicationMethods(Class cls)
{
    class_addMethod(object_getClass(reinterpret_cast<id>(cls)), Sel("sharedApplication"),
                    ZindelIMP(&SharedApplication), "@@:");
    class_addMethod(cls, Sel("runModalForWindow:"), ZindelIMP(&RunModalForWindow), "q@:@");
    class_addMethod(cls, Sel("stopModal"), ZindelIMP(&StopModal), "v@:");
    class_addMethod(cls, Sel("stopModalWithCode:"), ZindelIMP(&StopModalWithCode), "v@:q");
    class_addMethod(cls, Sel("abortModal"), ZindelIMP(&AbortModal), "v@:");
    class_addMethod(cls, Sel("modalWindow"), ZindelIMP(&ModalWindow), "@@:");
}

id MakeApplication()
{
    const Class cls = MakePlainClass("NSApplication", Classes().responder, &AddApplicationMethods);
    return ZindelSend<id>(ZindelSend<id>(cls, Sel("alloc")), Sel("init"));
}

} // namespace

} // namespace Zindel::Platform::AppKit

const id NSModalPanelRunLoopMode = ZindelNSStringMakeConstant("NSModalPanelRunLoopMode");
const id NSApp = Zindel::Platform::AppKit::MakeApplication();

void ZindelAppKitSetModalHook(ZindelAppKitModalHook hook, void* info)
{
    auto& modal = Zindel::Platform::AppKit::Modal();
    const std::lock_guard<std::mutex> lock(modal.lock);
    modal.hook = hook;
    modal.hookInfo = hook != nullptr ? info : nullptr;
}

NSUInteger ZindelAppKitModalRunCount()
{
    auto& modal = Zindel::Platform::AppKit::Modal();
    const std::lock_guard<std::mutex> lock(modal.lock);
    return modal.runCount;
}

void ZindelAppKitAbortModalRuns()
{
    auto& modal = Zindel::Platform::AppKit::Modal();
    const std::lock_guard<std::mutex> lock(modal.lock);
    for (auto session = modal.sessions.rbegin(); session != modal.sessions.rend(); ++session)
    {
        Zindel::Platform::AppKit::EndSession(**session, NSModalResponseAbort);
    }
}
