// Tooltip rectangles of views, the tooltip window they show, and how tests ask for the text that a
// tooltip would show.
#pragma once

#include "platform/AppKit/NSGeometry.h"
#include "platform/CoreFoundation/CFBase.h"

using NSToolTipTag = NSInteger;

// NSView tooltips. The owner is not retained; it answers
//   id view:stringForToolTip:point:userData: (id owner, SEL, id view, NSToolTipTag, NSPoint in the view's
//                                              coordinates, void* userData)
// with an NSString, or nil for no tooltip.
//   NSToolTipTag addToolTipRect:owner:userData:   (id, SEL, NSRect in the view's coordinates, id owner,
//                                                  void* userData)   a new tag, unique in the process; 0 for
//                                                                    a nil owner
//   void         removeToolTip:                   (id, SEL, NSToolTipTag)   unknown tags: nothing
//   void         removeAllToolTips                (id, SEL)

extern "C"
{

    // The view's tooltip rectangles, in the order added; 0 for anything but a view.
    ZINDEL_PLATFORM_API NSUInteger ZindelAppKitToolTipCount(id view);
    // False (and *rect untouched) past the end, for a null out or anything but a view.
    ZINDEL_PLATFORM_API bool ZindelAppKitGetToolTipRect(id view, NSUInteger index, NSRect* rect);

    // What the tooltip at a point of the view (its own coordinates) shows, as the system asks when the
    // pointer rests there: the owner of the most recently added rectangle that holds the point is asked.
    // A new reference to its NSString (the caller releases it); nil without a rectangle there or when the
    // owner answers nil.
    ZINDEL_PLATFORM_API id ZindelAppKitCopyToolTipAt(id view, NSPoint point);
    // The same at a point of the window (base coordinates): the view that hitTest: finds there, then its
    // ancestors, until one has a rectangle at the point.
    ZINDEL_PLATFORM_API id ZindelAppKitCopyToolTipAtWindowPoint(id window, NSPoint point);

    // The tooltip shown now: a borderless panel titled "Tooltip" above every other window, with the text
    // in the controls' look, its top-left corner below the pointer (moved to lie inside the window the
    // pointer is in, where it fits). A mouse-moved event that a window delivers shows the text of the
    // rectangle under the pointer at once while input is scripted; while the windows are shown on an X
    // server for a person (ZindelAppKitX11ShowWindow), only once the pointer has rested on the rectangle
    // for a second, on the run loop's clock, with the text of that moment. The same rectangle with the same
    // text keeps the tooltip where it is. A press, a release, a drag, the wheel, a key going down, a move
    // where no rectangle answers, the window going out, the view leaving the window and the rectangle's
    // removal hide it, or cancel the one waiting. Only on the main thread. Nil when none is shown; not
    // retained for the caller.
    ZINDEL_PLATFORM_API id ZindelAppKitShownToolTipWindow();
    // The window whose view the shown tooltip belongs to; nil when none is shown.
    ZINDEL_PLATFORM_API id ZindelAppKitShownToolTipOwner();

} // extern "C"
