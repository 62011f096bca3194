// The runs of coefficients: the eight- and four-lane versions where the CPU has them, then pairs, then one.
#include "dsp/CoefficientRuns.h"

#include "dsp/LaneWidth.h"
#include "dsp/SectionFormulas.h"

namespace Zindel::Audio::DSP::Filters::Formulas
{

void PeakCoefficientsRun(const double* sines, const double* cosines, CValuesRun h, CValuesRun A, int count,
                         CCoefficientsRun out) noexcept
{
    // The widest path goes first and returns how many frames it finished, a multiple of eight;
    // each narrower path then starts at i and covers only what is left.
    int i = UsesEightLanes() ? PeakCoefficientsEightLanes(sines, cosines, h, A, count, out) : 0;
    if (UsesFourLanes())
    {
        // Given the count - i frames left it finishes a multiple of four, so at most three frames
        // reach the pairs.
        i += PeakCoefficientsFourLanes(sines + i, cosines + i, h.From(i), A.From(i), count - i, out.From(i));
    }
    // Two frames at a time from unaligned SSE2 loads of sines and cosines; e.g. three frames left
    // give one pair and then the single frame below.
    for (; i + 1 < count; i += 2)
    {
        PeakCoefficientsPair(_mm_loadu_pd(sines + i), _mm_loadu_pd(cosines + i), h[i], A[i], h[i + 1],
                             A[i + 1], out[i], out[i + 1]);
    }
    // An odd remainder leaves one frame, done with the scalar formula.
    if (i < count)
    {
        out[i] = PeakCoefficients(sines[i], cosines[i], h[i], A[i]);
    }
}

void ShelfCoefficientsRun(const double* lowSines, const double* lowCosines, CValuesRun lowS,
                          const double* highSines, const double* highCosines, CValuesRun highS, int count,
                          CCoefficientsRun low, CCoefficientsRun high) noexcept
{
    int i = UsesEightLanes() ? ShelfCoefficientsEightLanes(lowSines, lowCosines, lowS, highSines, highCosines,
                                                           highS, count, low, high)
                             : 0;
    if (UsesFourLanes())
    {
        i += ShelfCoefficientsFourLanes(lowSines + i, lowCosines + i, lowS.From(i), highSines + i,
                                        highCosines + i, highS.From(i), count - i, low.From(i), high.From(i));
    }
    // The shelf tail goes one frame at a time, each call writing both that frame's low and high
    // coefficients.
    for (; i < count; ++i)
    {
        ShelfCoefficientsPair(lowSines[i], lowCosines[i], lowS[i], highSines[i], highCosines[i], highS[i],
                              low[i], high[i]);
    }
}

} // namespace Zindel::Audio::DSP::Filters::Formulas
