// Tests of the headless AppKit's menus, menu items and scripted pop-up button cells: indexes, ownership of
// items and submenus, which choices reach an item's target, and the record of what a pop-up showed.
#include "platform/AppKit/AppKit.h"
#include "platform/CoreFoundation/CFBase.h"
#include "support/LiveObjects.h"
#include "support/ObjCClasses.h"
#include "support/ObjCMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using ZindelTesting::NewString;
using ZindelTesting::Sel;
using ZindelTesting::Text;

// The caller owns the returned menu and releases it; the title string is released as soon as init
// has run, because nothing here uses it again.
id NewMenu(const char* title)
{
    const id string = NewString(title);
    const id menu =
        ZindelSend<id>(ZindelSend<id>(objc_getClass("NSMenu"), Sel("alloc")), Sel("initWithTitle:"), string);
    CFRelease(string);
    return menu;
}

// The item, owned by the menu.
id AddItem(id menu, const char* title, SEL action, id target)
{
    // An empty key equivalent gives the item no shortcut. Both strings are released once the item
    // exists, and callers never release the returned item.
    const id string = NewString(title);
    const id empty = NewString("");
    const id item =
        ZindelSend<id>(menu, Sel("addItemWithTitle:action:keyEquivalent:"), string, action, empty);
    // Targets may be nil: NewSampleMenu adds the submenu holder with no action and no target.
    ZindelSend<void>(item, Sel("setTarget:"), target);
    CFRelease(string);
    CFRelease(empty);
    return item;
}

void AddSeparator(id menu)
{
    // separatorItem comes from a class convenience constructor, so its result goes into this local
    // pool. Draining the pool after addItem: keeps the object from outliving the test and tripping
    // the live-object check in TearDown.
    const id pool =
        ZindelSend<id>(ZindelSend<id>(objc_getClass("NSAutoreleasePool"), Sel("alloc")), Sel("init"));
    ZindelSend<void>(menu, Sel("addItem:"),
                     ZindelSend<id>(objc_getClass("NSMenuItem"), Sel("separatorItem")));
    ZindelSend<void>(pool, Sel("drain"));
}

// Records each call of Picked in order: the sender's title and the menu the sender is in at the
// moment of the action. SetUp and each table case clear both vectors, so sizes count only the
// current pop-up.
struct SPicked
{
    static inline std::vector<std::string> titles;
    static inline std::vector<id> menus;
};

// This is the picked: method added to the Picker class. The receiver and selector are ignored; the
// sender is the chosen menu item.
void Picked(id, SEL, id sender)
{
    SPicked::titles.push_back(Text(ZindelSend<id>(sender, Sel("title"))));
    SPicked::menus.push_back(ZindelSend<id>(sender, Sel("menu")));
}

class AppKitMenu : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Menus are reset first, so shown menu 0 in every test is that test's own pop-up, not one
        // left from an earlier test.
        ZindelAppKitResetMenus();
        SPicked::titles.clear();
        SPicked::menus.clear();
        // Each test gets a fresh class from m_classes, whose picked: lands in Picked; m_target is
        // its only instance.
        const Class cls = m_classes.Allocate(objc_getClass("NSObject"), "Picker");
        class_addMethod(cls, Sel("picked:"), ZindelIMP(&Picked), "");
        objc_registerClassPair(cls);
        m_target = ZindelSend<id>(ZindelSend<id>(cls, Sel("alloc")), Sel("init"));
    }
    void TearDown() override
    {
        // The order matters: the target and the menu records are let go before the live-object
        // count is compared with the baseline.
        CFRelease(m_target);
        ZindelAppKitResetMenus();
        EXPECT_EQ(ZindelCFLiveObjectCount(), m_baseline);
    }

    // "Copy", a separator, "Paste" (disabled, checked), "Factory Presets" with "Metal" and "Glass", "Last".
    id NewSampleMenu()
    {
        // Main menu indexes: Copy 0, separator 1, Paste 2, Factory Presets 3, Last 4. In the
        // submenu, Metal is 0 and Glass is 1.
        const id menu = NewMenu("Main");
        AddItem(menu, "Copy", Sel("picked:"), m_target);
        AddSeparator(menu);
        const id paste = AddItem(menu, "Paste", Sel("picked:"), m_target);
        ZindelSend<void>(paste, Sel("setEnabled:"), (BOOL)NO);
        ZindelSend<void>(paste, Sel("setState:"), (NSControlStateValue)NSOnState);
        const id presets = NewMenu("Factory Presets");
        AddItem(presets, "Metal", Sel("picked:"), m_target);
        AddItem(presets, "Glass", Sel("picked:"), m_target);
        // The holder has no action and no target, so choosing it alone reaches nothing.
        const id holder = AddItem(menu, "Factory Presets", nullptr, nullptr);
        ZindelSend<void>(menu, Sel("setSubmenu:forItem:"), presets, holder);
        // The test's own reference to the submenu goes here. Choosing "Factory Presets/Glass"
        // afterwards shows that the submenu still lives through its holder item.
        CFRelease(presets);
        AddItem(menu, "Last", Sel("picked:"), m_target);
        return menu;
    }

    // Shows the menu in a cell that alters no states, with one scripted choice.
    static void PopUp(id menu, const char* choice, BOOL altersState = NO)
    {
        // With a null choice nothing is scripted, and the table expects that pop-up to count as
        // dismissed.
        if (choice != nullptr)
        {
            ZindelAppKitScriptMenuChoices(&choice, 1);
        }
        const id empty = NewString("");
        const id cell = ZindelSend<id>(ZindelSend<id>(objc_getClass("NSPopUpButtonCell"), Sel("alloc")),
                                       Sel("initTextCell:pullsDown:"), empty, (BOOL)NO);
        CFRelease(empty);
        ZindelSend<void>(cell, Sel("setAltersStateOfSelectedItem:"), altersState);
        ZindelSend<void>(cell, Sel("setMenu:"), menu);
        // Index 0 is selected before the click. The last test shows that, with altersState NO,
        // selecting the chosen item moves no check mark.
        ZindelSend<void>(cell, Sel("selectItemAtIndex:"), (NSInteger)0);
        // The click shows the menu without a screen, and with a nil view; that pop-up is what
        // ZindelAppKitGetShownMenu(0, …) reads afterwards.
        ZindelSend<void>(cell, Sel("performClickWithFrame:inView:"), NSRect{{0, 0}, {10, 10}}, (id)nil);
        CFRelease(cell);
    }

    // This is a member initialiser, so it runs before SetUp, and every object the test allocates
    // counts against it.
    const long m_baseline = ZindelTesting::LiveObjectsBaseline();
    ZindelTesting::CObjCClasses m_classes;
    id m_target = nullptr;
};

TEST_F(AppKitMenu, ItemsAreIndexedInOrderWithSeparatorsAndBelongToOneMenu)
{
    const id menu = NewSampleMenu();
    const id other = NewMenu("Other");
    // The count of 5 includes the separator and the submenu holder, but not Metal or Glass.
    EXPECT_EQ(ZindelSend<NSInteger>(menu, Sel("numberOfItems")), 5);
    const id third = ZindelSend<id>(menu, Sel("itemAtIndex:"), (NSInteger)2);
    EXPECT_EQ(Text(ZindelSend<id>(third, Sel("title"))), "Paste");
    EXPECT_EQ(ZindelSend<NSInteger>(menu, Sel("indexOfItem:"), third), 2);
    EXPECT_EQ(
        ZindelSend<BOOL>(ZindelSend<id>(menu, Sel("itemAtIndex:"), (NSInteger)1), Sel("isSeparatorItem")),
        YES);
    // The three values are below the range, one past the end, and far past it; each gives nil.
    for (const NSInteger outside : {(NSInteger)-1, (NSInteger)5, (NSInteger)1000})
    {
        EXPECT_EQ(ZindelSend<id>(menu, Sel("itemAtIndex:"), outside), nil) << outside;
    }

    // An item of one menu is not taken by another, and is no item of it.
    ZindelSend<void>(other, Sel("addItem:"), third);
    EXPECT_EQ(ZindelSend<NSInteger>(other, Sel("numberOfItems")), 0);
    EXPECT_EQ(ZindelSend<NSInteger>(other, Sel("indexOfItem:"), third), -1);
    EXPECT_EQ(ZindelSend<id>(third, Sel("menu")), menu);

    // A removed item that someone still holds forgets its menu; the next index closes up.
    CFRetain(third);
    // third was retained just before, so it outlives its removal; it must be released on its own
    // after the menu.
    ZindelSend<void>(menu, Sel("removeItemAtIndex:"), (NSInteger)2);
    EXPECT_EQ(ZindelSend<id>(third, Sel("menu")), nil);
    EXPECT_EQ(Text(ZindelSend<id>(ZindelSend<id>(menu, Sel("itemAtIndex:"), (NSInteger)2), Sel("title"))),
              "Factory Presets");
    CFRelease(menu);
    CFRelease(third);
    CFRelease(other);
}

TEST_F(AppKitMenu, OnlyAChoiceOfAnEnabledActionItemReachesItsTarget)
{
    struct SCase
    {
        const char* choice;
        const char* picked; // null: nothing reaches the target
        NSInteger chosenIndex;
        NSUInteger chosenDepth;
    };
    // A choice is a path of titles or "#index" steps joined by "/". For example, "#3/#0" steps to
    // Factory Presets and then to index 0 of its submenu: Metal is picked, and the record reports
    // index 0 at depth 1. An index too large for NSInteger reaches nothing.
    const SCase cases[] = {
        {"#0", "Copy", 0, 0},
        {"Last", "Last", 4, 0},
        {"Factory Presets/Glass", "Glass", 1, 1},
        {"#3/#0", "Metal", 0, 1},
        {"", nullptr, -1, 0},                     // dismissed
        {nullptr, nullptr, -1, 0},                // no script: dismissed
        {"#1", nullptr, -1, 0},                   // a separator
        {"Paste", nullptr, -1, 0},                // disabled
        {"Factory Presets", nullptr, -1, 0},      // holds a submenu
        {"Factory Presets/Wood", nullptr, -1, 0}, // names nothing
        {"#5", nullptr, -1, 0},
        {"#-1", nullptr, -1, 0},
        {"#99999999999999999999", nullptr, -1, 0},
        {"Copy/Metal", nullptr, -1, 0}, // a plain item has no submenu
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.choice != nullptr ? c.choice : "(no script)");
        // Each case resets menus and counters, so shown menu 0 and SPicked hold only this case's
        // pop-up.
        ZindelAppKitResetMenus();
        SPicked::titles.clear();
        SPicked::menus.clear();
        const id menu = NewSampleMenu();
        PopUp(menu, c.choice);
        // An ASSERT ends the case on a count mismatch, so reading titles[0] below is only done
        // when one call was recorded.
        ASSERT_EQ(SPicked::titles.size(), c.picked != nullptr ? 1u : 0u);
        if (c.picked != nullptr)
        {
            EXPECT_EQ(SPicked::titles[0], c.picked);
            // The sender is the item itself, still in its own menu.
            const id expectedMenu =
                c.chosenDepth == 0
                    ? menu
                    : ZindelSend<id>(ZindelSend<id>(menu, Sel("itemAtIndex:"), (NSInteger)3), Sel("submenu"));
            EXPECT_EQ(SPicked::menus[0], expectedMenu);
        }
        ZindelAppKitShownMenu shown{};
        // Even a dismissed pop-up leaves a record; only its chosen index is -1.
        ASSERT_TRUE(ZindelAppKitGetShownMenu(0, &shown));
        EXPECT_EQ(shown.chosenIndex, c.chosenIndex);
        EXPECT_EQ(shown.chosenDepth, c.chosenDepth);
        // The record marks the chosen item itself, and no other.
        std::vector<std::string> marked;
        // The record lists the submenu's items as well, so a chosen Metal or Glass is found in
        // this loop.
        for (NSUInteger i = 0; i < shown.itemCount; ++i)
        {
            ZindelAppKitShownMenuItem item{};
            ASSERT_TRUE(ZindelAppKitGetShownMenuItem(0, i, &item));
            if (item.chosen)
            {
                marked.push_back(item.title);
            }
        }
        EXPECT_EQ(marked,
                  c.picked != nullptr ? std::vector<std::string>{c.picked} : std::vector<std::string>{});
        CFRelease(menu);
    }
}

TEST_F(AppKitMenu, APopUpRecordsCaptionsSeparatorsEnabledStatesAndCheckMarksOfEverySubmenu)
{
    const id menu = NewSampleMenu();
    // An empty choice dismisses the pop-up, so the record shows the menu as built, with no item
    // chosen.
    PopUp(menu, "");
    ZindelAppKitShownMenu shown{};
    ASSERT_TRUE(ZindelAppKitGetShownMenu(0, &shown));
    struct SRow
    {
        std::string title;
        NSUInteger depth;
        bool separator;
        bool enabled;
        NSControlStateValue state;
        bool hasSubmenu;
        bool operator==(const SRow& o) const
        {
            return title == o.title && depth == o.depth && separator == o.separator && enabled == o.enabled &&
                   state == o.state && hasSubmenu == o.hasSubmenu;
        }
    };
    std::vector<SRow> rows;
    for (NSUInteger i = 0; i < shown.itemCount; ++i)
    {
        ZindelAppKitShownMenuItem item{};
        ASSERT_TRUE(ZindelAppKitGetShownMenuItem(0, i, &item));
        rows.push_back({item.title, item.depth, item.separator, item.enabled, item.state, item.hasSubmenu});
    }
    // There are seven rows. The submenu's items follow their holder in one flat list at depth 1,
    // and the separator has an empty title and is disabled.
    const std::vector<SRow> expected = {
        {"Copy", 0, false, true, NSOffState, false},  {"", 0, true, false, NSOffState, false},
        {"Paste", 0, false, false, NSOnState, false}, {"Factory Presets", 0, false, true, NSOffState, true},
        {"Metal", 1, false, true, NSOffState, false}, {"Glass", 1, false, true, NSOffState, false},
        {"Last", 0, false, true, NSOffState, false},
    };
    // SRow has no printer for gtest, so the vectors are compared with == inside EXPECT_TRUE.
    EXPECT_TRUE(rows == expected);
    ZindelAppKitShownMenuItem past{};
    // itemCount is one past the last row. Index 1 of the shown menus was never filled, because
    // there was one pop-up since SetUp.
    EXPECT_FALSE(ZindelAppKitGetShownMenuItem(0, shown.itemCount, &past));
    EXPECT_FALSE(ZindelAppKitGetShownMenuItem(1, 0, &past));
    CFRelease(menu);
}

TEST_F(AppKitMenu, OnlyACellThatAltersStatesMovesTheCheckMarkToTheChosenItem)
{
    for (const BOOL alters : {NO, YES})
    {
        SCOPED_TRACE(alters);
        const id menu = NewSampleMenu();
        const id first = ZindelSend<id>(menu, Sel("itemAtIndex:"), (NSInteger)0);
        const id last = ZindelSend<id>(menu, Sel("itemAtIndex:"), (NSInteger)4);
        // Copy starts checked and Last unchecked, so either outcome of choosing Last shows up on
        // both items.
        ZindelSend<void>(first, Sel("setState:"), (NSControlStateValue)NSOnState);
        PopUp(menu, "Last", alters);
        // With alters NO, states stay as set (Copy on, Last off). With YES, the mark moves (Copy
        // off, Last on).
        EXPECT_EQ(ZindelSend<NSControlStateValue>(first, Sel("state")), alters ? NSOffState : NSOnState);
        EXPECT_EQ(ZindelSend<NSControlStateValue>(last, Sel("state")), alters ? NSOnState : NSOffState);
        CFRelease(menu);
    }
}

// The action lets go of the only reference to the menu; the pop-up must not touch freed items.
id g_menuToDrop = nullptr;
// DropMenu is the drop: action; it releases the menu from inside the action call and clears the
// pointer, so the test can tell it ran.
void DropMenu(id, SEL, id)
{
    CFRelease(g_menuToDrop);
    g_menuToDrop = nullptr;
}

TEST_F(AppKitMenu, AnActionMayReleaseTheMenuItCameFromAndATargetWithoutTheActionGetsNothing)
{
    const Class cls = m_classes.Allocate(objc_getClass("NSObject"), "Dropper");
    class_addMethod(cls, Sel("drop:"), ZindelIMP(&DropMenu), "");
    objc_registerClassPair(cls);
    const id dropper = ZindelSend<id>(ZindelSend<id>(cls, Sel("alloc")), Sel("init"));
    g_menuToDrop = NewMenu("Doomed");
    AddItem(g_menuToDrop, "Drop", Sel("drop:"), dropper);
    // Dropper has no noSuchAction:, so choosing Unanswered sends nothing and must leave
    // g_menuToDrop alone.
    AddItem(g_menuToDrop, "Unanswered", Sel("noSuchAction:"), dropper);
    PopUp(g_menuToDrop, "Unanswered");
    ASSERT_NE(g_menuToDrop, nil);
    // The release inside DropMenu happens during this pop-up; TearDown's live-object check then
    // shows the menu is gone, with nothing left over.
    PopUp(g_menuToDrop, "Drop");
    EXPECT_EQ(g_menuToDrop, nil);
    CFRelease(dropper);
}

} // namespace
