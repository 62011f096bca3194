// Tests of the plug-in state in the host's project: the class-info entry written, read back into new
// instances, the undo step it takes, and states that are damaged or of the wrong kind.
#include "EffectHostSupport.h"
#include "StateTestSupport.h"

#include <gmock/gmock.h>

#include <climits>
#include <cmath>

using namespace EffectTests;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

namespace
{

// One MIDI CC setting as the state writes it.
std::string MIDISetting(int index, int channel, int number, bool enabled, const char* curve, const char* min,
                        const char* max)
{
    // Each setting is its own element named by its index (setting0, setting1, …), and the values
    // are pasted in as given, so the test controls their exact spelling: MIDISetting(1, 2, 7,
    // true, "Log2", "-10", "10") gives
    // <setting1><channel>2</channel><version>1</version><number>7</number><enabled>1</enabled><curve>Log2</curve><min>-10</min><max>10</max></setting1>.
    const std::string name = "setting" + std::to_string(index);
    return "<" + name + "><channel>" + std::to_string(channel) + "</channel><version>1</version><number>" +
           std::to_string(number) + "</number><enabled>" + (enabled ? "1" : "0") + "</enabled><curve>" +
           curve + "</curve><min>" + min + "</min><max>" + max + "</max></" + name + ">";
}

std::string AutomationSetting(int index, bool enabled)
{
    // Same naming as the MIDI settings, but with only a version and an enabled flag:
    // AutomationSetting(1, false) gives
    // <setting1><version>1</version><enabled>0</enabled></setting1>.
    const std::string name = "setting" + std::to_string(index);
    return "<" + name + "><version>1</version><enabled>" + (enabled ? "1" : "0") + "</enabled></" + name +
           ">";
}

// The probe's state with nothing left at its default: program name, bypass, every parameter, and the
// instance's own MIDI input, MIDI output and automation output settings.
std::string DistinctProbeState(std::string text)
{
    // Every search string is the exact text a fresh instance saves, so this only works on the text
    // of a fresh save; the first test checks the program name and bypass part of that text.
    ReplaceOnce(text, "<progName>User</progName>", "<progName>Round Trip</progName>");
    ReplaceOnce(text, "<bypass>0</bypass>", "<bypass>1</bypass>");
    // The five parameter elements are swapped as one block. The round-trip test reads them back as
    // parameter ids 1 to 5, with id 0 coming from the bypass flag: bypass 1 and param0 -2.5 give
    // 1.0 and -2.5 for ids 0 and 1.
    ReplaceOnce(text,
                "<param0>0</param0><param1>0.5</param1><param2>0</param2><param3>50</param3>"
                "<param4>1.5</param4>",
                "<param0>-2.5</param0><param1>0.75</param1><param2>-0.5</param2><param3>12.5</param3>"
                "<param4>1.25</param4>");
    // Turning the default flag to 0 and adding the block right after it gives six settings under a
    // count of six. The entries include a disabled one, channel 16 and a min above its max; the
    // round trip compares text exactly, so any value rewritten on reading would show.
    ReplaceOnce(text, "<MIDIInputDefault>1</MIDIInputDefault>",
                "<MIDIInputDefault>0</MIDIInputDefault><MIDIInputSettings><settingCount>6</settingCount>" +
                    MIDISetting(0, 1, 64, true, "Linear", "0", "1") +
                    MIDISetting(1, 2, 7, true, "Log2", "-10", "10") +
                    MIDISetting(2, 0, 8, false, "Exp1", "0.25", "0.75") +
                    MIDISetting(3, 16, 9, true, "Exp3", "1", "-1") +
                    MIDISetting(4, 3, 10, true, "Log", "0", "100") +
                    MIDISetting(5, 4, 127, false, "Linear", "1", "2") + "</MIDIInputSettings>");
    // Two MIDI output settings under a count of two, one of them disabled.
    ReplaceOnce(text, "<MIDIOutputDefault>1</MIDIOutputDefault>",
                "<MIDIOutputDefault>0</MIDIOutputDefault><MIDIOutputSettings><settingCount>2</settingCount>" +
                    MIDISetting(0, 5, 20, true, "Exp", "0", "1") +
                    MIDISetting(1, 6, 21, false, "Log1", "-5", "5") + "</MIDIOutputSettings>");
    // Two automation output settings under a count of two, one enabled and one not.
    ReplaceOnce(text, "<AutomationOutputDefault>1</AutomationOutputDefault>",
                "<AutomationOutputDefault>0</AutomationOutputDefault><AutomationOutputSettings>"
                "<settingCount>2</settingCount>" +
                    AutomationSetting(0, true) + AutomationSetting(1, false) + "</AutomationOutputSettings>");
    return text;
}

} // namespace

// Fixture with helpers that read the probe's undo history, reach the distinct state and collect
// the stored parameter values for comparison.
class ProbeState : public ProbeHost
{
protected:
    // Reads the history property into a zeroed struct. EXPECT rather than ASSERT is used because
    // gtest's ASSERT macros return void and cannot be used in a function that returns a value. On
    // a failed read the zeroed struct comes back and the failure is still recorded.
    ProbeEffect::CHistoryState History() const
    {
        ProbeEffect::CHistoryState history{};
        EXPECT_EQ(m_unit->GetPropertyValue(ProbeEffect::kHistoryProperty, kAudioUnitScope_Global, 0, history),
                  noErr);
        return history;
    }

    // Brings the instance to the distinct state and returns its saved state.
    CCFObject RestoreDistinctState()
    {
        // The edit starts from this instance's own save, so the host's entries in the dictionary
        // stay as the SDK wrote them and only the plug-in entry is swapped. The NUL is appended
        // because a save writes one.
        const CCFObject fresh = SaveState(*m_unit);
        const std::string text = DistinctProbeState(PluginStateText(fresh));
        EXPECT_EQ(m_unit->RestoreState(WithPluginStateBytes(fresh, text + '\0').Get()), noErr);
        // The state is saved again after restoring, so callers compare against what the instance
        // itself writes, not against the edited text.
        return SaveState(*m_unit);
    }

    // Covers ids from 0 up to but not including kFirstOutput, in id order, so two vectors from
    // this helper compare element by element.
    std::vector<AudioUnitParameterValue> Parameters() const
    {
        std::vector<AudioUnitParameterValue> values;
        for (AudioUnitParameterID id = 0; id < ProbeEffect::kFirstOutput; ++id)
        {
            values.push_back(Stored(id));
        }
        return values;
    }
};

// The entry must be the text plus exactly one byte, and that byte is the only NUL.
TEST_F(ProbeState, TheSavedEntryIsTheStatesXmlTextWithItsTerminatingNul)
{
    const CCFObject state = SaveState(*m_unit);
    const std::string bytes = PluginStateBytes(state);
    const std::string text = PluginStateText(state);
    // A non-empty text is checked first, so back() on the bytes and the checks below have
    // something to look at.
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(bytes.size(), text.size() + 1);
    EXPECT_EQ(bytes.back(), '\0');
    EXPECT_EQ(text.find('\0'), std::string::npos);
    EXPECT_THAT(text, StartsWith("<?xml"));
    EXPECT_THAT(text, HasSubstr("<Preset><version>2</version><progName>User</progName><bypass>0</bypass>"));
    EXPECT_THAT(text, EndsWith("</Preset>"));
    // The SDK's own entries are still there.
    EXPECT_TRUE(CFDictionaryContainsKey(static_cast<CFDictionaryRef>(state.Get()), CFSTR("parameters")));
}

// The state goes through two new instances; both saves must match the edited text, so reading and
// writing lose nothing and a second pass changes nothing.
TEST_F(ProbeState, ARoundTripRestoresEveryParameterTheProgramNameAndTheMIDIAndAutomationSettings)
{
    const CCFObject fresh = SaveState(*m_unit);
    const std::string text = DistinctProbeState(PluginStateText(fresh));
    const CCFObject distinct = WithPluginStateBytes(fresh, text + '\0');

    // Into a new instance, and from that one's saved state into a third.
    CAudioUnitInstance second(m_library);
    ASSERT_EQ(second.Open(), noErr);
    ASSERT_EQ(second.RestoreState(distinct.Get()), noErr);
    const CCFObject saved = SaveState(second);
    EXPECT_EQ(PluginStateText(saved), text);
    CAudioUnitInstance third(m_library);
    ASSERT_EQ(third.Open(), noErr);
    ASSERT_EQ(third.RestoreState(saved.Get()), noErr);
    EXPECT_EQ(PluginStateText(SaveState(third)), text);

    // Id 0 is 1.0 because the distinct state sets bypass to 1; ids 1 to 5 are param0 to param4 as
    // written there.
    const AudioUnitParameterValue expected[] = {1.0f, -2.5f, 0.75f, -0.5f, 12.5f, 1.25f};
    for (AudioUnitParameterID id = 0; id < std::size(expected); ++id)
    {
        SCOPED_TRACE(id);
        AudioUnitParameterValue value = 0;
        ASSERT_EQ(third.GetParameter(id, value), noErr);
        EXPECT_EQ(value, expected[id]);
    }
}

// Counts undo snapshots. Reaching the distinct state adds the first snapshot and leaves nothing to
// undo. Restoring that same state again adds none.
TEST_F(ProbeState, ARestoredStateTakesOneUndoStepUnlessItIsTheLastStepsState)
{
    EXPECT_EQ(History().snapshots, 0u);
    const CCFObject distinct = RestoreDistinctState();
    EXPECT_EQ(History().snapshots, 1u);
    EXPECT_EQ(History().canUndo, 0u);
    ASSERT_EQ(m_unit->RestoreState(distinct.Get()), noErr);
    EXPECT_EQ(History().snapshots, 1u) << "nothing changed";

    // The level is changed by the host alone, so the state last stepped no longer matches the live
    // one.
    ASSERT_EQ(m_unit->SetParameter(ProbeEffect::kLevel, 7.0f), noErr);
    EXPECT_EQ(History().snapshots, 1u) << "a host write is no undo step";
    // Restoring the instance's own current save (level 7) differs from the last step's state, so
    // it adds the second snapshot and the first becomes undoable. The level stays 7.
    ASSERT_EQ(m_unit->RestoreState(SaveState(*m_unit).Get()), noErr);
    EXPECT_EQ(History().snapshots, 2u);
    EXPECT_EQ(History().canUndo, 1u);
    EXPECT_EQ(Stored(ProbeEffect::kLevel), 7.0f);
}

// The same text without the final NUL is read the same way and still counts as one step.
TEST_F(ProbeState, AnEntryWithoutItsTerminatingNulIsReadAsWell)
{
    const CCFObject fresh = SaveState(*m_unit);
    const std::string text = DistinctProbeState(PluginStateText(fresh));
    ASSERT_EQ(m_unit->RestoreState(WithPluginStateBytes(fresh, text).Get()), noErr);
    EXPECT_EQ(PluginStateText(SaveState(*m_unit)), text);
    EXPECT_EQ(History().snapshots, 1u);
}

// With the plug-in entry removed, only the SDK's part is restored. Parameters return to a fresh
// instance's values, while the program name and the MIDI and automation settings stay from the
// distinct state.
TEST_F(ProbeState, WithoutThePluginsEntryOnlyTheHostsPartIsRestored)
{
    const CCFObject distinct = RestoreDistinctState();
    const std::string before = PluginStateText(distinct);
    const ProbeEffect::CHistoryState history = History();

    // The SDK's part of a fresh instance sets the parameters back to their defaults, and nothing else.
    CAudioUnitInstance fresh(m_library);
    ASSERT_EQ(fresh.Open(), noErr);
    // The dictionary comes from a fresh instance, so its SDK part carries the default parameters;
    // nullptr strips the plug-in entry.
    const CCFObject defaults = WithPluginState(SaveState(fresh), nullptr);
    ASSERT_EQ(m_unit->RestoreState(defaults.Get()), noErr);
    for (AudioUnitParameterID id = 0; id < ProbeEffect::kFirstOutput; ++id)
    {
        AudioUnitParameterValue value = 0;
        ASSERT_EQ(fresh.GetParameter(id, value), noErr);
        EXPECT_EQ(Stored(id), value) << id;
    }
    // The expected text is the distinct text with only the bypass and parameter values put back to
    // their defaults, the reverse of the edits DistinctProbeState made.
    std::string expected = before;
    ReplaceOnce(expected, "<bypass>1</bypass>", "<bypass>0</bypass>");
    ReplaceOnce(expected,
                "<param0>-2.5</param0><param1>0.75</param1><param2>-0.5</param2><param3>12.5</param3>"
                "<param4>1.25</param4>",
                "<param0>0</param0><param1>0.5</param1><param2>0</param2><param3>50</param3>"
                "<param4>1.5</param4>");
    EXPECT_EQ(PluginStateText(SaveState(*m_unit)), expected) << "the program name and settings stay";
    // Restoring only the host's part takes no undo step.
    EXPECT_EQ(History().snapshots, history.snapshots);
}

// Each damaged entry must be dropped whole: RestoreState still returns noErr, while the saved
// text, the parameters and the snapshot count stay as before.
TEST_F(ProbeState, AnEntryThatDoesNotParseChangesNothingAndTakesNoUndoStep)
{
    const CCFObject distinct = RestoreDistinctState();
    const std::string text = PluginStateText(distinct);
    const std::vector<AudioUnitParameterValue> parameters = Parameters();
    const ProbeEffect::CHistoryState history = History();

    // A state of another instance, different in every value, damaged in each way below.
    CAudioUnitInstance other(m_library);
    ASSERT_EQ(other.Open(), noErr);
    // The damaged entries are cut from another instance's text, which differs in every value, so
    // anything read from them before the damage would change the saved text.
    const std::string otherText = PluginStateText(SaveState(other));
    ASSERT_NE(otherText, text);
    // The position of the root's end tag, used to cut just before it or to put a NUL in front of
    // it.
    const size_t closing = otherText.rfind("</Preset>");
    std::string deep;
    // 2000 nested <a> elements. They are used once after the root and three times after the
    // unknown <? node, giving 6000 levels.
    for (int i = 0; i < 2000; ++i)
    {
        deep += "<a>";
    }
    const struct
    {
        const char* what;
        // std::string with an explicit length of 6 keeps the embedded \x00, which a plain C string
        // would end at.
        std::string bytes;
    } cases[] = {
        {"not XML", "state of the art\n"},
        {"cut in half", otherText.substr(0, otherText.size() / 2)},
        {"cut before the root's end tag", otherText.substr(0, closing)},
        {"cut before the last character", otherText.substr(0, otherText.size() - 1) + '\0'},
        {"a NUL inside the text", otherText.substr(0, closing) + '\0' + "</Preset>"},
        {"text after the NUL", otherText + '\0' + "<Preset/>"},
        {"no element", "<?xml version=\"1.0\" ?>"},
        {"nested too deep", "<Preset>" + deep},
        {"empty", ""},
        {"a lone NUL", std::string(1, '\0')},
        {"bytes that are not text", std::string("\xff\xfe\x00\x01<\x80", 6)},
        {"ending inside a UTF-8 sequence",
         "<?xml version=\"1.0\" encoding=\"utf-8\" ?><Preset><progName>\xF3"},
        {"a program name in Latin-1", otherText.substr(0, otherText.find("</progName>")) + "\xE9" +
                                          otherText.substr(otherText.find("</progName>"))},
        {"nested too deep behind an unknown <? node", "<?x>" + deep + deep + deep},
        {"a declaration inside the program name", otherText.substr(0, otherText.find("</progName>")) +
                                                      "<?xml x?>" +
                                                      otherText.substr(otherText.find("</progName>"))},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Every case builds on the distinct state, so an entry read even in part would show as a
        // difference from text.
        EXPECT_EQ(m_unit->RestoreState(WithPluginStateBytes(distinct, c.bytes).Get()), noErr);
        EXPECT_EQ(PluginStateText(SaveState(*m_unit)), text);
        EXPECT_EQ(Parameters(), parameters);
        EXPECT_EQ(History().snapshots, history.snapshots);
    }

    // An entry of the wrong type is passed over the same way.
    const CCFObject string(
        CFStringCreateWithCString(kCFAllocatorDefault, otherText.c_str(), kCFStringEncodingUTF8));
    const SInt32 number = 12;
    const CCFObject integer(CFNumberCreate(kCFAllocatorDefault, kCFNumberSInt32Type, &number));
    const CCFObject dictionary(CFDictionaryCreateMutable(
        kCFAllocatorDefault, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks));
    for (const CFTypeRef value : {string.Get(), integer.Get(), dictionary.Get()})
    {
        // Failures are labelled with the CF type id of the entry tried.
        SCOPED_TRACE(CFGetTypeID(value));
        EXPECT_EQ(m_unit->RestoreState(WithPluginState(distinct, value).Get()), noErr);
        EXPECT_EQ(PluginStateText(SaveState(*m_unit)), text);
        EXPECT_EQ(History().snapshots, history.snapshots);
    }
}

// A name that only character references can give reads as the writers would write it, so every later save
// keeps the whole entry, and a second round trip changes nothing. U+FEFF is no name to mend: it is written
// as its reference, which reads back as it.
TEST_F(ProbeState, AProgramNameTheWritersMustMendIsReadMendedAndEverySaveKeepsTheWholeEntry)
{
    const CCFObject distinct = RestoreDistinctState();
    const std::string text = PluginStateText(distinct);
    const struct
    {
        const char* reference;
        const char* mended;
    } cases[] = {
        {"&#xFFFE;", "\xC3\xAF\xC2\xBF\xC2\xBE"},
        {"&#xD800;", "\xC3\xAD\xC2\xA0\xC2\x80"},
        {"U&#xFEFF;ser", "U&#xFEFF;ser"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.reference);
        // Only the program name of the distinct text is replaced, with the character reference.
        // The expected text is the same distinct text carrying the mended bytes instead.
        std::string named = text;
        ReplaceOnce(named, "<progName>Round Trip</progName>",
                    std::string("<progName>") + c.reference + "</progName>");
        ASSERT_EQ(m_unit->RestoreState(WithPluginStateBytes(distinct, named + '\0').Get()), noErr);
        const CCFObject saved = SaveState(*m_unit);
        std::string expected = text;
        ReplaceOnce(expected, "<progName>Round Trip</progName>",
                    std::string("<progName>") + c.mended + "</progName>");
        EXPECT_EQ(PluginStateText(saved), expected);
        // The mended save is restored and saved again; the text must not change, so the mending is
        // stable after one round.
        ASSERT_EQ(m_unit->RestoreState(saved.Get()), noErr);
        EXPECT_EQ(PluginStateText(SaveState(*m_unit)), expected);
    }
}

TEST_F(ProbeState, AnEntryThatParsesIsOneUndoStepEvenWithWrongOrMissingValuesAndLeavesEveryParameterInRange)
{
    const CCFObject distinct = RestoreDistinctState();
    const std::string good = PluginStateText(distinct);
    // Builds a variant of the good text with one replacement.
    const auto changed = [&](const std::string& from, const std::string& to)
    {
        std::string text = good;
        ReplaceOnce(text, from, to);
        return text;
    };
    const std::string settings = "<MIDIInputSettings><settingCount>6</settingCount>";
    // Both tags are renamed, so the block of parameters is still well-formed XML but under a name
    // that is not looked up.
    std::string withoutParameters = changed("<inputParams>", "<ignored>");
    ReplaceOnce(withoutParameters, "</inputParams>", "</ignored>");
    const struct
    {
        const char* what;
        std::string text;
        // Whether what is read differs from the state before; an unchanged state adds no step.
        bool changes;
    } cases[] = {
        {"values out of range, clamped", changed("<param3>12.5</param3>", "<param3>1e30</param3>"), true},
        {"values that are not numbers", changed("<param1>0.75</param1>", "<param1>loud</param1>"), true},
        {"values that are not finite", changed("<param0>-2.5</param0>", "<param0>nan</param0>"), true},
        // The stored counts are not used, so these read as the state before.
        {"a negative parameter count", changed("<paramCount>5</paramCount>", "<paramCount>-5</paramCount>"),
         false},
        {"a huge parameter count",
         changed("<paramCount>5</paramCount>", "<paramCount>2147483647</paramCount>"), false},
        {"a huge settings count",
         changed(settings, "<MIDIInputSettings><settingCount>1000000000</settingCount>"), false},
        {"a settings count that is text",
         changed(settings, "<MIDIInputSettings><settingCount>six</settingCount>"), false},
        {"a bypass that is text", changed("<bypass>1</bypass>", "<bypass>on</bypass>"), true},
        {"no program name", changed("<progName>Round Trip</progName>", ""), true},
        {"no parameters", withoutParameters, true},
        {"only the root", "<Preset/>", true},
        {"another root", "<Settings><version>2</version></Settings>", true},
    };
    const std::vector<ProbeEffect::CParameter> ranges = ProbeEffect::Parameters();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case starts from the distinct state, so the snapshot count before it is the same
        // baseline, and the expected step depends only on the case.
        ASSERT_EQ(m_unit->RestoreState(distinct.Get()), noErr);
        const ProbeEffect::CHistoryState history = History();
        EXPECT_EQ(m_unit->RestoreState(WithPluginStateBytes(distinct, c.text + '\0').Get()), noErr);
        // One snapshot is expected exactly when the case's flag says the read state differs; the
        // stored count cases read as the state before and add none.
        EXPECT_EQ(History().snapshots, history.snapshots + (c.changes ? 1 : 0));
        const AudioUnitParameterValue bypass = Stored(ProbeEffect::kBypass);
        // Whatever was read, bypass must end at exactly 0 or 1.
        EXPECT_TRUE(bypass == 0.0f || bypass == 1.0f) << bypass;
        for (size_t i = 0; i < ranges.size(); ++i)
        {
            // Parameter i + 1 is paired with ranges[i] because id 0 is the bypass, checked above.
            // Every value must lie within its minimum and maximum, including the one read as 1e30.
            const AudioUnitParameterValue value = Stored(static_cast<AudioUnitParameterID>(i + 1));
            EXPECT_TRUE(value >= ranges[i].minimum && value <= ranges[i].maximum) << i << ": " << value;
        }
    }

    // The instance is as usable as before: it renders, and takes another good state with its undo step.
    ASSERT_EQ(PrepareToRender(*m_unit, 44100.0, 2), noErr);
    for (const auto& channel : RenderSlices(*m_unit, 2, 512, 4))
    {
        for (const float sample : channel)
        {
            ASSERT_TRUE(std::isfinite(sample));
        }
    }
    // A fresh instance's state differs from the last case's, so restoring it must match its text
    // and add exactly one snapshot.
    CAudioUnitInstance other(m_library);
    ASSERT_EQ(other.Open(), noErr);
    const CCFObject otherState = SaveState(other);
    const ProbeEffect::CHistoryState history = History();
    ASSERT_EQ(m_unit->RestoreState(otherState.Get()), noErr);
    EXPECT_EQ(PluginStateText(SaveState(*m_unit)), PluginStateText(otherState));
    EXPECT_EQ(History().snapshots, history.snapshots + 1);
}

// Plain CFData holding the text, and a null pointer, are not class-info dictionaries. Both get
// kAudioUnitErr_InvalidPropertyValue.
TEST_F(ProbeState, WhatIsNotAClassInfoDictionaryGetsTheSDKsStatusAndChangesNothing)
{
    const CCFObject distinct = RestoreDistinctState();
    const std::string text = PluginStateText(distinct);
    const CCFObject data = MakeData(text);
    EXPECT_EQ(m_unit->RestoreState(data.Get()), kAudioUnitErr_InvalidPropertyValue);
    EXPECT_EQ(m_unit->RestoreState(nullptr), kAudioUnitErr_InvalidPropertyValue);
    EXPECT_EQ(PluginStateText(SaveState(*m_unit)), text);
    // The count stays at the single snapshot from reaching the distinct state, so the two refused
    // restores added no step.
    EXPECT_EQ(History().snapshots, 1u);
}

// Uses the stereo component's fixture. Preset 7 is Old Speaker, and parameter 0 set to 1 shows up
// as bypass 1 in the saved text, as the substring check shows.
TEST_F(EffectHost, AStereoStateRestoredIntoANewInstanceGivesItsParametersPresetAndState)
{
    ASSERT_EQ(m_unit->SetPresentPreset(7), noErr);
    ASSERT_EQ(m_unit->SetParameter(5, 12.0f), noErr);
    ASSERT_EQ(m_unit->SetParameter(0, 1.0f), noErr);
    const CCFObject state = SaveState(*m_unit);
    EXPECT_THAT(PluginStateText(state), HasSubstr("<progName>Old Speaker</progName><bypass>1</bypass>"));

    CAudioUnitInstance restored(m_library);
    ASSERT_EQ(restored.Open(), noErr);
    ASSERT_EQ(restored.RestoreState(state.Get()), noErr);
    // The new instance's save must match the source's text, and parameters 0 to 6 must equal the
    // source's values one by one.
    EXPECT_EQ(PluginStateText(SaveState(restored)), PluginStateText(state));
    for (AudioUnitParameterID id = 0; id < 7; ++id)
    {
        SCOPED_TRACE(id);
        AudioUnitParameterValue expected = 0, value = 0;
        ASSERT_EQ(m_unit->GetParameter(id, expected), noErr);
        ASSERT_EQ(restored.GetParameter(id, value), noErr);
        EXPECT_EQ(value, expected);
    }
    // The present preset comes back by name as well.
    Zindel::Host::CPresetInfo preset;
    ASSERT_EQ(restored.GetPresentPreset(preset), noErr);
    EXPECT_EQ(preset.name, "Old Speaker");
}
