// Tests of the process-wide object shared by holders: created by the first, deleted by the last.
#include "core/system/CCriticalSection.h"
#include "core/utilities/TSingletonInstance.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{

struct CCounted
{
    CCounted() { ++created; }
    ~CCounted() { ++deleted; }

    // Both tests share these counters and never reset them, so each test compares against the
    // values it read at its start.
    static inline std::atomic<int> created{0};
    static inline std::atomic<int> deleted{0};
};

using CHolder = Zindel::Core::TSingletonInstance<CCounted, Zindel::System::CCriticalSection>;

TEST(SingletonInstance, FirstHolderCreatesItAndTheLastDeletesIt)
{
    const int created = CCounted::created;
    const int deleted = CCounted::deleted;
    {
        CHolder first;
        CHolder second;
        // Constructing a holder attaches nothing, so no object exists and the count is 0.
        EXPECT_FALSE(first.IsAttached());
        EXPECT_EQ(first.Get(), nullptr);
        EXPECT_EQ(CHolder::GetReferenceCount(), 0);

        CCounted& object = first.Attach();
        // Attaching again takes no second reference.
        EXPECT_EQ(&first.Attach(), &object);
        // A second holder gets the same object, and the count goes to 2, with one object created.
        EXPECT_EQ(&second.Attach(), &object);
        EXPECT_EQ(CHolder::GetReferenceCount(), 2);
        EXPECT_EQ(CCounted::created - created, 1);

        first.Detach();
        // A second Detach on a detached holder does nothing, so the count stays 1 and the object
        // lives.
        first.Detach();
        EXPECT_EQ(CHolder::GetReferenceCount(), 1);
        EXPECT_EQ(CCounted::deleted - deleted, 0);
        EXPECT_EQ(second.Get(), &object);
    }
    // The last holder's destruction drops the count to 0 and deletes the object.
    EXPECT_EQ(CHolder::GetReferenceCount(), 0);
    EXPECT_EQ(CCounted::deleted - deleted, 1);

    // Once gone, the next holder makes a new one.
    CHolder later;
    later.Attach();
    EXPECT_EQ(CCounted::created - created, 2);
}

TEST(SingletonInstance, HoldersOnSeveralThreadsNeverSeeTwoObjects)
{
    const int created = CCounted::created;
    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    // The keeper holds a reference the whole time, so the count never reaches 0 while the threads
    // run, and every attach must return the same object instead of a new one.
    CHolder keeper;
    CCounted* kept = &keeper.Attach();
    for (int t = 0; t < 4; ++t)
    {
        threads.emplace_back(
            [&]
            {
                for (int i = 0; i < 200; ++i)
                {
                    // Each holder attaches and then detaches as it leaves scope, racing the other
                    // threads on the shared count.
                    CHolder holder;
                    if (&holder.Attach() != kept)
                    {
                        ++mismatches;
                    }
                }
            });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    EXPECT_EQ(mismatches, 0);
    // Only the keeper's attach created an object.
    EXPECT_EQ(CCounted::created - created, 1);
    keeper.Detach();
    EXPECT_EQ(CHolder::GetReferenceCount(), 0);
}

} // namespace
