// The two-lane chain loop.
#include "dsp/BiquadPairLoop.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Zindel::Audio::DSP::Algorithm
{

#if defined(__SSE2__)

namespace
{

// A section's coefficients and memory with the left lane low, the right lane high.
struct CPairSection
{
    __m128d b0, b1, b2, a1, a2;
    __m128d x1, x2, y1, y2;
};

CPairSection Pack(const CChainLane& left, const CChainLane& right, int index)
{
    const CBiquadCoefficients& l = left.coefficients[index];
    const CBiquadCoefficients& r = right.coefficients[index];
    const CBiquadMemory& ml = left.memories[index];
    const CBiquadMemory& mr = right.memories[index];
    return {_mm_setr_pd(l.b0, r.b0),   _mm_setr_pd(l.b1, r.b1),   _mm_setr_pd(l.b2, r.b2),
            _mm_setr_pd(l.a1, r.a1),   _mm_setr_pd(l.a2, r.a2),   _mm_setr_pd(ml.x1, mr.x1),
            _mm_setr_pd(ml.x2, mr.x2), _mm_setr_pd(ml.y1, mr.y1), _mm_setr_pd(ml.y2, mr.y2)};
}

void Unpack(const CPairSection& section, CChainLane& left, CChainLane& right, int index)
{
    CBiquadMemory& ml = left.memories[index];
    CBiquadMemory& mr = right.memories[index];
    _mm_storel_pd(&ml.x1, section.x1);
    _mm_storeh_pd(&mr.x1, section.x1);
    _mm_storel_pd(&ml.x2, section.x2);
    _mm_storeh_pd(&mr.x2, section.x2);
    _mm_storel_pd(&ml.y1, section.y1);
    _mm_storeh_pd(&mr.y1, section.y1);
    _mm_storel_pd(&ml.y2, section.y2);
    _mm_storeh_pd(&mr.y2, section.y2);
}

// BiquadStep on both lanes: the same products and additions in the same order, then the float
// rounding and the flush of outputs below a float's normal range, lane by lane. Returns the rounded
// output, widened back to double for the next section.
inline __m128d Step(CPairSection& s, __m128d x)
{
    __m128d y = _mm_add_pd(_mm_add_pd(_mm_add_pd(_mm_add_pd(_mm_mul_pd(s.b2, s.x2), _mm_mul_pd(s.b1, s.x1)),
                                                 _mm_mul_pd(s.a1, s.y1)),
                                      _mm_mul_pd(s.a2, s.y2)),
                           _mm_mul_pd(s.b0, x));
    __m128 out = _mm_cvtpd_ps(y);
    const __m128 magnitude = _mm_and_ps(out, _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff)));
    // A NaN compares false, so it passes on as the plain loop passes it on.
    const __m128 tiny = _mm_cmplt_ps(magnitude, _mm_set1_ps(FLT_MIN));
    out = _mm_andnot_ps(tiny, out);
    y = _mm_andnot_pd(_mm_castps_pd(_mm_unpacklo_ps(tiny, tiny)), y);
    s.x2 = s.x1;
    s.x1 = x;
    s.y2 = s.y1;
    s.y1 = y;
    return _mm_cvtps_pd(out);
}

} // namespace

void RunChainPair(CChainLane& left, CChainLane& right, int count)
{
    CPairSection sections[3] = {Pack(left, right, 0), Pack(left, right, 1), Pack(left, right, 2)};
    const __m128 gain = _mm_setr_ps(left.gain, right.gain, 0.0f, 0.0f);
    const float* inLeft = left.in;
    const float* inRight = right.in;
    float* outLeft = left.out;
    float* outRight = right.out;
    for (int i = 0; i < count; ++i)
    {
        const __m128 x =
            _mm_mul_ps(_mm_setr_ps(inLeft[i * left.inStride], inRight[i * right.inStride], 0.0f, 0.0f), gain);
        __m128d v = _mm_cvtps_pd(x);
        v = Step(sections[0], v);
        v = Step(sections[1], v);
        v = Step(sections[2], v);
        const __m128 y = _mm_cvtpd_ps(v);
        _mm_store_ss(&outLeft[i * left.outStride], y);
        _mm_store_ss(&outRight[i * right.outStride], _mm_shuffle_ps(y, y, 1));
    }
    for (int index = 0; index < 3; ++index)
    {
        Unpack(sections[index], left, right, index);
    }
}

#else

void RunChainPair(CChainLane& left, CChainLane& right, int count)
{
    for (CChainLane* lane : {&left, &right})
    {
        for (int i = 0; i < count; ++i)
        {
            double x = static_cast<double>(lane->in[i * lane->inStride] * lane->gain);
            for (int index = 0; index < 3; ++index)
            {
                x = static_cast<double>(BiquadStep(lane->coefficients[index], lane->memories[index], x));
            }
            lane->out[i * lane->outStride] = static_cast<float>(x);
        }
    }
}

#endif

} // namespace Zindel::Audio::DSP::Algorithm
