// Tests of the Foundation stand-in by Cocoa's documented behaviour: classes with C++ state, strings,
// autorelease pools on one and on several threads, numbers and arrays, and that nothing they release
// outlives its last reference.
#include "platform/Foundation/Foundation.h"
#include "platform/CoreFoundation/CFBase.h"
#include "platform/Foundation/NSStateClass.h"
#include "support/ObjCClasses.h"
#include "support/ObjCMessages.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <thread>
#include <vector>

using Zindel::Platform::Foundation::GetState;
using Zindel::Platform::Foundation::GetStateClass;

namespace
{

using ZindelTesting::Release;
using ZindelTesting::Sel;
using ZindelTesting::String;

// objc_getClass answers a Class; the cast lets the class be the receiver of ZindelSend for class
// methods such as alloc.
id ClassNamed(const char* name)
{
    return reinterpret_cast<id>(objc_getClass(name));
}

// alloc then init answers an object the caller owns, which it must Release or Autorelease, or the
// live-object counts the tests compare would stay raised.
id NewObject(const char* className = "NSObject")
{
    return ZindelSend<id>(ZindelSend<id>(ClassNamed(className), Sel("alloc")), Sel("init"));
}

id Autorelease(id object)
{
    return ZindelSend<id>(object, Sel("autorelease"));
}

// An open pool for the length of a block.
class CPool
{
public:
    // Opens a pool on the current thread for the object's lifetime. Copying is deleted so that the
    // destructor's Release, which ends the pool and releases what it holds, runs once per pool.
    CPool() : m_pool(NewObject("NSAutoreleasePool")) {}
    CPool(const CPool&) = delete;
    CPool& operator=(const CPool&) = delete;
    ~CPool() { Release(m_pool); }

    id Get() const { return m_pool; }

private:
    id m_pool;
};

// A state class of the tests, a subclass of it, and what their states saw.
struct CBaseState
{
    static constexpr const char* kClassName = "ZindelTestStateBase";
    // Null here, while CSubState names this class, which makes its class a subclass of this one.
    static constexpr const char* kSuperclassName = nullptr;
    // Called with the new class so the state type can install its methods; this one adds "value".
    static void AddMethods(Class cls);

    CBaseState() { ++made; }
    ~CBaseState();

    // These counters are static and shared by every test, so a test that reads them calls
    // ResetStateCounts first.
    static inline int made = 0;
    static inline int destroyed = 0;
    static inline std::vector<std::string> order;
    // Raised by the base destructor when the subclass state is still found after its deletion; it
    // must stay 0.
    static inline int subStatesSeenAfterTheirDeletion = 0;

    int value = 0;
    id self = nil;
};

struct CSubState
{
    static constexpr const char* kClassName = "ZindelTestStateSub";
    static constexpr const char* kSuperclassName = "ZindelTestStateBase";
    static void AddMethods(Class) {}

    // Pushes "sub" so that order records which state was deleted first.
    ~CSubState() { CBaseState::order.push_back("sub"); }
};

// Counts the deletion and records "base" after the subclass's entry.
CBaseState::~CBaseState()
{
    ++destroyed;
    order.push_back("base");
    // The subclass's dealloc ran first; its state must be gone for good, not made again.
    if (self != nil && GetState<CSubState>(self) != nullptr)
    {
        ++subStatesSeenAfterTheirDeletion;
    }
}

// Implementation of "value". It answers -1 when the object has no base state, which keeps a
// missing state apart from the default value 0.
int Value(id self, SEL)
{
    const CBaseState* state = GetState<CBaseState>(self);
    return state != nullptr ? state->value : -1;
}

void CBaseState::AddMethods(Class cls)
{
    // "i@:" is the encoding for an int result taking self and the selector.
    class_addMethod(cls, Sel("value"), ZindelIMP(&Value), "i@:");
}

void ResetStateCounts()
{
    CBaseState::made = 0;
    CBaseState::destroyed = 0;
    CBaseState::order.clear();
    CBaseState::subStatesSeenAfterTheirDeletion = 0;
}

// The dealloc of a run-time subclass: counts, then goes on to the superclass.
int g_runtimeSubclassDeallocs = 0;

void CountingDealloc(id self, SEL op)
{
    ++g_runtimeSubclassDeallocs;
    const objc_super super{self, class_getSuperclass(object_getClass(self))};
    ZindelSendSuper<void>(&super, op);
}

} // namespace

TEST(NSStateClass, AnInstanceOwnsItsStateFromAllocUntilDealloc)
{
    ResetStateCounts();
    // Baseline of live objects; equality at the end shows that both the instance and its state
    // were freed.
    const long live = ZindelCFLiveObjectCount();
    const Class cls = GetStateClass<CBaseState>();
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(objc_getClass("ZindelTestStateBase"), cls);
    // A second call answers the same class, so the class is built only once.
    EXPECT_EQ(GetStateClass<CBaseState>(), cls);

    const id object = NewObject("ZindelTestStateBase");
    EXPECT_EQ(CBaseState::made, 1) << "made by alloc";
    CBaseState* state = GetState<CBaseState>(object);
    ASSERT_NE(state, nullptr);
    // Repeated look-ups answer the same state, not a fresh one.
    EXPECT_EQ(GetState<CBaseState>(object), state);
    state->value = 17;
    // The method reads the value through GetState, so 17 set in C++ comes back through a message.
    EXPECT_EQ(ZindelSend<int>(object, Sel("value")), 17);

    Release(object);
    EXPECT_EQ(CBaseState::destroyed, 1);
    EXPECT_EQ(ZindelCFLiveObjectCount(), live);
}

TEST(NSStateClass, GetStateAnswersNullForNilAndObjectsOfOtherClasses)
{
    CPool pool;
    // Autoreleased into the scope's pool, so it is freed when pool is destroyed.
    const id plain = Autorelease(NewObject());
    EXPECT_EQ(GetState<CBaseState>(nil), nullptr);
    EXPECT_EQ(GetState<CBaseState>(plain), nullptr);
    EXPECT_EQ(GetState<CBaseState>(String("text")), nullptr);
    // A superclass instance has no subclass state; asking for one answers null and creates
    // nothing.
    EXPECT_EQ(GetState<CSubState>(Autorelease(NewObject("ZindelTestStateBase"))), nullptr)
        << "a superclass's instance has no subclass state";
}

TEST(NSStateClass, ASubclassKeepsBothStatesAndItsDeallocDeletesThemInOrder)
{
    ResetStateCounts();
    // A superclass is built before its subclasses, as the frameworks build theirs at load.
    ASSERT_NE(GetStateClass<CBaseState>(), nullptr);
    ASSERT_NE(GetStateClass<CSubState>(), nullptr);
    const long live = ZindelCFLiveObjectCount();
    const id object = NewObject("ZindelTestStateSub");
    ASSERT_NE(GetState<CSubState>(object), nullptr);
    CBaseState* base = GetState<CBaseState>(object);
    ASSERT_NE(base, nullptr);
    // Lets the base destructor check, after the subclass's dealloc ran, that the subclass state is
    // not found again.
    base->self = object;
    // A fresh state holds value 0, and the inherited method reads the base part of the object.
    EXPECT_EQ(ZindelSend<int>(object, Sel("value")), 0) << "the base class's methods see the base state";

    Release(object);
    // Deletion runs from the subclass down: "sub" before "base".
    EXPECT_EQ(CBaseState::order, (std::vector<std::string>{"sub", "base"}));
    EXPECT_EQ(CBaseState::subStatesSeenAfterTheirDeletion, 0);
    EXPECT_EQ(ZindelCFLiveObjectCount(), live) << "no state made again after its deletion";
}

TEST(NSStateClass, AnInstanceOfARunTimeSubclassMadeWithoutAllocGetsItsStateOnRequest)
{
    ResetStateCounts();
    ZindelTesting::CObjCClasses classes;
    const Class cls = classes.Allocate(GetStateClass<CBaseState>(), "Widget");
    ASSERT_NE(cls, nullptr);
    class_addMethod(cls, Sel("dealloc"), ZindelIMP(&CountingDealloc), "v@:");
    objc_registerClassPair(cls);
    g_runtimeSubclassDeallocs = 0;

    // class_createInstance skips alloc, so no state exists yet (made stays 0). The first GetState
    // creates it, which raises made to 1.
    const id object = class_createInstance(cls, 0);
    EXPECT_EQ(CBaseState::made, 0);
    ASSERT_NE(GetState<CBaseState>(object), nullptr);
    EXPECT_EQ(CBaseState::made, 1);
    Release(object);
    // Release reaches CountingDealloc once, which forwards to the state class's dealloc and
    // deletes the lazily made state.
    EXPECT_EQ(g_runtimeSubclassDeallocs, 1);
    EXPECT_EQ(CBaseState::destroyed, 1);
}

TEST(NSString, KeepsValidUTF8AndCountsUTF16Units)
{
    struct SCase
    {
        const char* text;
        std::vector<unichar> units;
    };
    // Each case pairs UTF-8 bytes with the UTF-16 units expected. Two-byte and three-byte
    // sequences give one unit each, and the four-byte one gives a surrogate pair, so the last
    // case's 6 bytes have length 4. The "b" is a separate literal because a \x escape would
    // otherwise take a following hex digit.
    const SCase cases[] = {
        {"", {}},
        {"abc", {'a', 'b', 'c'}},
        {"d\xC3\xA9j\xC3\xA0", {'d', 0xE9, 'j', 0xE0}},
        {"\xE2\x82\xAC!", {0x20AC, '!'}},
        {"a\xF0\x9D\x84\x9E"
         "b",
         {'a', 0xD834, 0xDD1E, 'b'}},
    };
    CPool pool;
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        const id string = String(c.text);
        ASSERT_NE(string, nil);
        // UTF8String gives back the same bytes that built the string.
        EXPECT_STREQ(ZindelSend<const char*>(string, Sel("UTF8String")), c.text);
        ASSERT_EQ(ZindelSend<NSUInteger>(string, Sel("length")), c.units.size());
        for (size_t i = 0; i < c.units.size(); ++i)
        {
            EXPECT_EQ(ZindelSend<unichar>(string, Sel("characterAtIndex:"), (NSUInteger)i), c.units[i]) << i;
        }
        // An index equal to the length, or the largest NSUInteger, answers 0 instead of reading
        // out of range.
        EXPECT_EQ(ZindelSend<unichar>(string, Sel("characterAtIndex:"), (NSUInteger)c.units.size()), 0);
        EXPECT_EQ(ZindelSend<unichar>(string, Sel("characterAtIndex:"), ~(NSUInteger)0), 0);
    }
}

TEST(NSString, NullOrInvalidUTF8GivesNilAndLeavesNothingBehind)
{
    const long live = ZindelCFLiveObjectCount();
    {
        CPool pool;
        // A null pointer and several malformed byte sequences, each of which must be refused.
        for (const char* text :
             {static_cast<const char*>(nullptr), "\xC3", "ab\xC0\xAF", "\xED\xA0\x80", "\xFF"})
        {
            SCOPED_TRACE(text != nullptr ? text : "null");
            EXPECT_EQ(String(text), nil);
            // The alloc'd object is handed to init; since the live count returns to its baseline,
            // a failing init must free it as well as answer nil.
            const id allocated = ZindelSend<id>(ClassNamed("NSString"), Sel("alloc"));
            EXPECT_EQ(ZindelSend<id>(allocated, Sel("initWithUTF8String:"), text), nil);
        }
        // The failures autorelease nothing either.
        EXPECT_EQ(ZindelNSAutoreleasePendingCount(), 0);
    }
    // Checked after the pool's scope, so neither autoreleased nor leaked objects remain.
    EXPECT_EQ(ZindelCFLiveObjectCount(), live);
}

TEST(NSString, ComparesByTextAndBridgesToItsCFString)
{
    CPool pool;
    const id hello = String("hello");
    EXPECT_EQ(ZindelSend<BOOL>(hello, Sel("isEqualToString:"), String("hello")), YES);
    EXPECT_EQ(ZindelSend<BOOL>(hello, Sel("isEqualToString:"), String("Hello")), NO);
    // A nil argument answers NO.
    EXPECT_EQ(ZindelSend<BOOL>(hello, Sel("isEqualToString:"), (id)nil), NO);
    // isEqual: with an object of another class answers NO.
    EXPECT_EQ(ZindelSend<BOOL>(hello, Sel("isEqual:"), Autorelease(NewObject("NSNumber"))), NO);

    // The class method "string" answers an empty string, equal to the one made from "".
    const id empty = ZindelSend<id>(ClassNamed("NSString"), Sel("string"));
    EXPECT_EQ(ZindelSend<NSUInteger>(empty, Sel("length")), 0u);
    EXPECT_EQ(ZindelSend<BOOL>(empty, Sel("isEqualToString:"), String("")), YES);

    // The bridged CF string compares equal by text to a CFSTR constant.
    EXPECT_TRUE(CFEqual(ZindelNSStringGetCFString(hello), CFSTR("hello")));
    // An object that is not a string has no CF string and answers null.
    EXPECT_EQ(ZindelNSStringGetCFString(Autorelease(NewObject())), nullptr);
}

namespace
{

// A class whose dealloc autoreleases the object held in its variable "held", as a Cocoa object whose
// dealloc hands out a last value does.
void AutoreleasingDealloc(id self, SEL op)
{
    // Reads the object pointer from the "held" variable. Autoreleasing it here happens while the
    // pool is draining, so the same drain must pick it up. Then dealloc goes on to the superclass.
    void* held = nullptr;
    object_getInstanceVariable(self, "held", &held);
    Autorelease(static_cast<id>(held));
    const objc_super super{self, class_getSuperclass(object_getClass(self))};
    ZindelSendSuper<void>(&super, op);
}

} // namespace

TEST(NSAutoreleasePool, ReleasesAnObjectOncePerAutoreleaseWhenDrainedOrReleased)
{
    // Both "drain" and "release" must end the pool the same way.
    for (const char* end : {"drain", "release"})
    {
        SCOPED_TRACE(end);
        const long live = ZindelCFLiveObjectCount();
        const id pool = NewObject("NSAutoreleasePool");
        EXPECT_EQ(ZindelNSAutoreleasePoolDepth(), 1);
        const id object = NewObject();
        // After the retain the count is 2, and the two autoreleases queue two entries. The drain
        // releases twice, 2 to 0, and frees the object; before the drain, retainCount still reads
        // 2.
        ZindelSend<id>(object, Sel("retain"));
        EXPECT_EQ(Autorelease(object), object);
        Autorelease(object);
        EXPECT_EQ(ZindelNSAutoreleasePendingCount(), 2);
        EXPECT_EQ(ZindelSend<unsigned long>(object, Sel("retainCount")), 2u) << "still alive until the drain";

        ZindelSend<void>(pool, Sel(end));
        EXPECT_EQ(ZindelNSAutoreleasePoolDepth(), 0);
        EXPECT_EQ(ZindelNSAutoreleasePendingCount(), 0);
        // The object and the pool itself are both freed, back to the baseline.
        EXPECT_EQ(ZindelCFLiveObjectCount(), live) << "the object and the pool are gone";
    }
}

TEST(NSAutoreleasePool, ObjectsGoToTheInnermostPoolAndAnOuterDrainEmptiesInnerPoolsToo)
{
    const long live = ZindelCFLiveObjectCount();
    const id outer = NewObject("NSAutoreleasePool");
    // This object goes to the outer pool. The two after the inner pool opens go to the inner one,
    // and the pending count spans both: 1 + 2 = 3.
    Autorelease(NewObject());
    const id inner = NewObject("NSAutoreleasePool");
    Autorelease(NewObject());
    Autorelease(NewObject());
    EXPECT_EQ(ZindelNSAutoreleasePoolDepth(), 2);
    EXPECT_EQ(ZindelNSAutoreleasePendingCount(), 3);
    // Pools are never pooled themselves, nor retained: that would release them twice.
    Autorelease(inner);
    // Autoreleasing the pool added no entry.
    EXPECT_EQ(ZindelNSAutoreleasePendingCount(), 3);

    // Ending the outer pool also drains the inner one (depth 0, nothing pending), but the inner
    // pool object lives on until its own Release.
    Release(outer);
    EXPECT_EQ(ZindelNSAutoreleasePoolDepth(), 0);
    EXPECT_EQ(ZindelNSAutoreleasePendingCount(), 0);
    EXPECT_EQ(ZindelCFLiveObjectCount(), live + 1)
        << "only the inner pool object, until its owner releases it";
    Release(inner);
    EXPECT_EQ(ZindelCFLiveObjectCount(), live);
}

TEST(NSAutoreleasePool, WhatDeallocsAutoreleaseDuringADrainIsReleasedByTheSameDrain)
{
    ZindelTesting::CObjCClasses classes;
    const Class cls = classes.Allocate(objc_getClass("NSObject"), "Holder");
    // The alignment argument is log2 of the byte alignment, 3 for eight bytes; "@" marks an object
    // variable.
    ASSERT_TRUE(class_addIvar(cls, "held", sizeof(void*), 3, "@"));
    class_addMethod(cls, Sel("dealloc"), ZindelIMP(&AutoreleasingDealloc), "v@:");
    objc_registerClassPair(cls);
    const long live = ZindelCFLiveObjectCount();
    {
        CPool pool;
        const id holder = class_createInstance(cls, 0);
        object_setInstanceVariable(holder, "held", NewObject());
        Autorelease(holder);
    }
    EXPECT_EQ(ZindelNSAutoreleasePendingCount(), 0);
    EXPECT_EQ(ZindelCFLiveObjectCount(), live);
}

TEST(NSAutoreleasePool, EachThreadHasItsOwnStackAndThreadExitReleasesWhatItLeft)
{
    const long live = ZindelCFLiveObjectCount();
    CPool mainPool;
    constexpr int threads = 4;
    std::vector<long> depths(threads);
    std::vector<long> pending(threads);
    std::vector<long> unpooled(threads);
    std::vector<std::thread> workers;
    // Thread t autoreleases t+1 objects. Even threads leave one pool open; for t=2 that gives
    // depth 1, pending 3 and unpooled 0. Odd threads have no pool; for t=3 that gives depth 0,
    // pending 0 and unpooled 4.
    for (int t = 0; t < threads; ++t)
    {
        workers.emplace_back(
            [t, &depths, &pending, &unpooled]
            {
                // Odd threads autorelease with no pool open; even ones leave their pool open at exit.
                if (t % 2 == 0)
                {
                    // The pool object is not kept and never released; what happens at thread exit
                    // is left to the pool stack.
                    NewObject("NSAutoreleasePool");
                }
                for (int i = 0; i <= t; ++i)
                {
                    Autorelease(NewObject());
                }
                // Read inside the thread, since depth and counts belong to the calling thread.
                depths[t] = ZindelNSAutoreleasePoolDepth();
                pending[t] = ZindelNSAutoreleasePendingCount();
                unpooled[t] = ZindelNSAutoreleaseUnpooledCount();
            });
    }
    for (std::thread& worker : workers)
    {
        worker.join();
    }
    for (int t = 0; t < threads; ++t)
    {
        SCOPED_TRACE(t);
        EXPECT_EQ(depths[t], t % 2 == 0 ? 1 : 0);
        EXPECT_EQ(pending[t], t % 2 == 0 ? t + 1 : 0);
        EXPECT_EQ(unpooled[t], t % 2 == 0 ? 0 : t + 1) << "kept alive, not released early";
    }
    EXPECT_EQ(ZindelNSAutoreleasePoolDepth(), 1) << "the main thread's stack is its own";
    EXPECT_EQ(ZindelNSAutoreleasePendingCount(), 0);
    EXPECT_EQ(ZindelCFLiveObjectCount(), live + 1) << "only the main thread's pool is left";
}

TEST(NSNumber, AnswersEachKindOfValueAsCocoaConvertsIt)
{
    struct SCase
    {
        const char* name;
        id number;
        int intValue;
        double doubleValue;
        BOOL boolValue;
    };
    CPool pool;
    const id cls = ClassNamed("NSNumber");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Conversions to int truncate toward zero (2.75 gives 2, -2.75 gives -2) and clamp
    // out-of-range values to INT_MAX or INT_MIN. boolValue is YES for any nonzero value, so 0.25
    // gives int 0 but YES.
    const SCase cases[] = {
        {"int -7", ZindelSend<id>(cls, Sel("numberWithInt:"), -7), -7, -7.0, YES},
        {"int 0", ZindelSend<id>(cls, Sel("numberWithInt:"), 0), 0, 0.0, NO},
        {"double 2.75", ZindelSend<id>(cls, Sel("numberWithDouble:"), 2.75), 2, 2.75, YES},
        {"double -2.75", ZindelSend<id>(cls, Sel("numberWithDouble:"), -2.75), -2, -2.75, YES},
        {"double 0.25", ZindelSend<id>(cls, Sel("numberWithDouble:"), 0.25), 0, 0.25, YES},
        {"double 1e20", ZindelSend<id>(cls, Sel("numberWithDouble:"), 1e20), INT_MAX, 1e20, YES},
        {"double -1e20", ZindelSend<id>(cls, Sel("numberWithDouble:"), -1e20), INT_MIN, -1e20, YES},
        {"bool YES", ZindelSend<id>(cls, Sel("numberWithBool:"), (BOOL)YES), 1, 1.0, YES},
        {"bool NO", ZindelSend<id>(cls, Sel("numberWithBool:"), (BOOL)NO), 0, 0.0, NO},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ZindelSend<int>(c.number, Sel("intValue")), c.intValue);
        EXPECT_EQ(ZindelSend<double>(c.number, Sel("doubleValue")), c.doubleValue);
        // The float answer is compared with the double narrowed to float, so no tolerance is
        // needed.
        EXPECT_EQ(ZindelSend<float>(c.number, Sel("floatValue")), static_cast<float>(c.doubleValue));
        EXPECT_EQ(ZindelSend<BOOL>(c.number, Sel("boolValue")), c.boolValue);
    }
    // NaN converts to int 0 and keeps NaN as a double.
    const id notANumber = ZindelSend<id>(cls, Sel("numberWithDouble:"), nan);
    EXPECT_EQ(ZindelSend<int>(notANumber, Sel("intValue")), 0);
    EXPECT_TRUE(std::isnan(ZindelSend<double>(notANumber, Sel("doubleValue"))));
}

TEST(NSNumber, NumbersAreEqualWhenTheirValuesAre)
{
    CPool pool;
    const id cls = ClassNamed("NSNumber");
    const id two = ZindelSend<id>(cls, Sel("numberWithInt:"), 2);
    const id one = ZindelSend<id>(cls, Sel("numberWithInt:"), 1);
    const SEL equal = Sel("isEqualToNumber:");
    EXPECT_EQ(ZindelSend<BOOL>(two, equal, ZindelSend<id>(cls, Sel("numberWithInt:"), 2)), YES);
    // Equality is by value across kinds: int 2 equals double 2.0, and int 1 equals bool YES.
    EXPECT_EQ(ZindelSend<BOOL>(two, equal, ZindelSend<id>(cls, Sel("numberWithDouble:"), 2.0)), YES);
    EXPECT_EQ(ZindelSend<BOOL>(two, equal, ZindelSend<id>(cls, Sel("numberWithDouble:"), 2.5)), NO);
    EXPECT_EQ(ZindelSend<BOOL>(one, equal, ZindelSend<id>(cls, Sel("numberWithBool:"), (BOOL)YES)), YES);
    EXPECT_EQ(ZindelSend<BOOL>(two, equal, one), NO);
    EXPECT_EQ(ZindelSend<BOOL>(two, equal, (id)nil), NO);
    // A string with the same text is not an equal number.
    EXPECT_EQ(ZindelSend<BOOL>(two, equal, String("2")), NO);
}

TEST(NSArray, HoldsAReferenceToEachElementUntilItIsRemovedOrTheArrayGoes)
{
    const long live = ZindelCFLiveObjectCount();
    {
        CPool pool;
        const id array = NewObject("NSMutableArray");
        const id first = NewObject();
        const id second = NewObject();
        // The array retains each element. After the Releases below, the array is their only owner.
        ZindelSend<void>(array, Sel("addObject:"), first);
        ZindelSend<void>(array, Sel("addObject:"), second);
        Release(first);
        Release(second);
        EXPECT_EQ(ZindelSend<id>(array, Sel("objectAtIndex:"), (NSUInteger)1), second) << "kept by the array";

        ZindelSend<void>(array, Sel("removeObjectAtIndex:"), (NSUInteger)0);
        // The first element was freed by its removal; left are the pool, the array and the second
        // element.
        EXPECT_EQ(ZindelCFLiveObjectCount(), live + 3) << "the pool, the array and the second element";
        // The element passed in is the array's own last reference to it.
        ZindelSend<void>(array, Sel("removeObject:"),
                         ZindelSend<id>(array, Sel("objectAtIndex:"), (NSUInteger)0));
        EXPECT_EQ(ZindelSend<NSUInteger>(array, Sel("count")), 0u);
        // Removing the element that the array alone kept frees it, leaving the pool and the array.
        EXPECT_EQ(ZindelCFLiveObjectCount(), live + 2);

        // The element is autoreleased and added. Releasing the array drops the array's reference,
        // and the pool's drain frees the element. The arrayWithObject: result is autoreleased too,
        // so the pool's end brings the count to the baseline.
        ZindelSend<void>(array, Sel("addObject:"), Autorelease(NewObject()));
        Release(array);
        ZindelSend<id>(ClassNamed("NSArray"), Sel("arrayWithObject:"), String("element"));
    }
    EXPECT_EQ(ZindelCFLiveObjectCount(), live);
}

TEST(NSArray, EditsOutOfRangeOrWithNilChangeNothing)
{
    CPool pool;
    const id array = ZindelSend<id>(ClassNamed("NSMutableArray"), Sel("array"));
    const id a = String("a");
    const id b = String("b");
    // b at 0 then a at 0 give [a, b]. Index 2 equals the count and appends c, while index 4 is
    // beyond it and is ignored. So are both nil inserts and the removal at 3, leaving 3 elements.
    ZindelSend<void>(array, Sel("insertObject:atIndex:"), b, (NSUInteger)0);
    ZindelSend<void>(array, Sel("insertObject:atIndex:"), a, (NSUInteger)0);
    ZindelSend<void>(array, Sel("insertObject:atIndex:"), String("c"), (NSUInteger)2);
    ZindelSend<void>(array, Sel("insertObject:atIndex:"), String("z"), (NSUInteger)4);
    ZindelSend<void>(array, Sel("insertObject:atIndex:"), (id)nil, (NSUInteger)0);
    ZindelSend<void>(array, Sel("addObject:"), (id)nil);
    ZindelSend<void>(array, Sel("removeObjectAtIndex:"), (NSUInteger)3);
    ASSERT_EQ(ZindelSend<NSUInteger>(array, Sel("count")), 3u);
    EXPECT_EQ(ZindelSend<id>(array, Sel("objectAtIndex:"), (NSUInteger)0), a);
    EXPECT_EQ(ZindelSend<id>(array, Sel("objectAtIndex:"), (NSUInteger)1), b);
    // An out-of-range index, including the largest NSUInteger, answers nil.
    EXPECT_EQ(ZindelSend<id>(array, Sel("objectAtIndex:"), (NSUInteger)3), nil);
    EXPECT_EQ(ZindelSend<id>(array, Sel("objectAtIndex:"), ~(NSUInteger)0), nil);

    // A nil element gives an empty immutable array.
    const id immutable = ZindelSend<id>(ClassNamed("NSArray"), Sel("arrayWithObject:"), (id)nil);
    EXPECT_EQ(ZindelSend<NSUInteger>(immutable, Sel("count")), 0u);
    // Only the mutable class answers to addObject:.
    EXPECT_EQ(ZindelSend<BOOL>(immutable, Sel("respondsToSelector:"), Sel("addObject:")), NO);
    EXPECT_EQ(ZindelSend<BOOL>(array, Sel("respondsToSelector:"), Sel("addObject:")), YES);
}

TEST(NSArray, FindsAndRemovesElementsByEquality)
{
    CPool pool;
    const id array = ZindelSend<id>(ClassNamed("NSMutableArray"), Sel("array"));
    const id number = ZindelSend<id>(ClassNamed("NSNumber"), Sel("numberWithInt:"), 3);
    // The elements are x, 3, y, x, with "x" at indexes 0 and 3.
    for (const id element : {String("x"), number, String("y"), String("x")})
    {
        ZindelSend<void>(array, Sel("addObject:"), element);
    }
    const auto indexOf = [array](id object)
    { return ZindelSend<NSUInteger>(array, Sel("indexOfObject:"), object); };
    EXPECT_EQ(indexOf(String("x")), 0u);
    EXPECT_EQ(indexOf(String("y")), 2u);
    // Look-up is by equality, so double 3.0 finds the int 3 at index 1.
    EXPECT_EQ(indexOf(ZindelSend<id>(ClassNamed("NSNumber"), Sel("numberWithDouble:"), 3.0)), 1u);
    EXPECT_EQ(indexOf(String("w")), static_cast<NSUInteger>(NSNotFound));
    EXPECT_EQ(indexOf((id)nil), static_cast<NSUInteger>(NSNotFound));
    EXPECT_EQ(ZindelSend<BOOL>(array, Sel("containsObject:"), String("y")), YES);
    EXPECT_EQ(ZindelSend<BOOL>(array, Sel("containsObject:"), Autorelease(NewObject())), NO);

    // Every equal element goes: 4 elements become 2, and the number moves to index 0.
    ZindelSend<void>(array, Sel("removeObject:"), String("x"));
    ASSERT_EQ(ZindelSend<NSUInteger>(array, Sel("count")), 2u) << "every equal element goes";
    EXPECT_EQ(ZindelSend<id>(array, Sel("objectAtIndex:"), (NSUInteger)0), number);
}

TEST(Foundation, ApplicationLoadAnswersYesEveryTimeAndTheClassesExist)
{
    // Repeated calls keep answering YES.
    EXPECT_EQ(NSApplicationLoad(), YES);
    EXPECT_EQ(NSApplicationLoad(), YES);
    for (const char* name : {"NSAutoreleasePool", "NSString", "NSNumber", "NSArray", "NSMutableArray"})
    {
        EXPECT_NE(objc_getClass(name), nullptr) << name;
    }
    // NSMutableArray is a subclass of NSArray.
    EXPECT_EQ(class_getSuperclass(objc_getClass("NSMutableArray")), objc_getClass("NSArray"));
}

// The library folder is "<HOME>/Library", HOME read at each call; anything the search does not know
// answers an empty array.
TEST(NSSearchPath, FindsTheUserLibraryFolderFromHomeAtEachCall)
{
    const char* const saved = std::getenv("HOME");
    // The value is copied because setenv below may overwrite the storage getenv's pointer refers
    // to.
    const std::string savedHome = saved != nullptr ? saved : "";
    struct Case
    {
        const char* home; // null: unset
        NSUInteger directory;
        NSUInteger domains;
        BOOL expandTilde;
        const char* expected; // null: empty array
    };
    // A trailing slash in HOME is not doubled, and "/" gives "/Library", not "//Library". Without
    // tilde expansion the answer is "~/Library". The domain value 8, the directory value 9, an
    // empty HOME and an unset HOME each answer an empty array.
    const Case cases[] = {
        {"/home/alice", NSLibraryDirectory, NSUserDomainMask, YES, "/home/alice/Library"},
        {"/home/bob/", NSLibraryDirectory, NSUserDomainMask, YES, "/home/bob/Library"},
        {"/", NSLibraryDirectory, NSUserDomainMask, YES, "/Library"},
        {"/home/alice", NSLibraryDirectory, NSUserDomainMask, NO, "~/Library"},
        {"/home/alice", NSLibraryDirectory, 8, YES, nullptr},
        {"/home/alice", 9, NSUserDomainMask, YES, nullptr},
        {"", NSLibraryDirectory, NSUserDomainMask, YES, nullptr},
        {nullptr, NSLibraryDirectory, NSUserDomainMask, YES, nullptr},
    };
    const CPool pool;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.home != nullptr ? c.home : "<unset>");
        if (c.home != nullptr)
        {
            setenv("HOME", c.home, 1);
        }
        else
        {
            unsetenv("HOME");
        }
        const id folders = NSSearchPathForDirectoriesInDomains(c.directory, c.domains, c.expandTilde);
        // An empty result is still an array, never null.
        ASSERT_NE(folders, nullptr);
        const NSUInteger count = ZindelSend<NSUInteger>(folders, Sel("count"));
        if (c.expected == nullptr)
        {
            EXPECT_EQ(count, 0u);
            continue;
        }
        ASSERT_EQ(count, 1u);
        const id folder = ZindelSend<id>(folders, Sel("objectAtIndex:"), (NSUInteger)0);
        EXPECT_STREQ(ZindelSend<const char*>(folder, Sel("UTF8String")), c.expected);
    }
    // Puts HOME back as it was before the test, set or unset.
    if (saved != nullptr)
    {
        setenv("HOME", savedHome.c_str(), 1);
    }
    else
    {
        unsetenv("HOME");
    }
}
