// Tests of the GUI object's preset and global settings dialogs run modally: what "Ok" writes back, and
// that every other answer, or a record without what the dialog needs, changes nothing.
#include "SkinGUIFixture.h"

#include "datamodel/capture/CBool.h"
#include "graphics/CFont.h"
#include "gui/CWindowRoot.h"
#include "plugin/midi/CMIDICCSetting.h"
#include "plugin_gui/CPluginSettingsDialog.h"
#include "skin/widgets/CGUISysParamCheckBox.h"
#include "skin/widgets/CGUISysParamTextEditBox.h"
#include "support/KeyTyping.h"
#include "support/Listener.h"
#include "support/ModalScript.h"

#include <sys/stat.h>

#include <functional>
#include <utility>

namespace
{

using namespace ZindelTesting;
using Zindel::Audio::Plugin::CMIDICCSettings;
using Zindel::Audio::Plugin::CPluginSettingsDialog;
using Zindel::DataModel::GUIWidgets::CGUISysParamCheckBox;
using Zindel::DataModel::GUIWidgets::CGUISysParamTextEditBox;

void PerformClick(id view)
{
    ZindelSend<void>(view, sel_registerName("performClick:"), (id)nil);
}

// The plug-in has three inputs and one output, with MIDI settings for two inputs and the output. The
// preset's input channels are 2 and 3, its output channel 4 and its automation on; the global settings
// hold channel 7 on every input, 9 on the output and automation off. Every use-global flag starts clear,
// the GUI shows the global skin.
class SettingsEditing : public CSkinGUITest
{
protected:
    void SetUp() override
    {
        // The default font that the dialog's panes use and its caches are made once per process.
        Zindel::Graphics::CFont::GetDefaultFont();
        CSkinGUITest::SetUp();
        record().SetMIDIInputDefault(&inputDefault);
        record().SetMIDIOutputDefault(&outputDefault);
        record().SetAutomationOutputDefault(&automationDefault);
        Zindel::Audio::Plugin::CAudioPluginDefaultSettings::CParamInfos inputs;
        Zindel::Audio::Plugin::CAudioPluginDefaultSettings::CParamInfos outputs;
        inputs.SetCount(3);
        outputs.SetCount(1);
        settings.InitDefaults(inputs, outputs);
        globalSkin = WriteSkin("global.xml");
        otherSkin = WriteSkin("other.xml", 80, 50);
    }

    // The settings, flags and counts as described above, and a new GUI object opened in the harness.
    void Prepare()
    {
        CMIDICCSettings global;
        global.SetCount(3);
        for (int i = 0; i < 3; ++i)
        {
            global.GetAt(i).SetChannel(7);
        }
        settings.SetInputCCSettings(global);
        global.SetCount(1);
        global.GetAt(0).SetChannel(9);
        settings.SetOutputCCSettings(global);
        Zindel::Audio::Plugin::CAutomationSettings automation;
        automation.SetCount(1);
        automation.GetAt(0).SetEnabled(false);
        settings.SetAutomationSettings(automation);
        SetGlobalSkin(globalSkin);
        plugin.MIDI().GetInputCCSettings().GetAt(0).SetChannel(2);
        plugin.MIDI().GetInputCCSettings().GetAt(1).SetChannel(3);
        plugin.MIDI().GetOutputCCSettings().GetAt(0).SetChannel(4);
        plugin.MIDI().GetAutomationSettings().GetAt(0).SetEnabled(true);
        for (Zindel::DataModel::CBool* flag : {&inputDefault, &outputDefault, &automationDefault})
        {
            flag->SetValue(false);
        }
        history.snapshots = 0;
        gui.reset();
        gui = std::make_unique<Zindel::Audio::Plugin::CAudioPluginSkinGUI>();
        gui->SetConnections(&record());
        ASSERT_TRUE(Open());
        ASSERT_STREQ(gui->GetSkinPath(), globalSkin.c_str());
        std::remove(folder.Join("global.pref").c_str());
    }

    // Runs the handler; at the start of the modal run the step gets the dialog shown.
    void RunDialog(void (Zindel::Audio::Plugin::CAudioPluginSkinGUI::*handler)(),
                   const std::function<void(CPluginSettingsDialog&)>& step)
    {
        const CModalScript script(
            [&](id window, NSUInteger pass)
            {
                // The file panel that a step opens is shown to the hook too; only the dialog is stepped.
                auto* dialog =
                    dynamic_cast<CPluginSettingsDialog*>(Zindel::GUI::CWindowRoot::FromSystemHandle(window));
                if (dialog != nullptr && pass == 0)
                {
                    step(*dialog);
                }
            });
        (gui.get()->*handler)();
    }

    int PresetInputChannel(int index) { return plugin.MIDI().GetInputCCSettings().GetAt(index).GetChannel(); }
    int GlobalInputChannel(int index) const
    {
        CMIDICCSettings global;
        global.SetCount(3);
        settings.GetInputCCSettings(global);
        return global.GetAt(index).GetChannel();
    }
    bool GlobalAutomation() const
    {
        Zindel::Audio::Plugin::CAutomationSettings automation;
        automation.SetCount(1);
        settings.GetAutomationSettings(automation);
        return automation.GetAt(0).IsEnabled();
    }
    bool GlobalFileSaved() const
    {
        struct stat info
        {
        };
        return stat(folder.Join("global.pref").c_str(), &info) == 0;
    }

    Zindel::DataModel::CBool inputDefault{false};
    Zindel::DataModel::CBool outputDefault{false};
    Zindel::DataModel::CBool automationDefault{false};
    std::string globalSkin;
    std::string otherSkin;
};

// Edits every tab: in the preset dialog it also unchecks "Use global skin" and checks "Use global setting"
// of MIDI Output; then row 1's input channel becomes 11, automation of the output is switched off (preset)
// or on (global), and the skin path becomes other.xml through the file dialog.
void EditEveryTab(CPluginSettingsDialog& dialog, bool presetMode, const std::string& skinPath)
{
    const size_t first = presetMode ? 1 : 0;
    if (presetMode)
    {
        PerformClick(static_cast<id>(dialog.GetSkinPane().GetFlagBox()->GetSystemHandle()));
        PerformClick(static_cast<id>(dialog.GetOutputPane().GetControls().at(0)->GetSystemHandle()));
    }
    auto& channel =
        dynamic_cast<CGUISysParamTextEditBox&>(*dialog.GetInputPane().GetControls().at(first + 3 + 5));
    channel.GetControl().SetValue("11");
    // The automation pane's check boxes: the use-global box (preset only), "All Parameters ", the row.
    const id boxes =
        ZindelSend<id>(static_cast<id>(dialog.GetAutomationPane().GetBackground().GetSystemHandle()),
                       sel_registerName("subviews"));
    const auto count = ZindelSend<NSUInteger>(boxes, sel_registerName("count"));
    ASSERT_EQ(count, first + 2);
    PerformClick(ZindelSend<id>(boxes, sel_registerName("objectAtIndex:"), count - 1));
    const char* answers[] = {skinPath.c_str()};
    ZindelAppKitScriptPanelAnswers(answers, 1);
    dialog.GetSkinPane().Browse();
}

TEST_F(SettingsEditing, OkWritesTheEditedCopiesBackAndCancelLeavesEverythingAsItWas)
{
    using Handler = void (Zindel::Audio::Plugin::CAudioPluginSkinGUI::*)();
    const Handler preset = &Zindel::Audio::Plugin::CAudioPluginSkinGUI::EditPresetSettings;
    const Handler global = &Zindel::Audio::Plugin::CAudioPluginSkinGUI::EditGlobalSettings;
    struct Case
    {
        const char* name;
        bool presetMode;
        bool edit;
        bool ok;
        // What the preset holds afterwards.
        int presetChannel1;
        int presetOutputChannel;
        bool presetAutomation;
        bool outputFlag;
        bool usesGlobalSkin;
        bool otherSkinShown;
        // What the global settings hold afterwards.
        int globalChannel1;
        bool globalAutomation;
        bool globalSkinIsOther;
        bool globalSaved;
        int snapshots;
        int stateEvents;
    };
    const Case cases[] = {
        {"preset, edited, Ok", true, true, true, 11, 9, false, true, false, true, 7, false, false, false, 1,
         1},
        {"preset, edited, Cancel", true, true, false, 3, 4, true, false, true, false, 7, false, false, false,
         0, 0},
        // An unchanged dialog still commits: a snapshot is asked for and the state is announced, but the
        // skin is not loaded again.
        {"preset, unchanged, Ok", true, false, true, 3, 4, true, false, true, false, 7, false, false, false,
         1, 1},
        // The preset shows the global skin, so the new global skin is loaded, with a snapshot.
        {"global, edited, Ok", false, true, true, 3, 4, true, false, true, true, 11, true, true, true, 1, 0},
        {"global, edited, Cancel", false, true, false, 3, 4, true, false, true, false, 7, false, false, false,
         0, 0},
        // The global file is saved even when nothing changed.
        {"global, unchanged, Ok", false, false, true, 3, 4, true, false, true, false, 7, false, false, true,
         0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Prepare();
        int stateEvents = 0;
        CListener onState([&] { ++stateEvents; });
        gui->GetStateChangedEvent().Connect(onState);
        int skinLoads = 0;
        CListener onLoaded([&] { ++skinLoads; });
        gui->GetSkinWindow().GetLoadedChangedEvent().Connect(onLoaded);

        RunDialog(c.presetMode ? preset : global,
                  [&](CPluginSettingsDialog& dialog)
                  {
                      if (c.edit)
                      {
                          EditEveryTab(dialog, c.presetMode, otherSkin);
                      }
                      (c.ok ? dialog.GetOkButton() : dialog.GetCancelButton()).PerformClick();
                  });

        EXPECT_EQ(PresetInputChannel(0), 2);
        EXPECT_EQ(PresetInputChannel(1), c.presetChannel1);
        EXPECT_EQ(plugin.MIDI().GetOutputCCSettings().GetAt(0).GetChannel(), c.presetOutputChannel);
        EXPECT_EQ(plugin.MIDI().GetAutomationSettings().GetAt(0).IsEnabled(), c.presetAutomation);
        EXPECT_FALSE(inputDefault.GetValue());
        EXPECT_EQ(outputDefault.GetValue(), c.outputFlag);
        EXPECT_FALSE(automationDefault.GetValue());
        EXPECT_EQ(gui->IsUsingGlobalSkin(), c.usesGlobalSkin);
        const std::string shown = c.otherSkinShown ? otherSkin : globalSkin;
        EXPECT_EQ(gui->GetSkinPath(), shown);
        EXPECT_EQ(gui->GetSkinWindow().GetSkinFile(), shown);
        EXPECT_EQ(skinLoads > 0, c.otherSkinShown) << "the skin is loaded again only for a new path";

        EXPECT_EQ(GlobalInputChannel(0), 7);
        EXPECT_EQ(GlobalInputChannel(1), c.globalChannel1);
        EXPECT_EQ(GlobalAutomation(), c.globalAutomation);
        EXPECT_EQ(StoredGlobalSkin(), c.globalSkinIsOther ? otherSkin : globalSkin);
        EXPECT_EQ(GlobalFileSaved(), c.globalSaved);
        EXPECT_EQ(history.snapshots, c.snapshots);
        EXPECT_EQ(stateEvents, c.stateEvents);

        gui->GetSkinWindow().GetLoadedChangedEvent().Disconnect(onLoaded);
        gui->GetStateChangedEvent().Disconnect(onState);
    }
}

} // namespace

namespace
{

// The user types a channel into a row of the MIDI Input tab and clicks a button without ending the edit
// first: Ok keeps the typed channel, clamped to the box's range; Cancel keeps nothing.
TEST_F(SettingsEditing, OkWritesTheChannelStillBeingTypedAndCancelDropsIt)
{
    for (const auto& [ok, stored] : {std::pair{true, 16}, std::pair{false, 3}})
    {
        SCOPED_TRACE(ok ? "Ok" : "Cancel");
        Prepare();
        RunDialog(&Zindel::Audio::Plugin::CAudioPluginSkinGUI::EditPresetSettings,
                  [ok = ok](CPluginSettingsDialog& dialog)
                  {
                      auto& channel = dynamic_cast<CGUISysParamTextEditBox&>(
                          *dialog.GetInputPane().GetControls().at(1 + 3 + 5));
                      // The tabs after the skin tab: MIDI Input first.
                      const id tabs = static_cast<id>(dialog.GetTabWidget().GetSystemHandle());
                      ZindelSend<void>(
                          tabs, sel_registerName("selectTabViewItem:"),
                          ZindelSend<id>(tabs, sel_registerName("tabViewItemAtIndex:"), NSInteger{1}));
                      channel.SelectAll();
                      TypeInto(static_cast<id>(dialog.GetSystemHandle()), "99");
                      (ok ? dialog.GetOkButton() : dialog.GetCancelButton()).PerformClick();
                  });
        EXPECT_EQ(PresetInputChannel(1), stored);
        EXPECT_EQ(PresetInputChannel(0), 2);
    }
}

TEST_F(SettingsEditing, ARecordWithoutWhatTheDialogNeedsShowsNoDialog)
{
    using Record = Zindel::Audio::Plugin::CGUIConnections;
    using Handler = void (Zindel::Audio::Plugin::CAudioPluginSkinGUI::*)();
    const Handler preset = &Zindel::Audio::Plugin::CAudioPluginSkinGUI::EditPresetSettings;
    const Handler global = &Zindel::Audio::Plugin::CAudioPluginSkinGUI::EditGlobalSettings;
    const struct
    {
        const char* missing;
        void (*remove)(Record&);
        std::vector<Handler> handlers;
    } cases[] = {
        {"MIDI controller", [](Record& r) { r.SetMIDIController(nullptr); }, {preset, global}},
        {"global settings", [](Record& r) { r.SetDefaultSettings(nullptr); }, {preset, global}},
        {"input flag", [](Record& r) { r.SetMIDIInputDefault(nullptr); }, {preset}},
        {"output flag", [](Record& r) { r.SetMIDIOutputDefault(nullptr); }, {preset}},
        {"automation flag", [](Record& r) { r.SetAutomationOutputDefault(nullptr); }, {preset}},
        {"input parameters", [](Record& r) { r.SetInputParams(nullptr); }, {preset}},
        {"output parameters", [](Record& r) { r.SetOutputParams(nullptr); }, {preset}},
    };
    Prepare();
    // A dialog shown by mistake is closed at once rather than waited for.
    const CModalScript closeAny([](id window, NSUInteger)
                                { ZindelSend<void>(window, sel_registerName("close")); });
    const NSUInteger runs = ZindelAppKitModalRunCount();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.missing);
        Record partial;
        partial.CopyFrom(&record());
        c.remove(partial);
        gui->SetConnections(&partial);
        for (const Handler handler : c.handlers)
        {
            (gui.get()->*handler)();
        }
        EXPECT_EQ(ZindelAppKitModalRunCount(), runs);
        EXPECT_EQ(PresetInputChannel(1), 3);
        EXPECT_EQ(GlobalInputChannel(1), 7);
        EXPECT_EQ(history.snapshots, 0);
    }
    gui->SetConnections(nullptr);
}

} // namespace
