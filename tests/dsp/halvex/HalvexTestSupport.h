// Equalisers set up for a test, the four sections chained by hand as their reference, and sample checks.
#pragma once

#include "dsp/DspTestSupport.h"

#include "dsp/CGain.h"
#include "dsp/CHighShelfFilter.h"
#include "dsp/CLowShelfFilter.h"
#include "dsp/CParamsValues.h"
#include "dsp/CPeakFilter.h"
#include "dsp/halvex/CHalvex.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace HalvexTests
{

// Gain, Frequency, Bandwidth, Low, Mid, High.
using CSix = std::array<float, 6>;

constexpr CSix kDefaults = {0.0f, 650.0f, 1.0f, 0.0f, 0.0f, 0.0f};

inline Zindel::Audio::DSP::CParamsValues ValuesOf(const CSix& values)
{
    return Zindel::Audio::DSP::CParamsValues(6, values.data());
}

// An equaliser initialised with its defaults at the rate, then set to the values.
inline std::unique_ptr<PluginsFilters::CHalvex> MakeEqualiser(double rate, const CSix& values = kDefaults)
{
    auto equaliser = std::make_unique<PluginsFilters::CHalvex>();
    equaliser->Init(nullptr, true, rate);
    equaliser->SetParams(ValuesOf(values));
    return equaliser;
}

// Reproducible noise between -0.5 and 0.5.
inline std::vector<float> Noise(int length, uint32_t seed = 12345u)
{
    std::vector<float> samples(static_cast<size_t>(length));
    for (float& sample : samples)
    {
        seed = seed * 1664525u + 1013904223u;
        sample = static_cast<float>(seed >> 8) / 16777216.0f - 0.5f;
    }
    return samples;
}

// The sections of the equaliser, set by hand and run one after the other in the order gain, peak, low
// shelf, high shelf on one buffer.
class CReferenceChain
{
public:
    explicit CReferenceChain(double rate)
    {
        for (Zindel::Audio::DSP::IFilter* section : Sections())
        {
            section->Init(nullptr, false, rate);
        }
    }

    // gain (dB); peak (Hz, octaves, dB); low shelf (Hz, dB); high shelf (Hz, dB).
    void Set(float gain, std::array<float, 3> peak, std::array<float, 2> low, std::array<float, 2> high)
    {
        m_gain.SetParams(Zindel::Audio::DSP::CParamsValues(1, &gain));
        m_peak.SetParams(Zindel::Audio::DSP::CParamsValues(3, peak.data()));
        m_low.SetParams(Zindel::Audio::DSP::CParamsValues(2, low.data()));
        m_high.SetParams(Zindel::Audio::DSP::CParamsValues(2, high.data()));
    }

    // Each section with its own variations (null: none).
    std::vector<float> Process(const std::vector<float>& input,
                               const Zindel::Audio::DSP::IParamsVariations* gain = nullptr,
                               const Zindel::Audio::DSP::IParamsVariations* peak = nullptr,
                               const Zindel::Audio::DSP::IParamsVariations* low = nullptr,
                               const Zindel::Audio::DSP::IParamsVariations* high = nullptr)
    {
        std::vector<float> samples = DspTests::ProcessMono(m_gain, input, gain);
        samples = DspTests::ProcessMono(m_peak, samples, peak);
        samples = DspTests::ProcessMono(m_low, samples, low);
        return DspTests::ProcessMono(m_high, samples, high);
    }

private:
    std::array<Zindel::Audio::DSP::IFilter*, 4> Sections() { return {&m_gain, &m_peak, &m_low, &m_high}; }

    Zindel::Audio::DSP::Filters::CGain m_gain;
    Zindel::Audio::DSP::Filters::CPeakFilter m_peak;
    Zindel::Audio::DSP::Filters::CLowShelfFilter m_low;
    Zindel::Audio::DSP::Filters::CHighShelfFilter m_high;
};

inline ::testing::AssertionResult SameSamples(const std::vector<float>& actual,
                                              const std::vector<float>& expected)
{
    if (actual.size() != expected.size())
    {
        return ::testing::AssertionFailure() << "sizes " << actual.size() << " and " << expected.size();
    }
    for (size_t i = 0; i < actual.size(); ++i)
    {
        if (!(actual[i] == expected[i]))
        {
            return ::testing::AssertionFailure()
                   << "sample " << i << " is " << actual[i] << ", expected " << expected[i];
        }
    }
    return ::testing::AssertionSuccess();
}

// SameSamples down to the bits, so NaNs, infinities and the signs of zeros count too.
inline ::testing::AssertionResult SameBits(const std::vector<float>& actual,
                                           const std::vector<float>& expected)
{
    if (actual.size() != expected.size())
    {
        return ::testing::AssertionFailure() << "sizes " << actual.size() << " and " << expected.size();
    }
    for (size_t i = 0; i < actual.size(); ++i)
    {
        uint32_t a = 0;
        uint32_t e = 0;
        std::memcpy(&a, &actual[i], sizeof a);
        std::memcpy(&e, &expected[i], sizeof e);
        if (a != e)
        {
            return ::testing::AssertionFailure()
                   << "sample " << i << " has bits " << std::hex << a << ", expected " << e;
        }
    }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult NearSamples(const std::vector<float>& actual,
                                              const std::vector<float>& expected, float tolerance)
{
    if (actual.size() != expected.size())
    {
        return ::testing::AssertionFailure() << "sizes " << actual.size() << " and " << expected.size();
    }
    for (size_t i = 0; i < actual.size(); ++i)
    {
        if (!(std::fabs(actual[i] - expected[i]) <= tolerance))
        {
            return ::testing::AssertionFailure()
                   << "sample " << i << " is " << actual[i] << ", expected " << expected[i];
        }
    }
    return ::testing::AssertionSuccess();
}

inline bool AllFinite(const std::vector<float>& samples)
{
    for (float sample : samples)
    {
        if (!std::isfinite(sample))
        {
            return false;
        }
    }
    return true;
}

} // namespace HalvexTests
