// Tests of the autorelease scope: one pool per scope on the calling thread, nesting, and the release of
// everything autoreleased inside, also when an exception leaves the scope.
#include "core/osx/CAutoreleaseScope.h"

#include "platform/CoreFoundation/CFBase.h"
#include "platform/Foundation/Foundation.h"

#include <gtest/gtest.h>

#include <stdexcept>

using Zindel::GUI::OSXGUIUtils::CAutoreleaseScope;

namespace
{

// A new object, autoreleased into the innermost pool.
void AutoreleaseNewObject()
{
    const id object = ZindelSend<id>(ZindelSend<id>(objc_getClass("NSObject"), sel_registerName("alloc")),
                                     sel_registerName("init"));
    // Autoreleasing hands the reference from alloc to the innermost pool, so the object stays in
    // the live count until that pool is drained.
    ZindelSend<id>(object, sel_registerName("autorelease"));
}

} // namespace

TEST(AutoreleaseScope, EachScopeIsAPoolThatReleasesWhatWasAutoreleasedInIt)
{
    // Both counts are taken as baselines so the test holds whatever pools or objects the runner
    // already has on this thread.
    const long live = ZindelCFLiveObjectCount();
    const long depth = ZindelNSAutoreleasePoolDepth();
    {
        const CAutoreleaseScope outer;
        EXPECT_EQ(ZindelNSAutoreleasePoolDepth(), depth + 1);
        AutoreleaseNewObject();
        {
            const CAutoreleaseScope inner;
            EXPECT_EQ(ZindelNSAutoreleasePoolDepth(), depth + 2);
            AutoreleaseNewObject();
            AutoreleaseNewObject();
            // The pending count spans every pool on the thread: one object in the outer pool plus
            // two in the inner one gives 3.
            EXPECT_EQ(ZindelNSAutoreleasePendingCount(), 3);
        }
        EXPECT_EQ(ZindelNSAutoreleasePoolDepth(), depth + 1);
        EXPECT_EQ(ZindelNSAutoreleasePendingCount(), 1) << "the inner scope released only its own";
        // Two objects stay alive here: the outer pool itself counts as a live object, along with
        // the one object waiting in it.
        EXPECT_EQ(ZindelCFLiveObjectCount(), live + 2) << "the outer pool and its object";
    }
    EXPECT_EQ(ZindelNSAutoreleasePoolDepth(), depth);
    EXPECT_EQ(ZindelCFLiveObjectCount(), live);
}

TEST(AutoreleaseScope, AnExceptionLeavingTheScopeStillReleasesItsPool)
{
    const long live = ZindelCFLiveObjectCount();
    const long depth = ZindelNSAutoreleasePoolDepth();
    // The throw happens inside the scope and EXPECT_THROW catches it outside, so the scope's
    // destructor runs during unwinding.
    EXPECT_THROW(
        {
            const CAutoreleaseScope scope;
            AutoreleaseNewObject();
            throw std::runtime_error("host call failed");
        },
        std::runtime_error);
    // Depth and live count back at their baselines show that unwinding drained the pool and
    // released its object.
    EXPECT_EQ(ZindelNSAutoreleasePoolDepth(), depth);
    EXPECT_EQ(ZindelCFLiveObjectCount(), live);
}
