// Tests of the curve value parameter: a curve read at a parameter's value, its description and gestures.
#include "CurveTestSupport.h"
#include "datamodel/curves/CCaptureCurve.h"
#include "datamodel/curves/CCaptureCurveValueParam.h"
#include "datamodel/params/CCaptureParam.h"

#include <gtest/gtest.h>

namespace
{

using namespace Zindel::DataModel::Objects;
using CurveTestSupport::CEventLog;
using CurveTestSupport::CLinearFunction;

// f(x) = 2x over an x parameter of range 0..10 at 3; the value parameter's events log V, B and E.
class CurveValueParamFixture : public ::testing::Test
{
protected:
    // The value parameter is built only after x holds 3 and the curve has its function and Y info,
    // and the log watches after that, so setup notifications never reach the log.
    CurveValueParamFixture()
    {
        curve.SetValue(CLinearFunction(2.0f));
        // The eighth argument, 1.5, is what the value parameter reports once it has no curve or is
        // disconnected, as the tests below read it.
        curve.GetCurveInfo().SetYInfo(
            CParamInfo(ParamKind::kReal, "gain", "dB", "", nullptr, -24, 24, 1.5f, true));
        // The maximum is raised before the value is set, so 3 is set into a 0..10 range.
        x.GetParamInfo().SetMax(10.0f);
        x.SetValue(3.0f);
        value = std::make_unique<CCaptureCurveValueParam>(&curve, &x);
        log.Watch(value->GetValueChangedEvent(), 'V');
        log.Watch(value->GetBeginCaptureEvent(), 'B');
        log.Watch(value->GetEndCaptureEvent(), 'E');
    }

    CCaptureCurve curve;
    CCaptureParam x;
    // Declared after curve and x, so it is destroyed before the two sources it points at.
    std::unique_ptr<CCaptureCurveValueParam> value;
    CEventLog log;
};

TEST_F(CurveValueParamFixture, ReadsTheCurveAtTheParametersValue)
{
    EXPECT_EQ(value->GetValue(), 6.0f);
    // x moves to 4, so the value becomes 2 × 4 = 8; the curve then becomes 0.5x and the value 0.5
    // × 4 = 2, each change logging one V.
    x.SetValue(4.0f);
    EXPECT_EQ(log.Take(), "V");
    EXPECT_EQ(value->GetValue(), 8.0f);
    curve.SetValue(CLinearFunction(0.5f));
    EXPECT_EQ(log.Take(), "V");
    EXPECT_EQ(value->GetValue(), 2.0f);
}

TEST_F(CurveValueParamFixture, DescribesItselfWithTheCurvesYAxis)
{
    EXPECT_STREQ(value->GetInfo().GetName(), "gain");
    EXPECT_EQ(value->GetInfo().GetMax(), 24.0f);
    // Both accessors return the same object, and a replaced Y info on the curve is seen through it
    // at once.
    EXPECT_EQ(&value->GetInfo(), &value->GetConstInfo());

    curve.GetCurveInfo().SetYInfo(CParamInfo(ParamKind::kReal, "level", "", "", nullptr, 0, 1, 0.25f, true));
    EXPECT_STREQ(value->GetInfo().GetName(), "level");

    // Without a curve the value is the new Y info's eighth argument, 0.25, and dropping the curve
    // logs no V.
    value->SetCurve(nullptr);
    EXPECT_EQ(value->GetValue(), 0.25f);
    EXPECT_EQ(log.Take(), "");
}

TEST_F(CurveValueParamFixture, WithoutAnXParameterReadsTheCurveAtZero)
{
    curve.SetValue(CLinearFunction(1.0f));
    value->SetXParam(nullptr);
    // The identity 1x is read at 0 and gives 0, though x still holds 3.
    EXPECT_EQ(value->GetValue(), 0.0f);
    x.SetValue(5.0f);
    EXPECT_EQ(log.Take(), "V");
}

TEST_F(CurveValueParamFixture, GesturesOfBothSourcesShowAsOne)
{
    // The gesture opens with the curve's begin and stays open until the later of the two ends,
    // x's, so overlapping gestures log one B and one E.
    curve.BeginCapture();
    x.BeginCapture();
    curve.EndCapture();
    EXPECT_TRUE(value->IsCaptured());
    x.EndCapture();
    EXPECT_FALSE(value->IsCaptured());
    EXPECT_EQ(log.Take(), "BE");
}

TEST_F(CurveValueParamFixture, DisconnectedItHearsNothingAndMayOutliveItsSources)
{
    value->Disconnect();
    // Once disconnected, the value reads 1.5, and its info keeps the name gain even after the
    // curve's Y info is reset.
    EXPECT_EQ(value->GetValue(), 1.5f);
    x.SetValue(1.0f);
    curve.SetValue(CLinearFunction(3.0f));
    curve.BeginCapture();
    curve.GetCurveInfo().SetYInfo(CParamInfo());
    EXPECT_EQ(log.Take(), "");
    EXPECT_STREQ(value->GetInfo().GetName(), "gain");
}

TEST(CurveValueParam, ReconnectingMovesToTheNewSources)
{
    CCaptureCurve first;
    CCaptureCurve second;
    second.SetValue(CLinearFunction(10.0f));
    CCaptureParam x;
    x.GetParamInfo().SetMax(1.0f);
    x.SetValue(1.0f);
    CCaptureCurveValueParam value(&first, &x);
    CEventLog log;
    log.Watch(value.GetValueChangedEvent(), 'V');

    // x sits at 1, so the new curve 10x gives 10; later changes to the first curve log nothing.
    value.SetCurve(&second);
    EXPECT_EQ(value.GetValue(), 10.0f);
    first.SetValue(CLinearFunction(2.0f));
    EXPECT_EQ(log.Take(), "");
    second.SetValue(CLinearFunction(3.0f));
    EXPECT_EQ(log.Take(), "V");
    value.Disconnect();
}

} // namespace
