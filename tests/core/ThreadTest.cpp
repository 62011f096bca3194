// Tests of the framework's threads: running a procedure or a command, knowing oneself, joining.
#include "core/threads/CCommandThread.h"
#include "core/threads/CThread.h"

#include "support/ThreadTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>

using Zindel::System::CCommandThread;
using Zindel::System::CThread;
using namespace ThreadTestSupport;

namespace
{

// Shared by the test and the procedure; thread is set after construction so the procedure can ask
// whether it is running on that thread.
struct SProcedureData
{
    CThread* thread = nullptr;
    std::atomic<bool> ran{false};
    std::atomic<bool> knewItself{false};
    CSignal release;
};

// Waits for release so the test can check state while the thread runs, then records whether
// IsCurrentThread was true from inside.
void Procedure(void* userData)
{
    auto* data = static_cast<SProcedureData*>(userData);
    data->release.WaitFor();
    data->knewItself = data->thread->IsCurrentThread();
    data->ran = true;
}

} // namespace

TEST(Thread, RunsItsProcedureWithItsUserDataAndKnowsItselfOnlyFromWithin)
{
    SProcedureData data;
    // Constructed with false it does not run yet, so the first IsCurrentThread check happens
    // before any thread exists.
    CThread thread(&Procedure, &data, false);
    data.thread = &thread;
    EXPECT_FALSE(thread.IsCurrentThread());
    ASSERT_TRUE(thread.Start());
    EXPECT_FALSE(thread.IsCurrentThread());
    data.release.Set();
    EXPECT_TRUE(thread.Join(-1));
    EXPECT_TRUE(data.ran);
    EXPECT_TRUE(data.knewItself);
    EXPECT_FALSE(thread.IsCurrentThread());
}

TEST(Thread, OnlyAnUntimedJoinWaitsAndAThreadStartsOnlyOnceUntilJoined)
{
    SProcedureData data;
    // With true here, the Start below fails, because the thread is already running until it is
    // joined.
    CThread thread(&Procedure, &data, true);
    data.thread = &thread;
    EXPECT_FALSE(thread.Start());
    // A join with a timeout of 100 returns false while the procedure is still blocked, and the
    // procedure has not finished.
    EXPECT_FALSE(thread.Join(100));
    EXPECT_FALSE(data.ran);
    data.release.Set();
    EXPECT_TRUE(thread.Join(-1));
    // A second untimed join has nothing left to join and returns false.
    EXPECT_FALSE(thread.Join(-1));

    // Joined, it may run again.
    ASSERT_TRUE(thread.Start());
    EXPECT_TRUE(thread.Join(-1));
}

TEST(Thread, ANeverStartedThreadHasNothingToJoin)
{
    // With a null procedure, Join before any Start fails, while Start followed by Join succeeds.
    CThread thread(nullptr, nullptr, false);
    EXPECT_FALSE(thread.Join(-1));
    ASSERT_TRUE(thread.Start());
    EXPECT_TRUE(thread.Join(-1));
}

TEST(CommandThread, RunsItsCommandAndDeletesItOnlyWhenOwned)
{
    for (const bool owned : {true, false})
    {
        SCOPED_TRACE(owned ? "owned" : "not owned");
        std::atomic<int> destroyed{0};
        std::atomic<bool> ran{false};
        auto* command = new CLambdaCommand([&ran] { ran = true; }, &destroyed);
        {
            // Constructed with true, so Join waits for the command, and the command is not deleted
            // while the thread object lives.
            CCommandThread thread(command, owned, true);
            EXPECT_TRUE(thread.Join(-1));
            EXPECT_TRUE(ran);
            EXPECT_EQ(destroyed, 0);
        }
        // The command is deleted only when the owning thread object is destroyed; when not owned,
        // the test deletes it itself.
        EXPECT_EQ(destroyed, owned ? 1 : 0);
        if (!owned)
        {
            delete command;
        }
    }
}
