// Alerts and events: constants and the selectors they answer, with the C++ signature to send.
#pragma once

#include "platform/AppKit/NSGeometry.h"

using NSAlertStyle = NSUInteger;
enum : NSAlertStyle
{
    NSWarningAlertStyle = 0,
    NSInformationalAlertStyle = 1,
    NSCriticalAlertStyle = 2,
};

using NSModalResponse = NSInteger;
enum : NSModalResponse
{
    // What a modal run answers when it is cancelled, and what an alert answers once its script ran out.
    NSModalResponseCancel = 0,
    NSModalResponseOK = 1,
    NSAlertFirstButtonReturn = 1000,
    NSAlertSecondButtonReturn = 1001,
    NSAlertThirdButtonReturn = 1002,
};

// NSAlert (subclass of NSObject). While runModal runs, the alert is a window (see ZindelAppKitHooks.h): a
// borderless panel titled with the message, showing the message in bold, the informative text below it and
// the buttons in a row at the bottom right (the first rightmost and the default; "OK" when none was added).
// A click on one of those buttons while the window is shown answers its code (NSAlertFirstButtonReturn for
// the first, one more for each next); otherwise runModal answers the next code of the test script
// (ZindelAppKitScriptAlertAnswers), NSModalResponseCancel without one. It records what the alert held.
//   id   init                                (id, SEL)
//   void setMessageText: / setInformativeText:   (id, SEL, id string)   nil gives ""
//   id   messageText / informativeText       (id, SEL)      "" at first
//   void setAlertStyle:                      (id, SEL, NSAlertStyle)
//   NSAlertStyle alertStyle                  (id, SEL)      NSWarningAlertStyle at first
//   id   addButtonWithTitle:                 (id, SEL, id title)   the new NSButton with that title, owned
//                                                                  by the alert
//   NSModalResponse runModal                 (id, SEL)

using NSEventType = NSUInteger;
enum : NSEventType
{
    NSLeftMouseDown = 1,
    NSLeftMouseUp = 2,
    NSRightMouseDown = 3,
    NSRightMouseUp = 4,
    NSMouseMoved = 5,
    NSLeftMouseDragged = 6,
    NSRightMouseDragged = 7,
    NSMouseEntered = 8,
    NSMouseExited = 9,
    NSKeyDown = 10,
    NSKeyUp = 11,
    NSFlagsChanged = 12,
    NSScrollWheel = 22,
    NSOtherMouseDown = 25,
    NSOtherMouseUp = 26,
    NSOtherMouseDragged = 27,
};

enum : NSUInteger
{
    NSAlphaShiftKeyMask = 1ul << 16,
    NSShiftKeyMask = 1ul << 17,
    NSControlKeyMask = 1ul << 18,
    NSAlternateKeyMask = 1ul << 19,
    NSCommandKeyMask = 1ul << 20,
    NSNumericPadKeyMask = 1ul << 21,
    NSHelpKeyMask = 1ul << 22,
    NSFunctionKeyMask = 1ul << 23,
    NSDeviceIndependentModifierFlagsMask = 0xffff0000ul,
};

// NSEvent (subclass of NSObject), made by ZindelAppKitCreateEvent.
//   NSEventType type                         (id, SEL)
//   NSPoint locationInWindow                 (id, SEL)
//   NSUInteger modifierFlags                 (id, SEL)
//   id   characters / charactersIgnoringModifiers   (id, SEL)   NSString; nil unless a key event
//   unsigned short keyCode                   (id, SEL)
//   NSInteger clickCount                     (id, SEL)
//   id   window                              (id, SEL)
//   CGFloat deltaX / deltaY                  (id, SEL)
//   id   trackingArea                        (id, SEL)      the area of an entered or exited event, else nil
//   NSPoint +mouseLocation                   (Class, SEL)   in screen coordinates, set by tests
