// Tests of the last MIDI message and of its timer proxy, also with the message written on another thread.
#include "support/EventLog.h"

#include "core/timers/CManualTimerProvider.h"
#include "plugin/midi/CConstMIDICCMessageTimerProxy.h"
#include "plugin/midi/CMIDICCMessage.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace
{

using namespace Zindel::Audio::Plugin;
using Zindel::System::CManualTimerProvider;
using ZindelTesting::CEventLog;

// A message record that a test fills by hand.
CMIDICCMessage& Fill(CMIDICCMessage& message, int channel, int controller, int value)
{
    message.SetChannel(channel);
    message.SetController(controller);
    message.SetValue(value);
    return message;
}

TEST(MIDICCMessage, SettersNotifyOnlyActualChanges)
{
    CMIDICCMessage message;
    CEventLog log;
    log.Watch(message.GetChangedEvent(), 'C');
    message.SetChannel(0);
    message.SetController(0);
    message.SetValue(0);
    EXPECT_EQ(log.Take(), "");
    Fill(message, 2, 7, 100);
    EXPECT_EQ(log.Take(), "CCC");
    EXPECT_EQ(message.GetChannel(), 2);
    EXPECT_EQ(message.GetController(), 7);
    EXPECT_EQ(message.GetValue(), 100);
}

TEST(MIDICCMessage, FieldsBeyondTheirSixteenBitsSaturateWithoutTouchingTheOthers)
{
    CMIDICCMessage message;
    Fill(message, 16, 127, 64);
    const struct
    {
        int written;
        int stored;
    } cases[] = {{40000, 32767}, {-40000, -32768}, {-1, -1}, {5, 5}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.written);
        message.SetController(c.written);
        EXPECT_EQ(message.GetController(), c.stored);
        EXPECT_EQ(message.GetChannel(), 16);
        EXPECT_EQ(message.GetValue(), 64);
    }
}

// The render-like writer publishes messages whose controller and value are derived from the channel; a
// reader that takes the message in one load must never find fields of two messages.
TEST(MIDICCMessage, ReaderNeverSeesFieldsOfTwoMessages)
{
    CMIDICCMessage last;
    Fill(last, 1, 7, 126);
    std::atomic<bool> stop{false};
    std::atomic<int> torn{0};
    std::thread reader(
        [&]
        {
            while (!stop.load())
            {
                const CMIDICCMessage::CFields fields = last.Load();
                if (fields.controller != fields.channel * 7 || fields.value != 127 - fields.channel)
                {
                    torn.fetch_add(1);
                }
            }
        });
    CMIDICCMessage received;
    for (int round = 0; round < 20000; ++round)
    {
        const int channel = 1 + round % 16;
        Fill(received, channel, channel * 7, 127 - channel);
        last.Update(received, false);
    }
    stop.store(true);
    reader.join();
    EXPECT_EQ(torn.load(), 0);
}

TEST(MIDICCMessage, UpdateTakesAllThreeValuesAndNotifiesOnceWhenAnyDiffersOrWhenForced)
{
    CMIDICCMessage last;
    CEventLog log;
    log.Watch(last.GetChangedEvent(), 'C');
    CMIDICCMessage received;

    Fill(received, 1, 74, 64);
    last.Update(received, false);
    EXPECT_EQ(log.Take(), "C");
    EXPECT_EQ(last.GetChannel(), 1);
    EXPECT_EQ(last.GetController(), 74);
    EXPECT_EQ(last.GetValue(), 64);

    last.Update(received, false);
    EXPECT_EQ(log.Take(), "");
    last.Update(received, true);
    EXPECT_EQ(log.Take(), "C");

    Fill(received, 1, 74, 65);
    last.Update(received, false);
    EXPECT_EQ(log.Take(), "C");
    EXPECT_EQ(last.GetValue(), 65);
}

// A message, a hand-driven timer provider and a proxy over them, with the proxy's event logged.
class MIDICCMessageTimerProxy : public ::testing::Test
{
protected:
    MIDICCMessageTimerProxy() { log.Watch(proxy->GetChangedEvent(), 'C'); }

    CMIDICCMessage message;
    CManualTimerProvider timers;
    std::unique_ptr<CConstMIDICCMessageTimerProxy> proxy =
        std::make_unique<CConstMIDICCMessageTimerProxy>(message, timers);
    CEventLog log;
};

TEST_F(MIDICCMessageTimerProxy, ReadsTheMessageLiveButNotifiesOnlyOnTheNextTick)
{
    EXPECT_EQ(proxy->GetRefreshTime(), 50);
    EXPECT_EQ(timers.GetTimerCount(), 1);

    Fill(message, 3, 10, 1);
    message.SetValue(2);
    message.SetValue(3);
    EXPECT_EQ(proxy->GetChannel(), 3);
    EXPECT_EQ(proxy->GetController(), 10);
    EXPECT_EQ(proxy->GetValue(), 3);
    EXPECT_EQ(log.Take(), "");

    timers.Fire();
    EXPECT_EQ(log.Take(), "C");
    timers.Fire();
    timers.Fire();
    EXPECT_EQ(log.Take(), "");
}

TEST_F(MIDICCMessageTimerProxy, NewRefreshTimeReplacesTheTimer)
{
    proxy->SetRefreshTime(20);
    EXPECT_EQ(proxy->GetRefreshTime(), 20);
    EXPECT_EQ(timers.GetTimerCount(), 1);
    message.SetValue(9);
    timers.Fire();
    EXPECT_EQ(log.Take(), "C");
}

TEST_F(MIDICCMessageTimerProxy, DestroyedProxyLeavesNeitherTimerNorListener)
{
    log.LeaveAll();
    proxy.reset();
    EXPECT_EQ(timers.GetTimerCount(), 0);
    // A listener left on the message would now touch freed memory (the sanitizer's build shows it).
    message.SetValue(5);
    EXPECT_EQ(timers.Fire(), 0);
}

// The message is written on a thread of its own, as MIDI arrives on the render thread, while the
// proxy ticks and reads here.
TEST_F(MIDICCMessageTimerProxy, FollowsAMessageWrittenOnAnotherThread)
{
    std::atomic<bool> done{false};
    std::thread writer(
        [this, &done]
        {
            CMIDICCMessage received;
            for (int i = 1; i <= 2000; ++i)
            {
                Fill(received, 1 + i % 16, i % 128, (i * 7) % 128);
                message.Update(received, false);
            }
            done.store(true);
        });
    // Ticks at least once, also when the writer is done before the first one.
    do
    {
        timers.Fire();
        EXPECT_GE(proxy->GetChannel(), 0);
    } while (!done.load());
    writer.join();
    EXPECT_EQ(proxy->GetChannel(), 1 + 2000 % 16);
    EXPECT_EQ(proxy->GetController(), 2000 % 128);
    EXPECT_EQ(proxy->GetValue(), (2000 * 7) % 128);
    // Whatever was still pending goes out at the next tick, and then nothing more.
    timers.Fire();
    log.Take();
    timers.Fire();
    EXPECT_EQ(log.Take(), "");
}

// The GUI creates and destroys proxies (a settings dialog opens and closes) while MIDI keeps arriving.
TEST(MIDICCMessageTimerProxies, ComeAndGoWhileTheMessageChangesOnAnotherThread)
{
    CMIDICCMessage message;
    CManualTimerProvider timers;
    std::atomic<bool> stop{false};
    std::thread writer(
        [&]
        {
            CMIDICCMessage received;
            for (int i = 0; !stop.load(); ++i)
            {
                Fill(received, 1, 7, i % 128);
                message.Update(received, false);
            }
        });
    for (int i = 0; i < 200; ++i)
    {
        CConstMIDICCMessageTimerProxy proxy(message, timers);
        timers.Fire();
        // One read: the first message may arrive between two.
        const int controller = proxy.GetController();
        EXPECT_TRUE(controller == 7 || controller == 0) << controller;
    }
    stop.store(true);
    writer.join();
    EXPECT_EQ(timers.GetTimerCount(), 0);
}

} // namespace
