// Tests of the timer serializer: periods, the base tick, registration with its base provider.
#include "core/events/CEventProvider.h"
#include "core/threads/CMessageLoopThread.h"
#include "core/timers/CManualTimerProvider.h"
#include "core/timers/CTimerSerializer.h"

#include "support/ThreadTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

using Zindel::Core::ICommand;
using Zindel::System::CManualTimerProvider;
using Zindel::System::CMessageLoopThread;
using Zindel::System::CTimerSerializer;
using namespace ThreadTestSupport;

namespace
{

class TimerSerializer : public ::testing::Test
{
protected:
    // Ticks the serializer as its base provider would.
    void Tick(int times)
    {
        for (int i = 0; i < times; ++i)
        {
            base.Fire();
        }
    }

    // How often the enabled-changed event was notified.
    int Notifications() { return enabledChanges.GetCount(); }

    // The base provider with which the serializer registers its single timer; each Fire is one
    // base tick.
    CManualTimerProvider base;
    CCountingCommand enabledChanges;
    CTimerSerializer serializer{&base};
};

} // namespace

TEST_F(TimerSerializer, BaseTickIsTheGreatestCommonDivisorOfTheRoundedPeriods)
{
    struct SCase
    {
        std::vector<int> periods;
        int tick;
    };
    // Periods are rounded to the nearest multiple of 10, halves up, before the greatest common
    // divisor is taken: 25 and 40 become 30 and 40, giving 10; 35 alone becomes 40; 1, 0 and -5
    // each give 10.
    const SCase cases[] = {
        {{25, 40}, 10}, {{20, 30, 50}, 10}, {{40, 60}, 20}, {{100}, 100},   {{35}, 40},
        {{1}, 10},      {{0}, 10},          {{-5}, 10},     {{15, 25}, 10}, {{200, 300}, 100},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(test.periods));
        CManualTimerProvider provider;
        CTimerSerializer tested(&provider);
        std::vector<CCountingCommand> commands(test.periods.size());
        for (size_t i = 0; i < test.periods.size(); ++i)
        {
            EXPECT_TRUE(tested.AddTimer(test.periods[i], &commands[i]));
        }
        // The tick is also the period registered with the provider, as one timer however many
        // commands there are.
        EXPECT_EQ(tested.GetTick(), test.tick);
        EXPECT_EQ(provider.GetPeriod(&tested), test.tick);
        EXPECT_EQ(provider.GetTimerCount(), 1);
    }
}

TEST_F(TimerSerializer, EachCommandRunsEveryPeriodOfItsOwn)
{
    CCountingCommand every20;
    CCountingCommand every30;
    CCountingCommand every50;
    CCountingCommand every25; // runs as every 30
    serializer.AddTimer(20, &every20);
    serializer.AddTimer(30, &every30);
    serializer.AddTimer(50, &every50);
    serializer.AddTimer(25, &every25);
    // With a tick of 10, thirty base ticks run each command every period/10 ticks: 20 gives 15, 30
    // gives 10, 50 gives 6, and 25, rounded to 30, gives 10.
    Tick(30);
    EXPECT_EQ(every20.GetCount(), 15);
    EXPECT_EQ(every30.GetCount(), 10);
    EXPECT_EQ(every50.GetCount(), 6);
    EXPECT_EQ(every25.GetCount(), 10);
}

TEST_F(TimerSerializer, RemovingTheLastEntryRemovesTheBaseTimerAndAddingAgainRegistersIt)
{
    CCountingCommand first;
    CCountingCommand second;
    serializer.AddTimer(30, &first);
    serializer.AddTimer(50, &second);
    ICommand* command = &first;
    // RemoveTimer takes the pointer by reference; without destroying it the pointer still names
    // the command, and the base period becomes 50, the tick of the remaining entry.
    serializer.RemoveTimer(command, false);
    EXPECT_EQ(command, &first);
    EXPECT_EQ(base.GetPeriod(&serializer), 50);
    command = &second;
    serializer.RemoveTimer(command, false);
    // With no entries left the tick reads -1 and the base timer is gone.
    EXPECT_EQ(serializer.GetTick(), -1);
    EXPECT_EQ(base.GetTimerCount(), 0);

    // Adding again registers anew with the new entry's period of 70, and only that entry runs.
    serializer.AddTimer(70, &first);
    EXPECT_EQ(base.GetPeriod(&serializer), 70);
    Tick(1);
    EXPECT_EQ(first.GetCount(), 1);
    EXPECT_EQ(second.GetCount(), 0);
}

TEST_F(TimerSerializer, ATickChangeReRegistersAndNotifiesTwiceOnlyWhileEnabled)
{
    serializer.GetEnabledChangedEvent().Connect(enabledChanges);
    CCountingCommand first;
    CCountingCommand second;
    // The first entry moves the tick from none to 40 while enabled, which notifies twice; adding
    // 80 leaves the tick at 40 and notifies nothing.
    serializer.AddTimer(40, &first);
    EXPECT_EQ(Notifications(), 2);
    serializer.AddTimer(80, &second);
    EXPECT_EQ(Notifications(), 2);

    // Disabling notifies once and removes the base timer; adding 30 then changes the tick to 10,
    // the divisor of 40, 80 and 30, without registering or notifying.
    serializer.SetEnabled(false);
    EXPECT_EQ(Notifications(), 3);
    EXPECT_EQ(base.GetTimerCount(), 0);
    serializer.AddTimer(30, &second);
    EXPECT_EQ(serializer.GetTick(), 10);
    EXPECT_EQ(base.GetTimerCount(), 0);
    EXPECT_EQ(Notifications(), 3);

    // Disabling again changes nothing, while enabling notifies once and registers the current tick
    // of 10.
    serializer.SetEnabled(false);
    EXPECT_EQ(Notifications(), 3);
    serializer.SetEnabled(true);
    EXPECT_EQ(Notifications(), 4);
    EXPECT_EQ(base.GetPeriod(&serializer), 10);
}

TEST_F(TimerSerializer, EnablingWithoutEntriesRegistersNothing)
{
    // Enabled with no entries there is no tick, so nothing is registered.
    serializer.SetEnabled(false);
    serializer.SetEnabled(true);
    EXPECT_TRUE(serializer.IsEnabled());
    EXPECT_EQ(base.GetTimerCount(), 0);
}

TEST_F(TimerSerializer, DestroyingItRemovesItsBaseTimer)
{
    CManualTimerProvider provider;
    CCountingCommand command;
    {
        CTimerSerializer tested(&provider);
        tested.AddTimer(10, &command);
        EXPECT_EQ(provider.GetTimerCount(), 1);
    }
    EXPECT_EQ(provider.GetTimerCount(), 0);
    EXPECT_EQ(provider.Fire(), 0);
}

TEST_F(TimerSerializer, CommandsMayRemoveThemselvesAndAddOthersDuringATick)
{
    CCountingCommand added;
    CCountingCommand after;
    ICommand* self = nullptr;
    // Removes its own entry and adds another from inside its run; self is set before the entry is
    // added, so the lambda sees it.
    CCountingCommand once(
        [&](int)
        {
            serializer.RemoveTimer(self, false);
            serializer.AddTimer(10, &added);
        });
    self = &once;
    serializer.AddTimer(10, &once);
    serializer.AddTimer(10, &after);

    // The tick still runs the entry after the removed one, while the entry added during it waits
    // for the next tick; two more ticks give after 3 and added 2.
    Tick(1);
    EXPECT_EQ(once.GetCount(), 1);
    EXPECT_EQ(after.GetCount(), 1);
    // Added during the tick: it starts counting with the next one.
    EXPECT_EQ(added.GetCount(), 0);
    Tick(2);
    EXPECT_EQ(once.GetCount(), 1);
    EXPECT_EQ(after.GetCount(), 3);
    EXPECT_EQ(added.GetCount(), 2);
}

TEST_F(TimerSerializer, ACommandAddedTwiceRunsTwiceAndRemovingTakesOneEntry)
{
    CCountingCommand twice;
    // Two entries for one command run it twice per tick; removing takes only one, so the next tick
    // adds 1, for 3.
    serializer.AddTimer(10, &twice);
    serializer.AddTimer(10, &twice);
    Tick(1);
    EXPECT_EQ(twice.GetCount(), 2);
    ICommand* command = &twice;
    serializer.RemoveTimer(command, false);
    Tick(1);
    EXPECT_EQ(twice.GetCount(), 3);
}

TEST_F(TimerSerializer, RemovingDestroysTheCommandWhenAskedWhetherOrNotItHasATimer)
{
    ExpectRemovalDestroysOnlyWhenAsked(serializer, {}, [this] { EXPECT_EQ(serializer.GetTick(), -1); });
}

TEST_F(TimerSerializer, MovingToAnotherProviderLeavesItEnabledThere)
{
    CCountingCommand command;
    serializer.AddTimer(20, &command);
    // Although disabled before the move, the serializer registers with the new provider and is
    // enabled there; moving back removes its timer from the other one.
    serializer.SetEnabled(false);
    CManualTimerProvider other;
    serializer.SetTimerProvider(&other);
    EXPECT_TRUE(serializer.IsEnabled());
    EXPECT_EQ(base.GetTimerCount(), 0);
    EXPECT_EQ(other.GetPeriod(&serializer), 20);
    serializer.SetTimerProvider(&base);
    EXPECT_EQ(other.GetTimerCount(), 0);
}

TEST_F(TimerSerializer, ResetElapsedTimesRestartsEveryCountdown)
{
    CCountingCommand every10;
    CCountingCommand every30;
    serializer.AddTimer(10, &every10);
    serializer.AddTimer(30, &every30);
    // Two ticks into the 30 countdown, the reset restarts it: two more ticks leave every30 at 0,
    // and the third since the reset runs it.
    Tick(2);
    serializer.ResetElapsedTimes();
    Tick(2);
    EXPECT_EQ(every30.GetCount(), 0);
    Tick(1);
    EXPECT_EQ(every30.GetCount(), 1);
}

TEST(LoopTimerSerializer, TicksItsCommandsOnTheLoopThread)
{
    CCountingCommand command;
    CMessageLoopThread loop;
    CTimerSerializer& serializer = loop.GetTimerSerializer();
    // AddTimer is called on the loop thread through Invoke, as is RemoveTimer below.
    ASSERT_TRUE(loop.Invoke(new CLambdaCommand([&] { serializer.AddTimer(10, &command); }), true));
    EXPECT_TRUE(command.WaitFor(3));
    loop.Invoke(new CLambdaCommand(
                    [&]
                    {
                        ICommand* pointer = &command;
                        serializer.RemoveTimer(pointer, false);
                    }),
                true);
    // The empty synchronous call lets the loop run once more, and the unchanged count shows the
    // removed command was not ticked again.
    const int count = command.GetCount();
    loop.Invoke(new CLambdaCommand([] {}), true);
    EXPECT_EQ(command.GetCount(), count);
}
