// Tests of the thread-safe curve factories: copies in and out under the shared lock, and notifications.
#include "CurveTestSupport.h"
#include "core/system/CCriticalSection.h"
#include "datamodel/curves/CConstMTCaptureCurveFactories.h"
#include "datamodel/objects/CCurveInfo.h"
#include "math/constants/CConstantFunction.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace
{

using namespace Zindel::DataModel::Objects;
using CurveTestSupport::CEventLog;
using CurveTestSupport::CLinearFunction;
using ParamTestSupport::CListener;
using Zindel::Audio::Plugin::CConstMTCaptureCurveFactories;
using Zindel::Audio::Plugin::CMTCaptureCurveFactory;

// A lock that only counts how deep it is held, for single-threaded tests.
class CDepthLock : public Zindel::Core::ILock
{
public:
    // Each Lock raises both counters, so depth shows whether the lock is held at a given moment
    // and locks shows how many times it was taken in all.
    void Lock() override
    {
        ++depth;
        ++locks;
    }
    // Returns 0 at any depth; the tests read only the two counters.
    int Unlock() override
    {
        --depth;
        return 0;
    }
    int depth = 0;
    int locks = 0;
};

// Every function here is linear through the origin, so its value at 1 is its slope:
// CLinearFunction(4.0f) gives 4.
float SlopeOf(const Zindel::Math::IFunction& function)
{
    return function.GetValue(1.0f);
}

// Descriptions owned by items, so a test can compare a factory's GetInfo address with &items[i].
class CInfos : public Zindel::Containers::TIConstVector<IConstCurveInfo>
{
public:
    int GetCount() const override { return static_cast<int>(items.size()); }
    const IConstCurveInfo& GetAt(int index) const override { return items[static_cast<size_t>(index)]; }
    std::vector<CCurveInfo> items;
};

// Vector of functions handed out by reference, each an element of items. The factories test below
// gives it two functions for three descriptions, so the third index is never read.
class CFunctions : public Zindel::Containers::TIConstValueVector<const Zindel::Math::IFunction&>
{
public:
    int GetCount() const override { return static_cast<int>(items.size()); }
    const Zindel::Math::IFunction& GetValue(int index) const override
    {
        return items[static_cast<size_t>(index)];
    }
    std::vector<CLinearFunction> items;
};

TEST(CurveFactory, SetFunctionNotifiesOnceAfterReleasingTheLock)
{
    CDepthLock lock;
    CMTCaptureCurveFactory factory;
    factory.SetLock(&lock);

    int notifications = 0;
    int depthSeen = -1;
    float slopeSeen = 0.0f;
    // The handler records the lock depth at the moment it runs and takes a copy from inside the
    // notification.
    CListener listener(
        [&]
        {
            ++notifications;
            depthSeen = lock.depth;
            // This CreateFunction takes the lock again. A slope of 4 shows the new function is
            // already stored when listeners are called.
            const std::unique_ptr<Zindel::Math::IFunction> copy(factory.CreateFunction());
            slopeSeen = SlopeOf(*copy);
        });
    factory.GetChangedEvent().Connect(listener);

    factory.SetFunction(CLinearFunction(4.0f));
    factory.GetChangedEvent().Disconnect(listener);

    EXPECT_EQ(notifications, 1);
    // A depth of 0 means SetFunction released the lock before raising the changed event.
    EXPECT_EQ(depthSeen, 0);
    EXPECT_EQ(slopeSeen, 4.0f);
    EXPECT_EQ(lock.depth, 0);
}

TEST(CurveFactory, EachCreateFunctionIsADistinctCopyTakenUnderTheLock)
{
    CDepthLock lock;
    CMTCaptureCurveFactory factory;
    factory.SetLock(&lock);
    const CLinearFunction given(3.0f);
    factory.SetFunction(given);

    // Clears the count left by SetFunction, so only the two copies below are counted, one lock
    // each.
    lock.locks = 0;
    const std::unique_ptr<Zindel::Math::IFunction> first(factory.CreateFunction());
    const std::unique_ptr<Zindel::Math::IFunction> second(factory.CreateFunction());
    // Two different addresses, neither of them &given, show that each call returns a new object
    // rather than the stored function or the caller's argument.
    EXPECT_NE(first.get(), second.get());
    EXPECT_NE(first.get(), &given);
    EXPECT_EQ(SlopeOf(*first), 3.0f);
    EXPECT_EQ(SlopeOf(*second), 3.0f);
    EXPECT_EQ(lock.locks, 2);
}

TEST(CurveFactory, WithoutALockStillReplacesAndCopies)
{
    // No SetLock here: replacing and copying must work without any lock.
    CMTCaptureCurveFactory factory;
    factory.SetFunction(CLinearFunction(2.0f));
    factory.SetFunction(CLinearFunction(5.0f));
    const std::unique_ptr<Zindel::Math::IFunction> copy(factory.CreateFunction());
    EXPECT_EQ(SlopeOf(*copy), 5.0f);
    // Unlock with no lock set returns 0.
    EXPECT_EQ(factory.Unlock(), 0);
}

TEST(CurveFactory, WithoutAFunctionGivesTheConstantZeroAndWithoutADescriptionAnEmptyOne)
{
    // A const factory with neither function nor description still returns a non-null copy, a
    // CConstantFunction that is 0 everywhere.
    const CMTCaptureCurveFactory factory;
    const std::unique_ptr<Zindel::Math::IFunction> copy(factory.CreateFunction());
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->GetTypeId(), Zindel::Math::CConstantFunction::kClassId);
    EXPECT_EQ(copy->GetValue(7.0f), 0.0f);
    // The description it falls back to has an X axis with max 0.
    EXPECT_EQ(factory.GetInfo().GetXInfo().GetMax(), 0.0f);
    // GetInfo and GetConstInfo return the same object.
    EXPECT_EQ(&factory.GetInfo(), &factory.GetConstInfo());
}

TEST(CurveFactory, UnlockedReplacementLeavesLockingAndNotifyingToTheCaller)
{
    CDepthLock lock;
    CMTCaptureCurveFactory factory;
    factory.SetLock(&lock);
    CEventLog log;
    log.Watch(factory.GetChangedEvent(), 'C');

    // SetFunctionUnlocked stores the function without taking the lock or notifying. The caller
    // must lock around it and then call NotifyChanged, which raises only the event.
    factory.SetFunctionUnlocked(CLinearFunction(6.0f));
    EXPECT_EQ(lock.locks, 0);
    EXPECT_EQ(log.Take(), "");
    factory.NotifyChanged();
    EXPECT_EQ(log.Take(), "C");
    const std::unique_ptr<Zindel::Math::IFunction> copy(factory.CreateFunction());
    EXPECT_EQ(SlopeOf(*copy), 6.0f);
}

TEST(CurveFactory, GestureDoesNotNestAndTakesNoFunctionLock)
{
    CDepthLock lock;
    CMTCaptureCurveFactory factory;
    factory.SetLock(&lock);
    CEventLog log;
    log.Watch(factory.GetBeginCaptureEvent(), 'B');
    log.Watch(factory.GetEndCaptureEvent(), 'E');

    // EndCapture before any BeginCapture raises nothing. A second BeginCapture also raises
    // nothing, and one EndCapture then ends the gesture, so the log reads "BE".
    factory.EndCapture();
    factory.BeginCapture();
    factory.BeginCapture();
    EXPECT_TRUE(factory.IsCaptured());
    factory.EndCapture();
    EXPECT_FALSE(factory.IsCaptured());
    EXPECT_EQ(log.Take(), "BE");
    // Gestures never touch the function lock.
    EXPECT_EQ(lock.locks, 0);
}

TEST(CurveFactory, CopyingKeepsDescriptionLockAndAnEqualFunctionButNotTheListeners)
{
    CDepthLock lock;
    const CCurveInfo info("response", "");
    CMTCaptureCurveFactory source;
    source.SetInfo(&info);
    source.SetFunction(CLinearFunction(2.5f));
    source.SetLock(&lock);
    CEventLog sourceLog;
    sourceLog.Watch(source.GetChangedEvent(), 'S');

    CMTCaptureCurveFactory copy;
    CEventLog copyLog;
    copyLog.Watch(copy.GetChangedEvent(), 'K');
    // The target is captured before the assignment and the source never is. Because it stays
    // captured afterwards, assignment leaves the gesture state alone.
    copy.BeginCapture();
    // Assignment takes the description pointer, the lock and an equal function, but each object
    // keeps its own listeners.
    copy = source;

    EXPECT_EQ(&copy.GetInfo(), &info);
    EXPECT_TRUE(copy.IsCaptured());
    const std::unique_ptr<Zindel::Math::IFunction> function(copy.CreateFunction());
    EXPECT_EQ(SlopeOf(*function), 2.5f);
    lock.locks = 0;
    // The copy now uses the source's lock, taken once. It notifies only its own listener: "K" for
    // the copy and nothing for the source.
    copy.SetFunction(CLinearFunction(1.0f));
    EXPECT_EQ(lock.locks, 1);
    EXPECT_EQ(copyLog.Take(), "K");
    EXPECT_EQ(sourceLog.Take(), "");
}

TEST(CurveFactories, OneFactoryPerDescriptionSharingTheLock)
{
    CInfos infos;
    infos.items.emplace_back("low", "");
    infos.items.emplace_back("mid", "");
    infos.items.emplace_back("high", "");
    CFunctions functions;
    functions.items.emplace_back(1.0f);
    functions.items.emplace_back(2.0f);
    CDepthLock lock;

    // Three descriptions give three factories, all sharing one lock, and building them takes no
    // lock.
    CConstMTCaptureCurveFactories factories(infos, functions, &lock);
    ASSERT_EQ(factories.GetCount(), 3);
    EXPECT_EQ(lock.locks, 0);
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        IConstCaptureCurveFactory& factory = factories.GetAt(i);
        EXPECT_EQ(&factory.GetInfo(), &infos.items[static_cast<size_t>(i)]);
        const std::unique_ptr<Zindel::Math::IFunction> copy(factory.CreateFunction());
        // The third description has no function: its factory gives the constant 0.
        EXPECT_EQ(SlopeOf(*copy), i < 2 ? static_cast<float>(i + 1) : 0.0f);
    }
    // One lock for each of the three CreateFunction calls.
    EXPECT_EQ(lock.locks, 3);
}

TEST(CurveFactory, ReadersOnOtherThreadsAlwaysCopyAWholeFunction)
{
    // A real lock here, because a second thread reads while this thread writes.
    Zindel::System::CCriticalSection lock;
    CMTCaptureCurveFactory factory;
    // Set before SetLock, while no reader runs yet.
    factory.SetFunction(CLinearFunction(1.0f));
    factory.SetLock(&lock);

    std::atomic<bool> done{false};
    std::atomic<int> bad{0};
    std::thread reader(
        [&]
        {
            while (!done.load())
            {
                const std::unique_ptr<Zindel::Math::IFunction> copy(factory.CreateFunction());
                const float slope = SlopeOf(*copy);
                // Every stored slope is between 1 and 200. Any other value would mean a copy was
                // taken from a function only partly replaced.
                if (slope < 1.0f || slope > 200.0f)
                {
                    ++bad;
                }
            }
        });
    for (int i = 1; i <= 200; ++i)
    {
        factory.SetFunction(CLinearFunction(static_cast<float>(i)));
    }
    done = true;
    reader.join();
    EXPECT_EQ(bad.load(), 0);
}

} // namespace
