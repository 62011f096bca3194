// Accuracy of our sine and cosine against long double references, and the bits of its two- and four-lane
// versions.
#include "dsp/SineCosine.h"

#include "DspTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

using namespace Zindel::Audio::DSP;

namespace
{

// Pi in long double, so that multiples and fractions of pi are formed before rounding to double
// and land on the double nearest the true value.
const long double kPiLong = 3.141592653589793238462643383279502884L;

// Distance of got from the exact value in units of the last place of a double of that size.
long double ErrorInUlps(double got, long double exact)
{
    // An exact zero has no ulp of its own, so any nonzero result is given an infinite error and
    // fails the one-ulp check.
    if (exact == 0.0L)
    {
        return got == 0.0 ? 0.0L : std::numeric_limits<long double>::infinity();
    }
    int exponent = 0;
    // frexp gives the exponent e with |exact| in [2^(e-1), 2^e), and a double there has ulp
    // 2^(e-53); for exact 1.5, e is 1 and the ulp is 2^-52.
    std::frexp(static_cast<double>(std::fabs(exact)), &exponent);
    // The floor of -1074 keeps the ulp at the denormal spacing for results below the normal range.
    const long double ulp = std::ldexp(1.0L, std::max(exponent - 53, -1074));
    // The difference is taken in long double, so the rounding of got is measured rather than lost.
    return std::fabs(static_cast<long double>(got) - exact) / ulp;
}

// Largest sine and cosine errors over a set of arguments, with the argument that gave each.
struct WorstErrors
{
    // Worst errors seen so far, in ulps, and the arguments that gave them; all start at zero.
    long double sinUlps = 0;
    long double cosUlps = 0;
    double sinAt = 0;
    double cosAt = 0;

    void Check(double x)
    {
        double s = 0, c = 0;
        SinCos(x, s, c);
        const long double sinError = ErrorInUlps(s, std::sin(static_cast<long double>(x)));
        const long double cosError = ErrorInUlps(c, std::cos(static_cast<long double>(x)));
        // Written as a negation so that a NaN error, which compares false with everything, is also
        // taken as a new worst.
        if (!(sinError <= sinUlps))
        {
            sinUlps = sinError;
            sinAt = x;
        }
        if (!(cosError <= cosUlps))
        {
            cosUlps = cosError;
            cosAt = x;
        }
    }

    // Strictly below one ulp: a result one whole ulp off fails, and the message names the argument
    // that did worst.
    void ExpectWithinOneUlp() const
    {
        EXPECT_LT(sinUlps, 1.0L) << "sine at " << sinAt;
        EXPECT_LT(cosUlps, 1.0L) << "cosine at " << cosAt;
    }
};

// Raw bits, copied with memcpy, so equality also tells -0.0 from 0.0.
std::uint64_t Bits(double v)
{
    std::uint64_t u;
    std::memcpy(&u, &v, sizeof u);
    return u;
}

} // namespace

TEST(SineCosine, DenseSweepOfHalfTurnIsWithinOneUlp)
{
    // The sections' angles 2 pi f / fs lie in [0, pi].
    constexpr int kSteps = 200000;
    WorstErrors worst;
    // 200001 evenly spaced arguments from 0 to pi inclusive, each formed in long double and
    // rounded once.
    for (int i = 0; i <= kSteps; ++i)
    {
        worst.Check(static_cast<double>(kPiLong * i / kSteps));
    }
    // Pi and pi/2 are also checked as the doubles nearest them, since kPiLong * i / kSteps may
    // round differently.
    worst.Check(static_cast<double>(kPiLong));
    worst.Check(static_cast<double>(kPiLong / 2));
    worst.ExpectWithinOneUlp();
}

TEST(SineCosine, RandomArgumentsOverWholeDomainAreWithinOneUlp)
{
    std::mt19937_64 random(20261212);
    // Uniform over the whole domain, which mostly gives large magnitudes.
    std::uniform_real_distribution<double> linear(-kSinCosMaxArgument, kSinCosMaxArgument);
    // Uniform in the exponent, from 2^-30 up to the largest argument, so each octave of small
    // magnitudes gets as many draws as each octave of large ones.
    std::uniform_real_distribution<double> logMagnitude(-30.0, std::log2(kSinCosMaxArgument));
    WorstErrors worst;
    for (int i = 0; i < 100000; ++i)
    {
        worst.Check(linear(random));
        const double x = std::exp2(logMagnitude(random));
        worst.Check(x);
        worst.Check(-x);
    }
    worst.ExpectWithinOneUlp();
}

TEST(SineCosine, ArgumentsClosestToMultiplesOfHalfPiAreWithinOneUlp)
{
    // Near k pi/2 one result is tiny, and the reduction's cancellation shows in full.
    WorstErrors worst;
    // The number of multiples of pi/2 that fit in the domain; k runs up to its floor.
    const long double maxK = kSinCosMaxArgument / (kPiLong / 2);
    for (long k = 1; k <= static_cast<long>(maxK); ++k)
    {
        const double nearest = static_cast<double>(k * (kPiLong / 2));
        worst.Check(nearest);
        // The neighbours below and above the nearest double, towards zero and towards +huge.
        worst.Check(std::nextafter(nearest, 0.0));
        worst.Check(std::nextafter(nearest, 1e300));
    }
    worst.ExpectWithinOneUlp();
}

TEST(SineCosine, SpecialArgumentsGiveExactOrNaNResults)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double denormal = std::numeric_limits<double>::denorm_min();
    struct Case
    {
        double x;
        double sin;
        double cos;
    };
    const Case cases[] = {
        {0.0, 0.0, 1.0},
        {-0.0, -0.0, 1.0},
        {1e-300, 1e-300, 1.0},
        {-1e-300, -1e-300, 1.0},
        {denormal, denormal, 1.0},
        {1e-9, 1e-9, 1.0},
        {nan, nan, nan},
        {-nan, nan, nan},
        {inf, nan, nan},
        {-inf, nan, nan},
        {std::nextafter(kSinCosMaxArgument, inf), nan, nan},
        {-1e300, nan, nan},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.x);
        double s = 0, c = 0;
        SinCos(test.x, s, c);
        // Where a NaN is expected, only NaN-ness is checked, since neither its sign nor its
        // payload is pinned down.
        if (std::isnan(test.sin))
        {
            EXPECT_TRUE(std::isnan(s));
            EXPECT_TRUE(std::isnan(c));
            continue;
        }
        // Compared bit for bit: the -0.0 case must give -0.0 for sine, and tiny arguments must
        // give exactly x and exactly 1.
        EXPECT_EQ(Bits(test.sin), Bits(s));
        EXPECT_EQ(Bits(test.cos), Bits(c));
    }
}

TEST(SineCosine, ResultsStayWithinUnitRangeAndKeepSymmetry)
{
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> linear(0.0, kSinCosMaxArgument);
    for (int i = 0; i < 100000; ++i)
    {
        // The first 1000 arguments step through [0, pi) in thousandths of pi; the rest are uniform
        // over [0, kSinCosMaxArgument].
        const double x = i < 1000 ? static_cast<double>(kPiLong * i / 1000) : linear(random);
        double s = 0, c = 0, negativeS = 0, negativeC = 0;
        SinCos(x, s, c);
        SinCos(-x, negativeS, negativeC);
        ASSERT_LE(std::fabs(s), 1.0) << x;
        ASSERT_LE(std::fabs(c), 1.0) << x;
        // Oddness of sine and evenness of cosine must hold exactly, to the last bit.
        ASSERT_EQ(Bits(-s), Bits(negativeS)) << x;
        ASSERT_EQ(Bits(c), Bits(negativeC)) << x;
    }
}

TEST(SineCosine, LanesAndRunsGiveTheScalarBitsInEachLane)
{
    std::vector<double> arguments = {0.0,
                                     -0.0,
                                     1e-300,
                                     std::numeric_limits<double>::denorm_min(),
                                     static_cast<double>(kPiLong),
                                     static_cast<double>(kPiLong / 2),
                                     static_cast<double>(kPiLong / 4),
                                     std::nextafter(static_cast<double>(kPiLong / 4), 0.0),
                                     std::nextafter(static_cast<double>(kPiLong / 4), 1.0),
                                     -static_cast<double>(3 * kPiLong / 4),
                                     kSinCosMaxArgument,
                                     -kSinCosMaxArgument,
                                     std::nextafter(kSinCosMaxArgument, 1e300),
                                     std::numeric_limits<double>::quiet_NaN(),
                                     std::numeric_limits<double>::infinity(),
                                     -std::numeric_limits<double>::infinity()};
    std::mt19937_64 random(3);
    std::uniform_real_distribution<double> halfTurn(0.0, static_cast<double>(kPiLong));
    // Within a quarter of pi of zero, where no reduction is needed, in both lanes or one.
    std::uniform_real_distribution<double> eighthTurn(-static_cast<double>(kPiLong / 4),
                                                      static_cast<double>(kPiLong / 4));
    std::uniform_real_distribution<double> linear(-kSinCosMaxArgument, kSinCosMaxArgument);
    for (int i = 0; i < 5000; ++i)
    {
        arguments.push_back(halfTurn(random));
        arguments.push_back(eighthTurn(random));
        arguments.push_back(linear(random));
    }
    // Every argument meets a different neighbour in the other lane, on both sides.
    for (std::size_t i = 0; i < arguments.size(); ++i)
    {
        const double low = arguments[i];
        // The partner index is (7i + 1) mod n. With the 16 listed arguments plus 15000 random
        // ones, n is 15016: argument 0 pairs with 1, argument 2 with 15, and argument 15015 with
        // 15010.
        const double high = arguments[(i * 7 + 1) % arguments.size()];
        SCOPED_TRACE(testing::Message() << low << ", " << high);
        double lanesSin[2], lanesCos[2];
        __m128d s, c;
        // _mm_set_pd takes the high lane first, so low sits in lane 0, which _mm_storeu_pd writes
        // to index 0.
        SinCos(_mm_set_pd(high, low), s, c);
        _mm_storeu_pd(lanesSin, s);
        _mm_storeu_pd(lanesCos, c);
        double scalarSin[2], scalarCos[2];
        SinCos(low, scalarSin[0], scalarCos[0]);
        SinCos(high, scalarSin[1], scalarCos[1]);
        for (int lane = 0; lane < 2; ++lane)
        {
            ASSERT_EQ(Bits(scalarSin[lane]), Bits(lanesSin[lane])) << "lane " << lane;
            ASSERT_EQ(Bits(scalarCos[lane]), Bits(lanesCos[lane])) << "lane " << lane;
        }
    }
    // Runs of them at either lane width: one long run, and short ones that leave every remainder after
    // the groups of four and of two.
    for (const int lanes : DspTests::LaneWidthsToTry())
    {
        const DspTests::CLaneWidthScope width(lanes);
        // Counts 7, 6, 5 and 3 split as 4+2+1, 4+2, 4+1 and 2+1. Each run uses only the first
        // count arguments.
        for (const int count : {static_cast<int>(arguments.size()), 1, 2, 3, 5, 6, 7})
        {
            SCOPED_TRACE(count);
            std::vector<double> runSin(static_cast<std::size_t>(count));
            std::vector<double> runCos(static_cast<std::size_t>(count));
            SinCos(arguments.data(), runSin.data(), runCos.data(), count);
            for (std::size_t i = 0; i < runSin.size(); ++i)
            {
                double scalarSin = 0.0;
                double scalarCos = 0.0;
                SinCos(arguments[i], scalarSin, scalarCos);
                ASSERT_EQ(Bits(scalarSin), Bits(runSin[i])) << arguments[i];
                ASSERT_EQ(Bits(scalarCos), Bits(runCos[i])) << arguments[i];
            }
        }
    }
}
