// Tests of the menus and pop-up menus over NSMenu: scripted choices through a pop-up, which actions run,
// the returned index, greyed items that follow their actions, check marks, and menus and items that go
// away while Cocoa still holds their NSMenu.
#include "core/events/CEventProvider.h"
#include "datamodel/actions/CAction.h"
#include "gui/osx/CMenu.h"
#include "gui/osx/CWidgetAdapter.h"
#include "gui/osx/OSXGUIUtils.h"
#include "gui/osx/ObjCClasses.h"
#include "platform/AppKit/AppKit.h"
#include "support/ObjCMessages.h"
#include "support/WindowHarness.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using Zindel::Core::C2DPoint;
using Zindel::DataModel::Objects::CAction;
using Zindel::GUI::CMenu;
using Zindel::GUI::CPopupMenu;
namespace OSX = Zindel::GUI::OSXGUIUtils;

namespace
{

using ZindelTesting::Sel;

// How often each named action ran.
using TRuns = std::map<std::string, int>;

class CCountingCommand : public Zindel::Core::ICommand
{
public:
    CCountingCommand(TRuns& runs, std::string name) : m_runs(runs), m_name(std::move(name)) {}
    void Execute() override { ++m_runs[m_name]; }

private:
    TRuns& m_runs;
    std::string m_name;
};

// The items of a shown pop-up, one text each: "  " per depth, "-" for a separator, "(title)" when
// disabled, "[x] " before a checked title and " >" after one that opens a submenu.
std::vector<std::string> ShownRows(NSUInteger menu)
{
    std::vector<std::string> rows;
    ZindelAppKitShownMenuItem item{};
    for (NSUInteger i = 0; ZindelAppKitGetShownMenuItem(menu, i, &item); ++i)
    {
        std::string row(2 * item.depth, ' ');
        if (item.separator)
        {
            rows.push_back(row + "-");
            continue;
        }
        row += item.state == NSOnState ? "[x] " : "";
        row += item.enabled ? std::string(item.title) : "(" + std::string(item.title) + ")";
        row += item.hasSubmenu ? " >" : "";
        rows.push_back(row);
    }
    return rows;
}

class Menus : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZindelAppKitResetMenus();
        m_widget = Zindel::GUI::CWidgetAdapter::GetAdapterForView(m_window.ContentView());
        ASSERT_NE(m_widget, nullptr);
    }
    void TearDown() override { ZindelAppKitResetMenus(); }

    // An action named so that counts its runs in m_runs; the caller owns it.
    CAction* NewAction(const char* name)
    {
        auto* action = new CAction(new CCountingCommand(m_runs, name), 1);
        action->GetActionInfo().SetName(name);
        return action;
    }

    int PopupWith(CPopupMenu& menu, const char* choice)
    {
        ZindelAppKitScriptMenuChoices(&choice, 1);
        return menu.Popup(m_widget, C2DPoint(150, 150));
    }

    ZindelTesting::CWindowHarness m_window{NSSize{200, 100}};
    Zindel::GUI::IWidget* m_widget = nullptr;
    TRuns m_runs;
};

// The plug-in's main menu: built on the stack for each showing, a "Factory Presets" submenu that it does
// not own filled with owned actions, a shared action it does not own, separators and check marks.
TEST_F(Menus, TheMainMenuRunsTheChosenActionAndReturnsItsTopLevelIndex)
{
    struct SCase
    {
        const char* choice;
        int returned;
        TRuns runs;
    };
    const SCase cases[] = {
        {"", -1, {}},
        {"#0", 0, {}},  // a plain item: its index, and nothing runs
        {"#1", -1, {}}, // a separator cannot be chosen
        {"#2", 2, {{"Save", 1}}},
        {"Factory Presets/Glass", -1, {{"Glass", 1}}},
        {"#3/#0", -1, {{"Metal", 1}}},
        {"Factory Presets", -1, {}},
        {"Shared", 5, {{"Shared", 1}}},
    };
    CAction* const shared = NewAction("Shared");
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.choice);
        ZindelAppKitResetMenus();
        m_runs.clear();
        {
            CPopupMenu menu;
            CMenu presets("Factory Presets");
            presets.AddActionItem(NewAction("Metal"), 1);
            presets.AddActionItem(NewAction("Glass"), 1);
            menu.AddItem("About");
            menu.AddSeparator();
            menu.AddActionItem(NewAction("Save"), 1);
            menu.AddSubMenu(&presets, 0);
            menu.AddSeparator();
            menu.AddActionItem(shared, 0);
            menu.SetItemChecked(5, true);
            presets.SetItemChecked(1, true);
            EXPECT_EQ(PopupWith(menu, c.choice), c.returned);
        }
        EXPECT_EQ(m_runs, c.runs);
        const std::vector<std::string> expected = {"About",   "-",           "Save", "Factory Presets >",
                                                   "  Metal", "  [x] Glass", "-",    "[x] Shared"};
        EXPECT_EQ(ShownRows(0), expected);
    }
    delete shared;
}

TEST_F(Menus, AnItemFollowsItsActionsEnabledStateWhileTheMenuExists)
{
    CAction* const action = NewAction("Undo");
    CPopupMenu menu;
    menu.AddItem("Plain");
    menu.AddActionItem(action, 1);
    action->SetEnabled(false);
    EXPECT_EQ(PopupWith(menu, "Undo"), -1);
    EXPECT_EQ(ShownRows(0), (std::vector<std::string>{"Plain", "(Undo)"}));
    action->SetEnabled(true);
    EXPECT_EQ(PopupWith(menu, "Undo"), 1);
    EXPECT_EQ(ShownRows(1), (std::vector<std::string>{"Plain", "Undo"}));
    EXPECT_EQ(m_runs, (TRuns{{"Undo", 1}}));

    // Added while disabled: greyed from the start.
    CAction* const later = NewAction("Redo");
    later->SetEnabled(false);
    menu.AddActionItem(later, 1);
    EXPECT_EQ(PopupWith(menu, ""), -1);
    EXPECT_EQ(ShownRows(2), (std::vector<std::string>{"Plain", "Undo", "(Redo)"}));
}

TEST_F(Menus, ItemActionsAndCheckMarksAreReachedOnlyThroughIndexesOfItems)
{
    CAction* const action = NewAction("Act");
    CMenu presets("Presets");
    CPopupMenu menu;
    menu.AddItem("Plain");
    menu.AddSeparator();
    menu.AddSubMenu(&presets, 0);
    menu.AddActionItem(action, 1);
    menu.AddActionItem(nullptr, 0); // no action: a disabled item without a title, keeping its index
    menu.AddActionItem(NewAction("After"), 1);
    struct SCase
    {
        int index;
        bool hasAction;
    };
    for (const SCase& c : {SCase{0, false}, SCase{1, false}, SCase{2, false}, SCase{3, true}, SCase{4, false},
                           SCase{5, true}, SCase{6, false}, SCase{-1, false}, SCase{1000, false}})
    {
        EXPECT_EQ(menu.GetItemAction(c.index) != nullptr, c.hasAction) << c.index;
    }
    EXPECT_EQ(menu.GetItemAction(3), action);

    for (const int outside : {6, 1000, -1})
    {
        menu.SetItemChecked(outside, true);
    }
    menu.SetItemChecked(0, true);
    menu.SetItemChecked(3, true);
    menu.SetItemChecked(3, false);
    EXPECT_EQ(PopupWith(menu, "#5"), 5);
    EXPECT_EQ(ShownRows(0), (std::vector<std::string>{"[x] Plain", "-", "Presets >", "Act", "()", "After"}));
    EXPECT_EQ(m_runs, (TRuns{{"After", 1}}));
}

TEST_F(Menus, MenusTitledWithTextThatIsNotUTF8ShowEmptyTitles)
{
    CMenu sub("\xff\xfe");
    EXPECT_STREQ(sub.GetTitle(), "");
    CPopupMenu menu;
    EXPECT_STREQ(menu.GetTitle(), "");
    menu.AddItem("\xc3(");
    menu.AddItem(nullptr);
    menu.AddSubMenu(&sub, 0);
    EXPECT_EQ(PopupWith(menu, ""), -1);
    EXPECT_EQ(ShownRows(0), (std::vector<std::string>{"", "", " >"}));
}

TEST_F(Menus, APopUpWithoutAWidgetShowsNothingAndReturnsMinusOne)
{
    CPopupMenu menu;
    menu.AddActionItem(NewAction("Act"), 1);
    const char* choice = "#0";
    ZindelAppKitScriptMenuChoices(&choice, 1);
    EXPECT_EQ(menu.Popup(nullptr, C2DPoint(0, 0)), -1);
    EXPECT_EQ(ZindelAppKitShownMenuCount(), 0u);
    EXPECT_TRUE(m_runs.empty());
}

// The parent's item keeps the NSMenu of a submenu it does not own; once that submenu is gone, a choice in
// it must reach nothing.
TEST_F(Menus, ASubmenuDestroyedBeforeItsParentLeavesItemsThatRunNothing)
{
    CPopupMenu menu;
    {
        CMenu presets("Factory Presets");
        presets.AddActionItem(NewAction("Metal"), 1);
        menu.AddSubMenu(&presets, 0);
    }
    EXPECT_EQ(PopupWith(menu, "Factory Presets/Metal"), -1);
    EXPECT_TRUE(m_runs.empty());

    // An owned submenu and its actions go with the parent (a leak shows under the sanitizer).
    auto* owned = new CMenu("Owned");
    owned->AddActionItem(NewAction("Deep"), 1);
    menu.AddSubMenu(owned, 1);
    EXPECT_EQ(PopupWith(menu, "Owned/Deep"), -1);
    EXPECT_EQ(m_runs, (TRuns{{"Deep", 1}}));
}

TEST_F(Menus, DestroyedItemsKeepTheirIndexesAndRunNothing)
{
    CPopupMenu menu;
    CMenu presets("Presets");
    CAction* const inner = NewAction("Inner");
    presets.AddActionItem(inner, 1);
    menu.AddActionItem(NewAction("Outer"), 1);
    menu.AddSubMenu(&presets, 0);
    menu.DestroyItems(true);
    EXPECT_EQ(menu.GetItemAction(0), nullptr);
    EXPECT_EQ(presets.GetItemAction(0), nullptr);
    EXPECT_EQ(PopupWith(menu, "#0"), 0);
    EXPECT_EQ(PopupWith(menu, "Presets/Inner"), -1);
    EXPECT_TRUE(m_runs.empty());
    menu.DestroyItems(false); // again: nothing left to destroy
}

TEST(MenuItemTarget, RunsItsCommandWithTheSendersIndexOnlyWhileItHasAMenuAndACommand)
{
    std::vector<int> chosen;
    struct CRecord : Zindel::Core::TIArgCommand<int>
    {
        explicit CRecord(std::vector<int>& out) : m_out(out) {}
        void Execute(int index) override { m_out.push_back(index); }
        std::vector<int>& m_out;
    } record(chosen);

    const std::string name = class_getName(OSX::GetMenuItemTargetClass());
    EXPECT_EQ(name, OSX::MakeFullClassName("CPopupMenu_CMenuItemTarget", nullptr).GetCString());

    const id menu = ZindelSend<id>(ZindelSend<id>(objc_getClass("NSMenu"), Sel("alloc")), Sel("init"));
    const id title = OSX::MakeNSString("Item");
    const id empty = OSX::MakeNSString("");
    id items[2];
    for (id& item : items)
    {
        item = ZindelSend<id>(menu, Sel("addItemWithTitle:action:keyEquivalent:"), title,
                              Sel("menuItemSelected:"), empty);
    }
    const id stray = ZindelSend<id>(ZindelSend<id>(objc_getClass("NSMenuItem"), Sel("alloc")), Sel("init"));
    const id target = OSX::CreateMenuItemTarget(&record, nil);
    const auto choose = [&](id item) { ZindelSend<void>(target, Sel("menuItemSelected:"), item); };

    choose(items[1]); // no menu yet
    OSX::SetMenuOfTarget(target, menu);
    choose(items[1]);
    choose(items[0]);
    choose(stray);                   // not an item of the menu
    OSX::SetMenuOfTarget(menu, nil); // not a target: ignored
    OSX::ClearMenuItemTarget(target);
    choose(items[0]);
    EXPECT_EQ(chosen, (std::vector<int>{1, 0}));

    for (const id object : {target, stray, menu, title, empty})
    {
        ZindelSend<void>(object, Sel("release"));
    }
}

} // namespace
