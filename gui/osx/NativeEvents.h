// The events of the native layer: each Cocoa message a run-time class receives, wrapped with its receiver,
// selector and arguments so that it can be resent to a Cocoa superclass, and the mouse, wheel, key,
// modifier, enable, size, position and creation events built around it.
//
// Every class here lives on the stack of the method that received the message and dies when it returns;
// none retains the objects it holds. Handles are void* (an id, a Class or an NSEvent converts to it).
//
// Sending to a superclass: CallSuper (Class) runs that class's implementation of the received message on the
// receiver, with the arguments received, through the function type each message is written with
// ("v@:@" void (id, SEL, id); "@@:{CGPoint=dd}" id (id, SEL, NSPoint); "v@:{CGRect=...}"
// void (id, SEL, NSRect); setEnabled: void (id, SEL, BOOL); "c@:" BOOL (id, SEL); "v@:" void (id, SEL)).
// Nothing happens when the selector or the class is missing or the class does not answer the selector.
#pragma once

#include "core/geometry/C2DPoint.h"
#include "core/geometry/C2DRectangle.h"
#include "core/geometry/C2DSize.h"
#include "gui/IEvent.h"
#include "platform/Quartz/CGGeometry.h"
#include "platform/objc/objc.h"

namespace Zindel::GUI::Private
{

// The native part of events that the toolkit makes itself: no message behind it, and resending it does
// nothing.
class CDummyEvent : public virtual IEvent, public INativeEvent
{
public:
    INativeEvent& GetNativeEvent() const override;
    void CallSuper(void* nativeClass) override;
    void* GetReceiver() const override;
    const void* GetSelector() const override;
    void* GetNSEvent() const override;
    void* GetExtraArgument() const override;
};

// A plain event whose native part is another event's (a mouse-leave or destroy notification made from a
// message that carried something else).
class CEvent : public virtual IEvent
{
public:
    explicit CEvent(INativeEvent& native) : m_native(native) {}
    INativeEvent& GetNativeEvent() const override { return m_native; }

private:
    INativeEvent& m_native;
};

// What every wrapped Cocoa message shares: the receiver and the selector. GetNSEvent and GetExtraArgument
// answer null unless a derived message carries one.
class COSXNativeEventBase : public virtual IEvent, public INativeEvent
{
public:
    COSXNativeEventBase(id receiver, SEL selector) : m_receiver(receiver), m_selector(selector) {}
    COSXNativeEventBase(const COSXNativeEventBase&) = delete;
    COSXNativeEventBase& operator=(const COSXNativeEventBase&) = delete;

    INativeEvent& GetNativeEvent() const override;
    void* GetReceiver() const override;
    const void* GetSelector() const override;
    void* GetNSEvent() const override;
    void* GetExtraArgument() const override;

    id GetReceiverObject() const { return m_receiver; }
    SEL GetSelectorValue() const { return m_selector; }

protected:
    // The superclass whose implementation answers the message; Nil when the message cannot be resent there.
    Class SuperclassFor(void* nativeClass) const;

private:
    const id m_receiver;
    const SEL m_selector;
};

// A message without arguments or result ("v@:": dealloc, viewDidMoveToWindow, viewDidHide ...).
class COSXNativeEvent : public COSXNativeEventBase
{
public:
    using COSXNativeEventBase::COSXNativeEventBase;
    void CallSuper(void* nativeClass) override;
};

// A message with one notification argument ("v@:@": textDidChange: ...).
class COSXNativeNotificationEvent : public COSXNativeEventBase
{
public:
    COSXNativeNotificationEvent(id receiver, SEL selector, id notification);
    void CallSuper(void* nativeClass) override;
    id GetNotification() const { return m_notification; }

private:
    const id m_notification;
};

// A message with one input event argument ("v@:@": mouseDown:, keyDown:, flagsChanged:, scrollWheel:,
// mouseMoved: ...). The argument is kept only when it is an NSEvent; without one, resending does nothing.
class COSXNativeNSEvent : public COSXNativeEventBase
{
public:
    COSXNativeNSEvent(id receiver, SEL selector, id argument);
    void CallSuper(void* nativeClass) override;
    void* GetNSEvent() const override;
    // The kept NSEvent, nil when the argument was something else.
    id GetEvent() const { return m_event; }

private:
    const id m_event;
};

// drawRect: with the rectangle to draw (the extra argument is its address).
class COSXNativeDrawEvent : public COSXNativeEventBase
{
public:
    COSXNativeDrawEvent(id receiver, SEL selector, CGRect rect);
    void CallSuper(void* nativeClass) override;
    void* GetExtraArgument() const override;
    const CGRect& GetRect() const { return m_rect; }

private:
    CGRect m_rect;
};

// hitTest: with the point (in the superview's coordinates; the extra argument is its address) and the view
// found, nil until someone sets it or the superclass answers.
class COSXNativeHitTestEvent : public COSXNativeEventBase
{
public:
    COSXNativeHitTestEvent(id receiver, SEL selector, CGPoint point);
    // Stores the superclass's answer as the result.
    void CallSuper(void* nativeClass) override;
    void* GetExtraArgument() const override;
    const CGPoint& GetPoint() const { return m_point; }
    id GetResult() const { return m_result; }
    void SetResult(id view) { m_result = view; }

private:
    CGPoint m_point;
    id m_result = nullptr;
};

// A message with one BOOL argument (setEnabled:).
class COSXNativeBoolEvent : public COSXNativeEventBase
{
public:
    COSXNativeBoolEvent(id receiver, SEL selector, BOOL argument);
    void CallSuper(void* nativeClass) override;
    BOOL GetArgument() const { return m_argument; }

private:
    const BOOL m_argument;
};

// A message without arguments that answers a BOOL ("c@:": isOpaque, acceptsFirstResponder,
// becomeFirstResponder, canBecomeKeyWindow ...). The answer is NO until someone sets it or the superclass
// answers.
class COSXNativeBoolReturnEvent : public COSXNativeEventBase
{
public:
    using COSXNativeEventBase::COSXNativeEventBase;
    // Stores the superclass's answer as the result; leaves it alone when the superclass does not answer.
    void CallSuper(void* nativeClass) override;
    BOOL GetResult() const { return m_result; }
    void SetResult(BOOL result) { m_result = result; }

private:
    BOOL m_result = NO;
};

// A mouse button, drag or move: its position in the receiving view, the modifier keys of its NSEvent and
// the button flags that the widget tracks, as they were when the event was made.
class COSXMouseEvent : public IMouseEvent
{
public:
    COSXMouseEvent(INativeEvent& native, bool leftDown, bool rightDown, bool middleDown);
    INativeEvent& GetNativeEvent() const override { return m_native; }
    // The NSEvent's window location in the receiving view, top-left origin, truncated ((h - 1) - y for an
    // unflipped view of frame height h); (0, 0) without an NSEvent or when the receiver is not a view.
    Core::C2DPoint GetPosition() const override;
    bool IsModifierDown(int modifier) const override;
    // False without an NSEvent.
    bool IsButtonDown(int button) const override;
    bool IsAnyButtonDown() const override;

private:
    INativeEvent& m_native;
    const bool m_left;
    const bool m_right;
    const bool m_middle;
};

class COSXMouseWheelEvent : public IMouseWheelEvent
{
public:
    explicit COSXMouseWheelEvent(INativeEvent& native) : m_native(native) {}
    INativeEvent& GetNativeEvent() const override { return m_native; }
    // The NSEvent's deltaY, truncated; 0 without an NSEvent.
    int GetDelta() const override;
    bool IsModifierDown(int modifier) const override;

private:
    INativeEvent& m_native;
};

// A key down or up (any NSEvent: other types answer kNoKey).
class COSXKeyEvent : public IKeyEvent
{
public:
    explicit COSXKeyEvent(INativeEvent& native) : m_native(native) {}
    INativeEvent& GetNativeEvent() const override { return m_native; }
    // From the NSEvent's type and charactersIgnoringModifiers (flags for a flags change).
    int GetKeyCode() const override;
    // The NSEvent's characters when they are one code unit, else -1.
    int GetChar() const override;
    bool IsModifierDown(int modifier) const override;
    int GetRepeatCount() const override { return 1; }

private:
    INativeEvent& m_native;
};

// A modifier key that went down or up (kShiftKey or kAltKey). Its native part is a dummy: the widget hands
// the flags-changed message to Cocoa itself, once, whatever the targets do with these events.
class COSXModifierKeyEvent : public IKeyEvent
{
public:
    COSXModifierKeyEvent(INativeEvent& native, int keyCode) : m_native(native), m_keyCode(keyCode) {}
    INativeEvent& GetNativeEvent() const override { return m_dummy; }
    int GetKeyCode() const override { return m_keyCode; }
    int GetChar() const override { return -1; }
    // The modifiers of the flags-changed NSEvent.
    bool IsModifierDown(int modifier) const override;
    int GetRepeatCount() const override { return 1; }

private:
    INativeEvent& m_native;
    const int m_keyCode;
    mutable CDummyEvent m_dummy;
};

// One modifier key event of a flags change.
struct SModifierKeyChange
{
    int keyCode;
    // The key went down (its bit is now set), else up.
    bool down;
};

// The modifier key events that a flags change from the last flags to the new ones raises, in order: Option
// (kAltKey) when its bit changed, then Shift (kShiftKey) when its bit changed. Other bits raise nothing.
// Answers how many of the two entries were filled.
int GetModifierKeyChanges(unsigned long lastFlags, unsigned long flags, SModifierKeyChange (&changes)[2]);

class COSXEnableEvent : public IEnableEvent
{
public:
    explicit COSXEnableEvent(COSXNativeBoolEvent& native) : m_native(native) {}
    INativeEvent& GetNativeEvent() const override { return m_native; }
    // The BOOL argument of setEnabled:.
    bool IsEnabled() const override { return m_native.GetArgument() != NO; }

private:
    COSXNativeBoolEvent& m_native;
};

class COSXSizeEvent : public ISizeEvent
{
public:
    explicit COSXSizeEvent(const Core::C2DSize& size) : m_size(size) {}
    INativeEvent& GetNativeEvent() const override { return m_dummy; }
    Core::C2DSize GetSize() const override { return m_size; }

private:
    const Core::C2DSize m_size;
    mutable CDummyEvent m_dummy;
};

// A view moved. It answers the view's new top-left corner in its superview's toolkit coordinates (what the
// widget's GetPosition answers after the move), and keeps the frame origin as Cocoa gave it.
class COSXPositionEvent : public IPositionEvent
{
public:
    // Reads the view's frame; a nil handle or one that is not a view gives (0, 0) for both.
    explicit COSXPositionEvent(void* view);
    INativeEvent& GetNativeEvent() const override { return m_dummy; }
    Core::C2DPoint GetPosition() const override { return m_position; }
    // The frame origin: bottom-left corner, the superview's Cocoa coordinates.
    const CGPoint& GetNativeOrigin() const { return m_origin; }

private:
    CGPoint m_origin{};
    Core::C2DPoint m_position;
    mutable CDummyEvent m_dummy;
};

// A native object was just created at this rectangle (position and size).
class COSXOpenEvent : public IWindowCreateEvent
{
public:
    explicit COSXOpenEvent(const Core::C2DRectangle& rect) : m_rect(rect) {}
    INativeEvent& GetNativeEvent() const override { return m_dummy; }
    Core::C2DRectangle GetRect() const { return m_rect; }

private:
    const Core::C2DRectangle m_rect;
    mutable CDummyEvent m_dummy;
};

} // namespace Zindel::GUI::Private
