// Tab views: the selectors NSTabView and NSTabViewItem answer.
#pragma once

#include "platform/AppKit/NSGeometry.h"

// NSTabViewItem (subclass of NSObject)
//   id   initWithIdentifier:                 (id, SEL, id identifier)   retained; nil allowed
//   void setLabel:                           (id, SEL, id string)       nil gives ""
//   id   label                               (id, SEL)
//   void setView: / id view                  (id, SEL, id view)         retained
//   id   tabView                             (id, SEL)      the tab view holding the item, or nil
// NSTabView (subclass of NSView). Only the selected item's view is a subview of the tab view.
//   void addTabViewItem:                     (id, SEL, id item)   retained; the first one is not selected
//   void removeTabViewItem:                  (id, SEL, id item)   removing the selected item selects the
//                                            first one left
//   NSInteger numberOfTabViewItems           (id, SEL)
//   id   tabViewItemAtIndex:                 (id, SEL, NSInteger)   nil out of range
//   void selectTabViewItem:                  (id, SEL, id item)   nothing for an item it does not hold
//   id   selectedTabViewItem                 (id, SEL)      nil at first
