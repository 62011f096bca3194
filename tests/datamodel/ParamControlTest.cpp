// Tests of the parameter viewer and control: positions, gestures, steps, fine mode and reconnection.
#include "CFakeParam.h"
#include "ParamTestSupport.h"
#include "datamodel/controls/CParamControl.h"
#include "datamodel/controls/CParamViewer.h"
#include "datamodel/params/CCaptureParam.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <string>

namespace
{

using namespace Zindel::DataModel::Objects;
using DataModelTests::CFakeParam;
using ParamTestSupport::CListener;
using Zindel::DataModel::Controls::CParamControl;
using Zindel::DataModel::Controls::CParamViewer;

// A parameter object with the given description, holding its default.
std::unique_ptr<CCaptureParam> MakeParam(int kind, float min, float max, float defaultValue)
{
    // The description is copied in before the value is set, so the default is written against the
    // range it belongs to.
    auto param = std::make_unique<CCaptureParam>();
    param->GetParamInfo().CopyFrom(CParamInfo(kind, "p", "", "", nullptr, min, max, defaultValue, true));
    param->SetValue(defaultValue);
    return param;
}

// Counts a listener's notifications.
struct SCounter
{
    int count = 0;
    // The callback captures this, so each counter increments its own count.
    CListener listener{[this] { ++count; }};
};

TEST(ParamViewer, PositionFollowsTheValueAndNotifiesOnlyWhenItMoves)
{
    const auto param = MakeParam(ParamKind::kReal, 0.0f, 10.0f, 2.5f);
    CParamViewer viewer(*param);
    SCounter moved;
    viewer.GetPositionChangedEvent().Connect(moved.listener);

    // 2.5 in [0, 10] is position 0.25.
    EXPECT_FLOAT_EQ(viewer.GetPosition(), 0.25f);
    param->SetValue(5.0f);
    EXPECT_FLOAT_EQ(viewer.GetPosition(), 0.5f);
    EXPECT_EQ(moved.count, 1);

    // The reverse changes the mapping but not the middle.
    viewer.SetReverse(true);
    EXPECT_FLOAT_EQ(viewer.GetPosition(), 0.5f);
    EXPECT_EQ(moved.count, 1);
}

TEST(ParamViewer, ZoomMovesThePositionWithoutAValueChange)
{
    const auto param = MakeParam(ParamKind::kReal, 0.0f, 10.0f, 5.0f);
    CParamViewer viewer(*param);
    SCounter moved;
    viewer.GetPositionChangedEvent().Connect(moved.listener);

    viewer.SetZoom(2.0f);
    // The value is unchanged, yet the position moves and sends one event.
    EXPECT_FLOAT_EQ(viewer.GetPosition(), 1.0f); // 0.5 x 2, clamped
    EXPECT_EQ(moved.count, 1);
    viewer.SetZoomPosition(0.5f);
    // Setting the zoom position to 0.5 brings the position back to 0.5 with a second event, still
    // without a value change.
    EXPECT_FLOAT_EQ(viewer.GetPosition(), 0.5f);
    EXPECT_EQ(moved.count, 2);
}

TEST(ParamViewer, ChangesOfTheDescriptionRemapThePosition)
{
    const auto param = MakeParam(ParamKind::kReal, 0.0f, 10.0f, 5.0f);
    CParamViewer viewer(*param);

    param->GetParamInfo().SetMax(20.0f);
    // Raising the maximum to 20 remaps 5 to 5/20 = 0.25.
    EXPECT_FLOAT_EQ(viewer.GetPosition(), 0.25f);
    param->GetParamInfo().SetKind(ParamKind::kInteger);
    // As an integer over [0, 20] there are 21 steps, one per whole value including both ends.
    EXPECT_EQ(viewer.GetStepsCount(), 21);
}

TEST(ParamViewer, MirrorsWhoeverCapturesTheParameter)
{
    const auto param = MakeParam(ParamKind::kReal, 0.0f, 1.0f, 0.0f);
    CParamViewer viewer(*param);
    SCounter begun;
    // This watches the viewer's mirror of the parameter's capture, not the viewer's own gesture.
    viewer.GetParamCapture().GetBeginCaptureEvent().Connect(begun.listener);

    param->BeginCapture();
    EXPECT_TRUE(viewer.GetParamCapture().IsCaptured());
    EXPECT_FALSE(viewer.IsCaptured()) << "the viewer's own gesture belongs to a control";
    EXPECT_EQ(begun.count, 1);
    param->EndCapture();
    EXPECT_FALSE(viewer.GetParamCapture().IsCaptured());
}

TEST(ParamViewer, ConnectingMovesToTheOtherObjectAndItsDescription)
{
    const auto first = MakeParam(ParamKind::kReal, 0.0f, 10.0f, 5.0f);
    const auto second = MakeParam(ParamKind::kInteger, 0.0f, 4.0f, 1.0f);
    CParamViewer viewer(*first);
    std::string log;
    CListener moved([&] { log += 'M'; });
    CListener replaced([&] { log += 'D'; });
    viewer.GetPositionChangedEvent().Connect(moved);
    viewer.GetParamInfoReplacedEvent().Connect(replaced);
    // The first object is captured before the switch, so the mirror starts out captured.
    first->BeginCapture();

    viewer.Connect(second.get());
    EXPECT_EQ(&viewer.GetParam(), second.get());
    EXPECT_EQ(&viewer.GetParamInfo(), &second->GetConstInfo());
    EXPECT_FLOAT_EQ(viewer.GetPosition(), 0.25f);
    EXPECT_EQ(viewer.GetStepsCount(), 5);
    // The position event comes before the description replacement. The new position is 1 of [0,
    // 4], which is 0.25, over 5 integer steps.
    EXPECT_EQ(log, "MD");
    // The first object's gesture will not be seen ending: the mirror takes the new object's state.
    EXPECT_FALSE(viewer.GetParamCapture().IsCaptured());

    // After the switch, the first object's value, range and capture changes reach neither event
    // nor the mirror.
    log.clear();
    first->SetValue(0.0f);
    first->GetParamInfo().SetMax(100.0f);
    first->EndCapture();
    first->BeginCapture();
    EXPECT_EQ(log, "");
    EXPECT_FALSE(viewer.GetParamCapture().IsCaptured());

    // A null Connect is ignored, so the viewer stays on the second object.
    viewer.Connect(nullptr);
    EXPECT_EQ(&viewer.GetParam(), second.get());
}

// A control over a parameter from 0 to 10 that counts the parameter's calls, and another parameter to
// connect it to.
class ParamControlFixture : public ::testing::Test
{
protected:
    // CFakeParam counts the begin, end and set calls it receives.
    CFakeParam param{0.0f, 10.0f};
    CFakeParam other{0.0f, 1.0f};
    CParamControl control{param};
};

TEST_F(ParamControlFixture, PositionsOutsideTheTravelClampToItsEnds)
{
    struct SCase
    {
        float position;
        float value;
    };
    // NaN lands on the upper end and −infinity on the lower. Each position is the value over 10,
    // for example 5 gives 0.5.
    const SCase cases[] = {{0.5f, 5.0f}, {1.7f, 10.0f}, {-1.0f, 0.0f}, {NAN, 10.0f}, {-INFINITY, 0.0f}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.position);
        // Each case starts from 3, so a position that wrote nothing leaves 3 and fails, instead of
        // passing on the value left by the previous case.
        control.SetPosition(0.3f);
        control.SetPosition(c.position);
        EXPECT_FLOAT_EQ(param.GetValue(), c.value);
        EXPECT_FLOAT_EQ(control.GetPosition(), c.value / 10.0f);
    }
}

TEST_F(ParamControlFixture, ADisabledControlIgnoresEditsButStillCaptures)
{
    SCounter enabledChanged;
    control.GetEnabledChangedEvent().Connect(enabledChanged.listener);
    // The value is 5 before disabling, and the ignored edits below must leave it there.
    control.SetPosition(0.5f);

    control.SetEnabled(false);
    control.SetEnabled(false);
    EXPECT_EQ(enabledChanged.count, 1);
    control.SetPosition(0.9f);
    control.ResetToDefault();
    EXPECT_FLOAT_EQ(param.GetValue(), 5.0f);

    // While disabled, the control still passes gestures on to the parameter.
    control.BeginCapture();
    EXPECT_TRUE(param.IsCaptured());
    control.EndCapture();
    EXPECT_FALSE(param.IsCaptured());

    control.SetEnabled(true);
    control.ResetToDefault();
    EXPECT_FLOAT_EQ(param.GetValue(), param.GetInfo().GetDefault());
}

TEST_F(ParamControlFixture, TwoBeginCapturesMakeOneGesture)
{
    std::string log;
    CListener begun([&] { log += 'B'; });
    CListener ended([&] { log += 'E'; });
    control.GetBeginCaptureEvent().Connect(begun);
    control.GetEndCaptureEvent().Connect(ended);

    // An end without a begin does not reach the parameter.
    control.EndCapture();
    EXPECT_EQ(param.endCalls, 0);

    control.BeginCapture();
    // The nested begin reaches the parameter once, and only the second end sends the single end
    // call and event.
    control.BeginCapture();
    EXPECT_TRUE(control.IsCaptured());
    EXPECT_EQ(param.beginCalls, 1);
    control.EndCapture();
    control.EndCapture();
    EXPECT_EQ(param.endCalls, 1);
    EXPECT_EQ(log, "BE");
    // The parameter's own capture events reach the mirror.
    EXPECT_FALSE(control.GetParamCapture().IsCaptured());
}

TEST_F(ParamControlFixture, MarkingTheParameterCapturedBeginsAndEndsTheMirror)
{
    // The mirror reports a capture here while the parameter itself is not captured, and the second
    // call ends it.
    control.MarkParamCaptured();
    EXPECT_TRUE(control.GetParamCapture().IsCaptured());
    EXPECT_FALSE(param.IsCaptured());
    control.MarkParamCapturedAgain();
    EXPECT_FALSE(control.GetParamCapture().IsCaptured());
}

TEST_F(ParamControlFixture, ReconnectingWhileCapturedEndsTheGestureOnTheOldObject)
{
    SCounter ended;
    control.GetEndCaptureEvent().Connect(ended.listener);
    control.BeginCapture();

    control.Connect(&param); // the same object: the gesture goes on
    EXPECT_TRUE(control.IsCaptured());

    // Moving to another object ends the gesture on the old one with one end event and begins none
    // on the new one.
    control.Connect(&other);
    EXPECT_FALSE(param.IsCaptured());
    EXPECT_FALSE(control.IsCaptured());
    EXPECT_EQ(ended.count, 1);
    EXPECT_EQ(other.beginCalls, 0);
    EXPECT_EQ(&control.GetControlledParam(), &other);

    // Position 1 on other's [0, 1] writes 1 there and leaves param at 0.
    control.SetPosition(1.0f);
    EXPECT_FLOAT_EQ(other.GetValue(), 1.0f);
    EXPECT_FLOAT_EQ(param.GetValue(), 0.0f);
}

TEST(ParamControl, DestroyingACapturedControlEndsTheGesture)
{
    CFakeParam param;
    {
        CParamControl control(param);
        // Leaving scope while captured makes exactly one end call on the parameter.
        control.BeginCapture();
    }
    EXPECT_FALSE(param.IsCaptured());
    EXPECT_EQ(param.endCalls, 1);
}

TEST(ParamControl, StartsEnabledWithItsDefaultFactors)
{
    CFakeParam param;
    const CParamControl control(param);
    EXPECT_TRUE(control.IsEnabled());
    EXPECT_FALSE(control.IsFineMode());
    EXPECT_EQ(control.GetFineFactor(), 10);
    EXPECT_FLOAT_EQ(control.GetKeyStepFactor(), 5.0f);
    EXPECT_EQ(&control.GetControlledParam(), &param);
    EXPECT_EQ(&control.GetParam(), &param);
}

TEST(ParamControl, FineModeMultipliesTheStepsWhereTheKindAllows)
{
    struct SCase
    {
        const char* name;
        int kind;
        float max;
        int steps;
        int factor;
        bool fine;
        int fineSteps;
    };
    // Counts include both ends, so fine mode gives (steps − 1) × factor + 1, for example (101 − 1)
    // × 10 + 1 = 1001. A count of −1 keeps −1 but still sets the flag, integer and boolean kinds
    // refuse, and INT_MAX refuses because 100 × INT_MAX does not fit in an int.
    const SCase cases[] = {
        {"real with steps", ParamKind::kReal, 1.0f, 101, 10, true, 1001},
        {"factor of 1", ParamKind::kReal, 1.0f, 101, 1, true, 101},
        {"continuous keeps the flag only", ParamKind::kReal, 1.0f, -1, 10, true, -1},
        {"integer range refuses", ParamKind::kInteger, 10.0f, 11, 10, false, 11},
        {"boolean refuses", ParamKind::kBoolean, 1.0f, 2, 10, false, 2},
        {"beyond int refuses", ParamKind::kReal, 1.0f, 101, INT_MAX, false, 101},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto param = MakeParam(c.kind, 0.0f, c.max, 0.0f);
        CParamControl control(*param);
        control.SetStepsCount(c.steps);
        control.SetFineFactor(c.factor);
        SCounter changed;
        control.GetChangedEvent().Connect(changed.listener);

        control.SetFineMode(true);
        EXPECT_EQ(control.IsFineMode(), c.fine);
        EXPECT_EQ(control.GetStepsCount(), c.fineSteps);

        // The counter is reset so only the switch back is measured.
        changed.count = 0;
        control.SetFineMode(false);
        EXPECT_FALSE(control.IsFineMode());
        EXPECT_EQ(control.GetStepsCount(), c.steps);
        EXPECT_EQ(changed.count, 0) << "switching fine mode off changes the count quietly";
    }
}

TEST(ParamControl, FineModeOfAZoomedConfigurationKeepsItsOwnCount)
{
    // Without fixed steps the zoom multiplies the count; fine mode must not store the multiplied count.
    const auto param = MakeParam(ParamKind::kReal, 0.0f, 1.0f, 0.0f);
    CParamControl control(*param);
    control.SetFixedSteps(false);
    // Without fixed steps, zoom 2 turns 11 into (11 − 1) × 2 + 1 = 21.
    control.SetStepsCount(11);
    control.SetZoom(2.0f);
    ASSERT_EQ(control.GetStepsCount(), 21);

    control.SetFineMode(true);
    EXPECT_TRUE(control.IsFineMode());
    // Fine mode works from the zoomed 21: (21 − 1) × 10 + 1 = 201. Switching off returns to 21.
    EXPECT_EQ(control.GetStepsCount(), 201);
    control.SetFineMode(false);
    EXPECT_EQ(control.GetStepsCount(), 21);
}

TEST(ParamControl, FineFactorIsAtLeastOneAndRecomputesAnActiveFineMode)
{
    const auto param = MakeParam(ParamKind::kReal, 0.0f, 1.0f, 0.0f);
    CParamControl control(*param);
    // A factor of 0 or −7 becomes 1.
    control.SetFineFactor(0);
    EXPECT_EQ(control.GetFineFactor(), 1);
    control.SetFineFactor(-7);
    EXPECT_EQ(control.GetFineFactor(), 1);

    control.SetStepsCount(101);
    control.SetFineFactor(10);
    control.SetFineMode(true);
    // Changing the factor while fine mode is on recomputes from 101: (101 − 1) × 5 + 1 = 501.
    // Switching off restores 101.
    control.SetFineFactor(5);
    EXPECT_TRUE(control.IsFineMode());
    EXPECT_EQ(control.GetStepsCount(), 501);
    control.SetFineMode(false);
    EXPECT_EQ(control.GetStepsCount(), 101);
}

TEST(ParamControl, SteppedPositionsSetSnappedValues)
{
    const auto param = MakeParam(ParamKind::kInteger, 0.0f, 10.0f, 0.0f);
    CParamControl control(*param);
    // 0.34 of [0, 10] is 3.4, which snaps to the integer 3, so the position reads back as 0.3.
    control.SetPosition(0.34f);
    EXPECT_FLOAT_EQ(param->GetValue(), 3.0f);
    EXPECT_FLOAT_EQ(control.GetPosition(), 0.3f);
}

TEST(ParamControl, APositionWithoutAValueIsNotWritten)
{
    // A log scale across 0 has no value for the middle positions; not every parameter ignores a NaN.
    CFakeParam param(-1.0f, 1.0f);
    CParamControl control(param);
    control.SetLogScale(true);
    control.SetPosition(0.5f);
    // No set call reached the parameter, so the middle position wrote nothing.
    EXPECT_EQ(param.setCalls, 0);
}

} // namespace
