// Windows and panels: style masks, levels, button kinds and the selectors they answer.
#pragma once

#include "platform/AppKit/NSView.h"
#include "platform/Quartz/CGWindowLevel.h"

enum : NSUInteger
{
    NSBorderlessWindowMask = 0,
    NSTitledWindowMask = 1 << 0,
    NSClosableWindowMask = 1 << 1,
    NSMiniaturizableWindowMask = 1 << 2,
    NSResizableWindowMask = 1 << 3,
    NSUtilityWindowMask = 1 << 4,
};

using NSBackingStoreType = NSUInteger;
enum : NSBackingStoreType
{
    NSBackingStoreRetained = 0,
    NSBackingStoreNonretained = 1,
    NSBackingStoreBuffered = 2,
};

using NSWindowButton = NSUInteger;
enum : NSWindowButton
{
    NSWindowCloseButton = 0,
    NSWindowMiniaturizeButton = 1,
    NSWindowZoomButton = 2,
};

// Levels (CGWindowLevelForKey gives the others).
enum : NSInteger
{
    NSNormalWindowLevel = 0,
    NSFloatingWindowLevel = 3,
    NSModalPanelWindowLevel = 8,
};

// Height of a titled window's title bar, above its content.
constexpr CGFloat ZindelAppKitTitleBarHeight = 22;

// NSWindow (subclass of NSResponder). Frames are in screen coordinates (bottom-left origin, y up). The
// content view sits in a root view of the frame's size, beside the standard buttons of a titled window;
// its superview is that root. One window of the application is key at a time.
//   id   initWithContentRect:styleMask:backing:defer: (id, SEL, NSRect content, NSUInteger mask,
//                                                      NSBackingStoreType, BOOL)
//   NSRect frame                                  (id, SEL)
//   void setFrame:display:                        (id, SEL, NSRect, BOOL)
//   void setFrameOrigin:                          (id, SEL, NSPoint)      child windows move along
//   id   contentView                              (id, SEL)
//   void setContentView:                          (id, SEL, id view)      nil or a non-view is ignored
//                                                 (a content view taken out of the window by someone
//                                                 else leaves the window without one: contentView nil)
//   void setContentSize:                          (id, SEL, NSSize)       the frame's top-left corner stays
//   +contentRectForFrameRect:styleMask: / +frameRectForContentRect:styleMask:   NSRect (id, SEL, NSRect,
//                                                 NSUInteger): class methods, for a style mask
//   NSRect contentRectForFrameRect: / frameRectForContentRect:   (id, SEL, NSRect)
//   NSUInteger styleMask                          (id, SEL)
//   NSBackingStoreType backingType                (id, SEL)               as initialised
//   id   standardWindowButton:                    (id, SEL, NSWindowButton)   nil for an untitled window
//   id   title                                    (id, SEL)               an NSString, "" at first
//   void setTitle:                                (id, SEL, id string)    nil or a non-string is ignored
//   CGFloat alphaValue                            (id, SEL)
//   void setAlphaValue:                           (id, SEL, CGFloat)      clamped to 0..1, NaN ignored
//   BOOL isOpaque                                 (id, SEL)               YES
//   void setOpaque:                               (id, SEL, BOOL)
//   NSInteger level                               (id, SEL)
//   void setLevel:                                (id, SEL, NSInteger)
//   void orderFront: / orderOut: / makeKeyAndOrderFront:   (id, SEL, id sender)
//   void orderWindow:relativeTo:                  (id, SEL, NSWindowOrderingMode, NSInteger windowNumber)
//                                                 window number 0 means all windows of its level
//   BOOL isVisible / isKeyWindow / canBecomeKeyWindow   (id, SEL)
//                                                 canBecomeKeyWindow: YES for titled or resizable windows
//   void makeKeyWindow / becomeKeyWindow / resignKeyWindow   (id, SEL)
//   id   firstResponder                           (id, SEL)               the window itself at first
//   BOOL makeFirstResponder:                      (id, SEL, id responder) NO when the current one refuses
//                                                 to resign; a new one that refuses to become leaves the
//                                                 window first responder (answer YES); nil, or a responder
//                                                 of another window, makes the window first responder
//   id   parentWindow                             (id, SEL)
//   void setParentWindow:                         (id, SEL, id parent)    nil leaves the parent; a window
//                                                 adds the receiver as its child above it
//   void addChildWindow:ordered:                  (id, SEL, id child, NSWindowOrderingMode)
//   void removeChildWindow:                       (id, SEL, id child)
//   id   childWindows                             (id, SEL)               an NSArray, kept as subviews
//   void close                                    (id, SEL)               posts
//   NSWindowWillCloseNotification,
//                                                                         orders out, leaves the parent,
//                                                                         releases when released-when-closed;
//                                                                         nothing for a window closed and not
//                                                                         ordered in since
//   (setFrame:display: posts NSWindowDidResizeNotification when the size changed)
//   void center                                   (id, SEL)               middle of the screen horizontally,
//                                                                         somewhat above it vertically
//   id   defaultButtonCell                        (id, SEL)
//   void setDefaultButtonCell:                    (id, SEL, id cell)      retained; nil for none
//   void keyDown:                                 (id, SEL, id event)     Return or Enter sends performClick:
//                                                                         (the window) to an enabled default
//                                                                         button cell; in a window whose Tab
//                                                                         reaches every control (a file
//                                                                         panel) Tab and Shift-Tab move the
//                                                                         focus along its key-view loop;
//                                                                         other keys go to the next responder
//   BOOL isReleasedWhenClosed                     (id, SEL)               YES; NO for NSPanel
//   void setReleasedWhenClosed:                   (id, SEL, BOOL)
//   NSPoint convertBaseToScreen: / convertScreenToBase:   (id, SEL, NSPoint)
//   id   screen                                   (id, SEL)               nil when off every screen
//   NSInteger windowNumber                        (id, SEL)               unique, from 1
//
// NSPanel (subclass of NSWindow): not released when closed by default.
