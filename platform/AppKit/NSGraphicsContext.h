// Graphics contexts and the display cycle of views and windows: the selectors, with the C++ signature to
// send.
#pragma once

#include "platform/AppKit/NSGeometry.h"

// NSGraphicsContext (subclass of NSObject). A view draws, in drawRect: or between lockFocus and
// unlockFocus, through the current context, whose port is a Quartz context (CGContextRef) over its window's
// backing store: user space is the view's own coordinates (window base coordinates, y up, moved to the
// view; a flipped view's y runs down), clipped to what is being drawn.
//   id     +currentContext                   (Class, SEL)           nil outside drawing
//   void   +setCurrentContext:               (Class, SEL, id context)
//   void   +saveGraphicsState                (Class, SEL)           pushes the current context and saves
//                                                                   its graphics state
//   void   +restoreGraphicsState             (Class, SEL)           pops both; nothing when none is pushed
//   void*  graphicsPort                      (id, SEL)              the CGContextRef
//   BOOL   isFlipped                         (id, SEL)              the drawing view's
//   void   saveGraphicsState / restoreGraphicsState   (id, SEL)     the port's graphics state
//   void   flushGraphics                     (id, SEL)              nothing to flush
//
// NSView drawing:
//   void   drawRect:                         (id, SEL, NSRect dirty)   NSView draws nothing
//   void   display                           (id, SEL)              repaints the view's visible area now
//   void   displayIfNeeded                   (id, SEL)              repaints what is marked in the view
//                                                                   and its descendants now
//   void   getRectsBeingDrawn:count:         (id, SEL, const NSRect** rects, NSInteger* count)
//                                            inside the view's drawRect:, the rectangles it draws (their
//                                            union is drawRect:'s argument); else none. Either out may be
//                                            null.
//   BOOL   needsToDrawRect:                  (id, SEL, NSRect)      inside drawRect:, whether the rectangle
//                                                                   meets one being drawn; else NO
//   void   lockFocus / unlockFocus           (id, SEL)              makes a context over the view's visible
//                                            area current, and the one before current again; a view
//                                            outside a window, or hidden, gets a nil current context
//
// NSWindow drawing:
//   void   display / displayIfNeeded         (id, SEL)              as the root view's
//
// A display pass repaints the marked (or asked for) rectangles of the window, in whole pixels, back to
// front: the window's background, then every visible view over them, each with one drawRect: of the union
// of its part of them, sent between the view's lockFocus and unlockFocus messages. A view that is opaque
// (isOpaque YES) and covers a rectangle hides what is behind it there, which is not repainted. The marks
// are taken before the first drawRect:, so marks made while drawing wait for the next pass; a display
// asked for during a pass of the same window waits likewise.
