// Tests of parameter events: delivery to the listeners of a unit, values read from the unit, and safe
// removal during and across deliveries.
#include "platform/AudioToolbox/AudioUnitUtilities.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace
{

// A unit that answers every parameter read with a tenth of the parameter id.
ComponentResult ParameterEntry(ComponentParameters* params, void*)
{
    // Only parameter reads are answered, with the parameter id divided by ten: parameter 3 reads
    // 0.3 and parameter 5 reads 0.5, as the first test expects. Any other selector returns noErr
    // and writes nothing.
    if (params->what == kAudioUnitGetParameterSelect)
    {
        // params points at the selector's own argument block, and the value is written through its
        // outValue pointer.
        const auto* get = static_cast<const AudioUnitGetParameterParameters*>(params->params);
        *get->outValue = get->parameter / 10.0f;
    }
    return noErr;
}

// One delivery as a listener saw it: the unit, event type and parameter id come from the event,
// and the value is the one passed beside it.
struct CReceived
{
    AudioUnit unit;
    AudioUnitEventType type;
    AudioUnitParameterID id;
    AudioUnitParameterValue value;
};

// A listener backed by a function, removed when it goes.
class CListener
{
public:
    // The object's own address is registered as the callback's user data, so the object must stay
    // where it is while it is registered. For that reason copying is deleted and the tests hold
    // listeners by value or through unique_ptr.
    CListener(AudioUnit unit, std::function<void(const AudioUnitEvent&, AudioUnitParameterValue)> action)
        : m_action(std::move(action))
    {
        EXPECT_EQ(AUEventListenerAdd(&CListener::Receive, this, unit, &m_ref), noErr);
    }
    CListener(const CListener&) = delete;
    CListener& operator=(const CListener&) = delete;
    // Removing in the destructor brings the registry's listener count back to the baseline that
    // TearDown checks.
    ~CListener() { Remove(); }

    AUEventListenerRef Ref() const { return m_ref; }
    // Clearing m_ref makes a second call do nothing, so a listener removed by hand or from inside
    // a delivery is not removed again by its destructor.
    void Remove()
    {
        if (m_ref)
        {
            AUEventListenerRemove(m_ref);
        }
        m_ref = nullptr;
    }

private:
    // The registry calls this function. It casts the user data back to the listener and passes the
    // event and value to the stored action.
    static void Receive(void* self, void*, const AudioUnitEvent* event, AudioUnitParameterValue value)
    {
        static_cast<CListener*>(self)->m_action(*event, value);
    }

    std::function<void(const AudioUnitEvent&, AudioUnitParameterValue)> m_action;
    AUEventListenerRef m_ref = nullptr;
};

class AUEventListener : public testing::Test
{
protected:
    // The listener count is read before either unit opens, so TearDown can tell whether a test
    // left a listener registered.
    void SetUp() override
    {
        m_listenersBefore = ZindelAUEventListenerCount();
        // Both units answer through ParameterEntry, so in either one parameter n reads n / 10.
        ASSERT_EQ(OpenComponentInstance(&ParameterEntry, &m_unitA), noErr);
        ASSERT_EQ(OpenComponentInstance(&ParameterEntry, &m_unitB), noErr);
    }
    // The units are closed before the count is checked, and every CListener in a test has already
    // been destroyed by this point.
    void TearDown() override
    {
        CloseComponentInstance(m_unitA);
        CloseComponentInstance(m_unitB);
        EXPECT_EQ(ZindelAUEventListenerCount(), m_listenersBefore);
    }

    // Builds an event in the global scope, element 0, with every other field zeroed; gestures and
    // value changes differ only in type.
    static AudioUnitEvent Event(AudioUnit unit, AudioUnitEventType type, AudioUnitParameterID id)
    {
        AudioUnitEvent event{};
        event.eventType = type;
        event.parameter = AudioUnitParameter{unit, id, kAudioUnitScope_Global, 0};
        return event;
    }

    AudioUnit m_unitA = nullptr;
    AudioUnit m_unitB = nullptr;
    // The count taken in SetUp, used both by TearDown and by the tests that expect their own
    // listeners on top of it.
    long m_listenersBefore = 0;
};

} // namespace

TEST_F(AUEventListener, ListenersGetTheEventsOfTheirUnitWithTheValueReadFromIt)
{
    std::vector<CReceived> ofA, ofAll;
    CListener listenerA(m_unitA,
                        [&](const AudioUnitEvent& e, AudioUnitParameterValue v) {
                            ofA.push_back({e.parameter.audioUnit, e.eventType, e.parameter.parameterID, v});
                        });
    // A null unit subscribes this listener to the events of every unit.
    CListener listenerAll(
        nullptr,
        [&](const AudioUnitEvent& e, AudioUnitParameterValue v) {
            ofAll.push_back({e.parameter.audioUnit, e.eventType, e.parameter.parameterID, v});
        });
    EXPECT_EQ(ZindelAUEventListenerCount(), m_listenersBefore + 2);

    const AudioUnitEvent sent[] = {Event(m_unitA, kAudioUnitEvent_BeginParameterChangeGesture, 3),
                                   Event(m_unitA, kAudioUnitEvent_ParameterValueChange, 3),
                                   Event(m_unitB, kAudioUnitEvent_ParameterValueChange, 5),
                                   Event(m_unitA, kAudioUnitEvent_EndParameterChangeGesture, 3)};
    for (const AudioUnitEvent& event : sent)
    {
        // A null sender excludes no listener from the delivery.
        EXPECT_EQ(AUEventListenerNotify(nullptr, nullptr, &event), noErr);
    }

    // Three of the four events belong to unit A. The unit B event reaches only listenerAll, as its
    // third entry, with 5 / 10 = 0.5.
    ASSERT_EQ(ofA.size(), 3u);
    EXPECT_EQ(ofA[0].type, kAudioUnitEvent_BeginParameterChangeGesture);
    EXPECT_EQ(ofA[0].value, 0.0f) << "gestures carry no value";
    EXPECT_EQ(ofA[1].type, kAudioUnitEvent_ParameterValueChange);
    EXPECT_FLOAT_EQ(ofA[1].value, 0.3f);
    EXPECT_EQ(ofA[2].type, kAudioUnitEvent_EndParameterChangeGesture);
    ASSERT_EQ(ofAll.size(), 4u);
    EXPECT_EQ(ofAll[2].unit, m_unitB);
    EXPECT_FLOAT_EQ(ofAll[2].value, 0.5f);
}

TEST_F(AUEventListener, TheSendingListenerDoesNotHearItself)
{
    int senderHeard = 0;
    int otherHeard = 0;
    CListener sender(m_unitA, [&](const AudioUnitEvent&, AudioUnitParameterValue) { ++senderHeard; });
    CListener other(m_unitA, [&](const AudioUnitEvent&, AudioUnitParameterValue) { ++otherHeard; });
    const AudioUnitEvent event = Event(m_unitA, kAudioUnitEvent_ParameterValueChange, 1);
    // Passing sender.Ref() as the sending listener leaves that listener out of the delivery, while
    // the other one on the same unit still hears the event.
    AUEventListenerNotify(sender.Ref(), nullptr, &event);
    EXPECT_EQ(senderHeard, 0);
    EXPECT_EQ(otherHeard, 1);
}

TEST_F(AUEventListener, AListenerMayRemoveItselfAndOthersWhileItRunsWithoutSkippingAnyone)
{
    int firstRuns = 0, secondRuns = 0, thirdRuns = 0, fourthRuns = 0;
    // Pointers are used so that the second listener's action can reach listeners created after it.
    // The listeners are added first to fourth, and the expected counts assume they are called in
    // that order.
    std::unique_ptr<CListener> first, second, third, fourth;
    first = std::make_unique<CListener>(m_unitA,
                                        [&](const AudioUnitEvent&, AudioUnitParameterValue) { ++firstRuns; });
    second = std::make_unique<CListener>(m_unitA,
                                         [&](const AudioUnitEvent&, AudioUnitParameterValue)
                                         {
                                             ++secondRuns;
                                             // During the first delivery, second removes first
                                             // (which has already run), itself, and fourth (which
                                             // has not run yet). third must still be called after
                                             // this.
                                             first->Remove();
                                             second->Remove();
                                             fourth->Remove();
                                         });
    third = std::make_unique<CListener>(m_unitA,
                                        [&](const AudioUnitEvent&, AudioUnitParameterValue) { ++thirdRuns; });
    fourth = std::make_unique<CListener>(m_unitA, [&](const AudioUnitEvent&, AudioUnitParameterValue)
                                         { ++fourthRuns; });
    const AudioUnitEvent event = Event(m_unitA, kAudioUnitEvent_ParameterValueChange, 1);
    AUEventListenerNotify(nullptr, nullptr, &event);
    EXPECT_EQ(firstRuns, 1);
    EXPECT_EQ(secondRuns, 1);
    EXPECT_EQ(thirdRuns, 1) << "removing earlier listeners does not skip a later one";
    EXPECT_EQ(fourthRuns, 0) << "a listener removed during the delivery is not called in it";
    // Only third is left to hear the second delivery.
    AUEventListenerNotify(nullptr, nullptr, &event);
    EXPECT_EQ(firstRuns, 1);
    EXPECT_EQ(secondRuns, 1);
    EXPECT_EQ(thirdRuns, 2);
    // third is removed by hand so that the count is back at the baseline while the unique_ptrs are
    // still alive. Their destructors then find null references and do nothing.
    third->Remove();
    EXPECT_EQ(ZindelAUEventListenerCount(), m_listenersBefore);
}

TEST_F(AUEventListener, RemovalOnAnotherThreadWaitsForTheRunningDelivery)
{
    std::atomic<bool> entered{false};
    std::atomic<bool> release{false};
    std::atomic<bool> removed{false};
    CListener listener(m_unitA,
                       [&](const AudioUnitEvent&, AudioUnitParameterValue)
                       {
                           entered = true;
                           // Every wait in this test is bounded by a deadline, so a broken
                           // implementation fails the test instead of hanging it.
                           const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
                           while (!release && std::chrono::steady_clock::now() < deadline)
                           {
                               std::this_thread::yield();
                           }
                       });
    std::thread sender(
        [&]
        {
            const AudioUnitEvent event = Event(m_unitA, kAudioUnitEvent_ParameterValueChange, 1);
            AUEventListenerNotify(nullptr, nullptr, &event);
        });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (!entered && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::yield();
    }
    // From here on, the listener is running on the sender thread, so the removal below starts in
    // the middle of a delivery.
    ASSERT_TRUE(entered);
    std::thread remover(
        [&]
        {
            listener.Remove();
            removed = true;
        });
    // The removal cannot finish while the listener runs.
    const auto shortWait = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
    // The remover gets 50 ms. If removal did not wait for the running listener, removed would
    // already be true here.
    while (!removed && std::chrono::steady_clock::now() < shortWait)
    {
        std::this_thread::yield();
    }
    EXPECT_FALSE(removed);
    // Letting the listener return ends the delivery, and with it the removal that was blocked on
    // it.
    release = true;
    sender.join();
    remover.join();
    EXPECT_TRUE(removed);
}

TEST_F(AUEventListener, BadArgumentsAreRefused)
{
    AUEventListenerRef ref = nullptr;
    // A null callback, a null event and a null reference are each refused with
    // kAudioUnitErr_InvalidParameter.
    EXPECT_EQ(AUEventListenerAdd(nullptr, nullptr, m_unitA, &ref), kAudioUnitErr_InvalidParameter);
    EXPECT_EQ(AUEventListenerNotify(nullptr, nullptr, nullptr), kAudioUnitErr_InvalidParameter);
    EXPECT_EQ(AUEventListenerRemove(nullptr), kAudioUnitErr_InvalidParameter);
    {
        CListener listener(m_unitA, [](const AudioUnitEvent&, AudioUnitParameterValue) {});
        ref = listener.Ref();
    }
    // ref still holds the value of a listener that its destructor has removed, so removing it a
    // second time is refused.
    EXPECT_EQ(AUEventListenerRemove(ref), kAudioUnitErr_InvalidParameter) << "already removed";
}
