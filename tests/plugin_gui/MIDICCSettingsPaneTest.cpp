// Tests of the MIDI CC settings tab built in a window: its table, the all-rows row, learning, the
// use-global flag, the range texts, typed input and its teardown.
#include "plugin_gui/CMIDICCSettingsPane.h"

#include "core/timers/CManualTimerProvider.h"
#include "datamodel/capture/CBool.h"
#include "gui/CTextLightWidget.h"
#include "platform/AppKit/AppKit.h"
#include "platform/AppKit/NSTextField.h"
#include "plugin/midi/CConstMIDICCMessageTimerProxy.h"
#include "plugin/midi/CMIDICCMessage.h"
#include "plugin/midi/CMIDICCSetting.h"
#include "skin/widgets/CGUIParamTextControl.h"
#include "skin/widgets/CGUISysParamCheckBox.h"
#include "skin/widgets/CGUISysParamDropDownList.h"
#include "skin/widgets/CGUISysParamTextEditBox.h"
#include "support/FakeRoots.h"
#include "support/Listener.h"
#include "support/ObjCMessages.h"
#include "support/PluginConnectionsFixture.h"
#include "support/WindowHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using Zindel::Audio::Plugin::CMIDICCMessage;
using Zindel::Audio::Plugin::CMIDICCSettings;
using Zindel::Audio::Plugin::CMIDICCSettingsPane;
using Zindel::DataModel::GUIWidgets::CGUIParamTextControl;
using Zindel::DataModel::GUIWidgets::CGUISysParamCheckBox;
using Zindel::DataModel::GUIWidgets::CGUISysParamDropDownList;
using Zindel::DataModel::GUIWidgets::CGUISysParamTextEditBox;
using Zindel::DataModel::Objects::EParamValueCurve;
using Zindel::GUI::CWidget;
using Zindel::GUI::ILightWidget;

namespace
{

// The native controls of one parameter row, in the order the pane makes them.
struct SRow
{
    // These point into the pane's control list and are filled by Row through dynamic_cast. A null
    // field means the control at that index is not of the expected type.
    CGUISysParamTextEditBox* channel;
    CGUISysParamTextEditBox* cc;
    CGUISysParamCheckBox* enable;
    CGUISysParamCheckBox* learn;
    CGUISysParamDropDownList* response;
};

// A pane over `rows` settings and parameters "Gain" (dB, -24 to 24) and "Q" (no unit, 0.1 to 10) in turn,
// a last message behind a timer proxy, shown in a window.
class MIDICCSettingsPane : public ::testing::Test
{
protected:
    // Every setting starts at channel 3, CC 20+i, curve 2 and range -1 to 1, so tests can tell
    // untouched settings from written ones. Parameters alternate between Gain (even index) and Q
    // (odd index), each named with its index: Gain0, Q1, Gain2. Parameters are appended, so a test
    // that builds twice resets m_params first.
    void Build(int settings, int params, bool output, bool withFlag)
    {
        m_settings.SetCount(settings);
        for (int i = 0; i < settings; ++i)
        {
            auto& s = Setting(i);
            s.SetChannel(3);
            s.SetNumber(20 + i);
            s.SetCurve(static_cast<EParamValueCurve>(2));
            s.SetMin(-1.0f);
            s.SetMax(1.0f);
        }
        for (int i = 0; i < params; ++i)
        {
            auto& info = m_params.Add().GetParamInfo();
            const bool gain = i % 2 == 0;
            info.SetName((std::string(gain ? "Gain" : "Q") + std::to_string(i)).c_str());
            info.SetUnit(gain ? "dB" : "");
            info.SetMin(gain ? -24.0f : 0.1f);
            info.SetMax(gain ? 24.0f : 10.0f);
        }
        // The optional flag decides whether a use-global box comes first. Through First(), that
        // shifts every control index by one.
        m_pane = std::make_unique<CMIDICCSettingsPane>(m_proxy, m_params, m_settings,
                                                       withFlag ? &m_flag : nullptr);
        m_pane->SetOutput(output);
        m_pane->SetSize(Zindel::Core::C2DSize(665, 510));
        m_window.SetSystemHandle(m_harness.Window());
        // An ASSERT inside a void helper returns only from Build, and the test goes on after it.
        ASSERT_TRUE(m_pane->CreateInWindow(m_window));
        m_withFlag = withFlag;
    }
    // Detaches the content widget before destroying the pane, then drops the window handle. Tests
    // that rebuild call it between cases, and gtest calls it again after the test.
    void TearDown() override
    {
        m_window.SetContentWidget(nullptr, false);
        m_pane.reset();
        m_window.SetSystemHandle(nullptr);
    }

    Zindel::Audio::Plugin::IMIDICCSetting& Setting(int i) { return m_settings.GetAt(i); }
    // at() throws on an index past the end, so a miscounted layout fails instead of reading stray
    // memory.
    CWidget& Control(int index) const { return *m_pane->GetControls().at(static_cast<size_t>(index)); }
    // When a flag is present, control 0 is the use-global box, and the table's controls start at
    // 1.
    int First() const { return m_withFlag ? 1 : 0; }
    CGUISysParamTextEditBox& AllChannel() const
    {
        return dynamic_cast<CGUISysParamTextEditBox&>(Control(First()));
    }
    CGUISysParamCheckBox& AllEnable() const
    {
        return dynamic_cast<CGUISysParamCheckBox&>(Control(First() + 1));
    }
    CGUISysParamDropDownList& AllResponse() const
    {
        return dynamic_cast<CGUISysParamDropDownList&>(Control(First() + 2));
    }
    // The layout is an optional use-global box, three all-rows controls, then five controls per
    // row. For example, with a flag, row 1 starts at 1 + 3 + 5 = 9.
    SRow Row(int i) const
    {
        const int at = First() + 3 + 5 * i;
        return {dynamic_cast<CGUISysParamTextEditBox*>(&Control(at)),
                dynamic_cast<CGUISysParamTextEditBox*>(&Control(at + 1)),
                dynamic_cast<CGUISysParamCheckBox*>(&Control(at + 2)),
                dynamic_cast<CGUISysParamCheckBox*>(&Control(at + 3)),
                dynamic_cast<CGUISysParamDropDownList*>(&Control(at + 4))};
    }
    // Sends the begin, select and end calls that the list's events handler receives, in the same
    // order a user choice produces them.
    static void Choose(CGUISysParamDropDownList& list, int index)
    {
        list.GetEventsHandler().OnSelectionBegin();
        list.GetEventsHandler().OnItemSelected(index);
        list.GetEventsHandler().OnSelectionEnd();
    }
    // The native button's own click: an enabled button advances its state and reports it.
    static void Click(CGUISysParamCheckBox& box)
    {
        // The sender is nil. A disabled button does nothing, which the use-global test relies on.
        ZindelSend<void>(static_cast<id>(box.GetSystemHandle()), sel_registerName("performClick:"), (id)nil);
    }

    // The light widgets on the background, in the order they were added.
    std::vector<ILightWidget*> Children() const
    {
        std::vector<ILightWidget*> children;
        std::unique_ptr<Zindel::Containers::TI2WaysIterator<ILightWidget>> it(
            m_pane->GetBackground().GetLightWidget()->CreateChildrenIterator());
        for (it->First(); !it->IsDone(); it->Next())
        {
            children.push_back(it->GetCurrent());
        }
        return children;
    }
    // Keeps only the text widgets, so headers and parameter names come out in the order they were
    // added.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (ILightWidget* child : Children())
        {
            if (auto* text = dynamic_cast<Zindel::GUI::LightWidgets::CTextLightWidget*>(child))
            {
                texts.emplace_back(text->GetText().GetValue());
            }
        }
        return texts;
    }
    // Collects the Min and Max displays, two per row: min first, then max.
    std::vector<CGUIParamTextControl*> Bounds() const
    {
        std::vector<CGUIParamTextControl*> bounds;
        for (ILightWidget* child : Children())
        {
            if (auto* control = dynamic_cast<CGUIParamTextControl*>(child))
            {
                bounds.push_back(control);
            }
        }
        return bounds;
    }

    // The window is larger than the pane's 665 by 510 size, so the whole pane fits in the window.
    ZindelTesting::CWindowHarness m_harness{NSSize{700, 560}};
    ZindelTesting::CFakeWindow m_window;
    // A manual timer provider lets tests decide when the proxy ticks. m_message and m_timers are
    // declared before m_proxy, so they exist when m_proxy is constructed over them.
    Zindel::System::CManualTimerProvider m_timers;
    CMIDICCMessage m_message;
    Zindel::Audio::Plugin::CConstMIDICCMessageTimerProxy m_proxy{m_message, m_timers};
    ZindelTesting::CFakeOutputParams m_params;
    CMIDICCSettings m_settings;
    Zindel::DataModel::CBool m_flag{false};
    bool m_withFlag = false;
    // Declared last, so when the fixture is destroyed the pane goes before the objects it was
    // built over.
    std::unique_ptr<CMIDICCSettingsPane> m_pane;
};

} // namespace

TEST_F(MIDICCSettingsPane, HeaderAndChannelRangeFollowTheOutputFlag)
{
    struct SCase
    {
        bool output;
        const char* range;
        const char* allChannel;
        float low;
    };
    // Output mode changes the channel range text, the all-rows channel value and the channel
    // parameter's minimum and default, all from 0 to 1.
    for (const SCase& c : {SCase{false, "(0-16)", "0", 0.0f}, SCase{true, "(1-16)", "1", 1.0f}})
    {
        SCOPED_TRACE(c.range);
        // Build recreates the pane and appends parameters, so both are cleared first.
        TearDown();
        m_params = {};
        Build(1, 1, c.output, false);
        const std::vector<std::string> expected = {"Parameter Name",  "Channel", c.range,    "CC",  "(0-127)",
                                                   "Enable",          "MIDI",    "Response", "Min", "Max",
                                                   "All Parameters ", "Gain0"};
        EXPECT_EQ(Texts(), expected);
        // The all-rows channel shows the low end of the range.
        EXPECT_STREQ(AllChannel().GetControl().GetValue(), c.allChannel);
        const auto& info = Row(0).channel->GetControl().GetParam().GetInfo();
        EXPECT_EQ(info.GetMin(), c.low);
        EXPECT_EQ(info.GetMax(), 16.0f);
        EXPECT_EQ(info.GetDefault(), c.low);
        // Only the channel, the enable box and the response list act on all rows: no CC box there.
        EXPECT_EQ(m_pane->GetControls().size(), 3u + 5u);
    }
}

TEST_F(MIDICCSettingsPane, ControlsHaveTheirSizesFontsAndLook)
{
    Build(1, 1, false, false);
    const SRow row = Row(0);
    EXPECT_EQ(row.channel->GetSize(), Zindel::Core::C2DSize(30, 20));
    EXPECT_EQ(row.cc->GetSize().height, 20);
    // Each box shows its largest value whole, the caret after it: 16 fits in 30 points, 127 needs more.
    for (const auto& [box, largest] :
         {std::pair<CGUISysParamTextEditBox*, const char*>{row.channel, "16"}, {row.cc, "127"}})
    {
        SCOPED_TRACE(largest);
        // Sets the largest value so the field's fitting width can be compared with its frame.
        box->GetControl().SetValue(largest);
        const auto field = static_cast<id>(box->GetSystemHandle());
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(ZindelTesting::Text(ZindelTesting::Send<id>(field, "stringValue")), largest);
        EXPECT_LE(ZindelTesting::Send<NSSize>(field, "fittingSize").width,
                  ZindelTesting::Send<NSRect>(field, "frame").size.width);
    }
    EXPECT_EQ(row.response->GetSize(), Zindel::Core::C2DSize(72, 22));
    EXPECT_EQ(row.learn->GetSize(), Zindel::Core::C2DSize(60, 25));
    EXPECT_TRUE(row.learn->HasPushButtonLook());
    EXPECT_STREQ(row.learn->GetTitle().GetCString(), "Learn");
    ASSERT_NE(row.response->GetFont(), nullptr);
    EXPECT_EQ(row.response->GetFont()->GetHeight(), 14);
    EXPECT_EQ(row.response->GetItemsCount(), CMIDICCSettingsPane::kResponseCount);

    // Every text is checked for height and italics. Only the texts named in the two lists are
    // checked for weight: 700 for titles, anything else for plain texts.
    for (ILightWidget* child : Children())
    {
        auto* text = dynamic_cast<Zindel::GUI::LightWidgets::CTextLightWidget*>(child);
        if (text == nullptr)
        {
            continue;
        }
        const std::string value = text->GetText().GetValue();
        const auto& font = text->GetGraphics().GetFont();
        SCOPED_TRACE(value);
        EXPECT_EQ(font.GetHeight(), 14);
        const bool title = value == "Parameter Name" || value == "Channel" || value == "MIDI" ||
                           value == "All Parameters " || value == "Max";
        const bool plain = value == "(0-16)" || value == "(0-127)" || value == "Gain0";
        if (title)
        {
            EXPECT_EQ(font.GetWeight(), 700);
        }
        if (plain)
        {
            EXPECT_NE(font.GetWeight(), 700);
        }
        // Only "All Parameters " (with its trailing space) is italic.
        EXPECT_EQ(font.IsItalic(), value == "All Parameters ");
    }
    m_harness.DumpIfRequested("table");
}

// The all-rows controls write to the rows only when their value changes, so building and choosing
// the value already shown leave every row alone.
TEST_F(MIDICCSettingsPane, AllParametersRowPushesOnlyChangesIntoEveryRow)
{
    Build(3, 3, false, false);
    // Building and switching the links on left every row as it was.
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(Setting(i).GetChannel(), 3);
        EXPECT_FALSE(Setting(i).IsEnabled());
        EXPECT_EQ(static_cast<int>(Setting(i).GetCurve()), 2);
    }
    EXPECT_FALSE(AllEnable().IsChecked());

    // Choosing "Linear", which the list already shows, pushes nothing.
    Choose(AllResponse(), 6);
    // If the all-rows list had pushed a choice, row 1 would no longer hold the curve Build gave
    // it.
    EXPECT_EQ(static_cast<int>(Setting(1).GetCurve()), 2);

    // Three changes in a row: channel 5, the enable box from unchecked to checked, and a list
    // choice different from what it shows.
    AllChannel().GetControl().SetValue("5");
    Click(AllEnable());
    Choose(AllResponse(), 9);
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(Setting(i).GetChannel(), 5);
        EXPECT_STREQ(Row(i).channel->GetControl().GetValue(), "5");
        EXPECT_TRUE(Setting(i).IsEnabled());
        EXPECT_TRUE(Row(i).enable->IsChecked());
        EXPECT_EQ(static_cast<int>(Setting(i).GetCurve()), 9);
        // The all-rows row has no CC box, so each CC keeps its 20+i.
        EXPECT_EQ(Setting(i).GetNumber(), 20 + i) << "a CC is entered per row only";
    }

    // A row's own list: "Slow 2" is curve 9, the others follow their index.
    Choose(*Row(1).response, 12);
    EXPECT_EQ(static_cast<int>(Setting(1).GetCurve()), 12);
    Choose(*Row(1).response, 9);
    EXPECT_EQ(Setting(1).GetCurve(), EParamValueCurve(9));
    EXPECT_STREQ(CMIDICCSettingsPane::kResponseNames[9], "Slow 2");
}

// Clicking Learn reads the message at once. Later messages arrive only on a timer tick, and
// switching another row on switches the learning row off.
TEST_F(MIDICCSettingsPane, LearnTakesTheLastMessageInOneRowAtATime)
{
    Build(6, 6, false, false);
    // Before any control change the row takes the message's initial fields.
    Click(*Row(0).learn);
    // Nothing has been set on the message yet, so the row takes channel 0 and CC 0.
    EXPECT_EQ(Setting(0).GetChannel(), 0);
    EXPECT_EQ(Setting(0).GetNumber(), 0);
    // Switches row 0 off again before row 3 learns.
    Click(*Row(0).learn);

    m_message.SetChannel(7);
    m_message.SetController(11);
    Click(*Row(3).learn);
    EXPECT_EQ(Setting(3).GetChannel(), 7) << "switching Learn on reads the message itself";
    EXPECT_EQ(Setting(3).GetNumber(), 11);

    // A later message reaches the learning row on the proxy's tick, not before.
    m_message.SetController(12);
    EXPECT_EQ(Setting(3).GetNumber(), 11);
    m_timers.Fire();
    EXPECT_EQ(Setting(3).GetNumber(), 12);

    // Switching row 5 on clears row 3's Learn, and row 5 at once takes the message as it stands:
    // channel 7, CC 12.
    Click(*Row(5).learn);
    EXPECT_FALSE(Row(3).learn->IsChecked());
    EXPECT_TRUE(Row(5).learn->IsChecked());
    EXPECT_EQ(Setting(5).GetNumber(), 12);
    m_message.SetChannel(9);
    m_message.SetController(44);
    m_timers.Fire();
    EXPECT_EQ(Setting(5).GetChannel(), 9);
    EXPECT_EQ(Setting(5).GetNumber(), 44);
    EXPECT_EQ(Setting(3).GetChannel(), 7) << "row 3 keeps what it learnt";
    EXPECT_EQ(Setting(3).GetNumber(), 12);
    // Rows that never learned keep the CC Build gave them.
    for (int i : {1, 2, 4})
    {
        EXPECT_EQ(Setting(i).GetNumber(), 20 + i);
    }
}

TEST_F(MIDICCSettingsPane, UseGlobalSettingDisablesTheWholeTable)
{
    // The flag is set before the build, so the pane must open already disabled.
    m_flag.SetValue(true);
    Build(2, 2, true, true);
    // Collects the enabled state of every control except the use-global box at index 0, followed
    // by every Min and Max display.
    const auto controlsEnabled = [this]
    {
        std::vector<bool> enabled;
        for (size_t i = 1; i < m_pane->GetControls().size(); ++i)
        {
            enabled.push_back(m_pane->GetControls()[i]->IsEnabled());
        }
        for (CGUIParamTextControl* bound : Bounds())
        {
            enabled.push_back(bound->IsEnabled());
        }
        return enabled;
    };
    // 3 all-rows controls, plus 5 per row for 2 rows, plus a Min and a Max for each of 2 rows,
    // gives 17.
    const size_t count = 3 + 2 * 5 + 2 * 2;
    EXPECT_EQ(controlsEnabled(), std::vector<bool>(count, false)) << "opened with the flag set";
    for (ILightWidget* child : Children())
    {
        if (dynamic_cast<Zindel::GUI::LightWidgets::CTextLightWidget*>(child) != nullptr)
        {
            EXPECT_TRUE(child->IsEnabled()) << "names stay as they are";
        }
    }
    auto& box = dynamic_cast<CGUISysParamCheckBox&>(Control(0));
    EXPECT_TRUE(box.IsChecked());
    // The first click clears the flag and enables everything. The second click sets the flag again
    // and disables everything.
    Click(box);
    EXPECT_FALSE(m_flag.GetValue());
    EXPECT_EQ(controlsEnabled(), std::vector<bool>(count, true));
    Click(box);
    EXPECT_EQ(controlsEnabled(), std::vector<bool>(count, false));
}

TEST_F(MIDICCSettingsPane, MinAndMaxShowTheParameterRangeWithItsUnit)
{
    Build(2, 2, false, false);
    // A large maximum for setting 0 makes the Max display of Gain0 show a magnitude prefix, which
    // is checked below.
    Setting(0).SetMax(2000.0f);
    const std::vector<CGUIParamTextControl*> bounds = Bounds();
    ASSERT_EQ(bounds.size(), 4u);
    struct SCase
    {
        int index;
        const char* name;
        float def;
    };
    for (const SCase& c : {SCase{0, "Min Gain0", -24.0f}, SCase{1, "Max Gain0", 24.0f},
                           SCase{2, "Min Q1", 0.1f}, SCase{3, "Max Q1", 10.0f}})
    {
        SCOPED_TRACE(c.name);
        // Bounds order is min then max per row. Gain0 covers indexes 0 and 1, Q1 covers 2 and 3.
        CGUIParamTextControl& control = *bounds[static_cast<size_t>(c.index)];
        const auto& info = control.GetParamControl().GetParam().GetInfo();
        EXPECT_STREQ(info.GetName(), c.name);
        EXPECT_FLOAT_EQ(info.GetDefault(), c.def);
        EXPECT_EQ(control.GetSize().width, 70);
        EXPECT_EQ(control.GetGraphics().GetTextDrawer().GetTextFormat()[2], 2) << "right-aligned";
        ASSERT_NE(control.GetCursor(), nullptr);
    }
    bounds[0]->GetTextViewer().Update();
    bounds[1]->GetTextViewer().Update();
    bounds[3]->GetTextViewer().Update();
    const std::string min = bounds[0]->GetTextViewer().GetValue();
    const std::string max = bounds[1]->GetTextViewer().GetValue();
    const std::string unitless = bounds[3]->GetTextViewer().GetValue();
    EXPECT_NE(min.find(" dB"), std::string::npos) << min;
    EXPECT_NE(max.find("k"), std::string::npos) << "the prefix follows the magnitude: " << max;
    // Q has no unit, so its text has no space before a unit.
    EXPECT_EQ(unitless.find(' '), std::string::npos) << unitless;
}

// Values written straight to the setting are kept as written. Values set through a box are clamped
// to the box's range, which is 1 to 16 here because of output mode.
TEST_F(MIDICCSettingsPane, TypedTextIsClampedByTheBoxWhileStoredValuesStayAsWritten)
{
    Build(1, 1, true, false);
    Setting(0).SetChannel(40);
    // Rebuilding the controls makes the box read the setting's current channel.
    m_pane->OnCreate();
    EXPECT_STREQ(Row(0).channel->GetControl().GetValue(), "40") << "a stored channel shows as it is";
    EXPECT_EQ(Setting(0).GetChannel(), 40);

    struct SCase
    {
        const char* typed;
        int channel;
        int cc;
    };
    // "abc" is ignored, so both stay at 7 from the case before. "40" gives channel 16 but CC 40.
    // "-1" gives channel 1, the output-mode low end, and CC 0.
    for (const SCase& c : {SCase{"7", 7, 7}, SCase{"abc", 7, 7}, SCase{"40", 16, 40}, SCase{"-1", 1, 0},
                           SCase{"1e9", 16, 127}})
    {
        SCOPED_TRACE(c.typed);
        Row(0).channel->GetControl().SetValue(c.typed);
        Row(0).cc->GetControl().SetValue(c.typed);
        EXPECT_EQ(Setting(0).GetChannel(), c.channel);
        EXPECT_EQ(Setting(0).GetNumber(), c.cc);
    }
}

TEST_F(MIDICCSettingsPane, BuildsOneRowPerParameterThatHasASetting)
{
    struct SCase
    {
        int settings;
        int params;
        int rows;
    };
    // Rows are the smaller of settings and parameters. For example, 4 settings with 2 parameters
    // give 2 rows.
    for (const SCase& c : {SCase{4, 2, 2}, SCase{2, 4, 2}, SCase{0, 3, 0}, SCase{3, 0, 0}})
    {
        SCOPED_TRACE(testing::Message() << c.settings << " settings, " << c.params << " parameters");
        TearDown();
        m_params = {};
        // Empties the settings so nothing from the last case survives into Build's SetCount.
        m_settings.SetCount(0);
        Build(c.settings, c.params, false, false);
        EXPECT_EQ(m_pane->GetControls().size(), static_cast<size_t>(3 + 5 * c.rows));
        EXPECT_EQ(Bounds().size(), static_cast<size_t>(2 * c.rows));
        // The all-rows channel reaches only the settings that have a row. The rest keep channel 3.
        AllChannel().GetControl().SetValue("9");
        for (int i = 0; i < c.settings; ++i)
        {
            EXPECT_EQ(Setting(i).GetChannel(), i < c.rows ? 9 : 3) << "settings beyond the rows stay";
        }
    }
}

TEST_F(MIDICCSettingsPane, RebuildingStartsFromCurrentValuesWithNothingConnectedTwice)
{
    Build(2, 2, false, true);
    const size_t controls = m_pane->GetControls().size();
    Setting(1).SetChannel(12);
    // OnDestroy empties both the control list and the background's children.
    m_pane->OnDestroy();
    EXPECT_TRUE(m_pane->GetControls().empty());
    EXPECT_TRUE(Children().empty());
    m_pane->OnCreate();
    // A second OnCreate must neither add controls nor connect anything again, so the count matches
    // the first build.
    m_pane->OnCreate();
    EXPECT_EQ(m_pane->GetControls().size(), controls);
    EXPECT_STREQ(Row(1).channel->GetControl().GetValue(), "12");

    int changes = 0;
    // Counts the setting's change events. A row connected twice would write twice and give 2.
    ZindelTesting::CListener command([&changes] { ++changes; });
    Setting(0).GetChangedEvent().Connect(&command);
    Click(*Row(0).enable);
    EXPECT_EQ(changes, 1) << "one write, one change";
    Setting(0).GetChangedEvent().Disconnect(command);
}

TEST_F(MIDICCSettingsPane, ClosingTheWindowWhileARowLearnsLeavesNothingBehind)
{
    Build(2, 2, false, false);
    Click(*Row(1).learn);
    // Learn is on when the system object is destroyed. A later tick must not write the message's
    // CC into setting 1.
    m_pane->DestroySystemObject();
    EXPECT_TRUE(m_pane->GetControls().empty());
    m_message.SetController(99);
    m_timers.Fire();
    EXPECT_NE(Setting(1).GetNumber(), 99);
}

namespace
{

// What the box's native field shows.
std::string Shown(const CGUISysParamTextEditBox& box)
{
    // Reads the native field's text directly, so the test sees what the user sees. A nil string or
    // nil UTF-8 gives "".
    const id text = ZindelSend<id>(static_cast<id>(box.GetSystemHandle()), sel_registerName("stringValue"));
    const char* utf8 = text != nil ? ZindelSend<const char*>(text, sel_registerName("UTF8String")) : nullptr;
    return utf8 != nullptr ? utf8 : "";
}

id FirstResponder(const ZindelTesting::CWindowHarness& harness)
{
    return ZindelSend<id>(harness.Window(), sel_registerName("firstResponder"));
}

constexpr unsigned short kReturnKey = 36;
constexpr unsigned short kTabKey = 48;

} // namespace

// Each box is focused with its text selected, typed over from the keyboard and the edit ended with Return,
// as a user does it.
TEST_F(MIDICCSettingsPane, TypedNumbersAreClampedToTheBoxRangeAndTheBoxShowsTheStoredValue)
{
    struct SCase
    {
        const char* typed;
        int channel; // stored by the input pane's channel box (0 to 16); the row starts at 3
        int cc;      // stored by the CC box (0 to 127); the row starts at 20
    };
    // The cases run in order, and each types into the channel box, then the CC box. "abc" follows
    // "200" and "" follows "1e9", so both keep the 16 and 127 already stored. "-1" clamps to 0 in
    // both boxes.
    const SCase cases[] = {
        {"99", 16, 99},   {"200", 16, 127}, {"abc", 16, 127}, {"-1", 0, 0},
        {"1e9", 16, 127}, {"", 16, 127},    {"7", 7, 7},
    };
    Build(2, 2, false, false);
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
        const std::pair<CGUISysParamTextEditBox*, int> boxes[] = {{Row(0).channel, c.channel},
                                                                  {Row(0).cc, c.cc}};
        for (const auto& [box, stored] : boxes)
        {
            // Selects the whole text so the typed keys replace it.
            box->SelectAll();
            if (c.typed[0] == '\0')
            {
                // An empty case has nothing to type, so the selection is cleared with a single key
                // press.
                m_harness.Key(51, "\x7f");
            }
            else
            {
                m_harness.Type(c.typed);
            }
            m_harness.Key(kReturnKey, "\r");
            // Each check reads the field that belongs to the box just edited.
            EXPECT_EQ(box == Row(0).channel ? Setting(0).GetChannel() : Setting(0).GetNumber(), stored);
            EXPECT_EQ(Shown(*box), std::to_string(stored)) << "the box shows the stored value again";
        }
    }
    EXPECT_EQ(Setting(1).GetChannel(), 3) << "another row is left alone";

    // The all-rows box clamps too, and pushes the clamped channel into every row.
    AllChannel().SelectAll();
    m_harness.Type("99");
    m_harness.Key(kReturnKey, "\r");
    EXPECT_EQ(Shown(AllChannel()), "16");
    EXPECT_EQ(Setting(0).GetChannel(), 16);
    EXPECT_EQ(Setting(1).GetChannel(), 16);
}

// In output mode the channel box clamps to 1 to 16, so "0" is stored as 1.
TEST_F(MIDICCSettingsPane, TheOutputPaneChannelBoxKeepsToOneToSixteen)
{
    Build(1, 1, true, false);
    for (const auto& [typed, stored] : {std::pair{"0", 1}, std::pair{"99", 16}, std::pair{"5", 5}})
    {
        SCOPED_TRACE(typed);
        Row(0).channel->SelectAll();
        m_harness.Type(typed);
        m_harness.Key(kReturnKey, "\r");
        EXPECT_EQ(Setting(0).GetChannel(), stored);
        EXPECT_EQ(Shown(*Row(0).channel), std::to_string(stored));
    }
}

TEST_F(MIDICCSettingsPane, TabMovesBetweenTheBoxesWritingTheEditAndControlASelectsAll)
{
    Build(2, 2, false, false);
    const auto field = [](const CGUISysParamTextEditBox* box)
    { return static_cast<id>(box->GetSystemHandle()); };

    Row(0).channel->SelectAll();
    m_harness.Type("5");
    m_harness.Key(kTabKey, "\t");
    EXPECT_EQ(Setting(0).GetChannel(), 5) << "ending the edit by Tab writes it";
    // Tab focuses the row's next box with its text selected, ready to be typed over.
    EXPECT_EQ(FirstResponder(m_harness), field(Row(0).cc)) << "the next box on the row";
    EXPECT_TRUE(ZindelAppKitTextFieldSelectsAll(field(Row(0).cc)));

    m_harness.Type("40");
    m_harness.Key(kTabKey, "\t");
    EXPECT_EQ(Setting(0).GetNumber(), 40);
    // From the CC box of row 0, Tab moves to the channel box of row 1.
    EXPECT_EQ(FirstResponder(m_harness), field(Row(1).channel)) << "the first box of the next row";

    m_harness.Key(kTabKey, "\t", NSShiftKeyMask);
    EXPECT_EQ(FirstResponder(m_harness), field(Row(0).cc)) << "Shift-Tab goes back";
    // Two Shift-Tabs from the CC box of row 0 pass its channel box, then reach the all-rows
    // channel box.
    m_harness.Key(kTabKey, "\t", NSShiftKeyMask);
    m_harness.Key(kTabKey, "\t", NSShiftKeyMask);
    EXPECT_EQ(FirstResponder(m_harness), field(&AllChannel())) << "back past the first row";
    m_harness.Key(kTabKey, "\t", NSShiftKeyMask);
    // The focus order wraps around: the all-rows channel box, then each row's channel and CC, back
    // to the start.
    EXPECT_EQ(FirstResponder(m_harness), field(Row(1).cc)) << "round to the last box";

    // Control-A (Command-A too) selects the whole text, so that typing replaces it.
    for (const NSUInteger modifier : {NSControlKeyMask, NSCommandKeyMask})
    {
        Row(0).cc->SelectAll();
        m_harness.Type("12");
        // Pressed after typing "12", so the select-all must cover the newly typed text.
        m_harness.Key(0, "a", modifier);
        EXPECT_TRUE(ZindelAppKitTextFieldSelectsAll(field(Row(0).cc)));
        m_harness.Type("34");
        m_harness.Key(kReturnKey, "\r");
        EXPECT_EQ(Setting(0).GetNumber(), 34);
        // The field shows the new value.
        EXPECT_EQ(Shown(*Row(0).cc), "34");
    }
}
