// Tracking areas and the delivery of input events: option bits and the selectors they answer, with the
// C++ signature to send.
#pragma once

#include "platform/AppKit/NSGeometry.h"

using NSTrackingAreaOptions = NSUInteger;
enum : NSTrackingAreaOptions
{
    NSTrackingMouseEnteredAndExited = 0x01,
    NSTrackingMouseMoved = 0x02,
    NSTrackingCursorUpdate = 0x04,
    NSTrackingActiveWhenFirstResponder = 0x10,
    NSTrackingActiveInKeyWindow = 0x20,
    NSTrackingActiveInActiveApp = 0x40,
    NSTrackingActiveAlways = 0x80,
    NSTrackingAssumeInside = 0x100,
    NSTrackingInVisibleRect = 0x200,
    NSTrackingEnabledDuringMouseDrag = 0x400,
};

// NSTrackingArea (subclass of NSObject). The owner is not retained (it removes the area before it goes);
// the user info is. The application is always active, so "in active app" and "always" areas are always
// active; "in key window" areas only while their view's window is key; "when first responder" areas only
// while their view is its window's first responder.
//   id   initWithRect:options:owner:userInfo:   (id, SEL, NSRect rect, NSTrackingAreaOptions, id owner,
//                                                id userInfo)   rect in the view's coordinates; ignored with
//                                                               NSTrackingInVisibleRect (the view's bounds)
//   NSRect rect                               (id, SEL)
//   NSTrackingAreaOptions options             (id, SEL)
//   id   owner / userInfo                     (id, SEL)
//
// Event messages (void (id, SEL, id event)): mouseDown:, mouseDragged:, mouseUp:, rightMouseDown:,
// rightMouseDragged:, rightMouseUp:, otherMouseDown:, otherMouseDragged:, otherMouseUp:, mouseMoved:,
// mouseEntered:, mouseExited:, scrollWheel:, keyDown:, keyUp:, flagsChanged:, cursorUpdate:.
// NSResponder answers each by passing the event to its nextResponder (a view's is its superview, a
// content view's its window, a window's nil), where nothing answers it in the end.
//
// NSView, for tracking and delivery:
//   void addTrackingArea: / removeTrackingArea:   (id, SEL, id area)   an area belongs to one view at a time
//   id   trackingAreas                        (id, SEL)   an NSArray, in the order added, kept as subviews
//   void updateTrackingAreas                  (id, SEL)   nothing: for subclasses
//   BOOL acceptsFirstMouse:                   (id, SEL, id event)   NO
//
// NSWindow sendEvent: (id, SEL, id event): delivers one event as the application does, the window kept
// alive and every receiver retained until its message returns:
// - a mouse press (left, right, other) goes to the view that hitTest: finds at the event's location, or
//   to the window when none; that view then receives the drags and the release of the press, until the
//   release or until it leaves the window. A press in a window that is not key makes it key (when it can
//   become key) and reaches the view only when the view's acceptsFirstMouse: answers YES (else the whole
//   press is swallowed). A left press first makes the view first responder when it accepts.
// - scrollWheel: goes to the view under the pointer; keyDown:, keyUp: and flagsChanged: to the first
//   responder.
// - a mouse move, and a drag for areas enabled during drags, updates the tracking areas of the window's
//   visible views: mouseExited: to the owners of areas left, mouseEntered: to those of areas entered (new
//   events of those types, whose trackingArea is the area), then mouseMoved: with the event to the owners
//   of areas under the pointer that ask for moves.
// - anything that is not an NSEvent, and every event while the window is closing or closed, is dropped.
