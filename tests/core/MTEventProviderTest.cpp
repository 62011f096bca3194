// Tests of the locked event provider: listeners run under its lock on the notifying thread.
#include "core/events/CMTEventProvider.h"
#include "core/system/CEvent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

using Zindel::Core::ICommand;
using Zindel::System::CEvent;
using Zindel::System::CMTEventProvider;

namespace
{

// Wraps a lambda as the ICommand listener the provider calls on Notify.
class CAction : public ICommand
{
public:
    explicit CAction(std::function<void()> action) : m_action(std::move(action)) {}
    void Execute() override { m_action(); }

private:
    std::function<void()> m_action;
};

} // namespace

TEST(MTEventProvider, ListenerMayConnectDisconnectAndNotifyFromWithin)
{
    CMTEventProvider provider;
    int laterRuns = 0;
    int selfRuns = 0;
    CAction later([&] { ++laterRuns; });
    CAction self(
        [&]
        {
            ++selfRuns;
            provider.Connect(&later);
            provider.Notify();
            provider.Disconnect(self);
        });
    provider.Connect(self);
    provider.Notify();
    // The nested pass runs `later` once; the outer pass runs the same new entry afterwards.
    EXPECT_EQ(selfRuns, 1);
    EXPECT_EQ(laterRuns, 2);
    // The listener disconnected itself during the first pass, so only later runs now, bringing its
    // count to 3.
    provider.Notify();
    EXPECT_EQ(selfRuns, 1);
    EXPECT_EQ(laterRuns, 3);
}

TEST(MTEventProvider, ListenersRunOnTheNotifyingThread)
{
    CMTEventProvider provider;
    std::thread::id ranOn;
    // Notify does not pass listeners to another thread: they run on whichever thread calls it.
    CAction listener([&] { ranOn = std::this_thread::get_id(); });
    provider.Connect(listener);
    std::thread notifier([&] { provider.Notify(); });
    const std::thread::id notifierId = notifier.get_id();
    notifier.join();
    EXPECT_EQ(ranOn, notifierId);
}

TEST(MTEventProvider, ConnectFromAnotherThreadWaitsForTheRunningNotification)
{
    CMTEventProvider provider;
    CAction other([] {});
    CEvent connected(false);
    std::atomic<bool> connectDone{false};
    // Starts true so that a listener that never ran also fails the check.
    bool doneDuringWalk = true;
    // Declared outside the listener so the thread can be joined after Notify returns.
    std::thread connector;
    CAction listener(
        [&]
        {
            connector = std::thread(
                [&]
                {
                    provider.Connect(other);
                    connectDone = true;
                    connected.Set();
                });
            // A window in which a provider without the lock would let the other thread through.
            connected.Wait(50);
            doneDuringWalk = connectDone;
        });
    provider.Connect(listener);
    provider.Notify();
    connected.Wait(5000);
    connector.join();
    // Connect from the other thread completed only after Notify had released the provider's lock.
    EXPECT_FALSE(doneDuringWalk);
    EXPECT_TRUE(connectDone);
}

TEST(MTEventProvider, ConcurrentNotifyConnectAndDisconnectRunEveryPass)
{
    CMTEventProvider provider;
    std::atomic<int> steadyRuns{0};
    CAction steady([&] { ++steadyRuns; });
    CAction churn([] {});
    provider.Connect(steady);
    constexpr int passes = 2000;
    std::vector<std::thread> threads;
    for (int t = 0; t < 2; ++t)
    {
        threads.emplace_back(
            [&]
            {
                for (int i = 0; i < passes; ++i)
                {
                    provider.Notify();
                }
            });
    }
    threads.emplace_back(
        [&]
        {
            for (int i = 0; i < passes; ++i)
            {
                provider.Connect(churn);
                provider.Disconnect(churn);
            }
        });
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    // Two threads notify 2000 times each while a third connects and disconnects churn, and steady
    // must run exactly once per Notify (4000 times), so the churn neither skips nor repeats it.
    EXPECT_EQ(steadyRuns, 2 * passes);
}
