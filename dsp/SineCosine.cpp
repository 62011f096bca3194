// Sine and cosine by reduction to [-pi/4, pi/4] and Taylor polynomials, written once for one lane and two.
#include "dsp/SineCosine.h"

#include <cstdint>
#include <cstring>

namespace Zindel
{
namespace Audio
{
namespace DSP
{

namespace
{

// pi/2 in three parts of 33 bits and a rest: k * each part is exact for |k| < 2^20, so the reduction
// x - k * pi/2 keeps about 150 bits of pi/2 against the cancellation near multiples of pi/2.
constexpr double kPio2Part1 = 0x1.921fb544p+0;
constexpr double kPio2Part2 = 0x1.0b4611a6p-34;
constexpr double kPio2Part3 = 0x1.3198a2ep-69;
constexpr double kPio2Rest = 0x1.b839a252049c1p-104;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
// Adding 1.5 * 2^52 rounds to the nearest integer and leaves it in the low bits of the significand.
constexpr double kRoundShifter = 0x1.8p52;

// Taylor coefficients from the highest power down; the first omitted terms are below 2^-60 of the
// results on [-pi/4, pi/4].
constexpr double kSinTerms[] = {
    1.0 / 355687428096000.0, -1.0 / 1307674368000.0, 1.0 / 6227020800.0, -1.0 / 39916800.0,
    1.0 / 362880.0,          -1.0 / 5040.0,          1.0 / 120.0,        -1.0 / 6.0};
constexpr double kCosTerms[] = {
    -1.0 / 6402373705728000.0, 1.0 / 20922789888000.0, -1.0 / 87178291200.0, 1.0 / 479001600.0,
    -1.0 / 3628800.0,          1.0 / 40320.0,          -1.0 / 720.0,         1.0 / 24.0};

constexpr std::uint64_t kQuietNaNBits = 0x7ff8000000000000ull;
constexpr std::uint64_t kSignBit = 0x8000000000000000ull;

inline double Splat(double, double v) noexcept
{
    return v;
}
inline __m128d Splat(__m128d, double v) noexcept
{
    return _mm_set1_pd(v);
}

// terms[0] z^7 + ... + terms[7] by Estrin's scheme: four independent pairs, then two, then one, so the
// chain of dependent operations is three multiply-adds long instead of seven; z2 = z * z.
template <class V>
V Polynomial(V z, V z2, const double (&terms)[8]) noexcept
{
    const V p0 = Splat(z, terms[6]) * z + Splat(z, terms[7]);
    const V p1 = Splat(z, terms[4]) * z + Splat(z, terms[5]);
    const V p2 = Splat(z, terms[2]) * z + Splat(z, terms[3]);
    const V p3 = Splat(z, terms[0]) * z + Splat(z, terms[1]);
    const V q0 = p1 * z2 + p0;
    const V q1 = p3 * z2 + p2;
    return q1 * (z2 * z2) + q0;
}

// x * 2/pi rounded to an integer k, which ends up in the low bits of the result.
template <class V>
V Shifted(V x) noexcept
{
    return x * Splat(x, kTwoOverPi) + Splat(x, kRoundShifter);
}

// For x >= 0 and shifted = Shifted(x): the reduced argument hi + lo = x - k * pi/2, |hi + lo| <= pi/4
// (plus rounding). V is double or __m128d; every step is one IEEE operation per lane, so both give the
// same bits. For k = 0 every step is exact and gives hi = x, lo = +0.
template <class V>
void Reduce(V x, V shifted, V& hi, V& lo) noexcept
{
    const V k = shifted - Splat(x, kRoundShifter);

    // x - k * part1 is exact (k * part1 is exact and close to x); the next two parts are taken off with
    // their rounding errors kept in lo.
    const V r1 = x - k * Splat(x, kPio2Part1);
    const V w2 = k * Splat(x, kPio2Part2);
    const V h2 = r1 - w2;
    const V b2 = h2 - r1;
    const V e2 = (r1 - (h2 - b2)) - (w2 + b2);
    const V w3 = k * Splat(x, kPio2Part3);
    const V h3 = h2 - w3;
    const V b3 = h3 - h2;
    const V e3 = (h2 - (h3 - b3)) - (w3 + b3);
    const V tail = (e2 + e3) - k * Splat(x, kPio2Rest);
    hi = h3 + tail;
    lo = tail - (hi - h3);
}

// Sine and cosine of hi + lo, |hi + lo| <= pi/4 (plus rounding). Without a low part (lo = +0) the terms
// that carry lo are left out: with lo = +0 they add exactly nothing, so the bits are the same.
template <bool HasLow, class V>
void Evaluate(V hi, V lo, V& sinPart, V& cosPart) noexcept
{
    const V one = Splat(hi, 1.0);
    const V half = Splat(hi, 0.5);
    const V z = hi * hi;
    const V z2 = z * z;

    // sin(hi + lo) = hi + hi^3 * S(z) + lo * cos(hi), with cos(hi) ~ 1 - z/2 enough for lo's size.
    const V sinPoly = Polynomial(z, z2, kSinTerms);
    if constexpr (HasLow)
    {
        sinPart = hi + ((hi * z) * sinPoly + lo * (one - half * z));
    }
    else
    {
        sinPart = hi + (hi * z) * sinPoly;
    }

    // cos(hi + lo) = 1 - hi^2/2 + hi^4 * C(z) - lo * hi. 1 - hi^2/2 is kept in two parts, since near
    // pi/4 its rounding alone would cost most of an ulp; the rounding of hi^2 itself, at most 0.16 ulp of
    // the result after halving, is left in.
    const V halfZ = half * z;
    const V head = one - halfZ;
    const V headError = (one - head) - halfZ;
    const V cosPoly = Polynomial(z, z2, kCosTerms);
    if constexpr (HasLow)
    {
        cosPart = head + (headError + (z2 * cosPoly - lo * hi));
    }
    else
    {
        cosPart = head + (headError + z2 * cosPoly);
    }
}

inline std::uint64_t BitsOf(double v) noexcept
{
    std::uint64_t u;
    std::memcpy(&u, &v, sizeof u);
    return u;
}

inline double FromBits(std::uint64_t u) noexcept
{
    double v;
    std::memcpy(&v, &u, sizeof v);
    return v;
}

} // namespace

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

namespace
{

[[gnu::always_inline]] inline void SinCosLanes(__m128d x, __m128d& s, __m128d& c) noexcept
{
    const __m128i signBit = _mm_set1_epi64x(static_cast<long long>(kSignBit));
    const __m128d argumentSign = _mm_and_pd(x, _mm_castsi128_pd(signBit));
    const __m128d magnitude = _mm_andnot_pd(_mm_castsi128_pd(signBit), x);
    const __m128d shifted = Shifted(magnitude);
    __m128d sinPart, cosPart;
    if (_mm_movemask_pd(_mm_cmpeq_pd(shifted, _mm_set1_pd(kRoundShifter))) == 3)
    {
        // Both lanes within pi/4 of zero: as in the scalar version.
        Evaluate<false>(magnitude, _mm_setzero_pd(), sinPart, cosPart);
        s = _mm_xor_pd(sinPart, argumentSign);
        c = cosPart;
        return;
    }
    __m128d hi, lo;
    Reduce(magnitude, shifted, hi, lo);
    Evaluate<true>(hi, lo, sinPart, cosPart);
    const __m128i quadrant = _mm_castpd_si128(shifted);
    // Bit 0 of the quadrant moved to bit 63, then spread over each 64-bit lane.
    const __m128i oddSign = _mm_slli_epi64(quadrant, 63);
    const __m128d odd =
        _mm_castsi128_pd(_mm_shuffle_epi32(_mm_srai_epi32(oddSign, 31), _MM_SHUFFLE(3, 3, 1, 1)));
    const __m128d sinSign =
        _mm_xor_pd(_mm_castsi128_pd(_mm_and_si128(_mm_slli_epi64(quadrant, 62), signBit)), argumentSign);
    const __m128i nextQuadrant = _mm_add_epi64(quadrant, _mm_set1_epi64x(1));
    const __m128d cosSign = _mm_castsi128_pd(_mm_and_si128(_mm_slli_epi64(nextQuadrant, 62), signBit));
    const __m128d sinValue = _mm_or_pd(_mm_and_pd(odd, cosPart), _mm_andnot_pd(odd, sinPart));
    const __m128d cosValue = _mm_or_pd(_mm_and_pd(odd, sinPart), _mm_andnot_pd(odd, cosPart));
    const __m128d inDomain = _mm_and_pd(_mm_cmpge_pd(x, _mm_set1_pd(-kSinCosMaxArgument)),
                                        _mm_cmple_pd(x, _mm_set1_pd(kSinCosMaxArgument)));
    const __m128d nan = _mm_castsi128_pd(_mm_set1_epi64x(static_cast<long long>(kQuietNaNBits)));
    s = _mm_or_pd(_mm_and_pd(inDomain, _mm_xor_pd(sinValue, sinSign)), _mm_andnot_pd(inDomain, nan));
    c = _mm_or_pd(_mm_and_pd(inDomain, _mm_xor_pd(cosValue, cosSign)), _mm_andnot_pd(inDomain, nan));
}

} // namespace

void SinCos(__m128d x, __m128d& s, __m128d& c) noexcept
{
    SinCosLanes(x, s, c);
}

void SinCos(const double* x, double* s, double* c, int count) noexcept
{
    int i = 0;
    for (; i + 1 < count; i += 2)
    {
        __m128d sine;
        __m128d cosine;
        SinCosLanes(_mm_loadu_pd(x + i), sine, cosine);
        _mm_storeu_pd(s + i, sine);
        _mm_storeu_pd(c + i, cosine);
    }
    if (i < count)
    {
        SinCos(x[i], s[i], c[i]);
    }
}

} // namespace DSP
} // namespace Audio
} // namespace Zindel
