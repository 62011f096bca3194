// The lone chain's loops with its three sections side by side in one four-lane register.
#pragma once

#include "dsp/BiquadPairLoop.h"

namespace Zindel::Audio::DSP::Algorithm
{

// Frames one call takes at most.
constexpr int kLoneChunk = 512;

// RunChainAlone's work for frames frames (1 to kLoneChunk) of lane, starting at frame start, without the
// flush: false, with the memories and the outputs untouched, when some section's output could have been
// flushed. Only on a CPU with four lanes (CpuHasFourLanes).
bool RunLoneFourLanes(const CChainLane& lane, CBiquadMemory (&memories)[3], int start, int frames) noexcept;

// The same with the gain and coefficients of frame i in values[i] (which holds at least frames entries).
bool RunLoneRampFourLanes(const CChainLane& lane, const CChainFrame* values, CBiquadMemory (&memories)[3],
                          int start, int frames) noexcept;

} // namespace Zindel::Audio::DSP::Algorithm
