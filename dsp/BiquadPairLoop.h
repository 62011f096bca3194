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

} // namespace Zindel::Audio::DSP::Algorithm
