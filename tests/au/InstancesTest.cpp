// Tests of many instances of the stereo component in one process: opened together, written from several
// threads while one renders, and closed in any order.
#include "EffectHostSupport.h"
#include "HalvexParameterIDs.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace EffectTests;

namespace
{

// The number of instances opened together. Each one's final values are offset by its index, so a
// mix-up between instances is visible.
constexpr int kInstances = 10;
using HalvexParameterIDs::kGain;
using HalvexParameterIDs::kLow;

// Two channels of a quiet sine as the unit's input.
OSStatus PrepareToRender(CAudioUnitInstance& unit)
{
    // Both scopes must be set to stereo at 44100 Hz before Initialize. The first failing status is
    // returned, and Initialize is skipped.
    OSStatus status = unit.SetStreamFormat(kAudioUnitScope_Input, 0, 44100.0, 2);
    if (status == noErr)
    {
        status = unit.SetStreamFormat(kAudioUnitScope_Output, 0, 44100.0, 2);
    }
    if (status == noErr)
    {
        status = unit.SetInputProvider(
            [](const AudioTimeStamp& time, UInt32 frames, AudioBufferList& buffers)
            {
                for (UInt32 b = 0; b < buffers.numberBuffers; ++b)
                {
                    auto* samples = static_cast<float*>(buffers.buffers[b].data);
                    for (UInt32 i = 0; i < frames; ++i)
                    {
                        // A sine at a quarter of full scale. The sample time keeps it continuous
                        // across slices, and the offset b puts the two channels out of phase.
                        samples[i] = 0.25f * static_cast<float>(std::sin((time.sampleTime + i) * 0.05 + b));
                    }
                }
                return noErr;
            });
    }
    return status == noErr ? unit.Initialize() : status;
}

} // namespace

class ManyInstances : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        // One library, shared through the shared_ptr by every instance a test opens.
        m_library = CComponentLibrary::Load(kStereoPath, error);
        ASSERT_TRUE(m_library) << error;
    }

    std::shared_ptr<CComponentLibrary> m_library;
};

TEST_F(ManyInstances, OpenTogetherShareOneThreadKeepTheirOwnValuesAndLeaveNothingWhenClosed)
{
    const long objects = ZindelTesting::LiveObjectsBaseline();
    const long instances = ZindelComponentLiveInstanceCount();
    const long listeners = ZindelAUEventListenerCount();
    const size_t threads = CountThreads();

    // Each opener thread writes only its own slot, so the vectors need no lock. Statuses start at
    // -1, so a slot that never opened fails the comparison below.
    std::vector<std::unique_ptr<CAudioUnitInstance>> units(kInstances);
    std::vector<OSStatus> opened(kInstances, -1);
    {
        std::vector<std::thread> openers;
        for (int i = 0; i < kInstances; ++i)
        {
            openers.emplace_back(
                [&, i]
                {
                    units[i] = std::make_unique<CAudioUnitInstance>(m_library);
                    opened[i] = units[i]->Open();
                });
        }
        for (std::thread& opener : openers)
        {
            opener.join();
        }
    }
    ASSERT_EQ(opened, std::vector<OSStatus>(kInstances, noErr));
    EXPECT_EQ(ZindelComponentLiveInstanceCount(), instances + kInstances);
    // Ten instances opened at once must add exactly one thread, shared by all of them.
    EXPECT_EQ(WaitForThreadCount(threads + 1), threads + 1) << "one message-loop thread for all";

    ASSERT_EQ(PrepareToRender(*units[0]), noErr);
    constexpr int kRounds = 200;
    const auto writer = [&](AudioUnitParameterID id, float base)
    {
        for (int round = 0; round < kRounds; ++round)
        {
            for (int i = 0; i < kInstances; ++i)
            {
                // Every round but the last writes an extra 0.5. Only the last round writes base +
                // i, so the final value shows that the last write landed on the right instance.
                EXPECT_EQ(units[i]->SetParameter(id, base + i + (round == kRounds - 1 ? 0.0f : 0.5f)), noErr);
            }
        }
    };
    std::thread gainWriter(writer, kGain, -20.0f);
    std::thread lowWriter(writer, kLow, 10.0f);
    // Renders instance 0 while both writers run, so its parameters change in the middle of its
    // slices.
    std::thread renderer(
        [&]
        {
            std::vector<float> left(256), right(256);
            float* const channels[] = {left.data(), right.data()};
            for (int slice = 0; slice < 100; ++slice)
            {
                EXPECT_EQ(units[0]->Render(channels, 2, 256), noErr);
            }
        });
    gainWriter.join();
    lowWriter.join();
    renderer.join();

    for (int i = 0; i < kInstances; ++i)
    {
        SCOPED_TRACE(i);
        AudioUnitParameterValue gain = 0, low = 0, bypass = -1;
        ASSERT_EQ(units[i]->GetParameter(kGain, gain), noErr);
        ASSERT_EQ(units[i]->GetParameter(kLow, low), noErr);
        ASSERT_EQ(units[i]->GetParameter(0, bypass), noErr);
        EXPECT_EQ(gain, -20.0f + i);
        EXPECT_EQ(low, 10.0f + i);
        // Bypass is never written, so it must still hold its default of 0 after the concurrent
        // writes to other parameters.
        EXPECT_EQ(bypass, 0.0f);
    }

    // A scrambled order, so closing neither first nor last disturbs the others. Resetting each
    // pointer destroys the instance before the counts are checked.
    for (int i : {3, 9, 0, 5, 1, 8, 2, 7, 4, 6})
    {
        EXPECT_EQ(units[i]->Close(), noErr);
        units[i].reset();
    }
    // Instances, CF objects, listeners and threads must all return to their baselines.
    EXPECT_EQ(ZindelComponentLiveInstanceCount(), instances);
    EXPECT_EQ(ZindelCFLiveObjectCount(), objects);
    EXPECT_EQ(ZindelAUEventListenerCount(), listeners);
    EXPECT_EQ(WaitForThreadCount(threads), threads) << "the last instance stops the shared thread";
}

TEST_F(ManyInstances, TheSharedThreadComesBackForTheNextInstance)
{
    const size_t threads = CountThreads();
    // Three open-and-close rounds, checking that the shared thread starts again after the previous
    // one stopped.
    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE(round);
        CAudioUnitInstance unit(m_library);
        ASSERT_EQ(unit.Open(), noErr);
        EXPECT_EQ(WaitForThreadCount(threads + 1), threads + 1);
        ASSERT_EQ(unit.Close(), noErr);
        EXPECT_EQ(WaitForThreadCount(threads), threads);
    }
}
