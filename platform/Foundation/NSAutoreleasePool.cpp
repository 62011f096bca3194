// Autorelease pools: one stack of pools per thread, -autorelease on every object, and the test hooks.
#include "platform/Foundation/FoundationClasses.h"
#include "platform/Foundation/NSStateClass.h"

#include <pthread.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace Zindel::Platform::Foundation
{

namespace
{

struct CPoolState;

// A thread's open pools, innermost last, and what it autoreleased while none was open.
struct CThreadPools
{
    std::vector<CPoolState*> pools;
    std::vector<id> unpooled;
};

struct CPoolState
{
    static constexpr const char* kClassName = "NSAutoreleasePool";
    static constexpr const char* kSuperclassName = nullptr;
    static void AddMethods(Class cls);

    CPoolState() = default;
    CPoolState(const CPoolState&) = delete;
    CPoolState& operator=(const CPoolState&) = delete;
    // A pool destroyed without a drain (a plain CFRelease) still releases what it holds.
    ~CPoolState() { Drain(); }

    void Drain();

    // The pool object, and the stack it is on (null before init and once drained).
    id self = nil;
    CThreadPools* owner = nullptr;
    std::vector<id> objects;
};

void ReleaseAll(std::vector<id>& objects)
{
    // Releasing may autorelease more into the same list; those are released too.
    while (!objects.empty())
    {
        std::vector<id> batch;
        batch.swap(objects);
        for (const id object : batch)
        {
            CFRelease(object);
        }
    }
}

void CPoolState::Drain()
{
    if (owner == nullptr)
    {
        return;
    }
    CThreadPools& stack = *owner;
    const auto self = std::find(stack.pools.begin(), stack.pools.end(), this);
    if (self != stack.pools.end())
    {
        // Pools opened after this one and left open are drained first, innermost first; their objects
        // stay allocated until whoever made them releases them.
        while (stack.pools.back() != this)
        {
            stack.pools.back()->Drain();
        }
    }
    // Still on the stack while its objects go, so what their deallocs autorelease lands here too.
    ReleaseAll(objects);
    stack.pools.erase(std::remove(stack.pools.begin(), stack.pools.end(), this), stack.pools.end());
    owner = nullptr;
}

// Every thread's stack of pools sits behind a key rather than in a thread_local with a destructor, so
// that static destructors at process exit, after the main thread's thread_locals are gone, can still
// open and drain pools.
void DestroyThreadPools(void* value);

pthread_key_t PoolsKey()
{
    static const pthread_key_t key = []
    {
        pthread_key_t made{};
        pthread_key_create(&made, &DestroyThreadPools);
        return made;
    }();
    return key;
}

CThreadPools* ThreadPools(bool create)
{
    const pthread_key_t key = PoolsKey();
    auto* pools = static_cast<CThreadPools*>(pthread_getspecific(key));
    if (pools == nullptr && create)
    {
        pools = new CThreadPools();
        pthread_setspecific(key, pools);
    }
    return pools;
}

// At thread exit: the thread's pools left open are drained and destroyed, innermost first, and what it
// autoreleased without a pool is released. The stack stays reachable meanwhile, since those releases may
// autorelease.
void DestroyThreadPools(void* value)
{
    auto* pools = static_cast<CThreadPools*>(value);
    pthread_setspecific(PoolsKey(), pools);
    while (!pools->pools.empty() || !pools->unpooled.empty())
    {
        while (!pools->pools.empty())
        {
            // Nobody can release a pool of an ended thread any more: it goes with its thread.
            CPoolState* pool = pools->pools.back();
            pool->Drain();
            CFRelease(pool->self);
        }
        ReleaseAll(pools->unpooled);
    }
    pthread_setspecific(PoolsKey(), nullptr);
    delete pools;
}

id Autorelease(id self, SEL)
{
    if (self == nullptr)
    {
        return self;
    }
    CThreadPools* pools = ThreadPools(true);
    if (pools->pools.empty())
    {
        // Cocoa leaks such an object; we keep it alive until the thread ends, so that the caller can
        // still use it and it is not lost for good.
        pools->unpooled.push_back(self);
    }
    else
    {
        pools->pools.back()->objects.push_back(self);
    }
    return self;
}

id InitPool(id self, SEL)
{
    CPoolState* state = GetState<CPoolState>(self);
    if (state != nullptr && state->owner == nullptr)
    {
        CThreadPools* pools = ThreadPools(true);
        pools->pools.push_back(state);
        state->owner = pools;
        state->self = self;
    }
    return self;
}

void ReleasePool(id self, SEL)
{
    if (CPoolState* state = GetState<CPoolState>(self))
    {
        state->Drain();
    }
    const objc_super super{self, objc_getClass("NSObject")};
    ZindelSendSuper<void>(&super, Sel("release"));
}

id AnswerSelf(id self, SEL)
{
    return self;
}

void CPoolState::AddMethods(Class cls)
{
    class_addMethod(cls, Sel("init"), ZindelIMP(&InitPool), "@@:");
    class_addMethod(cls, Sel("drain"), ZindelIMP(&ReleasePool), "v@:");
    class_addMethod(cls, Sel("release"), ZindelIMP(&ReleasePool), "v@:");
    class_addMethod(cls, Sel("autorelease"), ZindelIMP(&AnswerSelf), "@@:");
    class_addMethod(cls, Sel("retain"), ZindelIMP(&AnswerSelf), "@@:");
}

} // namespace

void BuildAutoreleasePoolClass()
{
    class_addMethod(objc_getClass("NSObject"), Sel("autorelease"), ZindelIMP(&Autorelease), "@@:");
    GetStateClass<CPoolState>();
}

} // namespace Zindel::Platform::Foundation

using Zindel::Platform::Foundation::ThreadPools;

long ZindelNSAutoreleasePoolDepth()
{
    const auto* pools = ThreadPools(false);
    return pools != nullptr ? static_cast<long>(pools->pools.size()) : 0;
}

long ZindelNSAutoreleasePendingCount()
{
    const auto* pools = ThreadPools(false);
    long count = 0;
    if (pools != nullptr)
    {
        for (const auto* pool : pools->pools)
        {
            count += static_cast<long>(pool->objects.size());
        }
    }
    return count;
}

long ZindelNSAutoreleaseUnpooledCount()
{
    const auto* pools = ThreadPools(false);
    return pools != nullptr ? static_cast<long>(pools->unpooled.size()) : 0;
}
