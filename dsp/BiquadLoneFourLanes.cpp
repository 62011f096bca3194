// The lone chain's four-lane loops, compiled for AVX2 and called only on CPUs that have it.
#include "dsp/BiquadLoneLanes.h"

#include <immintrin.h>

#include <cfloat>
#include <cmath>

// Only what follows is compiled for the wider registers.
#include "dsp/VectorTargetAvx2.h"

namespace Zindel::Audio::DSP::Algorithm
{

namespace
{

// At step t lane j runs section j on frame t - j * kLag, from the float its predecessor made kLag steps
// before: the three recursions of a step are independent, and the hand-off between sections (through a
// float, a shift of lanes and back) spreads over kLag steps, shorter than as many recursions. Lane 3 runs
// a section of zero coefficients whose outputs nothing takes.
constexpr int kLag = 3;
constexpr int kFill = 2 * kLag;

struct CLanes
{
    __m256d b0, b1, b2, a1, a2;
};

struct CLaneMemory
{
    __m256d x1, x2, y1, y2;
};

// BiquadStep's products and additions in its order, on every lane, without the flush.
inline __m256d Step(const CLanes& k, CLaneMemory& m, __m256d x)
{
    const __m256d y = _mm256_add_pd(
        _mm256_add_pd(_mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(k.b2, m.x2), _mm256_mul_pd(k.b1, m.x1)),
                                    _mm256_mul_pd(k.a1, m.y1)),
                      _mm256_mul_pd(k.a2, m.y2)),
        _mm256_mul_pd(k.b0, x));
    m.x2 = m.x1;
    m.x1 = x;
    m.y2 = m.y1;
    m.y1 = y;
    return y;
}

CLanes Lanes(const CBiquadCoefficients& first, const CBiquadCoefficients& second,
             const CBiquadCoefficients& third)
{
    return {_mm256_setr_pd(first.b0, second.b0, third.b0, 0.0),
            _mm256_setr_pd(first.b1, second.b1, third.b1, 0.0),
            _mm256_setr_pd(first.b2, second.b2, third.b2, 0.0),
            _mm256_setr_pd(first.a1, second.a1, third.a1, 0.0),
            _mm256_setr_pd(first.a2, second.a2, third.a2, 0.0)};
}

// Fixed coefficients, or a ramp's: frame i's in values[i]. Edge steps ask for frames outside the chunk,
// whose lanes are discarded; the ramp then reads the nearest frame within it.
struct CFixedLanes
{
    CLanes k;
    float gain;

    const CLanes& At(int, int) const { return k; }
    float Gain(int) const { return gain; }
};

struct CRampLanes
{
    const CChainFrame* values;

    CLanes At(int t, int frames) const
    {
        const auto clamp = [frames](int i) { return i < 0 ? 0 : i >= frames ? frames - 1 : i; };
        return Lanes(values[clamp(t)].coefficients[0], values[clamp(t - kLag)].coefficients[1],
                     values[clamp(t - kFill)].coefficients[2]);
    }
    float Gain(int t) const { return values[t].gain; }
};

// The same without the bounds, for the steps where every lane runs a frame of the chunk.
inline const CLanes& InnerAt(const CFixedLanes& lanes, int)
{
    return lanes.k;
}

inline CLanes InnerAt(const CRampLanes& lanes, int t)
{
    return Lanes(lanes.values[t].coefficients[0], lanes.values[t - kLag].coefficients[1],
                 lanes.values[t - kFill].coefficients[2]);
}

template <class TLanes>
bool RunLone(const TLanes& lanes, const CChainLane& lane, CBiquadMemory (&memories)[3], int start, int frames)
{
    const float* in = lane.in + start * lane.inStride;
    const long inStride = lane.inStride;
    alignas(32) float buffer[kLoneChunk];
    CLaneMemory m{_mm256_setr_pd(memories[0].x1, memories[1].x1, memories[2].x1, 0.0),
                  _mm256_setr_pd(memories[0].x2, memories[1].x2, memories[2].x2, 0.0),
                  _mm256_setr_pd(memories[0].y1, memories[1].y1, memories[2].y1, 0.0),
                  _mm256_setr_pd(memories[0].y2, memories[1].y2, memories[2].y2, 0.0)};
    // The outputs of the last kLag steps as floats, the latest first: the earliest feeds the next step.
    __m128 handed[kLag];
    for (__m128& floats : handed)
    {
        floats = _mm_setzero_ps();
    }
    __m128 smallest = _mm_set1_ps(HUGE_VALF);
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    // Lane 0 takes the gained input sample, lanes 1 to 3 the floats of lanes 0 to 2 from kLag steps before.
    const auto inputs = [&](__m128 sample)
    {
        return _mm256_cvtps_pd(
            _mm_move_ss(_mm_castsi128_ps(_mm_slli_si128(_mm_castps_si128(handed[kLag - 1]), 4)), sample));
    };
    const auto gained = [&](int t)
    { return _mm_mul_ss(_mm_load_ss(&in[t * inStride]), _mm_set_ss(lanes.Gain(t))); };
    const auto finish = [&](__m128 floats)
    {
        for (int k = kLag - 1; k > 0; --k)
        {
            handed[k] = handed[k - 1];
        }
        handed[0] = floats;
    };
    // A step that fills or drains the overlap: lanes outside their frames keep their memories, and their
    // outputs count as 1 in the flush test.
    const auto edge = [&](int t)
    {
        const __m128i frame = _mm_sub_epi32(_mm_set1_epi32(t), _mm_setr_epi32(0, kLag, kFill, 1 << 30));
        const __m128i outside = _mm_or_si128(_mm_cmplt_epi32(frame, _mm_setzero_si128()),
                                             _mm_cmpgt_epi32(frame, _mm_set1_epi32(frames - 1)));
        const __m256d keep = _mm256_castsi256_pd(_mm256_cvtepi32_epi64(outside));
        const CLaneMemory old = m;
        const __m256d y = Step(lanes.At(t, frames), m, inputs(t < frames ? gained(t) : _mm_setzero_ps()));
        m = {_mm256_blendv_pd(m.x1, old.x1, keep), _mm256_blendv_pd(m.x2, old.x2, keep),
             _mm256_blendv_pd(m.y1, old.y1, keep), _mm256_blendv_pd(m.y2, old.y2, keep)};
        const __m128 floats = _mm256_cvtpd_ps(y);
        smallest = _mm_min_ps(
            _mm_blendv_ps(_mm_and_ps(floats, magnitude), _mm_set1_ps(1.0f), _mm_castsi128_ps(outside)),
            smallest);
        if (t >= kFill)
        {
            _mm_store_ss(&buffer[t - kFill], _mm_movehl_ps(floats, floats));
        }
        finish(floats);
    };
    const int steps = frames + kFill;
    int t = 0;
    for (; t < kFill; ++t)
    {
        edge(t);
    }
    for (; t < frames; ++t)
    {
        const __m256d y = Step(InnerAt(lanes, t), m, inputs(gained(t)));
        const __m128 floats = _mm256_cvtpd_ps(y);
        // minps passes its second operand on when the first is a NaN, which the flush passes over too.
        smallest = _mm_min_ps(_mm_and_ps(floats, magnitude), smallest);
        _mm_store_ss(&buffer[t - kFill], _mm_movehl_ps(floats, floats));
        finish(floats);
    }
    for (; t < steps; ++t)
    {
        edge(t);
    }
    // An output is flushed exactly when its float lies below a float's normal range.
    if ((_mm_movemask_ps(_mm_cmplt_ps(smallest, _mm_set1_ps(FLT_MIN))) & 7) != 0)
    {
        return false;
    }
    alignas(32) double lanesOut[4][4];
    _mm256_store_pd(lanesOut[0], m.x1);
    _mm256_store_pd(lanesOut[1], m.x2);
    _mm256_store_pd(lanesOut[2], m.y1);
    _mm256_store_pd(lanesOut[3], m.y2);
    for (int index = 0; index < 3; ++index)
    {
        memories[index] = {lanesOut[0][index], lanesOut[1][index], lanesOut[2][index], lanesOut[3][index]};
    }
    float* out = lane.out + start * lane.outStride;
    for (int i = 0; i < frames; ++i)
    {
        out[i * lane.outStride] = buffer[i];
    }
    return true;
}

} // namespace

bool RunLoneFourLanes(const CChainLane& lane, CBiquadMemory (&memories)[3], int start, int frames) noexcept
{
    const CFixedLanes lanes{Lanes(lane.coefficients[0], lane.coefficients[1], lane.coefficients[2]),
                            lane.gain};
    return RunLone(lanes, lane, memories, start, frames);
}

bool RunLoneRampFourLanes(const CChainLane& lane, const CChainFrame* values, CBiquadMemory (&memories)[3],
                          int start, int frames) noexcept
{
    return RunLone(CRampLanes{values}, lane, memories, start, frames);
}

} // namespace Zindel::Audio::DSP::Algorithm

#include "dsp/VectorTargetEnd.h"
