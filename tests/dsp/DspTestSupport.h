// Guarded sample buffers, stream sets over them, variations built from tables, biquad sections set up
// for a test, coefficient comparisons and the choice of lane width, for the DSP tests.
#pragma once

#include "support/GuardedSamples.h"

#include "dsp/CAudioStream.h"
#include "dsp/CBiquadFilter.h"
#include "dsp/CDynamicParamsVariations.h"
#include "dsp/CHighShelfFilter.h"
#include "dsp/CLowShelfFilter.h"
#include "dsp/CParamsValues.h"
#include "dsp/CPeakFilter.h"
#include "dsp/IFilter.h"
#include "dsp/LaneWidth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace DspTests
{

using ZindelTesting::CGuardedSamples;

// Interleaved samples of some channels with guard values before and after; channel streams read and
// write them at the channel count's stride.
class CGuardedBuffer
{
public:
    CGuardedBuffer(int channels, int frames, float fill = 0.0f)
        : m_channels(channels), m_frames(frames), m_samples(static_cast<size_t>(channels * frames), fill)
    {
    }

    float* Data() { return m_samples.Data(); }
    float& At(int channel, int frame) { return Data()[frame * m_channels + channel]; }
    float At(int channel, int frame) const
    {
        return m_samples[static_cast<size_t>(frame * m_channels + channel)];
    }
    int GetFrames() const { return m_frames; }
    int GetChannels() const { return m_channels; }

    // One stream record per channel, over the frames of that channel.
    std::unique_ptr<Zindel::Audio::DSP::CAudioStream[]> MakeRecords()
    {
        auto records = std::make_unique<Zindel::Audio::DSP::CAudioStream[]>(static_cast<size_t>(m_channels));
        for (int channel = 0; channel < m_channels; ++channel)
        {
            records[channel].Set(Data(), channel, m_frames * m_channels, m_channels, false);
        }
        return records;
    }

    ::testing::AssertionResult GuardsIntact() const { return m_samples.GuardsIntact(); }

private:
    int m_channels;
    int m_frames;
    CGuardedSamples m_samples;
};

// A guarded buffer together with the stream set over its channels.
class CGuardedStreams
{
public:
    CGuardedStreams(int channels, int frames, float fill = 0.0f)
        : m_buffer(channels, frames, fill), m_records(m_buffer.MakeRecords()),
          m_streams(channels, m_records.get(), false)
    {
    }

    CGuardedBuffer& Buffer() { return m_buffer; }
    Zindel::Audio::DSP::CAudioStreams& Streams() { return m_streams; }
    float& At(int channel, int frame) { return m_buffer.At(channel, frame); }
    ::testing::AssertionResult GuardsIntact() const { return m_buffer.GuardsIntact(); }

private:
    CGuardedBuffer m_buffer;
    std::unique_ptr<Zindel::Audio::DSP::CAudioStream[]> m_records;
    Zindel::Audio::DSP::CAudioStreams m_streams;
};

// Variations whose order k holds the values of row k.
inline Zindel::Audio::DSP::CDynamicParamsVariations
MakeVariations(std::initializer_list<std::initializer_list<float>> orders)
{
    const int values = orders.size() > 0 ? static_cast<int>(orders.begin()->size()) : 0;
    Zindel::Audio::DSP::CDynamicParamsVariations variations(static_cast<int>(orders.size()), values);
    int order = 0;
    for (const auto& row : orders)
    {
        int index = 0;
        for (float value : row)
        {
            variations.GetAt(order).SetValue(index++, value);
        }
        ++order;
    }
    return variations;
}

// A mono block through a filter: the samples it wrote for the given input.
inline std::vector<float> ProcessMono(Zindel::Audio::DSP::IFilter& filter, const std::vector<float>& input,
                                      const Zindel::Audio::DSP::IParamsVariations* variations = nullptr)
{
    CGuardedStreams in(1, static_cast<int>(input.size()));
    CGuardedStreams out(1, static_cast<int>(input.size()));
    for (size_t i = 0; i < input.size(); ++i)
    {
        in.At(0, static_cast<int>(i)) = input[i];
    }
    filter.Process(in.Streams(), out.Streams(), static_cast<int>(input.size()), variations);
    EXPECT_TRUE(out.GuardsIntact());
    std::vector<float> output(input.size());
    for (size_t i = 0; i < input.size(); ++i)
    {
        output[i] = out.At(0, static_cast<int>(i));
    }
    return output;
}

enum class ESection
{
    kLowShelf,
    kHighShelf,
    kPeak
};

// A biquad section of the kind, initialised at the rate, set to the values, its outputs up to date.
inline std::unique_ptr<Zindel::Audio::DSP::Filters::CBiquadFilter> MakeSection(ESection kind, double rate,
                                                                               std::vector<float> values)
{
    using namespace Zindel::Audio::DSP::Filters;
    std::unique_ptr<CBiquadFilter> section;
    switch (kind)
    {
    case ESection::kLowShelf:
        section = std::make_unique<CLowShelfFilter>();
        break;
    case ESection::kHighShelf:
        section = std::make_unique<CHighShelfFilter>();
        break;
    case ESection::kPeak:
        section = std::make_unique<CPeakFilter>();
        break;
    }
    section->Init(nullptr, false, rate);
    section->SetParams(Zindel::Audio::DSP::CParamsValues(static_cast<int>(values.size()), values.data()));
    section->UpdateOutputs();
    return section;
}

// Every coefficient within tolerance of the expected one.
// The textbook formulas in extended precision, from the same single-precision inputs the sections
// hold: the angular frequency, the amplitude 10^(gain / 40) and, for the shelves, its square root (the
// tuple's s, of which the sections form the amplitude as a float product).
inline Zindel::Audio::DSP::Algorithm::CBiquadCoefficients Textbook(ESection kind, float w, float h,
                                                                   float amplitude, float root)
{
    using L = long double;
    const L A = amplitude;
    const L cosw = std::cos(static_cast<L>(w));
    const L sinw = std::sin(static_cast<L>(w));
    L b0 = 0, b1 = 0, b2 = 0, a0 = 0, a1 = 0, a2 = 0;
    if (kind == ESection::kPeak)
    {
        const L alpha = sinw * static_cast<L>(h);
        b0 = 1 + alpha * A;
        b1 = -2 * cosw;
        b2 = 1 - alpha * A;
        a0 = 1 + alpha / A;
        a1 = -2 * cosw;
        a2 = 1 - alpha / A;
    }
    else
    {
        // Shelf slope 1: 2 sqrt(A) alpha = sin w sqrt(2 A).
        const L q = sinw * std::sqrt(static_cast<L>(2)) * static_cast<L>(root);
        const L sign = kind == ESection::kLowShelf ? 1 : -1;
        b0 = A * ((A + 1) - sign * (A - 1) * cosw + q);
        b1 = sign * 2 * A * ((A - 1) - sign * (A + 1) * cosw);
        b2 = A * ((A + 1) - sign * (A - 1) * cosw - q);
        a0 = (A + 1) + sign * (A - 1) * cosw + q;
        a1 = -sign * 2 * ((A - 1) + sign * (A + 1) * cosw);
        a2 = (A + 1) + sign * (A - 1) * cosw - q;
    }
    // Stored with the sign the difference equation adds the feedback with.
    return {static_cast<double>(b0 / a0), static_cast<double>(b1 / a0), static_cast<double>(b2 / a0),
            static_cast<double>(-a1 / a0), static_cast<double>(-a2 / a0)};
}

inline ::testing::AssertionResult
CoefficientsNear(const Zindel::Audio::DSP::Algorithm::CBiquadCoefficients& actual,
                 const Zindel::Audio::DSP::Algorithm::CBiquadCoefficients& expected, double tolerance)
{
    const double pairs[5][2] = {{actual.b0, expected.b0},
                                {actual.b1, expected.b1},
                                {actual.b2, expected.b2},
                                {actual.a1, expected.a1},
                                {actual.a2, expected.a2}};
    for (const auto& pair : pairs)
    {
        if (!(std::fabs(pair[0] - pair[1]) <= tolerance))
        {
            return ::testing::AssertionFailure() << pair[0] << " differs from " << pair[1];
        }
    }
    return ::testing::AssertionSuccess();
}

inline std::vector<float> Impulse(int length)
{
    std::vector<float> samples(static_cast<size_t>(length), 0.0f);
    if (length > 0)
    {
        samples[0] = 1.0f;
    }
    return samples;
}

// The widths a batched computation can run at on this CPU, in lanes, each made current in turn by a
// CLaneWidthScope: two always, four and eight where the CPU has them.
inline std::vector<int> LaneWidthsToTry()
{
    std::vector<int> widths;
    for (int lanes = 2; lanes <= Zindel::Audio::DSP::CpuLanes(); lanes *= 2)
    {
        widths.push_back(lanes);
    }
    return widths;
}

// Makes the batched computations run at most lanes at a time for its lifetime, and names the width in
// the failures within it.
class CLaneWidthScope
{
public:
    explicit CLaneWidthScope(int lanes) : m_trace(__FILE__, __LINE__, std::to_string(lanes) + " lanes")
    {
        Zindel::Audio::DSP::ForceLanes(lanes);
    }
    CLaneWidthScope(const CLaneWidthScope&) = delete;
    CLaneWidthScope& operator=(const CLaneWidthScope&) = delete;
    ~CLaneWidthScope() { Zindel::Audio::DSP::ForceLanes(0); }

private:
    testing::ScopedTrace m_trace;
};

} // namespace DspTests
