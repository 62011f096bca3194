// Tests of the Foundation stand-in's threads, run loops, cross-thread performs and notifications, by
// Cocoa's documented behaviour.
#include "platform/CoreFoundation/CFRunLoop.h"
#include "platform/Foundation/NSNotificationCenter.h"
#include "platform/Foundation/NSThread.h"
#include "support/LiveObjects.h"
#include "support/ObjCClasses.h"
#include "support/ObjCMessages.h"
#include "support/RunLoopPump.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{

using ZindelTesting::NewString;
using ZindelTesting::Release;
using ZindelTesting::Sel;

using ZindelTesting::LiveObjectsBaseline;
using ZindelTesting::RunUntil;
using ZindelTesting::RunUntilIdle;

// Casts the class to id so it can be the receiver of class methods.
id Class_(const char* name)
{
    return reinterpret_cast<id>(objc_getClass(name));
}

// Answers an owned object that the caller must Release.
id NewObject(Class cls)
{
    return ZindelSend<id>(ZindelSend<id>(cls, Sel("alloc")), Sel("init"));
}

// What the receivers of a test saw: each message with its argument and the thread it ran on.
struct SProbe
{
    struct SCall
    {
        std::string selector;
        id argument;
        pid_t thread;
    };
    // Guards calls, since records come from other threads. Count takes the lock; the tests read
    // calls directly only once no other thread can still write.
    std::mutex mutex;
    std::vector<SCall> calls;

    size_t Count()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return calls.size();
    }
};

// The "probe" variable holds a raw pointer to a caller-owned SProbe, which must outlive the
// object.
SProbe* ProbeOf(id self)
{
    void* probe = nullptr;
    object_getInstanceVariable(self, "probe", &probe);
    return static_cast<SProbe*>(probe);
}

// Implementation of "record:". It stores the selector's name, the argument and the calling
// thread's id under the probe's lock.
void RecordThreadCall(id self, SEL op, id argument)
{
    SProbe* probe = ProbeOf(self);
    std::lock_guard<std::mutex> lock(probe->mutex);
    probe->calls.push_back({sel_getName(op), argument, gettid()});
}

// Implementation of "ping", recorded with a nil argument.
void Ping(id self, SEL op)
{
    RecordThreadCall(self, op, nil);
}

// A class whose instances record "record:" (one argument) and "ping" (none) into their probe.
class CReceivers
{
public:
    // Adds the "probe" variable (a void pointer, "^v", aligned to 2^3 bytes) and both methods
    // before objc_registerClassPair.
    CReceivers()
    {
        m_class = m_classes.Allocate(objc_getClass("NSObject"), "Receiver");
        class_addIvar(m_class, "probe", sizeof(void*), 3, "^v");
        class_addMethod(m_class, Sel("record:"), ZindelIMP(&RecordThreadCall), "v@:@");
        class_addMethod(m_class, Sel("ping"), ZindelIMP(&Ping), "v@:");
        objc_registerClassPair(m_class);
    }

    // Answers an owned object that points at probe, so probe must stay alive until the object is
    // released.
    id Make(SProbe& probe)
    {
        const id object = NewObject(m_class);
        object_setInstanceVariable(object, "probe", &probe);
        return object;
    }

private:
    ZindelTesting::CObjCClasses m_classes;
    Class m_class = nullptr;
};

// Converts the bool to BOOL so the message gets the argument type it expects.
void PerformOn(id receiver, const char* selector, id thread, id argument, bool wait)
{
    ZindelSend<void>(receiver, Sel("performSelector:onThread:withObject:waitUntilDone:"), Sel(selector),
                     thread, argument, static_cast<BOOL>(wait ? YES : NO));
}

id CurrentThread()
{
    return ZindelSend<id>(Class_("NSThread"), Sel("currentThread"));
}

} // namespace

TEST(NSThread, EachThreadHasOneObjectOverItsRunLoopAndTheMainOneIsKnownEverywhere)
{
    const id mine = CurrentThread();
    ASSERT_NE(mine, nil);
    EXPECT_EQ(CurrentThread(), mine);
    EXPECT_EQ(ZindelSend<id>(Class_("NSThread"), Sel("mainThread")), mine);
    EXPECT_TRUE(ZindelSend<BOOL>(Class_("NSThread"), Sel("isMainThread")));
    EXPECT_TRUE(ZindelSend<BOOL>(mine, Sel("isMainThread")));
    const id runLoop = ZindelSend<id>(Class_("NSRunLoop"), Sel("currentRunLoop"));
    // The NSRunLoop wraps the calling thread's CF run loop.
    EXPECT_EQ(ZindelSend<CFRunLoopRef>(runLoop, Sel("getCFRunLoop")), CFRunLoopGetCurrent());
    EXPECT_EQ(ZindelSend<id>(Class_("NSRunLoop"), Sel("mainRunLoop")), runLoop);

    std::thread other(
        [&]
        {
            const id there = CurrentThread();
            EXPECT_NE(there, mine);
            EXPECT_FALSE(ZindelSend<BOOL>(there, Sel("isMainThread")));
            EXPECT_FALSE(ZindelSend<BOOL>(Class_("NSThread"), Sel("isMainThread")));
            // Every thread sees the same main thread object.
            EXPECT_EQ(ZindelSend<id>(Class_("NSThread"), Sel("mainThread")), mine);
            const id loop = ZindelSend<id>(Class_("NSRunLoop"), Sel("currentRunLoop"));
            EXPECT_EQ(ZindelSend<CFRunLoopRef>(loop, Sel("getCFRunLoop")), CFRunLoopGetCurrent());
            EXPECT_EQ(ZindelSend<CFRunLoopRef>(ZindelSend<id>(Class_("NSRunLoop"), Sel("mainRunLoop")),
                                               Sel("getCFRunLoop")),
                      CFRunLoopGetMain());
        });
    other.join();
}

TEST(NSThreadPerform, OnItsOwnThreadWaitingRunsAtOnceAndNotWaitingQueues)
{
    CReceivers receivers;
    SProbe probe;
    const id receiver = receivers.Make(probe);
    const id argument = NewString("argument");
    // Waiting on the calling thread runs the message at once, so the count is 1 without running
    // the loop.
    PerformOn(receiver, "record:", CurrentThread(), argument, true);
    ASSERT_EQ(probe.Count(), 1u);
    EXPECT_EQ(probe.calls[0].argument, argument);
    // Without waiting, the message is queued and runs only when RunUntilIdle pumps the run loop.
    PerformOn(receiver, "ping", CurrentThread(), nil, false);
    EXPECT_EQ(probe.Count(), 1u);
    ASSERT_TRUE(RunUntilIdle());
    ASSERT_EQ(probe.Count(), 2u);
    EXPECT_EQ(probe.calls[1].selector, "ping");
    // Neither nil nor an object that is not a thread is a target.
    PerformOn(receiver, "ping", nil, nil, true);
    PerformOn(receiver, "ping", argument, nil, true);
    ASSERT_TRUE(RunUntilIdle());
    // Neither bad target queued or ran anything.
    EXPECT_EQ(probe.Count(), 2u);
    Release(argument);
    Release(receiver);
}

TEST(NSThreadPerform, TheReceiverAndArgumentLiveUntilTheQueuedMessageRan)
{
    CReceivers receivers;
    SProbe probe;
    const long before = LiveObjectsBaseline();
    const id receiver = receivers.Make(probe);
    const id argument = NewString("kept");
    // The queued perform keeps both objects alive after the caller's Releases. Running it frees
    // them, back to the baseline.
    PerformOn(receiver, "record:", CurrentThread(), argument, false);
    Release(receiver);
    Release(argument);
    EXPECT_GT(ZindelCFLiveObjectCount(), before);
    ASSERT_TRUE(RunUntilIdle());
    ASSERT_EQ(probe.Count(), 1u);
    EXPECT_EQ(ZindelCFLiveObjectCount(), before);
}

TEST(NSThreadPerform, AWaitingCallerFromAnotherThreadResumesOnceTheTargetRanIt)
{
    CReceivers receivers;
    SProbe probe;
    const id receiver = receivers.Make(probe);
    const id mainThread = CurrentThread();
    const pid_t mainId = gettid();
    std::atomic<bool> returned{false};
    std::atomic<size_t> countAtReturn{0};
    std::thread caller(
        [&]
        {
            // The caller blocks until the main thread runs the message. RunUntil pumps the main
            // run loop until returned is set.
            PerformOn(receiver, "record:", mainThread, receiver, true);
            // Read right after returning; 1 shows the message ran before the caller resumed.
            countAtReturn = probe.Count();
            returned = true;
        });
    const bool done = RunUntil([&] { return returned.load(); });
    caller.join();
    ASSERT_TRUE(done);
    EXPECT_EQ(countAtReturn, 1u);
    ASSERT_EQ(probe.Count(), 1u);
    EXPECT_EQ(probe.calls[0].thread, mainId);
    Release(receiver);
}

TEST(NSThreadPerform, ATargetThreadThatEndedReleasesTheCallerWithoutRunningIt)
{
    CReceivers receivers;
    SProbe probe;
    const long before = LiveObjectsBaseline();
    const id receiver = receivers.Make(probe);
    const id argument = NewString("dropped");
    id ended = nil;
    std::thread worker(
        [&]
        {
            // Retained so the thread object stays valid after its thread has ended.
            ended = ZindelSend<id>(CurrentThread(), Sel("retain"));
            // Queued while the thread runs, then dropped when it ends.
            PerformOn(receiver, "record:", ended, argument, false);
        });
    worker.join();
    // After the end, even a waiting call returns at once.
    PerformOn(receiver, "record:", ended, argument, true);
    EXPECT_EQ(probe.Count(), 0u);
    Release(ended);
    Release(argument);
    Release(receiver);
    // Dropping the queued message released the receiver and argument it kept.
    EXPECT_EQ(ZindelCFLiveObjectCount(), before);
}

TEST(NSNotificationCenter, DeliversToObserversThatMatchTheNameAndSender)
{
    CReceivers receivers;
    const id center = ZindelSend<id>(Class_("NSNotificationCenter"), Sel("defaultCenter"));
    ASSERT_EQ(ZindelSend<id>(Class_("NSNotificationCenter"), Sel("defaultCenter")), center);
    const id sender = NewString("sender");
    const id stranger = NewString("stranger");
    // Observers are matched against these two notification names.
    const id resize = NSWindowDidResizeNotification;
    const id close = NSWindowWillCloseNotification;
    const struct
    {
        const char* name;
        id observedName;
        id observedObject;
        size_t resizeFromSender;
        size_t resizeFromStranger;
        // Expected counts for the three posts. For "any name, one sender": 1 from sender on
        // resize, 0 from stranger, 1 from sender on close, 2 in all.
        size_t closeFromSender;
    } cases[] = {
        {"name and sender", resize, sender, 1, 0, 0},
        {"name, any sender", resize, nil, 1, 1, 0},
        {"any name, one sender", nil, sender, 1, 0, 1},
        {"everything", nil, nil, 1, 1, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SProbe probe;
        const id observer = receivers.Make(probe);
        ZindelSend<void>(center, Sel("addObserver:selector:name:object:"), observer, Sel("record:"),
                         c.observedName, c.observedObject);
        ZindelSend<void>(center, Sel("postNotificationName:object:"), resize, sender);
        EXPECT_EQ(probe.Count(), c.resizeFromSender);
        ZindelSend<void>(center, Sel("postNotificationName:object:"), resize, stranger);
        EXPECT_EQ(probe.Count(), c.resizeFromSender + c.resizeFromStranger);
        ZindelSend<void>(center, Sel("postNotificationName:object:"), close, sender);
        EXPECT_EQ(probe.Count(), c.resizeFromSender + c.resizeFromStranger + c.closeFromSender);
        // After removal, a matching post is no longer delivered and the count stays the same.
        ZindelSend<void>(center, Sel("removeObserver:"), observer);
        ZindelSend<void>(center, Sel("postNotificationName:object:"), resize, sender);
        EXPECT_EQ(probe.Count(), c.resizeFromSender + c.resizeFromStranger + c.closeFromSender);
        Release(observer);
    }
    Release(sender);
    Release(stranger);
}

TEST(NSNotificationCenter, TheNotificationCarriesNameAndSenderAndNothingOutlivesThePost)
{
    CReceivers receivers;
    SProbe probe;
    const id center = ZindelSend<id>(Class_("NSNotificationCenter"), Sel("defaultCenter"));
    const id observer = receivers.Make(probe);
    const id sender = NewString("view");
    // A name equal in text to the constant matches it.
    const id name = NewString("NSViewFrameDidChangeNotification");
    ZindelSend<void>(center, Sel("addObserver:selector:name:object:"), observer, Sel("record:"), name,
                     static_cast<id>(nil));
    Release(name);

    static id seenName = nil;
    static id seenObject = nil;
    static id seenUserInfo = reinterpret_cast<id>(1);
    Class inspector = objc_allocateClassPair(objc_getClass("NSObject"),
                                             ZindelTesting::CObjCClasses::UniqueName("Inspector").c_str(), 0);
    class_addMethod(inspector, Sel("inspect:"),
                    ZindelIMP(+[](id, SEL, id notification)
                              {
                                  seenName = ZindelSend<id>(notification, Sel("name"));
                                  seenObject = ZindelSend<id>(notification, Sel("object"));
                                  seenUserInfo = ZindelSend<id>(notification, Sel("userInfo"));
                              }),
                    "v@:@");
    objc_registerClassPair(inspector);
    const id inspecting = NewObject(inspector);
    ZindelSend<void>(center, Sel("addObserver:selector:name:object:"), inspecting, Sel("inspect:"),
                     NSViewFrameDidChangeNotification, sender);

    const long before = LiveObjectsBaseline();
    ZindelSend<void>(center, Sel("postNotificationName:object:"), NSViewFrameDidChangeNotification, sender);
    EXPECT_EQ(probe.Count(), 1u);
    EXPECT_STREQ(ZindelSend<const char*>(seenName, Sel("UTF8String")), "NSViewFrameDidChangeNotification");
    EXPECT_EQ(seenObject, sender);
    EXPECT_EQ(seenUserInfo, nil);
    EXPECT_EQ(ZindelCFLiveObjectCount(), before);

    // Both observers are removed before being released, so no later post reaches a freed object.
    ZindelSend<void>(center, Sel("removeObserver:"), observer);
    ZindelSend<void>(center, Sel("removeObserver:"), inspecting);
    Release(inspecting);
    objc_disposeClassPair(inspector);
    Release(observer);
    Release(sender);
}

TEST(NSNotificationCenter, AnObserverRemovedDuringAPostIsNotSentItAnyMore)
{
    CReceivers receivers;
    const id center = ZindelSend<id>(Class_("NSNotificationCenter"), Sel("defaultCenter"));
    SProbe secondProbe;
    // Static so the lambda without captures can reach it.
    static id second = nil;
    second = receivers.Make(secondProbe);
    Class remover = objc_allocateClassPair(objc_getClass("NSObject"),
                                           ZindelTesting::CObjCClasses::UniqueName("Remover").c_str(), 0);
    class_addMethod(remover, Sel("removeSecond:"),
                    ZindelIMP(+[](id, SEL, id)
                              {
                                  const id c = ZindelSend<id>(
                                      reinterpret_cast<id>(objc_getClass("NSNotificationCenter")),
                                      sel_registerName("defaultCenter"));
                                  ZindelSend<void>(c, sel_registerName("removeObserver:"), second);
                              }),
                    "v@:@");
    objc_registerClassPair(remover);
    const id first = NewObject(remover);
    // The test relies on first being sent the notification before second, as first was added
    // first. Its handler removes second mid-post, so second's probe stays at 0.
    ZindelSend<void>(center, Sel("addObserver:selector:name:object:"), first, Sel("removeSecond:"),
                     NSWindowWillCloseNotification, static_cast<id>(nil));
    ZindelSend<void>(center, Sel("addObserver:selector:name:object:"), second, Sel("record:"),
                     NSWindowWillCloseNotification, static_cast<id>(nil));
    ZindelSend<void>(center, Sel("postNotificationName:object:"), NSWindowWillCloseNotification,
                     static_cast<id>(nil));
    EXPECT_EQ(secondProbe.Count(), 0u);
    ZindelSend<void>(center, Sel("removeObserver:"), first);
    Release(first);
    Release(second);
    objc_disposeClassPair(remover);
}
