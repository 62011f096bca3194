// Scroll views: the selectors NSScrollView, NSClipView and NSScroller answer, and the arrow clicks of tests.
#pragma once

#include "platform/AppKit/NSGeometry.h"
#include "platform/CoreFoundation/CFBase.h"

// NSClipView (subclass of NSView). Its only subview is the document view. Its bounds origin is the
// scroll position, the point of the document shown at the clip view's origin corner.
//   id     documentView                       (id, SEL)
//   void   setDocumentView:                   (id, SEL, id view)      nil removes the document view; the
//                                             scroll position goes back to the document's origin
//   NSRect bounds                             (id, SEL)               origin: the scroll position
//   NSRect documentRect                       (id, SEL)               the document's frame; the clip view's
//                                             bounds without a document
//   NSRect documentVisibleRect                (id, SEL)               the part of the document shown
//   void   scrollToPoint:                     (id, SEL, NSPoint)      kept inside the document: a document
//                                             that fits does not scroll
//
// NSScroller (subclass of NSView): one per axis of a scroll view that has a scroller on it; hidden while
// it is not shown. It draws a track with a knob whose length and place show the part of the document in
// view along its axis.
//
// NSScrollView (subclass of NSView). initWithFrame: gives it a clip view (NSClipView) over its whole
// frame; the clip view and the scrollers are laid out again whenever the frame, the document or a scroller
// setting changes, and whenever the layout is read. Scrollers are 15 points wide; the vertical one runs
// along the right edge, the horizontal one along the bottom.
//   id     contentView                        (id, SEL)               the clip view
//   void   setContentView:                    (id, SEL, id clipView)  replaces the clip view, with its
//                                             document; nil is ignored
//   id     documentView / setDocumentView:    (id, SEL[, id])         those of the clip view
//   NSRect documentVisibleRect                (id, SEL)
//   NSSize contentSize                        (id, SEL)               the clip view's size
//   BOOL   hasVerticalScroller / hasHorizontalScroller            (id, SEL)     NO at first
//   void   setHasVerticalScroller: / setHasHorizontalScroller:    (id, SEL, BOOL)
//   BOOL   autohidesScrollers                 (id, SEL)               NO at first
//   void   setAutohidesScrollers:             (id, SEL, BOOL)         YES: a scroller is shown only while
//                                             the document does not fit along its axis
//   id     verticalScroller / horizontalScroller                  (id, SEL)     nil without the scroller
//   CGFloat verticalLineScroll / horizontalLineScroll             (id, SEL)     10 at first
//   void   setVerticalLineScroll: / setHorizontalLineScroll:      (id, SEL, CGFloat)
//   void   scrollLineUp: / scrollLineDown:    (id, SEL, id sender)    one vertical line towards the top or
//                                             the bottom of the document
//   void   tile                               (id, SEL)               lays out the clip view and scrollers

// Which arrow of a scroller a test clicks.
enum ZindelAppKitScrollArrow : int
{
    ZindelAppKitArrowUp = 0,
    ZindelAppKitArrowDown = 1,
    ZindelAppKitArrowLeft = 2,
    ZindelAppKitArrowRight = 3,
};

extern "C"
{

    // A click on an arrow of the scroll view's scroller: scrolls one line of that axis towards the arrow.
    // False (nothing scrolls) for anything but a scroll view or when that scroller is not shown.
    ZINDEL_PLATFORM_API bool ZindelAppKitClickScrollArrow(id scrollView, ZindelAppKitScrollArrow arrow);

} // extern "C"
