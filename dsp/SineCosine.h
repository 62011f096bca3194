// Sine and cosine of one or two doubles with the same bits on every x86-64 CPU and C library.
#pragma once

#include <emmintrin.h>

namespace Zindel
{
namespace Audio
{
namespace DSP
{

// Arguments up to this magnitude are reduced exactly enough for results within 1 ulp; beyond it, and for
// NaN and infinities, both results are NaN.
constexpr double kSinCosMaxArgument = 524288.0;

// Sets s = sin(x) and c = cos(x). Pure double arithmetic in a fixed order: no allocation, safe on the
// audio thread.
void SinCos(double x, double& s, double& c) noexcept;

// The same for both lanes of x at once; each lane gets exactly the bits of the scalar version.
void SinCos(__m128d x, __m128d& s, __m128d& c) noexcept;

// The same for count arguments, two at a time: s[i] and c[i] get the scalar version's bits for x[i].
void SinCos(const double* x, double* s, double* c, int count) noexcept;

} // namespace DSP
} // namespace Audio
} // namespace Zindel
