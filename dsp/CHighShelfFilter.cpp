// The high-shelf section.
#include "dsp/CHighShelfFilter.h"

#include "dsp/SectionFormulas.h"

namespace Zindel::Audio::DSP::Filters
{

template class TBiquadSection<CHighShelfFilter, CShelfTuple>;

void CHighShelfFilter::UpdateCoefficients()
{
    const CShelfTuple& tuple = CurrentTuple();
    double sine = 0.0;
    double cosine = 0.0;
    SineCosine(tuple.w, sine, cosine);
    SetCoefficients(Formulas::HighShelfCoefficients(sine, cosine, tuple.s));
}

void AdvanceShelfRamps(CLowShelfFilter& low, CHighShelfFilter& high) noexcept
{
    const bool lowMoved = low.MoveRamp();
    const bool highMoved = high.MoveRamp();
    if (lowMoved && highMoved)
    {
        double lowSine = 0.0;
        double lowCosine = 0.0;
        double highSine = 0.0;
        double highCosine = 0.0;
        const float lowW = low.CurrentTuple().w;
        const float highW = high.CurrentTuple().w;
        if (!low.HasSineCosine(lowW) && !high.HasSineCosine(highW))
        {
            // Both frequencies moved: their sines and cosines in one pass.
            __m128d sine;
            __m128d cosine;
            SinCos(_mm_setr_pd(lowW, highW), sine, cosine);
            low.KeepSineCosine(lowW, _mm_cvtsd_f64(sine), _mm_cvtsd_f64(cosine));
            high.KeepSineCosine(highW, _mm_cvtsd_f64(_mm_unpackhi_pd(sine, sine)),
                                _mm_cvtsd_f64(_mm_unpackhi_pd(cosine, cosine)));
        }
        low.SineCosine(low.CurrentTuple().w, lowSine, lowCosine);
        high.SineCosine(high.CurrentTuple().w, highSine, highCosine);
        CBiquadFilter::CCoefficients lowCoefficients;
        CBiquadFilter::CCoefficients highCoefficients;
        Formulas::ShelfCoefficientsPair(lowSine, lowCosine, low.CurrentTuple().s, highSine, highCosine,
                                        high.CurrentTuple().s, lowCoefficients, highCoefficients);
        low.SetMovedCoefficients(lowCoefficients);
        high.SetMovedCoefficients(highCoefficients);
    }
    else if (lowMoved)
    {
        low.AdvanceRampCoefficients();
    }
    else if (highMoved)
    {
        high.AdvanceRampCoefficients();
    }
}

} // namespace Zindel::Audio::DSP::Filters
