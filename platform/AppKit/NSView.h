// Responders, views, controls and buttons: the selectors they answer, with the C++ signature to send.
#pragma once

#include "platform/AppKit/NSGeometry.h"

// Ordering of a view among its siblings and of a window among the others.
using NSWindowOrderingMode = NSInteger;
enum : NSWindowOrderingMode
{
    NSWindowAbove = 1,
    NSWindowBelow = -1,
    NSWindowOut = 0,
};

// NSResponder (subclass of NSObject)
//   id   nextResponder                       (id, SEL)
//   void setNextResponder:                   (id, SEL, id responder)
//   BOOL acceptsFirstResponder               (id, SEL)              NO
//   BOOL becomeFirstResponder                (id, SEL)              YES
//   BOOL resignFirstResponder                (id, SEL)              YES
//
// NSView (subclass of NSResponder). Frames are in the superview's coordinates; bounds are the view's own,
// origin (0, 0) (a clip view moves it to scroll) and the frame's size. Sizes are stored as given, negative
// ones too; a view whose frame has no area holds no point. A NaN alpha leaves the alpha unchanged; others are
// clamped to 0..1.
//   id     initWithFrame:                    (id, SEL, NSRect frame)
//   id     init                              (id, SEL)              initWithFrame: with a zero rectangle
//   NSRect frame / bounds                    (id, SEL)
//   void   setFrame:                         (id, SEL, NSRect)
//   void   setFrameOrigin:                   (id, SEL, NSPoint)
//   void   setFrameSize:                     (id, SEL, NSSize)
//                                            a frame that really changes posts
//                                            NSViewFrameDidChangeNotification (object: the view) while the
//                                            view posts frame changes
//   BOOL   postsFrameChangedNotifications    (id, SEL)              YES at first
//   void   setPostsFrameChangedNotifications: (id, SEL, BOOL)       turning it back on posts once when the
//                                            frame changed meanwhile
//   id     superview / window                (id, SEL)              not retained for the caller
//   id     subviews                          (id, SEL)              an NSArray, back to front:
//                                            autoreleased while a pool is open; without one, kept by
//                                            the view and valid until the subviews next change
//   void   addSubview:                       (id, SEL, id view)     in front of the others
//   void   addSubview:positioned:relativeTo: (id, SEL, id view, NSWindowOrderingMode, id sibling)
//                                            nil, or a view that is not a subview, means above or below all
//   void   removeFromSuperview               (id, SEL)
//   BOOL   isHidden                          (id, SEL)
//   void   setHidden:                        (id, SEL, BOOL)        a change of what is visible sends
//                                            viewDidHide or viewDidUnhide to the view and to each descendant
//                                            that is not hidden itself; nothing under a hidden ancestor
//   void   viewDidHide / viewDidUnhide       (id, SEL)              hooks for subclasses; do nothing
//   BOOL   isHiddenOrHasHiddenAncestor       (id, SEL)
//   BOOL   isFlipped / isOpaque              (id, SEL)              NO
//   CGFloat alphaValue                       (id, SEL)
//   void   setAlphaValue:                    (id, SEL, CGFloat)
//   BOOL   needsDisplay                      (id, SEL)
//   void   setNeedsDisplay:                  (id, SEL, BOOL)        YES marks the bounds, NO forgets every
//                                                                   mark
//   void   setNeedsDisplayInRect:            (id, SEL, NSRect)      rectangles without area are ignored
//                                            A view added to a superview is marked whole; hiding,
//                                            showing or removing a view marks its frame in the superview.
//                                            Drawing: see NSGraphicsContext.h.
//   NSPoint convertPoint:toView: / convertPoint:fromView:   (id, SEL, NSPoint, id view)
//   NSRect  convertRect:toView: / convertRect:fromView:     (id, SEL, NSRect, id view)
//                                            a nil view (or a non-view) means the window's base
//                                            coordinates (for a view outside a window, those of its
//                                            top-most ancestor's superview); views of two windows convert
//                                            through the screen
//   id     hitTest:                          (id, SEL, NSPoint in the superview's coordinates)
//   void   viewWillMoveToWindow:             (id, SEL, id window)   hooks for subclasses, sent to the view
//   void   viewDidMoveToWindow               (id, SEL)              and its descendants when their window
//                                                                   changes
//
// NSControl (subclass of NSView)
//   BOOL isEnabled                           (id, SEL)              YES
//   void setEnabled:                         (id, SEL, BOOL)
//
// NSButton (subclass of NSControl): see NSButton.h.
