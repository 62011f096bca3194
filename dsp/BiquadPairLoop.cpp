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

// A section's coefficients with the left lane low, the right lane high. They stay in memory and are
// read as operands, so that the registers hold the memories, whose values carry from frame to frame.
struct CPairCoefficients
{
    __m128d b0, b1, b2, a1, a2;
};

// A section's memory, both lanes.
struct CPairMemory
{
    __m128d x1, x2, y1, y2;
};

CPairCoefficients PackCoefficients(const CBiquadCoefficients& l, const CBiquadCoefficients& r)
{
    return {_mm_setr_pd(l.b0, r.b0), _mm_setr_pd(l.b1, r.b1), _mm_setr_pd(l.b2, r.b2),
            _mm_setr_pd(l.a1, r.a1), _mm_setr_pd(l.a2, r.a2)};
}

CPairMemory PackMemory(const CBiquadMemory& l, const CBiquadMemory& r)
{
    return {_mm_setr_pd(l.x1, r.x1), _mm_setr_pd(l.x2, r.x2), _mm_setr_pd(l.y1, r.y1),
            _mm_setr_pd(l.y2, r.y2)};
}

void UnpackMemory(const CPairMemory& m, CBiquadMemory& l, CBiquadMemory& r)
{
    _mm_storel_pd(&l.x1, m.x1);
    _mm_storeh_pd(&r.x1, m.x1);
    _mm_storel_pd(&l.x2, m.x2);
    _mm_storeh_pd(&r.x2, m.x2);
    _mm_storel_pd(&l.y1, m.y1);
    _mm_storeh_pd(&r.y1, m.y1);
    _mm_storel_pd(&l.y2, m.y2);
    _mm_storeh_pd(&r.y2, m.y2);
}

// Below this magnitude a double rounds to a float under FLT_MIN: halfway between the largest subnormal
// float and FLT_MIN, where a tie rounds to FLT_MIN's even significand. Comparing the double itself keeps
// the float conversion out of the test.
const double kFlushBelow = FLT_MIN - 0x1p-150;

// Frames run at a time by the loop without the flush.
constexpr int kChunk = 64;

// Frames of a ramp whose values are computed ahead of their recursions.
constexpr int kRampChunk = 32;

// BiquadStep on both lanes: the same products and additions in the same order. With Flush, outputs that
// round below a float's normal range become exact zeros as the plain loop makes them (a NaN compares
// false and passes on); without it they are kept, which gives the same bits for as long as no output
// would have been flushed. Returns the double output; its float rounding is the plain loop's output.
template <bool Flush>
inline __m128d Step(const CPairCoefficients& k, CPairMemory& m, __m128d x)
{
    __m128d y = _mm_add_pd(_mm_add_pd(_mm_add_pd(_mm_add_pd(_mm_mul_pd(k.b2, m.x2), _mm_mul_pd(k.b1, m.x1)),
                                                 _mm_mul_pd(k.a1, m.y1)),
                                      _mm_mul_pd(k.a2, m.y2)),
                           _mm_mul_pd(k.b0, x));
    if (Flush)
    {
        const __m128d magnitude = _mm_and_pd(y, _mm_castsi128_pd(_mm_set1_epi64x(0x7fffffffffffffffLL)));
        y = _mm_andnot_pd(_mm_cmplt_pd(magnitude, _mm_set1_pd(kFlushBelow)), y);
    }
    m.x2 = m.x1;
    m.x1 = x;
    m.y2 = m.y1;
    m.y1 = y;
    return y;
}

// A double rounded to float precision and widened back, as a float between sections holds it.
inline __m128d ThroughFloat(__m128d v)
{
    return _mm_cvtps_pd(_mm_cvtpd_ps(v));
}

// The magnitude of each lane of v (a NaN stays a NaN, which minpd below passes over).
inline __m128d Magnitude(__m128d v)
{
    return _mm_and_pd(v, _mm_castsi128_pd(_mm_set1_epi64x(0x7fffffffffffffffLL)));
}

// Both lanes' strided samples.
struct CPairSamples
{
    const float* inLeft;
    const float* inRight;
    long inLeftStride;
    long inRightStride;
};

inline __m128d LoadFrame(const CPairSamples& in, const __m128& gain, int i)
{
    const __m128 x = _mm_unpacklo_ps(_mm_load_ss(&in.inLeft[i * in.inLeftStride]),
                                     _mm_load_ss(&in.inRight[i * in.inRightStride]));
    return _mm_cvtps_pd(_mm_mul_ps(x, gain));
}

inline void StoreFrame(__m128 y, float* left, float* right)
{
    _mm_store_ss(left, y);
    _mm_store_ss(right, _mm_shuffle_ps(y, y, 1));
}

} // namespace

// The recursions dominate: the flush would add its test to each of them, so a chunk of frames first runs
// without it into a buffer, keeping the smallest magnitude any section output. Only when that could have
// been flushed (a decay to silence, or silence itself) does the chunk run again from its start with the
// flush, which then gives the plain loop's bits.
void RunChainPair(CChainLane& left, CChainLane& right, int count)
{
    const CPairCoefficients k[3] = {PackCoefficients(left.coefficients[0], right.coefficients[0]),
                                    PackCoefficients(left.coefficients[1], right.coefficients[1]),
                                    PackCoefficients(left.coefficients[2], right.coefficients[2])};
    CPairMemory m[3] = {PackMemory(left.memories[0], right.memories[0]),
                        PackMemory(left.memories[1], right.memories[1]),
                        PackMemory(left.memories[2], right.memories[2])};
    const __m128 gain = _mm_setr_ps(left.gain, right.gain, 0.0f, 0.0f);
    const __m128d flushBelow = _mm_set1_pd(kFlushBelow);
    alignas(16) float buffer[kChunk][4];
    for (int start = 0; start < count; start += kChunk)
    {
        const int frames = count - start < kChunk ? count - start : kChunk;
        const CPairSamples in{left.in + start * left.inStride, right.in + start * right.inStride,
                              left.inStride, right.inStride};
        float* const outLeft = left.out + start * left.outStride;
        float* const outRight = right.out + start * right.outStride;
        const CPairMemory saved[3] = {m[0], m[1], m[2]};
        CPairMemory m0 = m[0];
        CPairMemory m1 = m[1];
        CPairMemory m2 = m[2];
        __m128d smallest = _mm_set1_pd(HUGE_VAL);
        for (int i = 0; i < frames; ++i)
        {
            const __m128d y0 = Step<false>(k[0], m0, LoadFrame(in, gain, i));
            const __m128d y1 = Step<false>(k[1], m1, ThroughFloat(y0));
            const __m128d y2 = Step<false>(k[2], m2, ThroughFloat(y1));
            // minpd passes its second operand on when the first is a NaN.
            smallest =
                _mm_min_pd(_mm_min_pd(Magnitude(y0), _mm_min_pd(Magnitude(y1), Magnitude(y2))), smallest);
            _mm_store_ps(buffer[i], _mm_cvtpd_ps(y2));
        }
        if (_mm_movemask_pd(_mm_cmplt_pd(smallest, flushBelow)) == 0)
        {
            m[0] = m0;
            m[1] = m1;
            m[2] = m2;
            for (int i = 0; i < frames; ++i)
            {
                outLeft[i * left.outStride] = buffer[i][0];
                outRight[i * right.outStride] = buffer[i][1];
            }
            continue;
        }
        m[0] = saved[0];
        m[1] = saved[1];
        m[2] = saved[2];
        for (int i = 0; i < frames; ++i)
        {
            const __m128d y0 = Step<true>(k[0], m[0], LoadFrame(in, gain, i));
            const __m128d y1 = Step<true>(k[1], m[1], ThroughFloat(y0));
            const __m128d y2 = Step<true>(k[2], m[2], ThroughFloat(y1));
            StoreFrame(_mm_cvtpd_ps(y2), &outLeft[i * left.outStride], &outRight[i * right.outStride]);
        }
    }
    for (int index = 0; index < 3; ++index)
    {
        UnpackMemory(m[index], left.memories[index], right.memories[index]);
    }
}

// A ramp's frame values are a chain of their own, independent of the recursions: computing a chunk of
// them first and then running the chunk's recursions lets each part overlap with itself, where frame
// after frame the two would wait on each other.
void RunChainPairRamp(CChainLane& left, CChainLane& right, CChainFrame& frame, int count,
                      FAdvanceChainFrame advance, void* context)
{
    CPairMemory m[3] = {PackMemory(left.memories[0], right.memories[0]),
                        PackMemory(left.memories[1], right.memories[1]),
                        PackMemory(left.memories[2], right.memories[2])};
    // Each frame is set in place by advance, never copied from the one before: a copy would read back
    // values just stored and wait for them to leave the store buffer.
    CChainFrame frames[kRampChunk + 1];
    for (int start = 0; start < count; start += kRampChunk)
    {
        const int chunk = count - start < kRampChunk ? count - start : kRampChunk;
        frames[0] = frame;
        for (int i = 0; i < chunk; ++i)
        {
            advance(context, frames[i + 1]);
        }
        frame = frames[chunk];
        const CPairSamples in{left.in + start * left.inStride, right.in + start * right.inStride,
                              left.inStride, right.inStride};
        float* const outLeft = left.out + start * left.outStride;
        float* const outRight = right.out + start * right.outStride;
        for (int i = 0; i < chunk; ++i)
        {
            const CChainFrame& values = frames[i];
            const CPairCoefficients k[3] = {PackCoefficients(values.coefficients[0], values.coefficients[0]),
                                            PackCoefficients(values.coefficients[1], values.coefficients[1]),
                                            PackCoefficients(values.coefficients[2], values.coefficients[2])};
            const __m128d y0 = Step<true>(k[0], m[0], LoadFrame(in, _mm_set1_ps(values.gain), i));
            const __m128d y1 = Step<true>(k[1], m[1], ThroughFloat(y0));
            const __m128d y2 = Step<true>(k[2], m[2], ThroughFloat(y1));
            StoreFrame(_mm_cvtpd_ps(y2), &outLeft[i * left.outStride], &outRight[i * right.outStride]);
        }
    }
    for (int index = 0; index < 3; ++index)
    {
        UnpackMemory(m[index], left.memories[index], right.memories[index]);
    }
}

#else

void RunChainPairRamp(CChainLane& left, CChainLane& right, CChainFrame& frame, int count,
                      FAdvanceChainFrame advance, void* context)
{
    for (int i = 0; i < count; ++i)
    {
        for (CChainLane* lane : {&left, &right})
        {
            double x = static_cast<double>(lane->in[i * lane->inStride] * frame.gain);
            for (int index = 0; index < 3; ++index)
            {
                x = static_cast<double>(BiquadStep(frame.coefficients[index], lane->memories[index], x));
            }
            lane->out[i * lane->outStride] = static_cast<float>(x);
        }
        advance(context, frame);
    }
}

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
