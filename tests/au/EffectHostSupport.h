// What the tests of the effect share: the built components, an instance host with the checks that a test
// leaves no instance, CoreFoundation object, listener or thread behind, and small helpers.
#pragma once

#include "fake_component/ProbeEffect.h"
#include "host/CAudioUnitInstance.h"
#include "host/CComponentLibrary.h"
#include "platform/CoreFoundation/CoreFoundation.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace EffectTests
{

using Zindel::Host::CAudioUnitInstance;
using Zindel::Host::CComponentLibrary;
using Zindel::Host::CParameterInfo;

inline const std::string kStereoPath = ZINDEL_HALVEX_STEREO_PATH;
inline const std::string kProbePath = ZINDEL_PROBE_EFFECT_PATH;

// The threads of this process now.
inline size_t CountThreads()
{
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
        ++count;
    return count;
}

// A joined thread may still be listed for a moment: waits, with a time-out, for the count.
inline size_t WaitForThreadCount(size_t expected)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    size_t count = CountThreads();
    while (count != expected && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        count = CountThreads();
    }
    return count;
}

// Sets an environment variable for the life of a scope.
class CScopedVariable
{
public:
    CScopedVariable(const char* name, const std::string& value) : m_name(name)
    {
        setenv(name, value.c_str(), 1);
    }
    CScopedVariable(const CScopedVariable&) = delete;
    CScopedVariable& operator=(const CScopedVariable&) = delete;
    ~CScopedVariable() { unsetenv(m_name); }

private:
    const char* m_name;
};

// One component loaded and one instance open; TearDown closes it and checks that the process is back
// where it was: no instance, CoreFoundation object, event listener or thread left.
class EffectHost : public testing::Test
{
protected:
    explicit EffectHost(std::string path = kStereoPath) : m_path(std::move(path)) {}

    void SetUp() override
    {
        std::string error;
        m_library = CComponentLibrary::Load(m_path, error);
        ASSERT_TRUE(m_library) << error;
        m_objectsBefore = ZindelCFLiveObjectCount();
        m_instancesBefore = ZindelComponentLiveInstanceCount();
        m_listenersBefore = ZindelAUEventListenerCount();
        m_threadsBefore = CountThreads();
        m_unit = std::make_unique<CAudioUnitInstance>(m_library);
        ASSERT_EQ(m_unit->Open(), noErr);
    }

    void TearDown() override
    {
        m_unit.reset();
        EXPECT_EQ(ZindelComponentLiveInstanceCount(), m_instancesBefore) << "instances left open";
        EXPECT_EQ(ZindelCFLiveObjectCount(), m_objectsBefore) << "CoreFoundation objects leaked";
        EXPECT_EQ(ZindelAUEventListenerCount(), m_listenersBefore) << "listeners left registered";
        EXPECT_EQ(WaitForThreadCount(m_threadsBefore), m_threadsBefore) << "threads left running";
        m_library.reset();
    }

    std::shared_ptr<CComponentLibrary> m_library;
    std::unique_ptr<CAudioUnitInstance> m_unit;
    std::string m_path;
    long m_objectsBefore = 0;
    long m_instancesBefore = 0;
    long m_listenersBefore = 0;
    size_t m_threadsBefore = 0;
};

class ProbeHost : public EffectHost
{
protected:
    ProbeHost() : EffectHost(kProbePath) {}

    OSStatus Command(UInt32 operation, AudioUnitParameterID parameter, Float32 value = 0.0f)
    {
        const ProbeEffect::CAdapterCommand command{operation, parameter, value};
        return m_unit->SetPropertyValue(ProbeEffect::kAdapterCommandProperty, kAudioUnitScope_Global, 0,
                                        command);
    }

    ProbeEffect::CAdapterState State(AudioUnitParameterID parameter) const
    {
        ProbeEffect::CAdapterState state{};
        EXPECT_EQ(m_unit->GetPropertyValue(ProbeEffect::kAdapterStateProperty, kAudioUnitScope_Global,
                                           parameter, state),
                  noErr);
        return state;
    }

    AudioUnitParameterValue Stored(AudioUnitParameterID parameter) const
    {
        AudioUnitParameterValue value = -12345.0f;
        EXPECT_EQ(m_unit->GetParameter(parameter, value), noErr);
        return value;
    }
};

} // namespace EffectTests
