// Tests of surfaces: the surface description, the surface objects and the surface value parameter.
#include "CurveTestSupport.h"
#include "datamodel/objects/CSurfaceInfo.h"
#include "datamodel/params/CCaptureParam.h"
#include "datamodel/surfaces/CCaptureSurface.h"
#include "datamodel/surfaces/CCaptureSurfaceValueParam.h"
#include "math/functions/TBinaryFunction.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace
{

using namespace Zindel::DataModel::Objects;
using CurveTestSupport::CEventLog;
using Zindel::Math::IBinaryFunction;

CParamInfo MakeSurfaceInfoAxis(const char* name, float min, float max, float defaultValue)
{
    // Builds a real axis with the given name, range and default. The other texts are empty and the
    // remaining arguments are the same for every axis in this file.
    return CParamInfo(ParamKind::kReal, name, "", "", nullptr, min, max, defaultValue, true);
}

// f(x, y) = x * y, counting its live objects so a test sees who clones and who deletes.
class CProductFunction : public IBinaryFunction
{
public:
    // Static, so the count is shared by every test in the file. Each test must leave it as it
    // found it, at zero.
    static std::atomic<int> s_alive;

    CProductFunction() { ++s_alive; }
    // The copy constructor also counts, so each Clone raises the count by one.
    CProductFunction(const CProductFunction& other) : IBinaryFunction(other) { ++s_alive; }
    ~CProductFunction() override { --s_alive; }

    bool Serialize(Zindel::Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerialize(const Zindel::Serialization::IReadDataStream&) override { return true; }
    const char* GetTypeId() const override { return "{test product function}"; }
    float GetValue(float x, float y) const override { return x * y; }
    // Returns a new heap object, and whoever holds it deletes it, which lowers s_alive.
    IBinaryFunction* Clone() const override { return new CProductFunction(*this); }
};

std::atomic<int> CProductFunction::s_alive{0};

TEST(SurfaceInfo, StartsWithThreeEmptyRealAxesAndKeepsNullTexts)
{
    const CSurfaceInfo info(nullptr, "comment");
    // A null name stays null instead of becoming the empty text.
    EXPECT_EQ(info.GetName(), nullptr);
    EXPECT_STREQ(info.GetComment(), "comment");
    for (const IConstParamInfo* axis : {&info.GetXAxisInfo(), &info.GetYAxisInfo(), &info.GetZAxisInfo()})
    {
        EXPECT_EQ(axis->GetKind(), ParamKind::kReal);
        EXPECT_EQ(axis->GetMin(), 0.0f);
        EXPECT_EQ(axis->GetMax(), 0.0f);
        EXPECT_EQ(axis->GetDefault(), 0.0f);
    }
}

TEST(SurfaceInfo, EveryChangeNotifiesTheDescriptionOnce)
{
    CSurfaceInfo info("surface", "");
    CEventLog log;
    log.Watch(info.GetChangedEvent(), 'C');

    info.SetName("renamed");
    EXPECT_EQ(log.Take(), "C");
    info.SetName("renamed");
    // Setting the same name again still notifies.
    EXPECT_EQ(log.Take(), "C");
    info.SetComment(nullptr);
    EXPECT_EQ(info.GetComment(), nullptr);
    EXPECT_EQ(log.Take(), "C");

    // A copied description notifies once, however many of its properties differ.
    info.SetXAxisInfo(MakeSurfaceInfoAxis("time", -10.0f, 0.0f, 0.0f));
    EXPECT_EQ(log.Take(), "C");
    info.SetYAxisInfo(MakeSurfaceInfoAxis("frequency", 20.0f, 20000.0f, 1000.0f));
    EXPECT_EQ(log.Take(), "C");
    info.SetZAxisInfo(MakeSurfaceInfoAxis("level", -24.0f, 24.0f, 0.0f));
    EXPECT_EQ(log.Take(), "C");
    EXPECT_STREQ(info.GetYAxisInfo().GetName(), "frequency");
    EXPECT_EQ(info.GetZAxisInfo().GetMin(), -24.0f);
}

TEST(CaptureSurface, ANewSurfaceIsTheAverage)
{
    const CCaptureSurface surface;
    // A new surface averages its inputs: (2 + 4) / 2 = 3 and (-1 + 0) / 2 = -0.5.
    EXPECT_EQ(surface.GetValue().GetValue(2.0f, 4.0f), 3.0f);
    EXPECT_EQ(surface.GetValue().GetValue(-1.0f, 0.0f), -0.5f);
    EXPECT_FALSE(surface.IsCaptured());
    EXPECT_EQ(&surface.GetInfo(), &surface.GetConstInfo());
}

TEST(CaptureSurface, SetValueKeepsAClonePerCallAndNotifiesEveryTime)
{
    {
        CCaptureSurface surface;
        CEventLog log;
        log.Watch(surface.GetValueChangedEvent(), 'V');
        const CProductFunction product;
        surface.SetValue(product);
        surface.SetValue(product);
        EXPECT_EQ(log.Take(), "VV");
        // Two is the local product plus the surface's current clone, so the first clone was
        // deleted when the second replaced it. Both calls notified, even with the same function.
        EXPECT_EQ(CProductFunction::s_alive, 2);
        EXPECT_NE(&surface.GetValue(), &product);
        EXPECT_EQ(surface.GetValue().GetValue(2.0f, 3.0f), 6.0f);

        // Its own function given back is cloned before the old one goes.
        surface.SetValue(surface.GetValue());
        // Still 2 * 3 = 6, so the function given back was cloned before the old one was deleted.
        EXPECT_EQ(surface.GetValue().GetValue(2.0f, 3.0f), 6.0f);
    }
    // Leaving the block destroys the local product and the surface's clone, bringing the count
    // back to zero.
    EXPECT_EQ(CProductFunction::s_alive, 0);
}

TEST(CaptureSurface, GestureDoesNotNest)
{
    CCaptureSurface surface;
    CEventLog log;
    log.Watch(surface.GetBeginCaptureEvent(), 'B');
    log.Watch(surface.GetEndCaptureEvent(), 'E');
    surface.BeginCapture();
    surface.BeginCapture();
    EXPECT_TRUE(surface.IsCaptured());
    surface.EndCapture();
    surface.EndCapture();
    EXPECT_FALSE(surface.IsCaptured());
    EXPECT_EQ(log.Take(), "BE");
}

TEST(ConstCaptureSurface, AFunctionNotOwnedStaysWithItsOwner)
{
    const CProductFunction product;
    {
        // With false the surface does not delete the function, so the count stays at 1. With true
        // the surface deletes the function it was given, dropping the count from 2 to 1.
        const CConstCaptureSurface surface(&product, false);
        EXPECT_EQ(&surface.GetValue(), &product);
    }
    EXPECT_EQ(CProductFunction::s_alive, 1);
    {
        const CConstCaptureSurface surface(new CProductFunction, true);
        EXPECT_EQ(CProductFunction::s_alive, 2);
    }
    EXPECT_EQ(CProductFunction::s_alive, 1);
}

// A value parameter over f(x, y) = x y with x at 2 and y at 3 (both 0..10) and a z axis "level" with
// default 1.5; its events log V value changed, B and E capture.
class SurfaceValueParamFixture : public ::testing::Test
{
protected:
    SurfaceValueParamFixture()
    {
        // The sources are set up before the parameter is built, and the log watches only after
        // that, so set-up writes leave the log empty.
        surface.SetValue(CProductFunction());
        surface.GetSurfaceInfo().SetZAxisInfo(MakeSurfaceInfoAxis("level", -100.0f, 100.0f, 1.5f));
        for (CCaptureParam* param : {&x, &y})
        {
            param->GetParamInfo().SetMax(10.0f);
        }
        x.SetValue(2.0f);
        y.SetValue(3.0f);
        // Declared after its sources and held by pointer, so it is built once they are set and
        // destroyed before them.
        value = std::make_unique<CCaptureSurfaceValueParam>(&surface, &x, &y);
        log.Watch(value->GetValueChangedEvent(), 'V');
        log.Watch(value->GetBeginCaptureEvent(), 'B');
        log.Watch(value->GetEndCaptureEvent(), 'E');
    }

    CCaptureSurface surface;
    CCaptureParam x;
    CCaptureParam y;
    std::unique_ptr<CCaptureSurfaceValueParam> value;
    CEventLog log;
};

TEST_F(SurfaceValueParamFixture, ReadsTheSurfaceAtBothParametersAndFollowsEachChangeOnce)
{
    // 2 * 3 = 6. Each source change then gives exactly one V.
    EXPECT_EQ(value->GetValue(), 6.0f);
    x.SetValue(4.0f);
    EXPECT_EQ(log.Take(), "V");
    y.SetValue(0.5f);
    EXPECT_EQ(log.Take(), "V");
    // 4 * 0.5 = 2.
    EXPECT_EQ(value->GetValue(), 2.0f);
    surface.SetValue(Zindel::Math::TBinaryFunction<&Zindel::Math::FunctionsLibrary::Sum>());
    EXPECT_EQ(log.Take(), "V");
    // The new function is a sum: 4 + 0.5 = 4.5.
    EXPECT_EQ(value->GetValue(), 4.5f);
}

TEST_F(SurfaceValueParamFixture, DescribesItselfWithTheZAxisAndFallsBackToItsDefault)
{
    // The parameter describes itself with the surface's z axis and follows a replaced axis.
    EXPECT_STREQ(value->GetInfo().GetName(), "level");
    surface.GetSurfaceInfo().SetZAxisInfo(MakeSurfaceInfoAxis("gain", -24.0f, 24.0f, -6.0f));
    EXPECT_STREQ(value->GetInfo().GetName(), "gain");
    EXPECT_EQ(value->GetInfo().GetMin(), -24.0f);

    value->SetSurface(nullptr);
    // With no surface the value is the z axis default, -6. The surface's own write no longer
    // reaches the parameter, but x still does, so the log shows a single V while the value stays
    // at -6.
    EXPECT_EQ(value->GetValue(), -6.0f);
    surface.SetValue(CProductFunction());
    x.SetValue(1.0f);
    EXPECT_EQ(log.Take(), "V");
    EXPECT_EQ(value->GetValue(), -6.0f);
}

TEST_F(SurfaceValueParamFixture, GesturesOfThreeSourcesShowAsOne)
{
    surface.BeginCapture();
    x.BeginCapture();
    y.BeginCapture();
    // Three overlapping gestures show as one: B on the first begin, and E only once the last
    // source has ended.
    EXPECT_EQ(log.Take(), "B");
    surface.EndCapture();
    x.EndCapture();
    EXPECT_TRUE(value->IsCaptured());
    EXPECT_EQ(log.Take(), "");
    y.EndCapture();
    EXPECT_FALSE(value->IsCaptured());
    EXPECT_EQ(log.Take(), "E");
}

TEST_F(SurfaceValueParamFixture, DisconnectedSourcesReachItNoMore)
{
    value->Disconnect();
    x.SetValue(5.0f);
    y.BeginCapture();
    surface.SetValue(CProductFunction());
    surface.GetSurfaceInfo().SetZAxisInfo(MakeSurfaceInfoAxis("other", 0.0f, 1.0f, 0.25f));
    // After Disconnect no value, gesture or description change from the sources reaches the log.
    EXPECT_EQ(log.Take(), "");
    // The description is still the z axis it had before Disconnect.
    EXPECT_STREQ(value->GetInfo().GetName(), "level");
}

TEST_F(SurfaceValueParamFixture, OneParameterOnBothAxesChangesTheValueOnce)
{
    // With x on both axes the value is x * x: 2 * 2 = 4, then 3 * 3 = 9. A single change of x
    // gives one V, not two.
    value->SetYParam(&x);
    EXPECT_EQ(value->GetValue(), 4.0f);
    x.SetValue(3.0f);
    EXPECT_EQ(log.Take(), "V");
    EXPECT_EQ(value->GetValue(), 9.0f);

    // The x axis lets go of it; the y axis still follows it.
    value->SetXParam(&y);
    x.SetValue(2.0f);
    // x still drives the y axis, so its change still gives one V.
    EXPECT_EQ(log.Take(), "V");
}

TEST_F(SurfaceValueParamFixture, AMissingParameterReadsAsZero)
{
    surface.SetValue(Zindel::Math::TBinaryFunction<&Zindel::Math::FunctionsLibrary::Sum>());
    // With the sum function and y missing, the value is 2 + 0 = 2. With both missing it is 0.
    value->SetYParam(nullptr);
    EXPECT_EQ(value->GetValue(), 2.0f);
    value->SetXParam(nullptr);
    EXPECT_EQ(value->GetValue(), 0.0f);
}

} // namespace
