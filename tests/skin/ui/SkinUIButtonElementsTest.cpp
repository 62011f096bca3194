// The button, switch, menu-button and action-button elements: the widget each builds, its frame and image
// sizes, looping, the invisible areas, value formats of menus, actions by name and the published value.
#include "ProbedElementsFixture.h"

#include "core/attributes/CNamedAttributes.h"
#include "core/events/CEventProvider.h"
#include "datamodel/actions/CAction.h"
#include "datamodel/params/CCaptureParam.h"
#include "gui/CLightWidgetLayoutCell.h"
#include "gui/layout/CGroupLayoutCell.h"
#include "skin/model/CSkinModel.h"
#include "skin/model/TypedObjects.h"
#include "skin/widgets/CGUIImageActionButton.h"
#include "skin/widgets/CGUIImageParamButton.h"
#include "skin/widgets/CGUIImageParamDropDownList.h"
#include "skin/widgets/CGUIImageParamToggleSwitch.h"
#include "skin/widgets/CGUIInvisibleActionButton.h"
#include "skin/widgets/CGUIInvisibleParamButton.h"
#include "skin/widgets/CGUIInvisibleParamToggleSwitch.h"
#include "support/WindowHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ZindelTesting
{
namespace
{

using namespace Zindel;
using namespace Zindel::DataModel::GUIWidgets;
using Core::C2DSize;
using SkinEngine::GetTypedObject;
using SkinEngine::TConstParam;
using SkinEngine::TParam;

// A PROBE element inside a widget element catches the widget and its cell.
class SkinUIButtonElements : public CProbedElementsTest
{
protected:
    // Disconnects the model's published objects before the fixture's base parts are destroyed.
    ~SkinUIButtonElements() override { Model().DisconnectAll(); }

    // Called when a PROBE element is parsed. At that point the handler's widget parent and layout
    // parent are the enclosing element's widget and cell. The cell stays null when the layout
    // parent is not a light-widget cell, and Build reports that.
    void OnProbe() override
    {
        widget = Handler().GetWidgetParent().lightWidget;
        cell = dynamic_cast<GUI::CLightWidgetLayoutCell*>(Handler().GetLayoutParent());
    }

    // Parses the element (its name and attributes) with a probe inside; the parse's result.
    bool Build(const std::string& element, const std::string& attributes)
    {
        // Cleared so that a pointer from an earlier Build cannot pass for this one when no probe
        // ran.
        widget = nullptr;
        cell = nullptr;
        // The PROBE sits inside the element, so it is parsed while that element's widget and cell
        // are still the open parents.
        const bool parsed = ParseInRoot("<" + element + " " + attributes + "><PROBE/></" + element + ">");
        // These checks are non-fatal, so the parse result still reaches the caller, which asserts
        // on it.
        EXPECT_NE(widget, nullptr);
        EXPECT_NE(cell, nullptr);
        return parsed;
    }
    // Links the model as the end of a skin does.
    void Link() { EXPECT_TRUE(Handler().GetModelFactory().OnModelEnd()); }
    // UpdateSize runs first, so the size reflects the current widget rather than an earlier layout
    // pass.
    C2DSize CellSize()
    {
        cell->UpdateSize();
        return cell->GetSize();
    }
    void WriteImage(const std::string& name, C2DSize size) const
    {
        // Width times height pixels, all holding one value, so the image loads with exactly the
        // given size.
        const std::vector<uint32_t> pixels(static_cast<size_t>(size.width * size.height), 0xFF808080u);
        // An ASSERT in this void helper ends only the helper, so the test still goes on to build
        // after a failed write.
        ASSERT_TRUE(WritePremultipliedPng(folder.Join(name), pixels, size.width, size.height));
    }

    // Set by OnProbe during the last Build, and null until a probe has run.
    GUI::ILightWidget* widget = nullptr;
    GUI::CLightWidgetLayoutCell* cell = nullptr;
};

} // namespace

TEST_F(SkinUIButtonElements, AParamButtonIsOneFrameOfItsStripLarge)
{
    // A vertical strip 20 wide and 80 high, and a horizontal strip 80 by 20, which the cases cut
    // into frames.
    WriteImage("v.png", C2DSize(20, 80));
    WriteImage("h.png", C2DSize(80, 20));
    const struct
    {
        const char* attributes;
        C2DSize size;
        int frames;
        int positions;
    } cases[] = {
        {R"(image="v.png")", {20, 40}, 2, 2},
        {R"(image="v.png" images_count="4")", {20, 20}, 4, 4},
        {R"(image="h.png" images_count="4" image_orientation="horizontal")", {20, 20}, 4, 4},
        {R"(image="h.png" images_count="4" image_orientation="Horizontal")", {80, 5}, 4, 4},
        {R"(image="v.png" images_count="4" width="100" height="7")", {20, 20}, 4, 4},
        // A count below 1 shows the whole strip as one frame and leaves the positions alone.
        {R"(image="v.png" images_count="0")", {20, 80}, 1, 2},
        {R"(image="v.png" images_count="-3")", {20, 80}, 1, 2},
        // The display settings come after the frames.
        {R"(image="v.png" images_count="4" positions_count="3")", {20, 20}, 4, 3},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        // Worked sizes: two frames by default split the height of 80 into 40, giving 20 by 40, and
        // four frames give 20. Horizontal splits the 80-wide strip into 20. "Horizontal" is not
        // recognised, so the 20-high strip is cut vertically into 5. Width and height attributes
        // do not change the size.
        ASSERT_TRUE(Build("IMAGE_PARAM_BUTTON", c.attributes));
        auto* button = dynamic_cast<CGUIImageParamButton*>(widget);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetGraphics().GetDrawer().GetFrameCount(), c.frames);
        // Frames come from the drawer and positions from the parameter control, so a count below 1
        // changes only the frames and positions_count changes only the positions.
        EXPECT_EQ(button->GetParamControl().GetStepsCount(), c.positions);
        // The cell is fixed in both directions at the size of one frame.
        EXPECT_FALSE(cell->IsFitWidth());
        EXPECT_FALSE(cell->IsFitHeight());
        EXPECT_EQ(CellSize(), c.size);
    }
}

TEST_F(SkinUIButtonElements, OnlyExactlyFalseStopsAButtonLooping)
{
    const struct
    {
        const char* element;
        const char* attributes;
        bool loop;
    } cases[] = {
        {"IMAGE_PARAM_BUTTON", "", true},
        {"IMAGE_PARAM_BUTTON", R"(loop="false")", false},
        {"IMAGE_PARAM_BUTTON", R"(loop="False")", true},
        {"INVISIBLE_PARAM_BUTTON", R"(loop="false")", false},
        {"INVISIBLE_PARAM_BUTTON", R"(loop="no")", true},
    };
    // Buttons loop by default. Only the exact text "false" turns looping off, while "False" and
    // "no" leave it on.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.element) + " " + c.attributes);
        ASSERT_TRUE(Build(c.element, c.attributes));
        // The two button kinds are reached through different classes, so each is checked through
        // its own cast.
        if (auto* image = dynamic_cast<CGUIImageParamButton*>(widget))
        {
            EXPECT_EQ(image->GetUserControl().IsLoop(), c.loop);
        }
        else
        {
            auto* invisible = dynamic_cast<CGUIInvisibleParamButton*>(widget);
            ASSERT_NE(invisible, nullptr);
            EXPECT_EQ(invisible->GetUserControl().IsLoop(), c.loop);
        }
    }
}

TEST_F(SkinUIButtonElements, StateImageWidgetsTakeTheSizeOfTheirLargestImage)
{
    // The two images differ in each dimension: the normal one is wider, and the pushed one, found
    // beside b.png, is higher.
    WriteImage("b.png", C2DSize(30, 12));
    WriteImage("b_pushed.png", C2DSize(25, 16));
    for (const char* element :
         {"IMAGE_PARAM_TOGGLE_SWITCH", "IMAGE_PARAM_MENU_BUTTON", "IMAGE_ACTION_BUTTON"})
    {
        SCOPED_TRACE(element);
        ASSERT_TRUE(Build(element, R"(image="b.png" width="200" height="3")"));
        EXPECT_FALSE(cell->IsFitWidth());
        EXPECT_FALSE(cell->IsFitHeight());
        // Each dimension takes the larger image: 30 from b.png and 16 from b_pushed.png. The width
        // and height attributes of 200 and 3 are ignored.
        EXPECT_EQ(CellSize(), C2DSize(30, 16));
        EXPECT_TRUE(widget->IsMouseSensitive());
    }
    // A missing image leaves its state empty and the element still builds.
    ASSERT_TRUE(Build("IMAGE_ACTION_BUTTON", R"(image="missing.png")"));
    // Without an image the size is zero.
    EXPECT_EQ(CellSize(), C2DSize(0, 0));
    // mouse_sensitive="false" overrides the sensitive default these widgets have.
    ASSERT_TRUE(Build("IMAGE_PARAM_TOGGLE_SWITCH", R"(image="b.png" mouse_sensitive="false")"));
    EXPECT_FALSE(widget->IsMouseSensitive());
}

TEST_F(SkinUIButtonElements, InvisibleAreasAreFixedUnlessADimensionIsMinusOne)
{
    const struct
    {
        const char* attributes;
        bool fitWidth, fitHeight;
        C2DSize size;
    } cases[] = {
        {"", true, true, {0, 0}},
        {R"(width="40")", false, true, {40, 0}},
        {R"(width="-5" height="12")", false, false, {0, 12}},
        {R"(width="-1" height="-1")", true, true, {0, 0}},
        {R"(width="abc" height="7")", true, false, {0, 7}},
    };
    // All four invisible elements follow the same sizing: no size or -1 fits the cell, a number
    // fixes it, a negative number fixes it at 0, and text that does not parse fits like an absent
    // value.
    for (const char* element : {"INVISIBLE_PARAM_BUTTON", "INVISIBLE_PARAM_TOGGLE_SWITCH",
                                "INVISIBLE_PARAM_MENU_BUTTON", "INVISIBLE_ACTION_BUTTON"})
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::string(element) + " " + c.attributes);
            ASSERT_TRUE(Build(element, c.attributes));
            EXPECT_EQ(cell->IsFitWidth(), c.fitWidth);
            EXPECT_EQ(cell->IsFitHeight(), c.fitHeight);
            EXPECT_EQ(CellSize(), c.size);
            // Invisible widgets are transparent whatever their size.
            EXPECT_TRUE(widget->IsTransparent());
        }
    }
}

TEST_F(SkinUIButtonElements, AMenuButtonsValueFormatShapesItsItemsAndABadOneWarnsOnce)
{
    const struct
    {
        const char* element;
        const char* attributes;
        const char* text;
        int warnings;
    } cases[] = {
        {"IMAGE_PARAM_MENU_BUTTON", R"(content="{value}" value_format=".3")", "0.000", 0},
        {"INVISIBLE_PARAM_MENU_BUTTON", R"(content="{value}" value_format=".3")", "0.000", 0},
        // The description's own text of the value is not the button's to format.
        {"INVISIBLE_PARAM_MENU_BUTTON", R"(content="{text_value}|{value}" value_format=".3")", "0.00|0.000",
         0},
        {"IMAGE_PARAM_MENU_BUTTON", R"(content="{value}" value_format=".3x")", "0.0", 1},
        {"INVISIBLE_PARAM_MENU_BUTTON", R"(content="{value}" value_format="d")", "0.0", 1},
    };
    // The parameter reads 0. The format ".3" gives three decimals, while a bad format such as
    // ".3x" or "d" falls back to "0.0" with one warning.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.element) + " " + c.attributes);
        // Cleared for each case so that only this build's warnings are counted.
        log.Clear();
        ASSERT_TRUE(Build(c.element, c.attributes));
        // Both menu kinds hold the same drop-down action type, each reached through its own widget
        // class.
        CDropDownListButtonAction* action = nullptr;
        if (auto* image = dynamic_cast<CGUIImageParamDropDownList*>(widget))
        {
            action = &image->GetDropDownAction();
        }
        else if (auto* invisible = dynamic_cast<CGUIInvisibleParamDropDownList*>(widget))
        {
            action = &invisible->GetDropDownAction();
        }
        ASSERT_NE(action, nullptr);
        EXPECT_STREQ(action->GetTextViewer().GetValue(), c.text);
        int warnings = 0;
        // Only warnings are counted; other message types in the log are ignored.
        for (const auto& [type, text] : Messages(false))
        {
            warnings += type == Core::IMessageLog::kWarning ? 1 : 0;
        }
        EXPECT_EQ(warnings, c.warnings);
    }
}

TEST_F(SkinUIButtonElements, ParamWidgetsFollowTheirParamAndPublishTheirValue)
{
    // A parameter whose range goes up to 10, sitting at 5, so a write that reaches it shows as a
    // change.
    auto* gain = new DataModel::Objects::CCaptureParam();
    gain->GetParamInfo().SetMax(10.0f);
    gain->SetValue(5.0f);
    ASSERT_TRUE(Model().AddParam("gain", gain, 1, 1));
    int index = 0;
    for (const char* element :
         {"IMAGE_PARAM_BUTTON", "IMAGE_PARAM_TOGGLE_SWITCH", "IMAGE_PARAM_MENU_BUTTON",
          "INVISIBLE_PARAM_BUTTON", "INVISIBLE_PARAM_TOGGLE_SWITCH", "INVISIBLE_PARAM_MENU_BUTTON"})
    {
        SCOPED_TRACE(element);
        // A new id per element, w0 to w5, so each build publishes under a name no earlier build
        // took.
        const std::string id = "w" + std::to_string(index++);
        // Referenced before the build so that the widget's value is published.
        Model().GetExposure().Reference((id + ".value").c_str());
        ASSERT_TRUE(Build(element, R"(param_id="gain" id=")" + id + "\""));
        Link();
        auto* value = GetTypedObject<TParam>(Model().GetObjectsDictionary(), (id + ".value").c_str(), false);
        ASSERT_NE(value, nullptr);
        // The published value is described as kind 1 over 0 to 1, not by the parameter's own 0 to
        // 10 range.
        EXPECT_EQ(value->GetInfo().GetKind(), 1);
        EXPECT_FLOAT_EQ(value->GetInfo().GetMin(), 0.0f);
        EXPECT_FLOAT_EQ(value->GetInfo().GetMax(), 1.0f);
        // Writing the top of that range sets the parameter to its maximum of 10.
        value->SetValue(1.0f);
        EXPECT_FLOAT_EQ(gain->GetValue(), 10.0f) << "the widget's control writes the named parameter";
        // Reset so that the next element starts from 5.
        gain->SetValue(5.0f);
    }
}

TEST_F(SkinUIButtonElements, ActionButtonsRunTheActionTheyNameAndPublishNoValue)
{
    int runsA = 0;
    int runsB = 0;
    struct SCounter
    {
        int* runs;
        // Counts through a pointer, so the test's locals see each run whichever SCounter object
        // the command calls.
        void Run() { ++*runs; }
    } counterA{&runsA}, counterB{&runsB};
    ASSERT_TRUE(Model().AddAction(
        "a", new DataModel::Objects::CAction(new Core::TCommand<SCounter>(counterA, &SCounter::Run), 1), 1));
    ASSERT_TRUE(Model().AddAction(
        "b", new DataModel::Objects::CAction(new Core::TCommand<SCounter>(counterB, &SCounter::Run), 1), 1));
    const struct
    {
        const char* element;
        const char* attributes;
        int a, b;
    } cases[] = {
        {"IMAGE_ACTION_BUTTON", R"(action="a" action_id="b")", 1, 0},
        {"IMAGE_ACTION_BUTTON", R"(action_id="b")", 0, 1},
        {"INVISIBLE_ACTION_BUTTON", R"(action="b" action_id="a")", 0, 1},
        {"INVISIBLE_ACTION_BUTTON", R"(action_id="a")", 1, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.element) + " " + c.attributes);
        // The counters are reset for each case; each case must run exactly one action once.
        runsA = runsB = 0;
        // Referenced so that any published value would appear; the check at the end shows that
        // none does.
        Model().GetExposure().Reference("act.value");
        // The action attribute wins over action_id when both are given; otherwise action_id alone
        // names the action.
        ASSERT_TRUE(Build(c.element, std::string(c.attributes) + R"( id="act")"));
        Link();
        TActionHolder* holder = nullptr;
        if (auto* image = dynamic_cast<CGUIImageActionButton*>(widget))
        {
            holder = &image->GetActionHolder();
        }
        else if (auto* invisible = dynamic_cast<CGUIInvisibleActionButton*>(widget))
        {
            holder = &invisible->GetActionHolder();
        }
        ASSERT_NE(holder, nullptr);
        // Runs the held action directly, without any mouse input.
        holder->Get().Execute();
        EXPECT_EQ(runsA, c.a);
        EXPECT_EQ(runsB, c.b);
        EXPECT_EQ(Model().GetObjectsDictionary().GetObject("act.value"), nullptr);
    }
}

} // namespace ZindelTesting

namespace ZindelTesting
{

TEST_F(SkinUIButtonElements, ActionButtonsGoBackToThePlaceholderBeforeTheirActionsGo)
{
    auto* action = new DataModel::Objects::CAction(nullptr, 0);
    ASSERT_TRUE(Model().AddAction("a", action, 1));
    // Both buttons name the same action, and widget ends up on the second one, the invisible
    // button.
    for (const char* element : {"IMAGE_ACTION_BUTTON", "INVISIBLE_ACTION_BUTTON"})
    {
        ASSERT_TRUE(Build(element, R"(action="a")"));
    }
    Link();
    action->SetEnabled(false);
    EXPECT_FALSE(widget->IsEnabled()) << "the last button follows the named action";
    // Disconnect comes before Clear, so the buttons no longer refer to a by the time the actions
    // are destroyed.
    data.Disconnect();
    EXPECT_TRUE(widget->IsEnabled()) << "back on the enabled placeholder";
    // The actions and then the buttons go; nothing may reach a destroyed action.
    data.Clear();
}

} // namespace ZindelTesting
