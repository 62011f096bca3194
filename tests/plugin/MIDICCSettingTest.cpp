// Tests of the MIDI CC setting: defaults, change-only notifications, stored form, lists and copies.
#include "XmlTestSupport.h"
#include "support/EventLog.h"

#include "core/serialization/CXmlDataObject.h"
#include "core/serialization/TVectorSerializer.h"
#include "plugin/midi/CMIDICCSetting.h"

#include <gtest/gtest.h>

#include "support/FloatSpecials.h"
#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace
{

using namespace Zindel::Audio::Plugin;
using namespace Zindel::DataModel::Objects;
using PluginTests::BodyOf;
using PluginTests::ParseXml;
using Zindel::Serialization::CXmlDataObject;
using ZindelTesting::CEventLog;

using CSettingsVector = std::remove_reference_t<decltype(std::declval<CMIDICCSettings&>().GetVector())>;

using ZindelTesting::kNaN;

// Holds one value per setting field in the order ValuesOf and Assign use, so a case can give a
// whole setting as one braced list such as {3, 74, true, 20.0f, 20000.0f, kCurveLog3}.
struct SValues
{
    int channel;
    int number;
    bool enabled;
    float min;
    float max;
    EParamValueCurve curve;
};

// Reads each field through the interface getters, so it works for any IMIDICCSetting, including
// list entries returned by GetAt.
SValues ValuesOf(const IMIDICCSetting& setting)
{
    return {setting.GetChannel(), setting.GetNumber(), setting.IsEnabled(),
            setting.GetMin(),     setting.GetMax(),    setting.GetCurve()};
}

// Calls the setters in the order channel, number, enabled, min, max, curve. A watched setting logs
// events for each value that actually changes, so this order decides the order of the logged
// letters.
void Assign(IMIDICCSetting& setting, const SValues& values)
{
    setting.SetChannel(values.channel);
    setting.SetNumber(values.number);
    setting.SetEnabled(values.enabled);
    setting.SetMin(values.min);
    setting.SetMax(values.max);
    setting.SetCurve(values.curve);
}

// Compares field by field so a failure names the field that differs. Floats are compared exactly,
// so 0.0f and -0.0f count as equal while a NaN never matches.
void ExpectValues(const IMIDICCSetting& setting, const SValues& expected)
{
    const SValues actual = ValuesOf(setting);
    EXPECT_EQ(actual.channel, expected.channel);
    EXPECT_EQ(actual.number, expected.number);
    EXPECT_EQ(actual.enabled, expected.enabled);
    EXPECT_EQ(actual.min, expected.min);
    EXPECT_EQ(actual.max, expected.max);
    EXPECT_EQ(actual.curve, expected.curve);
}

// A setting whose enabled-changed event logs "E" and whose changed event logs "C".
class MIDICCSetting : public ::testing::Test
{
protected:
    // Watches both events from construction on, so each test sees every notification; tests drop
    // earlier entries with log.Take() before the step they check.
    MIDICCSetting()
    {
        log.Watch(setting.GetEnabledChangedEvent(), 'E');
        log.Watch(setting.GetChangedEvent(), 'C');
    }

    // Reads the stored form given as the text inside the root element.
    bool Read(const std::string& inner)
    {
        // Wraps the text in a root element so an empty string still parses, as <Root></Root>; the
        // "empty" read case relies on that.
        const auto xml = ParseXml("<Root>" + inner + "</Root>");
        EXPECT_NE(xml, nullptr);
        // Returns false without reading when parsing failed; the expectation above has already
        // recorded that failure.
        return xml && setting.DeSerialize(*xml);
    }

    CMIDICCSetting setting;
    CEventLog log;
};

TEST_F(MIDICCSetting, NewSettingIsDisabledLinearOnChannelZeroAndNumberZero)
{
    // These are the defaults every other test starts from: channel 0, number 0, disabled, min and
    // max 0, linear curve.
    ExpectValues(setting, {0, 0, false, 0.0f, 0.0f, kCurveLinear});
    EXPECT_STREQ(setting.GetTypeId(), "{F6541269-6409-4db8-B203-22D1BA7AD106}");
}

TEST_F(MIDICCSetting, SettersNotifyOnlyActualChanges)
{
    struct Case
    {
        const char* name;
        std::function<void(IMIDICCSetting&)> change;
        const char* expected;
    };
    // Each case runs on a new default setting, so a "same" case sets the default value and expects
    // no event, and a "new" case expects C, with E first when enabling. Minus zero is expected to
    // count as equal to 0, and a NaN is expected to be refused, so neither raises an event.
    const Case cases[] = {
        {"same channel", [](IMIDICCSetting& s) { s.SetChannel(0); }, ""},
        {"new channel", [](IMIDICCSetting& s) { s.SetChannel(3); }, "C"},
        {"same number", [](IMIDICCSetting& s) { s.SetNumber(0); }, ""},
        {"new number", [](IMIDICCSetting& s) { s.SetNumber(7); }, "C"},
        {"same enabled", [](IMIDICCSetting& s) { s.SetEnabled(false); }, ""},
        {"enabled", [](IMIDICCSetting& s) { s.SetEnabled(true); }, "EC"},
        {"same curve", [](IMIDICCSetting& s) { s.SetCurve(kCurveLinear); }, ""},
        {"new curve", [](IMIDICCSetting& s) { s.SetCurve(kCurveExp3); }, "C"},
        {"same min", [](IMIDICCSetting& s) { s.SetMin(0.0f); }, ""},
        {"minus zero min", [](IMIDICCSetting& s) { s.SetMin(-0.0f); }, ""},
        {"NaN min", [](IMIDICCSetting& s) { s.SetMin(kNaN); }, ""},
        {"new min", [](IMIDICCSetting& s) { s.SetMin(-5.0f); }, "C"},
        {"same max", [](IMIDICCSetting& s) { s.SetMax(0.0f); }, ""},
        {"NaN max", [](IMIDICCSetting& s) { s.SetMax(kNaN); }, ""},
        {"new max", [](IMIDICCSetting& s) { s.SetMax(5.0f); }, "C"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new setting and log for each case keep one case's change from becoming the next case's
        // starting value.
        CMIDICCSetting fresh;
        CEventLog freshLog;
        freshLog.Watch(fresh.GetEnabledChangedEvent(), 'E');
        freshLog.Watch(fresh.GetChangedEvent(), 'C');
        c.change(fresh);
        EXPECT_EQ(freshLog.Take(), c.expected);
    }
    // Besides raising no event, a NaN min leaves the stored min at its earlier value, 0 here.
    setting.SetMin(kNaN);
    EXPECT_EQ(setting.GetMin(), 0.0f);
}

TEST_F(MIDICCSetting, WritesItsStoredFormInOrder)
{
    // Every field differs from its default, and the curve is one that is written by name.
    Assign(setting, {3, 74, true, 20.0f, 20000.0f, kCurveLog3});
    CXmlDataObject xml("Root", CXmlDataObject::kElementNames);
    EXPECT_TRUE(setting.Serialize(xml));
    // The expected text fixes the element order: channel comes before version, then number,
    // enabled, curve, min, max. Whole float values are written without a fractional part, so 20.0f
    // appears as 20.
    EXPECT_EQ(BodyOf(xml), "<Root><channel>3</channel><version>1</version><number>74</number>"
                           "<enabled>1</enabled><curve>Log3</curve><min>20</min><max>20000</max></Root>");
}

TEST_F(MIDICCSetting, EveryCurveKindIsStoredByItsNameAndReadBack)
{
    // Curve names in the order of the enum values 0 to 12, so the array index is the kind cast
    // below. For example, index 6 is "Linear".
    const char* const names[] = {"Log3", "Log2",   "Log1", "Log0", "Square Root", "Log", "Linear",
                                 "Exp",  "Square", "Exp0", "Exp1", "Exp2",        "Exp3"};
    ASSERT_EQ(std::size(names), 13u);
    for (int kind = 0; kind < 13; ++kind)
    {
        SCOPED_TRACE(names[kind]);
        CMIDICCSetting written;
        written.SetCurve(static_cast<EParamValueCurve>(kind));
        CXmlDataObject xml("Root", CXmlDataObject::kElementNames);
        ASSERT_TRUE(written.Serialize(xml));
        // The caller owns the text ReadString returns; the unique_ptr below releases it with
        // delete[].
        char* text = nullptr;
        ASSERT_TRUE(xml.ReadString("curve", text));
        const std::unique_ptr<char[]> owned(text);
        EXPECT_STREQ(text, names[kind]);

        CMIDICCSetting read;
        // The reader starts on a curve other than the one written, so a read that left the curve
        // alone could not pass by accident.
        read.SetCurve(kind == kCurveLinear ? kCurveExp : kCurveLinear);
        EXPECT_TRUE(read.DeSerialize(xml));
        EXPECT_EQ(read.GetCurve(), kind);
    }
}

TEST_F(MIDICCSetting, CurveKindOutsideTheTableWritesNoCurveAndFails)
{
    // -1 and 13 lie just outside the 13 names, and 1000 lies far outside.
    for (int kind : {-1, 13, 1000})
    {
        SCOPED_TRACE(kind);
        CMIDICCSetting written;
        written.SetCurve(static_cast<EParamValueCurve>(kind));
        CXmlDataObject xml("Root", CXmlDataObject::kElementNames);
        // Serialize reports failure and leaves out the curve element. The max element, which is
        // written after the curve, is still present, so writing goes on past the field that
        // failed.
        EXPECT_FALSE(written.Serialize(xml));
        EXPECT_FALSE(xml.HasValue("curve"));
        EXPECT_TRUE(xml.HasValue("max"));
    }
}

// Each stored form is read into a setting holding {1, 1, false, 1, 2, Exp}.
TEST_F(MIDICCSetting, ReadingTakesWhatReadsAndFailsOnWhatDoesNot)
{
    // The starting values differ from every field of full, so each case shows which fields a read
    // took over and which it left alone.
    const SValues start = {1, 1, false, 1.0f, 2.0f, kCurveExp};
    const std::string full = "<version>1</version><channel>5</channel><number>9</number>"
                             "<enabled>1</enabled><curve>Square</curve><min>-3</min><max>3</max>";
    struct Case
    {
        const char* name;
        std::string stored;
        bool result;
        SValues expected;
        const char* events;
    };
    // A read takes each field it can and keeps the rest. With no curve, channel 5 is taken,
    // number, enabled, min and max are kept, and the curve becomes linear with result false. An
    // unknown name such as lowercase "square" also gives linear. Without a version all fields are
    // still read, but the result is false. A non-number channel or a NaN min keeps the held value,
    // and channels like 99 or -3 are stored as given.
    const Case cases[] = {
        {"complete", full, true, {5, 9, true, -3.0f, 3.0f, kCurveSquare}, "EC"},
        {"unknown curve name",
         "<version>1</version><channel>5</channel><number>9</number><enabled>1</enabled>"
         "<curve>square</curve><min>-3</min><max>3</max>",
         false,
         {5, 9, true, -3.0f, 3.0f, kCurveLinear},
         "EC"},
        {"no curve",
         "<version>1</version><channel>5</channel>",
         false,
         {5, 1, false, 1.0f, 2.0f, kCurveLinear},
         "C"},
        {"no version",
         "<channel>5</channel><number>9</number><enabled>0</enabled><curve>Exp</curve><min>1</min>"
         "<max>2</max>",
         false,
         {5, 9, false, 1.0f, 2.0f, kCurveExp},
         "C"},
        {"non-number channel and NaN min",
         "<version>1</version><channel>five</channel><number>9</number><enabled>0</enabled>"
         "<curve>Exp</curve><min>nan</min><max>4</max>",
         false,
         {1, 9, false, 1.0f, 4.0f, kCurveExp},
         "C"},
        {"channel and number outside MIDI's ranges are kept as stored",
         "<version>1</version><channel>99</channel><number>300</number><enabled>0</enabled>"
         "<curve>Exp</curve><min>1</min><max>2</max>",
         true,
         {99, 300, false, 1.0f, 2.0f, kCurveExp},
         "C"},
        {"negative channel kept as stored",
         "<version>1</version><channel>-3</channel><number>1</number><enabled>0</enabled>"
         "<curve>Exp</curve><min>1</min><max>2</max>",
         true,
         {-3, 1, false, 1.0f, 2.0f, kCurveExp},
         "C"},
        {"the values it holds",
         "<version>1</version><channel>1</channel><number>1</number><enabled>0</enabled>"
         "<curve>Exp</curve><min>1</min><max>2</max>",
         true, start, ""},
        {"only the enabled flag differs",
         "<version>1</version><channel>1</channel><number>1</number><enabled>1</enabled>"
         "<curve>Exp</curve><min>1</min><max>2</max>",
         true,
         {1, 1, true, 1.0f, 2.0f, kCurveExp},
         "EC"},
        {"empty", "", false, {1, 1, false, 1.0f, 2.0f, kCurveLinear}, "C"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Assigning the start values to the shared setting restores it between cases. The Take
        // that follows drops the events raised by restoring, so only the read's events are
        // compared.
        Assign(setting, start);
        log.Take();
        EXPECT_EQ(Read(c.stored), c.result);
        ExpectValues(setting, c.expected);
        // The expected events are "EC" when the enabled flag changes, "C" for any other change,
        // and "" when the stored form matched the held values.
        EXPECT_EQ(log.Take(), c.events);
    }
}

TEST_F(MIDICCSetting, CopiesTakeTheValuesButNeitherListenersNorNotifications)
{
    // Take discards the events from assigning these values, so later checks see only what copying
    // raises.
    Assign(setting, {2, 11, true, -1.0f, 1.0f, kCurveLog});
    log.Take();

    const CMIDICCSetting copied(setting);
    ExpectValues(copied, ValuesOf(setting));
    // Building from the IMIDICCSetting reference shows that construction through the interface
    // also copies all six fields.
    const CMIDICCSetting fromInterface(static_cast<const IMIDICCSetting&>(setting));
    ExpectValues(fromInterface, ValuesOf(setting));

    CMIDICCSetting assigned;
    CEventLog assignedLog;
    assignedLog.Watch(assigned.GetChangedEvent(), 'C');
    // Every field differs from the defaults, yet assigning is expected to raise no changed event
    // on the target.
    assigned = setting;
    ExpectValues(assigned, ValuesOf(setting));
    EXPECT_EQ(assignedLog.Take(), "");

    // The copy's events are its own.
    CMIDICCSetting copy(setting);
    // Changing the copy logs nothing through the source's watchers and leaves the source's number
    // at 11, so listeners are not shared.
    copy.SetNumber(99);
    EXPECT_EQ(log.Take(), "");
    EXPECT_EQ(setting.GetNumber(), 11);
}

TEST(MIDICCSettingList, IsStoredAsPrefixCountThenOneObjectPerIndex)
{
    // Three default settings whose numbers become 10, 11 and 12.
    CMIDICCSettings settings;
    settings.SetCount(3);
    for (int i = 0; i < 3; ++i)
    {
        settings.GetAt(i).SetNumber(10 + i);
    }
    CXmlDataObject xml("Root", CXmlDataObject::kElementNames);
    // The serializer writes a count element named prefix plus "Count", then one element per index
    // named prefix plus the index, as the expected text below spells out.
    const Zindel::Serialization::TVectorSerializer<CSettingsVector> writer(settings.GetVector(), "setting");
    EXPECT_TRUE(xml.WriteObject("MIDIInputSettings", writer));
    const std::string body = BodyOf(xml);
    // The %d placeholder is replaced by the index below, so number 1%d becomes 10, 11 and 12.
    const std::string item =
        "<channel>0</channel><version>1</version><number>1%d</number><enabled>0</enabled>"
        "<curve>Linear</curve><min>0</min><max>0</max>";
    std::string expected = "<Root><MIDIInputSettings><settingCount>3</settingCount>";
    for (int i = 0; i < 3; ++i)
    {
        std::string one = item;
        one.replace(one.find("%d"), 2, std::to_string(i));
        expected += "<setting" + std::to_string(i) + ">" + one + "</setting" + std::to_string(i) + ">";
    }
    expected += "</MIDIInputSettings></Root>";
    EXPECT_EQ(body, expected);

    // Reading fills the present settings only and never resizes the list.
    CMIDICCSettings two;
    two.SetCount(2);
    // A reader over a two-entry list fills setting0 and setting1 only. The list stays at two
    // entries even though the stored count is 3.
    Zindel::Serialization::TVectorDeSerializer<CSettingsVector> reader2(two.GetVector(), "setting");
    EXPECT_TRUE(xml.ReadObject("MIDIInputSettings", reader2));
    ASSERT_EQ(two.GetCount(), 2);
    EXPECT_EQ(two.GetAt(0).GetNumber(), 10);
    EXPECT_EQ(two.GetAt(1).GetNumber(), 11);

    CMIDICCSettings four;
    four.SetCount(4);
    four.GetAt(3).SetNumber(77);
    Zindel::Serialization::TVectorDeSerializer<CSettingsVector> reader4(four.GetVector(), "setting");
    // With four entries there is no setting3 to read, so ReadObject returns false. Entries 0 to 2
    // are still filled, and entry 3 keeps its 77.
    EXPECT_FALSE(xml.ReadObject("MIDIInputSettings", reader4));
    ASSERT_EQ(four.GetCount(), 4);
    EXPECT_EQ(four.GetAt(2).GetNumber(), 12);
    EXPECT_EQ(four.GetAt(3).GetNumber(), 77);
}

TEST(MIDICCSettingList, KeepsItsSettingsWhenItGrowsAndGivesNewOnesTheDefaults)
{
    CMIDICCSettings settings;
    settings.SetCount(1);
    settings.GetAt(0).SetNumber(5);
    settings.GetAt(0).SetEnabled(true);
    // Growing from 1 to 40 keeps entry 0 as it was and fills entries 1 to 39 with defaults.
    settings.SetCount(40);
    EXPECT_EQ(settings.GetAt(0).GetNumber(), 5);
    EXPECT_TRUE(settings.GetAt(0).IsEnabled());
    ExpectValues(settings.GetAt(39), {0, 0, false, 0.0f, 0.0f, kCurveLinear});
    // After shrinking to 2 and growing back to 3, the re-added entry is expected to hold the
    // defaults.
    settings.SetCount(2);
    settings.SetCount(3);
    ExpectValues(settings.GetAt(2), {0, 0, false, 0.0f, 0.0f, kCurveLinear});
}

TEST(CopyMIDICCSettings, SetsEveryFieldOfTheCommonSettingsThroughTheirSetters)
{
    CMIDICCSettings source;
    source.SetCount(4);
    for (int i = 0; i < 4; ++i)
    {
        // Source entries differ from the target in every field. For example, entry 2 becomes {3,
        // 22, true, -2, 20, Exp1}, and entry 0 gets min -0.0f, which still differs from 0.5.
        Assign(source.GetAt(i), {i + 1, 20 + i, true, -1.0f * i, 10.0f * i, kCurveExp1});
    }
    CMIDICCSettings target;
    // The target is longer than the source; entries 4 to 6 lie beyond the source's count and must
    // keep these values.
    target.SetCount(7);
    for (int i = 0; i < 7; ++i)
    {
        Assign(target.GetAt(i), {16, 100, false, 0.5f, 0.5f, kCurveSquare});
    }
    CEventLog log;
    log.Watch(target.GetAt(0).GetEnabledChangedEvent(), 'E');
    log.Watch(target.GetAt(0).GetChangedEvent(), 'C');
    // Watching entry 4 shows that entries past the source's count raise no event.
    log.Watch(target.GetAt(4).GetChangedEvent(), '4');

    // Copies entry by entry over the four entries both lists have.
    CopyMIDICCSettings(source, target);
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        ExpectValues(target.GetAt(i), ValuesOf(source.GetAt(i)));
    }
    for (int i = 4; i < 7; ++i)
    {
        SCOPED_TRACE(i);
        ExpectValues(target.GetAt(i), {16, 100, false, 0.5f, 0.5f, kCurveSquare});
    }
    // Channel, enabled (its own event first), number, curve, max and min each changed on setting 0.
    EXPECT_EQ(log.Take(), "CECCCCC");

    // Copying the same values again changes nothing.
    CopyMIDICCSettings(source, target);
    EXPECT_EQ(log.Take(), "");
}

} // namespace
