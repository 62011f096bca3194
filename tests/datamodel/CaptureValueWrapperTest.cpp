// Tests of the capture value wrappers: conversions, relayed and own notifications, detaching.
#include "support/EventLog.h"

#include "core/events/CEnable.h"
#include "datamodel/capture/EnabledStateWrapper.h"
#include "datamodel/capture/TCaptureValueWrapper.h"
#include "datamodel/objects/CParamInfo.h"
#include "datamodel/objects/CStringInfo.h"
#include "datamodel/objects/ValueCurveFunctions.h"

#include <gtest/gtest.h>

#include "support/FloatSpecials.h"
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>

namespace
{

// Enumerators 0, 1 and 2 with an explicit int base, for the wrapper to convert to and from float.
enum EShade : int
{
    kRed,
    kGreen,
    kBlue,
};

} // namespace

// Gives the wrapper the bounds kRed and kBlue for this enumeration; the cases below show writes
// below 0 giving kRed and above 2 giving kBlue. The specialization sits outside the anonymous
// namespace because it belongs to Zindel::Core.
template <>
struct Zindel::Core::TEnumRange<EShade>
{
    static constexpr EShade kFirst = kRed;
    static constexpr EShade kLast = kBlue;
};

namespace
{

using Zindel::Core::CEnable;
using Zindel::Core::CEventProvider;
using Zindel::Core::ICommand;
using Zindel::DataModel::CEnabledStateWrapper;
using Zindel::DataModel::NewEnabledStateWrapper;
using Zindel::DataModel::TCaptureValueWrapper;
using Zindel::DataModel::TConstCaptureValueWrapper;
using Zindel::DataModel::TICaptureObjectWrapper;
using Zindel::DataModel::Objects::CParamInfo;
using Zindel::DataModel::Objects::CStringInfo;
using Zindel::DataModel::Objects::EParamValueCurve;
using Zindel::DataModel::Objects::IConstParamInfo;
using Zindel::DataModel::Objects::IConstStringInfo;
using Zindel::DataModel::Objects::IParamInfo;
using Zindel::DataModel::Objects::ParamKind::kReal;

using ZindelTesting::CEventLog;

using ZindelTesting::kNaN;
// Held as double so they compare exactly with received, which is a double; int's limits are exact
// in double but not in float.
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr double kIntMax = std::numeric_limits<int>::max();
constexpr double kIntMin = std::numeric_limits<int>::min();

// An event that knows how many listener connections it holds.
class CTrackedEvent : public CEventProvider
{
public:
    // Counts connections per command before passing them on.
    void Connect(ICommand& command) override
    {
        ++m_connections[&command];
        CEventProvider::Connect(command);
    }
    // Erases the command's whole count, not one connection.
    void Disconnect(ICommand& command) override
    {
        m_connections.erase(&command);
        CEventProvider::Disconnect(command);
    }
    // Sums the counts, so 0 means no listener remains connected.
    int GetConnections() const
    {
        int count = 0;
        for (const auto& [command, connections] : m_connections)
        {
            count += connections;
        }
        return count;
    }

private:
    std::map<const ICommand*, int> m_connections;
};

// An owner with one property of each kind. The setters record what they receive; the float property
// announces real changes only; the gesture methods announce every call.
class CFakeOwner
{
public:
    float GetLevel() const { return m_level; }
    // Records every call, then stores and notifies only on a real change, so writing the held
    // value shows in setCalls but not on changed.
    void SetLevel(float value)
    {
        Receive(value);
        if (value != m_level)
        {
            m_level = value;
            changed.Notify();
        }
    }
    bool GetFlag() const { return m_flag; }
    // These setters store what they receive without notifying.
    void SetFlag(bool value) { m_flag = Receive(value); }
    int GetCount() const { return m_count; }
    void SetCount(int value) { m_count = Receive(value); }
    EShade GetShade() const { return m_shade; }
    void SetShade(EShade value) { m_shade = Receive(value); }
    EParamValueCurve GetCurve() const { return m_curve; }
    void SetCurve(EParamValueCurve value) { m_curve = Receive(value); }
    const char* GetText() const { return "owned text"; }

    // Notify on every call without tracking whether a gesture is open, so repeated calls notify
    // repeatedly.
    void OpenGesture()
    {
        ++beginCalls;
        begun.Notify();
    }
    void CloseGesture()
    {
        ++endCalls;
        ended.Notify();
    }

    // Total listener connections on the three events, used to check connecting and disconnecting.
    int GetConnections() const
    {
        return changed.GetConnections() + begun.GetConnections() + ended.GetConnections();
    }

    CTrackedEvent changed;
    CTrackedEvent begun;
    CTrackedEvent ended;
    // Starts as NaN, which compares unequal to everything, so a case fails if the setter was never
    // called.
    double received = kNaN;
    int setCalls = 0;
    int beginCalls = 0;
    int endCalls = 0;

private:
    // Widens the received value to double for the checks, counts the call and returns the value
    // unchanged so the setters can store it.
    template <class T>
    T Receive(T value)
    {
        received = static_cast<double>(value);
        ++setCalls;
        return value;
    }

    float m_level = 0.0f;
    bool m_flag = false;
    int m_count = 0;
    EShade m_shade = kRed;
    EParamValueCurve m_curve = Zindel::DataModel::Objects::kCurveLinear;
};

using IParamWrapper = TICaptureObjectWrapper<float, IConstParamInfo>;

template <class T, class T2>
using TOwnerWrapper = TCaptureValueWrapper<CFakeOwner, IConstParamInfo, CParamInfo, T, T2, CEventProvider>;

// Which of the owner's hooks a wrapper receives; the default {} gives none, leaving the wrapper to
// handle its own value notifications and gesture.
struct SOwnerEvents
{
    bool valueChanged;
    bool capture;
    bool captureMethods;
};

template <class T, class T2>
std::unique_ptr<TOwnerWrapper<T, T2>> Wrap(CFakeOwner& owner, T (CFakeOwner::*getter)() const,
                                           void (CFakeOwner::*setter)(T), SOwnerEvents events = {})
{
    using TWrapper = TOwnerWrapper<T, T2>;
    typename TWrapper::TCaptureMethod begin;
    typename TWrapper::TCaptureMethod end;
    // The gesture methods are handed over only when captureMethods is set; each event goes over
    // only with its flag, otherwise as nullptr.
    if (events.captureMethods)
    {
        begin = &CFakeOwner::OpenGesture;
        end = &CFakeOwner::CloseGesture;
    }
    return std::make_unique<TWrapper>(
        &owner, getter, setter, begin, end, events.valueChanged ? &owner.changed : nullptr,
        events.capture ? &owner.begun : nullptr, events.capture ? &owner.ended : nullptr);
}

std::unique_ptr<TOwnerWrapper<float, float>> WrapLevel(CFakeOwner& owner, SOwnerEvents events)
{
    return Wrap<float, float>(owner, &CFakeOwner::GetLevel, &CFakeOwner::SetLevel, events);
}

// A real-valued description with range 0 to 1; the detached test reads 0.5 from it as the default.
const CParamInfo kUnitRange(kReal, "Unit", "", "", nullptr, 0.0f, 1.0f, 0.5f, true);

enum EProperty
{
    kLevel,
    kFlag,
    kCount,
    kShade,
    kCurve,
};

// The property's wrapper, described with the range 0 to 1.
std::unique_ptr<IParamWrapper> WrapProperty(CFakeOwner& owner, EProperty property)
{
    // Copies the unit description into the wrapper's own description and converts the wrapper to
    // the common float interface.
    const auto described = [](auto wrapper) -> std::unique_ptr<IParamWrapper>
    {
        wrapper->GetOwnInfo().CopyFrom(kUnitRange);
        return wrapper;
    };
    // Every property is wrapped without owner events or gesture methods; the enumeration and the
    // curve kind take int as the second type argument.
    switch (property)
    {
    case kLevel:
        return described(WrapLevel(owner, {}));
    case kFlag:
        return described(Wrap<bool, bool>(owner, &CFakeOwner::GetFlag, &CFakeOwner::SetFlag));
    case kCount:
        return described(Wrap<int, int>(owner, &CFakeOwner::GetCount, &CFakeOwner::SetCount));
    case kShade:
        return described(Wrap<EShade, int>(owner, &CFakeOwner::GetShade, &CFakeOwner::SetShade));
    case kCurve:
        return described(Wrap<EParamValueCurve, int>(owner, &CFakeOwner::GetCurve, &CFakeOwner::SetCurve));
    }
    // Reached only for a value outside EProperty.
    return nullptr;
}

TEST(CaptureValueWrapper, ConvertsWrittenFloatsToThePropertyAndReadsThemBack)
{
    struct SCase
    {
        const char* name;
        EProperty property;
        float written;
        double received;
        float readBack;
    };
    // int saturates at its limits; a received 2147483647 reads back as 2147483648 because float
    // cannot hold 2^31 - 1 and rounds to 2^31, while 2147483520, which is 2^31 - 128, passes
    // through exactly. Enumerations clamp to TEnumRange, curve kinds to 0 to 12, NaN gives the
    // lowest value, and floats ignore the description's range.
    const SCase cases[] = {
        {"bool: any non-zero number is true", kFlag, 0.3f, 1, 1.0f},
        {"bool: a negative number is true", kFlag, -1.0f, 1, 1.0f},
        {"bool: an infinity is true", kFlag, kInf, 1, 1.0f},
        {"bool: zero is false", kFlag, 0.0f, 0, 0.0f},
        {"bool: negative zero is false", kFlag, -0.0f, 0, 0.0f},
        {"bool: NaN is false", kFlag, kNaN, 0, 0.0f},
        {"int truncates toward zero", kCount, 2.9f, 2, 2.0f},
        {"int truncates negatives toward zero", kCount, -2.9f, -2, -2.0f},
        {"int drops the fraction", kCount, 16.7f, 16, 16.0f},
        {"int: a small negative gives 0", kCount, -0.5f, 0, 0.0f},
        {"int: NaN gives 0", kCount, kNaN, 0, 0.0f},
        {"int: the largest float below 2^31 is kept", kCount, 2147483520.0f, 2147483520.0, 2147483520.0f},
        {"int: 2^31 saturates", kCount, 2147483648.0f, kIntMax, 2147483648.0f},
        {"int: 1e30 saturates", kCount, 1e30f, kIntMax, 2147483648.0f},
        {"int: infinity saturates", kCount, kInf, kIntMax, 2147483648.0f},
        {"int: -2^31 is kept", kCount, -2147483648.0f, kIntMin, -2147483648.0f},
        {"int: -1e30 saturates", kCount, -1e30f, kIntMin, -2147483648.0f},
        {"int: minus infinity saturates", kCount, -kInf, kIntMin, -2147483648.0f},
        {"enumeration: the third enumerator reads 2", kShade, 2.9f, kBlue, 2.0f},
        {"enumeration: a number between two is truncated", kShade, 1.5f, kGreen, 1.0f},
        {"enumeration: below the first gives the first", kShade, -1.0f, kRed, 0.0f},
        {"enumeration: above the last gives the last", kShade, 7.0f, kBlue, 2.0f},
        {"enumeration: 1e30 gives the last", kShade, 1e30f, kBlue, 2.0f},
        {"enumeration: minus infinity gives the first", kShade, -kInf, kRed, 0.0f},
        {"enumeration: NaN gives the first", kShade, kNaN, kRed, 0.0f},
        {"response curve kinds stop at the last kind", kCurve, 20.0f, 12, 12.0f},
        {"response curve kinds stop at the first kind", kCurve, -3.0f, 0, 0.0f},
        {"float above the description's range is not clamped", kLevel, 1e30f, 1e30f, 1e30f},
        {"float below the description's range is not clamped", kLevel, -5.0f, -5.0f, -5.0f},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CFakeOwner owner;
        std::unique_ptr<IParamWrapper> wrapper = WrapProperty(owner, c.property);

        wrapper->SetValue(c.written);

        // Each write reaches the setter exactly once, whatever the conversion.
        EXPECT_EQ(owner.setCalls, 1);
        EXPECT_EQ(owner.received, c.received);
        EXPECT_EQ(wrapper->GetValue(), c.readBack);
    }
}

TEST(CaptureValueWrapper, NotifiesEveryWriteItselfOnlyWhenTheOwnerHasNoChangedEvent)
{
    struct SCase
    {
        const char* name;
        bool ownerEvent;
        // After writing 3, writing 3 again, and a change of the owner made elsewhere.
        std::array<const char*, 3> logs;
    };
    // Without an owner event the wrapper notifies on both writes of 3 and misses the owner's own
    // change to 4; with one it relays only the owner's notifications, which fire on real changes.
    const SCase cases[] = {
        {"own notification on every write; outside changes unseen", false, {"V", "V", ""}},
        {"only the owner's notifications are relayed", true, {"V", "", "V"}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CFakeOwner owner;
        // Only the owner's changed event varies; no gesture hooks are given.
        auto wrapper = WrapLevel(owner, {c.ownerEvent, false, false});
        CEventLog log;
        log.WatchObject(*wrapper);

        wrapper->SetValue(3.0f);
        EXPECT_EQ(log.Take(), c.logs[0]);
        wrapper->SetValue(3.0f);
        EXPECT_EQ(log.Take(), c.logs[1]);
        owner.SetLevel(4.0f);
        EXPECT_EQ(log.Take(), c.logs[2]);
        // The setter is called on every write, changed or not.
        EXPECT_EQ(owner.setCalls, 3);
    }
}

TEST(CaptureValueWrapper, FollowsTheOwnersGestureOnlyWhenItHasBothTheMethodAndTheEvent)
{
    struct SCase
    {
        const char* name;
        SOwnerEvents events;
        // After BeginCapture, BeginCapture, EndCapture, EndCapture.
        std::array<const char*, 4> logs;
        int ownerCalls;
    };
    // Only the case with both methods and events relays every owner notification, so repeated
    // calls give B, B, E, E; the others notify once per real transition. The owner's methods are
    // called on every step whenever they are given.
    const SCase cases[] = {
        {"own gesture: one notification per real transition", {false, false, false}, {"B", "", "E", ""}, 0},
        {"owner's gesture: every owner notification is relayed",
         {false, true, true},
         {"B", "B", "E", "E"},
         2},
        {"methods without events: owner told, gesture own", {false, false, true}, {"B", "", "E", ""}, 2},
        {"events without methods: gesture own", {false, true, false}, {"B", "", "E", ""}, 0},
    };
    // The flag after each step is the same in every case.
    const std::array<bool, 4> captured = {true, true, false, false};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CFakeOwner owner;
        auto wrapper = WrapLevel(owner, c.events);
        CEventLog log;
        log.WatchObject(*wrapper);

        for (std::size_t step = 0; step < 4; ++step)
        {
            SCOPED_TRACE(step);
            if (step < 2)
            {
                wrapper->BeginCapture();
            }
            else
            {
                wrapper->EndCapture();
            }
            EXPECT_EQ(log.Take(), c.logs[step]);
            EXPECT_EQ(wrapper->IsCaptured(), captured[step]);
        }
        EXPECT_EQ(owner.beginCalls, c.ownerCalls);
        EXPECT_EQ(owner.endCalls, c.ownerCalls);
    }
}

// With owner events, the flag follows them: an end while not captured is still relayed, and two
// begins relay twice and leave the flag set.
TEST(CaptureValueWrapper, OwnerGestureEventsMoveTheFlagWithoutTestingItFirst)
{
    CFakeOwner owner;
    auto wrapper = WrapLevel(owner, {true, true, true});
    CEventLog log;
    log.WatchObject(*wrapper);

    owner.ended.Notify();
    EXPECT_EQ(log.Take(), "E");
    owner.begun.Notify();
    owner.begun.Notify();
    EXPECT_EQ(log.Take(), "BB");
    EXPECT_TRUE(wrapper->IsCaptured());
}

TEST(CaptureValueWrapper, DetachedWrapperReadsItsDefaultAndOutlivesItsFormerOwner)
{
    auto owner = std::make_unique<CFakeOwner>();
    owner->SetLevel(0.25f);
    auto wrapper = WrapLevel(*owner, {true, true, true});
    wrapper->GetOwnInfo().CopyFrom(kUnitRange);
    EXPECT_EQ(wrapper->GetValue(), 0.25f);
    wrapper->BeginCapture();
    ASSERT_TRUE(wrapper->IsCaptured());
    CEventLog log;
    log.WatchObject(*wrapper);

    // Disconnect sends nothing, clears the flag and drops all three owner connections, so later
    // owner changes and gestures are not relayed.
    wrapper->Disconnect();

    EXPECT_EQ(log.Take(), "");
    EXPECT_FALSE(wrapper->IsCaptured());
    EXPECT_EQ(owner->GetConnections(), 0);
    owner->SetLevel(0.75f);
    owner->OpenGesture();
    EXPECT_EQ(log.Take(), "");

    const int setCalls = owner->setCalls;
    owner.reset();
    // With the owner gone, the wrapper reads the description's default 0.5; a write notifies but
    // changes nothing, and the gesture is its own again, so the second begin is silent.
    EXPECT_EQ(wrapper->GetValue(), 0.5f);
    wrapper->SetValue(0.9f);
    EXPECT_EQ(log.Take(), "V");
    EXPECT_EQ(wrapper->GetValue(), 0.5f);
    wrapper->BeginCapture();
    wrapper->BeginCapture();
    wrapper->EndCapture();
    EXPECT_EQ(log.Take(), "BE");
    // Two calls: the SetLevel to 0.25 and the one to 0.75; the wrapper's writes after Disconnect
    // never reached the owner.
    EXPECT_EQ(setCalls, 2);
}

TEST(CaptureValueWrapper, DetachedWrapperWithTheInitialDescriptionReadsZero)
{
    CFakeOwner owner;
    owner.SetLevel(0.25f);
    auto wrapper = WrapLevel(owner, {});

    // A second Disconnect is harmless; with the initial description, whose max is 0, the detached
    // value reads 0.
    wrapper->Disconnect();
    wrapper->Disconnect();

    EXPECT_EQ(wrapper->GetValue(), 0.0f);
    EXPECT_EQ(wrapper->GetInfo().GetKind(), kReal);
    EXPECT_EQ(wrapper->GetInfo().GetMax(), 0.0f);
}

TEST(CaptureValueWrapper, DestroyingTheWrapperLeavesTheOwnerAliveWithoutListeners)
{
    CFakeOwner owner;
    auto wrapper = WrapLevel(owner, {true, true, true});
    // One connection on each of changed, begun and ended.
    EXPECT_EQ(owner.GetConnections(), 3);

    wrapper.reset();

    // Destruction disconnects all three, so the owner's later notifications reach no listener.
    EXPECT_EQ(owner.GetConnections(), 0);
    owner.SetLevel(1.0f);
    owner.OpenGesture();
    owner.CloseGesture();
    EXPECT_EQ(owner.GetLevel(), 1.0f);
}

TEST(CaptureValueWrapper, StringWrapperReadsTheOwnersTextOrOnceDetachedItsDefault)
{
    using TTextWrapper = TConstCaptureValueWrapper<const CFakeOwner, IConstStringInfo, CStringInfo,
                                                   const char*, CEventProvider>;
    CFakeOwner owner;
    // Read-only wrapper with no events; its default matters only once it is detached.
    TTextWrapper wrapper(&owner, &CFakeOwner::GetText, nullptr, nullptr, nullptr);
    wrapper.GetOwnInfo().SetDefault("fallback");
    EXPECT_STREQ(wrapper.GetValue(), "owned text");

    wrapper.Disconnect();
    EXPECT_STREQ(wrapper.GetValue(), "fallback");

    // A null default reads as an empty string.
    wrapper.GetOwnInfo().SetDefault(nullptr);
    EXPECT_STREQ(wrapper.GetValue(), "");
}

TEST(CaptureValueWrapper, WrappersOverADescriptionFollowItsChangedEvent)
{
    CParamInfo described(kUnitRange);
    using TReadOnly =
        TConstCaptureValueWrapper<const IConstParamInfo, IConstParamInfo, CParamInfo, float, CEventProvider>;
    using TWritable =
        TCaptureValueWrapper<IParamInfo, IConstParamInfo, CParamInfo, float, float, CEventProvider>;
    // Both wrappers listen to the description's single changed event, so a change to either bound
    // notifies both.
    TReadOnly min(&described, &IConstParamInfo::GetMin, &described.GetChangedEvent(), nullptr, nullptr);
    TWritable max(&described, &IConstParamInfo::GetMax, &IParamInfo::SetMax, nullptr, nullptr,
                  &described.GetChangedEvent(), nullptr, nullptr);
    CEventLog log;
    log.WatchObject(min, "min");
    log.WatchObject(max, "max");

    max.SetValue(5.0f);

    EXPECT_EQ(described.GetMax(), 5.0f);
    EXPECT_EQ(max.GetValue(), 5.0f);
    // Writing max notifies both wrappers, since each relays the same event.
    EXPECT_EQ(log.Take(), "minVmaxV");
    described.SetMin(-1.0f);
    EXPECT_EQ(min.GetValue(), -1.0f);
    EXPECT_EQ(log.Take(), "minVmaxV");
}

TEST(EnabledStateWrapper, ShowsTheFlagAndRelaysItsRealChangesOnly)
{
    CEnable enable(true);
    // The factory returns a wrapper for a non-null CEnable.
    std::unique_ptr<CEnabledStateWrapper> wrapper = NewEnabledStateWrapper(&enable);
    ASSERT_NE(wrapper, nullptr);
    CEventLog log;
    log.WatchObject(*wrapper);
    // The enabled flag reads as 1 or 0.
    EXPECT_EQ(wrapper->GetValue(), 1.0f);

    wrapper->SetValue(0.0f);
    EXPECT_FALSE(enable.IsEnabled());
    EXPECT_EQ(log.Take(), "V");
    // Writing the state already held notifies nothing: only real changes of the flag are relayed.
    wrapper->SetValue(0.0f);
    EXPECT_EQ(log.Take(), "");
    enable.SetEnabled(true);
    EXPECT_EQ(log.Take(), "V");
    EXPECT_EQ(wrapper->GetValue(), 1.0f);
    // NaN turns the flag off and 0.3 turns it on, as for a bool property.
    wrapper->SetValue(kNaN);
    EXPECT_FALSE(enable.IsEnabled());
    EXPECT_EQ(log.Take(), "V");
    wrapper->SetValue(0.3f);
    EXPECT_TRUE(enable.IsEnabled());
    EXPECT_EQ(log.Take(), "V");

    // The wrapper handles the gesture itself, giving one begin and one end.
    wrapper->BeginCapture();
    wrapper->EndCapture();
    EXPECT_EQ(log.Take(), "BE");

    // After Disconnect, later changes of the flag are not relayed.
    wrapper->Disconnect();
    enable.SetEnabled(false);
    EXPECT_EQ(log.Take(), "");
    EXPECT_EQ(wrapper->GetValue(), 0.0f);
}

TEST(EnabledStateWrapper, NullObjectGivesNoWrapper)
{
    EXPECT_EQ(NewEnabledStateWrapper(nullptr), nullptr);
}

} // namespace
