// Tests of the parameter objects: clamping, notification order, gestures, and constants as parameters.
#include "ParamTestSupport.h"
#include "datamodel/params/CCaptureParam.h"
#include "datamodel/params/CConstantToCaptureParamAdapter.h"

#include <gtest/gtest.h>

#include "support/FloatSpecials.h"
#include <limits>
#include <string>

namespace
{

using namespace Zindel::DataModel::Objects;
using ParamTestSupport::CListener;

using ZindelTesting::kInfinity;
using ZindelTesting::kNaN;

// A parameter whose listeners log "C" (value changed) and "S" (value set) with the value they read,
// and "B" and "E" for the gesture with the captured flag they see.
class CaptureParamFixture : public ::testing::Test
{
protected:
    // Connecting in the constructor means every test starts with all four listeners attached and
    // an empty log.
    CaptureParamFixture()
    {
        param.GetValueChangedEvent().Connect(m_changed);
        param.GetValueSetEvent().Connect(m_set);
        param.GetBeginCaptureEvent().Connect(m_begin);
        param.GetEndCaptureEvent().Connect(m_end);
    }
    // The listeners are members declared after param, so they are destroyed before it;
    // disconnecting here keeps param's events from holding listeners that no longer exist.
    ~CaptureParamFixture() override
    {
        param.GetValueChangedEvent().Disconnect(m_changed);
        param.GetValueSetEvent().Disconnect(m_set);
        param.GetBeginCaptureEvent().Disconnect(m_begin);
        param.GetEndCaptureEvent().Disconnect(m_end);
    }

    // Sets min and then max on the parameter's own description with no check between them, which
    // is how the cases below build an inverted range such as 5 to 1.
    void SetRange(float min, float max)
    {
        param.GetParamInfo().SetMin(min);
        param.GetParamInfo().SetMax(max);
    }

    CCaptureParam param;
    std::string log;

private:
    // The value is cast to int before logging, so a stored 10.0 logs as "C10 " and any fraction
    // would be dropped.
    void LogValue(char event) { log += event + std::to_string(static_cast<int>(param.GetValue())) + " "; }
    // Reads the flag while the listener runs, so the log shows whether the gesture flag had
    // already changed before the notification.
    void LogCapture(char event) { log += std::string(1, event) + (param.IsCaptured() ? "1 " : "0 "); }

    CListener m_changed{[this] { LogValue('C'); }};
    CListener m_set{[this] { LogValue('S'); }};
    CListener m_begin{[this] { LogCapture('B'); }};
    CListener m_end{[this] { LogCapture('E'); }};
};

TEST_F(CaptureParamFixture, StartsAtZeroWithTheEmptyRealDescription)
{
    EXPECT_EQ(param.GetValue(), 0.0f);
    EXPECT_FALSE(param.IsCaptured());
    EXPECT_EQ(&param.GetInfo(), &param.GetConstInfo());
    EXPECT_EQ(&param.GetInfo(), &param.GetParamInfo());
    EXPECT_EQ(param.GetInfo().GetKind(), ParamKind::kReal);
    EXPECT_EQ(param.GetInfo().GetMin(), 0.0f);
    EXPECT_EQ(param.GetInfo().GetMax(), 0.0f);
}

// The default range is 0 to 0, so 0.5 is stored as 0; the log shows the changed event firing
// before the set event, and both read the stored value.
TEST_F(CaptureParamFixture, AFreshParameterClampsToItsEmptyRange)
{
    param.SetValue(0.5f);

    EXPECT_EQ(param.GetValue(), 0.0f);
    EXPECT_EQ(log, "C0 S0 ");
}

TEST_F(CaptureParamFixture, ClampsComparingTheArgumentBeforeClamping)
{
    struct CCase
    {
        const char* what;
        float min;
        float max;
        float held;
        float set;
        float stored;
        const char* log;
    };
    // In "above, already at the maximum" the held 10 stays 10 after writing 12, yet both events
    // fire, because the argument 12 is compared with the held value, not the clamped 10. A NaN
    // write leaves 3 and notifies nothing. With the inverted range 5 to 1, a write above lands on
    // the maximum 1 and a write below on the minimum 5.
    const CCase cases[] = {
        {"same value", 0, 10, 3, 3, 3, ""},
        {"above the maximum", 0, 10, 3, 12, 10, "C10 S10 "},
        {"below the minimum", 0, 10, 3, -1, 0, "C0 S0 "},
        {"above, already at the maximum", 0, 10, 10, 12, 10, "C10 S10 "},
        {"inside", 0, 10, 3, 7, 7, "C7 S7 "},
        {"NaN", 0, 10, 3, kNaN, 3, ""},
        {"infinity", 0, 10, 3, kInfinity, 10, "C10 S10 "},
        {"minus infinity", 0, 10, 3, -kInfinity, 0, "C0 S0 "},
        {"above an inverted range", 5, 1, 3, 9, 1, "C1 S1 "},
        {"below an inverted range", 5, 1, 3, 0, 5, "C5 S5 "},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Widening first lets the held value be stored whatever range the previous case left;
        // clearing the log then drops this setup's notifications.
        SetRange(-100, 100);
        param.SetValue(c.held);
        SetRange(c.min, c.max);
        log.clear();

        param.SetValue(c.set);

        EXPECT_EQ(param.GetValue(), c.stored);
        EXPECT_EQ(log, c.log);
    }
}

// Narrowing the range does not touch the stored 8; only the next write is clamped, so 9 becomes 5.
TEST_F(CaptureParamFixture, NarrowingTheRangeLeavesTheValueUntilTheNextSet)
{
    SetRange(0, 10);
    param.SetValue(8);
    SetRange(0, 5);

    EXPECT_EQ(param.GetValue(), 8.0f);
    param.SetValue(9);
    EXPECT_EQ(param.GetValue(), 5.0f);
}

// The second BeginCapture and the second EndCapture notify nothing; B1 and E0 show the flag has
// already changed when each listener runs.
TEST_F(CaptureParamFixture, GestureIsAFlagIndependentOfTheValue)
{
    SetRange(0, 10);
    param.BeginCapture();
    param.BeginCapture();
    param.SetValue(4);
    param.EndCapture();
    param.EndCapture();

    EXPECT_EQ(log, "B1 C4 S4 E0 ");
    EXPECT_EQ(param.GetValue(), 4.0f);
}

// The listener outlives the parameter; destroying it while captured sends no end event, no value
// change and no description change.
TEST(CaptureParam, DestroyingItNotifiesNothing)
{
    int notifications = 0;
    CListener listener([&] { ++notifications; });
    {
        CCaptureParam param;
        param.BeginCapture();
        param.GetEndCaptureEvent().Connect(listener);
        param.GetValueChangedEvent().Connect(listener);
        param.GetParamInfo().GetChangedEvent().Connect(listener);
    }
    EXPECT_EQ(notifications, 0);
}

TEST(CaptureParam, ListenersThatConnectAfterUnwatchedSetsAndGesturesHearTheNextOnes)
{
    CCaptureParam param;
    param.GetParamInfo().SetMax(10.0f);
    // Nobody listens to the gesture or the set yet: they still take effect.
    param.BeginCapture();
    param.SetValue(3.0f);
    param.EndCapture();
    EXPECT_EQ(param.GetValue(), 3.0f);
    EXPECT_FALSE(param.IsCaptured());

    std::string log;
    CListener begin([&] { log += "B "; });
    CListener set([&] { log += "S "; });
    CListener end([&] { log += "E "; });
    param.GetBeginCaptureEvent().Connect(begin);
    param.GetValueSetEvent().Connect(set);
    param.GetEndCaptureEvent().Connect(end);
    // Once connected, the listeners hear the gesture and the set in order: begin, set, end.
    param.BeginCapture();
    param.SetValue(4.0f);
    param.EndCapture();
    EXPECT_EQ(log, "B S E ");

    // Each event is one provider for the parameter's life, so a listener leaves the one it joined.
    param.GetBeginCaptureEvent().Disconnect(begin);
    param.GetValueSetEvent().Disconnect(set);
    param.GetEndCaptureEvent().Disconnect(end);
    param.BeginCapture();
    param.SetValue(5.0f);
    param.EndCapture();
    EXPECT_EQ(log, "B S E ");
}

// A constant whose value a test changes, as a formula's inputs would.
class CTestConstant : public Zindel::Math::IConstant
{
public:
    // Counts live instances, copies included, so a test can see whether an adapter deleted the
    // constant it was given.
    static int s_alive;

    explicit CTestConstant(float value) : value(value) { ++s_alive; }
    CTestConstant(const CTestConstant& other) : IConstant(other), value(other.value) { ++s_alive; }
    ~CTestConstant() override { --s_alive; }

    bool Serialize(Zindel::Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerialize(const Zindel::Serialization::IReadDataStream&) override { return true; }
    const char* GetTypeId() const override { return "{test constant}"; }
    float GetValue() const override { return value; }
    // Returns a new copy on the heap, which s_alive also counts.
    IConstant* Clone() const override { return new CTestConstant(*this); }

    // Public so a test can change what the constant reports between reads.
    float value;
};
int CTestConstant::s_alive = 0;

// The adapter's description has max 0, yet -7 comes back unchanged: the value is read from the
// constant on each call and never clamped.
TEST(ConstantToCaptureParamAdapter, ReadsTheConstantAtEachCallWithoutClamping)
{
    CTestConstant constant(2.5f);
    const CConstantToCaptureParamAdapter adapter(&constant, false);

    EXPECT_EQ(adapter.GetValue(), 2.5f);
    constant.value = -7.0f;
    EXPECT_EQ(adapter.GetValue(), -7.0f);
    EXPECT_FALSE(adapter.IsCaptured());
    EXPECT_EQ(&adapter.GetInfo(), &adapter.GetConstInfo());
    EXPECT_EQ(adapter.GetInfo().GetKind(), ParamKind::kReal);
    EXPECT_EQ(adapter.GetInfo().GetMax(), 0.0f);
}

TEST(ConstantToCaptureParamAdapter, NullConstantReadsZero)
{
    // A null constant reads 0 even when the adapter is told it owns it.
    const CConstantToCaptureParamAdapter adapter(nullptr, true);

    EXPECT_EQ(adapter.GetValue(), 0.0f);
}

TEST(ConstantToCaptureParamAdapter, DeletesOnlyAConstantItOwns)
{
    // s_alive is static and shared by every test, so it is reset before counting.
    CTestConstant::s_alive = 0;
    CTestConstant lent(1.0f);
    {
        const CConstantToCaptureParamAdapter borrowing(&lent, false);
        const CConstantToCaptureParamAdapter owning(new CTestConstant(3.0f), true);
        EXPECT_EQ(CTestConstant::s_alive, 2);
        EXPECT_EQ(owning.GetValue(), 3.0f);
    }
    // Only lent is left: the owning adapter deleted its constant, the borrowing one did not.
    EXPECT_EQ(CTestConstant::s_alive, 1);
}

// A derived object that announces changes of what its constant depends on, as formula objects do.
class CNotifyingAdapter : public CConstantToCaptureParamAdapter
{
public:
    using CConstantToCaptureParamAdapter::CConstantToCaptureParamAdapter;
    // Calls the protected notifications in gesture order; the test shows they reach listeners but
    // leave IsCaptured false.
    void Announce() const
    {
        NotifyBeginCapture();
        NotifyValueChanged();
        NotifyEndCapture();
    }
};

TEST(ConstantToCaptureParamAdapter, OnlyDerivedObjectsNotify)
{
    CNotifyingAdapter adapter(nullptr, true);
    std::string log;
    CListener changed([&] { log += "C"; });
    CListener begin([&] { log += "B"; });
    CListener end([&] { log += "E"; });
    adapter.GetValueChangedEvent().Connect(changed);
    adapter.GetBeginCaptureEvent().Connect(begin);
    adapter.GetEndCaptureEvent().Connect(end);

    adapter.Announce();

    EXPECT_EQ(log, "BCE");
    EXPECT_FALSE(adapter.IsCaptured());
}

} // namespace
