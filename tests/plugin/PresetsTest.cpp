// Tests of the factory presets: the XML bank, the built-in table, applying presets and random values.
#include "CTestHome.h"
#include "InternalsTestSupport.h"

#include "dsp/halvex/CHalvex.h"
#include "plugin/presets/CRandomGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace
{

using namespace Zindel::Audio::Plugin;
using namespace PluginTests;
using PluginsFilters::CHalvex;

using CStrings = std::vector<std::string>;

// Collects each preset's GetName in list order.
CStrings Names(const Zindel::Containers::TIConstVector<IPreset>& presets)
{
    CStrings names;
    for (int i = 0; i < presets.GetCount(); ++i)
    {
        names.emplace_back(presets.GetAt(i).GetName());
    }
    return names;
}

// Wraps preset elements in a Presets root with an XML declaration, which is the form the bank file
// is given in.
std::string Bank(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\" ?><Presets>" + body + "</Presets>";
}

// The built-in table's names for CHalvex, in the order the preset list gives them when no bank can
// be read.
const char* const kHalvexRows[] = {"Guitar Speaker",   "High Pass", "Low Pass",   "Metal",
                                   "Mid Cut",          "Mid Cut 2", "Mid Guitar", "Old Speaker",
                                   "Resonator Filter", "Snare Mid", "Ultra Bass"};

class PluginPresets : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(home.IsReady()); }

    // The bank goes to factory.presets under the test home, and tests write it before building the
    // plug-in instance.
    void WriteBank(const std::string& text) { WriteTextFile(home.Join("factory.presets"), text); }

    CTestHome home;
    // Declared after home so that home is built first, since the settings are built from it.
    CTestStaticSettings settings{home};
};

TEST_F(PluginPresets, ListsTheBanksPresetsByTheirProgramNames)
{
    // Preset1 has no progName and is listed as "". Preset2 has no version yet is still listed by
    // its name.
    WriteBank(Bank("<PresetCount>3</PresetCount>"
                   "<Preset0><version>2</version><progName>Warm</progName></Preset0>"
                   "<Preset1><version>2</version></Preset1>"
                   "<Preset2><progName>Bright</progName></Preset2>"));
    CPluginInstance plugin(settings, new CHalvex());
    EXPECT_EQ(Names(plugin->GetPresets()), (CStrings{"Warm", "", "Bright"}));
}

TEST_F(PluginPresets, TakesTheBuiltInTableWhenTheBankCannotBeRead)
{
    struct SCase
    {
        const char* name;
        const char* bank;
    };
    // Every case falls back to the built-in table: no file, text that is not XML, unclosed
    // elements, a declaration without a root, and a processing instruction inside a name.
    const SCase cases[] = {
        {"no bank", nullptr},
        {"not XML", "PresetCount 3"},
        {"cut short", "<Presets><PresetCount>1</PresetCount><Preset0><progName>X</progName>"},
        {"no element", "<?xml version=\"1.0\" ?>"},
        {"a declaration inside a name", "<Presets><PresetCount>1</PresetCount><Preset0><progName>A<?xml "
                                        "x?>B</progName></Preset0></Presets>"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case uses its own home, so one case's bank cannot reach the next.
        CTestHome caseHome;
        if (c.bank != nullptr)
        {
            WriteTextFile(caseHome.Join("factory.presets"), c.bank);
        }
        CTestStaticSettings caseSettings(caseHome);
        CPluginInstance plugin(caseSettings, new CHalvex());
        EXPECT_EQ(Names(plugin->GetPresets()), CStrings(std::begin(kHalvexRows), std::end(kHalvexRows)));
    }
}

TEST_F(PluginPresets, CountsOnlyWhatTheBankCanHold)
{
    const std::string twoPresets = "<Preset0><progName>A</progName></Preset0><Preset1><progName>B</progName>"
                                   "</Preset1>";
    struct SCase
    {
        const char* name;
        std::string bank;
        CStrings names;
    };
    // The count decides the size of the list. A missing, non-numeric or negative count gives an
    // empty list. A count above the stored presets gives as many entries as there are elements
    // under the root, three here, and the entry with no preset behind it is named "".
    const SCase cases[] = {
        {"no count", Bank(twoPresets), {}},
        {"a count that is not a number", Bank("<PresetCount>many</PresetCount>" + twoPresets), {}},
        {"a negative count", Bank("<PresetCount>-4</PresetCount>" + twoPresets), {}},
        // Three elements: the count and two presets.
        {"a huge count", Bank("<PresetCount>2147483647</PresetCount>" + twoPresets), {"A", "B", ""}},
        {"a count beyond the presets", Bank("<PresetCount>3</PresetCount>" + twoPresets), {"A", "B", ""}},
        {"an empty bank", Bank(""), {}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTestHome caseHome;
        WriteTextFile(caseHome.Join("factory.presets"), c.bank);
        CTestStaticSettings caseSettings(caseHome);
        CPluginInstance plugin(caseSettings, new CHalvex());
        EXPECT_EQ(Names(plugin->GetPresets()), c.names);
    }
}

TEST_F(PluginPresets, ApplyingABankPresetReadsItsWholeState)
{
    // Preset0 sets the name, the bypass, six input parameters and both MIDI defaults. Preset2 is
    // counted but has no element.
    WriteBank(Bank("<PresetCount>3</PresetCount>"
                   "<Preset0><version>2</version><progName>Crisp</progName><bypass>1</bypass><inputParams>"
                   "<paramCount>6</paramCount><param0>-6</param0><param1>1000</param1><param2>2</param2>"
                   "<param3>3</param3><param4>-3</param4><param5>6</param5></inputParams>"
                   "<MIDIInputDefault>0</MIDIInputDefault><MIDIOutputDefault>1</MIDIOutputDefault></Preset0>"
                   "<Preset1><progName>Other</progName></Preset1>"));
    CPluginInstance plugin(settings, new CHalvex());
    // Attached before applying; the last test below shows that without Attach, applying only
    // changes the name.
    plugin.Attach();
    plugin->SetProgramName("Mine");
    const std::string before = StateText(*plugin);

    // Preset2 is announced but missing: nothing changes.
    ASSERT_EQ(plugin->GetPresets().GetCount(), 3);
    plugin->GetPresets().GetAt(2).Apply();
    EXPECT_EQ(StateText(*plugin), before);

    plugin->GetPresets().GetAt(0).Apply();
    EXPECT_STREQ(plugin->GetProgramName(), "Crisp");
    // Param(0) is the bypass, taken from <bypass>1</bypass>. Parameters 1 to 6 come from param0 to
    // param5.
    EXPECT_EQ(plugin.Param(0).GetValue(), 1.0f);
    const float values[] = {-6.0f, 1000.0f, 2.0f, 3.0f, -3.0f, 6.0f};
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(plugin.Param(i + 1).GetValue(), values[i]) << i;
    }
    // MIDIInputDefault 0 turns the global MIDI input off.
    EXPECT_FALSE(plugin->GetUseGlobalMIDIInput().GetValue());
}

TEST_F(PluginPresets, ApplyingABuiltInRowSwitchesBypassOffAndWritesTheRow)
{
    CPluginInstance plugin(settings, new CHalvex());
    plugin.Attach();
    // The bypass is switched on first, so the test can show that applying the row switches it back
    // to 0.
    plugin.Param(0).SetValue(1.0f);

    // Row 3 is "Metal" in kHalvexRows.
    plugin->GetPresets().GetAt(3).Apply();

    EXPECT_EQ(plugin.Param(0).GetValue(), 0.0f);
    const float metal[] = {0.0f, 2400.0f, 5.0f, 5.0f, -3.0f, 4.0f};
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(plugin.Param(i + 1).GetValue(), metal[i]) << i;
    }
    EXPECT_STREQ(plugin->GetProgramName(), "Metal");
}

TEST_F(PluginPresets, BuiltInRowsOfOtherKindsSetRandomOrNoValues)
{
    // The first number of each row is its kind. The cases below expect kind 1 to draw random
    // values, kind 2 to set none and kind 0 to set fixed values. The last row has no name.
    auto* filter = new CFakeFilter(6, 0, 1, 1,
                                   {{1, "Random first", {1, 0, 0, 0, 0, 0}},
                                    {1, "Random short", {0, 1}},
                                    {2, "Unknown kind", {1, 1, 1, 1, 1, 1}},
                                    {0, "Short fixed", {0.5f}},
                                    {0, nullptr, {}}});
    CPluginInstance plugin(settings, filter);
    plugin.Attach();
    EXPECT_EQ(Names(plugin->GetPresets()),
              (CStrings{"Random first", "Random short", "Unknown kind", "Short fixed", ""}));

    struct SCase
    {
        int row;
        const char* programName;
        // The parameters the row may change.
        std::vector<int> changed;
    };
    // In a random row, a 1 marks which parameter is drawn: {1, 0, 0, 0, 0, 0} changes parameter 1
    // only, and {0, 1} changes parameter 2. The unknown kind changes none.
    const SCase cases[] = {{0, "Random first", {1}}, {1, "Random short", {2}}, {2, "Unknown kind", {}}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.programName);
        // Resets each parameter other than the bypass to 0.25 and zeroes its setCalls, so each
        // case counts only its own setter calls.
        for (int i = 1; i < plugin.ParamCount(); ++i)
        {
            plugin.Param(i).SetValue(0.25f);
            plugin.Param(i).setCalls = 0;
        }
        plugin.Param(0).SetValue(1.0f);

        plugin->GetPresets().GetAt(c.row).Apply();

        EXPECT_EQ(plugin.Param(0).GetValue(), 0.0f);
        EXPECT_STREQ(plugin->GetProgramName(), c.programName);
        for (int i = 1; i < plugin.ParamCount(); ++i)
        {
            const bool mayChange = std::find(c.changed.begin(), c.changed.end(), i) != c.changed.end();
            // Expects exactly one setter call for each parameter the row may change and none for
            // the others. Every value must stay within the parameter's min and max.
            EXPECT_EQ(plugin.Param(i).setCalls, mayChange ? 1 : 0) << i;
            const IConstParamInfo& info = plugin.Param(i).GetInfo();
            EXPECT_GE(plugin.Param(i).GetValue(), info.GetMin()) << i;
            EXPECT_LE(plugin.Param(i).GetValue(), info.GetMax()) << i;
        }
    }

    // A fixed row shorter than the parameters gives the rest 0; a row without a name empties the name.
    plugin->GetPresets().GetAt(3).Apply();
    // Row 3 gives 0.5 to parameter 1, and parameters 2 to 6 get 0.
    EXPECT_EQ(plugin.Param(1).GetValue(), 0.5f);
    EXPECT_EQ(plugin.Param(2).GetValue(), 0.0f);
    EXPECT_EQ(plugin.Param(6).GetValue(), 0.0f);
    plugin->GetPresets().GetAt(4).Apply();
    EXPECT_STREQ(plugin->GetProgramName(), "");
}

TEST_F(PluginPresets, BuiltInRowBeforeTheHostAttachesOnlyNamesTheProgram)
{
    CPluginInstance plugin(settings, new CHalvex());
    const std::string before = StateText(*plugin);

    plugin->GetPresets().GetAt(0).Apply();

    // Before Attach, the state differs only in the name. The written text's "User" is replaced by
    // the row's name.
    EXPECT_STREQ(plugin->GetProgramName(), "Guitar Speaker");
    std::string expected = before;
    expected.replace(expected.find("User"), 4, "Guitar Speaker");
    EXPECT_EQ(StateText(*plugin), expected);
}

TEST(RandomGenerator, DrawsAcrossTheRangeAndNeverOutsideIt)
{
    const CRandomGenerator generator;
    float lowest = 10.0f;
    float highest = -10.0f;
    for (int i = 0; i < 2000; ++i)
    {
        // Every draw must lie within -2 to 3, ends included.
        const float value = generator.GetRandomValue(-2.0f, 3.0f);
        ASSERT_GE(value, -2.0f);
        ASSERT_LE(value, 3.0f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    // 2000 uniform draws leave no tenth of the range empty at either end.
    EXPECT_LT(lowest, -1.5f);
    EXPECT_GT(highest, 2.5f);
    // A zero-width range gives its single value.
    EXPECT_EQ(generator.GetRandomValue(4.0f, 4.0f), 4.0f);
}

} // namespace
