// The pop-up button: a button that shows a menu of items and keeps one of them selected, with the
// selectors it answers and their C++ signatures.
#pragma once

#include "platform/AppKit/NSButton.h"

// NSPopUpButton (subclass of NSButton). It keeps an NSPopUpButtonCell (NSMenu.h) with an empty menu,
// which does not pull down; items, selection and the menu are the cell's.
//   id   initWithFrame:pullsDown:            (id, SEL, NSRect, BOOL)
//   id   cell                                (id, SEL)                the NSPopUpButtonCell
//   id   menu                                (id, SEL)                the cell's menu
//   BOOL pullsDown / autoenablesItems        (id, SEL)
//   void setPullsDown: / setAutoenablesItems: (id, SEL, BOOL)
//   void addItemWithTitle:                   (id, SEL, id title)      appended with no action; an item
//                                            with the same title is removed first, as in Cocoa
//   NSInteger numberOfItems                  (id, SEL)
//   id   itemAtIndex:                        (id, SEL, NSInteger)     nil out of range
//   id   itemTitleAtIndex:                   (id, SEL, NSInteger)     "" out of range
//   void selectItemAtIndex:                  (id, SEL, NSInteger)     -1 or out of range selects none
//   NSInteger indexOfSelectedItem            (id, SEL)                -1 for none
//   id   selectedItem                        (id, SEL)
//   id   titleOfSelectedItem                 (id, SEL)                "" for none
//   id   objectValue                         (id, SEL)                an autoreleased NSNumber of the index
//   void setObjectValue:                     (id, SEL, id number)     selects the number's intValue
//   void synchronizeTitleAndSelectedItem     (id, SEL)                the title takes the selected item's
//   id   title                               (id, SEL)                what the button shows: the title of
//                                            the item selected at the last synchronization, selection
//                                            (selectItemAtIndex:, setObjectValue:) or choice
//   void performClick:                       (id, SEL, id sender)     shows the menu under the button
//                                            (performClickWithFrame:inView: of the cell), which takes the
//                                            next scripted choice; a chosen item becomes the selected one
//                                            and is shown before its action runs
//   mouseDown:                               an enabled pop-up button shows its menu as performClick:
//   drawRect:                                a rounded face with the title it shows at the left and an
//                                            arrow part at the right
