// Sine and cosine by reduction to [-pi/4, pi/4] and Taylor polynomials, for one argument and for runs of
// them, two or four at a time.
#include "dsp/SineCosine.h"

#include "dsp/LaneWidth.h"
#include "dsp/SineCosineLanes.h"

#include <cstdint>

namespace Zindel::Audio::DSP
{

void SinCos(double x, double& s, double& c) noexcept
{
    // The sine is odd: reducing |x| and giving the sine x's sign keeps sin(-x) == -sin(x) and sin(-0) == -0.
    const std::uint64_t argumentSign = BitsOf(x) & kSignBit;
    const double magnitude = FromBits(BitsOf(x) & ~kSignBit);
    const double shifted = Shifted(magnitude);
    double sinPart, cosPart;
    if (shifted == kRoundShifter)
    {
        // |x| <= pi/4: no reduction, quadrant 0, in the domain.
        Evaluate<false>(magnitude, 0.0, sinPart, cosPart);
        s = FromBits(BitsOf(sinPart) ^ argumentSign);
        c = cosPart;
        return;
    }
    double hi, lo;
    Reduce(magnitude, shifted, hi, lo);
    Evaluate<true>(hi, lo, sinPart, cosPart);
    const std::uint64_t quadrant = BitsOf(shifted);
    const std::uint64_t sinBits = BitsOf((quadrant & 1u) ? cosPart : sinPart);
    const std::uint64_t cosBits = BitsOf((quadrant & 1u) ? sinPart : cosPart);
    // Quadrants 2 and 3 negate the sine, 1 and 2 the cosine.
    const std::uint64_t sinSign = ((quadrant << 62) & kSignBit) ^ argumentSign;
    const std::uint64_t cosSign = ((quadrant + 1u) << 62) & kSignBit;
    const bool inDomain = x >= -kSinCosMaxArgument && x <= kSinCosMaxArgument;
    s = inDomain ? FromBits(sinBits ^ sinSign) : FromBits(kQuietNaNBits);
    c = inDomain ? FromBits(cosBits ^ cosSign) : FromBits(kQuietNaNBits);
}

void SinCos(__m128d x, __m128d& s, __m128d& c) noexcept
{
    SinCosVector<__m128d, CTwoWords>(x, s, c);
}

void SinCos(const double* x, double* s, double* c, int count) noexcept
{
    int i = 0;
    if (UsesEightLanes())
    {
        i = SinCosEightLanes(x, s, c, count);
    }
    if (UsesFourLanes())
    {
        i += SinCosFourLanes(x + i, s + i, c + i, count - i);
    }
    i += SinCosRun<__m128d, CTwoWords>(x + i, s + i, c + i, count - i);
    if (i < count)
    {
        SinCos(x[i], s[i], c[i]);
    }
}

} // namespace Zindel::Audio::DSP
