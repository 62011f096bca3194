// What the menu's parts share inside the library: the states of menus, items, pop-up cells and the rows of
// menus shown as windows, and the calls one part makes in another. Internal to platform/AppKit; not
// installed.
#pragma once

#include "platform/AppKit/AppKitPrivate.h"
#include "platform/AppKit/NSMenu.h"

#include <memory>
#include <string>
#include <vector>

namespace Zindel::Platform::AppKit::Menus
{

struct CMenuState
{
    static constexpr const char* kClassName = "NSMenu";
    static constexpr const char* kSuperclassName = nullptr;
    static void AddMethods(Class cls);

    CMenuState() = default;
    CMenuState(const CMenuState&) = delete;
    CMenuState& operator=(const CMenuState&) = delete;
    ~CMenuState();

    id title = nullptr;
    // Retained, in order.
    std::vector<id> items;
    bool autoenables = true;
    CAnsweredArray itemArray;
};

struct CMenuItemState
{
    static constexpr const char* kClassName = "NSMenuItem";
    static constexpr const char* kSuperclassName = nullptr;
    static void AddMethods(Class cls);

    CMenuItemState() = default;
    CMenuItemState(const CMenuItemState&) = delete;
    CMenuItemState& operator=(const CMenuItemState&) = delete;
    ~CMenuItemState()
    {
        Clear(title);
        Clear(keyEquivalent);
        Clear(submenu);
    }

    id title = nullptr;
    id keyEquivalent = nullptr;
    SEL action = nullptr;
    // Not retained.
    id target = nullptr;
    bool enabled = true;
    NSControlStateValue state = NSOffState;
    NSInteger tag = 0;
    // Retained.
    id submenu = nullptr;
    // The menu that holds the item; not retained (the menu retains the item).
    id menu = nullptr;
    bool separator = false;
};

struct CPopUpCellState
{
    static constexpr const char* kClassName = "NSPopUpButtonCell";
    static constexpr const char* kSuperclassName = nullptr;
    static void AddMethods(Class cls);

    CPopUpCellState() = default;
    CPopUpCellState(const CPopUpCellState&) = delete;
    CPopUpCellState& operator=(const CPopUpCellState&) = delete;
    ~CPopUpCellState() { Clear(menu); }

    id menu = nullptr;
    bool pullsDown = false;
    bool autoenables = true;
    bool altersState = true;
    NSInteger selected = -1;
};

inline CMenuState* MenuState(id menu)
{
    return GetState<CMenuState>(menu);
}

inline CMenuItemState* ItemState(id item)
{
    return GetState<CMenuItemState>(item);
}

// The menus and items (NSMenu.cpp): the messages that the pop-up cell sends its menu and items directly.
NSInteger NumberOfItems(id self, SEL);
id ItemAtIndex(id self, SEL, NSInteger index);
// An item's setter (setState: and the like), called directly.
template <class T, T CMenuItemState::*Field>
void SetItemField(id self, SEL, T value)
{
    if (CMenuItemState* state = ItemState(self))
    {
        state->*Field = value;
    }
}

// The item a pop-up answered with: null (index -1) when nothing was chosen.
struct SChosen
{
    id item = nullptr;
    NSInteger index = -1;
    NSUInteger depth = 0;
    // The items from the top menu down: those that open the submenus on the way, then the chosen one.
    std::vector<id> path;
};

// One row of a menu shown as a window.
struct CMenuRowState
{
    static constexpr const char* kClassName = "ZindelMenuRowView";
    static constexpr const char* kSuperclassName = "NSView";
    static void AddMethods(Class cls);

    std::string title;
    bool separator = false;
    bool enabled = true;
    bool checked = false;
    bool submenu = false;
    bool chosen = false;
    // The item the row shows; its menu keeps it.
    id item = nullptr;
};

// Above the first row and below the last.
constexpr CGFloat kMenuMargin = 4;

// The rows (MenuRows.cpp): the window that shows one menu, a row per item.
std::unique_ptr<CModalPanel> NewMenuPanel(id menu, const std::string& title, id marked, CGFloat& markedTop);

// Placement (MenuPlacement.cpp): where a pop-up's menu and a submenu's window show their top-left corners,
// the title of a submenu's window, and the windows of a scripted choice's menus.
NSPoint MenuCorner(NSRect frame, id view);
NSPoint SubmenuCorner(id outerWindow, id menuWindow, id submenuWindow, CGFloat top);
std::string SubmenuTitle(id submenu, const CMenuItemState& opener);
void ShowMenuWindows(id menu, const std::vector<id>& path, NSRect frame, id view);

// Tracking (MenuTracking.cpp): the menu that waits for the user's click (one at a time, on the main
// thread), a run of one until the user chooses or dismisses it, and the rows' mouse and key messages.
class CMenuTracker;
CMenuTracker*& Tracker();
SChosen TrackMenu(id menu, NSPoint corner);
void AddMenuRowTrackingMethods(Class row);

} // namespace Zindel::Platform::AppKit::Menus
