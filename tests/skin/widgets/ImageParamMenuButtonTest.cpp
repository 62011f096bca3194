// Tests of the image menu button driven through a window: the menu of a parameter's positions, what a
// choice writes inside one gesture, where the menu opens, the resets, and bad parameters.
#include "ImageWidgetsTestSupport.h"

#include "skin/widgets/CGUIImageParamDropDownList.h"
#include "skin/widgets/CGUIInvisibleActionButton.h"

#include "gui/osx/CMenu.h"
#include "gui/osx/OSXGUIUtils.h"

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace
{

using SkinWidgetsTests::CRecordingParam;
using SkinWidgetsTests::CWidgetWindow;
using SkinWidgetsTests::MakeFilled;
using SkinWidgetsTests::TParamLog;
using SkinWidgetsTests::ValueText;
using Zindel::Core::C2DPoint;
using Zindel::Core::C2DSize;
using Zindel::DataModel::GUIWidgets::CDropDownListButtonAction;
using Zindel::DataModel::GUIWidgets::CGUIImageParamDropDownList;
namespace PushableWidget = Zindel::DataModel::GUIWidgets::PushableWidget;
using EButton = ZindelTesting::CWindowHarness::EButton;
using TStrings = std::vector<std::string>;

// What the last pop-up showed: the item titles, and the index of the checked one (-1 for none).
struct SShownMenu
{
    TStrings titles;
    int checked = -1;
    int chosen = -1;
};

// The pop-ups shown since the last reset.
int ShownMenus()
{
    return static_cast<int>(ZindelAppKitShownMenuCount());
}

// Reads the most recent recorded pop-up, at index count - 1. When none was recorded or it cannot
// be read, it returns empty titles with checked and chosen at -1, so title comparisons fail
// instead of reading a missing menu.
SShownMenu LastShownMenu()
{
    SShownMenu shown;
    const NSUInteger count = ZindelAppKitShownMenuCount();
    ZindelAppKitShownMenu menu{};
    if (count == 0 || !ZindelAppKitGetShownMenu(count - 1, &menu))
    {
        return shown;
    }
    // chosen copies the recorder's chosenIndex for that menu.
    shown.chosen = static_cast<int>(menu.chosenIndex);
    ZindelAppKitShownMenuItem item{};
    // The loop stops at the first index the query rejects, so the number of items comes from the
    // recorder itself.
    for (NSUInteger i = 0; ZindelAppKitGetShownMenuItem(count - 1, i, &item); ++i)
    {
        // A state of 1 marks the checked item; if several were checked, the last one wins.
        if (item.state == 1)
        {
            shown.checked = static_cast<int>(i);
        }
        shown.titles.emplace_back(item.title);
    }
    return shown;
}

// Queues one scripted answer for the next pop-up. As the cases below show, "" closes it without a
// choice and "#n" picks the item at index n.
void Script(const char* choice)
{
    ZindelAppKitScriptMenuChoices(&choice, 1);
}

// A 30 x 20 menu button over a parameter of [0, 2] (default 1) in a window.
class ImageParamMenuButton : public ::testing::Test
{
protected:
    // The default is set before any test runs, so a right-click or a d reset has the value 1 to
    // write back.
    ImageParamMenuButton() { param.GetParamInfo().SetDefault(1.0f); }
    void SetUp() override
    {
        // Clears menus and scripts left over from earlier tests, so ShownMenus starts at zero.
        ZindelAppKitResetMenus();
        // Every pushable state gets the same 30 x 20 image. Fitting the size to the images
        // therefore makes the button 30 x 20, and a click at (5, 5) lands inside it.
        for (int state = 0; state < PushableWidget::kStateCount; ++state)
        {
            button->GetGraphics().SetImage(state, *MakeFilled(C2DSize(30, 20), 0xFF102030u), nullptr);
        }
        button->GetGraphics().FitSizeToImages();
        button->SetSize(button->GetGraphics().GetSize());
        // A fatal failure here skips the test body.
        ASSERT_TRUE(win.Host(*button));
    }
    void TearDown() override
    {
        // The button leaves the window before it is destroyed. Menus are then reset and the run
        // loop drained, so released objects are gone before SLiveCheck compares counts.
        win.Remove(*button);
        button.reset();
        ZindelAppKitResetMenus();
        ZindelTesting::RunUntilIdle();
    }
    // Sets the position count and value, then clears the log and the recorded menus. Only the
    // effects of the click that follows are checked, not the writes made during set-up.
    void Start(int positions, float value)
    {
        win.Pause();
        button->GetParamControl().SetStepsCount(positions);
        param.SetValue(value);
        log.heard.clear();
        ZindelAppKitResetMenus();
    }
    // A single click whatever the clock says.
    void Click()
    {
        win.harness.Press(CWidgetWindow::At(5, 5), EButton::Left, 0, 1);
        win.harness.Release(CWidgetWindow::At(5, 5), EButton::Left, 0, 1);
    }

    // Takes the live-object baseline when the fixture is built. Because it is declared before
    // every other member, it is destroyed last and compares counts only after the parameter, log,
    // window and button are gone.
    struct SLiveCheck
    {
        ~SLiveCheck()
        {
            EXPECT_EQ(ZindelCFLiveObjectCount(), live) << "every view, menu and item is released";
        }
        long live = ZindelTesting::LiveObjectsBaseline();
    } m_liveCheck;
    // The third argument is 0; the constructor body then sets the default to 1.
    CRecordingParam param{0.0f, 2.0f, 0.0f};
    // Records the parameter's begin, value and end events as text through ValueText. Start clears
    // it.
    TParamLog log{param, ValueText};
    CWidgetWindow win;
    // Declared after param and win, so it is destroyed before them; TearDown has already reset it
    // after removing it from the window.
    std::unique_ptr<CGUIImageParamDropDownList> button = std::make_unique<CGUIImageParamDropDownList>(param);
};

// An action over its own parameter that records where its menu would open, or destroys itself there.
class CPointRecordingAction : public CDropDownListButtonAction
{
public:
    using CDropDownListButtonAction::CDropDownListButtonAction;

    // Screen point passed to the last ShowMenu call; stays (-1, -1) until one happens.
    C2DPoint point{-1, -1};
    // Stays null when Execute never reaches ShowMenu, which the tests use to tell that no menu was
    // attempted.
    void* view = nullptr;
    bool destroyWhileOpen = false;

protected:
    // Records the point and the host before anything else. With destroyWhileOpen set, it deletes
    // itself and returns 0 without showing a menu, and the test then checks that the caller only
    // ends the gesture.
    int ShowMenu(Zindel::GUI::CPopupMenu& menu, Zindel::GUI::IWidget& host,
                 const C2DPoint& screenPoint) override
    {
        point = screenPoint;
        view = host.GetSystemHandle();
        if (destroyWhileOpen)
        {
            // This needs the object to have been created with new, as the destroying test does.
            delete this;
            return 0;
        }
        return CDropDownListButtonAction::ShowMenu(menu, host, screenPoint);
    }
};

} // namespace

// Item i shows min + i x (max - min) / (n - 1) as text. For example, four positions over [0, 2]
// step by 2/3 and give 0.00, 0.67, 1.33 and 2.00.
TEST_F(ImageParamMenuButton, ListsEveryPositionByItsTextAndChecksTheNearest)
{
    const struct
    {
        int positions;
        float value;
        TStrings titles;
        int checked;
    } cases[] = {
        {3, 1.0f, {"0.00 ", "1.00 ", "2.00 "}, 1},
        {3, 0.0f, {"0.00 ", "1.00 ", "2.00 "}, 0},
        // Position 0.4 of four: 0.4 x 3 + 0.5 = 1.7.
        {4, 0.8f, {"0.00 ", "0.67 ", "1.33 ", "2.00 "}, 1},
        {2, 2.0f, {"0.00 ", "2.00 "}, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.positions << " positions at " << c.value);
        Start(c.positions, c.value);
        // An empty script closes the menu without a choice, leaving the value as set.
        Script("");
        Click();
        const SShownMenu shown = LastShownMenu();
        EXPECT_EQ(ShownMenus(), 1);
        EXPECT_EQ(shown.titles, c.titles);
        EXPECT_EQ(shown.checked, c.checked);
    }
}

// A choice writes its value between begin and end. Picking the item already checked (#1 at 1.0)
// writes nothing, yet a gesture is still bracketed, just as when the menu closes without a choice.
TEST_F(ImageParamMenuButton, AChoiceIsOneGestureAndSoIsClosingWithoutOne)
{
    const struct
    {
        const char* choice;
        std::vector<std::string> heard;
        float value;
    } cases[] = {
        {"#2", {"begin", "value 2", "end"}, 2.0f},
        {"#0", {"begin", "value 0", "end"}, 0.0f},
        {"#1", {"begin", "end"}, 1.0f},
        {"", {"begin", "end"}, 1.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.choice);
        Start(3, 1.0f);
        Script(c.choice);
        Click();
        EXPECT_EQ(log.heard, c.heard);
        EXPECT_FLOAT_EQ(param.GetValue(), c.value);
    }
    Start(3, 1.0f);
    Script("#2");
    button->SetFocus(true);
    // With focus, the key opens the same menu, and the scripted #2 then sets 2.
    win.harness.Key(36, "\r");
    EXPECT_FLOAT_EQ(param.GetValue(), 2.0f) << "Return opens the menu too";
}

// Start sets 2 so that writing the default 1 shows up. A right-click wraps that write in a
// gesture, while d or D writes it bare; none of them opens a menu.
TEST_F(ImageParamMenuButton, RightClickAndBothCasesOfDReset)
{
    const struct
    {
        const char* name;
        bool rightClick;
        const char* key;
        std::vector<std::string> heard;
    } cases[] = {
        {"right click", true, nullptr, {"begin", "value 1", "end"}},
        {"d", false, "d", {"value 1"}},
        {"D", false, "D", {"value 1"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Start(3, 2.0f);
        button->SetFocus(true);
        if (c.rightClick)
        {
            win.harness.Click(CWidgetWindow::At(5, 5), EButton::Right);
        }
        else
        {
            win.harness.Key(2, c.key);
        }
        EXPECT_EQ(log.heard, c.heard);
        EXPECT_EQ(ShownMenus(), 0) << "no menu for a reset";
    }
}

// -1 positions means continuous, and INT_MAX is too many to list. The click then opens no menu and
// begins no gesture, so the scripted #0 is never consumed.
TEST_F(ImageParamMenuButton, ShowsNoMenuWithoutPositionsToList)
{
    const struct
    {
        const char* name;
        int positions;
    } cases[] = {
        {"continuous", -1},
        {"more than a menu can list", INT_MAX},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Start(c.positions, 1.0f);
        Script("#0");
        Click();
        EXPECT_EQ(ShownMenus(), 0);
        EXPECT_TRUE(log.heard.empty()) << "no gesture either";
    }
}

// With one position the only item is 0.00, and it is checked even at value 2; picking it writes 0.
TEST_F(ImageParamMenuButton, ASinglePositionWritesPositionZero)
{
    Start(1, 2.0f);
    Script("#0");
    Click();
    EXPECT_EQ(LastShownMenu().titles, TStrings{"0.00 "});
    EXPECT_EQ(LastShownMenu().checked, 0);
    EXPECT_EQ(log.heard, (std::vector<std::string>{"begin", "value 0", "end"}));
}

TEST_F(ImageParamMenuButton, RangesWithoutSpanStillListTheirPositions)
{
    const struct
    {
        const char* name;
        float min, max;
    } cases[] = {
        {"inverted", 2.0f, 0.0f},
        {"empty", 1.0f, 1.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Its value starts at its own min.
        CRecordingParam odd{c.min, c.max, c.min};
        button->GetParamControl().Connect(&odd);
        button->GetParamControl().SetStepsCount(3);
        ZindelAppKitResetMenus();
        Script("#2");
        // Paused after reconnecting, matching what Start does for the fixture's own parameter.
        win.Pause();
        Click();
        const SShownMenu shown = LastShownMenu();
        EXPECT_EQ(shown.titles.size(), 3u);
        EXPECT_GE(shown.checked, 0);
        EXPECT_FALSE(odd.IsCaptured()) << "the gesture ended";
        // Reconnecting before odd goes out of scope at the end of the iteration keeps the button
        // from pointing at a destroyed parameter.
        button->GetParamControl().Connect(&param);
    }
}

TEST(ImageParamMenuButtonAction, OpensAtTheTopRightCornerOfItsWidgetOnTheScreen)
{
    // Taken before the inner scope, so every object made inside is destroyed before the final
    // comparison.
    const long live = ZindelTesting::LiveObjectsBaseline();
    {
        CRecordingParam param{0.0f, 2.0f, 1.0f};
        CWidgetWindow win;
        Zindel::GUI::LightWidgets::CGraphicsLightWidget widget(
            new ZindelTesting::CCountingDrawer(C2DSize(30, 20), Zindel::Graphics::CColor(1, 2, 3)), 1);
        widget.SetSize(C2DSize(30, 20));
        // Created with no widget, so the first Execute returns before ShowMenu.
        CPointRecordingAction action(nullptr, param);
        action.GetParamControl().SetStepsCount(3);
        action.Execute();
        EXPECT_EQ(action.view, nullptr) << "nothing without a widget";

        action.SetWidget(&widget);
        action.Execute();
        EXPECT_EQ(action.view, nullptr) << "nothing without a host";

        ASSERT_TRUE(win.Host(widget));
        ZindelAppKitResetMenus();
        Script("");
        action.Execute();
        ASSERT_NE(action.view, nullptr);
        C2DPoint inView = action.point;
        // Converting the screen point back to view coordinates gives (40, 10): the widget's left
        // edge of 10 plus its width of 30, at its top.
        Zindel::GUI::OSXGUIUtils::ScreenToView(action.view, inView);
        EXPECT_EQ(inView, C2DPoint(10 + 30, 10)) << "the widget sits at (10, 10) of the host";
        EXPECT_EQ(ShownMenus(), 1);
        win.Remove(widget);
    }
    // Drains the run loop so deferred releases happen before counting.
    ZindelTesting::RunUntilIdle();
    EXPECT_EQ(ZindelCFLiveObjectCount(), live);
}

TEST(ImageParamMenuButtonAction, DestroyedWhileItsMenuIsOpenItEndsTheGestureAndTouchesNothing)
{
    CRecordingParam param{0.0f, 2.0f, 1.0f};
    TParamLog log{param, ValueText};
    CWidgetWindow win;
    Zindel::GUI::LightWidgets::CGraphicsLightWidget widget(
        new ZindelTesting::CCountingDrawer(C2DSize(30, 20), Zindel::Graphics::CColor(1, 2, 3)), 1);
    ASSERT_TRUE(win.Host(widget));
    // Created with new because ShowMenu deletes it; the test never deletes it again.
    auto* action = new CPointRecordingAction(&widget, param);
    action->GetParamControl().SetStepsCount(3);
    action->destroyWhileOpen = true;
    action->Execute();
    // The gesture still ends even though the action is gone before any value could be written.
    EXPECT_EQ(log.heard, (std::vector<std::string>{"begin", "end"}));
    win.Remove(widget);
    ZindelAppKitResetMenus();
}

TEST_F(ImageParamMenuButton, TheInvisibleMenuButtonOpensTheSameMenuAndResetsAlike)
{
    Start(4, 2.0f);
    Script("");
    Click();
    // Four positions at 2.0 check the last item; the invisible button must match this menu.
    const SShownMenu image = LastShownMenu();

    CWidgetWindow other;
    Zindel::DataModel::GUIWidgets::CGUIInvisibleParamDropDownList invisible(param);
    invisible.GetParamControl().SetStepsCount(4);
    invisible.SetSize(C2DSize(30, 20));
    ASSERT_TRUE(other.Host(invisible));
    ZindelAppKitResetMenus();
    Script("#1");
    // (29, 19) is the far corner of the 30 x 20 widget, still inside it.
    other.harness.Click(CWidgetWindow::At(29, 19));
    const SShownMenu shown = LastShownMenu();
    EXPECT_EQ(shown.titles, image.titles);
    EXPECT_EQ(shown.checked, image.checked);
    // Item #1 of four positions over [0, 2] is 2/3.
    EXPECT_FLOAT_EQ(param.GetValue(), 2.0f / 3.0f);

    log.heard.clear();
    // The right-click writes the default 1 inside a gesture, as the image button does.
    other.harness.Click(CWidgetWindow::At(5, 5), EButton::Right);
    EXPECT_EQ(log.heard, (std::vector<std::string>{"begin", "value 1", "end"}));
    other.Remove(invisible);
}
