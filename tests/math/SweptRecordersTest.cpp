// Tests of the recorders over time (swept values and swept curves) and of the two-source curve vector.
#include "FloatMatch.h"
#include "StreamHelpers.h"
#include "TrackedFunctions.h"

#include "core/serialization/CMemDataObject.h"
#include "core/serialization/CTypeSerializer.h"
#include "core/serialization/TVectorSerializer.h"
#include "dsp/stereo/CConstFunctionValuesMux.h"
#include "math/constants/CConstantFunction.h"
#include "math/swept/CSweptCurvesFunction.h"
#include "math/swept/CSweptValues.h"

#include <gtest/gtest.h>

#include "support/FloatSpecials.h"
#include <climits>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace Zindel::Math;
using namespace Zindel::Serialization;
using namespace MathTests;

using ZindelTesting::kNaN;
// A default that differs from every sample value and from zero, so the tests can tell a look-back
// that fell back to the default apart from an emptied recorder, which answers 0.
const float kDefault = -7.0f;

// The stored form of a value recorder, read back or made by hand.
struct CStoredRing
{
    // True when the stored form holds "version" equal to 1; when false, WriteTo leaves the key
    // out, as an older stored form would.
    bool hasVersion = true;
    // One entry per ring slot, unused slots included, and parallel to times slot by slot; mask + 1
    // is meant to equal the length of both.
    std::vector<float> values;
    std::vector<float> times;
    // The tests expect -1 and a points count of 0 from a sized but empty ring, so these defaults
    // also describe a form whose keys are missing.
    int currentIndex = -1;
    int mask = 0;
    int pointsCount = 0;
    float duration = 0.0f;
    float pointsPerSecond = 0.0f;
    float defaultValue = 0.0f;

    // Every field is compared exactly, unused slots included, so a refused write or a clone must
    // leave the whole stored form unchanged to compare equal.
    bool operator==(const CStoredRing& other) const
    {
        return hasVersion == other.hasVersion && values == other.values && times == other.times &&
               currentIndex == other.currentIndex && mask == other.mask && pointsCount == other.pointsCount &&
               duration == other.duration && pointsPerSecond == other.pointsPerSecond &&
               defaultValue == other.defaultValue;
    }

    // Writes the list as a nested object of "<prefix>Count" followed by "<prefix>0", "<prefix>1"
    // and so on; for example, prefix "time" with two items gives timeCount = 2, time0 and time1.
    // The results of the inner writes are ignored, so only WriteObject's result is returned.
    static bool WriteList(IWriteDataStream& stream, const char* name, const char* prefix,
                          const std::vector<float>& list)
    {
        return stream.WriteObject(name, CWriteWith(
                                            [&](IWriteDataStream& items)
                                            {
                                                // The std::string is needed because prefix is a
                                                // plain pointer; the temporary behind c_str() lives
                                                // until the end of the call.
                                                items.WriteInt((std::string(prefix) + "Count").c_str(),
                                                               static_cast<int>(list.size()));
                                                for (size_t i = 0; i < list.size(); ++i)
                                                {
                                                    items.WriteFloat((prefix + std::to_string(i)).c_str(),
                                                                     list[i]);
                                                }
                                                return true;
                                            }));
    }

    // Never fails: a missing nested object gives an empty list, a missing count gives 0, and items
    // that are not found stay 0.0f after the resize.
    static std::vector<float> ReadList(const IReadDataStream& stream, const char* name, const char* prefix)
    {
        std::vector<float> list;
        ReadNested(stream, name,
                   [&](const IReadDataStream& items)
                   {
                       int count = 0;
                       items.ReadInt((std::string(prefix) + "Count").c_str(), count);
                       // A negative stored count gives an empty list rather than a huge size after
                       // conversion to size_t.
                       list.resize(static_cast<size_t>(std::max(count, 0)));
                       for (size_t i = 0; i < list.size(); ++i)
                       {
                           items.ReadFloat((prefix + std::to_string(i)).c_str(), list[i]);
                       }
                       return true;
                   });
        return list;
    }

    // Writes the same flat keys that Of reads back, so the tests can store hand-made forms,
    // damaged ones included, and feed them to DeSerialize.
    void WriteTo(IWriteDataStream& stream) const
    {
        if (hasVersion)
        {
            stream.WriteInt("version", 1);
        }
        WriteList(stream, "values", "value", values);
        WriteList(stream, "times", "time", times);
        stream.WriteInt("currentIndex", currentIndex);
        stream.WriteInt("mask", mask);
        stream.WriteInt("pointsCount", pointsCount);
        stream.WriteFloat("duration", duration);
        stream.WriteFloat("pointsPerSecond", pointsPerSecond);
        stream.WriteFloat("defaultValue", defaultValue);
    }

    // Writes the recorder into a memory stream and then reads each key back by hand. The result of
    // Serialize is not checked, so for an unsized recorder every field keeps its default.
    static CStoredRing Of(const ISerialize& recorder)
    {
        CMemDataObject stream;
        recorder.Serialize(stream);
        CStoredRing stored;
        int version = 0;
        // A stored version other than 1 counts the same as none.
        stored.hasVersion = stream.ReadInt("version", version) && version == 1;
        stored.values = ReadList(stream, "values", "value");
        stored.times = ReadList(stream, "times", "time");
        stream.ReadInt("currentIndex", stored.currentIndex);
        stream.ReadInt("mask", stored.mask);
        stream.ReadInt("pointsCount", stored.pointsCount);
        stream.ReadFloat("duration", stored.duration);
        stream.ReadFloat("pointsPerSecond", stored.pointsPerSecond);
        stream.ReadFloat("defaultValue", stored.defaultValue);
        return stored;
    }
};

// The look-back done plainly: the latest sample strictly before the target, by a walk from the oldest.
// samples are the valid (time, value) pairs, oldest first.
float ReferenceLookBack(const std::vector<std::pair<float, float>>& samples, float defaultValue, float t)
{
    // With no valid sample, every t gives the default, NaN included.
    if (samples.empty())
    {
        return defaultValue;
    }
    // t is measured from the latest sample, so any t of zero or more, now or later, gets the
    // latest value unchanged.
    if (t >= 0.0f)
    {
        return samples.back().second;
    }
    // A single sample has nothing before it to interpolate from, and NaN must be caught here
    // because every comparison with it is false.
    if (samples.size() == 1 || std::isnan(t))
    {
        return defaultValue;
    }
    // Turns the relative t into an absolute time; for example, samples at 0 and 1 with t = -0.5
    // give a target of 0.5.
    const float target = t + samples.back().first;
    // The count itself marks "no sample lies before the target".
    size_t before = samples.size();
    // Stops at the second-to-last sample so that before + 1 stays in range. A target equal to the
    // oldest time fails the strict comparison at once and ends up with the default. Trace: for
    // samples (0, 1) and (1, 3) with target 0.5, i = 0 gives before = 0, and i = 1 ends the loop.
    for (size_t i = 0; i + 1 < samples.size() && target > samples[i].first; ++i)
    {
        before = i;
    }
    if (before == samples.size())
    {
        return defaultValue;
    }
    const auto& [t0, v0] = samples[before];
    const auto& [t1, v1] = samples[before + 1];
    // t1 - t0 is never zero, because the recorder refuses times that do not strictly increase. In
    // the trace, ratio = 0.5 and the result is 1 + 0.5 × 2 = 2.
    const float ratio = (target - t0) / (t1 - t0);
    return v0 + ratio * (v1 - v0);
}

// Keeps the ints written at the top level and skips nested objects, so that even the largest rings
// tell their mask at once.
class CTopLevelInts : public IWriteDataStream
{
public:
    // Every write succeeds, so the recorder's Serialize runs to the end.
    bool WriteBool(const char*, const bool&) override { return true; }
    bool WriteInt(const char* name, const int& value) override
    {
        ints[name] = value;
        return true;
    }
    bool WriteFloat(const char*, const float&) override { return true; }
    bool WriteDouble(const char*, const double&) override { return true; }
    bool WriteString(const char*, const char*) override { return true; }
    bool WriteData(const char*, const void*, int) override { return true; }
    // Nested objects are accepted without calling their Serialize, so the value and time lists are
    // never walked, not even for a ring of 65536.
    bool WriteObject(const char*, const ISerialize&) override { return true; }

    // The tests read through operator[], so a name that was never written reads as 0.
    std::map<std::string, int> ints;
};

TEST(SweptValues, RingsArePowersOfTwoAboveTheAskedCountWithinTheLargestSize)
{
    struct CCase
    {
        unsigned int asked;
        int size;
    };
    // Pairs each asked count with the expected ring size, whose mask is size - 1; for example, 5
    // gives 8 and a mask of 7. Every count above 65536, up to UINT_MAX, gives 65536.
    const CCase cases[] = {{0, 1},       {1, 2},         {2, 2},         {3, 4},
                           {4, 4},       {5, 8},         {200, 256},     {1000, 1024},
                           {1024, 1024}, {65536, 65536}, {65537, 65536}, {UINT_MAX, 65536}};
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.asked);
        CSweptValues values;
        values.SetPointsCount(c.asked);
        CSweptCurvesFunction curves;
        curves.SetPointsCount(c.asked);
        // Both recorders must size their rings the same way for each asked count.
        for (const ISerialize* recorder :
             {static_cast<const ISerialize*>(&values), static_cast<const ISerialize*>(&curves)})
        {
            CTopLevelInts stored;
            ASSERT_TRUE(recorder->Serialize(stored));
            EXPECT_EQ(stored.ints["mask"], c.size - 1);
            EXPECT_EQ(stored.ints["currentIndex"], -1);
            EXPECT_EQ(stored.ints["pointsCount"], 0);
        }
    }
}

TEST(SweptValues, GivesTheDefaultUntilSampledAndTheLatestSampleForTimesFromNowOn)
{
    CSweptValues values;
    values.SetDefaultValue(kDefault);
    // Before SetPointsCount, there is no ring to write into.
    EXPECT_FALSE(values.AddPoint(0.0f, 1.0f)) << "a ring that was never sized takes no sample";
    for (const float t : {-1.0f, 0.0f, 2.0f, kNaN})
    {
        EXPECT_TRUE(IsSameFloat(values.GetValue(t), kDefault));
    }
    values.SetPointsCount(4);
    // Sizing alone adds no sample.
    EXPECT_TRUE(IsSameFloat(values.GetValue(0.0f), kDefault));
    ASSERT_TRUE(values.AddPoint(10.0f, 1.5f));
    // The sample's absolute time of 10 does not matter: t = 0 means the latest sample.
    EXPECT_TRUE(IsSameFloat(values.GetValue(0.0f), 1.5f));
    EXPECT_TRUE(IsSameFloat(values.GetValue(3.0f), 1.5f));
    // Even a tiny look-back falls before the only sample and gets the default.
    EXPECT_TRUE(IsSameFloat(values.GetValue(-0.001f), kDefault));
    EXPECT_TRUE(IsSameFloat(values.GetValue(kNaN), kDefault));
}

TEST(SweptValues, InterpolatesBetweenTheTwoSamplesAroundTheAskedTime)
{
    CSweptValues values;
    values.SetDefaultValue(kDefault);
    values.SetPointsCount(4);
    ASSERT_TRUE(values.AddPoint(0.0f, 1.0f));
    ASSERT_TRUE(values.AddPoint(1.0f, 3.0f));
    struct CCase
    {
        float t;
        float expected;
    };
    // With samples at 0 and 1, t = -0.25 gives a target of 0.75, so 1 + 0.75 × 2 = 2.5. t = -1
    // lands exactly on the oldest time and gets the default, as minus infinity does.
    const CCase cases[] = {{0.0f, 3.0f},
                           {-0.5f, 2.0f},
                           {-0.25f, 2.5f},
                           {-1.0f, kDefault},
                           {-2.0f, kDefault},
                           {5.0f, 3.0f},
                           {-std::numeric_limits<float>::infinity(), kDefault}};
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.t);
        EXPECT_TRUE(IsSameFloat(values.GetValue(c.t), c.expected));
    }
}

TEST(SweptValues, RefusesATimeThatDoesNotFollowTheLatestAndChangesNothing)
{
    CSweptValues values;
    values.SetPointsCount(4);
    ASSERT_TRUE(values.AddPoint(1.0f, 1.0f));
    ASSERT_TRUE(values.AddPoint(2.0f, 5.0f));
    const CStoredRing before = CStoredRing::Of(values);
    // 2.0 repeats the latest time and 1.5 goes backwards; both are refused along with NaN and
    // minus infinity.
    for (const float time : {2.0f, 1.5f, kNaN, -std::numeric_limits<float>::infinity()})
    {
        SCOPED_TRACE(time);
        EXPECT_FALSE(values.AddPoint(time, 9.0f));
        // The whole stored form is compared, so a refused add must not touch any slot, the index,
        // the count or the rate.
        EXPECT_TRUE(CStoredRing::Of(values) == before);
    }

    CSweptValues fresh;
    fresh.SetPointsCount(2);
    // The first sample has no earlier time to follow, so NaN is checked on its own.
    EXPECT_FALSE(fresh.AddPoint(kNaN, 1.0f)) << "a first sample without a time would block every later one";
    EXPECT_TRUE(fresh.AddPoint(0.0f, 1.0f));
}

TEST(SweptValues, AFullRingKeepsTheLatestSamples)
{
    CSweptValues values;
    values.SetDefaultValue(kDefault);
    values.SetPointsCount(4);
    // Times 1 to 5 with values 10 to 50 in a ring of 4, so the first sample is overwritten and the
    // oldest time kept is 2.
    for (int i = 1; i <= 5; ++i)
    {
        ASSERT_TRUE(values.AddPoint(static_cast<float>(i), static_cast<float>(10 * i)));
    }
    EXPECT_EQ(CStoredRing::Of(values).pointsCount, 4);
    // A target of 5 - 3.5 = 1.5 lies before the oldest kept time.
    EXPECT_TRUE(IsSameFloat(values.GetValue(-3.5f), kDefault));
    EXPECT_TRUE(IsSameFloat(values.GetValue(-3.0f), kDefault)) << "exactly the oldest time";
    // A target of 2.5 lies halfway between (2, 20) and (3, 30).
    EXPECT_TRUE(IsSameFloat(values.GetValue(-2.5f), 25.0f));
}

TEST(SweptValues, AverageRateFollowsTheValidSamples)
{
    CSweptValues values;
    values.SetPointsCount(8);
    ASSERT_TRUE(values.AddPoint(0.0f, 0.0f));
    // A single sample spans no time, so the stored rate is 0.
    EXPECT_EQ(CStoredRing::Of(values).pointsPerSecond, 0.0f);
    ASSERT_TRUE(values.AddPoint(0.05f, 0.0f));
    ASSERT_TRUE(values.AddPoint(0.1f, 0.0f));
    // Three samples over 0.1 s make two intervals, so the expected rate is 2 / 0.1 = 20.
    EXPECT_EQ(CStoredRing::Of(values).pointsPerSecond, 2.0f / 0.1f);
}

// Irregular ticks in a ring that wraps several times; the stored rate only says where the search
// starts, so any rate read back from a store must give the same values.
TEST(SweptValues, LookBackMatchesAPlainWalkWhateverRateTheSearchStartsFrom)
{
    CSweptValues recorder;
    recorder.SetDefaultValue(kDefault);
    recorder.SetPointsCount(16);
    std::vector<std::pair<float, float>> samples;
    float time = 100.0f;
    for (int i = 0; i < 45; ++i)
    {
        // Steps from 0.01 s to 0.038 s in a repeating pattern, so the rate is not steady; values
        // run from -5 to 5.
        time += 0.01f + 0.007f * static_cast<float>((i * 7) % 5);
        const float value = static_cast<float>((i * 13) % 11) - 5.0f;
        ASSERT_TRUE(recorder.AddPoint(time, value));
        samples.emplace_back(time, value);
    }
    // Only the last 16 samples fit in the ring, so the reference walk must see just those.
    samples.erase(samples.begin(), samples.end() - 16);
    const float span = samples.back().first - samples.front().first;

    std::vector<float> ts;
    for (int i = 0; i <= 400; ++i)
    {
        // 401 times, from 0.1 after now down to 0.1 beyond the oldest kept sample.
        ts.push_back(0.1f - (span + 0.2f) * static_cast<float>(i) / 400.0f);
    }
    for (const auto& sample : samples)
    {
        // Also asks at each sample's exact time, so the boundaries are tested, the oldest one
        // included.
        ts.push_back(sample.first - samples.back().first);
    }

    // Rates that are zero, far too high, negative, NaN and infinite, each given to the read
    // recorder as where its search starts.
    for (const float rate : {0.0f, 1e9f, -5.0f, kNaN, std::numeric_limits<float>::infinity()})
    {
        SCOPED_TRACE(testing::Message() << "search started from the rate " << rate);
        CMemDataObject stored;
        ASSERT_TRUE(recorder.Serialize(stored));
        // Written under the stored key after Serialize, so DeSerialize reads this rate instead of
        // the recorded one.
        stored.WriteFloat("pointsPerSecond", rate);
        CSweptValues read;
        ASSERT_TRUE(read.DeSerialize(stored));
        // The original recorder keeps its own rate and serves as the control.
        for (const CSweptValues* values : {&recorder, &read})
        {
            for (const float t : ts)
            {
                SCOPED_TRACE(t);
                EXPECT_TRUE(IsSameFloat(values->GetValue(t), ReferenceLookBack(samples, kDefault, t)));
            }
        }
    }
}

TEST(SweptValues, CloneIsEqualAndIndependent)
{
    CSweptValues values;
    values.SetDefaultValue(kDefault);
    values.SetDuration(2.0f);
    values.SetPointsCount(4);
    values.AddPoint(0.0f, 1.0f);
    values.AddPoint(1.0f, 3.0f);
    std::unique_ptr<IFunction> clone(values.Clone());
    // A clone of another type throws std::bad_cast and fails the test.
    auto& cloned = dynamic_cast<CSweptValues&>(*clone);
    EXPECT_TRUE(CStoredRing::Of(cloned) == CStoredRing::Of(values));
    // Adding to the clone must not reach the original's ring.
    ASSERT_TRUE(cloned.AddPoint(2.0f, 9.0f));
    EXPECT_TRUE(IsSameFloat(values.GetValue(0.0f), 3.0f));
    EXPECT_TRUE(IsSameFloat(cloned.GetValue(0.0f), 9.0f));
}

TEST(SweptValues, NegativeDurationsAreZero)
{
    CSweptValues values;
    values.SetPointsCount(2);
    // NaN is treated like a negative duration and stored as 0.
    for (const float seconds : {-1.0f, kNaN})
    {
        values.SetDuration(seconds);
        EXPECT_EQ(CStoredRing::Of(values).duration, 0.0f);
    }
    values.SetDuration(3.0f);
    EXPECT_EQ(CStoredRing::Of(values).duration, 3.0f);
}

TEST(SweptValues, AnUnsizedRingIsNotWritten)
{
    const CSweptValues values;
    CRefusingStream stream;
    // A never-sized recorder fails before writing any key, so the refusing stream records no name.
    EXPECT_FALSE(values.Serialize(stream));
    EXPECT_TRUE(stream.names.empty());

    CMemDataObject failed;
    CSweptValues emptied;
    // An empty memory object cannot be read, and the failed read leaves the recorder unsized, so
    // it still cannot be written.
    EXPECT_FALSE(emptied.DeSerialize(failed));
    EXPECT_FALSE(emptied.Serialize(stream));
    EXPECT_TRUE(stream.names.empty());
}

// Two samples (10, 1) and (11, 3) in a ring of 4, default -7.
CStoredRing GoodRing()
{
    // Slots 2 and 3 are unused; currentIndex 1 is the slot of the latest sample, and mask 3 means
    // 4 slots. The rate is 1 because two samples lie one second apart.
    CStoredRing ring;
    ring.values = {1.0f, 3.0f, 0.0f, 0.0f};
    ring.times = {10.0f, 11.0f, 0.0f, 0.0f};
    ring.currentIndex = 1;
    ring.mask = 3;
    ring.pointsCount = 2;
    ring.duration = 4.0f;
    ring.pointsPerSecond = 1.0f;
    ring.defaultValue = kDefault;
    return ring;
}

TEST(SweptValues, ReadsAStoredRingAndReportsAMissingVersion)
{
    CMemDataObject stream;
    GoodRing().WriteTo(stream);
    CSweptValues values;
    EXPECT_TRUE(values.DeSerialize(stream));
    // A target of 11 - 0.5 = 10.5 is halfway between values 1 and 3.
    EXPECT_TRUE(IsSameFloat(values.GetValue(-0.5f), 2.0f));
    // The read must keep every stored field, unused slots included.
    EXPECT_TRUE(CStoredRing::Of(values) == GoodRing());

    CStoredRing withoutVersion = GoodRing();
    withoutVersion.hasVersion = false;
    CMemDataObject old;
    withoutVersion.WriteTo(old);
    CSweptValues oldValues;
    // A missing version fails the read, yet the rest is still taken in.
    EXPECT_FALSE(oldValues.DeSerialize(old));
    EXPECT_TRUE(IsSameFloat(oldValues.GetValue(-0.5f), 2.0f)) << "what was read stays";
}

TEST(SweptValues, InconsistentStoredRingsReadAsAnEmptyRecorderThatCanBeSizedAgain)
{
    struct CCase
    {
        const char* label;
        void (*damage)(CStoredRing& ring);
    };
    // Each case breaks one rule of the good ring: a slot count that is not a power of two, a mask
    // that disagrees with the lists, an index or count out of range, or times that do not strictly
    // increase.
    const CCase cases[] = {
        {"rings of 3",
         [](CStoredRing& r)
         {
             r.values.resize(3);
             r.times.resize(3);
             r.mask = 2;
         }},
        {"mask + 1 differs from the count", [](CStoredRing& r) { r.mask = 7; }},
        {"value and time rings differ", [](CStoredRing& r) { r.values.resize(8); }},
        {"no ring",
         [](CStoredRing& r)
         {
             r.values.clear();
             r.times.clear();
             r.mask = -1;
         }},
        {"current index beyond the ring", [](CStoredRing& r) { r.currentIndex = 4; }},
        {"negative current index", [](CStoredRing& r) { r.currentIndex = -5; }},
        {"more points than slots", [](CStoredRing& r) { r.pointsCount = 5; }},
        {"negative points count", [](CStoredRing& r) { r.pointsCount = -1; }},
        {"points without a current index", [](CStoredRing& r) { r.currentIndex = -1; }},
        {"times not increasing", [](CStoredRing& r) { r.times[1] = 10.0f; }},
        {"a time that is not a number", [](CStoredRing& r) { r.times[0] = kNaN; }},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        CStoredRing ring = GoodRing();
        c.damage(ring);
        CMemDataObject stream;
        ring.WriteTo(stream);
        CSweptValues values;
        // The recorder is filled beforehand, so the test shows that a failed read discards the
        // earlier sample as well.
        values.SetPointsCount(2);
        values.AddPoint(0.0f, 5.0f);
        EXPECT_FALSE(values.DeSerialize(stream));
        for (const float t : {0.0f, -0.5f, 1.0f})
        {
            // 0 rather than the stored -7 shows the stored default is dropped too.
            EXPECT_TRUE(IsSameFloat(values.GetValue(t), 0.0f));
        }
        // An emptied recorder is left unsized, like a new one.
        EXPECT_FALSE(values.AddPoint(20.0f, 1.0f)) << "it must be sized again";
        values.SetPointsCount(2);
        EXPECT_TRUE(values.AddPoint(20.0f, 1.0f));
        EXPECT_TRUE(IsSameFloat(values.GetValue(0.0f), 1.0f));
    }
}

TEST(SweptValues, AStoredRingOfOneSlotReadsBack)
{
    CSweptValues values;
    // Per the sizing table, 0 gives a one-slot ring with mask 0, which must survive a round trip.
    values.SetPointsCount(0);
    ASSERT_TRUE(values.AddPoint(1.0f, 4.0f));
    CMemDataObject stored;
    ASSERT_TRUE(values.Serialize(stored));
    CSweptValues read;
    EXPECT_TRUE(read.DeSerialize(stored));
    EXPECT_TRUE(IsSameFloat(read.GetValue(0.0f), 4.0f));
}

using SweptCurves = TrackedObjectsTest;

TEST_F(SweptCurves, InterpolatesInTimeBetweenTheCurvesAroundTheAskedTime)
{
    CSweptCurvesFunction curves;
    // CLine(a, b) is used as the line a × x + b, so this default is the constant -7.
    curves.SetDefaultFunction(CLine(0.0f, kDefault));
    curves.SetPointsCount(4);
    // Before any curve, the default curve is evaluated at x.
    EXPECT_TRUE(IsSameFloat(curves.GetValue(0.0f, 3.0f), kDefault));
    ASSERT_TRUE(curves.AddCurve(0.0f, CLine(1.0f)));
    ASSERT_TRUE(curves.AddCurve(1.0f, CLine(3.0f, 1.0f)));
    EXPECT_FALSE(curves.AddCurve(1.0f, CLine())) << "the same time again";
    for (const float x : {-2.0f, 0.0f, 1.5f})
    {
        SCOPED_TRACE(x);
        EXPECT_TRUE(IsSameFloat(curves.GetValue(0.0f, x), 3.0f * x + 1.0f));
        const float a = 1.0f * x + 0.0f;
        const float b = 3.0f * x + 1.0f;
        // Halfway in time, each x gets the midpoint of the two lines at that x.
        EXPECT_TRUE(IsSameFloat(curves.GetValue(-0.5f, x), a + 0.5f * (b - a)));
        EXPECT_TRUE(IsSameFloat(curves.GetValue(-1.0f, x), kDefault));
    }
}

TEST_F(SweptCurves, OwnsClonesOfWhatItIsGivenAndDestroysOverwrittenCurves)
{
    CSweptCurvesFunction curves;
    const CLine given(2.0f);
    curves.SetDefaultFunction(given);
    curves.SetPointsCount(2);
    // The given line and the recorder's own copy of the default.
    EXPECT_EQ(Live(), 2);
    for (int i = 0; i < 5; ++i)
    {
        ASSERT_TRUE(curves.AddCurve(static_cast<float>(i), given));
    }
    // 5 adds to a ring of 2 leave only the 2 latest curves alive besides the given line and the
    // default.
    EXPECT_EQ(Live(), 4) << "a ring of two keeps two curves";
    curves.SetPointsCount(8);
    EXPECT_EQ(Live(), 2) << "sizing forgets every curve";
    EXPECT_FALSE(curves.AddCurve(kNaN, given));

    std::unique_ptr<IBinaryFunction> clone;
    {
        CSweptCurvesFunction source;
        source.SetPointsCount(4);
        source.AddCurve(0.0f, CLine(1.0f));
        source.AddCurve(1.0f, CLine(3.0f));
        clone.reset(source.Clone());
    }
    // The clone still works after its source is gone, so it holds curves of its own: halfway
    // between 1 × 2 = 2 and 3 × 2 = 6 is 4.
    EXPECT_TRUE(IsSameFloat(clone->GetValue(-0.5f, 2.0f), 4.0f));
    clone.reset();
    // Destroying the clone frees its curves, back to the given line and the default.
    EXPECT_EQ(Live(), 2);
}

TEST_F(SweptCurves, ReadsWithoutAVersionAndEmptiesOnRingsThatDoNotAgree)
{
    CSweptCurvesFunction recorder;
    recorder.SetDefaultFunction(CLine(0.0f, kDefault));
    recorder.SetDuration(1.0f);
    recorder.SetPointsCount(4);
    recorder.AddCurve(0.0f, CLine(1.0f));
    recorder.AddCurve(1.0f, CLine(3.0f));

    struct CCase
    {
        const char* label;
        void (*change)(CMemDataObject& stored);
        // The expected result of DeSerialize.
        bool read;
        // Whether the curves survive the read; otherwise the recorder is emptied.
        bool kept;
    };
    const CCase cases[] = {
        {"as written", [](CMemDataObject&) {}, true, true},
        {"no version", [](CMemDataObject& s) { s.RemoveValue("version"); }, true, true},
        {"no duration", [](CMemDataObject& s) { s.RemoveValue("duration"); }, false, true},
        {"mask + 1 differs from the count", [](CMemDataObject& s) { s.WriteInt("mask", 1); }, false, false},
        {"a recorded slot stored as no curve",
         [](CMemDataObject& s)
         {
             const CLine line(1.0f);
             // Replaces the stored curves with a list where only value0 holds a curve and the
             // other slots are null.
             s.WriteObject("values", CWriteWith(
                                         [&](IWriteDataStream& items)
                                         {
                                             items.WriteInt("valueCount", 4);
                                             items.WriteObject("value0", CTypeSerializer(&line));
                                             for (const char* name : {"value1", "value2", "value3"})
                                             {
                                                 items.WriteObject(name, CTypeSerializer());
                                             }
                                             return true;
                                         }));
         },
         false, false},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        CMemDataObject stored;
        // Each case starts from a fresh copy of the same stored form.
        ASSERT_TRUE(recorder.Serialize(stored));
        c.change(stored);
        CSweptCurvesFunction read;
        EXPECT_EQ(read.DeSerialize(stored), c.read);
        // Between 1 × 2 and 3 × 2 at half the time when kept, and 0 once emptied.
        EXPECT_TRUE(IsSameFloat(read.GetValue(-0.5f, 2.0f), c.kept ? 4.0f : 0.0f));
        // Before the oldest curve, the kept default gives -7.
        EXPECT_TRUE(IsSameFloat(read.GetValue(-5.0f, 2.0f), c.kept ? kDefault : 0.0f));
    }
    // Only the recorder's default and its two curves remain, so every read recorder freed what it
    // read.
    EXPECT_EQ(Live(), 3);
}

TEST_F(SweptCurves, ADefaultThatCannotBeReadBecomesAConstantZeroAndFailsTheRead)
{
    CSweptCurvesFunction recorder;
    recorder.SetDefaultFunction(CLine(0.0f, kDefault));
    recorder.SetPointsCount(2);
    for (const bool storedAsNull : {false, true})
    {
        SCOPED_TRACE(storedAsNull);
        CMemDataObject stored;
        ASSERT_TRUE(recorder.Serialize(stored));
        if (storedAsNull)
        {
            // A null object under the key replaces the stored default curve.
            stored.WriteObject("defaultValue", CTypeSerializer());
        }
        else
        {
            stored.RemoveValue("defaultValue");
        }
        CSweptCurvesFunction read;
        EXPECT_FALSE(read.DeSerialize(stored));
        // Per the test's name, the default becomes a constant zero, so every x gives 0.
        EXPECT_TRUE(IsSameFloat(read.GetValue(0.0f, 5.0f), 0.0f));
    }
}

// A fixed list of constant curves.
class CCurveList : public Zindel::Containers::TIConstValueVector<const IFunction&>
{
public:
    // Each value becomes one constant curve, in the given order.
    explicit CCurveList(std::vector<float> values)
    {
        for (const float value : values)
        {
            m_curves.emplace_back(value);
        }
    }
    int GetCount() const override { return static_cast<int>(m_curves.size()); }
    // at() throws for an index outside the list, so callers must stay within GetCount.
    const IFunction& GetValue(int index) const override { return m_curves.at(static_cast<size_t>(index)); }

private:
    // The curves are held by value and the list never changes after construction, so the
    // references that GetValue returns stay valid for the list's lifetime.
    std::vector<CConstantFunction> m_curves;
};

TEST(ConstFunctionValuesMux, ShowsTheFirstSourceThenTheSecondAndZeroOutsideThem)
{
    const CCurveList left({1.0f, 2.0f, 3.0f});
    const CCurveList right({10.0f, 20.0f});
    CConstFunctionValuesMux mux(&left, &right);
    // The count is the sum of both sources' counts, 3 + 2.
    EXPECT_EQ(mux.GetCount(), 5);
    const float expected[] = {1.0f, 2.0f, 3.0f, 10.0f, 20.0f};
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(mux.GetValue(i).GetValue(0.0f), expected[i]) << i;
    }
    // Index 3 maps to index 3 - 3 = 0 of the second source, and the mux hands back that very
    // object.
    EXPECT_EQ(&mux.GetValue(3), &right.GetValue(0));
    // Both sides are tested, INT_MIN included, and each gets an object that evaluates to 0.
    for (const int outside : {-1, 5, 100, INT_MIN})
    {
        SCOPED_TRACE(outside);
        EXPECT_EQ(mux.GetValue(outside).GetValue(1.0f), 0.0f);
    }

    // A null source counts as empty, so only the first source's 2 curves remain.
    mux.SetSources(&right, nullptr);
    EXPECT_EQ(mux.GetCount(), 2);
    EXPECT_EQ(mux.GetValue(1).GetValue(0.0f), 20.0f);
    EXPECT_EQ(mux.GetValue(2).GetValue(0.0f), 0.0f);
}

} // namespace
