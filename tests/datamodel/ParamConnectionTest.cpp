// Tests of the two-way parameter connection: both directions, the constraint, difference mode,
// gestures, pausing, and exchanges that would never settle.
#include "LinkTestSupport.h"
#include "datamodel/links/CCaptureParamConnection.h"
#include "datamodel/objects/ValueCurveFunctions.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{

using LinkTestSupport::CEventLog;
using LinkTestSupport::CRangedParam;
using LinkTestSupport::CRawParam;
using Zindel::DataModel::Objects::CCaptureParamConnection;

// A connection between a first object [0, 1] at 0.25 and a second object [0, 0.5] at 0, not yet
// enabled. The log holds the first object's events ("1B", "1V", "1E"), the second's ("2B", ...) and
// the connection's enabled changes ("L").
class ParamConnection : public ::testing::Test
{
protected:
    // The events of both objects and the connection go into one log, so each test checks the order
    // in which a change travels.
    ParamConnection()
    {
        log.WatchObject(first, "1");
        log.WatchObject(second, "2");
        log.Watch(connection.GetEnabledChangedEvent(), "L");
    }

    CRangedParam first{0.0f, 1.0f, 0.25f};
    // The second object's range ends at 0.5, so values above 0.5 coming from the first are clamped
    // on arrival.
    CRangedParam second{0.0f, 0.5f, 0.0f};
    // The constructor takes the second object first.
    CCaptureParamConnection connection{&second, &first};
    CEventLog log;
};

TEST_F(ParamConnection, EnablingWritesTheFirstObjectIntoTheSecondOnce)
{
    EXPECT_EQ(second.GetValue(), 0.0f);
    // Enabling copies the first's 0.25 into the second, whose "2V" comes before the connection's
    // "L". A repeated SetEnabled(true) logs nothing.
    connection.SetEnabled(true);
    EXPECT_EQ(second.GetValue(), 0.25f);
    EXPECT_EQ(log.Take(), "2VL");

    connection.SetEnabled(true);
    EXPECT_EQ(log.Take(), "");
}

TEST_F(ParamConnection, ChangesTravelBothWays)
{
    connection.SetEnabled(true);
    first.SetValue(0.125f);
    EXPECT_EQ(second.GetValue(), 0.125f);
    second.SetValue(0.375f);
    EXPECT_EQ(first.GetValue(), 0.375f);
}

TEST_F(ParamConnection, WithTheConstraintAClampedValueTravelsBack)
{
    connection.SetConstraint(true);
    connection.SetEnabled(true);
    // The second clamps 0.8 to 0.5. With the constraint on, that 0.5 is written back, so both
    // objects hold 0.5.
    first.SetValue(0.8f);
    EXPECT_EQ(second.GetValue(), 0.5f);
    EXPECT_EQ(first.GetValue(), 0.5f);
}

TEST_F(ParamConnection, WithoutTheConstraintAClampedValueStaysDifferent)
{
    connection.SetEnabled(true);
    // Without the constraint, the first keeps 0.8 while the second holds its clamped 0.5.
    first.SetValue(0.8f);
    EXPECT_EQ(second.GetValue(), 0.5f);
    EXPECT_EQ(first.GetValue(), 0.8f);
}

TEST_F(ParamConnection, DifferenceModeMovesTheReceiverByTheSendersChange)
{
    // The second's maximum is raised to 10 so that 5 and 5.25 fit in its range.
    second.GetParamInfo().SetMax(10.0f);
    second.SetValue(5.0f);
    connection.SetDiffMode(true);
    connection.SetEnabled(true);
    // In difference mode, enabling copies nothing and the second stays at 5.
    EXPECT_EQ(second.GetValue(), 5.0f);

    // The first moves by +0.25 (0.25 to 0.5), taking the second from 5 to 5.25. The second's move
    // of −0.25 then takes the first from 0.5 to 0.25.
    first.SetValue(0.5f);
    EXPECT_FLOAT_EQ(second.GetValue(), 5.25f);
    second.SetValue(5.0f);
    EXPECT_FLOAT_EQ(first.GetValue(), 0.25f);

    connection.SetDiffMode(false);
    // Leaving difference mode resynchronises by value, writing the first's 0.25 into the second.
    EXPECT_FLOAT_EQ(second.GetValue(), 0.25f);
}

TEST_F(ParamConnection, NormalizedReversedMappingServesBothDirections)
{
    connection.SetNormalized(true);
    connection.SetReverse(true);
    connection.SetEnabled(true);
    // Position 0.25 of the first, reversed, is position 0.75 of the second.
    EXPECT_FLOAT_EQ(second.GetValue(), 0.375f);
    // 0.5 is position 1 of the second's [0, 0.5]. Reversed, that is position 0, so the first goes
    // to 0.
    second.SetValue(0.5f);
    EXPECT_FLOAT_EQ(first.GetValue(), 0.0f);
}

TEST_F(ParamConnection, MappingSettersResynchroniseOnlyWhenEnabled)
{
    connection.SetResponseCurve(Zindel::DataModel::Objects::kCurveSquare);
    connection.SetNormalized(true);
    // These setters run while the connection is disabled, so the second stays at 0 until it is
    // enabled.
    EXPECT_EQ(second.GetValue(), 0.0f);
    connection.SetEnabled(true);
    // The square curve turns position 0.25 into 0.0625, which is 0.0625 × 0.5 = 0.03125 in the
    // second's range.
    EXPECT_FLOAT_EQ(second.GetValue(), 0.03125f);

    int reverseChanges = 0;
    LinkTestSupport::CListener counter([&] { ++reverseChanges; });
    connection.GetReverseChangedEvent().Connect(counter);
    connection.SetReverse(true);
    connection.SetReverse(true);
    EXPECT_EQ(reverseChanges, 1);
    EXPECT_TRUE(connection.IsReversed());
    // The reverse is applied after the curve: (1 − 0.0625) × 0.5 = 0.46875. The repeated
    // SetReverse(true) was not announced again.
    EXPECT_FLOAT_EQ(second.GetValue(), 0.46875f);
    connection.GetReverseChangedEvent().Disconnect(counter);
}

TEST_F(ParamConnection, AGestureOnOneObjectIsRepeatedOnTheOther)
{
    connection.SetEnabled(true);
    log.Take();
    first.BeginCapture();
    first.SetValue(0.125f);
    first.EndCapture();
    // Each begin, value and end on the first is followed at once by the same on the second.
    EXPECT_EQ(log.Take(), "1B2B1V2V1E2E");

    second.BeginCapture();
    second.EndCapture();
    EXPECT_EQ(log.Take(), "2B1B2E1E");
}

TEST_F(ParamConnection, DisablingDuringAGestureEndsOnlyTheGestureItBegan)
{
    connection.SetEnabled(true);
    first.BeginCapture();
    ASSERT_TRUE(second.IsCaptured());
    log.Take();
    // Disabling ends the second's gesture, which the connection began, but not the first's. So
    // only "2E" comes before "L".
    connection.SetEnabled(false);
    EXPECT_FALSE(second.IsCaptured());
    EXPECT_TRUE(first.IsCaptured());
    EXPECT_EQ(log.Take(), "2EL");
}

TEST_F(ParamConnection, EnablingDuringAGestureBeginsOneOnTheOtherObject)
{
    second.BeginCapture();
    // Enabling while the second is captured begins a gesture on the first, and that gesture ends
    // with the second's.
    connection.SetEnabled(true);
    EXPECT_TRUE(first.IsCaptured());
    second.EndCapture();
    EXPECT_FALSE(first.IsCaptured());
}

TEST_F(ParamConnection, PausedTransfersNothingAndResumingWritesTheFirstIntoTheSecond)
{
    connection.SetEnabled(true);
    // While paused, changes stay on the object they are made on, in both directions.
    connection.SetPaused(true);
    first.SetValue(0.375f);
    EXPECT_EQ(second.GetValue(), 0.25f);
    second.SetValue(0.125f);
    EXPECT_EQ(first.GetValue(), 0.375f);

    connection.SetPaused(false);
    // Resuming writes the first's 0.375 into the second, the same direction as enabling.
    EXPECT_EQ(second.GetValue(), 0.375f);
    EXPECT_TRUE(connection.IsEnabled());
}

TEST_F(ParamConnection, AnEnabledConnectionWaitsForBothObjectsAndKeepsItsFlagWhenDisconnected)
{
    CRangedParam other(0.0f, 1.0f, 0.75f);
    connection.Disconnect();
    // Once disconnected, the connection keeps its enabled flag, but the first's changes reach
    // nobody.
    connection.SetEnabled(true);
    EXPECT_TRUE(connection.IsEnabled());
    first.SetValue(0.5f);
    EXPECT_EQ(second.GetValue(), 0.0f);

    connection.SetObject1(&other);
    // With only one object set, nothing is written.
    EXPECT_EQ(second.GetValue(), 0.0f);
    connection.SetObject2(&second);
    // Once both objects are set, other's 0.75 arrives clamped to the second's maximum of 0.5.
    EXPECT_EQ(second.GetValue(), 0.5f);
    other.SetValue(0.25f);
    EXPECT_EQ(second.GetValue(), 0.25f);

    connection.Disconnect();
    EXPECT_TRUE(connection.IsEnabled());
    other.SetValue(0.125f);
    EXPECT_EQ(second.GetValue(), 0.25f);
}

TEST(ParamConnectionBadInput, AnExchangeThatNeverSettlesStopsAtTheNestingCap)
{
    // Objects that notify every write keep answering each other while the constraint is on.
    CRawParam first(1.0f);
    CRawParam second(0.0f);
    CCaptureParamConnection connection(&second, &first);
    connection.SetConstraint(true);
    connection.SetEnabled(true);
    // The counters are zeroed after enabling, so only the writes caused by the next SetValue
    // count. The bound allows the first write plus one per nesting level.
    first.writes = 0;
    second.writes = 0;
    first.SetValue(2.0f);
    EXPECT_EQ(second.GetValue(), 2.0f);
    EXPECT_LE(first.writes + second.writes, 1 + CCaptureParamConnection::kMaxNestingDepth);
}

TEST(ParamConnectionBadInput, NanTravelsNowhereAndNullObjectsAreHarmless)
{
    CRawParam first(1.0f);
    CRawParam second(3.0f);
    CCaptureParamConnection connection(&second, &first);
    connection.SetEnabled(true);
    const int writes = second.writes;
    // NaN is not written, so the second keeps the 1.0 copied from the first on enabling.
    first.SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(second.writes, writes);
    EXPECT_EQ(second.GetValue(), 1.0f);

    CCaptureParamConnection empty(nullptr, nullptr);
    // With both objects null, every setter runs with nothing to write.
    empty.SetEnabled(true);
    empty.SetReverse(true);
    empty.SetDiffMode(true);
    empty.SetDiffMode(false);
    empty.SetPaused(true);
    empty.SetPaused(false);
    // Setting only object 2 copies nothing into it, so it keeps 1.0.
    empty.SetObject2(&second);
    EXPECT_TRUE(empty.IsEnabled());
    EXPECT_EQ(second.GetValue(), 1.0f);
}

TEST(ParamConnectionLifetime, DestroyingEndsTheGestureItBeganAndLeavesBothObjects)
{
    CRangedParam first(0.0f, 1.0f, 0.5f);
    CRangedParam second(0.0f, 1.0f, 0.5f);
    {
        CCaptureParamConnection connection(&second, &first);
        connection.SetEnabled(true);
        first.BeginCapture();
        ASSERT_TRUE(second.IsCaptured());
    }
    // Leaving scope ended the gesture the connection began on the second. Afterwards the first's
    // value and gesture end no longer reach the second, which keeps 0.5.
    EXPECT_FALSE(second.IsCaptured());
    first.SetValue(0.75f);
    first.EndCapture();
    EXPECT_EQ(second.GetValue(), 0.5f);
}

} // namespace
