// Screens, cursors and colours: the selectors they answer, with the C++ signature to send.
#pragma once

#include "platform/AppKit/NSGeometry.h"

// NSScreen (subclass of NSObject): one virtual screen of 1920 x 1080 with a 22-pixel menu bar on top.
//   id     +screens                          (Class, SEL)   an NSArray holding the one screen
//   id     +mainScreen                       (Class, SEL)
//   NSRect frame                             (id, SEL)      (0, 0, 1920, 1080)
//   NSRect visibleFrame                      (id, SEL)      the frame without the menu bar
//
// NSCursor (subclass of NSObject): each class cursor is one shared object.
//   id   +arrowCursor, +pointingHandCursor, +crosshairCursor, +resizeUpCursor, +resizeLeftRightCursor,
//        +resizeUpDownCursor, +operationNotAllowedCursor, +IBeamCursor, +openHandCursor   (Class, SEL)
//   id   +currentCursor                      (Class, SEL)   the arrow until another cursor is set
//   void set                                 (id, SEL)
//
// NSColor (subclass of NSObject). Components given to the constructors are clamped to 0..1 (NaN gives 0).
// Converting between the calibrated and the device RGB spaces keeps the component values; the system
// colours convert to either; a conversion to any other space answers nil.
//   id   +colorWithCalibratedRed:green:blue:alpha:   (Class, SEL, CGFloat, CGFloat, CGFloat, CGFloat)
//   id   +colorWithDeviceRed:green:blue:alpha:       (Class, SEL, CGFloat, CGFloat, CGFloat, CGFloat)
//   id   +textColor (black), +textBackgroundColor (white)   (Class, SEL)   shared system colours
//   id   colorSpaceName                      (id, SEL)      one of the three space names below
//   id   colorUsingColorSpaceName:           (id, SEL, id name)   the receiver when already in that space
//   CGFloat redComponent, greenComponent, blueComponent, alphaComponent   (id, SEL)
//                                            0 for a colour that is not an RGB colour
//   void getRed:green:blue:alpha:            (id, SEL, CGFloat*, CGFloat*, CGFloat*, CGFloat*)
//                                            null pointers are skipped

extern "C"
{

    // NSString constants.
    ZINDEL_PLATFORM_API extern id NSCalibratedRGBColorSpace;
    ZINDEL_PLATFORM_API extern id NSDeviceRGBColorSpace;
    ZINDEL_PLATFORM_API extern id NSNamedColorSpace;

} // extern "C"
