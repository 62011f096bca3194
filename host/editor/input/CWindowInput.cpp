// Events posted to a window at points of its content area.
#include "host/editor/input/CWindowInput.h"
#include "platform/AppKit/ZindelAppKitHooks.h"
#include "platform/objc/message.h"
#include "platform/objc/runtime.h"

#include <algorithm>

namespace Zindel::Host
{

namespace
{

struct SButtonTypes
{
    NSEventType down;
    NSEventType dragged;
    NSEventType up;
};

SButtonTypes TypesOf(CWindowInput::EButton button)
{
    switch (button)
    {
    case CWindowInput::EButton::Right:
        return {NSRightMouseDown, NSRightMouseDragged, NSRightMouseUp};
    case CWindowInput::EButton::Other:
        return {NSOtherMouseDown, NSOtherMouseDragged, NSOtherMouseUp};
    // Left, and any value outside the listed ones, takes the left-button types below.
    case CWindowInput::EButton::Left:
        break;
    }
    return {NSLeftMouseDown, NSLeftMouseDragged, NSLeftMouseUp};
}

} // namespace

NSPoint CWindowInput::PointerAt(NSPoint contentPoint) const
{
    const id content = ZindelSend<id>(m_window, sel_registerName("contentView"));
    const NSRect bounds = ZindelSend<NSRect>(content, sel_registerName("bounds"));
    const NSRect base =
        ZindelSend<NSRect>(content, sel_registerName("convertRect:toView:"), bounds, (id) nullptr);
    // Content points count down from the top left, while base points count up from the bottom
    // left. The -1 maps y 0 onto the topmost row: with the content at origin 0,0 and height 200,
    // (10,0) becomes (10,199) and (10,199) becomes (10,0).
    return NSPoint{base.origin.x + contentPoint.x, (base.origin.y + base.size.height) - 1.0 - contentPoint.y};
}

bool CWindowInput::Post(NSEventType type, NSPoint basePoint, NSUInteger modifiers, NSInteger clicks,
                        const char* characters, unsigned short keyCode, CGFloat deltaX, CGFloat deltaY) const
{
    ZindelAppKitEventFields fields{};
    fields.type = type;
    fields.locationInWindow = basePoint;
    fields.modifierFlags = modifiers;
    fields.characters = characters;
    // The same characters are given both with and without modifiers.
    fields.charactersIgnoringModifiers = characters;
    fields.keyCode = keyCode;
    fields.clickCount = clicks;
    fields.window = m_window;
    fields.deltaX = deltaX;
    fields.deltaY = deltaY;
    return ZindelAppKitPostEvent(&fields);
}

bool CWindowInput::MoveTo(NSPoint point, NSUInteger modifiers) const
{
    return Post(NSMouseMoved, PointerAt(point), modifiers);
}

bool CWindowInput::Press(NSPoint point, EButton button, NSUInteger modifiers, NSInteger clicks) const
{
    return Post(TypesOf(button).down, PointerAt(point), modifiers, clicks);
}

bool CWindowInput::Drag(NSPoint point, EButton button, NSUInteger modifiers) const
{
    return Post(TypesOf(button).dragged, PointerAt(point), modifiers);
}

bool CWindowInput::Release(NSPoint point, EButton button, NSUInteger modifiers, NSInteger clicks) const
{
    return Post(TypesOf(button).up, PointerAt(point), modifiers, clicks);
}

bool CWindowInput::Click(NSPoint point, EButton button, NSUInteger modifiers, NSInteger clicks) const
{
    // The release is posted even when the press fails, so that a failed press does not leave a
    // button held. The result is true only when both were posted.
    const bool pressed = Press(point, button, modifiers, clicks);
    return Release(point, button, modifiers, clicks) && pressed;
}

bool CWindowInput::DragBy(NSPoint from, NSPoint by, int steps, EButton button, NSUInteger modifiers,
                          NSInteger clicks) const
{
    bool posted = Press(from, button, modifiers, clicks);
    // A step count below 1 is raised to 1, so a drag always has at least one drag event and no
    // division by zero.
    steps = std::max(steps, 1);
    for (int i = 1; i <= steps; ++i)
    {
        // The points are spread evenly and the last one is the end point. For example, from
        // (10,10) by (30,0) in 3 steps gives drags at x 20, 30 and 40, then a release at x 40.
        const CGFloat t = static_cast<CGFloat>(i) / steps;
        posted = Drag(NSPoint{from.x + by.x * t, from.y + by.y * t}, button, modifiers) && posted;
    }
    return Release(NSPoint{from.x + by.x, from.y + by.y}, button, modifiers, clicks) && posted;
}

bool CWindowInput::Wheel(NSPoint point, CGFloat deltaX, CGFloat deltaY, NSUInteger modifiers) const
{
    // A scroll-wheel event carries no click count and no characters, only the two deltas.
    return Post(NSScrollWheel, PointerAt(point), modifiers, 0, nullptr, 0, deltaX, deltaY);
}

bool CWindowInput::KeyDown(unsigned short keyCode, const char* characters, NSUInteger modifiers) const
{
    // Key events carry no location, so the point is left at zero.
    return Post(NSKeyDown, NSPoint{}, modifiers, 0, characters, keyCode);
}

bool CWindowInput::KeyUp(unsigned short keyCode, const char* characters, NSUInteger modifiers) const
{
    return Post(NSKeyUp, NSPoint{}, modifiers, 0, characters, keyCode);
}

bool CWindowInput::Key(unsigned short keyCode, const char* characters, NSUInteger modifiers) const
{
    const bool down = KeyDown(keyCode, characters, modifiers);
    return KeyUp(keyCode, characters, modifiers) && down;
}

// Unlike the pointer methods, this one takes a point that is already in base coordinates and does
// not pass it through PointerAt.
bool CWindowInput::FlagsChanged(NSUInteger modifiers, NSPoint basePoint) const
{
    return Post(NSFlagsChanged, basePoint, modifiers);
}

} // namespace Zindel::Host
