// NSThread, NSRunLoop and performSelector:onThread:withObject:waitUntilDone: over the CoreFoundation run
// loops.
#include "platform/Foundation/NSThread.h"
#include "platform/Foundation/FoundationClasses.h"
#include "platform/Foundation/NSStateClass.h"

#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <sys/types.h>
#include <unistd.h>
#include <unordered_map>

namespace Zindel::Platform::Foundation
{

namespace
{

// State of an NSRunLoop object: the CFRunLoop it wraps, set once by FindOrMakeThread right after
// the object is made.
struct CRunLoopState
{
    static constexpr const char* kClassName = "NSRunLoop";
    static constexpr const char* kSuperclassName = nullptr;
    static void AddMethods(Class cls);

    // Retained; null until the run loop object is bound to its thread's.
    CFRunLoopRef runLoop = nullptr;
    ~CRunLoopState()
    {
        if (runLoop)
        {
            CFRelease(runLoop);
        }
    }
};

// State of an NSThread object: the thread id it stands for and its run loop object, which it
// releases when the state is deleted.
struct CThreadState
{
    static constexpr const char* kClassName = "NSThread";
    static constexpr const char* kSuperclassName = nullptr;
    static void AddMethods(Class cls);

    // The main thread is told apart by thread == getpid(), since on Linux the main thread's id
    // equals the process id.
    pid_t thread = 0;
    // The thread's NSRunLoop, owned.
    id runLoop = nil;
    ~CThreadState()
    {
        if (runLoop)
        {
            ZindelSend<void>(runLoop, Sel("release"));
        }
    }
};

std::mutex& RegistryLock()
{
    // Allocated and never freed, like the registry, so SThreadHolder destructors running as
    // threads exit can still reach both.
    static auto* const lock = new std::mutex;
    return *lock;
}

// Thread objects by thread id; each holds one reference until its thread ends.
std::unordered_map<pid_t, id>& Registry()
{
    static auto* const registry = new std::unordered_map<pid_t, id>;
    return *registry;
}

// Called with the registry lock held; the run loop is the thread's.
id FindOrMakeThread(pid_t thread, CFRunLoopRef runLoop)
{
    // try_emplace only inserts when the id is new, so each thread id has at most one object and
    // every later caller, MainThread from other threads included, gets that same one; the registry
    // keeps the +1 from alloc and init.
    auto [entry, inserted] = Registry().try_emplace(thread, nil);
    if (inserted)
    {
        const id object =
            ZindelSend<id>(ZindelSend<id>(GetStateClass<CThreadState>(), Sel("alloc")), Sel("init"));
        const id loop =
            ZindelSend<id>(ZindelSend<id>(GetStateClass<CRunLoopState>(), Sel("alloc")), Sel("init"));
        // The run loop object keeps its own reference to the CFRunLoop, and the thread object owns
        // the run loop object, so releasing the thread releases both.
        GetState<CRunLoopState>(loop)->runLoop =
            static_cast<CFRunLoopRef>(const_cast<void*>(CFRetain(runLoop)));
        CThreadState* state = GetState<CThreadState>(object);
        state->thread = thread;
        state->runLoop = loop;
        entry->second = object;
    }
    return entry->second;
}

// Per-thread holder whose destructor runs when its thread exits: the registry entry is erased
// under the lock, and the registry's reference is released only after the lock is dropped.
struct SThreadHolder
{
    id thread = nil;
    ~SThreadHolder()
    {
        if (thread)
        {
            {
                std::lock_guard<std::mutex> lock(RegistryLock());
                Registry().erase(GetState<CThreadState>(thread)->thread);
            }
            ZindelSend<void>(thread, Sel("release"));
        }
    }
};

thread_local SThreadHolder t_thread;

id CurrentThread(id, SEL)
{
    if (!t_thread.thread)
    {
        // The current CFRunLoop is fetched before the registry lock is taken, so it is not
        // obtained while the lock is held.
        CFRunLoopRef runLoop = CFRunLoopGetCurrent();
        std::lock_guard<std::mutex> lock(RegistryLock());
        t_thread.thread = FindOrMakeThread(gettid(), runLoop);
    }
    return t_thread.thread;
}

id MainThread(id cls, SEL op)
{
    // On the main thread the holder is filled so the entry goes when that thread ends; other
    // threads find or make the main thread's entry by process id without touching their own
    // holder.
    if (gettid() == getpid())
    {
        return CurrentThread(cls, op);
    }
    CFRunLoopRef runLoop = CFRunLoopGetMain();
    std::lock_guard<std::mutex> lock(RegistryLock());
    return FindOrMakeThread(getpid(), runLoop);
}

BOOL ClassIsMainThread(id, SEL)
{
    return gettid() == getpid() ? YES : NO;
}

BOOL IsMainThread(id self, SEL)
{
    const CThreadState* state = GetState<CThreadState>(self);
    return state && state->thread == getpid() ? YES : NO;
}

id CurrentRunLoop(id cls, SEL)
{
    // Not retained: the thread object owns its run loop object, and the registry keeps the thread
    // object alive while its thread runs.
    return GetState<CThreadState>(CurrentThread(cls, Sel("currentThread")))->runLoop;
}

id MainRunLoop(id cls, SEL)
{
    return GetState<CThreadState>(MainThread(cls, Sel("mainThread")))->runLoop;
}

CFRunLoopRef GetCFRunLoop(id self, SEL)
{
    const CRunLoopState* state = GetState<CRunLoopState>(self);
    return state ? state->runLoop : nullptr;
}

// Whether the receiver's method for the selector takes an argument: Cocoa allows one object or none, and
// the method must be called through the type it was written with.
bool TakesArgument(id receiver, SEL op)
{
    // Example: an encoding "v24@0:8" has only digits after ':', so the method takes no argument;
    // "v32@0:8@16" has '@' there and takes one. An unknown method or an encoding without ':'
    // counts as taking one.
    const Method method = class_getInstanceMethod(object_getClass(receiver), op);
    const char* types = method ? method_getTypeEncoding(method) : nullptr;
    const char* afterSelector = types ? std::strchr(types, ':') : nullptr;
    if (!afterSelector)
    {
        return true;
    }
    for (const char* c = afterSelector + 1; *c; ++c)
    {
        if (*c < '0' || *c > '9')
        {
            return true;
        }
    }
    return false;
}

void Send(id receiver, SEL op, id object)
{
    if (TakesArgument(receiver, op))
    {
        ZindelSend<void>(receiver, op, object);
    }
    else
    {
        ZindelSend<void>(receiver, op);
    }
}

// One queued perform. The waiting caller and the target thread share it; whoever is last frees it.
struct SPerform
{
    id receiver;
    SEL op;
    id object;
    std::mutex mutex;
    std::condition_variable doneChanged;
    bool done = false;

    // Runs the perform only when asked, then releases the references PerformOnThread took, and
    // sets done last, under the mutex, so a waiting caller never wakes before the send finished.
    void Finish(bool run)
    {
        if (run)
        {
            Send(receiver, op, object);
        }
        ZindelSend<void>(receiver, Sel("release"));
        ZindelSend<void>(object, Sel("release"));
        std::lock_guard<std::mutex> lock(mutex);
        done = true;
        doneChanged.notify_all();
    }
};

void RunQueued(void* info)
{
    // The run loop owns a heap copy of the shared_ptr; the unique_ptr frees that copy after
    // Finish, while the SPerform itself lives on until a waiting caller also lets go.
    const std::unique_ptr<std::shared_ptr<SPerform>> perform(static_cast<std::shared_ptr<SPerform>*>(info));
    (*perform)->Finish(true);
}

void DiscardQueued(void* info)
{
    // For an item dropped without running: Finish(false) still releases the references and wakes a
    // waiter.
    const std::unique_ptr<std::shared_ptr<SPerform>> perform(static_cast<std::shared_ptr<SPerform>*>(info));
    (*perform)->Finish(false);
}

void PerformOnThread(id self, SEL, SEL op, id thread, id object, BOOL wait)
{
    const CThreadState* target = GetState<CThreadState>(thread);
    if (!self || !op || !target)
    {
        return;
    }
    // A waiting perform on the calling thread's own run loop could never run while the caller
    // blocks, so it runs at once; without wait it is queued even there.
    if (wait && target->thread == gettid())
    {
        Send(self, op, object);
        return;
    }
    auto perform = std::make_shared<SPerform>();
    perform->receiver = ZindelSend<id>(self, Sel("retain"));
    perform->op = op;
    perform->object = ZindelSend<id>(object, Sel("retain"));
    // The run loop gets its own shared_ptr copy, so the SPerform outlives whichever of the caller
    // and the run loop is done first.
    auto info = std::make_unique<std::shared_ptr<SPerform>>(perform);
    if (!ZindelCFRunLoopPerform(GetCFRunLoop(target->runLoop, Sel("getCFRunLoop")), kCFRunLoopCommonModes,
                                RunQueued, DiscardQueued, info.get()))
    {
        // The thread has ended: nothing will ever run it.
        perform->Finish(false);
        return;
    }
    // The run loop takes over the copy only once the queue accepted it; on failure the unique_ptr
    // still frees it.
    info.release();
    if (wait)
    {
        std::unique_lock<std::mutex> lock(perform->mutex);
        // The predicate covers spurious wakeups and a Finish that already ran before the wait
        // began.
        perform->doneChanged.wait(lock, [&] { return perform->done; });
    }
}

void CThreadState::AddMethods(Class cls)
{
    const Class meta = object_getClass(reinterpret_cast<id>(cls));
    class_addMethod(meta, Sel("currentThread"), ZindelIMP(&CurrentThread), "@@:");
    class_addMethod(meta, Sel("mainThread"), ZindelIMP(&MainThread), "@@:");
    class_addMethod(meta, Sel("isMainThread"), ZindelIMP(&ClassIsMainThread), "c@:");
    class_addMethod(cls, Sel("isMainThread"), ZindelIMP(&IsMainThread), "c@:");
}

void CRunLoopState::AddMethods(Class cls)
{
    const Class meta = object_getClass(reinterpret_cast<id>(cls));
    class_addMethod(meta, Sel("currentRunLoop"), ZindelIMP(&CurrentRunLoop), "@@:");
    class_addMethod(meta, Sel("mainRunLoop"), ZindelIMP(&MainRunLoop), "@@:");
    class_addMethod(cls, Sel("getCFRunLoop"), ZindelIMP(&GetCFRunLoop), "^v@:");
}

void Build()
{
    GetStateClass<CThreadState>();
    GetStateClass<CRunLoopState>();
    // Added to NSObject itself, so every object, subclasses included, answers the perform
    // selector.
    class_addMethod(objc_getClass("NSObject"), Sel("performSelector:onThread:withObject:waitUntilDone:"),
                    ZindelIMP(&PerformOnThread), "v@::@@c");
}

// Built when the library loads, like the other Foundation classes; they need only the root class.
const bool g_built = (Build(), true);

} // namespace

} // namespace Zindel::Platform::Foundation
