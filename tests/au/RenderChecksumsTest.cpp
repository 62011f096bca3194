// The output bits of a fixed set of renders through the stereo component, as checksums: static settings,
// every factory preset, ramps and jumps of each parameter, bypass fades, slice sizes from 1 to 65536 and
// rates from 8000 to 192000 Hz, all from 16-bit input. A change that should keep the output bits (a faster
// loop, coefficients computed once for both channels) must keep these.
#include "EffectHostSupport.h"
#include "HalvexParameterIDs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

using namespace EffectTests;

namespace
{

using HalvexParameterIDs::kBypass;
using HalvexParameterIDs::kGain;
using HalvexParameterIDs::kHigh;

// A sweep on the left, noise on the right, both quantised to 16 bits.
float SixteenBit(UInt32 channel, double frame)
{
    double x = 0.0;
    if (channel == 0)
    {
        x = 0.7 * std::sin(0.5e-5 * frame * frame + 0.01 * frame);
    }
    else
    {
        uint32_t h = static_cast<uint32_t>(frame) * 2654435761u + 0x9E3779B9u;
        h ^= h >> 15;
        h *= 0x2c1b3c6du;
        h ^= h >> 13;
        x = 0.5 * (static_cast<double>(h) / 4294967295.0 * 2.0 - 1.0);
    }
    return static_cast<float>(std::round(x * 32767.0) / 32768.0);
}

// What a case does before a slice: the unit and the slice's index.
using TBeforeSlice = std::function<void(CAudioUnitInstance& unit, int slice)>;

struct CChecksumCase
{
    std::string name;
    Float64 rate;
    UInt32 slice;
    UInt32 frames;
    SInt32 preset; // -1: the defaults
    TBeforeSlice before;
};

// FNV-1a over the bytes of every output sample, frame by frame, left then right.
uint64_t Render(CAudioUnitInstance& unit, const CChecksumCase& c)
{
    EXPECT_EQ(unit.SetMaximumFramesPerSlice(std::max<UInt32>(c.slice, 4096)), noErr);
    if (c.preset >= 0)
    {
        EXPECT_EQ(unit.SetPresentPreset(c.preset), noErr);
    }
    CSliceRenderer renderer(unit);
    renderer.signal = &SixteenBit;
    EXPECT_EQ(renderer.Start(c.rate, 2, std::max<UInt32>(c.slice, 4096)), noErr);
    uint64_t hash = 1469598103934665603ull;
    int slice = 0;
    for (UInt32 done = 0; done < c.frames; done += c.slice, ++slice)
    {
        if (c.before)
        {
            c.before(unit, slice);
        }
        const UInt32 frames = std::min(c.slice, c.frames - done);
        EXPECT_EQ(renderer.Render(frames), noErr);
        for (UInt32 i = 0; i < frames; ++i)
        {
            for (UInt32 channel = 0; channel < 2; ++channel)
            {
                unsigned char bytes[sizeof(float)];
                std::memcpy(bytes, &renderer.Output(channel)[i], sizeof(float));
                for (const unsigned char byte : bytes)
                {
                    hash = (hash ^ byte) * 1099511628211ull;
                }
            }
        }
    }
    return hash;
}

// A jump of one parameter before slice 4.
TBeforeSlice JumpAt4(AudioUnitParameterID id, float value)
{
    return [id, value](CAudioUnitInstance& unit, int slice)
    {
        if (slice == 4)
        {
            EXPECT_EQ(unit.SetParameter(id, value), noErr);
        }
    };
}

// A host ramp of one parameter over slices 2 to 5 of 256 frames.
TBeforeSlice RampFrom2(AudioUnitParameterID id, float from, float to)
{
    return [id, from, to](CAudioUnitInstance& unit, int slice)
    {
        if (slice >= 2 && slice < 6)
        {
            EXPECT_EQ(unit.ScheduleParameterRamp(id, from, to, -256 * (slice - 2), 1024), noErr);
        }
        else if (slice == 6)
        {
            EXPECT_EQ(unit.SetParameter(id, to), noErr);
        }
    };
}

std::vector<CChecksumCase> Cases()
{
    std::vector<CChecksumCase> cases = {
        {"defaults", 48000.0, 512, 8192, -1, nullptr},
        {"bypass fades in and out", 44100.0, 256, 8192, 3,
         [](CAudioUnitInstance& unit, int slice)
         {
             if (slice == 2 || slice == 10)
             {
                 EXPECT_EQ(unit.SetParameter(kBypass, slice == 2 ? 1.0f : 0.0f), noErr);
             }
         }},
    };
    for (SInt32 preset = 0; preset < 11; ++preset)
    {
        cases.push_back({"preset " + std::to_string(preset), 44100.0, 512, 8192, preset, nullptr});
    }
    const float from[] = {-20, 100, 0.1f, -30, -30, -30};
    const float to[] = {20, 15000, 4, 30, 30, 30};
    for (AudioUnitParameterID id = kGain; id <= kHigh; ++id)
    {
        cases.push_back({"ramp of parameter " + std::to_string(id), 48000.0, 256, 4096, 8,
                         RampFrom2(id, from[id - 1], to[id - 1])});
        cases.push_back(
            {"jump of parameter " + std::to_string(id), 48000.0, 256, 4096, 8, JumpAt4(id, to[id - 1])});
    }
    for (const UInt32 slice : {1u, 7u, 64u, 4096u, 65536u})
    {
        cases.push_back(
            {"slices of " + std::to_string(slice), 44100.0, slice, slice == 1 ? 3000u : 65536u, 7, nullptr});
    }
    for (const Float64 rate : {8000.0, 11025.0, 22050.0, 96000.0, 192000.0})
    {
        cases.push_back({"rate " + std::to_string(static_cast<int>(rate)), rate, 512, 8192, 3, nullptr});
    }
    return cases;
}

// The checksums of the cases in their order, recorded with the sections' sines and cosines from our own
// functions. They are the bits the C library's gave on the machine that first recorded them: the two
// differ by an ulp for few angles, and such a coefficient rarely moves a float output.
const uint64_t kRecorded[] = {
    0x9ec7fdb6dc9470ad, 0xd61f3ae036fabadb, 0x9fe52cb81c43b8b9, 0x692309ccc315d67f, 0xa7127c15770de8f1,
    0x9ddc3421a89df381, 0x33c0bc3d32053d9e, 0x3401c10907e00fea, 0x39ca771e3c51c4ec, 0x1bd5a8bbd6bfb84f,
    0xe8a26dc9ea06c0a4, 0xb5b72702a0e6e97e, 0x4d62a4018cddf8ad, 0xb3fc648c2d402289, 0xda8413b37c8bf18c,
    0xbcffecc8d051d839, 0x5a678f35fa48a079, 0x5f0be284b34c805e, 0x0f409852f0d5d948, 0xe88471d4e697eb78,
    0xa94337949b4b1c5e, 0xc510be37da5242be, 0x8538e505b16f2457, 0x191a53ec3e21af78, 0xad13c4dd4a3b4bbd,
    0x9b25a49b77e09913, 0xb2cd74a8caf493fe, 0xb2cd74a8caf493fe, 0xb2cd74a8caf493fe, 0xb2cd74a8caf493fe,
    0xfc57811eea22d05a, 0xf27d2db1e3d4895f, 0x4942f6ea28dfb4a4, 0x7d28d928e8e50d2d, 0xf113deb15efc7cb7,
};

class RenderChecksums : public EffectHost
{
};

TEST_F(RenderChecksums, RendersKeepTheirRecordedOutputBits)
{
    const std::vector<CChecksumCase> cases = Cases();
    ASSERT_EQ(cases.size(), std::size(kRecorded));
    for (size_t index = 0; index < cases.size(); ++index)
    {
        const CChecksumCase& c = cases[index];
        SCOPED_TRACE(c.name);
        // Each case in an instance of its own, so its input starts at frame 0.
        ASSERT_EQ(m_unit->Close(), noErr);
        ASSERT_EQ(m_unit->Open(), noErr);
        const uint64_t checksum = Render(*m_unit, c);
        char text[32];
        std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(checksum));
        EXPECT_EQ(checksum, kRecorded[index]) << text;
    }
}

} // namespace
