// Tests of the host parameters through the built components: their descriptions, the store's defaults,
// and the parameter adapters as the GUI drives them (through the probe effect's properties).
#include "EffectHostSupport.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <mutex>

using namespace EffectTests;

namespace
{

// The read and ramp flags that kNamedWritable builds on; no listed parameter is expected to report
// these alone.
constexpr AudioUnitParameterOptions kReadableRampable =
    kAudioUnitParameterFlag_IsReadable | kAudioUnitParameterFlag_CanRamp;
// The exact flag set every listed parameter must report, for the equaliser and the probe alike.
// EXPECT_EQ compares the whole mask, so any extra or missing flag fails. That includes the release
// flag, which leaves the caller responsible for releasing the CoreFoundation name.
constexpr AudioUnitParameterOptions kNamedWritable = kReadableRampable | kAudioUnitParameterFlag_IsWritable |
                                                     kAudioUnitParameterFlag_HasCFNameString |
                                                     kAudioUnitParameterFlag_CFNameRelease;

} // namespace

// Ids 0 to 6 in order, so each id doubles as the row index into expected. Each parameter must
// describe itself with the generic unit, no unit name and the shared flag set, and its stored
// value must equal the declared default.
TEST_F(EffectHost, BypassComesFirstThenTheEqualisersSixParametersAtTheirDefaults)
{
    const struct
    {
        const char* name;
        float minimum, maximum, defaultValue;
    } expected[] = {
        {"Bypass", 0.0f, 1.0f, 0.0f},           {"Gain", -40.0f, 40.0f, 0.0f},
        {"Frequency", 20.0f, 22000.0f, 650.0f}, {"Bandwidth", 0.01f, 5.0f, 1.0f},
        {"Low", -40.0f, 40.0f, 0.0f},           {"Mid", -40.0f, 40.0f, 0.0f},
        {"High", -40.0f, 40.0f, 0.0f},
    };
    std::vector<AudioUnitParameterID> ids;
    ASSERT_EQ(m_unit->GetParameterList(ids), noErr);
    // The list must be exactly 0..6 in this order: the loop indexes expected by id, so a gap or a
    // reordered list would compare against the wrong row or read past the array.
    ASSERT_EQ(ids, (std::vector<AudioUnitParameterID>{0, 1, 2, 3, 4, 5, 6}));
    for (AudioUnitParameterID id : ids)
    {
        SCOPED_TRACE(expected[id].name);
        CParameterInfo info;
        ASSERT_EQ(m_unit->GetParameterInfo(id, info), noErr);
        EXPECT_EQ(info.name, expected[id].name);
        EXPECT_EQ(info.cName, expected[id].name);
        EXPECT_EQ(info.unit, kAudioUnitParameterUnit_Generic);
        EXPECT_EQ(info.unitName, "");
        EXPECT_EQ(info.minValue, expected[id].minimum);
        EXPECT_EQ(info.maxValue, expected[id].maximum);
        EXPECT_EQ(info.defaultValue, expected[id].defaultValue);
        EXPECT_EQ(info.flags, kNamedWritable);
        // Seeded with -1, which matches no default in the table, so a GetParameter that returns
        // noErr without writing still fails the comparison.
        AudioUnitParameterValue value = -1;
        ASSERT_EQ(m_unit->GetParameter(id, value), noErr);
        EXPECT_EQ(value, expected[id].defaultValue);
    }
}

// Descriptions are refused for ids past the list (7 and the largest 32-bit id) and for any scope
// but global. Asking for the list in the input scope succeeds but yields nothing.
TEST_F(EffectHost, DescriptionsOutsideTheListAreRefused)
{
    CParameterInfo info;
    EXPECT_EQ(m_unit->GetParameterInfo(7, info), kAudioUnitErr_InvalidParameter);
    EXPECT_EQ(m_unit->GetParameterInfo(0xFFFFFFFF, info), kAudioUnitErr_InvalidParameter);
    EXPECT_EQ(m_unit->GetParameterInfo(0, info, kAudioUnitScope_Input), kAudioUnitErr_InvalidParameter);
    EXPECT_EQ(m_unit->GetParameterInfo(0, info, kAudioUnitScope_Output), kAudioUnitErr_InvalidParameter);
    // Seeded with 99 so the empty check proves GetParameterList clears the vector rather than
    // leaving it as it was.
    std::vector<AudioUnitParameterID> ids{99};
    EXPECT_EQ(m_unit->GetParameterList(ids, kAudioUnitScope_Input), noErr);
    EXPECT_TRUE(ids.empty());
}

TEST_F(ProbeHost, OutputsFollowTheInputsNamedOutAndLongNamesAreCutBetweenCharacters)
{
    // Builds the list in the order the host numbers it: Bypass first, then the probe's inputs,
    // then its outputs, each output name gaining the "OUT:" prefix.
    std::vector<ProbeEffect::CParameter> all = {{"Bypass", 0.0f, 1.0f, 0.0f}};
    for (const auto& parameter : ProbeEffect::Parameters())
    {
        all.push_back(parameter);
    }
    for (auto output : ProbeEffect::Outputs())
    {
        output.name = "OUT:" + output.name;
        all.push_back(output);
    }
    // The bytes of each name that fit in the 52-byte C name without splitting a character.
    const size_t cNameLengths[] = {6, 5, 50, 49, 48, 51, 9, 50};
    ASSERT_EQ(all.size(), std::size(cNameLengths));
    std::vector<AudioUnitParameterID> ids;
    ASSERT_EQ(m_unit->GetParameterList(ids), noErr);
    ASSERT_EQ(ids.size(), all.size());
    // Each description keeps the whole name in its CoreFoundation string, while the C name is the
    // prefix of the byte length listed for that id. The store starts each parameter at its
    // default.
    for (AudioUnitParameterID id = 0; id < all.size(); ++id)
    {
        SCOPED_TRACE(id);
        CParameterInfo info;
        ASSERT_EQ(m_unit->GetParameterInfo(id, info), noErr);
        EXPECT_EQ(info.name, all[id].name) << "the CoreFoundation name is whole";
        EXPECT_EQ(info.cName, all[id].name.substr(0, cNameLengths[id]));
        EXPECT_EQ(info.flags, kNamedWritable);
        EXPECT_EQ(info.minValue, all[id].minimum);
        EXPECT_EQ(info.maxValue, all[id].maximum);
        EXPECT_EQ(info.defaultValue, all[id].defaultValue);
        EXPECT_EQ(Stored(id), all[id].defaultValue);
    }
    // The first id past the list is refused like any other out-of-range id.
    CParameterInfo past;
    EXPECT_EQ(m_unit->GetParameterInfo(static_cast<AudioUnitParameterID>(all.size()), past),
              kAudioUnitErr_InvalidParameter);
}

// Level is written once and the second output twice, so the expected counts differ per adapter: 1
// for Level, 2 for that output, 0 for every other. The input-scope write is refused and adds none.
TEST_F(ProbeHost, HostWritesReachTheListenersOfTheirAdapterOnly)
{
    const AudioUnitParameterID output = ProbeEffect::kFirstOutput + 1;
    ASSERT_EQ(m_unit->SetParameter(ProbeEffect::kLevel, 2.5f), noErr);
    ASSERT_EQ(m_unit->SetParameter(output, 3.0f), noErr);
    ASSERT_EQ(m_unit->SetParameter(output, 4.0f), noErr);
    EXPECT_EQ(m_unit->SetParameter(ProbeEffect::kLevel, 1.0f, kAudioUnitScope_Input),
              kAudioUnitErr_InvalidParameter);

    // Walks every id up to the written output, checking that no other adapter heard a write and
    // that no host write opened a capture.
    for (AudioUnitParameterID id = 0; id <= output; ++id)
    {
        SCOPED_TRACE(id);
        const ProbeEffect::CAdapterState state = State(id);
        const UInt32 expected = id == ProbeEffect::kLevel ? 1 : id == output ? 2 : 0;
        EXPECT_EQ(state.valueChangedNotifications, expected);
        EXPECT_EQ(state.value, Stored(id)) << "the adapter reads the store";
        EXPECT_EQ(state.beginCaptureNotifications, 0u);
    }
    EXPECT_EQ(State(ProbeEffect::kLevel).value, 2.5f);
    EXPECT_EQ(State(output).value, 4.0f);
}

// Ids and elements from the host outside their lists: -1, the count and INT_MAX each get the SDK's status,
// and a refused write changes no value and tells no listener.
TEST_F(ProbeHost, NumbersOutsideTheParameterListsAreRefusedAndNotifyNobody)
{
    // One past the last output, which is both the total number of parameters and the smallest
    // refused id.
    const AudioUnitParameterID count = ProbeEffect::kFirstOutput + ProbeEffect::Outputs().size();
    const AudioUnitParameterID minusOne = 0xFFFFFFFF;
    const AudioUnitParameterID intMax = INT_MAX;
    const struct
    {
        const char* what;
        AudioUnitParameterID id;
        AudioUnitElement element;
        OSStatus status;
    } cases[] = {
        {"id -1", minusOne, 0, kAudioUnitErr_InvalidParameter},
        {"id at the count", count, 0, kAudioUnitErr_InvalidParameter},
        {"id INT_MAX", intMax, 0, kAudioUnitErr_InvalidParameter},
        {"element -1", ProbeEffect::kLevel, minusOne, kAudioUnitErr_InvalidElement},
        {"element 1", ProbeEffect::kLevel, 1, kAudioUnitErr_InvalidElement},
        {"element INT_MAX", ProbeEffect::kLevel, intMax, kAudioUnitErr_InvalidElement},
    };
    // A snapshot of every stored value, compared after the refused calls to show none of them
    // wrote.
    std::vector<AudioUnitParameterValue> before;
    for (AudioUnitParameterID id = 0; id < count; ++id)
    {
        before.push_back(Stored(id));
    }
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        AudioUnitParameterValue value = 0;
        EXPECT_EQ(m_unit->GetParameter(c.id, value, kAudioUnitScope_Global, c.element), c.status);
        EXPECT_EQ(m_unit->SetParameter(c.id, 0.5f, kAudioUnitScope_Global, c.element), c.status);
        // GetParameterInfo takes no element, so only the id cases are checked here; the element
        // cases carry a valid id that would be described.
        if (c.element == 0)
        {
            CParameterInfo info;
            EXPECT_EQ(m_unit->GetParameterInfo(c.id, info), kAudioUnitErr_InvalidParameter);
        }
    }
    for (AudioUnitParameterID id = 0; id < count; ++id)
    {
        SCOPED_TRACE(id);
        EXPECT_EQ(Stored(id), before[id]);
        EXPECT_EQ(State(id).valueChangedNotifications, 0u);
    }
}

// Each row's stored value continues from the row before. For example, 1040 is stored as 10, the
// top of Level's range, and notifies. The NaN after it leaves that 10 in place and notifies
// nobody. -infinity and -FLT_MAX both land on -10.
TEST_F(ProbeHost, HostWritesAreStoredWithinTheRangeAndANaNChangesNothing)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    const AudioUnitParameterID output = ProbeEffect::kFirstOutput + 1;
    // Level and the second output both range from -10 and -5 to 10 and 5.
    const struct
    {
        AudioUnitParameterID id;
        float written;
        float stored;
        bool notified;
    } cases[] = {
        {ProbeEffect::kLevel, 3.5f, 3.5f, true},
        {ProbeEffect::kLevel, 1040.0f, 10.0f, true},
        {ProbeEffect::kLevel, nan, 10.0f, false},
        {ProbeEffect::kLevel, -infinity, -10.0f, true},
        {ProbeEffect::kLevel, -FLT_MAX, -10.0f, true},
        {output, infinity, 5.0f, true},
        {output, nan, 5.0f, false},
        {output, -6.0f, -5.0f, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "parameter " << c.id << " = " << c.written);
        // A per-row baseline, because notifications accumulate across the rows.
        const UInt32 before = State(c.id).valueChangedNotifications;
        EXPECT_EQ(m_unit->SetParameter(c.id, c.written), noErr);
        EXPECT_EQ(Stored(c.id), c.stored);
        EXPECT_EQ(State(c.id).valueChangedNotifications, before + (c.notified ? 1 : 0));
    }
    // A NaN for what is not a parameter still gets the store's status.
    EXPECT_EQ(m_unit->SetParameter(output + 1, nan), kAudioUnitErr_InvalidParameter);
    // A NaN on a valid id with element 1 gets the element status, so the NaN is not checked before
    // the element.
    EXPECT_EQ(m_unit->SetParameter(ProbeEffect::kLevel, nan, kAudioUnitScope_Global, 1),
              kAudioUnitErr_InvalidElement);
}

// Unlike a host write, an adapter write of NaN is stored as 10, the top of the range, rather than
// ignored. Every row, clamped or not, notifies exactly once, so the expected count rises by one
// per row.
TEST_F(ProbeHost, AdapterWritesAreClampedToTheRangeAndReachTheStore)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    const struct
    {
        float written;
        float stored;
    } cases[] = {{3.5f, 3.5f}, {10.0f, 10.0f},    {10.5f, 10.0f},      {-11.0f, -10.0f},
                 {nan, 10.0f}, {infinity, 10.0f}, {-infinity, -10.0f}, {-10.0f, -10.0f}};
    UInt32 notifications = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.written);
        ASSERT_EQ(Command(ProbeEffect::kSetValue, ProbeEffect::kLevel, c.written), noErr);
        EXPECT_EQ(Stored(ProbeEffect::kLevel), c.stored);
        const ProbeEffect::CAdapterState state = State(ProbeEffect::kLevel);
        EXPECT_EQ(state.value, c.stored);
        EXPECT_EQ(state.valueChangedNotifications, ++notifications) << "the store's write notifies once";
    }
}

namespace
{

// The parameter events the host received, in order.
struct CEvent
{
    AudioUnitEventType type;
    AudioUnitParameterID id;
    AudioUnitParameterValue value;

    // Exact float comparison is intended: the recorded values are the clamped results, for example
    // 20 stored as 10.
    bool operator==(const CEvent& other) const
    {
        return type == other.type && id == other.id && value == other.value;
    }
};

// Lets gtest print each event when a vector comparison fails.
std::ostream& operator<<(std::ostream& out, const CEvent& event)
{
    return out << "{" << event.type << ", " << event.id << ", " << event.value << "}";
}

} // namespace

// Traces the gesture rules. The first set (1) and an end before any begin send the host nothing.
// Two begins nest into one capture and one begin event. The sets 2 and 20 (clamped to 10) are
// recorded. The set 3 with automation notify off is stored but not recorded. Two ends close with
// one end event, and 4 after the close is not recorded. All five sets still notify the adapter.
TEST_F(ProbeHost, AGestureBracketsTheValueChangesTheHostRecords)
{
    // The listener and the final check both take this mutex around events.
    std::mutex mutex;
    std::vector<CEvent> events;
    ASSERT_EQ(m_unit->SetParameterListener(
                  [&](const AudioUnitEvent& event, AudioUnitParameterValue value)
                  {
                      std::lock_guard<std::mutex> lock(mutex);
                      events.push_back({event.eventType, event.parameter.parameterID, value});
                  }),
              noErr);
    const AudioUnitParameterID level = ProbeEffect::kLevel;

    ASSERT_EQ(Command(ProbeEffect::kSetValue, level, 1.0f), noErr);
    ASSERT_EQ(Command(ProbeEffect::kEndCapture, level), noErr);
    ASSERT_EQ(Command(ProbeEffect::kBeginCapture, level), noErr);
    ASSERT_EQ(Command(ProbeEffect::kBeginCapture, level), noErr);
    // The second begin only nests: the capture count stays at 1.
    EXPECT_EQ(State(level).captured, 1u);
    ASSERT_EQ(Command(ProbeEffect::kSetValue, level, 2.0f), noErr);
    ASSERT_EQ(Command(ProbeEffect::kSetValue, level, 20.0f), noErr);
    ASSERT_EQ(Command(ProbeEffect::kSetAutomationNotify, level, 0.0f), noErr);
    ASSERT_EQ(Command(ProbeEffect::kSetValue, level, 3.0f), noErr);
    ASSERT_EQ(Command(ProbeEffect::kSetAutomationNotify, level, 1.0f), noErr);
    ASSERT_EQ(Command(ProbeEffect::kEndCapture, level), noErr);
    ASSERT_EQ(Command(ProbeEffect::kEndCapture, level), noErr);
    ASSERT_EQ(Command(ProbeEffect::kSetValue, level, 4.0f), noErr);

    const std::vector<CEvent> expected = {
        {kAudioUnitEvent_BeginParameterChangeGesture, level, 0.0f},
        {kAudioUnitEvent_ParameterValueChange, level, 2.0f},
        {kAudioUnitEvent_ParameterValueChange, level, 10.0f},
        {kAudioUnitEvent_EndParameterChangeGesture, level, 0.0f},
    };
    {
        std::lock_guard<std::mutex> lock(mutex);
        EXPECT_EQ(events, expected);
    }
    const ProbeEffect::CAdapterState state = State(level);
    EXPECT_EQ(state.captured, 0u);
    EXPECT_EQ(state.beginCaptureNotifications, 1u);
    EXPECT_EQ(state.endCaptureNotifications, 1u);
    EXPECT_EQ(state.valueChangedNotifications, 5u);
    EXPECT_EQ(state.value, 4.0f);
    // The listener captures locals by reference, so it is removed before they go out of scope.
    ASSERT_EQ(m_unit->SetParameterListener(nullptr), noErr);
}

// An output adapter brackets its change in a gesture just as an input does. The written 7 is
// stored as 1, the meter's top, and an id past the list is refused through the command property
// too.
TEST_F(ProbeHost, OutputAdaptersOpenGesturesLikeInputs)
{
    std::vector<AudioUnitEventType> types;
    ASSERT_EQ(m_unit->SetParameterListener([&](const AudioUnitEvent& event, AudioUnitParameterValue)
                                           { types.push_back(event.eventType); }),
              noErr);
    const AudioUnitParameterID meter = ProbeEffect::kFirstOutput;
    ASSERT_EQ(Command(ProbeEffect::kBeginCapture, meter), noErr);
    ASSERT_EQ(Command(ProbeEffect::kSetValue, meter, 7.0f), noErr);
    ASSERT_EQ(Command(ProbeEffect::kEndCapture, meter), noErr);
    EXPECT_EQ(types, (std::vector<AudioUnitEventType>{kAudioUnitEvent_BeginParameterChangeGesture,
                                                      kAudioUnitEvent_ParameterValueChange,
                                                      kAudioUnitEvent_EndParameterChangeGesture}));
    EXPECT_EQ(Stored(meter), 1.0f);
    EXPECT_EQ(Command(ProbeEffect::kSetValue, 99, 0.0f), kAudioUnitErr_InvalidParameter);
    ASSERT_EQ(m_unit->SetParameterListener(nullptr), noErr);
}
