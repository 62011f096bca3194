// Buttons and their cells: the selectors they answer, with the C++ signature to send, and the test hooks.
#pragma once

#include "platform/AppKit/NSGeometry.h"
// The state values (NSControlStateValue).
#include "platform/AppKit/NSMenu.h"

using NSButtonType = NSUInteger;
enum : NSButtonType
{
    NSMomentaryLightButton = 0,
    NSPushOnPushOffButton = 1,
    NSToggleButton = 2,
    NSSwitchButton = 3,
    NSRadioButton = 4,
};

using NSBezelStyle = NSUInteger;
enum : NSBezelStyle
{
    NSRoundedBezelStyle = 1,
};

// NSButton (subclass of NSControl). A new button is a momentary light button of bezel style 0, off, two
// states, titled "Button", without target or action, enabled.
//   void setButtonType:                      (id, SEL, NSButtonType)
//   NSBezelStyle bezelStyle                  (id, SEL)
//   void setBezelStyle:                      (id, SEL, NSBezelStyle)
//   BOOL allowsMixedState                    (id, SEL)
//   void setAllowsMixedState:                (id, SEL, BOOL)          NO turns a mixed state on
//   NSInteger state                          (id, SEL)
//   void setState:                           (id, SEL, NSInteger)     0 off; -1 mixed when allowed, else on;
//                                                                     any other value on
//   id   title                               (id, SEL)                an NSString, not retained for the
//   caller void setTitle:                           (id, SEL, id string)     copied; nil or a non-string: ""
//   id   target                              (id, SEL)                not retained, as in Cocoa
//   void setTarget:                          (id, SEL, id target)
//   SEL  action                              (id, SEL)
//   void setAction:                          (id, SEL, SEL)
//   id   font                                (id, SEL)
//   void setFont:                            (id, SEL, id font)       retained
//   id   cell                                (id, SEL)                the button's NSButtonCell, owned by it
//   void performClick:                       (id, SEL, id sender)     an enabled button advances its state
//                                            (push on/off, switch and toggle types: off -> on -> off, or
//                                            on -> off -> mixed -> on with mixed states allowed), then
//                                            sends its action to its target with itself as the argument;
//                                            nothing without a target or an action; a disabled button
//                                            does nothing
//   mouseDown: / mouseUp:                    a press on an enabled button and its release inside the
//                                            button's bounds is a click (performClick:); a press does not
//                                            take the focus
//   void keyDown:                            (id, SEL, id event)   with the focus (a window whose Tab
//                                            reaches every control): Space on an enabled button, and
//                                            Return or Enter on a push button, send performClick:; other
//                                            keys go to the next responder
//   BOOL becomeFirstResponder / resignFirstResponder   (id, SEL)   YES; the focus ring shows or goes
//   void drawRect:                           (id, SEL, NSRect)   switch and radio types: a box or a circle
//                                            at the left showing the state (mixed: a dash), the title after
//                                            it; other types: a rounded face with the title centred, tinted
//                                            while pressed or pushed in, with a ring when its cell is its
//                                            window's default button cell and a focus ring inside it while
//                                            the button is its window's first responder (around a switch or
//                                            radio button); a window's standard buttons: a
//                                            small round light. Disabled buttons draw grey. The colours and
//                                            sizes are those of ControlLook.h.
//
// NSButtonCell (subclass of NSObject): what a window's default button cell holds.
//   id   controlView                         (id, SEL)                the button; nil once it is gone
//   BOOL isEnabled                           (id, SEL)                the button's; NO once it is gone
//   void performClick:                       (id, SEL, id sender)     the button's; nothing once it is gone

extern "C"
{

    // The button's type (setButtonType:), which Cocoa keeps to itself; 0 for anything but a button.
    ZINDEL_PLATFORM_API NSButtonType ZindelAppKitButtonType(id button);
    // How many times the button was clicked (performClick:, or a mouse click) while enabled.
    ZINDEL_PLATFORM_API NSUInteger ZindelAppKitButtonClickCount(id button);
}
