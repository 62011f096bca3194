// Tests of the edit gesture, the observable bool and the capture-object interfaces.
#include "support/Listener.h"

#include "core/capture/CCapture.h"
#include "datamodel/capture/CBool.h"
#include "datamodel/capture/TICaptureObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>

namespace
{

using Zindel::Core::CCapture;
using Zindel::Core::ICommand;
using Zindel::Core::IConstCapture;
using Zindel::Core::IEventProvider;
using Zindel::Core::IValueChangedEventProvider;
using Zindel::DataModel::CBool;

using ZindelTesting::CListener;

// Connects listeners to a capture's events that log "B" or "E" with the captured flag they see.
class CaptureFixture : public ::testing::Test
{
protected:
    // The listeners connect before each test body, so every BeginCapture or EndCapture that
    // notifies shows up in the log.
    void SetUp() override
    {
        capture.GetBeginCaptureEvent().Connect(m_begin);
        capture.GetEndCaptureEvent().Connect(m_end);
    }

    CCapture capture;
    std::string log;

private:
    // Appends the event letter and the flag as read while the listener runs.
    void Log(char event) { log += std::string(1, event) + (capture.IsCaptured() ? "1" : "0"); }

    CListener m_begin{[this] { Log('B'); }};
    CListener m_end{[this] { Log('E'); }};
};

// Begin while already captured and End while not captured both notify nothing, so the log holds
// one B and one E; B1 and E0 show the flag is changed before the listeners run.
TEST_F(CaptureFixture, GestureDoesNotNestAndListenersSeeTheFlagAlreadyChanged)
{
    capture.BeginCapture();
    EXPECT_TRUE(capture.IsCaptured());
    capture.BeginCapture();
    EXPECT_TRUE(capture.IsCaptured());
    capture.EndCapture();
    EXPECT_FALSE(capture.IsCaptured());
    capture.EndCapture();

    EXPECT_EQ(log, "B1E0");
}

// Without a gesture, EndCapture changes nothing and notifies nothing.
TEST_F(CaptureFixture, EndWithoutGestureNotifiesNothing)
{
    capture.EndCapture();

    EXPECT_FALSE(capture.IsCaptured());
    EXPECT_EQ(log, "");
}

// Connecting after BeginCapture and then destroying the capture sends no end notification.
TEST(Capture, DestroyingWhileCapturedNotifiesNothing)
{
    int notified = 0;
    CListener listener([&] { ++notified; });
    {
        CCapture capture;
        capture.BeginCapture();
        capture.GetEndCaptureEvent().Connect(listener);
    }
    EXPECT_EQ(notified, 0);
}

// Writing the value already held notifies nothing; the listener reads GetValue and logs the new
// value, so the value is stored before the notification.
TEST(Bool, NotifiesOnlyWhenTheValueChangesAndAfterStoringIt)
{
    CBool flag(true);
    std::string seen;
    CListener listener([&] { seen += flag.GetValue() ? "1" : "0"; });
    flag.GetValueChangedEvent().Connect(listener);

    flag.SetValue(true);
    EXPECT_EQ(seen, "");
    flag.SetValue(false);
    EXPECT_EQ(seen, "0");
    EXPECT_FALSE(flag.GetValue());
    flag.SetValue(false);
    flag.SetValue(true);
    EXPECT_EQ(seen, "01");
}

// Stand-ins for the value types of the system's capture objects: a curve's function, a widget
// state, and a description.
struct CFakeFunction
{
    // Only makes the two function objects below differ in content; the comparison ignores it.
    float slope = 1;
};

// Functions are the same when they are the same object, as a curve's value is.
bool operator==(const CFakeFunction& a, const CFakeFunction& b)
{
    // Compares addresses, so two functions with equal slopes still differ; the typed tests pass
    // because TValues hands back the same two globals every time.
    return &a == &b;
}

enum class EFakeWidgetState
{
    kNormal,
    kPushed,
};

struct CFakeInfo
{
    const char* name = "info";
};

// How a fake keeps a value handed over as T: a reference is kept as a pointer.
template <class T>
struct TKept
{
    using Type = T;
    // For a value type, keeping and reading are identity conversions.
    static T Get(Type value) { return value; }
    static Type Keep(T value) { return value; }
};

// For a reference type the fake stores the address, so the referenced object must outlive the
// fake; the globals kFirstFunction and kSecondFunction do.
template <class T>
struct TKept<const T&>
{
    using Type = const T*;
    static const T& Get(Type value) { return *value; }
    static Type Keep(const T& value) { return &value; }
};

// The fullest capture object interface, implemented once for any value type, with the gesture held
// by a CCapture member as the concrete objects do.
template <class T>
class TFakeCaptureObject : public Zindel::DataModel::TICaptureObjectWrapper<T, CFakeInfo>
{
public:
    // The value is converted through TKept, so a reference argument is kept as a pointer to the
    // caller's object.
    explicit TFakeCaptureObject(T value) : m_value(TKept<T>::Keep(value)) {}

    IEventProvider& GetValueChangedEvent() override { return m_changed; }
    T GetValue() const override { return TKept<T>::Get(m_value); }
    // Notifies on every write, even of the value already held.
    void SetValue(T value) override
    {
        m_value = TKept<T>::Keep(value);
        m_changed.Notify();
    }
    const CFakeInfo& GetInfo() const override { return m_info; }
    const CFakeInfo& GetConstInfo() const override { return m_info; }
    // The gesture is delegated whole to m_capture, so its non-nesting rules apply here too.
    IEventProvider& GetBeginCaptureEvent() override { return m_capture.GetBeginCaptureEvent(); }
    IEventProvider& GetEndCaptureEvent() override { return m_capture.GetEndCaptureEvent(); }
    bool IsCaptured() const override { return m_capture.IsCaptured(); }
    void BeginCapture() override { m_capture.BeginCapture(); }
    void EndCapture() override { m_capture.EndCapture(); }
    // Only counts calls, leaving value, events and gesture untouched.
    void Disconnect() override { ++disconnects; }

    int disconnects = 0;

private:
    typename TKept<T>::Type m_value;
    Zindel::Core::CEventProvider m_changed;
    Zindel::Core::CCapture m_capture;
    CFakeInfo m_info;
};

// Globals with distinct slopes, used as the two values of the const CFakeFunction& tests.
const CFakeFunction kFirstFunction{1};
const CFakeFunction kSecondFunction{2};

// A first and a second value of each type.
template <class T>
struct TValues;

// Each specialization gives two values that compare unequal, so a test can tell the second write
// took effect; for the reference type they are the two globals, so identity comparison holds.
template <>
struct TValues<float>
{
    static float First() { return 0.5f; }
    static float Second() { return 2.0f; }
};

template <>
struct TValues<const char*>
{
    static const char* First() { return "first"; }
    static const char* Second() { return "second"; }
};

template <>
struct TValues<const CFakeFunction&>
{
    static const CFakeFunction& First() { return kFirstFunction; }
    static const CFakeFunction& Second() { return kSecondFunction; }
};

template <>
struct TValues<EFakeWidgetState>
{
    static EFakeWidgetState First() { return EFakeWidgetState::kNormal; }
    static EFakeWidgetState Second() { return EFakeWidgetState::kPushed; }
};

template <class T>
class CaptureObjectTypes : public ::testing::Test
{
};

using CValueTypes = ::testing::Types<float, const char*, const CFakeFunction&, EFakeWidgetState>;
// Each typed test runs once per type in CValueTypes, including a reference type.
TYPED_TEST_SUITE(CaptureObjectTypes, CValueTypes);

TYPED_TEST(CaptureObjectTypes, EveryInterfaceIsOneSubobjectWhateverThePath)
{
    using namespace Zindel::DataModel;
    using T = TypeParam;
    TFakeCaptureObject<T> object(TValues<T>::First());
    TICaptureObjectWrapper<T, CFakeInfo>& wrapper = object;

    // Each conversion compiles only when the base is unambiguous, that is, inherited virtually.
    IValueChangedEventProvider& viaConstValue = static_cast<Zindel::Core::TIConstValue<T>&>(wrapper);
    IValueChangedEventProvider& viaValue = static_cast<Zindel::Core::TIValue<T>&>(wrapper);
    IValueChangedEventProvider& viaConstObject = static_cast<TIConstCaptureObject<T, CFakeInfo>&>(wrapper);
    IConstCapture& captureViaValue = static_cast<TIConstCaptureValue<T>&>(wrapper);
    IConstCapture& captureViaGesture = static_cast<Zindel::Core::ICapture&>(wrapper);
    // Equal addresses show that the three value routes share one base subobject and the two
    // gesture routes share another.
    EXPECT_EQ(&viaConstValue, &viaValue);
    EXPECT_EQ(&viaConstValue, &viaConstObject);
    EXPECT_EQ(&captureViaValue, &captureViaGesture);
    // Both description getters return the same m_info.
    EXPECT_EQ(&wrapper.GetInfo(), &wrapper.GetConstInfo());
}

TYPED_TEST(CaptureObjectTypes, ValueListenersSeeTheNewValueAndGesturesLeaveItAlone)
{
    using T = TypeParam;
    TFakeCaptureObject<T> object(TValues<T>::First());
    Zindel::DataModel::TICaptureValue<T>& value = object;
    bool sawNewValue = false;
    // The listener compares at notification time, so sawNewValue is set only if the new value is
    // already stored when the event fires.
    CListener listener([&] { sawNewValue = value.GetValue() == TValues<T>::Second(); });
    value.GetValueChangedEvent().Connect(listener);

    value.BeginCapture();
    // Beginning a gesture leaves the value as it was.
    EXPECT_TRUE(value.GetValue() == TValues<T>::First());
    value.SetValue(TValues<T>::Second());
    value.EndCapture();

    EXPECT_TRUE(sawNewValue);
    EXPECT_TRUE(value.GetValue() == TValues<T>::Second());
    EXPECT_FALSE(value.IsCaptured());
}

struct CIdCase
{
    const char* id;
    const char* expected;
};

TEST(CaptureObjectIds, TheSystemsCaptureObjectsCarryTheirInterfaceIds)
{
    using namespace Zindel::DataModel;
    using Objects::IConstCurveInfo;
    using Objects::IConstParamInfo;
    using Objects::IConstStringInfo;
    using Objects::IConstSurfaceInfo;
    using Zindel::Math::IBinaryFunction;
    using Zindel::Math::IFunction;
    using Zindel::Runtime::TIdOf;
    // Each case pairs an interface's id with the literal it must equal.
    const CIdCase cases[] = {
        {TIdOf<TICaptureObject<float, IConstParamInfo>>::kId, "{0EDF723E-2CF6-4a83-A57A-8BEA35A7C866}"},
        {TIdOf<TICaptureObject<const IFunction&, IConstCurveInfo>>::kId,
         "{AED469E0-03FF-49c1-B1C6-EE8EFB1A691B}"},
        {TIdOf<TICaptureObject<const IBinaryFunction&, IConstSurfaceInfo>>::kId,
         "{98B642F9-935C-4f63-94FD-66A23E6E11B2}"},
        {TIdOf<TICaptureObject<const char*, IConstStringInfo>>::kId,
         "{1D41C51D-D802-4836-BFC9-14D33EDE6974}"},
        {TIdOf<TIConstCaptureObject<float, IConstParamInfo>>::kId, "{99671D9A-E4F3-4fd8-BCCD-6F28E23A6B3F}"},
        {TIdOf<TIConstCaptureObject<const IFunction&, IConstCurveInfo>>::kId,
         "{AAFF14E1-90D5-4e7b-96A5-FB6FE8A42F04}"},
        {TIdOf<TIConstCaptureObject<const IBinaryFunction&, IConstSurfaceInfo>>::kId,
         "{72BCFC64-1048-4321-BA13-3A56808BD2F3}"},
        {TIdOf<TIConstCaptureObject<const char*, IConstStringInfo>>::kId,
         "{30196F3F-B5D5-4571-930A-83D3F0E32D16}"},
    };
    for (const CIdCase& idCase : cases)
    {
        SCOPED_TRACE(idCase.expected);
        // EXPECT_STREQ compares the characters, not the pointers; the trace names a failing case
        // by its expected id.
        EXPECT_STREQ(idCase.id, idCase.expected);
    }
}

} // namespace
