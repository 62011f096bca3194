// Tests of the automation settings pane in a window, over a small fixture of output parameters with
// automation settings.
#include "PaneTestSupport.h"

#include "datamodel/capture/CBool.h"
#include "platform/objc/message.h"
#include "plugin/automation/CAutomationSetting.h"
#include "plugin_gui/CAutomationSettingsPane.h"
#include "support/ObjCMessages.h"
#include "support/PluginConnectionsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{

using PluginGUITests::ChildTexts;
using Zindel::Audio::Plugin::CAutomationSettings;
using Zindel::Audio::Plugin::CAutomationSettingsPane;
using Zindel::DataModel::CBool;

using Texts = std::vector<std::string>;
using Flags = std::vector<bool>;

// The check boxes of the pane's content, top row first; each with its frame in the content.
struct SBox
{
    // Holds the native view and its frame as Boxes found them. Both queries below ask the view
    // each time they are called, so they show the state left by a click without calling Boxes
    // again.
    id view;
    NSRect frame;
    bool IsEnabled() const { return ZindelSend<BOOL>(view, ZindelTesting::Sel("isEnabled")) == YES; }
    bool IsChecked() const { return ZindelSend<NSInteger>(view, ZindelTesting::Sel("state")) == NSOnState; }
};

// Takes every subview of the pane's background as a box. The size checks in the tests depend on
// the check boxes being the background's only native subviews. The result is ordered top to
// bottom: first the use-global box when a flag is given, then the all-rows box, then one box per
// row. stable_sort keeps subview order for views at the same height.
std::vector<SBox> Boxes(CAutomationSettingsPane& pane)
{
    std::vector<SBox> boxes;
    const id background = static_cast<id>(pane.GetBackground().GetSystemHandle());
    // Frames in the toolkit's terms: y down from the content's top.
    const bool flipped = ZindelSend<BOOL>(background, ZindelTesting::Sel("isFlipped")) == YES;
    const CGFloat height = ZindelSend<NSRect>(background, ZindelTesting::Sel("bounds")).size.height;
    const id subviews = ZindelSend<id>(background, ZindelTesting::Sel("subviews"));
    const auto count = ZindelSend<NSUInteger>(subviews, ZindelTesting::Sel("count"));
    for (NSUInteger i = 0; i < count; ++i)
    {
        const id view = ZindelSend<id>(subviews, ZindelTesting::Sel("objectAtIndex:"), i);
        NSRect frame = ZindelSend<NSRect>(view, ZindelTesting::Sel("frame"));
        if (!flipped)
        {
            // Turns a bottom-up origin into a top-down one. For example, a 20-point-high box at
            // y=250 in a 300-point-high view becomes 300-250-20 = 30 from the top.
            frame.origin.y = height - frame.origin.y - frame.size.height;
        }
        boxes.push_back(SBox{view, frame});
    }
    std::stable_sort(boxes.begin(), boxes.end(),
                     [](const SBox& a, const SBox& b) { return a.frame.origin.y < b.frame.origin.y; });
    return boxes;
}

// Reads whether each native box is enabled, in the order given. Enabled() below reads the model
// settings instead.
Flags EnabledStates(const std::vector<SBox>& boxes)
{
    Flags flags;
    for (const SBox& box : boxes)
    {
        flags.push_back(box.IsEnabled());
    }
    return flags;
}

// parameters and settings are fixture members, so they outlive every pane that a test opens. Each
// test fills them before calling OpenPane.
class AutomationSettingsPane : public PluginGUITests::CPaneWindow
{
protected:
    // Outputs "Out0".. and settings enabled as given.
    void Fill(int outputs, const Flags& enabled)
    {
        // Appends to any outputs already present. The first test therefore resets parameters
        // before each Fill.
        for (int i = 0; i < outputs; ++i)
        {
            auto& param = parameters.Add();
            param.GetParamInfo().SetName(("Out" + std::to_string(i)).c_str());
        }
        // Sizes the settings to the number of flags, independent of outputs, so a case can have
        // more settings than outputs or fewer.
        settings.SetCount(static_cast<int>(enabled.size()));
        for (int i = 0; i < settings.GetCount(); ++i)
        {
            settings.GetAt(i).SetEnabled(enabled[static_cast<size_t>(i)]);
        }
    }

    // A null flag gives a pane without the use-global box, as the last part of the use-global test
    // checks.
    std::unique_ptr<CAutomationSettingsPane> OpenPane(CBool* flag)
    {
        auto pane = std::make_unique<CAutomationSettingsPane>(parameters, settings, flag);
        Open(*pane, *parent);
        return pane;
    }

    void Click(const SBox& box) const
    {
        // Aims at the centre of the frame from Boxes. For example, a frame of (10, 40, 20, 18)
        // gives the point (20, 49).
        const NSPoint point{box.frame.origin.x + box.frame.size.width / 2,
                            box.frame.origin.y + box.frame.size.height / 2};
        harness->Press(point, ZindelTesting::CWindowHarness::EButton::Left, 0, 1);
        harness->Release(point, ZindelTesting::CWindowHarness::EButton::Left, 0, 1);
    }

    // Reads the settings themselves, so it shows what a click wrote to the model rather than what
    // the boxes display.
    Flags Enabled() const
    {
        Flags flags;
        for (int i = 0; i < settings.GetCount(); ++i)
        {
            flags.push_back(settings.GetAt(i).IsEnabled());
        }
        return flags;
    }

    ZindelTesting::CFakeOutputParams parameters;
    CAutomationSettings settings;
};

} // namespace

// A row appears only for an index that has both an output and a setting, so the row count is the
// smaller of the two. For example, 3 outputs with 1 setting give the single row "Out0".
TEST_F(AutomationSettingsPane, BuildsOneRowPerParameterWithASettingUnderTheHeader)
{
    struct Case
    {
        const char* name;
        int outputs;
        Flags settings;
        Texts rowNames;
    };
    const Case cases[] = {
        {"as many settings as outputs", 3, {true, false, true}, {"Out0", "Out1", "Out2"}},
        {"more settings than outputs", 2, {true, true, false, false}, {"Out0", "Out1"}},
        {"more outputs than settings", 3, {false}, {"Out0"}},
        {"no outputs", 0, {true, false}, {}},
        {"no settings", 2, {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Fill appends outputs, so each case starts again from an empty set.
        parameters = ZindelTesting::CFakeOutputParams();
        Fill(c.outputs, c.settings);
        auto pane = OpenPane(nullptr);
        // The four header texts come before the row names.
        Texts expected{"Parameter Name", "Enable", "Automation", "All Parameters "};
        expected.insert(expected.end(), c.rowNames.begin(), c.rowNames.end());
        EXPECT_EQ(ChildTexts(*pane->GetBackground().GetLightWidget()), expected);
        const auto boxes = Boxes(*pane);
        ASSERT_EQ(boxes.size(), c.rowNames.size() + 1) << "the all-rows box and one per row";
        EXPECT_FALSE(boxes[0].IsChecked()) << "the all-rows box starts unchecked";
        for (size_t i = 0; i < c.rowNames.size(); ++i)
        {
            // With no flag, boxes[0] is the all-rows box, so row i sits at i + 1.
            EXPECT_EQ(boxes[i + 1].IsChecked(), c.settings[i]) << c.rowNames[i];
        }
        EXPECT_EQ(Enabled(), c.settings) << "building changes no setting";
        // Destroys this case's pane before the next case refills the fixture and opens a new one.
        pane.reset();
    }
}

TEST_F(AutomationSettingsPane, AllParametersSetsEveryRowAndRowsChangeOneByOneAfterwards)
{
    Fill(3, {true, false, false, true});
    auto pane = OpenPane(nullptr);
    auto boxes = Boxes(*pane);
    ASSERT_EQ(boxes.size(), 4u);
    Click(boxes[0]);
    EXPECT_EQ(Enabled(), (Flags{true, true, true, true})) << "the fourth setting has no row";
    Click(boxes[0]);
    EXPECT_EQ(Enabled(), (Flags{false, false, false, true}));
    // boxes[2] is the second row, which holds setting 1.
    Click(boxes[2]);
    EXPECT_EQ(Enabled(), (Flags{false, true, false, true}));
    EXPECT_FALSE(boxes[0].IsChecked()) << "a row does not move the all-rows box";
    EXPECT_TRUE(boxes[2].IsChecked());
}

TEST_F(AutomationSettingsPane, UseGlobalSettingDisablesEveryBoxWhileChecked)
{
    Fill(2, {true, false});
    for (const bool initially : {false, true})
    {
        SCOPED_TRACE(initially);
        CBool flag(initially);
        auto pane = OpenPane(&flag);
        EXPECT_EQ(ChildTexts(*pane->GetBackground().GetLightWidget()).front(), "Use global setting");
        auto boxes = Boxes(*pane);
        ASSERT_EQ(boxes.size(), 4u) << "the use-global box, the all-rows box and two rows";
        const std::vector<SBox> table(boxes.begin() + 1, boxes.end());
        // Table boxes start disabled exactly when the flag starts set.
        EXPECT_EQ(EnabledStates(table), Flags(3, !initially));
        Click(boxes[0]);
        EXPECT_EQ(flag.GetValue(), !initially);
        EXPECT_EQ(EnabledStates(table), Flags(3, initially));
        EXPECT_TRUE(boxes[0].IsEnabled()) << "the use-global box itself stays enabled";
        EXPECT_EQ(Enabled(), (Flags{true, false})) << "the flag leaves the settings alone";
        pane.reset();
    }
    // The global mode has no box, and nothing is disabled.
    auto pane = OpenPane(nullptr);
    // Without a flag there are three boxes: the all-rows box and two rows.
    EXPECT_EQ(EnabledStates(Boxes(*pane)), Flags(3, true));
}

TEST_F(AutomationSettingsPane, ARebuiltPaneShowsTheCurrentSettingsAndWorksAgain)
{
    Fill(2, {false, false});
    CBool flag(false);
    auto pane = OpenPane(&flag);
    // Takes down the native views and the pane's children but keeps the pane object, so Open can
    // build it again.
    pane->DestroySystemObject();
    EXPECT_TRUE(ChildTexts(*pane->GetBackground().GetLightWidget()).empty());
    // Changed while the pane is down, to show that the rebuild reads current values.
    settings.GetAt(1).SetEnabled(true);
    Open(*pane, *parent);
    auto boxes = Boxes(*pane);
    ASSERT_EQ(boxes.size(), 4u);
    // With a flag, boxes[1] is the all-rows box, and boxes[2] and boxes[3] are rows 0 and 1.
    EXPECT_FALSE(boxes[2].IsChecked());
    EXPECT_TRUE(boxes[3].IsChecked()) << "built from the settings' current values";
    Click(boxes[1]);
    EXPECT_EQ(Enabled(), (Flags{true, true}));
    // Sets the flag, which disables all boxes except the use-global box.
    Click(boxes[0]);
    EXPECT_EQ(EnabledStates(Boxes(*pane)), (Flags{true, false, false, false}));
    // Destroyed while its view is up: the destructor takes the table down.
}
