// The two-lane chain loop.
#include "dsp/BiquadPairLoop.h"

#include "dsp/BiquadLoneLanes.h"
#include "dsp/LaneWidth.h"
#include "dsp/TScratch.h"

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

// Frames run at a time by the loop without the flush; a ramp computes as many frames' values ahead.
constexpr int kChunk = kChainRampChunk;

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

// A fixed gain and coefficients for every frame.
struct CFixedFrames
{
    CPairCoefficients coefficients[3];
    __m128 gain;

    const CPairCoefficients& Section(int, int index) const { return coefficients[index]; }
    __m128 Gain(int) const { return gain; }
};

// A ramp's frames, each the same for both lanes.
struct CRampFrames
{
    const CChainFrame* frames;

    CPairCoefficients Section(int i, int index) const
    {
        return PackCoefficients(frames[i].coefficients[index], frames[i].coefficients[index]);
    }
    __m128 Gain(int i) const { return _mm_set1_ps(frames[i].gain); }
};

// Both lanes' strided outputs.
struct CPairOutputs
{
    float* left;
    float* right;
    long leftStride;
    long rightStride;
};

// The recursions dominate: the flush would add its test to each of them, so a chunk of frames (at most
// kChunk) first runs without it into a buffer, keeping the smallest magnitude any section output. Only
// when that could have been flushed (a decay to silence, or silence itself) does the chunk run again from
// its start with the flush, which then gives the plain loop's bits.
// Everything is taken by value: the buffer's stores may alias anything reached through a reference, which
// would then be read again at every frame.
template <class TFrames>
void RunChunk(const TFrames values, CPairMemory (&m)[3], const CPairSamples in, const CPairOutputs out,
              int frames)
{
    alignas(16) float buffer[kChunk][4];
    CPairMemory m0 = m[0];
    CPairMemory m1 = m[1];
    CPairMemory m2 = m[2];
    __m128d smallest = _mm_set1_pd(HUGE_VAL);
    for (int i = 0; i < frames; ++i)
    {
        const __m128d y0 = Step<false>(values.Section(i, 0), m0, LoadFrame(in, values.Gain(i), i));
        const __m128d y1 = Step<false>(values.Section(i, 1), m1, ThroughFloat(y0));
        const __m128d y2 = Step<false>(values.Section(i, 2), m2, ThroughFloat(y1));
        // minpd passes its second operand on when the first is a NaN.
        smallest = _mm_min_pd(_mm_min_pd(Magnitude(y0), _mm_min_pd(Magnitude(y1), Magnitude(y2))), smallest);
        _mm_store_ps(buffer[i], _mm_cvtpd_ps(y2));
    }
    if (_mm_movemask_pd(_mm_cmplt_pd(smallest, _mm_set1_pd(kFlushBelow))) == 0)
    {
        m[0] = m0;
        m[1] = m1;
        m[2] = m2;
        for (int i = 0; i < frames; ++i)
        {
            out.left[i * out.leftStride] = buffer[i][0];
            out.right[i * out.rightStride] = buffer[i][1];
        }
        return;
    }
    for (int i = 0; i < frames; ++i)
    {
        const __m128d y0 = Step<true>(values.Section(i, 0), m[0], LoadFrame(in, values.Gain(i), i));
        const __m128d y1 = Step<true>(values.Section(i, 1), m[1], ThroughFloat(y0));
        const __m128d y2 = Step<true>(values.Section(i, 2), m[2], ThroughFloat(y1));
        StoreFrame(_mm_cvtpd_ps(y2), &out.left[i * out.leftStride], &out.right[i * out.rightStride]);
    }
}

// The fixed chain's chunks on their own: compiled into the loop over chunks, the recursions lose registers
// to it.
[[gnu::noinline]] void RunFixedChunk(const CFixedFrames& values, CPairMemory (&m)[3], const CPairSamples in,
                                     const CPairOutputs out, int frames)
{
    RunChunk(values, m, in, out, frames);
}

CPairSamples InputsFrom(const CChainLane& left, const CChainLane& right, int start)
{
    return {left.in + start * left.inStride, right.in + start * right.inStride, left.inStride,
            right.inStride};
}

CPairOutputs OutputsFrom(const CChainLane& left, const CChainLane& right, int start)
{
    return {left.out + start * left.outStride, right.out + start * right.outStride, left.outStride,
            right.outStride};
}

// A lone channel's sections overlapped across samples: while the first section takes sample t, the
// second takes t - kLag and the third t - 2 * kLag, each from an output its predecessor left in a buffer
// kLag steps before. The three recursions of a step are then independent, and the float hand-off between
// sections is off their paths: a step waits for one section instead of three. The first two sections
// share one register, the third sits in both lanes of another. Each section does Step's arithmetic on the
// same values as the chain loop, so the outputs and memories are its bits.
constexpr int kLag = 4;
// Frames run at a time, fixed and ramping: the steps that fill and drain the overlap are a small part.
constexpr int kAloneChunk = kLoneChunk;
constexpr int kAloneRampChunk = 2 * kChunk;

// The coefficients of the three sections that run at step t, which take the frames t, t - kLag and
// t - 2 * kLag: fixed ones, or a ramp's, each frame the same for every section.
struct CAloneFixed
{
    CPairCoefficients first;
    CPairCoefficients third;
    float gain;

    const CPairCoefficients& First(int, int) const { return first; }
    const CPairCoefficients& Third(int) const { return third; }
    float Gain(int) const { return gain; }
};

struct CAloneRamp
{
    const CChainFrame* frames;

    CPairCoefficients First(int zero, int one) const
    {
        return PackCoefficients(frames[zero].coefficients[0], frames[one].coefficients[1]);
    }
    CPairCoefficients Third(int two) const
    {
        return PackCoefficients(frames[two].coefficients[2], frames[two].coefficients[2]);
    }
    float Gain(int zero) const { return frames[zero].gain; }
};

// Runs a chunk of frames (at most as many as the buffers hold) without the flush; false, with the
// memories, outputs and samples untouched, when some output could have been flushed.
template <class TSections, int Capacity>
bool RunAloneSteps(const TSections k, CPairMemory& mp, CPairMemory& mq, const float* in, long inStride,
                   float* out, long outStride, int frames)
{
    // handed[t + kLag] holds the first two sections' outputs of step t as floats; the kLag before them
    // are the zeros the later sections take before their first frame.
    alignas(16) float handed[Capacity + 3 * kLag][2];
    alignas(16) float buffer[Capacity];
    for (int t = 0; t < kLag; ++t)
    {
        handed[t][0] = 0.0f;
        handed[t][1] = 0.0f;
    }
    CPairMemory p = mp;
    CPairMemory q = mq;
    const auto input = [&](int t)
    {
        const __m128 x = _mm_mul_ss(_mm_load_ss(&in[t * inStride]), _mm_set_ss(k.Gain(t)));
        return _mm_cvtps_pd(x);
    };
    // The first two sections' outputs of kLag steps before, through a float.
    const auto fed = [&](int t)
    { return _mm_cvtps_pd(_mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double*>(handed[t])))); };
    const auto hand = [&](int t, __m128d yp)
    { _mm_storel_pi(reinterpret_cast<__m64*>(handed[t + kLag]), _mm_cvtpd_ps(yp)); };
    // The steps that fill and drain the overlap: a section's lane keeps its memory outside its own
    // frames, and hands on a 1 there, which no section takes and the flush test below passes over.
    const auto edge = [&](int t)
    {
        const auto clamp = [frames](int i) { return i < 0 ? 0 : i >= frames ? frames - 1 : i; };
        const auto keep = [](bool low, bool high)
        { return _mm_castsi128_pd(_mm_set_epi64x(high ? 0 : -1, low ? 0 : -1)); };
        const auto choose = [](__m128d mask, __m128d old, __m128d made)
        { return _mm_or_pd(_mm_and_pd(mask, old), _mm_andnot_pd(mask, made)); };
        const __m128d keepP = keep(t < frames, t >= kLag && t < frames + kLag);
        const __m128d x = t < frames ? input(t) : _mm_setzero_pd();
        const __m128d from = fed(t);
        const CPairMemory oldP = p;
        const CPairMemory oldQ = q;
        const __m128d yp = Step<false>(k.First(clamp(t), clamp(t - kLag)), p, _mm_unpacklo_pd(x, from));
        const __m128d yq = Step<false>(k.Third(clamp(t - 2 * kLag)), q, _mm_unpackhi_pd(from, from));
        p = {choose(keepP, oldP.x1, p.x1), choose(keepP, oldP.x2, p.x2), choose(keepP, oldP.y1, p.y1),
             choose(keepP, oldP.y2, p.y2)};
        hand(t, choose(keepP, _mm_set1_pd(1.0), yp));
        if (t < 2 * kLag)
        {
            q = oldQ;
        }
        else
        {
            _mm_store_ss(&buffer[t - 2 * kLag], _mm_cvtpd_ps(yq));
        }
    };
    const int steps = frames + 2 * kLag;
    int t = 0;
    for (; t < 2 * kLag; ++t)
    {
        edge(t);
    }
    for (; t < frames; ++t)
    {
        const __m128d from = fed(t);
        const __m128d yp = Step<false>(k.First(t, t - kLag), p, _mm_unpacklo_pd(input(t), from));
        const __m128d yq = Step<false>(k.Third(t - 2 * kLag), q, _mm_unpackhi_pd(from, from));
        hand(t, yp);
        _mm_store_ss(&buffer[t - 2 * kLag], _mm_cvtpd_ps(yq));
    }
    for (; t < steps; ++t)
    {
        edge(t);
    }
    // An output rounds below a float's normal range exactly when its float does (a NaN compares false
    // and passes on), so the floats handed on and given out tell whether the flush was needed.
    int tiny = 0;
    const float* handedFloats = handed[kLag];
    for (int i = 0; i < 2 * steps; ++i)
    {
        tiny |= std::fabs(handedFloats[i]) < FLT_MIN;
    }
    for (int i = 0; i < frames; ++i)
    {
        tiny |= std::fabs(buffer[i]) < FLT_MIN;
    }
    if (tiny != 0)
    {
        return false;
    }
    mp = p;
    mq = q;
    for (int i = 0; i < frames; ++i)
    {
        out[i * outStride] = buffer[i];
    }
    return true;
}

[[gnu::noinline]] bool RunAloneFixedChunk(const CAloneFixed& k, CPairMemory& mp, CPairMemory& mq,
                                          const float* in, long inStride, float* out, long outStride,
                                          int frames)
{
    return RunAloneSteps<CAloneFixed, kAloneChunk>(k, mp, mq, in, inStride, out, outStride, frames);
}

// Near a float's normal range the chain loop runs a chunk of at most kChunk frames, with the flush where
// it is needed, beside a copy of this channel that writes into one scratch sample.
template <class TFrames>
void RunBesideCopy(const TFrames& values, CPairMemory& mp, CPairMemory& mq, const float* in, long inStride,
                   float* out, long outStride, int frames)
{
    CBiquadMemory memories[3];
    CBiquadMemory unused;
    UnpackMemory(mp, memories[0], memories[1]);
    UnpackMemory(mq, memories[2], unused);
    CPairMemory m[3];
    for (int index = 0; index < 3; ++index)
    {
        m[index] = PackMemory(memories[index], memories[index]);
    }
    float scratch = 0.0f;
    RunChunk(values, m, CPairSamples{in, in, inStride, inStride}, CPairOutputs{out, &scratch, outStride, 0},
             frames);
    for (int index = 0; index < 3; ++index)
    {
        UnpackMemory(m[index], memories[index], unused);
    }
    mp = PackMemory(memories[0], memories[1]);
    mq = PackMemory(memories[2], memories[2]);
}

void AloneToLane(const CPairMemory& mp, const CPairMemory& mq, CChainLane& lane)
{
    CBiquadMemory unused;
    UnpackMemory(mp, lane.memories[0], lane.memories[1]);
    UnpackMemory(mq, lane.memories[2], unused);
}

// run(mp, mq, in, out) on lane's memories, packed as RunAloneSteps takes them, from frame start; they
// change only when it returns true.
template <class TRun>
bool RunAloneOnLane(CChainLane& lane, int start, TRun run)
{
    CPairMemory mp = PackMemory(lane.memories[0], lane.memories[1]);
    CPairMemory mq = PackMemory(lane.memories[2], lane.memories[2]);
    if (!run(mp, mq, lane.in + start * lane.inStride, lane.out + start * lane.outStride))
    {
        return false;
    }
    AloneToLane(mp, mq, lane);
    return true;
}

// A lone lane's chunks, where run(start, frames) runs one on the lane's memories and outputs; a chunk it
// refuses runs through the chain loop beside a copy, with valuesFrom(part) the values of its frames from
// part on.
template <class TRun, class TValuesFrom>
void RunLoneChunks(CChainLane& lane, int count, int chunk, TRun run, TValuesFrom valuesFrom)
{
    for (int start = 0; start < count; start += chunk)
    {
        const int frames = count - start < chunk ? count - start : chunk;
        if (run(start, frames))
        {
            continue;
        }
        CPairMemory mp = PackMemory(lane.memories[0], lane.memories[1]);
        CPairMemory mq = PackMemory(lane.memories[2], lane.memories[2]);
        for (int part = 0; part < frames; part += kChunk)
        {
            RunBesideCopy(valuesFrom(start + part), mp, mq, lane.in + (start + part) * lane.inStride,
                          lane.inStride, lane.out + (start + part) * lane.outStride, lane.outStride,
                          frames - part < kChunk ? frames - part : kChunk);
        }
        AloneToLane(mp, mq, lane);
    }
}

} // namespace

void RunChainPair(CChainLane& left, CChainLane& right, int count)
{
    CPairMemory m[3] = {PackMemory(left.memories[0], right.memories[0]),
                        PackMemory(left.memories[1], right.memories[1]),
                        PackMemory(left.memories[2], right.memories[2])};
    const CFixedFrames values{{PackCoefficients(left.coefficients[0], right.coefficients[0]),
                               PackCoefficients(left.coefficients[1], right.coefficients[1]),
                               PackCoefficients(left.coefficients[2], right.coefficients[2])},
                              _mm_setr_ps(left.gain, right.gain, 0.0f, 0.0f)};
    for (int start = 0; start < count; start += kChunk)
    {
        const int frames = count - start < kChunk ? count - start : kChunk;
        RunFixedChunk(values, m, InputsFrom(left, right, start), OutputsFrom(left, right, start), frames);
    }
    for (int index = 0; index < 3; ++index)
    {
        UnpackMemory(m[index], left.memories[index], right.memories[index]);
    }
}

void RunChainAlone(CChainLane& lane, int count)
{
    const CAloneFixed k{PackCoefficients(lane.coefficients[0], lane.coefficients[1]),
                        PackCoefficients(lane.coefficients[2], lane.coefficients[2]), lane.gain};
    const CFixedFrames values{{PackCoefficients(lane.coefficients[0], lane.coefficients[0]),
                               PackCoefficients(lane.coefficients[1], lane.coefficients[1]),
                               PackCoefficients(lane.coefficients[2], lane.coefficients[2])},
                              _mm_setr_ps(lane.gain, lane.gain, 0.0f, 0.0f)};
    const bool fourLanes = UsesFourLanes();
    RunLoneChunks(
        lane, count, kAloneChunk,
        [&](int start, int frames)
        {
            if (fourLanes)
            {
                return RunLoneFourLanes(lane, lane.memories, start, frames);
            }
            return RunAloneOnLane(
                lane, start,
                [&](CPairMemory& mp, CPairMemory& mq, const float* in, float* out)
                { return RunAloneFixedChunk(k, mp, mq, in, lane.inStride, out, lane.outStride, frames); });
        },
        [&values](int) { return values; });
}

void RunChainAloneRamp(CChainLane& lane, CChainFrame& frame, int count, FAdvanceChainFrames advance,
                       void* context)
{
    TScratch<CChainFrame, kAloneRampChunk + 1> room;
    CChainFrame* const frames = room.Data();
    int first = 0;
    const bool fourLanes = UsesFourLanes();
    RunLoneChunks(
        lane, count, kAloneRampChunk,
        [&](int start, int chunk)
        {
            first = start;
            frames[0] = frame;
            for (int done = 0; done < chunk; done += kChunk)
            {
                advance(context, frames + 1 + done, chunk - done < kChunk ? chunk - done : kChunk);
            }
            frame = frames[chunk];
            if (fourLanes)
            {
                return RunLoneRampFourLanes(lane, frames, lane.memories, start, chunk);
            }
            return RunAloneOnLane(lane, start,
                                  [&](CPairMemory& mp, CPairMemory& mq, const float* in, float* out)
                                  {
                                      return RunAloneSteps<CAloneRamp, kAloneRampChunk>(
                                          CAloneRamp{frames}, mp, mq, in, lane.inStride, out, lane.outStride,
                                          chunk);
                                  });
        },
        [&](int from) { return CRampFrames{frames + (from - first)}; });
}

// A ramp's frame values are a chain of their own, independent of the recursions: computing a chunk of
// them first and then running the chunk's recursions lets each part overlap with itself, where frame
// after frame the two would wait on each other.
void RunChainPairRamp(CChainLane& left, CChainLane& right, CChainFrame& frame, int count,
                      FAdvanceChainFrames advance, void* context)
{
    CPairMemory m[3] = {PackMemory(left.memories[0], right.memories[0]),
                        PackMemory(left.memories[1], right.memories[1]),
                        PackMemory(left.memories[2], right.memories[2])};
    TScratch<CChainFrame, kChunk + 1> room;
    CChainFrame* const frames = room.Data();
    for (int start = 0; start < count; start += kChunk)
    {
        const int chunk = count - start < kChunk ? count - start : kChunk;
        frames[0] = frame;
        advance(context, frames + 1, chunk);
        frame = frames[chunk];
        RunChunk(CRampFrames{frames}, m, InputsFrom(left, right, start), OutputsFrom(left, right, start),
                 chunk);
    }
    for (int index = 0; index < 3; ++index)
    {
        UnpackMemory(m[index], left.memories[index], right.memories[index]);
    }
}

#else

void RunChainPairRamp(CChainLane& left, CChainLane& right, CChainFrame& frame, int count,
                      FAdvanceChainFrames advance, void* context)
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
        advance(context, &frame, 1);
    }
}

void RunChainAloneRamp(CChainLane& lane, CChainFrame& frame, int count, FAdvanceChainFrames advance,
                       void* context)
{
    for (int i = 0; i < count; ++i)
    {
        double x = static_cast<double>(lane.in[i * lane.inStride] * frame.gain);
        for (int index = 0; index < 3; ++index)
        {
            x = static_cast<double>(BiquadStep(frame.coefficients[index], lane.memories[index], x));
        }
        lane.out[i * lane.outStride] = static_cast<float>(x);
        advance(context, &frame, 1);
    }
}

void RunChainAlone(CChainLane& lane, int count)
{
    for (int i = 0; i < count; ++i)
    {
        double x = static_cast<double>(lane.in[i * lane.inStride] * lane.gain);
        for (int index = 0; index < 3; ++index)
        {
            x = static_cast<double>(BiquadStep(lane.coefficients[index], lane.memories[index], x));
        }
        lane.out[i * lane.outStride] = static_cast<float>(x);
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
