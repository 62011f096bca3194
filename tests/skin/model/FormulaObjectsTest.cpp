// Tests of the formula objects: bindings by name, relayed changes and gestures, unbinding.
#include "support/EventLog.h"

#include "datamodel/curves/CCaptureCurve.h"
#include "datamodel/params/CCaptureParam.h"
#include "datamodel/surfaces/CCaptureSurface.h"
#include "formula/CFormulaCompiler.h"
#include "math/functions/TBinaryFunction.h"
#include "skin/model/FormulaObjects.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

using Zindel::Core::IEventProvider;
using Zindel::Core::INotify;
using Zindel::DataModel::Objects::CCaptureCurve;
using Zindel::DataModel::Objects::CCaptureParam;
using Zindel::DataModel::Objects::CCaptureSurface;
using Zindel::DataModel::Objects::CConstCaptureCurve;
using Zindel::DataModel::Objects::CFormulaCurve;
using Zindel::DataModel::Objects::CFormulaParam;
using Zindel::DataModel::Objects::CFormulaSurface;
using Zindel::Math::CFormulaCompiler;
using Zindel::Math::IFunction;
using Zindel::Math::TBinaryFunction;

using ZindelTesting::CEventLog;

// f(x) = slope * x, with a slope that changes without anyone being told.
class CSlope : public IFunction
{
public:
    explicit CSlope(float slope) : slope(slope) {}
    // Serialization is a no-op that reports success; the tests only need the function's values.
    bool Serialize(Zindel::Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerialize(const Zindel::Serialization::IReadDataStream&) override { return true; }
    const char* GetTypeId() const override { return "{test slope}"; }
    // The slope is read at each call, so changing the field changes this function's values without
    // any event.
    float GetValue(float x) const override { return slope * x; }
    // A clone carries the slope as it is at the moment of cloning.
    IFunction* Clone() const override { return new CSlope(*this); }

    float slope;
};

// A parameter over 0 to 10 with a value.
class CSource : public CCaptureParam
{
public:
    explicit CSource(float value)
    {
        GetParamInfo().SetMax(10.0f);
        SetValue(value);
    }
};

// The source notifies its value-changed event again without a change of value.
void Renotify(IEventProvider& event)
{
    // The reference dynamic_cast throws std::bad_cast if the event does not also implement
    // INotify.
    dynamic_cast<INotify&>(event).Notify();
}

// Returns nullptr when the formula fails to compile, so tests check the result before using it.
std::unique_ptr<CFormulaParam> NewFormulaParam(const char* formula)
{
    auto* compiled = CFormulaCompiler::CompileParametrizedConstant(formula);
    return compiled != nullptr ? std::make_unique<CFormulaParam>(compiled) : nullptr;
}

TEST(FormulaParam, BindingWritesTheSourceValueAtOnceWithOneNotification)
{
    CSource gain(3.0f);
    auto formula = NewFormulaParam("2*gain");
    ASSERT_NE(formula, nullptr);
    // Before binding, "gain" reads its placeholder, and 2*gain gives 0 here.
    EXPECT_EQ(formula->GetValue(), 0.0f);
    CEventLog log;
    log.WatchObject(*formula);

    // The binding evaluates at once, giving 2*3 = 6, and sends exactly one value notification,
    // logged as "V".
    formula->ConnectParam("gain", gain);

    EXPECT_EQ(formula->GetValue(), 6.0f);
    EXPECT_EQ(log.Take(), "V");
}

// "2*gain" bound to a gain of 3, with the formula's events logged from then on; a second source that
// outlives the formula too.
class BoundFormulaParam : public ::testing::Test
{
protected:
    // The binding happens before the log starts watching, so fixture tests see only the events
    // they cause.
    void SetUp() override
    {
        formula->ConnectParam("gain", gain);
        log.WatchObject(*formula);
    }

    CSource gain{3.0f};
    CSource other{4.0f};
    // Members are destroyed in reverse order, so the log and then the formula go before both
    // sources: each source outlives the formula.
    std::unique_ptr<CFormulaParam> formula = NewFormulaParam("2*gain");
    CEventLog log;
};

TEST_F(BoundFormulaParam, EverySourceNotificationGivesOneNotificationEvenWithoutAChange)
{
    gain.SetValue(4.0f);
    EXPECT_EQ(formula->GetValue(), 8.0f);
    EXPECT_EQ(log.Take(), "V");
    // A renotification without a new value still yields exactly one "V".
    Renotify(gain.GetValueChangedEvent());
    EXPECT_EQ(log.Take(), "V");
}

TEST(FormulaParam, ASourceBoundUnderTwoNamesNotifiesTwicePerChange)
{
    CSource gain(1.0f);
    auto formula = NewFormulaParam("a + 10*b");
    // The same source is bound under both names. A change then evaluates to 2 + 10*2 = 22 and is
    // relayed once per name, logged as "VV".
    formula->ConnectParam("a", gain);
    formula->ConnectParam("b", gain);
    CEventLog log;
    log.WatchObject(*formula);

    gain.SetValue(2.0f);

    EXPECT_EQ(formula->GetValue(), 22.0f);
    EXPECT_EQ(log.Take(), "VV");
}

TEST(FormulaParam, ValueIsNotClampedToTheDescription)
{
    CSource gain(3.0f);
    auto formula = NewFormulaParam("10*gain - 100");
    // The description's maximum of 1 does not limit the value: 10*3 - 100 = -70 is kept.
    formula->GetParamInfo().SetMax(1.0f);
    formula->ConnectParam("gain", gain);

    EXPECT_EQ(formula->GetValue(), -70.0f);
}

TEST(FormulaParam, NameTheFormulaDoesNotUseStaysSilent)
{
    CSource gain(3.0f);
    auto formula = NewFormulaParam("2*gain");
    CEventLog log;
    log.WatchObject(*formula);

    // Neither an unused name nor a null name creates a binding. The source's change is not
    // relayed, and "gain" keeps its placeholder, so 2*gain stays 0.
    formula->ConnectParam("volume", gain);
    formula->ConnectParam(nullptr, gain);
    gain.SetValue(5.0f);

    EXPECT_EQ(log.Take(), "");
    EXPECT_EQ(formula->GetValue(), 0.0f);
}

TEST(FormulaObjects, UnboundNamesReadTheirPlaceholders)
{
    auto param = NewFormulaParam("2*gain + 1");
    ASSERT_NE(param, nullptr);
    // The unbound "gain" contributes 0: 2*0 + 1 = 1.
    EXPECT_EQ(param->GetValue(), 1.0f);

    CFormulaCurve curve(CFormulaCompiler::CompileParametrizedFunction("3*shape(x)", "x"));
    // The unbound "shape" reads back its argument here: 3 * 0.25 = 0.75.
    EXPECT_FLOAT_EQ(curve.GetValue().GetValue(0.25f), 0.75f);

    CFormulaSurface surface(CFormulaCompiler::CompileParametrizedBinaryFunction("map(x, y)", "x", "y"));
    EXPECT_FLOAT_EQ(surface.GetValue().GetValue(0.2f, 0.6f), 0.4f);
}

TEST(FormulaObjects, GesturesOfAllSourcesGiveOneBeginAndOneEnd)
{
    struct SCase
    {
        const char* name;
        bool firstReleasedFirst;
    };
    const SCase cases[] = {{"released in the order captured", true}, {"released in reverse order", false}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CSource a(1.0f);
        CSource b(2.0f);
        auto formula = NewFormulaParam("a + b");
        formula->ConnectParam("a", a);
        formula->ConnectParam("b", b);
        CEventLog log;
        log.WatchObject(*formula);

        // The first source to begin a gesture gives one "B"; the second begins nothing more. The
        // formula's own IsCaptured stays false throughout.
        a.BeginCapture();
        b.BeginCapture();
        EXPECT_EQ(log.Take(), "B");
        EXPECT_FALSE(formula->IsCaptured());
        (c.firstReleasedFirst ? a : b).EndCapture();
        // Releasing one of the two sources ends nothing; only the release of the last held gesture
        // sends the "E", in either order.
        EXPECT_EQ(log.Take(), "");
        (c.firstReleasedFirst ? b : a).EndCapture();
        EXPECT_EQ(log.Take(), "E");
        EXPECT_FALSE(formula->IsCaptured());
    }
}

TEST(FormulaObjects, EndOfAGestureBegunBeforeTheBindingIsIgnored)
{
    CSource gain(1.0f);
    // This gesture begins before the formula exists, so its end must not be relayed as an end
    // without a begin.
    gain.BeginCapture();
    auto formula = NewFormulaParam("gain");
    formula->ConnectParam("gain", gain);
    CEventLog log;
    log.WatchObject(*formula);

    gain.EndCapture();
    EXPECT_EQ(log.Take(), "");
    // A gesture begun after the binding is relayed in full.
    gain.BeginCapture();
    gain.EndCapture();
    EXPECT_EQ(log.Take(), "BE");
}

TEST_F(BoundFormulaParam, RebindingTheNameDetachesTheOldSourceCompletely)
{
    // Rebinding the name evaluates at once with the new source, 2*4 = 8, and the old source's
    // changes and gestures no longer reach the formula.
    formula->ConnectParam("gain", other);
    EXPECT_EQ(formula->GetValue(), 8.0f);
    EXPECT_EQ(log.Take(), "V");

    gain.SetValue(5.0f);
    gain.BeginCapture();
    gain.EndCapture();
    EXPECT_EQ(log.Take(), "");
    EXPECT_EQ(formula->GetValue(), 8.0f);

    other.SetValue(5.0f);
    EXPECT_EQ(log.Take(), "V");
    EXPECT_EQ(formula->GetValue(), 10.0f);
}

TEST_F(BoundFormulaParam, DisconnectDuringAGestureSendsNoEndAndKeepsTheLastValue)
{
    gain.BeginCapture();
    EXPECT_EQ(log.Take(), "B");

    // Disconnecting sends no "E" for the open gesture. The value stays at the last result, 6, and
    // later events from the source are ignored.
    formula->Disconnect();
    EXPECT_EQ(log.Take(), "");
    EXPECT_EQ(formula->GetValue(), 6.0f);

    gain.SetValue(5.0f);
    gain.EndCapture();
    gain.BeginCapture();
    EXPECT_EQ(log.Take(), "");
    EXPECT_EQ(formula->GetValue(), 6.0f);
}

TEST(FormulaObjects, DestroyedFormulaLeavesItsSourcesWithoutListeners)
{
    CSource gain(3.0f);
    CCaptureCurve shape;
    {
        // Both the formula and the curve are destroyed at the end of this block, while their
        // sources live on.
        auto formula = NewFormulaParam("gain");
        formula->ConnectParam("gain", gain);
        CFormulaCurve curve(CFormulaCompiler::CompileParametrizedFunction("shape(x)", "x"));
        curve.ConnectCurve("shape", shape);
    }

    // Under the address sanitizer a listener left behind is a use after free here.
    gain.SetValue(4.0f);
    gain.BeginCapture();
    gain.EndCapture();
    // A temporary CSlope is passed, and the shape's change must reach no destroyed curve.
    shape.SetValue(CSlope(2.0f));
    EXPECT_EQ(gain.GetValue(), 4.0f);
}

TEST(FormulaCurve, FollowsItsSourceOnlyWhenTheSourceNotifies)
{
    CSlope slope(2.0f);
    // The curve holds a pointer to slope, so a change to slope.slope notifies no one.
    CConstCaptureCurve source(&slope, false);
    CFormulaCurve curve(CFormulaCompiler::CompileParametrizedFunction("shape(t) + 1", "t"));
    CEventLog log;
    log.WatchObject(curve);

    curve.ConnectCurve("shape", source);
    EXPECT_EQ(log.Take(), "V");
    // shape(0.5) + 1 = 2*0.5 + 1 = 2.
    EXPECT_FLOAT_EQ(curve.GetValue().GetValue(0.5f), 2.0f);

    slope.slope = 4.0f;
    // The silent slope change is not seen: the value stays 2 until the source notifies. After that
    // it is 4*0.5 + 1 = 3.
    EXPECT_FLOAT_EQ(curve.GetValue().GetValue(0.5f), 2.0f);
    Renotify(source.GetValueChangedEvent());
    EXPECT_EQ(log.Take(), "V");
    EXPECT_FLOAT_EQ(curve.GetValue().GetValue(0.5f), 3.0f);
}

TEST(FormulaSurface, TakesSurfacesAndParametersByName)
{
    CCaptureSurface map;
    CSource gain(2.0f);
    CFormulaSurface surface(
        CFormulaCompiler::CompileParametrizedBinaryFunction("gain * map(u, y)", "u", "y"));
    surface.ConnectSurface("map", map);
    surface.ConnectParam("gain", gain);
    // With gain 2, the result of 4 means the connected surface gives 2 at (1, 3).
    EXPECT_FLOAT_EQ(surface.GetValue().GetValue(1.0f, 3.0f), 4.0f);
    CEventLog log;
    log.WatchObject(surface);

    // Setting the product makes map(1, 3) = 3, so the result becomes 2*3 = 6, with one "V".
    map.SetValue(*TBinaryFunction<&Zindel::Math::FunctionsLibrary::Product>::GetInstance());

    EXPECT_EQ(log.Take(), "V");
    EXPECT_FLOAT_EQ(surface.GetValue().GetValue(1.0f, 3.0f), 6.0f);
}

} // namespace
