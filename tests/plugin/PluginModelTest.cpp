// Tests of the plug-in model: the shared message-loop thread, its timer provider and the model's state
// section.
#include "CTestHome.h"
#include "InternalsTestSupport.h"
#include "support/ThreadTestSupport.h"

#include "core/serialization/CMemDataObject.h"
#include "core/serialization/CXmlDataObject.h"
#include "dsp/halvex/CHalvex.h"
#include "plugin/model/CAudioPluginModelBase.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace
{

using namespace Zindel::Audio::Plugin;
using namespace PluginTests;
using ThreadTestSupport::CCountingCommand;
using ThreadTestSupport::CSignal;
using Zindel::Serialization::CXmlDataObject;

// Counts the models that currently hold the shared thread. The first test asserts it is 0 at its
// start, so a model left alive elsewhere would fail that check.
int SharedThreadUsers()
{
    return CAudioPluginModelBase::CSharedThread::GetReferenceCount();
}

// The thread a timer command of the provider runs on.
std::thread::id TimerThreadOf(Zindel::System::ITimerProvider& provider)
{
    // Stays default-constructed if the command never runs, and that default id is what the tests
    // read as "no thread".
    std::thread::id id;
    CCountingCommand command(
        [&](int run)
        {
            // Only the first run records the id; later timer runs before removal leave it
            // unchanged.
            if (run == 1)
            {
                id = std::this_thread::get_id();
            }
        });
    provider.AddTimer(1, &command);
    const bool ran = command.WaitFor(1);
    Zindel::Core::ICommand* pointer = &command;
    // The command lives in this function's frame, so it is removed from the provider before the
    // function returns.
    provider.RemoveTimer(pointer, false);
    return ran ? id : std::thread::id();
}

// Lets count threads wait until all of them arrived, for at most the test patience.
class CMeeting
{
public:
    // m_waiting counts the threads that have not yet arrived.
    explicit CMeeting(int count) : m_waiting(count) {}

    bool ArriveAndWait()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // The last thread to arrive wakes the others and returns true without waiting. Each other
        // thread waits until the count reaches zero and returns false if patience runs out first.
        if (--m_waiting == 0)
        {
            m_allHere.notify_all();
            return true;
        }
        return m_allHere.wait_for(lock, std::chrono::milliseconds(ThreadTestSupport::patience),
                                  [this] { return m_waiting == 0; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_allHere;
    int m_waiting;
};

TEST(PluginModel, StartsTheSharedThreadWhenFirstNeededAndStopsItWithTheLastModel)
{
    ASSERT_EQ(SharedThreadUsers(), 0);
    // Building models does not attach them: the count stays 0 until a model asks for its timer
    // provider.
    auto first = std::make_unique<CAudioPluginModelBase>();
    auto second = std::make_unique<CAudioPluginModelBase>();
    EXPECT_EQ(SharedThreadUsers(), 0);

    Zindel::System::ITimerProvider& provider = first->GetTimerProvider();
    EXPECT_EQ(&second->GetTimerProvider(), &provider);
    // Each model counts once after asking, and both get the same provider object.
    EXPECT_EQ(SharedThreadUsers(), 2);
    const std::thread::id loopThread = TimerThreadOf(provider);
    EXPECT_NE(loopThread, std::thread::id());
    // Timer commands run on a thread other than the test's own.
    EXPECT_NE(loopThread, std::this_thread::get_id());

    // Destroying one model drops the count to 1, and the remaining model keeps the same loop
    // thread.
    first.reset();
    EXPECT_EQ(SharedThreadUsers(), 1);
    EXPECT_EQ(TimerThreadOf(second->GetTimerProvider()), loopThread);
    second.reset();
    EXPECT_EQ(SharedThreadUsers(), 0);

    // A new model after the last one went starts a new thread.
    CAudioPluginModelBase third;
    // A non-default id shows that a thread runs again after the count had fallen to 0.
    EXPECT_NE(TimerThreadOf(third.GetTimerProvider()), std::thread::id());
    EXPECT_EQ(SharedThreadUsers(), 1);
}

TEST(PluginModel, WritesAnEmptySectionAndReadsAnySection)
{
    CAudioPluginModelBase model;
    CXmlDataObject xml("Preset", CXmlDataObject::kElementNames);
    EXPECT_TRUE(xml.WriteObject("model", model));
    // Writing the model attaches it to the shared thread, so the count is 1 without any call to
    // GetTimerProvider.
    EXPECT_EQ(SharedThreadUsers(), 1);
    char* text = nullptr;
    ASSERT_TRUE(xml.SaveToText(text));
    const std::unique_ptr<char[]> owned(text);
    EXPECT_EQ(ChildNames(text), std::vector<std::string>{"model"});
    // The model element is written with no children.
    EXPECT_EQ(ChildNames(text, {"model"}), std::vector<std::string>{});

    const Zindel::Serialization::CMemDataObject empty;
    // Reading succeeds both from an empty data object and from the empty section written above.
    EXPECT_TRUE(model.DeSerialize(empty));
    EXPECT_TRUE(xml.ReadObject("model", model));
}

TEST(PluginModel, StateCalledOnTheSharedThreadRunsAtOnce)
{
    CAudioPluginModelBase model;
    Zindel::System::ITimerProvider& provider = model.GetTimerProvider();
    std::atomic<bool> written{false};
    CSignal done;
    // The command writes and then reads the model on the loop thread itself. The test expects both
    // calls to complete there and signal done.
    CCountingCommand command(
        [&](int run)
        {
            if (run == 1)
            {
                Zindel::Serialization::CMemDataObject data;
                written = data.WriteObject("model", model) && model.DeSerialize(data);
                done.Set();
            }
        });
    provider.AddTimer(1, &command);
    EXPECT_TRUE(done.WaitFor());
    Zindel::Core::ICommand* pointer = &command;
    provider.RemoveTimer(pointer, false);
    EXPECT_TRUE(written);
}

TEST(PluginModel, KeepsACopyOfTheConnectionsUntilDisconnected)
{
    // The record points both the model and the state at the same model object.
    CGUIConnections record;
    CAudioPluginModelBase model;
    record.SetPluginModel(&model);
    record.SetPluginState(&model);

    model.SetConnections(&record);
    // Clearing the record after SetConnections does not reach the model, which keeps its own copy.
    record.SetPluginState(nullptr);
    EXPECT_EQ(model.GetConnections().GetPluginModel(), &model);
    EXPECT_EQ(model.GetConnections().GetPluginState(), &model);

    // Passing null clears both pointers the model holds.
    model.SetConnections(nullptr);
    EXPECT_EQ(model.GetConnections().GetPluginModel(), nullptr);
    EXPECT_EQ(model.GetConnections().GetPluginState(), nullptr);
}

TEST(PluginModel, ModelsMadeOnSeveralThreadsAtOnceShareOneThread)
{
    constexpr int kThreads = 4;
    // Holding every thread at the meeting keeps all four models alive at once, so they must share
    // one provider and one loop thread.
    CMeeting allAttached(kThreads);
    std::mutex mutex;
    std::vector<Zindel::System::ITimerProvider*> providers;
    std::vector<std::thread::id> loopThreads;
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back(
            [&]
            {
                CAudioPluginModelBase model;
                Zindel::System::ITimerProvider& provider = model.GetTimerProvider();
                const std::thread::id loopThread = TimerThreadOf(provider);
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    providers.push_back(&provider);
                    loopThreads.push_back(loopThread);
                }
                // A false return means some thread did not arrive within the patience. It is
                // counted here and checked on the test's thread after the join.
                if (!allAttached.ArriveAndWait())
                {
                    ++failures;
                }
            });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    EXPECT_EQ(failures, 0);
    ASSERT_EQ(providers.size(), static_cast<size_t>(kThreads));
    for (int t = 1; t < kThreads; ++t)
    {
        EXPECT_EQ(providers[t], providers[0]);
        EXPECT_EQ(loopThreads[t], loopThreads[0]);
    }
    EXPECT_NE(loopThreads[0], std::thread::id());
    // Once the threads end, every model is gone and the count is back to 0.
    EXPECT_EQ(SharedThreadUsers(), 0);
}

TEST(PluginModel, PluginObjectsMadeAndDestroyedOnSeveralThreadsLeaveNoThreadBehind)
{
    CTestHome home;
    ASSERT_TRUE(home.IsReady());
    CTestStaticSettings settings(home);
    // The first instance initialises the static settings: the host's main thread does that alone.
    auto first = std::make_unique<CPluginInstance>(settings, new PluginsFilters::CHalvex());
    // Hosts build instances one at a time (the component entry's open mutex); they write, read and
    // destroy them at once.
    std::mutex openMutex;
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
    {
        threads.emplace_back(
            [&]
            {
                for (int i = 0; i < 3; ++i)
                {
                    // Construction and Attach run one thread at a time under openMutex. Writing
                    // and reading the state after unlock run on all threads at once.
                    std::unique_lock<std::mutex> open(openMutex);
                    CPluginInstance plugin(settings, new PluginsFilters::CHalvex());
                    plugin.Attach();
                    open.unlock();
                    const std::string state = StateText(*plugin);
                    // The model section of each state is expected to have no children, and reading
                    // the text back must succeed.
                    if (ChildNames(state, {"model"}) != std::vector<std::string>{} ||
                        !ReadStateText(*plugin, state))
                    {
                        ++failures;
                    }
                }
            });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    EXPECT_EQ(failures, 0);
    // The first instance has not used the shared thread yet; writing and reading its state
    // attaches it, raising the count to 1.
    EXPECT_EQ(SharedThreadUsers(), 0);
    EXPECT_TRUE(ReadStateText(**first, StateText(**first)));
    EXPECT_EQ(SharedThreadUsers(), 1);
    first.reset();
    EXPECT_EQ(SharedThreadUsers(), 0);
}

} // namespace
