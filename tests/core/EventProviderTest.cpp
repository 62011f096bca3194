// Tests of the event providers: order, re-entrance and changes to the listeners during a notification.
#include "core/events/CCallbackHelper.h"
#include "core/events/CEventProvider.h"
#include "core/events/TArgEventProvider.h"
#include "core/geometry/C2DRectangle.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

using Zindel::Core::C2DRectangle;
using Zindel::Core::CEventProvider;
using Zindel::Core::ICommand;
using Zindel::Core::TArgEventProvider;
using Zindel::Core::TIArgCommand;

namespace
{

// A listener that appends its name to a log and then runs an optional action.
class CProbe : public ICommand
{
public:
    // log is held by reference and must outlive the probe. destroyed, when given, is set by the
    // destructor so a test can see when the provider deleted the probe.
    CProbe(std::string name, std::string& log, bool* destroyed = nullptr)
        : m_name(std::move(name)), m_log(log), m_destroyed(destroyed)
    {
    }
    ~CProbe() override
    {
        if (m_destroyed != nullptr)
        {
            *m_destroyed = true;
        }
    }
    // Appends the name first, so the log shows the probe ran even if its action then disconnects
    // or destroys it.
    void Execute() override
    {
        m_log += m_name;
        // A copy, since the action may replace itself or destroy this probe.
        const std::function<void()> run = action;
        if (run)
        {
            run();
        }
    }

    // Set by a test to change the provider's connections from inside a notification.
    std::function<void()> action;

private:
    std::string m_name;
    std::string& m_log;
    bool* m_destroyed;
};

// Public, so the table of cases below can arrange the probes.
class EventProviderFixture : public ::testing::Test
{
public:
    // Clears the log before the pass, so the result holds only that pass's run order.
    std::string Notify()
    {
        log.clear();
        provider.Notify();
        return log;
    }

    std::string log;
    CEventProvider provider;
    // Declared after log, so the probes are built after the string they refer to and destroyed
    // before it.
    CProbe a{"A", log};
    CProbe b{"B", log};
    CProbe c{"C", log};
    CProbe d{"D", log};
};

using EventProvider = EventProviderFixture;

} // namespace

TEST_F(EventProvider, RunsListenersInConnectionOrder)
{
    provider.Connect(a);
    provider.Connect(b);
    // The pointer and reference overloads of Connect feed one list, so C runs after B.
    provider.Connect(&c);
    EXPECT_EQ(Notify(), "ABC");
}

TEST_F(EventProvider, CommandConnectedTwiceRunsTwiceAndOneDisconnectRemovesBoth)
{
    provider.Connect(a);
    provider.Connect(b);
    // Duplicates stay as separate entries in connection order, but one Disconnect removes every
    // entry of the command.
    provider.Connect(a);
    EXPECT_EQ(Notify(), "ABA");
    provider.Disconnect(a);
    EXPECT_EQ(Notify(), "B");
}

TEST_F(EventProvider, DisconnectingAnUnconnectedCommandChangesNothing)
{
    provider.Connect(a);
    provider.Disconnect(b);
    ICommand* none = nullptr;
    // A null pointer given to DisconnectAndDestroy or to Connect changes nothing.
    provider.DisconnectAndDestroy(none, true);
    provider.Connect(static_cast<ICommand*>(nullptr));
    EXPECT_EQ(Notify(), "A");
}

// Each case connects A, B and C, gives some of them an action, and notifies twice.
struct SChangeDuringNotify
{
    const char* name;
    // arrange wires actions onto the fixture's probes. firstPass and secondPass are the logs the
    // two Notify calls must return.
    std::function<void(EventProviderFixture&)> arrange;
    const char* firstPass;
    const char* secondPass;
};

// Lets gtest print a case by its name in failure messages instead of dumping its bytes.
void PrintTo(const SChangeDuringNotify& change, std::ostream* out)
{
    *out << change.name;
}

class EventProviderChanges : public EventProviderFixture,
                             public ::testing::WithParamInterface<SChangeDuringNotify>
{
};

TEST_P(EventProviderChanges, KeepsTheWalkSoundAndTheListRight)
{
    provider.Connect(a);
    provider.Connect(b);
    provider.Connect(c);
    // arrange runs after A, B and C are connected, so the actions act on connections already made.
    GetParam().arrange(*this);
    EXPECT_EQ(Notify(), GetParam().firstPass);
    EXPECT_EQ(Notify(), GetParam().secondPass);
}

// Cases without their own trace: D, connected during B, runs in the same pass, and B connects it
// again in the next pass (ABCDD). A listener disconnected before its turn, by A or by B, is
// skipped. A disconnecting itself still lets the pass finish. The last lambda turns each case's
// name into the test name.
INSTANTIATE_TEST_SUITE_P(
    EventProvider, EventProviderChanges,
    ::testing::Values(
        SChangeDuringNotify{"ListenerConnectedDuringNotifyRunsInSamePass",
                            [](EventProviderFixture& f) { f.b.action = [&f] { f.provider.Connect(f.d); }; },
                            "ABCD", "ABCDD"},
        SChangeDuringNotify{"NestedNotifySkipsRunningEntryThenOuterPassContinues",
                            [](EventProviderFixture& f)
                            {
                                // Trace: A runs, then B clears its own action and notifies again.
                                // The nested pass runs A, skips the running B and runs C. The
                                // outer pass then goes on to C, giving ABACC. Clearing the action
                                // first stops endless nesting.
                                f.b.action = [&f]
                                {
                                    f.b.action = nullptr;
                                    f.provider.Notify();
                                };
                            },
                            "ABACC", "ABC"},
        SChangeDuringNotify{
            "ListenerDisconnectedByAnEarlierOneIsNotRun",
            [](EventProviderFixture& f) { f.a.action = [&f] { f.provider.Disconnect(f.c); }; }, "AB", "AB"},
        SChangeDuringNotify{
            "ListenerDisconnectingItselfFinishesThePass",
            [](EventProviderFixture& f) { f.a.action = [&f] { f.provider.Disconnect(f.a); }; }, "ABC", "BC"},
        SChangeDuringNotify{
            "ListenerDisconnectingTheNextOneSkipsIt",
            [](EventProviderFixture& f) { f.b.action = [&f] { f.provider.Disconnect(f.c); }; }, "AB", "AB"},
        SChangeDuringNotify{"ListenerDisconnectingEverythingEndsThePass",
                            [](EventProviderFixture& f)
                            {
                                // B removes every entry, itself included, so C is never reached
                                // and the second pass logs nothing.
                                f.b.action = [&f]
                                {
                                    f.provider.Disconnect(f.a);
                                    f.provider.Disconnect(f.b);
                                    f.provider.Disconnect(f.c);
                                };
                            },
                            "AB", ""},
        SChangeDuringNotify{"ListenerReconnectingItselfRunsAgainAtTheEnd",
                            [](EventProviderFixture& f)
                            {
                                // A disconnects and reconnects itself, which moves its entry to
                                // the end. The first pass reaches it again after C (ABCA), and
                                // from then on the order is B, C, A. The action is cleared so the
                                // second run does not repeat this.
                                f.a.action = [&f]
                                {
                                    f.a.action = nullptr;
                                    f.provider.Disconnect(f.a);
                                    f.provider.Connect(f.a);
                                };
                            },
                            "ABCA", "BCA"},
        SChangeDuringNotify{"NestedPassDisconnectingTheOuterRunningEntryIsSafe",
                            [](EventProviderFixture& f)
                            {
                                // Trace: B runs a nested pass of A and C, skipping the running B.
                                // There C disconnects B, the entry the outer pass stands on, and
                                // the outer pass still goes on to C: ABACC. The next pass is AC
                                // with B gone.
                                f.b.action = [&f]
                                {
                                    f.b.action = nullptr;
                                    f.c.action = [&f]
                                    {
                                        f.c.action = nullptr;
                                        f.provider.Disconnect(f.b);
                                    };
                                    f.provider.Notify();
                                };
                            },
                            "ABACC", "AC"}),
    [](const ::testing::TestParamInfo<SChangeDuringNotify>& info) { return std::string(info.param.name); });

TEST_F(EventProvider, DisconnectAndDestroyDeletesOnlyWhenAsked)
{
    bool destroyed = false;
    auto owned = std::make_unique<CProbe>("X", log, &destroyed);
    ICommand* command = owned.get();
    provider.Connect(command);

    // With false the command is only disconnected, and both the caller's pointer and the object
    // stay as they were.
    provider.DisconnectAndDestroy(command, false);
    EXPECT_EQ(command, owned.get());
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(Notify(), "");

    provider.Connect(command);
    // Ownership moves to the provider before the destroying call, which is expected to delete the
    // object and set the caller's pointer to null.
    command = owned.release();
    provider.DisconnectAndDestroy(command, true);
    EXPECT_EQ(command, nullptr);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(Notify(), "");
}

TEST_F(EventProvider, ListenerDestroyingItselfDuringNotifyIsRemovedSafely)
{
    bool destroyed = false;
    ICommand* self = nullptr;
    auto owned = std::make_unique<CProbe>("X", log, &destroyed);
    // The provider takes the command over when it destroys it; nothing may touch it after.
    owned->action = [this, &self] { provider.DisconnectAndDestroy(self, true); };
    provider.Connect(a);
    provider.Connect(*owned);
    provider.Connect(c);
    // Released only after connecting, so the provider's delete is the only one.
    self = owned.release();

    // X destroys itself mid-pass, and C still runs after it.
    EXPECT_EQ(Notify(), "AXC");
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(self, nullptr);
    EXPECT_EQ(Notify(), "AC");
}

TEST_F(EventProvider, ListenerDestroyingALaterOneDuringNotifySkipsIt)
{
    bool destroyed = false;
    auto owned = std::make_unique<CProbe>("X", log, &destroyed);
    provider.Connect(a);
    provider.Connect(*owned);
    ICommand* later = owned.release();
    // A deletes X, the entry after it, so the pass skips X and logs only A.
    a.action = [this, &later] { provider.DisconnectAndDestroy(later, true); };

    EXPECT_EQ(Notify(), "A");
    EXPECT_TRUE(destroyed);
}

TEST_F(EventProvider, DestroyingTheProviderLeavesListenersAlive)
{
    bool destroyed = false;
    CProbe listener("X", log, &destroyed);
    {
        CEventProvider local;
        local.Connect(listener);
        // Two connections of the same stack listener. The test expects the provider's destruction
        // to leave the listener undeleted.
        local.Connect(listener);
    }
    EXPECT_FALSE(destroyed);
}

TEST_F(EventProvider, PointerConnectGoesThroughTheReferenceOverride)
{
    // Overrides only the reference Connect. The using declaration keeps the pointer overload
    // visible, and the count of 1 shows that overload forwards to this one.
    class CCountingProvider : public CEventProvider
    {
    public:
        using CEventProvider::Connect;
        void Connect(ICommand& command) override
        {
            ++connects;
            CEventProvider::Connect(command);
        }
        int connects = 0;
    };
    CCountingProvider counting;
    counting.Connect(&a);
    EXPECT_EQ(counting.connects, 1);
    counting.Notify();
    EXPECT_EQ(log, "A");
}

TEST_F(EventProvider, CallbackHelperKeepsTheConnectionForItsLifetime)
{
    {
        // The helper keeps A connected while it lives and disconnects it when it leaves the scope.
        Zindel::CoreUtilities::CCallbackHelper helper(provider, a);
        EXPECT_EQ(Notify(), "A");
    }
    EXPECT_EQ(Notify(), "");
}

namespace
{

class CRectangleProbe : public TIArgCommand<const C2DRectangle&>
{
public:
    CRectangleProbe(std::string name, std::string& log) : m_name(std::move(name)), m_log(log) {}
    // Logs the name plus the rectangle's width, so the log shows which notification's argument
    // each listener received.
    void Execute(const C2DRectangle& rectangle) override
    {
        m_log += m_name + std::to_string(rectangle.width);
        const std::function<void(const C2DRectangle&)> run = action;
        if (run)
        {
            run(rectangle);
        }
    }
    std::function<void(const C2DRectangle&)> action;

private:
    std::string m_name;
    std::string& m_log;
};

} // namespace

TEST(ArgEventProvider, PassesTheArgumentToEveryListenerWithTheSameRules)
{
    std::string log;
    TArgEventProvider<const C2DRectangle&> provider;
    CRectangleProbe a("A", log);
    CRectangleProbe b("B", log);
    CRectangleProbe c("C", log);
    provider.Connect(a);
    provider.Connect(&b);
    provider.Connect(c);
    // B re-notifies with another rectangle (skipping itself), then disconnects itself.
    b.action = [&](const C2DRectangle&)
    {
        // Replaced before the nested Notify, so B's next call disconnects B instead of nesting
        // again.
        b.action = [&](const C2DRectangle&) { provider.Disconnect(b); };
        provider.Notify(C2DRectangle(0, 0, 7, 1));
    };

    // Trace: A3, B3, then the nested pass gives A7, skips B and gives C7, then the outer pass ends
    // with C3.
    provider.Notify(C2DRectangle(0, 0, 3, 1));
    EXPECT_EQ(log, "A3B3A7C7C3");

    log.clear();
    // B runs once more here and disconnects itself, so the following pass has only A and C.
    provider.Notify(C2DRectangle(0, 0, 5, 1));
    EXPECT_EQ(log, "A5B5C5");
    log.clear();
    provider.Notify(C2DRectangle(0, 0, 5, 1));
    EXPECT_EQ(log, "A5C5");

    TIArgCommand<const C2DRectangle&>* pointer = &a;
    // false only disconnects: the pointer still refers to a, and only C remains connected.
    provider.DisconnectAndDestroy(pointer, false);
    EXPECT_EQ(pointer, &a);
    log.clear();
    provider.Notify(C2DRectangle(0, 0, 1, 1));
    EXPECT_EQ(log, "C1");
}
