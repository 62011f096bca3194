// The sections' coefficients over runs of frames, four frames at a time where the CPU allows and two
// otherwise, each frame's the bits of the section's own formula.
#pragma once

#include "dsp/CBiquadFrequencyResponse.h"

#include <cstddef>

namespace Zindel::Audio::DSP::Filters::Formulas
{

using Algorithm::CBiquadCoefficients;

// A run of frames' values of one parameter: frame i's is first[i * stride].
struct CValuesRun
{
    const float* first;
    int stride;

    float operator[](int i) const { return first[i * stride]; }
    // The run from frame i on.
    CValuesRun From(int i) const { return {first + i * stride, stride}; }
};

// Where a run of frames' coefficients go: frame i's lie stride bytes after frame i - 1's, so that each
// frame's can sit in a larger record of the frame.
struct CCoefficientsRun
{
    CBiquadCoefficients* first;
    std::ptrdiff_t stride;

    CBiquadCoefficients& operator[](int i) const
    {
        return *reinterpret_cast<CBiquadCoefficients*>(reinterpret_cast<char*>(first) + i * stride);
    }
    // The run from frame i on.
    CCoefficientsRun From(int i) const { return {&(*this)[i], stride}; }
};

// Sets out[i] to PeakCoefficients(sines[i], cosines[i], h[i], A[i]) for i below count. Safe on the audio
// thread.
void PeakCoefficientsRun(const double* sines, const double* cosines, CValuesRun h, CValuesRun A, int count,
                         CCoefficientsRun out) noexcept;

// Sets low[i] to LowShelfCoefficients(lowSines[i], lowCosines[i], lowS[i]) and high[i] to
// HighShelfCoefficients of the high values, for i below count. Safe on the audio thread.
void ShelfCoefficientsRun(const double* lowSines, const double* lowCosines, CValuesRun lowS,
                          const double* highSines, const double* highCosines, CValuesRun highS, int count,
                          CCoefficientsRun low, CCoefficientsRun high) noexcept;

// The runs above, four lanes at a time, over the largest multiple of four frames within count; they return
// that multiple. Only on a CPU with four lanes (CpuLanes).
int PeakCoefficientsFourLanes(const double* sines, const double* cosines, CValuesRun h, CValuesRun A,
                              int count, CCoefficientsRun out) noexcept;
int ShelfCoefficientsFourLanes(const double* lowSines, const double* lowCosines, CValuesRun lowS,
                               const double* highSines, const double* highCosines, CValuesRun highS,
                               int count, CCoefficientsRun low, CCoefficientsRun high) noexcept;

// The same eight lanes at a time, over the largest multiple of eight frames. Only on a CPU with eight
// lanes.
int PeakCoefficientsEightLanes(const double* sines, const double* cosines, CValuesRun h, CValuesRun A,
                               int count, CCoefficientsRun out) noexcept;
int ShelfCoefficientsEightLanes(const double* lowSines, const double* lowCosines, CValuesRun lowS,
                                const double* highSines, const double* highCosines, CValuesRun highS,
                                int count, CCoefficientsRun low, CCoefficientsRun high) noexcept;

} // namespace Zindel::Audio::DSP::Filters::Formulas
