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
//   The tabs are drawn in a strip 24 points high along the top, the chosen one marked, over a frame around
//   the items' area. The bounds' origin is (-7, 27): a view whose top-left corner is at the tab view's
//   top-left corner shows 7 points in and 3 points below the strip. A mouse press on a tab selects it.
