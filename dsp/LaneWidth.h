// The width of the vector registers that the ramps' batched sines, cosines and coefficients run in, chosen
// once from the CPU.
#pragma once

namespace Zindel::Audio::DSP
{

// The most lanes of doubles the CPU runs at once in the batched functions: 8 with AVX-512 (foundation and
// doubleword-quadword sets), 4 with AVX2, else 2; the wide registers must be enabled by the system.
int CpuLanes() noexcept;

// True when the batched functions run at least four lanes (eight) at a time: the CPU has them and no test
// forced fewer. Every width gives the same bits, since every step is one IEEE operation per lane. Safe on
// the audio thread.
bool UsesFourLanes() noexcept;
bool UsesEightLanes() noexcept;

// For tests: makes the batched functions run at most lanes (2, 4 or 8) at a time; 0 goes back to the
// CPU's choice.
void ForceLanes(int lanes) noexcept;

} // namespace Zindel::Audio::DSP
