// Tests of the parameter timer proxies: ticks, writes, gestures and a source on another thread.
#include "support/Listener.h"

#include "CFakeParam.h"
#include "core/timers/CManualTimerProvider.h"
#include "datamodel/proxies/CCaptureParamTimerProxy.h"
#include "support/ThreadTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{

using DataModelTests::CFakeParam;
using Zindel::Core::ICommand;
using Zindel::DataModel::Objects::CCaptureParamTimerProxy;
using Zindel::DataModel::Objects::CConstCaptureParamTimerProxy;
using Zindel::System::CManualTimerProvider;

using ZindelTesting::CListener;

// Logs the proxy's notifications: "V" value changed, "B" capture begun, "E" capture ended.
class CProxyLog
{
public:
    // Holds a reference to the proxy and disconnects its three listeners in the destructor, so the
    // proxy must outlive the log.
    explicit CProxyLog(CConstCaptureParamTimerProxy& proxy) : m_proxy(proxy)
    {
        proxy.GetValueChangedEvent().Connect(m_value);
        proxy.GetBeginCaptureEvent().Connect(m_begin);
        proxy.GetEndCaptureEvent().Connect(m_end);
    }
    ~CProxyLog()
    {
        m_proxy.GetValueChangedEvent().Disconnect(m_value);
        m_proxy.GetBeginCaptureEvent().Disconnect(m_begin);
        m_proxy.GetEndCaptureEvent().Disconnect(m_end);
    }
    CProxyLog(const CProxyLog&) = delete;
    CProxyLog& operator=(const CProxyLog&) = delete;

    // What was logged since the last call.
    std::string Take() { return std::exchange(log, ""); }

    std::string log;
    // Called inside the begin notification after "B" is logged, letting a test act from within a
    // listener.
    std::function<void()> onBegin;

private:
    CConstCaptureParamTimerProxy& m_proxy;
    CListener m_value{[this] { log += "V"; }};
    CListener m_begin{[this]
                      {
                          log += "B";
                          if (onBegin)
                          {
                              onBegin();
                          }
                      }};
    CListener m_end{[this] { log += "E"; }};
};

// A writable proxy over a fake parameter of range [0, 100], ticked by hand.
class ParamTimerProxy : public ::testing::Test
{
protected:
    // Fires every registered timer, then returns what the log gathered and clears it.
    std::string Tick()
    {
        timers.Fire();
        return log.Take();
    }

    CManualTimerProvider timers;
    CFakeParam source;
    // Members are built in declaration order: source, then the proxy over it, then the log over
    // the proxy. They are destroyed in reverse, so the log disconnects before the proxy goes.
    CCaptureParamTimerProxy proxy{source, timers};
    CProxyLog log{proxy};
};

// GetValue reads the source at once, but the change is announced only on the next tick, and only
// once. The proxy's info is the source's own object.
TEST_F(ParamTimerProxy, ReadsGoStraightToTheSourceWhileNotificationsWaitForTheTick)
{
    source.SetValue(7.0f);

    EXPECT_EQ(proxy.GetValue(), 7.0f);
    EXPECT_EQ(log.Take(), "");
    EXPECT_EQ(Tick(), "V");
    EXPECT_EQ(Tick(), "");
    EXPECT_EQ(&proxy.GetInfo(), &source.GetConstInfo());
    EXPECT_EQ(&proxy.GetConstInfo(), &source.GetConstInfo());
}

// Steps on the source: 'v' a value change, 'b' begin and 'e' end of a gesture, '|' a tick. The log
// holds what each tick announced, each followed by '|'.
struct SSourceScript
{
    const char* steps;
    const char* expected;
};

TEST_F(ParamTimerProxy, SourceChangesAndGesturesReachTheListenersInOrderOnTicks)
{
    // Ten changes between ticks merge into one V. A gesture begun and ended between ticks is not
    // announced, though a value change inside it is. An end and a new begin between ticks cancel,
    // leaving "B|V|". When a value change and an end wait for the same tick, V comes first.
    const SSourceScript scripts[] = {
        {"vvvvvvvvvv|", "V|"}, {"|", "|"},     {"bv|", "BV|"},     {"bv|ve|", "BV|VE|"}, {"b|e|", "B|E|"},
        {"be|", "|"},          {"bve|", "V|"}, {"b|ev|", "B|VE|"}, {"b|ebv|", "B|V|"},
    };
    for (const SSourceScript& script : scripts)
    {
        SCOPED_TRACE(script.steps);
        std::string ticks;
        for (const char* step = script.steps; *step != 0; ++step)
        {
            switch (*step)
            {
            case 'v':
                source.SetValue(source.GetValue() + 1.0f);
                break;
            case 'b':
                source.BeginCapture();
                break;
            case 'e':
                source.EndCapture();
                break;
            default:
                ticks += Tick() + "|";
                break;
            }
        }
        EXPECT_EQ(ticks, script.expected);
        EXPECT_EQ(proxy.IsCaptured(), source.IsCaptured());
        // Closes any open gesture and ticks, so the next script starts uncaptured with nothing
        // pending.
        source.EndCapture();
        Tick();
    }
}

struct SWrite
{
    const char* name;
    // Whether a source change is still waiting for a tick when the proxy writes.
    bool pendingChange;
    float written;
    const char* expected;
    // The source's value after the write, which may differ from what was written.
    float stored;
};

// Each write calls the source's SetValue exactly once, even for NaN. V is announced at once only
// when the source's value differs from the last announced 10: 20, clamped 100, or the pending 11.
// The next tick adds nothing. Writing the held 10, or NaN, announces nothing.
TEST_F(ParamTimerProxy, WriteReachesTheSourceAndIsAnnouncedAtOnceAndOnlyOnce)
{
    const SWrite writes[] = {
        {"new value", false, 20.0f, "V", 20.0f},
        {"held value, nothing pending", false, 10.0f, "", 10.0f},
        {"held value, a change pending", true, 11.0f, "V", 11.0f},
        {"value the source clamps", false, 500.0f, "V", 100.0f},
        {"not a number", false, std::nanf(""), "", 10.0f},
    };
    for (const SWrite& write : writes)
    {
        SCOPED_TRACE(write.name);
        source.SetValue(10.0f);
        Tick();
        if (write.pendingChange)
        {
            source.SetValue(11.0f);
        }
        // Taken after the fixture's own writes, so the check counts only the proxy's write.
        const int setCalls = source.setCalls;

        proxy.SetValue(write.written);

        EXPECT_EQ(source.setCalls, setCalls + 1);
        EXPECT_EQ(source.GetValue(), write.stored);
        EXPECT_EQ(log.Take(), write.expected);
        EXPECT_EQ(Tick(), "");
    }
}

// Both begins reach the source, but B is announced once and at once. The later value and the two
// ends are announced immediately as "VE", so the following ticks are silent.
TEST_F(ParamTimerProxy, GesturesThroughTheProxyReachTheSourceAndAreAnnouncedOnce)
{
    proxy.BeginCapture();
    proxy.BeginCapture();

    EXPECT_EQ(log.Take(), "B");
    EXPECT_TRUE(proxy.IsCaptured());
    EXPECT_TRUE(source.IsCaptured());
    EXPECT_EQ(source.beginCalls, 2);
    EXPECT_EQ(Tick(), "");

    proxy.SetValue(30.0f);
    proxy.EndCapture();
    proxy.EndCapture();

    EXPECT_EQ(log.Take(), "VE");
    EXPECT_FALSE(proxy.IsCaptured());
    EXPECT_FALSE(source.IsCaptured());
    EXPECT_EQ(source.endCalls, 2);
    EXPECT_EQ(Tick(), "");
}

// The listener ends the gesture from inside the begin notification. That tick gives B, then the
// end, then the pending value, and leaves proxy and source uncaptured.
TEST_F(ParamTimerProxy, ListenerThatEndsTheGestureAtItsBeginningSeesOneEnd)
{
    log.onBegin = [this] { proxy.EndCapture(); };
    source.BeginCapture();
    source.SetValue(5.0f);

    EXPECT_EQ(Tick(), "BEV");
    EXPECT_FALSE(proxy.IsCaptured());
    EXPECT_FALSE(source.IsCaptured());
    EXPECT_EQ(Tick(), "");
}

// While paused, ticks announce nothing and the proxy does not take on the source's capture. The
// first tick after resuming announces both the begin and the value.
TEST_F(ParamTimerProxy, PausedProxyHoldsChangesUntilTheFirstTickAfterResuming)
{
    proxy.SetPaused(true);
    source.BeginCapture();
    source.SetValue(3.0f);

    EXPECT_TRUE(proxy.IsPaused());
    EXPECT_EQ(Tick(), "");
    EXPECT_EQ(Tick(), "");
    EXPECT_FALSE(proxy.IsCaptured());

    proxy.SetPaused(false);

    EXPECT_FALSE(proxy.IsPaused());
    EXPECT_EQ(Tick(), "BV");
}

// A proxy built over a captured source starts captured without announcing B, so only the end is
// announced later.
TEST(ParamTimerProxyOverCapturedSource, StartsCapturedAndAnnouncesOnlyTheEnd)
{
    CManualTimerProvider timers;
    CFakeParam source;
    source.BeginCapture();
    CConstCaptureParamTimerProxy proxy(source, timers);
    CProxyLog log(proxy);

    EXPECT_TRUE(proxy.IsCaptured());
    timers.Fire();
    EXPECT_EQ(log.Take(), "");

    source.EndCapture();
    timers.Fire();
    EXPECT_EQ(log.Take(), "E");
}

// Records the timer registrations it is asked for.
class CRecordingTimerProvider : public CManualTimerProvider
{
public:
    // Records each requested period, then defers to the manual provider so the timer is still
    // registered.
    bool AddTimer(int periodMs, ICommand* command) override
    {
        added.push_back(periodMs);
        return CManualTimerProvider::AddTimer(periodMs, command);
    }
    void RemoveTimer(ICommand*& command, bool destroy) override
    {
        ++removed;
        CManualTimerProvider::RemoveTimer(command, destroy);
    }

    std::vector<int> added;
    int removed = 0;
};

// The initial period is 50. Setting 50 again still removes and re-adds the timer, 20 does the
// same, and -1 is refused and keeps 20. That makes three adds, two removals and one live timer,
// which still delivers V.
TEST(ParamTimerProxyRefresh, EveryRefreshTimeReRegistersTheTimerAndANegativeOneIsRefused)
{
    CRecordingTimerProvider timers;
    CFakeParam source;
    {
        CConstCaptureParamTimerProxy proxy(source, timers);
        CProxyLog log(proxy);
        EXPECT_EQ(proxy.GetRefreshTime(), 50);

        proxy.SetRefreshTime(50);
        proxy.SetRefreshTime(20);
        proxy.SetRefreshTime(-1);

        EXPECT_EQ(timers.added, (std::vector<int>{50, 50, 20}));
        EXPECT_EQ(timers.removed, 2);
        EXPECT_EQ(timers.GetTimerCount(), 1);
        EXPECT_EQ(proxy.GetRefreshTime(), 20);
        source.SetValue(1.0f);
        timers.Fire();
        EXPECT_EQ(log.Take(), "V");
    }
    EXPECT_EQ(timers.GetTimerCount(), 0);
    // The destroyed proxy no longer listens: the source notifies into nothing.
    source.SetValue(2.0f);
    source.BeginCapture();
    source.EndCapture();
}

// The source lives on its own thread, changing and capturing while the proxy thread ticks. The
// proxy thread sees every gesture announced as a pair, and the last state once the source is done.
TEST(ParamTimerProxyThreads, SourceOnAnotherThreadIsFollowedOnTicks)
{
    CManualTimerProvider timers;
    CFakeParam source(0.0f, 10000.0f);
    CConstCaptureParamTimerProxy proxy(source, timers);
    CProxyLog log(proxy);
    float lastSeen = -1.0f;
    CListener reader([&] { lastSeen = proxy.GetValue(); });
    proxy.GetValueChangedEvent().Connect(reader);

    constexpr int kChanges = 5000;
    ThreadTestSupport::CSignal ticking;
    ThreadTestSupport::CSignal done;
    // Every tenth change begins a gesture and the fifth after it ends one. The final EndCapture
    // closes the gesture begun at change 5000.
    std::thread sourceThread(
        [&]
        {
            // Starts once the proxy ticks, so that the two threads meet.
            ticking.WaitFor();
            for (int i = 1; i <= kChanges; ++i)
            {
                if (i % 10 == 0)
                {
                    source.BeginCapture();
                }
                source.SetValue(static_cast<float>(i));
                if (i % 10 == 5)
                {
                    source.EndCapture();
                }
            }
            source.EndCapture();
            done.Set();
        });
    int ticks = 0;
    // The proxy thread ticks until the source is done, setting the signal after each tick so the
    // source thread starts only once ticking has begun.
    while (!done.IsSet())
    {
        timers.Fire();
        ++ticks;
        ticking.Set();
    }
    sourceThread.join();
    // One tick after the join announces whatever the source did after the loop's last tick, so
    // lastSeen reaches 5000.
    timers.Fire();
    ++ticks;
    proxy.GetValueChangedEvent().Disconnect(reader);

    EXPECT_EQ(lastSeen, static_cast<float>(kChanges));
    EXPECT_FALSE(proxy.IsCaptured());
    // Gesture events must alternate, starting after an implied E and ending on E. Each tick gives
    // at most one V, so the count lies between 1 and the number of ticks.
    int values = 0;
    char lastGesture = 'E';
    for (const char event : log.log)
    {
        if (event == 'V')
        {
            ++values;
            continue;
        }
        EXPECT_NE(event, lastGesture) << log.log;
        lastGesture = event;
    }
    EXPECT_EQ(lastGesture, 'E');
    EXPECT_GE(values, 1);
    EXPECT_LE(values, ticks);
}

} // namespace
