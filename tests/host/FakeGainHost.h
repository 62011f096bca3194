// The fixture of the host tests: the fake gain component loaded and one instance open, with checks that
// every test leaves no CoreFoundation object, instance or listener behind.
#pragma once

#include "support/GuardedSamples.h"

#include "fake_component/FakeGain.h"
#include "host/CAudioUnitInstance.h"
#include "host/CComponentLibrary.h"
#include "platform/CoreFoundation/CoreFoundation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace Zindel::Host::Testing
{

// The input every prepared unit pulls: channel c holds the constant kInput[c].
constexpr float kInput[] = {1.0f, -0.5f};

inline std::shared_ptr<CComponentLibrary> LoadFakeGain()
{
    std::string error;
    auto library = CComponentLibrary::Load(ZINDEL_FAKE_GAIN_PATH, error);
    EXPECT_TRUE(library) << error;
    return library;
}

// Sets both buses to `channels` channels, gives the unit the constant input and initializes it.
inline OSStatus Prepare(CAudioUnitInstance& unit, UInt32 channels, Float64 sampleRate = 44100.0)
{
    OSStatus status = unit.SetStreamFormat(kAudioUnitScope_Input, 0, sampleRate, channels);
    if (status == noErr)
    {
        status = unit.SetStreamFormat(kAudioUnitScope_Output, 0, sampleRate, channels);
    }
    if (status == noErr)
    {
        status = unit.SetInputProvider(
            [](const AudioTimeStamp&, UInt32 frames, AudioBufferList& buffers)
            {
                for (UInt32 b = 0; b < buffers.numberBuffers; ++b)
                {
                    AudioBuffer& buffer = buffers.buffers[b];
                    auto* samples = static_cast<float*>(buffer.data);
                    const UInt32 count = std::min<UInt32>(frames, buffer.dataByteSize / sizeof(float));
                    for (UInt32 i = 0; i < count; ++i)
                    {
                        samples[i] = kInput[b % 2];
                    }
                }
                return noErr;
            });
    }
    if (status == noErr)
    {
        status = unit.Initialize();
    }
    return status;
}

inline FakeGain::Diagnostics GetDiagnostics(const CAudioUnitInstance& unit)
{
    FakeGain::Diagnostics diagnostics{};
    EXPECT_EQ(unit.GetPropertyValue(FakeGain::kDiagnosticsProperty, kAudioUnitScope_Global, 0, diagnostics),
              noErr);
    return diagnostics;
}

// Output channels with guard values around them, to catch writes outside the slice. Their samples start
// as guard values too, so that a render that writes nothing leaves them untouched.
class CChannels
{
public:
    CChannels(UInt32 channels, UInt32 frames)
    {
        for (UInt32 c = 0; c < channels; ++c)
        {
            m_samples.emplace_back(frames, ZindelTesting::CGuardedSamples::kGuard);
            m_pointers.push_back(m_samples.back().Data());
        }
    }

    float* const* Pointers() { return m_pointers.data(); }
    UInt32 Count() const { return static_cast<UInt32>(m_samples.size()); }
    float At(UInt32 channel, UInt32 frame) const { return m_samples[channel][frame]; }
    bool GuardsIntact() const
    {
        return std::all_of(m_samples.begin(), m_samples.end(),
                           [](const ZindelTesting::CGuardedSamples& samples)
                           { return samples.GuardsIntact(); });
    }
    bool Untouched() const
    {
        return std::all_of(m_samples.begin(), m_samples.end(),
                           [](const ZindelTesting::CGuardedSamples& samples) { return samples.Untouched(); });
    }

private:
    // A deque, so that the samples stay where the pointers point.
    std::deque<ZindelTesting::CGuardedSamples> m_samples;
    std::vector<float*> m_pointers;
};

class FakeGainHost : public testing::Test
{
protected:
    void SetUp() override
    {
        m_objectsBefore = ZindelCFLiveObjectCount();
        m_instancesBefore = ZindelComponentLiveInstanceCount();
        m_listenersBefore = ZindelAUEventListenerCount();
        m_library = LoadFakeGain();
        ASSERT_TRUE(m_library);
        m_unit = std::make_unique<CAudioUnitInstance>(m_library);
        ASSERT_EQ(m_unit->Open(), noErr);
    }

    void TearDown() override
    {
        m_unit.reset();
        m_library.reset();
        EXPECT_EQ(ZindelCFLiveObjectCount(), m_objectsBefore) << "CoreFoundation objects leaked";
        EXPECT_EQ(ZindelComponentLiveInstanceCount(), m_instancesBefore) << "instances left open";
        EXPECT_EQ(ZindelAUEventListenerCount(), m_listenersBefore) << "listeners left registered";
    }

    std::shared_ptr<CComponentLibrary> m_library;
    std::unique_ptr<CAudioUnitInstance> m_unit;
    long m_objectsBefore = 0;
    long m_instancesBefore = 0;
    long m_listenersBefore = 0;
};

} // namespace Zindel::Host::Testing
