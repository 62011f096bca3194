// The width of the vector registers that the ramps' batched sines, cosines and coefficients run in, chosen
// once from the CPU.
#pragma once

namespace Zindel::Audio::DSP
{

// True when the CPU has the 256-bit registers (AVX2, enabled by the system) that the four-lane versions
// need.
bool CpuHasFourLanes() noexcept;

// True when the batched functions run four lanes at a time: the CPU has them and no test forced two.
// Either width gives the same bits, since every step is one IEEE operation per lane. Safe on the audio
// thread.
bool UsesFourLanes() noexcept;

// For tests: true makes the batched functions run two lanes at a time whatever the CPU, false goes back
// to the CPU's choice.
void ForceTwoLanes(bool force) noexcept;

} // namespace Zindel::Audio::DSP
