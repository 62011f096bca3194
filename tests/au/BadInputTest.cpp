// Wild input from a host through the stereo component: parameter writes and ramps far outside the
// ranges, every sample rate and slice size with such writes, and class-info states that carry them.
#include "EffectHostSupport.h"
#include "HalvexParameterIDs.h"
#include "StateTestSupport.h"

#include "support/FloatSpecials.h"
#include <cfloat>
#include <cmath>
#include <limits>

using namespace EffectTests;

namespace
{

using ZindelTesting::kInfinity;
using ZindelTesting::kNaN;
// Ids 0 to 6 are taken as every parameter of the component; SetUp asserts that each one answers
// GetParameterInfo, so a smaller parameter set fails there before any test runs.
constexpr AudioUnitParameterID kParameterCount = 7;
using HalvexParameterIDs::kBandwidth;
using HalvexParameterIDs::kFrequency;
using HalvexParameterIDs::kGain;
// No sample of a sound equaliser's output comes near this for an input of peak 1.
constexpr float kPeakBound = 1e4f;

// Where the store should leave a wild write: kKept means the value from before the write stays,
// and the two others mean the range's own end.
enum class EExpected
{
    kKept,
    kMinimum,
    kMaximum,
};

// A wild value and where the store puts it.
struct CWildValue
{
    const char* name;
    // Beyond the parameter's own range by this much, when `offset` is set; else `value` as it is.
    float value;
    // With offset set, a negative value is added to the minimum and any other value to the
    // maximum. For Gain's range of -40 to 40, "min - 1000" gives -1040 and "max + 1000" gives
    // 1040.
    bool offset;
    EExpected expected;
};

// NaN is expected to be ignored, while the infinities, the float extremes and the offsets are
// expected to clamp to the nearer end of each parameter's own range.
const CWildValue kWildValues[] = {
    {"NaN", kNaN, false, EExpected::kKept},
    {"+Inf", kInfinity, false, EExpected::kMaximum},
    {"-Inf", -kInfinity, false, EExpected::kMinimum},
    {"-FLT_MAX", -FLT_MAX, false, EExpected::kMinimum},
    {"FLT_MAX", FLT_MAX, false, EExpected::kMaximum},
    {"min - 1000", -1000.0f, true, EExpected::kMinimum},
    {"max + 1000", 1000.0f, true, EExpected::kMaximum},
};

// Example: Frequency has the range 20 to 22000, so {1000, offset} gives 23000 and {-1000, offset}
// gives -980.
float WildValue(const CWildValue& wild, const CParameterInfo& info)
{
    if (!wild.offset)
    {
        return wild.value;
    }
    return wild.value < 0 ? info.minValue + wild.value : info.maxValue + wild.value;
}

// The caller picks `kept`. The write test passes the value it set before the wild one, and the
// restore test passes the default, because a NaN in a restored state is expected to give the
// default.
float ExpectedValue(const CWildValue& wild, const CParameterInfo& info, float kept)
{
    switch (wild.expected)
    {
    case EExpected::kMinimum:
        return info.minValue;
    case EExpected::kMaximum:
        return info.maxValue;
    case EExpected::kKept:
        break;
    }
    return kept;
}

// The SDK's "parameters" entry of a state.
std::string ParametersBytes(const CCFObject& state)
{
    const void* value = nullptr;
    // A missing entry and an entry that is not data both give an empty string, so two states that
    // both lack it compare equal.
    if (!CFDictionaryGetValueIfPresent(static_cast<CFDictionaryRef>(state.Get()),
                                       CFStringMakeConstant("parameters"), &value) ||
        CFGetTypeID(value) != CFDataGetTypeID())
    {
        return {};
    }
    const auto data = static_cast<CFDataRef>(value);
    return std::string(reinterpret_cast<const char*>(CFDataGetBytePtr(data)),
                       static_cast<size_t>(CFDataGetLength(data)));
}

// Every sample finite and within the bound, in every channel of the last slice.
void ExpectSoundSlice(const CSliceRenderer& renderer, UInt32 frames)
{
    // Two channels, for the stereo output.
    for (UInt32 c = 0; c < 2; ++c)
    {
        for (UInt32 i = 0; i < frames; ++i)
        {
            const float sample = renderer.Output(c)[i];
            if (!std::isfinite(sample) || std::abs(sample) > kPeakBound)
            {
                // It stops at the first bad sample, so one broken slice adds one failure and not
                // thousands. The frame is counted from the start of rendering.
                ADD_FAILURE() << "channel " << c << " frame " << renderer.SliceStart() + i << ": " << sample;
                return;
            }
        }
    }
}

class WildHost : public EffectHost
{
protected:
    void SetUp() override
    {
        EffectHost::SetUp();
        for (AudioUnitParameterID id = 0; id < kParameterCount; ++id)
        {
            m_infos.emplace_back();
            // m_infos is indexed by parameter id, which holds only because ids are pushed in order
            // from 0.
            ASSERT_EQ(m_unit->GetParameterInfo(id, m_infos.back()), noErr);
        }
    }

    AudioUnitParameterValue Stored(CAudioUnitInstance& unit, AudioUnitParameterID id) const
    {
        // This is a value no parameter range here holds, so a failed read does not pass as a
        // stored value.
        AudioUnitParameterValue value = -12345.0f;
        EXPECT_EQ(unit.GetParameter(id, value), noErr);
        return value;
    }

    // Renders slices of the size until at least `frames` frames are done, checking each.
    static void RenderSound(CSliceRenderer& renderer, UInt32 slice, UInt32 frames)
    {
        // The loop stops only when `done` reaches `frames`, so it may overshoot. Example: slices
        // of 137 for 600 frames render 5 slices, 685 frames.
        for (UInt32 done = 0; done < frames; done += slice)
        {
            ASSERT_EQ(renderer.Render(slice), noErr);
            ExpectSoundSlice(renderer, slice);
        }
    }

    std::vector<CParameterInfo> m_infos;
};

} // namespace

TEST_F(WildHost, AWildWriteOfAnyParameterIsStoredWithinItsRangeAndTheSoundStaysFinite)
{
    CSliceRenderer renderer(*m_unit);
    ASSERT_EQ(renderer.Start(), noErr);
    for (AudioUnitParameterID id = 0; id < kParameterCount; ++id)
    {
        for (const CWildValue& wild : kWildValues)
        {
            const CParameterInfo& info = m_infos[id];
            SCOPED_TRACE(info.name + " = " + wild.name);
            // From a value inside the range, so that a kept value shows.
            const float kept = info.minValue + 0.25f * (info.maxValue - info.minValue);
            ASSERT_EQ(m_unit->SetParameter(id, kept), noErr);
            EXPECT_EQ(m_unit->SetParameter(id, WildValue(wild, info)), noErr);
            EXPECT_EQ(Stored(*m_unit, id), ExpectedValue(wild, info, kept));
            // Four slices of 512 after the wild write.
            RenderSound(renderer, 512, 2048);
            // And the jump back, which used to make the ramps explode.
            ASSERT_EQ(m_unit->SetParameter(id, info.defaultValue), noErr);
            RenderSound(renderer, 512, 2048);
        }
    }
}

TEST_F(WildHost, AHostRampFromOrToAWildValueStaysWithinTheRangeAndTheSoundStaysFinite)
{
    CSliceRenderer renderer(*m_unit);
    ASSERT_EQ(renderer.Start(), noErr);
    // Each ramp spans 4 slices of this size.
    constexpr UInt32 kSlice = 256;
    const struct
    {
        const char* name;
        float start;
        float end;
    } ramps[] = {
        {"to NaN", 0.0f, kNaN},
        {"from NaN", kNaN, 0.0f},
        {"to +Inf", 0.0f, kInfinity},
        {"from -FLT_MAX to FLT_MAX", -FLT_MAX, FLT_MAX},
    };
    for (const AudioUnitParameterID id : {kGain, kFrequency, kBandwidth})
    {
        for (const auto& ramp : ramps)
        {
            const CParameterInfo& info = m_infos[id];
            SCOPED_TRACE(info.name + " ramp " + ramp.name);
            const float before = Stored(*m_unit, id);
            // The host sends the ramp again for each slice, as it moves on through it.
            for (SInt32 slice = 0; slice < 4; ++slice)
            {
                // The negative start offset tells the unit how far the ramp has already run. Slice
                // 2 starts at -512 of a ramp 1024 frames long.
                ASSERT_EQ(m_unit->ScheduleParameterRamp(id, ramp.start, ramp.end,
                                                        -slice * static_cast<SInt32>(kSlice), 4 * kSlice),
                          noErr);
                RenderSound(renderer, kSlice, kSlice);
                const float stored = Stored(*m_unit, id);
                EXPECT_GE(stored, info.minValue);
                EXPECT_LE(stored, info.maxValue);
                // Only a NaN end is checked against the value before the ramp; a NaN start has no
                // such check.
                if (std::isnan(ramp.end))
                {
                    EXPECT_EQ(stored, before) << "a NaN end keeps the stored value";
                }
            }
            // Back to the default, with 4 slices rendered, so the next ramp does not start from a
            // wild value.
            ASSERT_EQ(m_unit->SetParameter(id, info.defaultValue), noErr);
            RenderSound(renderer, kSlice, 4 * kSlice);
        }
    }
}

TEST_F(WildHost, WildWritesAtEveryRateAndSliceSizeLeaveTheSoundFinite)
{
    // The writes seen to make the unit emit 3e7 and then NaN until a reset.
    const struct
    {
        AudioUnitParameterID id;
        float value;
    } writes[] = {{kGain, -1040.0f},      {kGain, 0.0f},      {kBandwidth, 51.0f},
                  {kBandwidth, -999.99f}, {kBandwidth, 1.0f}, {kGain, kNaN}};
    // Each pair of rate and slice size gets a fresh unit, so a state gone bad at one pair cannot
    // carry into the next.
    for (const Float64 rate : {11025.0, 22050.0, 44100.0, 48000.0, 96000.0, 192000.0})
    {
        for (const UInt32 slice : {1u, 64u, 137u, 512u, 4096u})
        {
            SCOPED_TRACE(testing::Message() << rate << " Hz, slices of " << slice);
            CAudioUnitInstance unit(m_library);
            ASSERT_EQ(unit.Open(), noErr);
            CSliceRenderer renderer(unit);
            ASSERT_EQ(renderer.Start(rate), noErr);
            for (const auto& write : writes)
            {
                ASSERT_EQ(unit.SetParameter(write.id, write.value), noErr);
                RenderSound(renderer, slice, 600);
            }
            // Gain's last write is NaN and is ignored, so the 0 written before it stays. Bandwidth
            // ends at the 1 written last.
            EXPECT_EQ(Stored(unit, kGain), 0.0f);
            EXPECT_EQ(Stored(unit, kBandwidth), 1.0f);
        }
    }
}

TEST_F(WildHost, EveryRestorePathLeavesTheStoreInRangeWithNaNAsTheDefault)
{
    CCFObject saved;
    ASSERT_EQ(m_unit->SaveState(saved), noErr);
    for (const CWildValue& wild : kWildValues)
    {
        SCOPED_TRACE(wild.name);
        // A state from another host: the SDK's part only, every parameter wild.
        std::vector<std::pair<AudioUnitParameterID, float>> values;
        for (AudioUnitParameterID id = 0; id < kParameterCount; ++id)
        {
            values.emplace_back(id, WildValue(wild, m_infos[id]));
        }
        const CCFObject parameters = MakeGlobalParametersData(values);
        // The plug-in's own part is removed and the SDK's "parameters" entry is replaced, so only
        // the wild values remain to restore from.
        const CCFObject state = WithEntry(WithPluginState(saved, nullptr), "parameters", parameters.Get());
        ASSERT_EQ(m_unit->RestoreState(state.Get()), noErr);
        for (AudioUnitParameterID id = 0; id < kParameterCount; ++id)
        {
            // A NaN restores as the default, because the default is passed as the kept value.
            EXPECT_EQ(Stored(*m_unit, id), ExpectedValue(wild, m_infos[id], m_infos[id].defaultValue))
                << m_infos[id].name;
        }
    }

    // The plug-in's own part with values that are not numbers or out of range.
    std::string text = PluginStateText(saved);
    // As the checks below read them, param0 is Gain and param1 is Frequency.
    ReplaceOnce(text, "<param0>0</param0>", "<param0>nan</param0>");
    ReplaceOnce(text, "<param1>650</param1>", "<param1>1e30</param1>");
    // The text is given back with a zero byte added at its end.
    ASSERT_EQ(m_unit->RestoreState(WithPluginStateBytes(saved, text + '\0').Get()), noErr);
    EXPECT_EQ(Stored(*m_unit, kGain), m_infos[kGain].defaultValue);
    // 1e30 clamps to Frequency's maximum of 22000.
    EXPECT_EQ(Stored(*m_unit, kFrequency), m_infos[kFrequency].maxValue);

    // The factory presets.
    std::vector<Zindel::Host::CPresetInfo> presets;
    ASSERT_EQ(m_unit->GetFactoryPresets(presets), noErr);
    // Every factory preset must load with each parameter inside its range.
    for (const Zindel::Host::CPresetInfo& preset : presets)
    {
        ASSERT_EQ(m_unit->SetPresentPreset(preset.number), noErr);
        for (AudioUnitParameterID id = 0; id < kParameterCount; ++id)
        {
            const float value = Stored(*m_unit, id);
            EXPECT_TRUE(value >= m_infos[id].minValue && value <= m_infos[id].maxValue)
                << preset.name << ": " << m_infos[id].name << " = " << value;
        }
    }
}

TEST_F(WildHost, AGainOutOfRangeInTheSDKsPartRestoresAtItsLimitAndARoundTripChangesNothing)
{
    CCFObject saved;
    ASSERT_EQ(m_unit->SaveState(saved), noErr);
    // 650 lies above Gain's range of -40 to 40, so the restore is expected to clamp it to the
    // maximum, 40.
    const CCFObject parameters = MakeGlobalParametersData({{kGain, 650.0f}});
    ASSERT_EQ(m_unit->RestoreState(
                  WithEntry(WithPluginState(saved, nullptr), "parameters", parameters.Get()).Get()),
              noErr);
    EXPECT_EQ(Stored(*m_unit, kGain), 40.0f);

    CCFObject once;
    ASSERT_EQ(m_unit->SaveState(once), noErr);
    // A second, fresh instance restores the clamped state. Saving from it must give the same
    // plug-in text and the same "parameters" bytes, so a clamp cannot drift over a round trip.
    CAudioUnitInstance other(m_library);
    ASSERT_EQ(other.Open(), noErr);
    ASSERT_EQ(other.RestoreState(once.Get()), noErr);
    for (AudioUnitParameterID id = 0; id < kParameterCount; ++id)
    {
        EXPECT_EQ(Stored(other, id), Stored(*m_unit, id)) << m_infos[id].name;
    }
    CCFObject twice;
    ASSERT_EQ(other.SaveState(twice), noErr);
    // Both parts of the state are compared: the plug-in's own text and the SDK's parameter bytes.
    EXPECT_EQ(PluginStateText(twice), PluginStateText(once));
    EXPECT_EQ(ParametersBytes(twice), ParametersBytes(once));
}
