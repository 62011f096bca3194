// Tests of the recursive critical section, the scoped lock and the guarded flag.
#include "core/system/CAutoLock.h"
#include "core/system/CCriticalSection.h"
#include "core/system/CEvent.h"
#include "core/system/CLockableBool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

using Zindel::Core::CAutoLock;
using Zindel::Core::ILock;
using Zindel::System::CCriticalSection;
using Zindel::System::CEvent;
using Zindel::System::CLockableBool;

TEST(CriticalSection, OwnerLocksTwiceThenAnotherThreadCanLockAfterBothUnlocks)
{
    CCriticalSection section;
    // The section is recursive: the owner locks it twice, so one Unlock, although it returns 0,
    // still leaves it held.
    section.Lock();
    section.Lock();
    EXPECT_EQ(section.Unlock(), 0);

    CEvent locked(false);
    std::atomic<bool> gotLock{false};
    std::thread other(
        [&]
        {
            section.Lock();
            gotLock = true;
            section.Unlock();
            locked.Set();
        });
    // Still held once: the other thread must not get through in this window.
    locked.Wait(30);
    // Wait returns after 30 ms because nobody sets the event, and gotLock still false shows the
    // other thread is blocked in Lock.
    EXPECT_FALSE(gotLock);

    // The second Unlock releases the section, so the other thread gets through; the 5 s wait
    // bounds the test if it does not.
    EXPECT_EQ(section.Unlock(), 0);
    locked.Wait(5000);
    other.join();
    EXPECT_TRUE(gotLock);
}

namespace
{

// Counts Lock and Unlock calls instead of locking, so the test can see exactly what CAutoLock
// calls.
class CCountingLock : public ILock
{
public:
    void Lock() override { ++locks; }
    int Unlock() override
    {
        ++unlocks;
        return 0;
    }
    int locks = 0;
    int unlocks = 0;
};

} // namespace

TEST(AutoLock, UnlocksWhenItsScopeIsLeftByAnException)
{
    CCountingLock lock;
    try
    {
        CAutoLock scoped(lock);
        EXPECT_EQ(lock.locks, 1);
        throw std::runtime_error("leaving");
    }
    catch (const std::runtime_error&)
    {
    }
    // Unwinding runs CAutoLock's destructor, which unlocks once; no further Lock is made.
    EXPECT_EQ(lock.locks, 1);
    EXPECT_EQ(lock.unlocks, 1);
}

TEST(LockableBool, StartsFalseAndIsSharedSafelyBetweenThreads)
{
    CLockableBool flag;
    EXPECT_FALSE(flag.GetValue());
    // The value written by another thread is visible here after join.
    std::thread writer([&] { flag.SetValue(true); });
    writer.join();
    // Holding Lock while calling SetValue on the same thread must not deadlock.
    flag.Lock();
    EXPECT_TRUE(flag.GetValue());
    flag.SetValue(false);
    flag.Unlock();
    EXPECT_FALSE(flag.GetValue());
}
