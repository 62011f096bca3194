// The sections' formulas checked without running a filter: against the textbook shelf and peak
// formulas computed independently in extended precision, and against the sections that use them.
#include "DspTestSupport.h"

#include "dsp/CPeakFilter.h"
#include "dsp/CoefficientRuns.h"
#include "dsp/SectionFormulas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

namespace
{

using namespace Zindel::Audio::DSP;
using namespace Zindel::Audio::DSP::Filters;
using DspTests::ESection;
using DspTests::Textbook;
using Zindel::Audio::DSP::Algorithm::CBiquadCoefficients;

// One section to compute. The bandwidth is used only by peaks and is left at 0 for shelves.
struct CFormulaCase
{
    const char* name;
    ESection kind;
    double rate;
    float frequency;
    float bandwidth; // octaves, peak only
    float gain;      // dB
};

// The cases reach the parameter ends: ±40 dB, 20 Hz, 0.01 and 5 octaves, and 11000 Hz at a 22050
// Hz rate, just below half the rate. One case is a flat 0 dB shelf.
const CFormulaCase kCases[] = {
    {"low shelf +12 dB at 500 Hz", ESection::kLowShelf, 44100.0, 500.0f, 0.0f, 12.0f},
    {"low shelf -40 dB at 20 Hz", ESection::kLowShelf, 48000.0, 20.0f, 0.0f, -40.0f},
    {"low shelf +40 dB near half the rate", ESection::kLowShelf, 22050.0, 11000.0f, 0.0f, 40.0f},
    {"high shelf +12 dB at 500 Hz", ESection::kHighShelf, 44100.0, 500.0f, 0.0f, 12.0f},
    {"high shelf -17 dB at 8 kHz", ESection::kHighShelf, 96000.0, 8000.0f, 0.0f, -17.0f},
    {"high shelf 0 dB at 1 kHz", ESection::kHighShelf, 44100.0, 1000.0f, 0.0f, 0.0f},
    {"peak +6 dB at 1 kHz, 1 octave", ESection::kPeak, 44100.0, 1000.0f, 1.0f, 6.0f},
    {"peak -40 dB at 748 Hz, 0.01 octave", ESection::kPeak, 44100.0, 748.0f, 0.01f, -40.0f},
    {"peak +23 dB at 472 Hz, 1.31 octaves", ESection::kPeak, 192000.0, 472.0f, 1.31f, 23.0f},
    {"peak +40 dB at 15 kHz, 5 octaves", ESection::kPeak, 44100.0, 15000.0f, 5.0f, 40.0f},
};

float AngularFrequency(const CFormulaCase& c)
{
    // The angle in radians per sample is 2π·f/rate, computed in double and then rounded once to
    // float. For example, 1000 Hz at 44100 Hz gives about 0.142475.
    return static_cast<float>(6.283185307179586 / c.rate * static_cast<double>(c.frequency));
}

// Returns the formula a section of the case's kind is expected to use. Shelves take the s of their
// CShelfTuple. A peak takes the w, h and A that CPeakTuple::Make returns, not the caller's w.
CBiquadCoefficients FormulaOf(const CFormulaCase& c)
{
    const float w = AngularFrequency(c);
    switch (c.kind)
    {
    case ESection::kLowShelf:
        return Formulas::LowShelfCoefficients(w, CShelfTuple::Make(w, c.gain).s);
    case ESection::kHighShelf:
        return Formulas::HighShelfCoefficients(w, CShelfTuple::Make(w, c.gain).s);
    case ESection::kPeak:
        // The peak leaves the switch, so the peak formula follows the switch and the function
        // always reaches a return.
        break;
    }
    const CPeakTuple tuple = CPeakTuple::Make(w, c.bandwidth, c.gain);
    return Formulas::PeakCoefficients(tuple.w, tuple.h, tuple.A);
}

TEST(SectionFormulas, CoefficientsMatchTheTextbookFormulas)
{
    for (const CFormulaCase& c : kCases)
    {
        SCOPED_TRACE(c.name);
        const float w = AngularFrequency(c);
        float amplitude = 0.0f;
        float root = 0.0f;
        float h = 0.0f;
        // The textbook reference is given an amplitude either way. For a peak, A comes from the
        // tuple and root stays 0. For a shelf, A = s², and s is also passed as root.
        if (c.kind == ESection::kPeak)
        {
            const CPeakTuple tuple = CPeakTuple::Make(w, c.bandwidth, c.gain);
            amplitude = tuple.A;
            h = tuple.h;
        }
        else
        {
            root = CShelfTuple::Make(w, c.gain).s;
            amplitude = root * root;
        }
        const CBiquadCoefficients expected = Textbook(c.kind, w, h, amplitude, root);
        const CBiquadCoefficients actual = FormulaOf(c);
        // The largest coefficients are near 100: a few units of their last place.
        EXPECT_TRUE(DspTests::CoefficientsNear(actual, expected, 1e-12));
    }
}

TEST(SectionFormulas, SectionsTakeTheirCoefficientsFromTheFormulasBitForBit)
{
    for (const CFormulaCase& c : kCases)
    {
        SCOPED_TRACE(c.name);
        const CBiquadCoefficients expected = FormulaOf(c);
        // The values are in each section's parameter order: frequency, bandwidth, gain for a peak,
        // and frequency, gain for a shelf.
        const std::vector<float> values = c.kind == ESection::kPeak
                                              ? std::vector<float>{c.frequency, c.bandwidth, c.gain}
                                              : std::vector<float>{c.frequency, c.gain};
        const CBiquadCoefficients actual = DspTests::MakeSection(c.kind, c.rate, values)->GetCoefficients();
        // memcmp compares bytes. Any difference in rounding, and even +0 against -0, which
        // EXPECT_EQ on doubles would accept, fails the test.
        EXPECT_EQ(std::memcmp(&actual, &expected, sizeof(expected)), 0);
    }
}

// The side by side shelves derive the high shelf from the low shelf's formulas; every product and
// quotient must still round exactly as in the high shelf's own.
TEST(SectionFormulas, ShelvesSideBySideGiveEachShelfsOwnBits)
{
    struct CPairCase
    {
        const char* name;
        float lowW;
        float lowGain;
        float highW;
        float highGain;
    };
    // 3.1387 lies just below π, and 0.0028 is near the low end. The quarter-rate angle 1.5707964
    // is π/2 rounded to float, where the cosine is of order 1e-8.
    const CPairCase cases[] = {
        {"ordinary", 0.06f, 6.0f, 0.2f, -4.0f},
        {"range limits", 0.0028f, -40.0f, 3.1387f, 40.0f},
        {"flat shelves", 0.5f, 0.0f, 1.0f, 0.0f},
        {"a quarter of the rate, where the cosine is near zero", 1.5707964f, 40.0f, 1.5707964f, -40.0f},
        {"same shelf frequency, opposite gains", 0.3f, 12.0f, 0.3f, -12.0f},
    };
    for (const CPairCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const float lowS = CShelfTuple::Make(c.lowW, c.lowGain).s;
        const float highS = CShelfTuple::Make(c.highW, c.highGain).s;
        CBiquadCoefficients low;
        CBiquadCoefficients high;
        // The pair is given sines and cosines from std::sin and std::cos of the widened angles,
        // while the single formulas take only the angle. Equal bits therefore also need both
        // routes to start from the same sine and cosine.
        Formulas::ShelfCoefficientsPair(
            std::sin(static_cast<double>(c.lowW)), std::cos(static_cast<double>(c.lowW)), lowS,
            std::sin(static_cast<double>(c.highW)), std::cos(static_cast<double>(c.highW)), highS, low, high);
        const CBiquadCoefficients expectedLow = Formulas::LowShelfCoefficients(c.lowW, lowS);
        const CBiquadCoefficients expectedHigh = Formulas::HighShelfCoefficients(c.highW, highS);
        EXPECT_EQ(std::memcmp(&low, &expectedLow, sizeof(low)), 0);
        EXPECT_EQ(std::memcmp(&high, &expectedHigh, sizeof(high)), 0);
    }
}

// Two peaks side by side, each from its own sine, cosine, bandwidth and gain, as two frames of a ramp
// take them.
TEST(SectionFormulas, PeaksSideBySideGiveEachPeaksOwnBits)
{
    struct CPeakCase
    {
        float w;
        float bandwidth;
        float gain;
    };
    const CPeakCase peaks[] = {
        {0.1f, 1.5f, 6.0f}, {0.0028f, 0.01f, -40.0f}, {3.1387f, 5.0f, 40.0f}, {1.5707964f, 1.0f, 0.0f}};
    for (const CPeakCase& first : peaks)
    {
        for (const CPeakCase& second : peaks)
        {
            SCOPED_TRACE(testing::Message() << first.w << " and " << second.w);
            const CPeakTuple a = CPeakTuple::Make(first.w, first.bandwidth, first.gain);
            const CPeakTuple b = CPeakTuple::Make(second.w, second.bandwidth, second.gain);
            double sines[2];
            double cosines[2];
            // The sines are taken of the tuple's w, the same angle the single PeakCoefficients
            // call below receives.
            SinCos(static_cast<double>(a.w), sines[0], cosines[0]);
            SinCos(static_cast<double>(b.w), sines[1], cosines[1]);
            CBiquadCoefficients actualA;
            CBiquadCoefficients actualB;
            // _mm_loadu_pd loads the two doubles unaligned, with element 0, the first peak, in the
            // low lane. Plain local arrays need not be 16-byte aligned.
            Formulas::PeakCoefficientsPair(_mm_loadu_pd(sines), _mm_loadu_pd(cosines), a.h, a.A, b.h, b.A,
                                           actualA, actualB);
            const CBiquadCoefficients expectedA = Formulas::PeakCoefficients(a.w, a.h, a.A);
            const CBiquadCoefficients expectedB = Formulas::PeakCoefficients(b.w, b.h, b.A);
            EXPECT_EQ(std::memcmp(&actualA, &expectedA, sizeof(actualA)), 0);
            EXPECT_EQ(std::memcmp(&actualB, &expectedB, sizeof(actualB)), 0);
        }
    }
}

// Runs of frames go four at a time where the CPU allows, then two, then one: every frame, wherever it
// falls in a group and at either width, gets the bits of its own formula, and nothing else in the record
// that holds a frame's coefficients, nor any record after the run, is written.
TEST(SectionFormulas, RunsGiveEveryFrameItsOwnBitsAtEitherLaneWidth)
{
    struct CFrameValues
    {
        float w;
        float bandwidth;
        float gain;
    };
    // Frames cycle through these, so that every group of lanes mixes them.
    const CFrameValues values[] = {{0.1f, 1.5f, 6.0f},
                                   {0.0028f, 0.01f, -40.0f},
                                   {3.1387f, 5.0f, 40.0f},
                                   {1.5707964f, 1.0f, 0.0f},
                                   {0.3f, 0.5f, -12.0f}};
    // Five value sets, so with lanes of 2 or 4 the sets shift from one group to the next.
    constexpr int kValues = static_cast<int>(std::size(values));
    // A frame's coefficients inside a larger record, as a ramp's frames hold those of several sections.
    struct CRecord
    {
        // Sentinels around the coefficients. 99 in every coefficient shows whether any record the
        // run should not write was touched.
        float before = 7.0f;
        CBiquadCoefficients k{99.0, 99.0, 99.0, 99.0, 99.0};
        double after = -3.0;
    };
    const auto same = [](const CBiquadCoefficients& a, const CBiquadCoefficients& b)
    { return std::memcmp(&a, &b, sizeof(a)) == 0; };
    for (const int lanes : DspTests::LaneWidthsToTry())
    {
        const DspTests::CLaneWidthScope width(lanes);
        // The counts cover a single frame, every remainder after groups of four and two (for
        // example 7 = 4 + 2 + 1 and 11 = 4 + 4 + 2 + 1), and a long run of 64.
        for (const int count : {1, 2, 3, 4, 5, 6, 7, 8, 11, 64})
        {
            SCOPED_TRACE(testing::Message() << count << " frames");
            std::vector<CPeakTuple> peaks;
            std::vector<CShelfTuple> lows;
            std::vector<CShelfTuple> highs;
            std::vector<double> sines[3];
            std::vector<double> cosines[3];
            for (int i = 0; i < count; ++i)
            {
                const CFrameValues& v = values[i % kValues];
                // other is two sets ahead, so a frame's shelves differ from its peak. The low
                // shelf takes other's angle with v's gain, and the high shelf takes v's angle with
                // other's gain. For frame 0 that gives a low shelf at 3.1387 with +6 dB and a high
                // shelf at 0.1 with −40 dB.
                const CFrameValues& other = values[(i + 2) % kValues];
                peaks.push_back(CPeakTuple::Make(v.w, v.bandwidth, v.gain));
                lows.push_back(CShelfTuple::Make(other.w, v.gain));
                highs.push_back(CShelfTuple::Make(v.w, other.gain));
                // The sections are in the order peak, low shelf, high shelf, matching the sines
                // and cosines indices and the records.
                const float angles[3] = {v.w, other.w, v.w};
                for (int section = 0; section < 3; ++section)
                {
                    double sine = 0.0;
                    double cosine = 0.0;
                    SinCos(static_cast<double>(angles[section]), sine, cosine);
                    sines[section].push_back(sine);
                    cosines[section].push_back(cosine);
                }
            }
            // Builds a run that starts at one member of the first tuple and steps by one tuple's
            // size in floats. The run therefore reads h, A or s straight out of the tuple vector
            // without copying.
            const auto stride = [](const auto& tuples, const float* member) {
                return Formulas::CValuesRun{member, static_cast<int>(sizeof(tuples[0]) / sizeof(float))};
            };
            std::vector<CRecord> records[3];
            for (std::vector<CRecord>& section : records)
            {
                // One record more than the count. The extra record must keep its initial values,
                // which shows nothing is written past the run.
                section.resize(static_cast<size_t>(count) + 1);
            }
            const auto into = [](std::vector<CRecord>& section) {
                // The run addresses each frame's k by the record's size in bytes. Writes must land
                // in k alone, leaving before and after in every record.
                return Formulas::CCoefficientsRun{&section[0].k, sizeof(CRecord)};
            };
            Formulas::PeakCoefficientsRun(sines[0].data(), cosines[0].data(), stride(peaks, &peaks[0].h),
                                          stride(peaks, &peaks[0].A), count, into(records[0]));
            Formulas::ShelfCoefficientsRun(sines[1].data(), cosines[1].data(), stride(lows, &lows[0].s),
                                           sines[2].data(), cosines[2].data(), stride(highs, &highs[0].s),
                                           count, into(records[1]), into(records[2]));
            for (int i = 0; i < count; ++i)
            {
                SCOPED_TRACE(testing::Message() << "frame " << i);
                const size_t at = static_cast<size_t>(i);
                // Each frame is compared with the single formula given the same double sine and
                // cosine, so the lane width and the frame's place in a group must not change a
                // bit.
                EXPECT_TRUE(same(records[0][at].k, Formulas::PeakCoefficients(sines[0][at], cosines[0][at],
                                                                              peaks[at].h, peaks[at].A)));
                EXPECT_TRUE(same(records[1][at].k,
                                 Formulas::LowShelfCoefficients(sines[1][at], cosines[1][at], lows[at].s)));
                EXPECT_TRUE(same(records[2][at].k,
                                 Formulas::HighShelfCoefficients(sines[2][at], cosines[2][at], highs[at].s)));
            }
            // A default-built record supplies the sentinel values to compare against.
            const CRecord untouched;
            for (const std::vector<CRecord>& section : records)
            {
                for (size_t i = 0; i < section.size(); ++i)
                {
                    EXPECT_EQ(section[i].before, untouched.before);
                    EXPECT_EQ(section[i].after, untouched.after);
                }
                // Only the extra record's coefficients must still be all 99. The others were
                // checked against their formulas above.
                EXPECT_TRUE(same(section.back().k, untouched.k));
            }
        }
    }
}

TEST(SectionFormulas, ZeroDecibelsMakesNumeratorEqualDenominator)
{
    for (const float w : {0.01f, 0.5f, 2.0f, 3.1f})
    {
        SCOPED_TRACE(w);
        // A gain factor of 1 must make the numerator equal to the denominator. Because b1 is
        // expected to equal −a1, the stored a1 and a2 carry the opposite sign to their terms in
        // the denominator.
        for (const CBiquadCoefficients& k :
             {Formulas::LowShelfCoefficients(w, 1.0f), Formulas::HighShelfCoefficients(w, 1.0f),
              Formulas::PeakCoefficients(w, 0.5f, 1.0f)})
        {
            EXPECT_NEAR(k.b0, 1.0, 1e-15);
            EXPECT_NEAR(k.b1, -k.a1, 1e-15);
            EXPECT_NEAR(k.b2, -k.a2, 1e-15);
        }
    }
}

TEST(SectionFormulas, GainFactorIsTenToTheTwentiethOfTheDecibels)
{
    const struct
    {
        float decibels;
        float factor;
    } cases[] = {{0.0f, 1.0f}, {20.0f, 10.0f}, {-40.0f, 0.01f}, {6.0f, 1.9952623f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.decibels);
        EXPECT_FLOAT_EQ(Formulas::GainFactor(c.decibels), c.factor);
    }
}

} // namespace
