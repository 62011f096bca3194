// A gain and three biquad sections in series over two channels at once, each channel's arithmetic
// exactly that of the plain per-section loops.
#pragma once

#include "dsp/BiquadLoop.h"

namespace Zindel::Audio::DSP::Algorithm
{

// One channel's samples and state for RunChainPair: its strided input and output (they may be the same
// samples at the same stride), its gain factor, and its three sections' coefficients and memories in
// the order they run.
struct CChainLane
{
    const float* in;
    long inStride;
    float* out;
    long outStride;
    float gain;
    CBiquadCoefficients coefficients[3];
    CBiquadMemory memories[3];
};

// Runs count frames (none for a count of 0 or less) of both lanes: each sample is multiplied by its
// lane's gain as a float, then goes through the three sections as BiquadStep takes it, rounded to a
// float between sections, so the outputs and memories are the bits the plain loops give section after
// section. The two lanes sit side by side in one register, so their recursions overlap.
void RunChainPair(CChainLane& left, CChainLane& right, int count);

// RunChainPair's work for one lane alone, with the same bits: its sections overlap across samples.
void RunChainAlone(CChainLane& lane, int count);

// The gain factor and the three sections' coefficients of one frame, shared by both lanes of a ramp.
struct CChainFrame
{
    float gain;
    CBiquadCoefficients coefficients[3];
};

// Frames of a ramp computed at a time, at most.
constexpr int kChainRampChunk = 64;

// Called for the frames of a ramp in order, a run of them at a time (count from 1 to kChainRampChunk), to
// set all of the next count frames' values in frames[0] to frames[count - 1].
using FAdvanceChainFrames = void (*)(void* context, CChainFrame* frames, int count);

// RunChainPair whose gain and coefficients move, the same for both lanes: frame holds the first frame's
// values, and advance sets those of the frames after it (frame holds the values after the last frame on
// return), so they are computed once for both lanes. The lanes' own gain and coefficients are not read.
// Each lane's outputs and memories are the bits of the plain loops run section after section, each with
// its own ramp.
void RunChainPairRamp(CChainLane& left, CChainLane& right, CChainFrame& frame, int count,
                      FAdvanceChainFrames advance, void* context);

// RunChainPairRamp's work for one lane alone, with the same bits: its sections overlap across samples.
void RunChainAloneRamp(CChainLane& lane, CChainFrame& frame, int count, FAdvanceChainFrames advance,
                       void* context);

} // namespace Zindel::Audio::DSP::Algorithm
