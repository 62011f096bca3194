// Tests of the plug-in internals: descriptions, the plug-in state and its read rules, settings, GUI and host
// ties.
#include "CTestHome.h"
#include "InternalsTestSupport.h"

#include "core/serialization/CXmlDataObject.h"
#include "datamodel/curves/CConstMTCaptureCurveFactories.h"
#include "dsp/TStereoFromMonoFilter.h"
#include "dsp/halvex/CHalvex.h"
#include "plugin/internals/CAudioPluginInternals.h"
#include "plugin/model/CAudioPluginModelBase.h"
#include "plugin/paths/CAudioPluginDllFilePaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Zindel::Audio::Plugin;
using namespace PluginTests;
using PluginsFilters::CHalvex;
using Zindel::Audio::DSP::IFilter;
using Zindel::Audio::DSP::TStereoFromMonoFilter;
using Zindel::Serialization::CXmlDataObject;

using CStrings = std::vector<std::string>;

// Stands for "the description's default" in expected parameter values.
const float kDefault = std::numeric_limits<float>::quiet_NaN();

// Takes ownership of a heap buffer filled by a text conversion, so every call site frees it with
// delete[]. A null buffer becomes "<null>", so a conversion that wrote nothing shows up in the
// failure message instead of crashing the comparison.
std::string Text(char* text)
{
    // The buffer is released only after the returned string has been built from it, because locals
    // are destroyed after the return expression is evaluated.
    const std::unique_ptr<char[]> owned(text);
    return text != nullptr ? text : "<null>";
}

// Formats one value through the description's own value-to-text converter. The pointer starts
// null, so a converter that leaves it unset reads as "<null>".
std::string ValueText(const IConstParamInfo& info, float value)
{
    char* text = nullptr;
    info.GetValueToText()->ToText(&text, value);
    return Text(text);
}

// The length is passed explicitly, so text with an embedded NUL is handed over whole rather than
// cut at the NUL. A null result means the text did not load, which lets the tests stop with
// ASSERT_NE before dereferencing.
std::unique_ptr<CXmlDataObject> Parse(const std::string& text)
{
    auto xml = std::make_unique<CXmlDataObject>("Preset", CXmlDataObject::kElementNames);
    return xml->LoadFromText(text.c_str(), static_cast<int>(text.size())) ? std::move(xml) : nullptr;
}

// Six parameters over [-i - 1, i + 1], two output parameters, one channel in and out.
IFilter* NewFakeFilter()
{
    // The plug-in adds "Bypass" in front of these six, which is why the tests count seven input
    // parameters and seven input MIDI settings.
    return new CFakeFilter(6, 2, 1, 1);
}

// A copy of the global settings of one kind, sized like the instance's.
template <class TCollection, class TGet>
TCollection GlobalCopy(int count, TGet get)
{
    // The count is set before the getter runs, so the copy has as many entries as the instance's
    // list it is compared with.
    TCollection copy;
    copy.SetCount(count);
    get(copy);
    return copy;
}

// Each test gets a fresh temporary home and a static-settings object built over it. SetUp stops
// the test at once when the home could not be prepared.
class PluginInternals : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(home.IsReady()); }

    // The global default settings that every instance built over this settings object reads and
    // follows.
    CAudioPluginDefaultSettings& Defaults() { return settings.GetDefaultSettings(); }

    // A copy of the global input MIDI settings, sized like the instance's list, for comparing
    // entry by entry.
    CMIDICCSettings GlobalInputs(int count)
    {
        return GlobalCopy<CMIDICCSettings>(count,
                                           [&](CMIDICCSettings& c) { Defaults().GetInputCCSettings(c); });
    }
    // The same for the global automation output settings.
    CAutomationSettings GlobalAutomation(int count)
    {
        return GlobalCopy<CAutomationSettings>(count, [&](CAutomationSettings& c)
                                               { Defaults().GetAutomationSettings(c); });
    }

    // Declared before settings on purpose: members are constructed in declaration order, and
    // settings takes the home in its initialiser.
    CTestHome home;
    CTestStaticSettings settings{home};
};

TEST_F(PluginInternals, PutsBypassBeforeTheFilterParameters)
{
    // A CHalvex-based instance, so the descriptions checked below are the equaliser's own.
    CPluginInstance plugin(settings, new CHalvex());
    const auto& inputs = plugin->GetInputParamsInfo();
    IFilter& filter = *plugin->GetFilter();

    // Seven is Bypass plus the filter's descriptions, which the loop below checks one by one.
    ASSERT_EQ(inputs.GetCount(), 7);
    const IConstParamInfo& bypass = inputs.GetAt(0);
    EXPECT_EQ(bypass.GetKind(), Zindel::DataModel::Objects::ParamKind::kBoolean);
    EXPECT_STREQ(bypass.GetName(), "Bypass");
    EXPECT_STREQ(bypass.GetUnit(), "");
    EXPECT_STREQ(bypass.GetComment(), "");
    EXPECT_EQ(bypass.GetMin(), 0.0f);
    EXPECT_EQ(bypass.GetMax(), 1.0f);
    EXPECT_EQ(bypass.GetDefault(), 0.0f);
    // The boolean's two values read as "Off" and "On" through its text converter.
    EXPECT_EQ(ValueText(bypass, 0.0f), "Off");
    EXPECT_EQ(ValueText(bypass, 1.0f), "On");
    for (int i = 1; i < inputs.GetCount(); ++i)
    {
        // Addresses are compared, not contents: input i is the filter's description i - 1 itself,
        // reused rather than copied.
        EXPECT_EQ(&inputs.GetAt(i), &filter.GetParamsInfo().GetAt(i - 1)) << i;
    }
    // The output list is the filter's own object, with no entry added.
    EXPECT_EQ(&plugin->GetOutputParamsInfo(), &filter.GetOutputParamsInfo());

    // One MIDI setting per input parameter, "Bypass" included; one per output for MIDI and automation.
    EXPECT_EQ(plugin->GetMIDIController().GetInputCCSettings().GetCount(), 7);
    EXPECT_EQ(plugin->GetMIDIController().GetOutputCCSettings().GetCount(),
              filter.GetOutputParamsInfo().GetCount());
    EXPECT_EQ(plugin->GetMIDIController().GetAutomationSettings().GetCount(),
              filter.GetOutputParamsInfo().GetCount());
    // A new instance starts under the program name "User".
    EXPECT_STREQ(plugin->GetProgramName(), "User");
}

TEST_F(PluginInternals, WritesTheStateKeysInOrder)
{
    struct SCase
    {
        const char* name;
        bool withGUI;
        bool attached;
        bool useGlobal;
        CStrings keys;
    };
    // The use-global flags decide whether the per-setting entries are written: with them set, only
    // the "...Default" flags appear. Without attaching and without a GUI object, "bypass",
    // "inputParams" and "GUI" are left out.
    const SCase cases[] = {
        {"global settings",
         true,
         true,
         true,
         {"version", "progName", "bypass", "inputParams", "MIDIInputDefault", "MIDIOutputDefault", "GUI",
          "model", "AutomationOutputDefault"}},
        {"own settings",
         true,
         true,
         false,
         {"version", "progName", "bypass", "inputParams", "MIDIInputDefault", "MIDIInputSettings",
          "MIDIOutputDefault", "MIDIOutputSettings", "GUI", "model", "AutomationOutputDefault",
          "AutomationOutputSettings"}},
        {"no host parameters, no GUI object",
         false,
         false,
         true,
         {"version", "progName", "MIDIInputDefault", "MIDIOutputDefault", "model",
          "AutomationOutputDefault"}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The third argument says whether the instance gets a GUI object.
        CPluginInstance plugin(settings, NewFakeFilter(), c.withGUI);
        if (c.attached)
        {
            // Only an attached instance has host parameters, and only then are "bypass" and
            // "inputParams" written.
            plugin.Attach();
        }
        plugin->GetUseGlobalMIDIInput().SetValue(c.useGlobal);
        plugin->GetUseGlobalMIDIOutput().SetValue(c.useGlobal);
        plugin->GetUseGlobalAutomationOutput().SetValue(c.useGlobal);

        // The key order is compared as a whole list, so a reordering fails here just like a
        // missing key does.
        const std::string text = StateText(*plugin);
        EXPECT_EQ(ChildNames(text), c.keys);
        const auto state = Parse(text);
        ASSERT_NE(state, nullptr);
        int version = 0;
        EXPECT_TRUE(state->ReadInt("version", version));
        // The writer stamps version 2.
        EXPECT_EQ(version, 2);
        // Starting from the opposite value means a ReadBool that does not write shows as a
        // mismatch.
        bool useGlobal = !c.useGlobal;
        EXPECT_TRUE(state->ReadBool("MIDIInputDefault", useGlobal));
        EXPECT_EQ(useGlobal, c.useGlobal);
        if (!c.useGlobal)
        {
            // Seven input settings (Bypass plus six), and two each for the two output parameters,
            // each list led by its count.
            EXPECT_EQ(ChildNames(text, {"MIDIInputSettings"}),
                      (CStrings{"settingCount", "setting0", "setting1", "setting2", "setting3", "setting4",
                                "setting5", "setting6"}));
            EXPECT_EQ(ChildNames(text, {"MIDIOutputSettings"}),
                      (CStrings{"settingCount", "setting0", "setting1"}));
            EXPECT_EQ(ChildNames(text, {"AutomationOutputSettings"}),
                      (CStrings{"settingCount", "setting0", "setting1"}));
        }
        if (c.attached)
        {
            // Six entries: "inputParams" holds only the filter's parameters, because Bypass goes
            // under its own "bypass" key.
            EXPECT_EQ(ChildNames(text, {"inputParams"}),
                      (CStrings{"paramCount", "param0", "param1", "param2", "param3", "param4", "param5"}));
        }
    }
}

TEST_F(PluginInternals, WritesTheHostValuesOfBypassAndEveryFilterParameter)
{
    CPluginInstance plugin(settings, NewFakeFilter());
    plugin.Attach();
    // Plug-in parameter 0 is Bypass.
    plugin.Param(0).SetValue(1.0f);
    for (int i = 1; i < plugin.ParamCount(); ++i)
    {
        // Plug-in parameter i is filter parameter i - 1, whose range is [-i, i]. So 0.25 * i
        // always fits; for example, parameter 6 gets 1.5 within [-6, 6].
        plugin.Param(i).SetValue(0.25f * static_cast<float>(i));
    }

    const auto state = Parse(StateText(*plugin));
    ASSERT_NE(state, nullptr);
    float bypass = 0.0f;
    EXPECT_TRUE(state->ReadFloat("bypass", bypass));
    EXPECT_EQ(bypass, 1.0f);
    // Reads the count and six values and ignores the read results, so an entry that is absent
    // leaves 0 and fails the checks below.
    struct SParams : Zindel::Serialization::IDeSerialize
    {
        bool DeSerialize(const Zindel::Serialization::IReadDataStream& stream) override
        {
            stream.ReadInt("paramCount", count);
            for (int i = 0; i < 6; ++i)
            {
                stream.ReadFloat(("param" + std::to_string(i)).c_str(), values[i]);
            }
            return true;
        }
        int count = 0;
        float values[6] = {};
    } params;
    EXPECT_TRUE(state->ReadObject("inputParams", params));
    EXPECT_EQ(params.count, 6);
    for (int i = 0; i < 6; ++i)
    {
        // State entry k belongs to plug-in parameter k + 1, hence 0.25 * (k + 1).
        EXPECT_EQ(params.values[i], 0.25f * static_cast<float>(i + 1)) << i;
    }
}

TEST_F(PluginInternals, StateSurvivesXmlTextWhole)
{
    CPluginInstance first(settings, NewFakeFilter());
    first.Attach();
    first.Param(0).SetValue(1.0f);
    for (int i = 1; i < first.ParamCount(); ++i)
    {
        // Parameter 6 gets -3.0, inside its range of [-6, 6], and is checked below.
        first.Param(i).SetValue(-0.5f * static_cast<float>(i));
    }
    // The name holds XML markup characters, so the round trip also covers their escaping.
    first->SetProgramName("Round <&> trip");
    // All three flags are cleared, so the instance's own settings are written and can be compared
    // after reading.
    first->GetUseGlobalMIDIInput().SetValue(false);
    first->GetUseGlobalMIDIOutput().SetValue(false);
    first->GetUseGlobalAutomationOutput().SetValue(false);
    IMIDICCSetting& input = first->GetMIDIController().GetInputCCSettings().GetAt(3);
    input.SetChannel(5);
    input.SetNumber(20);
    input.SetEnabled(true);
    input.SetCurve(Zindel::DataModel::Objects::kCurveLinear);
    input.SetMin(-2.0f);
    first->GetMIDIController().GetOutputCCSettings().GetAt(1).SetMax(0.5f);
    first->GetMIDIController().GetAutomationSettings().GetAt(1).SetEnabled(true);
    // The GUI object's section must come through the round trip as well.
    first.gui->skin = "dark";
    const std::string text = StateText(*first);

    CPluginInstance second(settings, NewFakeFilter());
    second.Attach();
    EXPECT_TRUE(ReadStateText(*second, text));
    // Equal text after reading back proves that every entry, not just the ones checked below,
    // reached the second instance.
    EXPECT_EQ(StateText(*second), text);
    EXPECT_STREQ(second->GetProgramName(), "Round <&> trip");
    EXPECT_EQ(second.Param(0).GetValue(), 1.0f);
    EXPECT_EQ(second.Param(6).GetValue(), -3.0f);
    EXPECT_FALSE(second->GetUseGlobalMIDIInput().GetValue());
    EXPECT_EQ(second->GetMIDIController().GetInputCCSettings().GetAt(3).GetNumber(), 20);
    EXPECT_TRUE(second->GetMIDIController().GetAutomationSettings().GetAt(1).IsEnabled());
    EXPECT_EQ(second.gui->skin, "dark");
}

// A host in Latin-1 names the program in bytes that are not UTF-8: the state keeps them as the Latin-1
// characters they are, and the rest of the entry with them.
TEST_F(PluginInternals, ALatin1ProgramNameSurvivesTheStateAsReadableText)
{
    CPluginInstance first(settings, NewFakeFilter());
    first.Attach();
    // The name is given as raw single bytes above the ASCII range.
    first->SetProgramName("Caf\xE9 cr\xE8me");
    first.Param(2).SetValue(-1.5f);
    const std::string text = StateText(*first);
    // The written entry is expected to hold each of those bytes as a two-byte UTF-8 sequence.
    EXPECT_NE(text.find("<progName>Caf\xC3\xA9 cr\xC3\xA8me</progName>"), std::string::npos) << text;

    CPluginInstance second(settings, NewFakeFilter());
    second.Attach();
    EXPECT_TRUE(ReadStateText(*second, text));
    // After reading, the instance holds the converted UTF-8 name, not the original bytes.
    EXPECT_STREQ(second->GetProgramName(), "Caf\xC3\xA9 cr\xC3\xA8me");
    EXPECT_EQ(second.Param(2).GetValue(), -1.5f);
    // Writing again gives the same text, so text that is already UTF-8 is not converted a second
    // time.
    EXPECT_EQ(StateText(*second), text);
}

// The read rules: what each kind of state, well-formed or not, leaves in an instance that held other values.
TEST_F(PluginInternals, ReadsStatesByTheirRulesAndReportsWhatWasMissingOrUnreadable)
{
    const std::string settings7 = "<settingCount>7</settingCount>";
    // One case: the state body, the expected result of the read and what the instance must hold
    // afterwards.
    struct SCase
    {
        const char* name;
        std::string body;
        // The value ReadStateText returns: true only when nothing was missing or unreadable.
        bool result;
        const char* programName;
        float bypass;
        // NaN in this list means "the description's default" and is resolved per parameter below.
        std::vector<float> params;
        bool midiInputGlobal;
        // The instance's input setting 0 differs from the global one.
        bool ownInputSetting0;
        bool automationGlobal;
    };
    // All six filter parameters with values inside their ranges.
    const std::string fullParams =
        "<inputParams><paramCount>6</paramCount><param0>0.5</param0><param1>1</param1>"
        "<param2>-1.5</param2><param3>2</param3><param4>2.5</param4><param5>-3</param5>"
        "</inputParams>";
    // Both MIDI use-global flags set, a GUI section and an empty model entry.
    const std::string tail = "<MIDIInputDefault>1</MIDIInputDefault><MIDIOutputDefault>1</MIDIOutputDefault>"
                             "<GUI><skin>blue</skin></GUI><model/>";
    // The instance's own automation: the flag cleared and both settings enabled.
    const std::string ownAutomation =
        "<AutomationOutputDefault>0</AutomationOutputDefault>"
        "<AutomationOutputSettings><settingCount>2</settingCount><setting0><version>1"
        "</version><enabled>1</enabled></setting0><setting1><version>1</version>"
        "<enabled>1</enabled></setting1></AutomationOutputSettings>";
    const std::vector<float> fullValues = {0.5f, 1.0f, -1.5f, 2.0f, 2.5f, -3.0f};
    // Every parameter expected at its default.
    const std::vector<float> defaults(6, kDefault);
    // Across the cases, an entry that is missing or cannot be read takes its default rather than
    // keeping the value set before the read, and it makes the read return false. Version 1, or a
    // version that cannot be read, ignores the own automation settings, while version 2 takes
    // them. A parameter count that is negative or huge still reads the six entries that are
    // present.
    const SCase cases[] = {
        {"complete",
         "<version>2</version><progName>Full</progName><bypass>1</bypass>" + fullParams + tail +
             "<AutomationOutputDefault>1</AutomationOutputDefault>",
         true, "Full", 1.0f, fullValues, true, false, true},
        {"only a version", "<version>2</version>", false, "Default", 0.0f, defaults, true, false, true},
        {"version 1 keeps the global automation",
         "<version>1</version><progName>Old</progName><bypass>0</bypass>" + fullParams + tail + ownAutomation,
         true, "Old", 0.0f, fullValues, true, false, true},
        {"no version reads as version 1",
         "<progName>Older</progName><bypass>0</bypass>" + fullParams + tail + ownAutomation, false, "Older",
         0.0f, fullValues, true, false, true},
        {"version 2 takes its own automation",
         "<version>2</version><progName>New</progName><bypass>0</bypass>" + fullParams + tail + ownAutomation,
         true, "New", 0.0f, fullValues, true, false, false},
        {"values of the first three parameters only",
         "<version>2</version><progName>P</progName><inputParams><paramCount>3</paramCount><param0>0.5</"
         "param0>"
         "<param1>1</param1><param2>-1.5</param2></inputParams>",
         false,
         "P",
         0.0f,
         {0.5f, 1.0f, -1.5f, kDefault, kDefault, kDefault},
         true,
         false,
         true},
        {"parameter values without a count",
         "<version>2</version><progName>P</progName><inputParams><param0>0.5</param0><param1>1</param1>"
         "</inputParams>",
         false, "P", 0.0f, defaults, true, false, true},
        {"values of the wrong type",
         "<version>two</version><progName>Typed</progName><bypass>abc</bypass><inputParams><paramCount>6"
         "</paramCount><param0>0.5</param0><param1>x</param1><param2>-1.5</param2><param3>2</param3>"
         "<param4>2.5</param4><param5>-3</param5></inputParams><MIDIInputDefault>maybe</MIDIInputDefault>" +
             ownAutomation,
         false,
         "Typed",
         0.0f,
         {0.5f, kDefault, -1.5f, 2.0f, 2.5f, -3.0f},
         true,
         false,
         true},
        {"a number beyond float", "<version>2</version><progName>Big</progName><bypass>1e999</bypass>", false,
         "Big", 0.0f, defaults, true, false, true},
        {"a negative parameter count",
         "<version>2</version><progName>N</progName><bypass>1</bypass><inputParams><paramCount>-5</"
         "paramCount>"
         "<param0>0.5</param0><param1>1</param1><param2>-1.5</param2><param3>2</param3><param4>2.5</param4>"
         "<param5>-3</param5></inputParams>" +
             tail + "<AutomationOutputDefault>1</AutomationOutputDefault>",
         false, "N", 1.0f, fullValues, true, false, true},
        {"a huge parameter count",
         "<version>2</version><progName>H</progName><bypass>1</bypass><inputParams><paramCount>2147483647"
         "</paramCount><param0>0.5</param0><param1>1</param1><param2>-1.5</param2><param3>2</param3>"
         "<param4>2.5</param4><param5>-3</param5></inputParams>" +
             tail + "<AutomationOutputDefault>1</AutomationOutputDefault>",
         false, "H", 1.0f, fullValues, true, false, true},
        {"a huge setting count with one setting",
         "<version>2</version><progName>S</progName><MIDIInputDefault>0</MIDIInputDefault><MIDIInputSettings>"
         "<settingCount>2147483647</settingCount><setting0><channel>9</channel><version>1</version><number>3"
         "</number><enabled>1</enabled><curve>Linear</curve><min>0</min><max>1</max></setting0>"
         "</MIDIInputSettings>",
         false, "S", 0.0f, defaults, false, true, true},
    };
    // Every case starts from a new, attached instance, so nothing carries over between cases.
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CPluginInstance plugin(settings, NewFakeFilter());
        plugin.Attach();
        // Values that no case gives back, so that whatever the state sets shows.
        plugin->SetProgramName("Before");
        for (int i = 0; i < plugin.ParamCount(); ++i)
        {
            // The maximum of each description, so a parameter that is reset to its default or
            // given a value by the state shows a change.
            plugin.Param(i).SetValue(plugin.Param(i).GetInfo().GetMax());
        }
        plugin->GetUseGlobalMIDIInput().SetValue(false);
        // Channel 12 on the instance's own setting 0 must be gone after every read, replaced
        // either by the global channel or by the state's 9.
        plugin->GetMIDIController().GetInputCCSettings().GetAt(0).SetChannel(12);
        plugin->GetUseGlobalAutomationOutput().SetValue(false);
        plugin->GetMIDIController().GetAutomationSettings().GetAt(0).SetEnabled(true);

        // The body is wrapped in the root element that Parse also uses.
        EXPECT_EQ(ReadStateText(*plugin, "<Preset>" + c.body + "</Preset>"), c.result);

        EXPECT_STREQ(plugin->GetProgramName(), c.programName);
        EXPECT_EQ(plugin.Param(0).GetValue(), c.bypass);
        for (int i = 1; i < plugin.ParamCount(); ++i)
        {
            const IConstParamInfo& info = plugin.Param(i).GetInfo();
            // std::isnan is needed because the NaN marker never compares equal to anything, itself
            // included.
            const float expected = std::isnan(c.params[i - 1]) ? info.GetDefault() : c.params[i - 1];
            EXPECT_EQ(plugin.Param(i).GetValue(), expected) << "parameter " << i;
        }
        EXPECT_EQ(plugin->GetUseGlobalMIDIInput().GetValue(), c.midiInputGlobal);
        const auto& own = plugin->GetMIDIController().GetInputCCSettings();
        // Sized like the instance's list, so the two can be compared index for index.
        CMIDICCSettings global = GlobalInputs(own.GetCount());
        // Channel 9 comes only from the case that writes setting 0; every other case must show the
        // global channel.
        EXPECT_EQ(own.GetAt(0).GetChannel(), c.ownInputSetting0 ? 9 : global.GetAt(0).GetChannel());
        for (int i = 1; i < own.GetCount(); ++i)
        {
            // The settings the state does not give follow the global ones in channel and number.
            EXPECT_EQ(own.GetAt(i).GetChannel(), global.GetAt(i).GetChannel()) << "setting " << i;
            EXPECT_EQ(own.GetAt(i).GetNumber(), global.GetAt(i).GetNumber()) << "setting " << i;
        }
        EXPECT_EQ(plugin->GetUseGlobalAutomationOutput().GetValue(), c.automationGlobal);
        // With the flag global, setting 0 matches the global setting. Otherwise it holds the
        // state's enabled value, which is 1 in the own automation entry.
        EXPECT_EQ(plugin->GetMIDIController().GetAutomationSettings().GetAt(0).IsEnabled(),
                  c.automationGlobal ? GlobalAutomation(2).GetAt(0).IsEnabled() : true);
    }
}

TEST_F(PluginInternals, TextThatIsNotXmlLeavesTheStateAsItWas)
{
    CPluginInstance plugin(settings, NewFakeFilter());
    plugin.Attach();
    plugin->SetProgramName("Kept");
    plugin.Param(2).SetValue(1.5f);
    const std::string before = StateText(*plugin);

    // The last text is 18 characters, the NUL included (8 + 1 + 9). The length is given so the
    // string constructor keeps the NUL instead of stopping at it.
    const std::string texts[] = {"not xml at all", "<Preset><version>2</version>", "",
                                 std::string("<Preset>\0</Preset>", 18)};
    for (const std::string& text : texts)
    {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ReadStateText(*plugin, text));
        // The whole written state is compared, so no partial read may leave a trace.
        EXPECT_EQ(StateText(*plugin), before);
    }
}

TEST_F(PluginInternals, FollowsTheGlobalSettingsOnlyWhileTheUseGlobalFlagIsSet)
{
    CPluginInstance plugin(settings, NewFakeFilter());
    CMIDIController& midi = plugin->GetMIDIController();
    struct SKind
    {
        const char* name;
        // A reference to the instance's flag, so that setting it here changes the instance itself.
        Zindel::DataModel::CBool& useGlobal;
        std::function<bool()> instanceEnabled;
        std::function<void(bool)> setGlobalEnabled;
    };
    const SKind kinds[] = {
        {"MIDI input", plugin->GetUseGlobalMIDIInput(),
         [&] { return midi.GetInputCCSettings().GetAt(1).IsEnabled(); },
         [&](bool on)
         {
             // Seven entries to match the instance's list: Bypass plus six.
             CMIDICCSettings list = GlobalInputs(7);
             list.GetAt(1).SetEnabled(on);
             Defaults().SetInputCCSettings(list);
         }},
        {"MIDI output", plugin->GetUseGlobalMIDIOutput(),
         [&] { return midi.GetOutputCCSettings().GetAt(1).IsEnabled(); },
         [&](bool on)
         {
             // Sized to the two output parameters before the global values are copied in.
             CMIDICCSettings list;
             list.SetCount(2);
             Defaults().GetOutputCCSettings(list);
             list.GetAt(1).SetEnabled(on);
             Defaults().SetOutputCCSettings(list);
         }},
        {"automation output", plugin->GetUseGlobalAutomationOutput(),
         [&] { return midi.GetAutomationSettings().GetAt(1).IsEnabled(); },
         [&](bool on)
         {
             CAutomationSettings list = GlobalAutomation(2);
             list.GetAt(1).SetEnabled(on);
             Defaults().SetAutomationSettings(list);
         }},
    };
    for (const SKind& kind : kinds)
    {
        SCOPED_TRACE(kind.name);
        // A new instance follows the global settings without any flag being set first.
        kind.setGlobalEnabled(true);
        EXPECT_TRUE(kind.instanceEnabled());

        // With the flag cleared, a later global change must not reach the instance.
        kind.useGlobal.SetValue(false);
        kind.setGlobalEnabled(false);
        EXPECT_TRUE(kind.instanceEnabled());

        // Setting the flag back takes effect at the next change of the global settings.
        kind.useGlobal.SetValue(true);
        // The instance's setting still comes from the last change it followed, because setting the
        // flag copies nothing.
        EXPECT_TRUE(kind.instanceEnabled());
        kind.setGlobalEnabled(false);
        EXPECT_FALSE(kind.instanceEnabled());
    }
}

TEST_F(PluginInternals, HandsItsObjectsToTheGUIAndTheModelAndTakesThemBack)
{
    CPluginInstance plugin(settings, new CHalvex());
    CAudioPluginInternalsBase& internals = *plugin;
    {
        // The host objects live in this inner scope only, so they must be disconnected before the
        // scope ends.
        CHostInputParams inputs(internals.GetInputParamsInfo());
        CHostOutputParams outputs(internals.GetOutputParamsInfo());
        IFilter& filter = *internals.GetFilter();
        // The capture curve factories read the filter's output curves under the instance's output
        // lock.
        Zindel::Audio::Plugin::CConstMTCaptureCurveFactories curves(
            filter.GetOutputCurvesInfo(), filter.GetOutputCurves(), &internals.GetOutputLock());
        // No GUI connection exists before the host objects are handed over.
        EXPECT_EQ(plugin.gui->connected, nullptr);

        // One call hands the host objects over, builds the connection record and gives it to the
        // GUI object.
        internals.SetHostObjects(&inputs, &outputs, &curves);

        const IPluginGUIConnections& record = internals.GetConnections();
        EXPECT_EQ(record.GetProductInfo(), &internals.GetProductInfo());
        EXPECT_EQ(record.GetProcessInfo(), &filter.GetProcessInfo());
        EXPECT_EQ(record.GetInputParams(), &inputs);
        EXPECT_EQ(record.GetOutputParams(), &outputs);
        EXPECT_EQ(record.GetOutputCurves(), &curves);
        EXPECT_EQ(record.GetPluginModel(), &internals.GetPluginModel());
        EXPECT_EQ(record.GetPluginState(), &internals);
        EXPECT_EQ(record.GetHistoryManager(), &internals.GetHistory());
        EXPECT_EQ(record.GetMIDIController(), &internals.GetMIDIController());
        EXPECT_EQ(record.GetDefaultSettings(), &Defaults());
        EXPECT_EQ(record.GetMIDIInputDefault(), &internals.GetUseGlobalMIDIInput());
        EXPECT_EQ(record.GetMIDIOutputDefault(), &internals.GetUseGlobalMIDIOutput());
        EXPECT_EQ(record.GetAutomationOutputDefault(), &internals.GetUseGlobalAutomationOutput());
        EXPECT_EQ(record.GetPresets(), &internals.GetPresets());
        EXPECT_EQ(record.GetDataPath(), &settings.GetDataPaths());

        // The GUI object received the very record that was checked above.
        EXPECT_EQ(plugin.gui->connected, &record);
        // Without a model of its own the plug-in runs on the model without skin models.
        const IPluginGUIConnections& copy =
            dynamic_cast<CAudioPluginModelBase&>(internals.GetPluginModel()).GetConnections();
        EXPECT_EQ(copy.GetInputParams(), &inputs);
        EXPECT_EQ(copy.GetPresets(), &internals.GetPresets());
        EXPECT_EQ(copy.GetDataPath(), &settings.GetDataPaths());

        // Clears the host objects from both the GUI and the model copy of the record.
        internals.DisconnectHostObjects();
        EXPECT_EQ(plugin.gui->connected, nullptr);
        EXPECT_EQ(copy.GetInputParams(), nullptr);
        EXPECT_EQ(copy.GetPluginState(), nullptr);
        // The host's objects go next: the state no longer reaches them.
        EXPECT_EQ(record.GetInputParams(), nullptr);
        // Index 2 follows "version" and "progName": without host parameters, "bypass" and
        // "inputParams" are no longer written.
        EXPECT_EQ(ChildNames(StateText(internals))[2], "MIDIInputDefault");
    }

    // Destroying the internals is what adds "destroyed" to the GUI log.
    plugin.internals.reset();
    // The log shows one connection and two disconnects, the second coming after
    // DisconnectHostObjects and before destruction.
    EXPECT_EQ(plugin.guiLog, (CStrings{"connected", "disconnected", "disconnected", "destroyed"}));
}

TEST_F(PluginInternals, WithoutAGUIObjectTheStateHasNoGUISection)
{
    // The writer has a GUI object, so its state carries a "GUI" section.
    CPluginInstance writer(settings, NewFakeFilter(), true);
    writer.Attach();
    writer.gui->skin = "green";
    const std::string withGUI = StateText(*writer);

    CPluginInstance plugin(settings, NewFakeFilter(), false);
    plugin.Attach();
    const CStrings keys = ChildNames(StateText(*plugin));
    // Counting rather than searching confirms that the key appears nowhere in the list.
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "GUI"), 0);
    // A state of another instance that has one reads all the same.
    EXPECT_TRUE(ReadStateText(*plugin, withGUI));
}

TEST_F(PluginInternals, GUIObjectThatCannotReadItsSectionTakesItsDefaults)
{
    CPluginInstance plugin(settings, NewFakeFilter());
    plugin.Attach();
    plugin.gui->skin = "red";
    // The state with its GUI section, which each case below replaces.
    const std::string state = StateText(*plugin);
    const std::string section = "<GUI><skin>red</skin></GUI>";
    // The section must be present exactly as written, because each case replaces it by that text.
    ASSERT_NE(state.find(section), std::string::npos);

    struct SCase
    {
        const char* name;
        const char* replacement;
        // An absent section is not handed to the GUI object; only the empty object is.
        int reads;
    };
    // Without a section the GUI object is read once, with an empty object. An unreadable or empty
    // section costs a second read, and the GUI object falls back to its defaults.
    const SCase cases[] = {
        {"no section", "", 1},
        {"a section the GUI object cannot read", "<GUI><other>1</other></GUI>", 2},
        {"an empty section", "<GUI/>", 2},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string changed = state;
        // Swaps only the GUI section and leaves the rest of the state as written.
        changed.replace(changed.find(section), section.size(), c.replacement);
        // Reset before each case, so that "default" below can only come from this read.
        plugin.gui->skin = "red";
        const int readsBefore = plugin.gui->reads;
        // Every case counts as a failed read, including the one with no section at all.
        EXPECT_FALSE(ReadStateText(*plugin, changed));
        EXPECT_EQ(plugin.gui->skin, "default");
        EXPECT_EQ(plugin.gui->reads - readsBefore, c.reads);
    }
}

TEST_F(PluginInternals, OutputsFallDueAtTheGlobalRefreshRate)
{
    struct SCase
    {
        const char* name;
        const char* globalFile;
        // The rate given to the constructor, used when no global file sets another.
        double constructorRate;
        double expectedRate;
    };
    const SCase cases[] = {
        {"no file", nullptr, 20.0, 20.0},
        {"another rate given", nullptr, 50.0, 50.0},
        {"the file's rate", "<GlobalSettings><outputRefreshRate>10</outputRefreshRate></GlobalSettings>",
         20.0, 10.0},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case gets its own home, so one case's "global.pref" cannot reach the next.
        CTestHome caseHome;
        if (c.globalFile != nullptr)
        {
            WriteTextFile(caseHome.Join("global.pref"), c.globalFile);
        }
        CTestStaticSettings caseSettings(caseHome);
        // The arguments are: a GUI object, no product information and the constructor's rate.
        CPluginInstance plugin(caseSettings, new CHalvex(), true, nullptr, c.constructorRate);
        Zindel::Audio::DSP::IOutputDataSync* sync = plugin->GetOutputDataSync();
        ASSERT_NE(sync, nullptr);
        EXPECT_EQ(sync->GetRefreshRate(), c.expectedRate);

        plugin->SetSampleRate(false, 44100.0);
        // Reset after the sample rate is set, so the count starts from zero at 44100 Hz.
        sync->Reset();
        // The period in samples: 44100 / 20 = 2205, 44100 / 50 = 882, 44100 / 10 = 4410.
        const int period = static_cast<int>(44100.0 / c.expectedRate);
        // One sample short of the period is not yet due, and the next sample makes it due.
        plugin->AddProcessedSamples(period - 1);
        EXPECT_FALSE(sync->IsReady());
        plugin->AddProcessedSamples(1);
        EXPECT_TRUE(sync->IsReady());
    }
}

TEST_F(PluginInternals, UsesTheFiltersOwnOutputSynchronisationWhenItHasOne)
{
    // The last argument gives the filter a synchronisation object of its own.
    auto* filter = new CFakeFilter(1, 1, 1, 1, {}, true);
    CPluginInstance plugin(settings, filter);
    EXPECT_EQ(plugin->GetOutputDataSync(), &filter->ownSync);
    // The filter's own object reports 20 as its refresh rate.
    EXPECT_EQ(filter->ownSync.GetRefreshRate(), 20.0);

    filter->ownSync.SetSampleRate(100.0);
    filter->ownSync.Reset();
    // At 100 Hz and a rate of 20, the period is 5 samples, so 100 counted samples would have made
    // it ready. It staying unready shows that the plug-in does not feed its counts into the
    // filter's own object.
    plugin->AddProcessedSamples(100);
    EXPECT_FALSE(filter->ownSync.IsReady());
}

TEST_F(PluginInternals, SampleRateInitialisesTheFilterAndATenMillisecondBypassFade)
{
    auto* filter = new CFakeFilter(2, 0, 1, 1);
    CPluginInstance plugin(settings, filter);

    // Passing true makes the filter initialise with its defaults and no initial values.
    plugin->SetSampleRate(true, 48000.0);
    EXPECT_EQ(filter->initCalls, 1);
    EXPECT_EQ(filter->lastInitValues, nullptr);
    EXPECT_TRUE(filter->lastApplyDefaults);
    EXPECT_EQ(filter->lastSampleRate, 48000.0);

    plugin->GetBypassManager().SetBypass(true);
    EXPECT_TRUE(plugin->GetBypassManager().IsFading());
    // Ten milliseconds at 48000 Hz is 480 samples, so each step moves by 1/480. fabs is used
    // because the sign follows the direction of the fade.
    EXPECT_NEAR(std::fabs(plugin->GetBypassManager().GetStep()), 1.0 / 480.0, 1e-7);
}

TEST_F(PluginInternals, ReportsChannelCountsWithTheMissingSideTakingTheOther)
{
    struct SCase
    {
        int inputs;
        int outputs;
        int expectedInputs;
        int expectedOutputs;
    };
    // A side with zero channels takes the other side's count, and zero on both sides gives two
    // each.
    const SCase cases[] = {{1, 1, 1, 1}, {2, 2, 2, 2}, {0, 2, 2, 2}, {3, 0, 3, 3}, {0, 0, 2, 2}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.inputs) + " in, " + std::to_string(c.outputs) + " out");
        CPluginInstance plugin(settings, new CFakeFilter(1, 0, c.inputs, c.outputs));
        int inputs = -1;
        int outputs = -1;
        plugin->GetChannelCounts(inputs, outputs);
        EXPECT_EQ(inputs, c.expectedInputs);
        EXPECT_EQ(outputs, c.expectedOutputs);
    }

    // The stereo wrapper around the mono equaliser reports two channels each way.
    CPluginInstance stereo(settings, new TStereoFromMonoFilter<CHalvex>());
    int inputs = -1;
    int outputs = -1;
    stereo->GetChannelCounts(inputs, outputs);
    EXPECT_EQ(inputs, 2);
    EXPECT_EQ(outputs, 2);
}

TEST_F(PluginInternals, ProductInformationComesFromTheCopyTheFilterOrNowhere)
{
    Zindel::DataModel::Objects::CProductInfo given("Name", "3.53", "Rights", "Address");
    // The fourth argument is product information that the instance copies.
    CPluginInstance withCopy(settings, NewFakeFilter(), true, &given);
    // A different address proves that a copy is kept, not the caller's object.
    EXPECT_NE(&withCopy->GetProductInfo(), &given);
    EXPECT_STREQ(withCopy->GetProductInfo().GetName(), "Name");
    EXPECT_STREQ(withCopy->GetProductInfo().GetVersion(), "3.53");

    CPluginInstance fromFilter(settings, NewFakeFilter());
    // Without a copy, the filter's own information object is used directly.
    EXPECT_EQ(&fromFilter->GetProductInfo(), &fromFilter->GetFilter()->GetInfo());

    // Without a filter there is still product information, with empty strings.
    CPluginInstance without(settings, nullptr);
    EXPECT_STREQ(without->GetProductInfo().GetName(), "");
    EXPECT_STREQ(without->GetProductInfo().GetCopyright(), "");
}

TEST_F(PluginInternals, WorksWithoutAFilter)
{
    CPluginInstance plugin(settings, nullptr);
    plugin.Attach();
    // Only Bypass remains as an input parameter.
    EXPECT_EQ(plugin->GetInputParamsInfo().GetCount(), 1);
    EXPECT_EQ(plugin->GetOutputParamsInfo().GetCount(), 0);
    EXPECT_EQ(plugin->GetPresets().GetCount(), 0);
    plugin->SetSampleRate(false, 44100.0);
    plugin->AddProcessedSamples(10);
    // No "inputParams" entry exists at all, so the list of its children is empty.
    EXPECT_EQ(ChildNames(StateText(*plugin), {"inputParams"}), CStrings{});

    plugin.Param(0).SetValue(1.0f);
    // An instance without a filter still reads its own state without reporting anything missing.
    EXPECT_TRUE(ReadStateText(*plugin, StateText(*plugin)));
    EXPECT_EQ(plugin.Param(0).GetValue(), 1.0f);
}

TEST_F(PluginInternals, UndoHistoryKeepsTheLast128StatesAndRestoresThem)
{
    CPluginInstance plugin(settings, NewFakeFilter());
    plugin.Attach();
    auto& history = plugin->GetHistory();
    // 130 saves against a limit of 128, so the two oldest states are dropped.
    for (int i = 0; i < 130; ++i)
    {
        plugin->SetProgramName(("Step " + std::to_string(i)).c_str());
        plugin.Param(1).SetValue(i % 2 == 0 ? 0.5f : -0.5f);
        history.SaveState();
    }
    // The history holds exactly 128 entries after the oldest were dropped.
    EXPECT_EQ(history.GetCount(), 128);

    history.Undo();
    // Undo goes from step 129 back to step 128; 128 is even, so the parameter is 0.5.
    EXPECT_STREQ(plugin->GetProgramName(), "Step 128");
    EXPECT_EQ(plugin.Param(1).GetValue(), 0.5f);
    history.Redo();
    // Redo returns to step 129; 129 is odd, so the parameter is -0.5.
    EXPECT_STREQ(plugin->GetProgramName(), "Step 129");
    EXPECT_EQ(plugin.Param(1).GetValue(), -0.5f);
}

// The instance over the process-wide settings: the data paths of this test program, the settings folder
// in the user's Preferences (here a temporary home).
TEST(PluginInternalsProcess, SharesOneStaticSettingsObjectOverTheImagesDataPaths)
{
    CTestHome home;
    ASSERT_TRUE(home.IsReady());
    // Built without a settings argument, so both instances use the process-wide static settings.
    CAudioPluginInternals first(new CHalvex(), nullptr, nullptr, nullptr, nullptr, 20.0);
    CAudioPluginInternals second(new CHalvex(), nullptr, nullptr, nullptr, nullptr, 20.0);

    IStaticSettings& settings = CAudioPluginInternals::GetStaticSettings();
    // Every call returns the same object.
    EXPECT_EQ(&settings, &CAudioPluginInternals::GetStaticSettings());
    const std::string factory = settings.GetDataPaths().GetFactoryPresetsPath();
    EXPECT_NE(factory.find(" data/Presets/factory.presets"), std::string::npos) << factory;
    // No bank comes with the test program: the equaliser's own table gives the presets.
    EXPECT_EQ(first.GetPresets().GetCount(), 11);
    EXPECT_EQ(second.GetPresets().GetCount(), 11);
    // Seven input settings: Bypass plus the equaliser's six parameters.
    EXPECT_EQ(first.GetMIDIController().GetInputCCSettings().GetCount(), 7);
}

} // namespace
