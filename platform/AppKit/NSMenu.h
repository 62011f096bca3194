// Menus, their items and the pop-up button cell that shows a menu, with the selectors each answers and
// the test hooks that script pop-up choices and read what the pop-ups showed.
#pragma once

#include "platform/AppKit/NSGeometry.h"

using NSControlStateValue = NSInteger;
enum : NSControlStateValue
{
    NSMixedState = -1,
    NSOffState = 0,
    NSOnState = 1,
};

// NSMenu (subclass of NSObject). Items are retained by the menu, in order; indexes are zero-based.
//   id   init                                (id, SEL): title ""
//   id   initWithTitle:                      (id, SEL, id title)
//   id   title                               (id, SEL)
//   void setTitle:                           (id, SEL, id title)   nil gives ""
//   BOOL autoenablesItems                    (id, SEL)   YES at first; this menu never changes an item's
//   void setAutoenablesItems:                (id, SEL, BOOL)   enabled flag on its own either way
//   void addItem:                            (id, SEL, id item)   nothing for nil, a non-item or an item
//                                                                 that is in a menu already
//   id   addItemWithTitle:action:keyEquivalent:   (id, SEL, id title, SEL action, id keyEquivalent)
//                                            the new item (owned by the menu)
//   void insertItem:atIndex:                 (id, SEL, id item, NSInteger index)   as addItem:, at the index
//                                            (0 .. numberOfItems); nothing for another index
//   void removeItemAtIndex:                  (id, SEL, NSInteger)   nothing for an index out of range
//   void removeAllItems                      (id, SEL)
//   NSInteger numberOfItems                  (id, SEL)
//   id   itemAtIndex:                        (id, SEL, NSInteger)   nil for an index out of range
//   NSInteger indexOfItem:                   (id, SEL, id item)   -1 when the item is not in this menu
//   NSInteger indexOfItemWithTitle:          (id, SEL, id title)  the first match, or -1
//   id   itemArray                           (id, SEL)   an NSArray of the items
//   void setSubmenu:forItem:                 (id, SEL, id submenu, id item)   as the item's setSubmenu:

// NSMenuItem (subclass of NSObject).
//   id   +separatorItem                      (Class, SEL): a new separator, autoreleased
//   id   init                                (id, SEL): title "", no action, key equivalent ""
//   id   initWithTitle:action:keyEquivalent:   (id, SEL, id title, SEL action, id keyEquivalent)
//   id   title / keyEquivalent               (id, SEL)
//   void setTitle:                           (id, SEL, id title)   nil gives ""
//   SEL  action                              (id, SEL)
//   void setAction:                          (id, SEL, SEL)
//   id   target                              (id, SEL)   not retained, as in Cocoa
//   void setTarget:                          (id, SEL, id)
//   BOOL isEnabled                           (id, SEL)   YES at first
//   void setEnabled:                         (id, SEL, BOOL)
//   NSControlStateValue state                (id, SEL)   NSOffState at first
//   void setState:                           (id, SEL, NSControlStateValue)
//   NSInteger tag                            (id, SEL)
//   void setTag:                             (id, SEL, NSInteger)
//   id   submenu                             (id, SEL)   retained by the item
//   void setSubmenu:                         (id, SEL, id menu)   nil removes it
//   BOOL hasSubmenu / isSeparatorItem        (id, SEL)
//   id   menu                                (id, SEL)   the menu that holds the item, or nil (not retained)

// NSPopUpButtonCell (subclass of NSObject). The menu is retained.
//   id   initTextCell:pullsDown:             (id, SEL, id title, BOOL pullsDown)   an empty menu of its own
//   id   menu                                (id, SEL)
//   void setMenu:                            (id, SEL, id menu)
//   BOOL pullsDown / autoenablesItems / altersStateOfSelectedItem   (id, SEL)
//   void setPullsDown: / setAutoenablesItems: / setAltersStateOfSelectedItem:   (id, SEL, BOOL)
//                                            altersStateOfSelectedItem is YES at first
//   void selectItemAtIndex:                  (id, SEL, NSInteger)   -1 (or out of range) selects none
//   NSInteger indexOfSelectedItem            (id, SEL)   -1 when none is selected
//   id   selectedItem                        (id, SEL)
//   void performClickWithFrame:inView:       (id, SEL, NSRect frame, id view)
//        Shows the menu: records what it holds (ZindelAppKitGetShownMenuItem), takes the next choice of
//        the script (ZindelAppKitScriptMenuChoices) and returns when it is done. A choice that names an
//        enabled item without a submenu selects it (a top-level item only; with altersStateOfSelectedItem
//        the item gets NSOnState and the one selected before NSOffState) and sends the item's action to its
//        target with the item as sender; a target that does not answer the action gets nothing. A
//        dismissal, a choice that names nothing, a separator, a disabled item (or one inside a disabled
//        item's submenu) or an item that holds a submenu changes nothing and sends nothing.
//        Before the action, the menu is a window (see ZindelAppKitHooks.h) whose top-left corner is at
//        the frame's bottom-left corner, titled with the menu's title: one row per item of the menu,
//        check marks, submenu arrows and disabled items greyed, a chosen top-level item marked.

extern "C"
{

    // Appends choices that the next pop-ups take, in order; once the script runs out a pop-up is
    // dismissed. A choice is a path of steps separated by "/", walking from the top menu into submenus;
    // each step is "#" followed by a decimal index or an item's exact title (the first item with it).
    // Examples: "#2", "Factory Presets/Metal", "#4/#0". Null or "" dismisses the pop-up.
    ZINDEL_PLATFORM_API void ZindelAppKitScriptMenuChoices(const char* const* choices, NSUInteger count);
    // Forgets the script and the record of shown menus.
    ZINDEL_PLATFORM_API void ZindelAppKitResetMenus();

    // One shown pop-up. The chosen index is that of the chosen item in its own menu, -1 when nothing was
    // chosen; depth tells in which menu (0 the top one).
    struct ZindelAppKitShownMenu
    {
        NSUInteger itemCount;
        NSInteger chosenIndex;
        NSUInteger chosenDepth;
    };
    ZINDEL_PLATFORM_API NSUInteger ZindelAppKitShownMenuCount();
    // False (and *out untouched) past the end or for a null out.
    ZINDEL_PLATFORM_API bool ZindelAppKitGetShownMenu(NSUInteger index, ZindelAppKitShownMenu* out);

    // One item of a shown pop-up, as it looked: items are listed in order, each submenu's items right
    // after the item that holds it, one depth deeper; `chosen` marks the item the pop-up answered with.
    // The title stays valid until ZindelAppKitResetMenus.
    struct ZindelAppKitShownMenuItem
    {
        const char* title;
        NSUInteger depth;
        bool separator;
        bool enabled;
        NSControlStateValue state;
        bool hasSubmenu;
        bool chosen;
    };
    // False (and *out untouched) past either end or for a null out.
    ZINDEL_PLATFORM_API bool ZindelAppKitGetShownMenuItem(NSUInteger menuIndex, NSUInteger itemIndex,
                                                          ZindelAppKitShownMenuItem* out);

} // extern "C"
