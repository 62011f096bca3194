// The four-lane runs of coefficients, compiled for AVX2 and called only on CPUs that have it.
#include "dsp/CoefficientRuns.h"

#include <immintrin.h>

// Only what follows is compiled for the wider registers.
#include "dsp/VectorTargetAvx2.h"

#include "dsp/CoefficientRunsLanes.h"

namespace Zindel::Audio::DSP::Filters::Formulas
{

int PeakCoefficientsFourLanes(const double* sines, const double* cosines, CValuesRun h, CValuesRun A,
                              int count, CCoefficientsRun out) noexcept
{
    return PeakRun<CFourLanes>(sines, cosines, h, A, count, out);
}

int ShelfCoefficientsFourLanes(const double* lowSines, const double* lowCosines, CValuesRun lowS,
                               const double* highSines, const double* highCosines, CValuesRun highS,
                               int count, CCoefficientsRun low, CCoefficientsRun high) noexcept
{
    return ShelfRun<CFourLanes>(lowSines, lowCosines, lowS, highSines, highCosines, highS, count, low, high);
}

} // namespace Zindel::Audio::DSP::Filters::Formulas

#include "dsp/VectorTargetEnd.h"
