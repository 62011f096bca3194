// The events that widgets receive: the native message behind each, and the mouse, wheel, key, size,
// position, enable and creation events built around it.
#pragma once

#include "core/geometry/C2DPoint.h"
#include "core/geometry/C2DSize.h"

namespace Zindel::GUI
{

// The platform's message as it was received, so that an event nobody consumed can go to the platform's
// own handling. Handles are opaque: on this platform a receiver object, a selector and an input event.
class INativeEvent
{
public:
    // Resends the message, with its arguments, to the given native class's implementation; nothing when
    // the message or the class is missing or the class does not answer it.
    virtual void CallSuper(void* nativeClass) = 0;
    virtual void* GetReceiver() const = 0;
    virtual const void* GetSelector() const = 0;
    // Null for messages without an input event.
    virtual void* GetNSEvent() const = 0;
    // A rectangle to draw or a point to test; null when none.
    virtual void* GetExtraArgument() const = 0;
    virtual ~INativeEvent() = default;
};

class IEvent
{
public:
    // Events that the toolkit makes itself answer a native part that does nothing.
    virtual INativeEvent& GetNativeEvent() const = 0;
    virtual ~IEvent() = default;
};

class IEnableEvent : public virtual IEvent
{
public:
    virtual bool IsEnabled() const = 0;
    ~IEnableEvent() override = default;
};

class IPositionEvent : public virtual IEvent
{
public:
    // In the receiving widget's coordinates, origin at the top left.
    virtual Core::C2DPoint GetPosition() const = 0;
    ~IPositionEvent() override = default;
};

class ISizeEvent : public virtual IEvent
{
public:
    virtual Core::C2DSize GetSize() const = 0;
    ~ISizeEvent() override = default;
};

// The argument of every IsModifierDown; other values answer false.
enum EModifierKind : int
{
    kAltModifier = 0,
    kShiftModifier = 1,
    kControlModifier = 2,
};

// The argument of IsButtonDown; other values answer false.
enum EButtonKind : int
{
    kLeftButton = 0,
    kRightButton = 1,
    kMiddleButton = 2,
};

class IMouseEvent : public IPositionEvent
{
public:
    virtual bool IsModifierDown(int modifier) const = 0;
    virtual bool IsButtonDown(int button) const = 0;
    // Left, right or middle.
    virtual bool IsAnyButtonDown() const = 0;
    ~IMouseEvent() override = default;
};

class IMouseWheelEvent : public virtual IEvent
{
public:
    // The vertical movement, truncated.
    virtual int GetDelta() const = 0;
    virtual bool IsModifierDown(int modifier) const = 0;
    ~IMouseWheelEvent() override = default;
};

class IKeyEvent : public virtual IEvent
{
public:
    // 3, 13 and 14 are not produced.
    enum EKeyCode : int
    {
        // A key that produces exactly one character, other than those below: see GetChar.
        kCharacterKey = 0,
        kReturnKey = 1,
        kSpaceKey = 2,
        kEscapeKey = 4,
        kShiftKey = 5,
        // The Alt (Option) key, and the Menu function key.
        kAltKey = 6,
        kUpKey = 7,
        kDownKey = 8,
        kLeftKey = 9,
        kRightKey = 10,
        kPageUpKey = 11,
        kPageDownKey = 12,
        // Not a key, no single character, or a function key without a code of its own.
        kNoKey = 15,
    };

    virtual int GetKeyCode() const = 0;
    // The typed 16-bit code unit, modifiers applied, when the event carries exactly one; else -1.
    virtual int GetChar() const = 0;
    virtual bool IsModifierDown(int modifier) const = 0;
    // Always 1.
    virtual int GetRepeatCount() const = 0;
    ~IKeyEvent() override = default;
};

class IWindowCreateEvent : public virtual IEvent
{
public:
    ~IWindowCreateEvent() override = default;
};

} // namespace Zindel::GUI
