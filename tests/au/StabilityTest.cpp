// The stereo component through our host stays finite and bounded at every accepted sample rate, with
// every factory preset, at the corners of the ranges and under wild automation; and its output does
// not depend on how the host slices the audio, silent stretches included.
#include "EffectHostSupport.h"
#include "HalvexParameterIDs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace EffectTests;

namespace
{

using HalvexParameterIDs::kGain;
constexpr Float64 kRates[] = {11025.0, 22050.0, 44100.0, 48000.0, 96000.0, 192000.0};
// The equaliser's gains can legitimately reach +120 dB where all four meet at one frequency (1e6), and a
// jump between corners adds a transient; an unstable section passes 1e30 within these renders.
constexpr float kBound = 1e8f;

// Noise of peak 1 from the frame's index, other noise on each channel.
float LoudNoise(UInt32 channel, double frame)
{
    uint32_t x = static_cast<uint32_t>(frame) * 2654435761u + (channel + 1) * 0x9E3779B9u;
    x ^= x >> 15;
    x *= 0x2c1b3c6du;
    x ^= x >> 12;
    x *= 0x297a2d39u;
    x ^= x >> 15;
    return static_cast<float>(static_cast<double>(x) / 4294967295.0 * 2.0 - 1.0);
}

// Gain, Frequency, Bandwidth, Low, Mid, High; or a factory preset by number.
struct CSetting
{
    std::string name;
    std::vector<float> values;
    SInt32 preset = -1;
};

std::vector<CSetting> CornersAndPresets(const std::vector<Zindel::Host::CPresetInfo>& presets)
{
    std::vector<CSetting> settings;
    for (const auto& preset : presets)
    {
        settings.push_back({preset.name, {}, preset.number});
    }
    for (const float frequency : {20.0f, 22000.0f})
    {
        for (const float bandwidth : {0.01f, 5.0f})
        {
            for (int signs = 0; signs < 16; ++signs)
            {
                std::vector<float> values = {0, frequency, bandwidth, 0, 0, 0};
                for (const int band : {0, 3, 4, 5})
                {
                    values[static_cast<size_t>(band)] =
                        (signs >> (band == 0 ? 0 : band - 2)) & 1 ? 40.0f : -40.0f;
                }
                std::string name = "corner";
                for (const float value : values)
                {
                    name += " " + std::to_string(value);
                }
                settings.push_back({name, values});
            }
        }
    }
    return settings;
}

class Stability : public EffectHost
{
protected:
    // Formats and Initialize at the rate, the instance uninitialised first when it was running.
    void StartAt(Float64 rate)
    {
        if (m_renderer)
        {
            ASSERT_EQ(m_unit->Uninitialize(), noErr);
        }
        m_renderer = std::make_unique<CSliceRenderer>(*m_unit);
        m_renderer->signal = &LoudNoise;
        ASSERT_EQ(m_renderer->Start(rate), noErr);
    }

    void Apply(const CSetting& setting)
    {
        if (setting.preset >= 0)
        {
            ASSERT_EQ(m_unit->SetPresentPreset(setting.preset), noErr);
        }
        for (size_t i = 0; i < setting.values.size(); ++i)
        {
            ASSERT_EQ(m_unit->SetParameter(kGain + static_cast<AudioUnitParameterID>(i), setting.values[i]),
                      noErr);
        }
    }

    // Renders a slice; a failure names the first sample that is not finite or beyond the bound.
    void RenderChecked(UInt32 frames)
    {
        ASSERT_EQ(m_renderer->Render(frames), noErr);
        for (UInt32 channel = 0; channel < 2; ++channel)
        {
            for (UInt32 i = 0; i < frames; ++i)
            {
                const float sample = m_renderer->Output(channel)[i];
                ASSERT_TRUE(std::isfinite(sample) && std::fabs(sample) <= kBound)
                    << "channel " << channel << ", frame " << m_renderer->SliceStart() + i << ": " << sample;
            }
        }
    }

    std::unique_ptr<CSliceRenderer> m_renderer;
};

TEST_F(Stability, EveryPresetAndCornerStaysFiniteAndBoundedAtEveryRate)
{
    std::vector<Zindel::Host::CPresetInfo> presets;
    ASSERT_EQ(m_unit->GetFactoryPresets(presets), noErr);
    ASSERT_EQ(presets.size(), 11u);
    const std::vector<CSetting> settings = CornersAndPresets(presets);
    for (const Float64 rate : kRates)
    {
        SCOPED_TRACE(rate);
        StartAt(rate);
        for (const CSetting& setting : settings)
        {
            SCOPED_TRACE(setting.name);
            Apply(setting);
            ASSERT_EQ(m_unit->Reset(), noErr);
            for (int slice = 0; slice < 8; ++slice)
            {
                RenderChecked(512);
            }
        }
    }
}

TEST_F(Stability, RandomAutomationEveryThirtyTwoFramesStaysFiniteAndBoundedAtEveryRate)
{
    const float minimum[] = {-40, 20, 0.01f, -40, -40, -40};
    const float maximum[] = {40, 22000, 5, 40, 40, 40};
    std::mt19937 random(20261212u);
    for (const Float64 rate : kRates)
    {
        SCOPED_TRACE(rate);
        StartAt(rate);
        for (int slice = 0; slice < 512; ++slice)
        {
            // Limits as often as values between them: jumps to and from the corners become ramps.
            for (int i = 0; i < 6; ++i)
            {
                const unsigned pick = random() % 4;
                const float value = pick == 0 ? minimum[i]
                                    : pick == 1
                                        ? maximum[i]
                                        : minimum[i] + (maximum[i] - minimum[i]) *
                                                           static_cast<float>(random() % 10001) / 10000.0f;
                ASSERT_EQ(m_unit->SetParameter(kGain + static_cast<AudioUnitParameterID>(i), value), noErr);
            }
            RenderChecked(32);
        }
    }
}

// Loud noise, an impulse, digital silence long enough for any ring-out to pass the silence threshold,
// then a sine that fades, and silence again.
float MusicLike(UInt32 channel, double frame)
{
    if (frame < 3000)
    {
        return 0.5f * LoudNoise(channel, frame);
    }
    if (frame == 3063)
    {
        return 0.9f;
    }
    if (frame >= 20000 && frame < 26000)
    {
        return static_cast<float>(0.4 * std::sin(0.03 * frame + channel) * (26000 - frame) / 6000.0);
    }
    return 0.0f;
}

TEST_F(Stability, OutputIsTheSameForEverySliceSizeAndRingsOnIntoSilentSlices)
{
    constexpr UInt32 kFrames = 40960;
    std::vector<Zindel::Host::CPresetInfo> presets;
    ASSERT_EQ(m_unit->GetFactoryPresets(presets), noErr);
    const auto resonator = std::find_if(presets.begin(), presets.end(),
                                        [](const auto& preset) { return preset.name == "Resonator Filter"; });
    ASSERT_NE(resonator, presets.end());

    // Each slice size renders the same input from the start, in an instance of its own (the host's
    // sample time starts at 0 when an instance opens).
    const auto render = [this, number = resonator->number](UInt32 slice)
    {
        std::vector<std::vector<float>> output(2);
        EXPECT_EQ(m_unit->Close(), noErr);
        EXPECT_EQ(m_unit->Open(), noErr);
        EXPECT_EQ(m_unit->SetPresentPreset(number), noErr);
        CSliceRenderer renderer(*m_unit);
        renderer.signal = &MusicLike;
        EXPECT_EQ(renderer.Start(44100.0), noErr);
        for (UInt32 done = 0; done < kFrames; done += slice)
        {
            const UInt32 frames = std::min(slice, kFrames - done);
            EXPECT_EQ(renderer.Render(frames), noErr);
            for (UInt32 channel = 0; channel < 2; ++channel)
            {
                output[channel].insert(output[channel].end(), renderer.Output(channel).begin(),
                                       renderer.Output(channel).begin() + frames);
            }
        }
        return output;
    };
    const auto reference = render(4096);
    // The impulse at 3063 is the last sound before the silence: with slices of 64 the slice from 3072 on
    // is the first silent one, and the ring-out goes on through it.
    EXPECT_NE(reference[0][3072], 0.0f);
    for (const UInt32 slice : {1u, 7u, 64u, 137u, 512u, 1000u, 4095u})
    {
        SCOPED_TRACE(slice);
        const auto output = render(slice);
        for (UInt32 channel = 0; channel < 2; ++channel)
        {
            for (UInt32 i = 0; i < kFrames; ++i)
            {
                ASSERT_LE(std::fabs(static_cast<double>(output[channel][i]) - reference[channel][i]), 1e-10)
                    << "channel " << channel << ", frame " << i << ": " << output[channel][i] << " against "
                    << reference[channel][i];
            }
        }
    }
}

TEST_F(Stability, ASliceWithANonFiniteSampleLeavesTheNextSlicesFinite)
{
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
    for (const float value : bad)
    {
        SCOPED_TRACE(value);
        StartAt(48000.0);
        m_renderer->shapeInput = [value](AudioBufferList& buffers)
        {
            for (UInt32 b = 0; b < buffers.numberBuffers; ++b)
            {
                static_cast<float*>(buffers.buffers[b].data)[100] = value;
            }
        };
        ASSERT_EQ(m_renderer->Render(256), noErr);
        m_renderer->shapeInput = nullptr;
        for (int slice = 0; slice < 4; ++slice)
        {
            RenderChecked(256);
        }
    }
}

} // namespace
