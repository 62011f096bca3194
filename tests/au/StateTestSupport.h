// What the state tests share: the plug-in's entry of a class-info dictionary read and replaced, and the
// steps that make an instance ready to render a test signal.
#pragma once

#include "host/CAudioUnitInstance.h"
#include "platform/CoreFoundation/CoreFoundation.h"
#include "support/PluginStateEntry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace EffectTests
{

using TestSupport::kPluginStateKey;
using TestSupport::MakeData;
using TestSupport::PluginStateBytes;
using TestSupport::WithEntry;
using TestSupport::WithPluginState;
using TestSupport::WithPluginStateBytes;
using Zindel::Host::CCFObject;

inline CCFObject SaveState(const Zindel::Host::CAudioUnitInstance& unit)
{
    CCFObject state;
    EXPECT_EQ(unit.SaveState(state), noErr);
    EXPECT_TRUE(state && CFGetTypeID(state.Get()) == CFDictionaryGetTypeID());
    return state;
}

// The XML text of the plug-in's entry, without its terminating NUL.
inline std::string PluginStateText(const CCFObject& state)
{
    std::string text = PluginStateBytes(state);
    if (!text.empty() && text.back() == '\0')
    {
        text.pop_back();
    }
    return text;
}

// The SDK's "parameters" entry for values of the global element 0: the record (scope, element, count),
// then (id, value bits) per value, as little-endian 32-bit words.
inline CCFObject MakeGlobalParametersData(const std::vector<std::pair<AudioUnitParameterID, float>>& values)
{
    std::string bytes;
    const auto put = [&bytes](UInt32 word)
    {
        for (int shift = 0; shift < 32; shift += 8)
        {
            bytes.push_back(static_cast<char>(word >> shift));
        }
    };
    put(kAudioUnitScope_Global);
    put(0);
    put(static_cast<UInt32>(values.size()));
    for (const auto& [id, value] : values)
    {
        UInt32 bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        put(id);
        put(bits);
    }
    return MakeData(bytes);
}

// Replaces the one occurrence of `from` in the text.
inline void ReplaceOnce(std::string& text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " in " << text;
    ASSERT_EQ(text.find(from, at + 1), std::string::npos) << from << " twice in " << text;
    text.replace(at, from.size(), to);
}

// The test signal of one channel: a sine whose phase depends on the channel and the frame.
inline float SignalAt(double frame, UInt32 channel)
{
    return 0.5f * static_cast<float>(std::sin(frame * 0.031 + channel * 0.7));
}

// Sets the rate and channels of both buses, feeds the test signal and initializes.
inline OSStatus PrepareToRender(Zindel::Host::CAudioUnitInstance& unit, Float64 sampleRate, UInt32 channels)
{
    OSStatus status = unit.SetStreamFormat(kAudioUnitScope_Input, 0, sampleRate, channels);
    if (status == noErr)
    {
        status = unit.SetStreamFormat(kAudioUnitScope_Output, 0, sampleRate, channels);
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
                        samples[i] = SignalAt(time.sampleTime + i, b);
                    }
                }
                return noErr;
            });
    }
    return status == noErr ? unit.Initialize() : status;
}

// Renders the slices one after the other; the frames of every channel, channel after channel, end to end.
inline std::vector<std::vector<float>> RenderSlices(Zindel::Host::CAudioUnitInstance& unit, UInt32 channels,
                                                    UInt32 frames, int slices)
{
    std::vector<std::vector<float>> output(channels);
    std::vector<std::vector<float>> slice(channels, std::vector<float>(frames));
    std::vector<float*> pointers;
    for (auto& buffer : slice)
    {
        pointers.push_back(buffer.data());
    }
    for (int s = 0; s < slices; ++s)
    {
        const OSStatus status = unit.Render(pointers.data(), channels, frames);
        EXPECT_EQ(status, noErr) << "slice " << s;
        if (status != noErr)
        {
            break;
        }
        for (UInt32 c = 0; c < channels; ++c)
        {
            output[c].insert(output[c].end(), slice[c].begin(), slice[c].end());
        }
    }
    return output;
}

} // namespace EffectTests
