// Tests of the timer provider that fires when the test says so.
#include "core/timers/CManualTimerProvider.h"

#include "support/ThreadTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

using Zindel::Core::ICommand;
using Zindel::System::CManualTimerProvider;
using namespace ThreadTestSupport;

TEST(ManualTimerProvider, FiresEveryTimerOnceInTheOrderAdded)
{
    std::vector<std::string> order;
    CLambdaCommand first([&order] { order.push_back("first"); });
    CLambdaCommand second([&order] { order.push_back("second"); });
    CManualTimerProvider timers;
    EXPECT_TRUE(timers.AddTimer(50, &first));
    EXPECT_TRUE(timers.AddTimer(10, &second));
    // Adding a command already present only changes its period (50 to 20), so the count stays 2
    // and Fire runs first before second, in the order first added. Fire returns how many timers
    // ran.
    EXPECT_TRUE(timers.AddTimer(20, &first));
    EXPECT_EQ(timers.GetTimerCount(), 2);
    EXPECT_EQ(timers.GetPeriod(&first), 20);
    EXPECT_EQ(timers.Fire(), 2);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    // A null command or a negative period is refused.
    EXPECT_FALSE(timers.AddTimer(10, nullptr));
    EXPECT_FALSE(timers.AddTimer(-1, &first));
}

TEST(ManualTimerProvider, TimersRemovedOrAddedWhileFiringWaitForTheirTurn)
{
    CManualTimerProvider timers;
    int laterRuns = 0;
    int addedRuns = 0;
    CLambdaCommand added([&addedRuns] { ++addedRuns; });
    CLambdaCommand later([&laterRuns] { ++laterRuns; });
    std::atomic<int> destroyed{0};
    ICommand* self = nullptr;
    self = new CLambdaCommand(
        [&]
        {
            ICommand* other = &later;
            timers.RemoveTimer(other, false);
            timers.AddTimer(10, &added);
            // RemoveTimer with true destroys the command and sets the caller's pointer to null,
            // which the test sees through self.
            timers.RemoveTimer(self, true);
        },
        &destroyed);
    timers.AddTimer(10, self);
    timers.AddTimer(10, &later);

    // Only self runs: later was removed before its turn, and added waits for the next Fire.
    EXPECT_EQ(timers.Fire(), 1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(self, nullptr);
    EXPECT_EQ(laterRuns, 0);
    EXPECT_EQ(addedRuns, 0);
    EXPECT_EQ(timers.Fire(), 1);
    EXPECT_EQ(addedRuns, 1);
}

TEST(ManualTimerProvider, RemovingACommandLeavesTheOtherTimersAndDestroysItOnlyWhenAsked)
{
    CLambdaCommand known([] {});
    CManualTimerProvider timers;
    timers.AddTimer(10, &known);
    // The check passed in confirms the timer of known is still there after the removal.
    ExpectRemovalDestroysOnlyWhenAsked(timers, {}, [&timers] { EXPECT_EQ(timers.GetTimerCount(), 1); });
}
