// Tests of the GUI object's main menu as the pop-up stand-in shows it, and of the handlers behind it.
#include "SkinGUIFixture.h"

#include "datamodel/capture/CBool.h"
#include "gui/osx/DocumentOpener.h"
#include "platform/AppKit/NSMenu.h"
#include "plugin/midi/CMIDICCSetting.h"
#include "plugin/presets/IPreset.h"
#include "skin/model/TypedObjects.h"

#include <sys/stat.h>

#include <sstream>

namespace
{

using namespace ZindelTesting;
using Zindel::Audio::Plugin::CMIDICCSettings;

// A preset that counts how often it was applied.
class CCountingPreset : public Zindel::Audio::Plugin::IPreset
{
public:
    explicit CCountingPreset(const char* name) : m_name(name) {}
    const char* GetName() const override { return m_name.c_str(); }
    void Apply() const override { ++applied; }
    mutable int applied = 0;

private:
    std::string m_name;
};

class CPresetList : public Zindel::Audio::Plugin::IConstPresets
{
public:
    int GetCount() const override { return static_cast<int>(items.size()); }
    const Zindel::Audio::Plugin::IPreset& GetAt(int index) const override
    {
        return *items[static_cast<size_t>(index)];
    }
    std::vector<std::unique_ptr<CCountingPreset>> items;
};

// The data path with a manual file that may or may not exist.
class CManualDataPath : public CFakeDataPath
{
public:
    CManualDataPath(const CTempFolder& folder) : CFakeDataPath(folder), m_manual(folder.Join("manual.pdf")) {}
    const char* GetManualPath() const override { return m_manual.c_str(); }

private:
    std::string m_manual;
};

class MainMenu : public CSkinGUITest
{
protected:
    void SetUp() override
    {
        CSkinGUITest::SetUp();
        // Menus are reset before and after each test so that the shown-menu count and any scripted
        // choices never carry over from another test.
        ZindelAppKitResetMenus();
        for (const char* name : {"Flat", "Metal"})
        {
            presets.items.push_back(std::make_unique<CCountingPreset>(name));
        }
        // The record keeps pointers to these fixture members, which live until TearDown, so the
        // record can hand them out for the whole test.
        record().SetPresets(&presets);
        record().SetMIDIInputDefault(&inputDefault);
        record().SetMIDIOutputDefault(&outputDefault);
        record().SetAutomationOutputDefault(&automationDefault);
        SetGlobalSkin(WriteSkin("global.xml"));
    }
    void TearDown() override
    {
        ZindelAppKitResetMenus();
        // Clears any opener a test installed, so later tests do not run its script.
        Zindel::GUI::OSXGUIUtils::SetDocumentOpener(nullptr);
        CSkinGUITest::TearDown();
    }

    // Connects the record as it is now and opens the editor.
    void OpenEditor()
    {
        // The GUI sees the record as it is when this runs, which is why tests that change the
        // record afterwards call SetConnections again.
        gui->SetConnections(&record());
        ASSERT_TRUE(Open());
    }
    // Shows the menu, answering with the choice (null dismisses it).
    void ShowMenu(const char* choice = nullptr)
    {
        // Exactly one scripted answer is queued, and the next pop-up consumes it.
        ZindelAppKitScriptMenuChoices(&choice, 1);
        gui->ShowMenu();
    }

    // The last pop-up's items, one line each: depth as indentation, "-" for a separator, "[x]" for a
    // check mark, " (off)" for a disabled item and ">" for a submenu.
    static std::vector<std::string> ShownItems()
    {
        std::vector<std::string> lines;
        // A pop-up must have been shown first; the newest one sits at the count minus one.
        const NSUInteger menu = ZindelAppKitShownMenuCount() - 1;
        ZindelAppKitShownMenuItem item{};
        // Reads items by index until GetShownMenuItem reports that there are no more.
        for (NSUInteger i = 0; ZindelAppKitGetShownMenuItem(menu, i, &item); ++i)
        {
            // Each depth level adds two spaces, so a submenu entry at depth 1 becomes "  Flat".
            std::string line(2 * item.depth, ' ');
            if (item.separator)
            {
                lines.push_back(line + "-");
                continue;
            }
            // The parts are added in a fixed order: a checked, disabled "Use Global Skin" becomes
            // "[x] Use Global Skin (off)".
            line += item.state == NSOnState ? "[x] " : "";
            line += item.title != nullptr ? item.title : "";
            line += item.hasSubmenu ? ">" : "";
            line += item.enabled ? "" : " (off)";
            lines.push_back(line);
        }
        return lines;
    }

    // An opener that appends its argument to "opened" and exits with the status.
    std::string MakeOpener(int status)
    {
        // Status 0 and any other status use different file names, so a working opener and a
        // failing one can coexist in the folder; both append their first argument and a newline to
        // "opened".
        const std::string path = folder.Join(status == 0 ? "opener" : "failing");
        Write(status == 0 ? "opener" : "failing", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" +
                                                      folder.Join("opened") + "'\nexit " +
                                                      std::to_string(status) + "\n");
        // The script must be executable by the owner, or the opener cannot run it.
        chmod(path.c_str(), 0700);
        return path;
    }
    // Returns the whole "opened" file, one opened argument per line in call order.
    std::string Opened() const
    {
        std::ifstream file(folder.Join("opened"));
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    CPresetList presets;
    // The three default flags start false, so a test can see which ones the MIDI reset sets.
    Zindel::DataModel::CBool inputDefault{false};
    Zindel::DataModel::CBool outputDefault{false};
    Zindel::DataModel::CBool automationDefault{false};
};

TEST_F(MainMenu, ShowsItsItemsAsTheRecordAndTheSkinChoiceAllow)
{
    // With presets, a history manager, plug-in state and a manual file, every section appears;
    // Undo is enabled but Redo is not, and the global skin is checked and disabled because it is
    // already in use.
    const std::vector<std::string> full = {"Factory Presets>",
                                           "  Flat",
                                           "  Metal",
                                           "-",
                                           "Set Preset Skin...",
                                           "[x] Use Global Skin (off)",
                                           "-",
                                           "Undo",
                                           "Redo (off)",
                                           "-",
                                           "Load Preset...",
                                           "Save Preset...",
                                           "Preset Settings...",
                                           "Global Settings...",
                                           "-",
                                           "User Manual",
                                           "Check for Updates",
                                           "Get More Skins",
                                           "About"};
    // With no presets, history manager, plug-in state or manual, the preset submenu, Undo and
    // Redo, Load and Save, and User Manual all disappear, which leaves two separators in a row.
    const std::vector<std::string> bare = {
        "Set Preset Skin...", "Use Global Skin", "-",    "-", "Preset Settings...", "Global Settings...", "-",
        "Check for Updates",  "Get More Skins",  "About"};
    struct Case
    {
        const char* name;
        bool everything;
        std::vector<std::string> expected;
    };
    for (const Case& c : {Case{"every optional part", true, full}, Case{"none of them", false, bare}})
    {
        SCOPED_TRACE(c.name);
        // A new data path is made on each pass; the record is pointed back to null at the end of
        // the pass, before this object is destroyed.
        CManualDataPath manualPath(folder);
        if (c.everything)
        {
            Write("manual.pdf", "%PDF");
            record().SetDataPath(&manualPath);
            OpenEditor();
        }
        else
        {
            // Emptying the list is what removes the "Factory Presets" submenu in this case.
            presets.items.clear();
            record().SetHistoryManager(nullptr);
            record().SetPluginState(nullptr);
            record().SetDataPath(&manualPath);
            // The full case writes the manual first, so it has to be removed here for the item to
            // disappear.
            std::remove(folder.Join("manual.pdf").c_str());
            // A preset skin of its own: no check mark, and the item offers the way back.
            const std::string presetSkin = WriteSkin("preset.xml");
            OpenEditor();
            // Answers the file panel with the preset skin's path, so SetPresetSkin loads it.
            ScriptPanels({presetSkin.c_str()});
            gui->SetPresetSkin();
            ASSERT_FALSE(gui->IsUsingGlobalSkin());
        }
        ShowMenu();
        EXPECT_EQ(ShownItems(), c.expected);
        gui->Close();
        // The record must not keep a pointer to manualPath once this pass ends.
        record().SetDataPath(nullptr);
    }
}

// The snapshot before the preset keeps what the state held then, which changes from outside the editor may
// not have put into the history yet.
TEST_F(MainMenu, AChosenFactoryPresetAppliesOnceBetweenASnapshotBeforeAndOneAfterBeforeThePopupReturns)
{
    OpenEditor();
    std::vector<int> appliedAtSnapshots;
    // Each snapshot records how often "Metal" has been applied, so {0, 1} shows one snapshot
    // before Apply and one after it.
    history.onSave = [&] { appliedAtSnapshots.push_back(presets.items[1]->applied); };
    // A submenu item is chosen by its path of titles separated by "/".
    ShowMenu("Factory Presets/Metal");
    EXPECT_EQ(presets.items[0]->applied, 0);
    EXPECT_EQ(presets.items[1]->applied, 1);
    EXPECT_EQ(appliedAtSnapshots, (std::vector<int>{0, 1}));
    EXPECT_EQ(history.snapshots, 2);

    // Dismissed, or a choice of a disabled item: nothing runs.
    for (const char* choice : {static_cast<const char*>(nullptr), "Use Global Skin", "#1"})
    {
        ShowMenu(choice);
    }
    // Lets anything a choice posted run, so the counts below also rule out deferred work.
    RunUntilIdle();
    EXPECT_EQ(presets.items[1]->applied, 1);
    EXPECT_EQ(history.snapshots, 2);
    EXPECT_EQ(history.undos, 0);
}

TEST_F(MainMenu, PostedHistoryItemsRunAfterThePopup)
{
    OpenEditor();
    // Undo is posted rather than run inside the pop-up, so it has not happened yet when ShowMenu
    // returns.
    ShowMenu("Undo");
    EXPECT_EQ(history.undos, 0);
    RunUntilIdle();
    EXPECT_EQ(history.undos, 1);
}

TEST_F(MainMenu, FactoryPresetIndexesOutsideTheListDoNothing)
{
    // No editor is opened; ApplyFactoryPreset works from the connections alone.
    gui->SetConnections(&record());
    // -1 is below the list, 2 is one past its last index, and 1000 is far beyond it.
    for (int index : {-1, 2, 1000})
    {
        gui->ApplyFactoryPreset(index);
    }
    record().SetPresets(nullptr);
    // Reconnecting is needed for the GUI to see that the record now has no preset list, so index 0
    // has nothing to apply.
    gui->SetConnections(&record());
    gui->ApplyFactoryPreset(0);
    EXPECT_EQ(presets.items[0]->applied + presets.items[1]->applied, 0);
    // No snapshot was taken, so out-of-range and missing lists are rejected before the history is
    // touched.
    EXPECT_EQ(history.snapshots, 0);
}

// The global settings hold channel 7 on every input and 9 on every output; the preset others.
class MainMenuMIDIReset : public MainMenu
{
protected:
    void SetUp() override
    {
        MainMenu::SetUp();
        Zindel::Audio::Plugin::CAudioPluginDefaultSettings::CParamInfos inputs;
        Zindel::Audio::Plugin::CAudioPluginDefaultSettings::CParamInfos outputs;
        inputs.SetCount(2);
        outputs.SetCount(1);
        // Sets up two input slots and one output slot in the global settings before their CC lists
        // are filled.
        settings.InitDefaults(inputs, outputs);
        CMIDICCSettings global;
        global.SetCount(2);
        global.GetAt(0).SetChannel(7);
        global.GetAt(1).SetChannel(7);
        settings.SetInputCCSettings(global);
        // The same two-entry list is reused for the outputs with entry 0 changed to 9;
        // OutputChannel reads only entry 0.
        global.GetAt(0).SetChannel(9);
        settings.SetOutputCCSettings(global);
        // The preset's own channels are 2 and 3 on the inputs and 4 on the output, so the tests
        // can tell them apart from the global 7 and 9.
        plugin.MIDI().GetInputCCSettings().GetAt(0).SetChannel(2);
        plugin.MIDI().GetInputCCSettings().GetAt(1).SetChannel(3);
        plugin.MIDI().GetOutputCCSettings().GetAt(0).SetChannel(4);
    }
    int InputChannel(int index) { return plugin.MIDI().GetInputCCSettings().GetAt(index).GetChannel(); }
    int OutputChannel() { return plugin.MIDI().GetOutputCCSettings().GetAt(0).GetChannel(); }
};

TEST_F(MainMenuMIDIReset, CopiesTheGlobalMIDISettingsSetsBothFlagsBetweenASnapshotBeforeAndOneAfter)
{
    // Automation is disabled beforehand; the checks below show the reset leaves both the
    // automation settings and the automation flag alone.
    plugin.MIDI().GetAutomationSettings().GetAt(0).SetEnabled(false);
    gui->SetConnections(&record());
    std::vector<int> channelAtSnapshots;
    // Records input 0's channel at each snapshot: 2 before the copy and 7 after it.
    history.onSave = [&] { channelAtSnapshots.push_back(InputChannel(0)); };
    gui->ResetPresetMIDISettings();
    EXPECT_EQ(channelAtSnapshots, (std::vector<int>{2, 7}));
    EXPECT_EQ(InputChannel(0), 7);
    EXPECT_EQ(InputChannel(1), 7);
    EXPECT_EQ(OutputChannel(), 9);
    EXPECT_TRUE(inputDefault.GetValue());
    EXPECT_TRUE(outputDefault.GetValue());
    EXPECT_FALSE(automationDefault.GetValue());
    EXPECT_FALSE(plugin.MIDI().GetAutomationSettings().GetAt(0).IsEnabled());
    EXPECT_EQ(history.snapshots, 2);
}

TEST_F(MainMenuMIDIReset, DoesNothingWithoutAnyOfItsObjects)
{
    using Record = Zindel::Audio::Plugin::CGUIConnections;
    // Each case removes a single object, so a failure points to the one the reset checks.
    const std::vector<std::pair<const char*, void (*)(Record&)>> missing = {
        {"global settings", [](Record& r) { r.SetDefaultSettings(nullptr); }},
        {"MIDI controller", [](Record& r) { r.SetMIDIController(nullptr); }},
        {"input flag", [](Record& r) { r.SetMIDIInputDefault(nullptr); }},
        {"output flag", [](Record& r) { r.SetMIDIOutputDefault(nullptr); }},
    };
    for (const auto& [name, remove] : missing)
    {
        SCOPED_TRACE(name);
        Record partial;
        // Copying the full record first means that only the removed object is missing.
        partial.CopyFrom(&record());
        remove(partial);
        gui->SetConnections(&partial);
        gui->ResetPresetMIDISettings();
        // Unchanged channels, unset flags and no snapshots show that the missing object is
        // detected before anything is changed.
        EXPECT_EQ(InputChannel(0), 2);
        EXPECT_EQ(OutputChannel(), 4);
        EXPECT_FALSE(inputDefault.GetValue());
        EXPECT_FALSE(outputDefault.GetValue());
        EXPECT_EQ(history.snapshots, 0);
    }
    // Leaves the GUI with no pointer to the last partial record.
    gui->SetConnections(nullptr);
}

TEST_F(MainMenuMIDIReset, TheFlagsStaySetWhileTheSkinsProxiesCatchUp)
{
    // The skin binds controls to input 0's and output 0's channel parameters, so its proxies
    // follow those values.
    SetGlobalSkin(WriteSkin("midi.xml", 60, 40,
                            R"(<INVISIBLE_PARAM_BUTTON param_id="midi.input0.channel"/>)"
                            R"(<INVISIBLE_PARAM_BUTTON param_id="midi.output0.channel"/>)"));
    gui->SetConnections(&record());
    CVirtualTime time;
    ASSERT_TRUE(Open());
    gui->ResetPresetMIDISettings();
    // Gives the skin's parameter proxies time to pick up the new channels; the flags must still be
    // set afterwards, so the proxies' own updates do not clear them.
    RunFor(100);
    auto* channel = Zindel::SkinEngine::GetTypedObject<Zindel::SkinEngine::TParam>(
        gui->GetSkinWindow().GetSkinData().GetSkinModel().GetObjectsDictionary(), "midi.input0.channel",
        false);
    ASSERT_NE(channel, nullptr);
    // 7 is the global input channel, which the reset copied into the preset.
    EXPECT_EQ(channel->GetValue(), 7.0f);
    EXPECT_TRUE(inputDefault.GetValue());
    EXPECT_TRUE(outputDefault.GetValue());
}

TEST_F(MainMenu, OpensTheManualAndTheMakersPagesWithTheOpener)
{
    CManualDataPath manualPath(folder);
    record().SetDataPath(&manualPath);
    gui->SetConnections(&record());
    Zindel::GUI::OSXGUIUtils::SetDocumentOpener(MakeOpener(0).c_str());
    gui->OpenManual();
    gui->CheckForUpdates();
    gui->GetMoreSkins();
    // The three arguments appear in call order: the manual's file path, then the two pages.
    EXPECT_EQ(Opened(), folder.Join("manual.pdf") + "\nhttp://maker.example/?plugin\n" +
                            "http://maker.example/Skins/?plugin\n");

    // An opener that fails, or no address to open, shows nothing.
    std::remove(folder.Join("opened").c_str());
    // The failing script still appends before it exits with status 3, so its one call shows in
    // "opened".
    Zindel::GUI::OSXGUIUtils::SetDocumentOpener(MakeOpener(3).c_str());
    gui->CheckForUpdates();
    record().SetProductInfo(nullptr);
    record().SetDataPath(nullptr);
    gui->SetConnections(&record());
    // With no product info and no data path, neither GetMoreSkins nor OpenManual has anything to
    // pass to the opener.
    gui->GetMoreSkins();
    gui->OpenManual();
    EXPECT_EQ(Opened(), "http://maker.example/?plugin\n");
    // A failing opener does not produce an alert either.
    EXPECT_TRUE(Alerts().empty());
}

} // namespace
