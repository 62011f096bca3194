// Tests of the one-way links: the link base through the parameter link, the mapping, the string and
// parameter-to-string links, and how links take and drop their objects.
#include "LinkTestSupport.h"
#include "datamodel/links/CCaptureParamLink.h"
#include "datamodel/links/CCaptureParamToStringLink.h"
#include "datamodel/links/CCaptureStringLink.h"
#include "datamodel/objects/CCaptureString.h"
#include "datamodel/objects/ValueCurveFunctions.h"
#include "math/functions/IFunction.h"

#include <gtest/gtest.h>

#include "support/FloatSpecials.h"
#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace
{

using LinkTestSupport::CEventLog;
using LinkTestSupport::CListener;
using LinkTestSupport::CRangedParam;
using LinkTestSupport::CRawParam;
using Zindel::DataModel::Objects::CCaptureParamLink;
using Zindel::DataModel::Objects::CCaptureParamToStringLink;
using Zindel::DataModel::Objects::CCaptureString;
using Zindel::DataModel::Objects::CCaptureStringLink;

using ZindelTesting::kNaN;

// A parameter link from a source [0, 10] at 5 to a target [0, 10] at 0, not yet enabled; the log
// holds the target's events ("B", "V", "E") and the link's enabled changes ("L").
class ParamLink : public ::testing::Test
{
protected:
    // The log watches the target's begin, value and end events plus the link's enabled event. The
    // link is declared after both parameters, so its pointers are valid when it is built.
    ParamLink()
    {
        log.WatchObject(target);
        log.Watch(link.GetEnabledChangedEvent(), "L");
    }

    CRangedParam source{0.0f, 10.0f, 5.0f};
    CRangedParam target{0.0f, 10.0f, 0.0f};
    // The link starts disabled and writes nothing to the target until it is enabled.
    CCaptureParamLink link{&source, &target};
    CEventLog log;
};

TEST_F(ParamLink, WritesNothingUntilEnabledThenTheSourceValueOnce)
{
    EXPECT_EQ(target.GetValue(), 0.0f);
    EXPECT_EQ(log.Take(), "");

    link.SetEnabled(true);
    EXPECT_EQ(target.GetValue(), 5.0f);
    // The value is written before the enabled change is announced, hence "VL".
    EXPECT_EQ(log.Take(), "VL");

    source.SetValue(7.0f);
    EXPECT_EQ(target.GetValue(), 7.0f);
    EXPECT_EQ(log.Take(), "V");
}

TEST_F(ParamLink, EnablingTwiceOrDisablingTwiceChangesNothingMore)
{
    link.SetEnabled(true);
    log.Take();
    // Repeating a state notifies nothing. After disabling, the link no longer follows the source,
    // so the target keeps 5.
    link.SetEnabled(true);
    EXPECT_EQ(log.Take(), "");
    link.SetEnabled(false);
    link.SetEnabled(false);
    EXPECT_EQ(log.Take(), "L");
    source.SetValue(1.0f);
    EXPECT_EQ(target.GetValue(), 5.0f);
}

TEST_F(ParamLink, RepeatsTheSourceGesturesOnTheTarget)
{
    link.SetEnabled(true);
    log.Take();
    source.BeginCapture();
    source.SetValue(3.0f);
    source.EndCapture();
    // The target logs the source's gesture as begin, value, end and is free again once the gesture
    // ends.
    EXPECT_EQ(log.Take(), "BVE");
    EXPECT_FALSE(target.IsCaptured());
}

TEST_F(ParamLink, EnablingDuringASourceGestureBeginsOneOnTheTargetAndDisablingEndsIt)
{
    source.BeginCapture();
    // Joining an open source gesture, the link begins one on the target, writes 5, then announces
    // enabled.
    link.SetEnabled(true);
    EXPECT_TRUE(target.IsCaptured());
    // The gesture opens before the value it brings.
    EXPECT_EQ(log.Take(), "BVL");

    // Disabling ends only the target's gesture, logging end then enabled change; the source stays
    // captured.
    link.SetEnabled(false);
    EXPECT_FALSE(target.IsCaptured());
    EXPECT_TRUE(source.IsCaptured());
    EXPECT_EQ(log.Take(), "EL");
}

TEST_F(ParamLink, PausedLinkIgnoresTheSourceAndResumingResynchronisesQuietly)
{
    link.SetEnabled(true);
    log.Take();
    // While paused, neither the gesture nor the value 8 reaches the target.
    link.SetPaused(true);
    source.BeginCapture();
    source.SetValue(8.0f);
    EXPECT_EQ(target.GetValue(), 5.0f);
    EXPECT_EQ(log.Take(), "");

    // Resuming joins the still-open gesture, then writes the current 8, with no enabled
    // announcement.
    link.SetPaused(false);
    EXPECT_EQ(target.GetValue(), 8.0f);
    EXPECT_TRUE(target.IsCaptured());
    // No enabled change is announced for a pause.
    EXPECT_EQ(log.Take(), "BV");
    EXPECT_TRUE(link.IsEnabled());
}

TEST_F(ParamLink, TriggerOnModifyWritesOnlyWhenTheSourceValueChanges)
{
    source.SetValue(10.0f);
    // With trigger-on-modify, none of enabling, reversing or changing the response curve writes,
    // so the target stays at 0 although the source is at 10.
    link.SetTriggerOnModify(true);
    link.SetEnabled(true);
    link.SetReverse(true);
    link.SetReverse(false);
    link.SetResponseCurve(Zindel::DataModel::Objects::kCurveSquare);
    EXPECT_EQ(target.GetValue(), 0.0f);

    // A parameter at its maximum notifies a write beyond it with its value unchanged.
    source.SetValue(12.0f);
    EXPECT_EQ(target.GetValue(), 0.0f);

    link.SetResponseCurve(Zindel::DataModel::Objects::kCurveLinear);
    // Now the value really changes to 4, and the linear plain mapping writes 4.
    source.SetValue(4.0f);
    EXPECT_EQ(target.GetValue(), 4.0f);
}

TEST_F(ParamLink, DifferenceModeMovesTheTargetByTheSourceChangeAndNormalModeRealigns)
{
    // The target's maximum is raised to 100 so the sums below are not clamped.
    target.GetParamInfo().SetMax(100.0f);
    source.SetValue(2.0f);
    target.SetValue(10.0f);
    link.SetDiffMode(true);
    link.SetEnabled(true);
    // Enabling in difference mode writes nothing, so the target keeps 10.
    EXPECT_EQ(target.GetValue(), 10.0f);

    source.SetValue(5.0f);
    // The source moves from 2 to 5, adding 3 for 13; its move from 5 to 4 takes 1 away for 12.
    EXPECT_EQ(target.GetValue(), 13.0f);
    source.SetValue(4.0f);
    EXPECT_EQ(target.GetValue(), 12.0f);

    link.SetDiffMode(false);
    // Leaving difference mode writes the plain mapping of the source's 4.
    EXPECT_EQ(target.GetValue(), 4.0f);
}

TEST_F(ParamLink, MappingSettersApplyAtOnceEvenWhenDisabled)
{
    source.GetParamInfo().SetMax(1.0f);
    // The source range becomes [0, 1] at 0.5. Its square, 0.25, is written even though the link is
    // disabled.
    source.SetValue(0.5f);
    link.SetResponseCurve(Zindel::DataModel::Objects::kCurveSquare);
    EXPECT_FALSE(link.IsEnabled());
    EXPECT_EQ(target.GetValue(), 0.25f);

    link.SetNormalized(true);
    // Square of the source's position 0.5, spread over the target's [0, 10].
    EXPECT_EQ(target.GetValue(), 2.5f);
}

TEST_F(ParamLink, ReversingNotifiesAfterTheTargetTookTheReversedValue)
{
    link.SetEnabled(true);
    float seen = -1.0f;
    int notified = 0;
    CListener listener(
        [&]
        {
            seen = target.GetValue();
            ++notified;
        });
    link.GetReverseChangedEvent().Connect(listener);

    // The second SetReverse repeats the state and does not notify. The listener already sees the
    // reversed value.
    link.SetReverse(true);
    link.SetReverse(true);
    EXPECT_TRUE(link.IsReversed());
    EXPECT_EQ(notified, 1);
    // Not normalized, reversed: target minimum + (target maximum - 5).
    EXPECT_EQ(seen, 5.0f);
    source.SetValue(2.0f);
    // Reversed and plain, the source's 2 maps to 0 + (10 - 2) = 8.
    EXPECT_EQ(target.GetValue(), 8.0f);
    link.GetReverseChangedEvent().Disconnect(listener);
}

// Each case holds a source range and value, a target range and starting value, the two mapping
// switches and the value the target should end with.
struct SMappingCase
{
    const char* name;
    float sourceMin, sourceMax, sourceValue;
    float targetMin, targetMax, targetStart;
    bool normalized, reversed;
    float expected;
};

TEST(ParamLinkMapping, TargetReceivesTheMappedSourceValue)
{
    // For example, in "normalized quarter reversed" the source's 2.5 in [0, 10] is position 0.25,
    // reversed to 0.75, which is 175 in [100, 200]. In "plain reversed clamped", 0 + (5 - 9) = -4
    // is clamped to 0. An empty source range yields the target minimum.
    const SMappingCase cases[] = {
        {"normalized", 0, 10, 5, 100, 200, 200, true, false, 150},
        {"normalized reversed", 0, 10, 5, 100, 200, 200, true, true, 150},
        {"normalized quarter", 0, 10, 2.5f, 100, 200, 200, true, false, 125},
        {"normalized quarter reversed", 0, 10, 2.5f, 100, 200, 100, true, true, 175},
        {"plain reversed", 0, 1, 0.25f, 0, 1, 0, false, true, 0.75f},
        {"plain clamped by the target", 0, 10, 7, 0, 5, 0, false, false, 5},
        {"plain reversed clamped by the target", 0, 10, 9, 0, 5, 5, false, true, 0},
        {"normalized over an empty source range", 3, 3, 3, 100, 200, 200, true, false, 100},
        // Spread between 200 and 100 gives 150, which the target clamps to its maximum 100.
        {"normalized into an inverted target range", 0, 10, 5, 200, 100, 0, true, false, 100},
    };
    for (const SMappingCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CRangedParam source(c.sourceMin, c.sourceMax, c.sourceValue);
        CRangedParam target(c.targetMin, c.targetMax, c.targetStart);
        // Each start differs from the expected value, so a case cannot pass without a write.
        ASSERT_NE(target.GetValue(), c.expected);
        CCaptureParamLink link(&source, &target);
        link.SetNormalized(c.normalized);
        link.SetReverse(c.reversed);
        link.SetEnabled(true);
        // A float tolerance absorbs rounding in the spread arithmetic.
        EXPECT_FLOAT_EQ(target.GetValue(), c.expected);
    }
}

TEST(ParamLinkBadInput, NanSourceValueWritesNothingInAnyMode)
{
    struct SModeCase
    {
        const char* name;
        bool normalized;
        bool diffMode;
    };
    const SModeCase cases[] = {
        {"plain", false, false}, {"normalized", true, false}, {"difference", false, true}};
    for (const SModeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CRawParam source(2.0f);
        CRawParam target(10.0f);
        CCaptureParamLink link(&source, &target);
        link.SetNormalized(c.normalized);
        link.SetDiffMode(c.diffMode);
        link.SetEnabled(true);
        // Writes are counted after enabling, so the write made by enabling is excluded.
        const int writes = target.writes;
        const float held = target.GetValue();

        source.SetValue(kNaN);
        EXPECT_EQ(target.writes, writes);
        EXPECT_EQ(target.GetValue(), held);

        // After NaN there is no last value to take a difference from; a plain mapping writes again.
        source.SetValue(3.0f);
        // In difference mode, 3 is only recorded as the new last value. The other modes write it
        // once.
        EXPECT_EQ(target.writes, c.diffMode ? writes : writes + 1);
        source.SetValue(4.0f);
        // With 3 as the last value, difference mode now moves by 1, and no mode lets NaN into the
        // target.
        EXPECT_FALSE(std::isnan(target.GetValue()));
    }
}

TEST(ParamLinkBadInput, TriggerOnModifyWritesTheFirstNumberAfterNan)
{
    CRawParam source(2.0f);
    CRawParam target(0.0f);
    CCaptureParamLink link(&source, &target);
    link.SetTriggerOnModify(true);
    link.SetEnabled(true);
    // After NaN, the 3 counts as a change, so trigger-on-modify writes it.
    source.SetValue(kNaN);
    source.SetValue(3.0f);
    EXPECT_EQ(target.GetValue(), 3.0f);
}

TEST(ParamLinkBadInput, LinksWithoutSourceOrTargetWriteNothingAndDoNotCrash)
{
    CRangedParam param(0.0f, 10.0f, 4.0f);
    // Without a source, enabling, changing the curve and pausing write nothing: the parameter
    // keeps 4 and the link stays enabled.
    CCaptureParamLink noSource(nullptr, &param);
    noSource.SetEnabled(true);
    noSource.SetResponseCurve(Zindel::DataModel::Objects::kCurveExp);
    noSource.SetPaused(true);
    noSource.SetPaused(false);
    EXPECT_EQ(param.GetValue(), 4.0f);
    EXPECT_TRUE(noSource.IsEnabled());

    // Without a target, the source's gesture and value go nowhere. The test asks only that nothing
    // fails.
    CCaptureParamLink noTarget(&param, nullptr);
    noTarget.SetEnabled(true);
    noTarget.SetDiffMode(true);
    param.BeginCapture();
    param.SetValue(6.0f);
    param.EndCapture();

    CCaptureParamLink nothing(nullptr, nullptr);
    nothing.SetEnabled(true);
    nothing.SetReverse(true);
    // Disconnecting a link with no ends leaves its enabled flag set.
    nothing.Disconnect();
    EXPECT_TRUE(nothing.IsEnabled());
}

// A line that counts its live objects, to see who deletes a response function.
class CCountedLine : public Zindel::Math::IFunction
{
public:
    // The count rises in the constructor and falls in the destructor, so it shows whether the link
    // deleted a function it was given.
    static int s_alive;
    explicit CCountedLine(float slope) : m_slope(slope) { ++s_alive; }
    ~CCountedLine() override { --s_alive; }
    float GetValue(float x) const override { return m_slope * x; }
    IFunction* Clone() const override { return new CCountedLine(m_slope); }
    const char* GetTypeId() const override { return "{00000000-0000-0000-0000-000000000000}"; }
    bool Serialize(Zindel::Serialization::IWriteDataStream&) const override { return false; }
    bool DeSerialize(const Zindel::Serialization::IReadDataStream&) override { return false; }

private:
    float m_slope;
};
int CCountedLine::s_alive = 0;

TEST(ParamLinkResponseFunction, OwnedFunctionsGoWithReplacementOrTheLinkAndNullIsTheIdentity)
{
    CRangedParam source(0.0f, 10.0f, 2.0f);
    CRangedParam target(0.0f, 10.0f, 0.0f);
    CCountedLine kept(1.5f);
    {
        CCaptureParamLink link(&source, &target);
        // Owned slope 2 maps the source's 2 to 4. The count of 2 is this line plus kept.
        link.SetResponseFunction(new CCountedLine(2.0f), 1);
        EXPECT_EQ(target.GetValue(), 4.0f);
        EXPECT_EQ(CCountedLine::s_alive, 2);

        // Switching to the unowned kept deletes the owned line, leaving 1, and maps 1.5 × 2 = 3.
        link.SetResponseFunction(&kept, 0);
        EXPECT_EQ(target.GetValue(), 3.0f);
        EXPECT_EQ(CCountedLine::s_alive, 1);

        // A null function acts as the identity, so the target gets 2.
        link.SetResponseFunction(nullptr, 1);
        EXPECT_EQ(target.GetValue(), 2.0f);

        link.SetResponseFunction(new CCountedLine(3.0f), 1);
        EXPECT_EQ(CCountedLine::s_alive, 2);
    }
    // Destroying the link deleted its owned slope-3 line, and kept remains.
    EXPECT_EQ(CCountedLine::s_alive, 1);
}

TEST_F(ParamLink, ConnectSourceOnAnEnabledLinkNotifiesOffThenOnAndTransfersTheNewValue)
{
    link.SetEnabled(true);
    log.Take();
    CRangedParam other(0.0f, 10.0f, 9.0f);
    // On an enabled link, switching the source announces disabled, writes the new source's 9, then
    // announces enabled again.
    link.ConnectSource(&other);
    EXPECT_EQ(target.GetValue(), 9.0f);
    EXPECT_EQ(log.Take(), "LVL");

    source.SetValue(1.0f);
    // The old source is no longer followed; the new one is.
    EXPECT_EQ(target.GetValue(), 9.0f);
    other.SetValue(2.0f);
    EXPECT_EQ(target.GetValue(), 2.0f);
    // This releases the local source before it is destroyed at the end of the test, ahead of the
    // fixture's link.
    link.Disconnect();
}

TEST_F(ParamLink, ConnectSourceOnADisabledLinkTransfersAndNotifiesNothing)
{
    CRangedParam other(0.0f, 10.0f, 9.0f);
    // A disabled link only records the new source. Enabling then writes its 9.
    link.ConnectSource(&other);
    EXPECT_EQ(target.GetValue(), 0.0f);
    EXPECT_EQ(log.Take(), "");
    link.SetEnabled(true);
    EXPECT_EQ(target.GetValue(), 9.0f);
    link.Disconnect();
}

TEST_F(ParamLink, ConnectSourceWithNullLeavesTheLinkEnabledListeningToNothing)
{
    link.SetEnabled(true);
    // A null source leaves the link enabled but following nothing, so the old source's 1 is not
    // written.
    link.ConnectSource(nullptr);
    EXPECT_TRUE(link.IsEnabled());
    source.SetValue(1.0f);
    EXPECT_EQ(target.GetValue(), 5.0f);

    // The link becomes active again when a source arrives.
    link.ConnectSource(&source);
    // Reconnecting a source writes its current value at once.
    EXPECT_EQ(target.GetValue(), 1.0f);
}

TEST_F(ParamLink, ConnectTargetWritesTheSourceValueUnlessItTriggersOnModifyOnly)
{
    CRangedParam second(0.0f, 10.0f, 0.0f);
    link.SetEnabled(true);
    // An enabled link writes the source's 5 to a new target.
    link.ConnectTarget(&second);
    EXPECT_EQ(second.GetValue(), 5.0f);

    CRangedParam third(0.0f, 10.0f, 0.0f);
    link.SetTriggerOnModify(true);
    // With trigger-on-modify, the new target waits for a change in the source. The dropped target
    // keeps 5.
    link.ConnectTarget(&third);
    EXPECT_EQ(third.GetValue(), 0.0f);
    source.SetValue(6.0f);
    EXPECT_EQ(third.GetValue(), 6.0f);
    EXPECT_EQ(second.GetValue(), 5.0f);
}

TEST_F(ParamLink, ConnectTargetOnADisabledLinkOnlyRecordsIt)
{
    CRangedParam second(0.0f, 10.0f, 0.0f);
    // A disabled link only records the new target. Enabling writes it and leaves the old target at
    // 0.
    link.ConnectTarget(&second);
    EXPECT_EQ(second.GetValue(), 0.0f);
    link.SetEnabled(true);
    EXPECT_EQ(second.GetValue(), 5.0f);
    EXPECT_EQ(target.GetValue(), 0.0f);
}

TEST_F(ParamLink, ADroppedTargetGetsTheGestureTheLinkBeganEnded)
{
    link.SetEnabled(true);
    source.BeginCapture();
    ASSERT_TRUE(target.IsCaptured());

    CRangedParam second(0.0f, 10.0f, 0.0f);
    CEventLog secondLog;
    secondLog.WatchObject(second);
    log.Take();
    // The link ends the gesture it began on the dropped target, then begins one on the new target
    // before writing.
    link.ConnectTarget(&second);
    EXPECT_FALSE(target.IsCaptured());
    EXPECT_EQ(log.Take(), "E");
    // The new target joins the gesture under way, before it takes the value.
    EXPECT_EQ(secondLog.Take(), "BV");

    // Disconnecting ends the new target's gesture but keeps the link enabled. The source's later
    // end and value reach nothing.
    link.Disconnect();
    EXPECT_FALSE(second.IsCaptured());
    EXPECT_EQ(secondLog.Take(), "E");
    EXPECT_TRUE(link.IsEnabled());
    source.EndCapture();
    source.SetValue(1.0f);
    EXPECT_EQ(secondLog.Take(), "");
}

TEST_F(ParamLink, AGestureSomeoneElseHoldsOnTheTargetIsLeftAlone)
{
    link.SetEnabled(true);
    // The target's gesture was begun directly, not through the link. The test expects neither the
    // source's end nor disabling to close it.
    target.BeginCapture();
    source.BeginCapture();
    source.EndCapture();
    EXPECT_TRUE(target.IsCaptured());
    link.SetEnabled(false);
    EXPECT_TRUE(target.IsCaptured());
}

TEST(ParamLinkLifetime, DestroyingALinkEndsItsGestureAndAnnouncesNoEnabledChange)
{
    CRangedParam source(0.0f, 10.0f, 5.0f);
    CRangedParam target(0.0f, 10.0f, 0.0f);
    int enabledChanges = 0;
    CListener counter([&] { ++enabledChanges; });
    {
        CCaptureParamLink link(&source, &target);
        link.SetEnabled(true);
        // The counter is connected after enabling, so only changes from destruction onward would
        // count.
        link.GetEnabledChangedEvent().Connect(counter);
        source.BeginCapture();
        ASSERT_TRUE(target.IsCaptured());
    }
    // Destruction ended the target's gesture without an enabled announcement. The later source
    // events leave the target at 5.
    EXPECT_FALSE(target.IsCaptured());
    EXPECT_EQ(enabledChanges, 0);
    // The link left the source's events: these reach nobody.
    source.SetValue(1.0f);
    source.EndCapture();
    EXPECT_EQ(target.GetValue(), 5.0f);
}

TEST(StringLink, CopiesTheSourceTextAndTheTargetNotifiesOnlyADifferentText)
{
    CCaptureString source;
    CCaptureString target;
    source.SetValue("abc");
    target.SetValue("abc");
    CEventLog log;
    log.WatchObject(target);
    // Ends can be given after construction. Enabling writes "abc" onto an equal text, which
    // notifies nothing.
    CCaptureStringLink link(nullptr, nullptr);
    link.ConnectSource(&source);
    link.ConnectTarget(&target);
    link.SetEnabled(true);
    EXPECT_EQ(log.Take(), "");

    source.SetValue("ABC");
    EXPECT_STREQ(target.GetValue(), "ABC");
    // A text that differs only in case is different, so the target notifies.
    EXPECT_EQ(log.Take(), "V");
    source.BeginCapture();
    source.EndCapture();
    EXPECT_EQ(log.Take(), "BE");
}

// A parameter-to-string link from a real parameter (unit "dB", two decimals by default) to a string.
class ParamToStringLink : public ::testing::Test
{
protected:
    ParamToStringLink()
    {
        // Before the link is made: it copies the description when it takes the source.
        source.GetParamInfo().SetUnit("dB");
        source.GetParamInfo().SetName("Gain");
        // The link lives in a pointer so it is built after the description is set up. As the last
        // member, it is destroyed before its source and target.
        link = std::make_unique<CCaptureParamToStringLink>(&source, &target);
    }

    // A source over [-10, 10] at 1.25.
    CRangedParam source{-10.0f, 10.0f, 1.25f};
    CCaptureString target;
    std::unique_ptr<CCaptureParamToStringLink> link;
};

TEST_F(ParamToStringLink, WritesTheDescriptionsTextForTheValueAndTheUnit)
{
    EXPECT_STREQ(target.GetValue(), "");
    link->SetEnabled(true);
    // The default text is the value with two decimals, a space and the unit.
    EXPECT_STREQ(target.GetValue(), "1.25 dB");
    source.SetValue(-3.5f);
    EXPECT_STREQ(target.GetValue(), "-3.50 dB");
}

TEST_F(ParamToStringLink, ChangingTheConverterRewritesTheTextAtOnce)
{
    link->SetEnabled(true);
    // Each converter setter rewrites the target at once, without any source change.
    link->GetConverter().SetContent("{name}: {value}");
    EXPECT_STREQ(target.GetValue(), "Gain: 1.2");
    link->GetConverter().SetValueFormat("%.3f");
    EXPECT_STREQ(target.GetValue(), "Gain: 1.250");
}

TEST_F(ParamToStringLink, ANewSourceBringsItsDescription)
{
    CRangedParam frequency(20.0f, 20000.0f, 440.0f);
    frequency.GetParamInfo().SetUnit("Hz");
    link->SetEnabled(true);
    // The new source's description brings its unit, Hz, into the text.
    link->ConnectSource(&frequency);
    EXPECT_STREQ(target.GetValue(), "440.00 Hz");

    link->Disconnect();
    // After disconnecting, the text keeps the last value written.
    frequency.SetValue(880.0f);
    EXPECT_STREQ(target.GetValue(), "440.00 Hz");
}

TEST(ParamToStringLinkBadInput, NanValueWritesNothing)
{
    CRawParam source(1.0f);
    CCaptureString target;
    CCaptureParamToStringLink link(&source, &target);
    link.SetEnabled(true);
    const std::string before = target.GetValue();
    // A NaN value leaves the earlier text in place.
    source.SetValue(kNaN);
    EXPECT_EQ(target.GetValue(), before);
}

} // namespace
