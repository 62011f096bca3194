// Tests of the module-exit command list: order, removal, running, and changes made while it runs.
#include "core/system/CExitCommandList.h"
#include "support/Listener.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

using Zindel::System::CExitCommandList;
using ZindelTesting::CListener;

TEST(ExitCommandList, RunAllRunsInOrderDestroysAndEmpties)
{
    CExitCommandList list;
    std::string runs;
    std::atomic<int> destroyed{0};
    // Heap commands are run and then destroyed by RunAll. The null entry is ignored.
    list.Add(new CListener([&] { runs += "a"; }, &destroyed));
    list.Add(new CListener([&] { runs += "b"; }, &destroyed));
    list.Add(nullptr);
    list.RunAll();
    EXPECT_EQ(runs, "ab");
    EXPECT_EQ(destroyed, 2);
    list.RunAll();
    EXPECT_EQ(runs, "ab") << "an empty list does nothing";
}

TEST(ExitCommandList, RemoveTakesEveryEntryOfTheCommandWithoutRunningIt)
{
    CExitCommandList list;
    int runs = 0;
    std::atomic<int> destroyed{0};
    // A stack listener added twice. Remove drops both entries without running or destroying it, so
    // only the heap command's 10 is counted.
    CListener twice([&] { ++runs; }, &destroyed);
    list.Add(&twice);
    list.Add(new CListener([&] { runs += 10; }));
    list.Add(&twice);
    list.Remove(&twice);
    list.Remove(nullptr);
    list.RunAll();
    EXPECT_EQ(runs, 10);
    EXPECT_EQ(destroyed, 0);
}

TEST(ExitCommandList, ACommandRemovedWhileTheListRunsIsNeitherRunNorDestroyed)
{
    CExitCommandList list;
    int laterRuns = 0;
    std::atomic<int> laterDestroyed{0};
    CListener later([&] { ++laterRuns; }, &laterDestroyed);
    // The first command removes later during RunAll, so later is neither run nor deleted, which
    // matters because it lives on the stack.
    list.Add(new CListener([&] { list.Remove(&later); }));
    list.Add(&later);
    list.RunAll();
    EXPECT_EQ(laterRuns, 0);
    EXPECT_EQ(laterDestroyed, 0);
}

TEST(ExitCommandList, ACommandAddedWhileTheListRunsRunsInTurn)
{
    CExitCommandList list;
    std::string runs;
    list.Add(new CListener(
        [&]
        {
            runs += "a";
            // Added while the list runs, c goes to the end and runs in the same RunAll, after b.
            list.Add(new CListener([&] { runs += "c"; }));
        }));
    list.Add(new CListener([&] { runs += "b"; }));
    list.RunAll();
    EXPECT_EQ(runs, "abc");
}

TEST(ExitCommandList, DestructionRunsAndDestroysWhatIsStillListed)
{
    int runs = 0;
    std::atomic<int> destroyed{0};
    {
        // Leaving the scope runs the command that is still listed and destroys it.
        CExitCommandList list;
        list.Add(new CListener([&] { ++runs; }, &destroyed));
    }
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(destroyed, 1);
}

TEST(ExitCommandList, TheModuleListIsOneInstance)
{
    EXPECT_EQ(&CExitCommandList::GetInstance(), &CExitCommandList::GetInstance());
}
