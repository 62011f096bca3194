// Tests of the Component Manager stand-in with small entries written here: open, dispatch with the
// stored object, close, failed opens and stale handles.
#include "platform/CoreServices/Components.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{

// One entry call as RecordingEntry saw it: the selector, the parameter pointer and the storage the
// manager passed.
struct CCall
{
    ComponentSelector what;
    void* params;
    void* storage;
    // The instance an open call hands over.
    ComponentInstance opened;
};

// What the recording entry saw, in order.
std::vector<CCall>& Calls()
{
    // A function-local static shared by every test. SetUp clears it, and only RecordingEntry
    // appends to it, so the threaded test's QuietEntry never touches it.
    static std::vector<CCall> calls;
    return calls;
}

// The per-instance object made at open. Every selector other than open, close and version returns
// answer, so a result of 7 proves the stored object reached the entry.
struct CPlainInstance
{
    int answer = 7;
};

ComponentResult RecordingEntry(ComponentParameters* params, void* storage)
{
    // Each call is recorded before it is handled. opened stays null unless the open case fills it
    // in from the open parameters.
    Calls().push_back({params->what, params->params, storage, nullptr});
    switch (params->what)
    {
    case kComponentOpenSelect:
    {
        const auto* open = static_cast<const ComponentOpenParameters*>(params->params);
        Calls().back().opened = open->instance;
        // Storage is set during the open call itself; the close case deletes it.
        SetComponentInstanceStorage(open->instance, new CPlainInstance);
        return noErr;
    }
    case kComponentCloseSelect:
        delete static_cast<CPlainInstance*>(storage);
        return noErr;
    case kComponentVersionSelect:
        // This value comes back through GetComponentInstanceVersion.
        return 0x20000;
    default:
        // Any other selector needs the storage made at open; it is dereferenced without a check.
        return static_cast<CPlainInstance*>(storage)->answer;
    }
}

ComponentResult FailingEntry(ComponentParameters* params, void*)
{
    // Every open fails with one fixed status, so the test can check it is passed through
    // unchanged. No storage is made.
    return params->what == kComponentOpenSelect ? -10877 : noErr;
}

// Opens, calls and closes without recording, for the threaded test.
ComponentResult QuietEntry(ComponentParameters* params, void* storage)
{
    if (params->what == kComponentOpenSelect)
    {
        SetComponentInstanceStorage(static_cast<const ComponentOpenParameters*>(params->params)->instance,
                                    new CPlainInstance);
        return noErr;
    }
    if (params->what == kComponentCloseSelect)
    {
        delete static_cast<CPlainInstance*>(storage);
        return noErr;
    }
    return static_cast<CPlainInstance*>(storage)->answer;
}

// Each test must leave the live instance count as it found it, so every successful open needs its
// close.
class ComponentManager : public testing::Test
{
protected:
    void SetUp() override
    {
        Calls().clear();
        m_before = ZindelComponentLiveInstanceCount();
    }
    void TearDown() override { EXPECT_EQ(ZindelComponentLiveInstanceCount(), m_before); }

    long m_before = 0;
};

} // namespace

TEST_F(ComponentManager, OpenHandsTheNewInstanceAndLaterCallsGetTheStoredObject)
{
    ComponentInstance instance = nullptr;
    ASSERT_EQ(OpenComponentInstance(&RecordingEntry, &instance), noErr);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(ZindelComponentLiveInstanceCount(), m_before + 1);
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0].what, kComponentOpenSelect);
    // During open no storage exists yet, so the entry gets null and receives the new instance
    // through the open parameters.
    EXPECT_EQ(Calls()[0].storage, nullptr);
    EXPECT_EQ(Calls()[0].opened, instance);

    void* stored = GetComponentInstanceStorage(instance);
    ASSERT_NE(stored, nullptr);
    int record = 0;
    // Selector 42 with a pointer to a local: the entry must see both unchanged, together with the
    // storage set at open.
    ComponentParameters call{42, &record};
    EXPECT_EQ(CallComponentDispatch(instance, &call), 7);
    EXPECT_EQ(Calls().back().what, 42);
    EXPECT_EQ(Calls().back().params, &record);
    EXPECT_EQ(Calls().back().storage, stored);
    EXPECT_EQ(GetComponentInstanceVersion(instance), 0x20000);

    EXPECT_EQ(CloseComponentInstance(instance), noErr);
    EXPECT_EQ(Calls().back().what, kComponentCloseSelect);
    EXPECT_EQ(Calls().back().storage, stored);
}

TEST_F(ComponentManager, AClosedHandleIsRefusedAndNeverReused)
{
    ComponentInstance first = nullptr;
    ASSERT_EQ(OpenComponentInstance(&RecordingEntry, &first), noErr);
    ASSERT_EQ(CloseComponentInstance(first), noErr);
    const size_t calls = Calls().size();

    ComponentParameters call{42, nullptr};
    // After close, dispatch, close, get and set are all refused or ignored without reaching the
    // entry, as the unchanged call count below shows.
    EXPECT_EQ(CallComponentDispatch(first, &call), badComponentInstance);
    EXPECT_EQ(CloseComponentInstance(first), badComponentInstance);
    EXPECT_EQ(GetComponentInstanceStorage(first), nullptr);
    SetComponentInstanceStorage(first, &call);
    EXPECT_EQ(Calls().size(), calls) << "the entry is not called for a closed handle";

    ComponentInstance second = nullptr;
    ASSERT_EQ(OpenComponentInstance(&RecordingEntry, &second), noErr);
    // A new open must not hand back the closed handle, so a stale handle can never reach the new
    // instance.
    EXPECT_NE(second, first);
    EXPECT_EQ(CallComponentDispatch(first, &call), badComponentInstance);
    EXPECT_EQ(CloseComponentInstance(second), noErr);
}

TEST_F(ComponentManager, AFailedOpenReturnsTheEntrysStatusAndLeavesNoInstance)
{
    // The out value starts non-null, so the test sees that a failed open writes null.
    ComponentInstance instance = reinterpret_cast<ComponentInstance>(0x1);
    EXPECT_EQ(OpenComponentInstance(&FailingEntry, &instance), -10877);
    EXPECT_EQ(instance, nullptr);
    EXPECT_EQ(ZindelComponentLiveInstanceCount(), m_before);
}

TEST_F(ComponentManager, MissingArgumentsAreRefused)
{
    // A missing out pointer gives badComponentInstance and a missing entry gives
    // badComponentSelector. Neither calls any entry.
    EXPECT_EQ(OpenComponentInstance(&RecordingEntry, nullptr), badComponentInstance);
    ComponentInstance instance = nullptr;
    EXPECT_EQ(OpenComponentInstance(nullptr, &instance), badComponentSelector);
    EXPECT_EQ(Calls().size(), 0u);

    ComponentParameters call{1, nullptr};
    EXPECT_EQ(CallComponentDispatch(nullptr, &call), badComponentInstance);
    ASSERT_EQ(OpenComponentInstance(&RecordingEntry, &instance), noErr);
    // A dispatch without a parameter block is refused as badComponentSelector.
    EXPECT_EQ(CallComponentDispatch(instance, nullptr), badComponentSelector);
    EXPECT_EQ(CloseComponentInstance(instance), noErr);
}

TEST_F(ComponentManager, InstancesOpenAndCloseFromSeveralThreads)
{
    // Four threads each open, dispatch and close 50 instances. A failed ASSERT returns only from
    // this lambda, and TearDown still checks the live count.
    const auto work = []
    {
        for (int i = 0; i < 50; ++i)
        {
            ComponentInstance instance = nullptr;
            ASSERT_EQ(OpenComponentInstance(&QuietEntry, &instance), noErr);
            ComponentParameters call{5, nullptr};
            EXPECT_EQ(CallComponentDispatch(instance, &call), 7);
            EXPECT_EQ(CloseComponentInstance(instance), noErr);
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
    {
        threads.emplace_back(work);
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
}
