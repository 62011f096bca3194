// Tests of curve objects: the function they hold, cloning on every set, and their edit gesture.
#include "CurveTestSupport.h"
#include "datamodel/curves/CCaptureCurve.h"

#include <gtest/gtest.h>

namespace
{

using namespace Zindel::DataModel::Objects;
using CurveTestSupport::CEventLog;
using CurveTestSupport::CLinearFunction;

TEST(CaptureCurve, NewCurvesAreTheIdentity)
{
    // A default writable curve and a read-only one given null without ownership both act as the
    // identity, here 3.5 at 3.5, are not captured, and return one object from both info getters.
    const CCaptureCurve writable;
    const CConstCaptureCurve readOnly(nullptr, false);
    for (const IConstCaptureCurve* curve : {static_cast<const IConstCaptureCurve*>(&writable),
                                            static_cast<const IConstCaptureCurve*>(&readOnly)})
    {
        EXPECT_EQ(curve->GetValue().GetValue(3.5f), 3.5f);
        EXPECT_FALSE(curve->IsCaptured());
        EXPECT_EQ(&curve->GetInfo(), &curve->GetConstInfo());
    }
}

TEST(CaptureCurve, HoldsAGivenFunctionAndDeletesItOnlyWhenOwned)
{
    const int aliveBefore = CLinearFunction::s_alive;
    CLinearFunction kept(2.0f);
    {
        // Without ownership the curve only points at kept, so kept survives the scope, which
        // leaves the count one above the start.
        const CConstCaptureCurve curve(&kept, false);
        EXPECT_EQ(&curve.GetValue(), &kept);
    }
    EXPECT_EQ(CLinearFunction::s_alive, aliveBefore + 1);
    {
        // With ownership the curve deletes its slope-3 function (6 at 2) at the end of the scope.
        const CConstCaptureCurve curve(new CLinearFunction(3.0f), true);
        EXPECT_EQ(curve.GetValue().GetValue(2.0f), 6.0f);
    }
    EXPECT_EQ(CLinearFunction::s_alive, aliveBefore + 1);
}

TEST(CaptureCurve, EverySetClonesAndNotifiesOnce)
{
    const int aliveBefore = CLinearFunction::s_alive;
    {
        CCaptureCurve curve;
        CEventLog log;
        log.Watch(curve.GetValueChangedEvent(), 'V');
        const CLinearFunction given(2.0f);

        curve.SetValue(given);
        // Unlike a parameter, a curve notifies every set, even of an equal function, so two sets
        // log two events.
        curve.SetValue(given);
        EXPECT_EQ(log.Take(), "VV");
        EXPECT_NE(&curve.GetValue(), &given);
        // The clone keeps the slope: 2 times 4 gives 8.
        EXPECT_EQ(curve.GetValue().GetValue(4.0f), 8.0f);
        // The given one and one clone: the first clone went with the second set.
        EXPECT_EQ(CLinearFunction::s_alive, aliveBefore + 2);

        // Its own function handed back is cloned before the old one goes.
        curve.SetValue(curve.GetValue());
        // The handed-back slope 2 survives, giving 2 at 1, because the clone is made before the
        // old function is deleted.
        EXPECT_EQ(curve.GetValue().GetValue(1.0f), 2.0f);
    }
    // The curve deleted its clone and the given function went out of scope, so the count is back
    // where it began.
    EXPECT_EQ(CLinearFunction::s_alive, aliveBefore);
}

TEST(CaptureCurve, GestureDoesNotNest)
{
    CCaptureCurve curve;
    CEventLog log;
    log.Watch(curve.GetBeginCaptureEvent(), 'B');
    log.Watch(curve.GetEndCaptureEvent(), 'E');

    // An end without a begin, a second begin while captured and an end after the gesture all fire
    // nothing; only the first begin and the first matching end are logged.
    curve.EndCapture();
    curve.BeginCapture();
    EXPECT_TRUE(curve.IsCaptured());
    curve.BeginCapture();
    curve.EndCapture();
    EXPECT_FALSE(curve.IsCaptured());
    curve.EndCapture();
    EXPECT_EQ(log.Take(), "BE");
}

} // namespace
