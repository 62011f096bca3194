// The steps of the sine and cosine for any number of lanes. Each unit that includes this compiles its own
// copy (everything here has internal linkage), for the instruction set the unit is built for; a unit
// that defines ZINDEL_FOUR_LANES gets the four-lane versions too and must compile them for AVX2; one that
// defines ZINDEL_EIGHT_LANES gets the eight-lane versions and must compile them for AVX-512.
#pragma once

#include "dsp/SineCosine.h"

#include <immintrin.h>

#include <cstdint>
#include <cstring>

namespace Zindel::Audio::DSP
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
#if defined(ZINDEL_FOUR_LANES)
inline __m256d Splat(__m256d, double v) noexcept
{
    return _mm256_set1_pd(v);
}
#endif
#if defined(ZINDEL_EIGHT_LANES)
inline __m512d Splat(__m512d, double v) noexcept
{
    return _mm512_set1_pd(v);
}
#endif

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
// (plus rounding). V is double, __m128d or __m256d; every step is one IEEE operation per lane, so both give
// the same bits. For k = 0 every step is exact and gives hi = x, lo = +0.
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

// Sixty-four-bit lanes as unsigned integers, for the sign and quadrant arithmetic.
using CTwoWords = std::uint64_t __attribute__((vector_size(16)));
#if defined(ZINDEL_FOUR_LANES)
using CFourWords = std::uint64_t __attribute__((vector_size(32)));
#endif
#if defined(ZINDEL_EIGHT_LANES)
using CEightWords = std::uint64_t __attribute__((vector_size(64)));
#endif

inline bool AllLanes(CTwoWords mask) noexcept
{
    return _mm_movemask_pd(reinterpret_cast<__m128d>(mask)) == 3;
}
#if defined(ZINDEL_FOUR_LANES)
inline bool AllLanes(CFourWords mask) noexcept
{
    return _mm256_movemask_pd(reinterpret_cast<__m256d>(mask)) == 15;
}
#endif
#if defined(ZINDEL_EIGHT_LANES)
inline bool AllLanes(CEightWords mask) noexcept
{
    return _mm512_movepi64_mask(reinterpret_cast<__m512i>(mask)) == 0xff;
}
#endif

// The scalar SinCos on every lane of x at once (V a vector of doubles, W of as many 64-bit words): the same
// operations per lane, with the scalar version's branches made masks, so each lane gets its bits.
template <class V, class W>
[[gnu::always_inline]] inline void SinCosVector(V x, V& s, V& c) noexcept
{
    const W bits = reinterpret_cast<W>(x);
    const W argumentSign = bits & kSignBit;
    const V magnitude = reinterpret_cast<V>(bits & ~kSignBit);
    const V shifted = Shifted(magnitude);
    V sinPart, cosPart;
    if (AllLanes(reinterpret_cast<W>(shifted == Splat(x, kRoundShifter))))
    {
        // Every lane within pi/4 of zero: as in the scalar version.
        Evaluate<false>(magnitude, Splat(x, 0.0), sinPart, cosPart);
        s = reinterpret_cast<V>(reinterpret_cast<W>(sinPart) ^ argumentSign);
        c = cosPart;
        return;
    }
    V hi, lo;
    Reduce(magnitude, shifted, hi, lo);
    Evaluate<true>(hi, lo, sinPart, cosPart);
    const W quadrant = reinterpret_cast<W>(shifted);
    const W odd = -(quadrant & 1u);
    const W sinBits = (odd & reinterpret_cast<W>(cosPart)) | (~odd & reinterpret_cast<W>(sinPart));
    const W cosBits = (odd & reinterpret_cast<W>(sinPart)) | (~odd & reinterpret_cast<W>(cosPart));
    // Quadrants 2 and 3 negate the sine, 1 and 2 the cosine.
    const W sinSign = ((quadrant << 62) & kSignBit) ^ argumentSign;
    const W cosSign = ((quadrant + 1u) << 62) & kSignBit;
    const W inDomain = reinterpret_cast<W>(x >= Splat(x, -kSinCosMaxArgument)) &
                       reinterpret_cast<W>(x <= Splat(x, kSinCosMaxArgument));
    s = reinterpret_cast<V>((inDomain & (sinBits ^ sinSign)) | (~inDomain & kQuietNaNBits));
    c = reinterpret_cast<V>((inDomain & (cosBits ^ cosSign)) | (~inDomain & kQuietNaNBits));
}

// SinCosVector over the largest multiple of V's width within count; returns that multiple.
template <class V, class W>
int SinCosRun(const double* x, double* s, double* c, int count) noexcept
{
    constexpr int lanes = static_cast<int>(sizeof(V) / sizeof(double));
    int i = 0;
    for (; i + lanes <= count; i += lanes)
    {
        V angle, sine, cosine;
        std::memcpy(&angle, x + i, sizeof angle);
        SinCosVector<V, W>(angle, sine, cosine);
        std::memcpy(s + i, &sine, sizeof sine);
        std::memcpy(c + i, &cosine, sizeof cosine);
    }
    return i;
}

} // namespace

// SinCos of x[i] into s[i] and c[i], four lanes at a time, for the largest multiple of four frames within
// count; returns that multiple. Only on a CPU with four lanes (CpuLanes).
int SinCosFourLanes(const double* x, double* s, double* c, int count) noexcept;

// The same eight lanes at a time. Only on a CPU with eight lanes (CpuLanes).
int SinCosEightLanes(const double* x, double* s, double* c, int count) noexcept;

} // namespace Zindel::Audio::DSP
