// Mouse, wheel and key events posted to one window as the window system delivers them, at points of its
// content area.
#pragma once

#include "platform/AppKit/AppKit.h"

namespace Zindel::Host
{

// Points are in the content area's own terms: x to the right and y DOWN from its top-left corner. Each
// call converts them to window base coordinates (y up) for the event. Every call answers whether the
// window took the event (false once it is closed); a pair of events is always posted whole.
class CWindowInput
{
public:
    enum class EButton
    {
        Left,
        Right,
        Other,
    };

    explicit CWindowInput(id window) : m_window(window) {}

    // Where the pointer is on the pixel at a point of the content area: the pixel's lower-left corner in
    // base coordinates, which the toolkit reads back as that pixel's row.
    NSPoint PointerAt(NSPoint contentPoint) const;

    // One event at a point in base coordinates.
    bool Post(NSEventType type, NSPoint basePoint, NSUInteger modifiers, NSInteger clicks = 0,
              const char* characters = nullptr, unsigned short keyCode = 0, CGFloat deltaX = 0,
              CGFloat deltaY = 0) const;

    // Presses and releases count their clicks from the virtual clock when `clicks` is 0 (see
    // ZindelAppKitPostEvent).
    bool MoveTo(NSPoint point, NSUInteger modifiers = 0) const;
    bool Press(NSPoint point, EButton button = EButton::Left, NSUInteger modifiers = 0,
               NSInteger clicks = 0) const;
    bool Drag(NSPoint point, EButton button = EButton::Left, NSUInteger modifiers = 0) const;
    bool Release(NSPoint point, EButton button = EButton::Left, NSUInteger modifiers = 0,
                 NSInteger clicks = 0) const;
    // Press and release at one point.
    bool Click(NSPoint point, EButton button = EButton::Left, NSUInteger modifiers = 0,
               NSInteger clicks = 0) const;
    // A press at `from`, drags in `steps` equal steps (at least one) over `by`, and the release at its end.
    bool DragBy(NSPoint from, NSPoint by, int steps, EButton button = EButton::Left, NSUInteger modifiers = 0,
                NSInteger clicks = 0) const;
    bool Wheel(NSPoint point, CGFloat deltaX, CGFloat deltaY, NSUInteger modifiers = 0) const;

    // Key events go to the window's first responder. `characters` is UTF-8; the characters ignoring
    // modifiers are the same text.
    bool KeyDown(unsigned short keyCode, const char* characters = "", NSUInteger modifiers = 0) const;
    bool KeyUp(unsigned short keyCode, const char* characters = "", NSUInteger modifiers = 0) const;
    // Key down then key up.
    bool Key(unsigned short keyCode, const char* characters = "", NSUInteger modifiers = 0) const;
    // The modifier keys now held (NSShiftKeyMask, ...), as one flags-changed event where the pointer is.
    bool FlagsChanged(NSUInteger modifiers, NSPoint basePoint = NSPoint{}) const;

private:
    id m_window;
};

} // namespace Zindel::Host
