// Tests of the curve link: a writable curve that follows another curve with its own clone.
#include "CurveTestSupport.h"
#include "datamodel/curves/CCaptureCurve.h"
#include "datamodel/links/CCaptureCurveLink.h"

#include <gtest/gtest.h>

namespace
{

using namespace Zindel::DataModel::Objects;
using CurveTestSupport::CEventLog;
using CurveTestSupport::CLinearFunction;

// The source holds slope 2 and the target starts as the identity, so it gives 1 at 1. Building the
// link writes and fires nothing.
TEST(CaptureCurveLink, TargetTakesItsOwnCloneOfTheSourceOnceEnabled)
{
    CCaptureCurve source;
    CCaptureCurve target;
    source.SetValue(CLinearFunction(2.0f));
    CEventLog log;
    log.Watch(target.GetValueChangedEvent(), 'V');
    log.Watch(target.GetBeginCaptureEvent(), 'B');
    log.Watch(target.GetEndCaptureEvent(), 'E');
    CCaptureCurveLink link(&source, &target);
    EXPECT_EQ(target.GetValue().GetValue(1.0f), 1.0f);
    EXPECT_EQ(log.Take(), "");

    // Enabling copies once: there is one value event, and the target gives 2 at 1 from a function
    // object at another address than the source's.
    link.SetEnabled(true);
    EXPECT_EQ(log.Take(), "V");
    EXPECT_EQ(target.GetValue().GetValue(1.0f), 2.0f);
    EXPECT_NE(&target.GetValue(), &source.GetValue());

    // The source's gesture reaches the target in order, as begin, value, end.
    source.BeginCapture();
    source.SetValue(CLinearFunction(3.0f));
    source.EndCapture();
    EXPECT_EQ(log.Take(), "BVE");
    EXPECT_EQ(target.GetValue().GetValue(1.0f), 3.0f);

    // The target's copy outlives the source's next function.
    const int alive = CLinearFunction::s_alive;
    // Once disconnected, the source's change is not passed on. Its set clones the new function and
    // deletes its old one, so the live count does not move.
    link.Disconnect();
    source.SetValue(CLinearFunction(4.0f));
    EXPECT_EQ(target.GetValue().GetValue(1.0f), 3.0f);
    EXPECT_EQ(CLinearFunction::s_alive, alive);
}

// A link missing either end does nothing on enabling: the curve stays the identity, 2 at 2, and a
// later set has nowhere to go.
TEST(CaptureCurveLink, WithoutSourceOrTargetItWritesNothing)
{
    CCaptureCurve curve;
    CCaptureCurveLink noSource(nullptr, &curve);
    noSource.SetEnabled(true);
    EXPECT_EQ(curve.GetValue().GetValue(2.0f), 2.0f);
    CCaptureCurveLink noTarget(&curve, nullptr);
    noTarget.SetEnabled(true);
    curve.SetValue(CLinearFunction(5.0f));
}

} // namespace
