// The eight-lane runs of coefficients, compiled for AVX-512 and called only on CPUs that have it.
#include "dsp/CoefficientRuns.h"

#include <immintrin.h>

// Only what follows is compiled for the wider registers.
#include "dsp/VectorTargetAvx512.h"

#include "dsp/CoefficientRunsLanes.h"

namespace Zindel::Audio::DSP::Filters::Formulas
{

namespace
{

// Stores lane j of k as frame i + j's coefficients, four frames at a time.
inline void Store(const TCoefficientLanes<CEightLanes>& k, CCoefficientsRun out, int i)
{
    Store(TCoefficientLanes<CFourLanes>{_mm512_castpd512_pd256(k.b0), _mm512_castpd512_pd256(k.b1),
                                        _mm512_castpd512_pd256(k.b2), _mm512_castpd512_pd256(k.a1),
                                        _mm512_castpd512_pd256(k.a2)},
          out, i);
    Store(TCoefficientLanes<CFourLanes>{_mm512_extractf64x4_pd(k.b0, 1), _mm512_extractf64x4_pd(k.b1, 1),
                                        _mm512_extractf64x4_pd(k.b2, 1), _mm512_extractf64x4_pd(k.a1, 1),
                                        _mm512_extractf64x4_pd(k.a2, 1)},
          out, i + 4);
}

} // namespace

int PeakCoefficientsEightLanes(const double* sines, const double* cosines, CValuesRun h, CValuesRun A,
                               int count, CCoefficientsRun out) noexcept
{
    return PeakRun<CEightLanes>(sines, cosines, h, A, count, out);
}

int ShelfCoefficientsEightLanes(const double* lowSines, const double* lowCosines, CValuesRun lowS,
                                const double* highSines, const double* highCosines, CValuesRun highS,
                                int count, CCoefficientsRun low, CCoefficientsRun high) noexcept
{
    return ShelfRun<CEightLanes>(lowSines, lowCosines, lowS, highSines, highCosines, highS, count, low, high);
}

} // namespace Zindel::Audio::DSP::Filters::Formulas

#include "dsp/VectorTargetEnd.h"
