// The events of the native layer: wrapped Cocoa messages and the toolkit events built around them.
#include "gui/osx/NativeEvents.h"

#include "gui/osx/NativeEventCodes.h"
#include "gui/osx/OSXGUIUtils.h"
#include "platform/objc/message.h"

#include <string>

namespace Zindel::GUI::Private
{

namespace
{

// The selectors the events read from NSEvents and strings, registered once.
struct CEventSelectors
{
    const SEL type = sel_registerName("type");
    const SEL locationInWindow = sel_registerName("locationInWindow");
    const SEL modifierFlags = sel_registerName("modifierFlags");
    const SEL characters = sel_registerName("characters");
    const SEL charactersIgnoringModifiers = sel_registerName("charactersIgnoringModifiers");
    const SEL deltaY = sel_registerName("deltaY");
    const SEL length = sel_registerName("length");
    const SEL characterAtIndex_ = sel_registerName("characterAtIndex:");
    const SEL convertPointFromView_ = sel_registerName("convertPoint:fromView:");
    const SEL frame = sel_registerName("frame");
};

const CEventSelectors& Selectors()
{
    // Function-local static built on the first call; C++ makes that construction thread-safe, and
    // every later event reuses the registered selectors.
    static const CEventSelectors selectors;
    return selectors;
}

// The NSEvent that a native event carries, nil when it carries none.
id NSEventOf(const INativeEvent& native)
{
    // A dummy answers null from GetNSEvent, and so does any wrapper without an NSEvent, so both
    // give nil here.
    return OSXGUIUtils::AsNSEvent(native.GetNSEvent());
}

bool IsModifierDownIn(const INativeEvent& native, int modifier)
{
    const id event = NSEventOf(native);
    // The 0 fallback is never examined, because IsModifierFlagDown also receives false when there
    // is no event.
    const unsigned long flags =
        event != nil ? ZindelSend<unsigned long>(event, Selectors().modifierFlags) : 0ul;
    return IsModifierFlagDown(event != nil, flags, modifier);
}

// The UTF-16 units of an NSString; empty for nil.
std::u16string UnitsOf(id string)
{
    const CEventSelectors& sel = Selectors();
    // characterAtIndex: answers a 16-bit unichar, hence the unsigned short read and the cast;
    // reserving the length first avoids regrowth while copying unit by unit.
    const unsigned long length = ZindelSend<unsigned long>(string, sel.length);
    std::u16string units;
    units.reserve(length);
    for (unsigned long i = 0; i < length; ++i)
    {
        units.push_back(static_cast<char16_t>(ZindelSend<unsigned short>(string, sel.characterAtIndex_, i)));
    }
    return units;
}

} // namespace

INativeEvent& CDummyEvent::GetNativeEvent() const
{
    // A dummy is its own native part; the const_cast only lets the const getter hand out a mutable
    // reference.
    return const_cast<CDummyEvent&>(*this);
}

// Nothing to resend: a dummy has no receiver and no selector.
void CDummyEvent::CallSuper(void*) {}

void* CDummyEvent::GetReceiver() const
{
    return nullptr;
}

const void* CDummyEvent::GetSelector() const
{
    return nullptr;
}

void* CDummyEvent::GetNSEvent() const
{
    return nullptr;
}

void* CDummyEvent::GetExtraArgument() const
{
    return nullptr;
}

INativeEvent& COSXNativeEventBase::GetNativeEvent() const
{
    return const_cast<COSXNativeEventBase&>(*this);
}

void* COSXNativeEventBase::GetReceiver() const
{
    return m_receiver;
}

const void* COSXNativeEventBase::GetSelector() const
{
    return m_selector;
}

void* COSXNativeEventBase::GetNSEvent() const
{
    return nullptr;
}

void* COSXNativeEventBase::GetExtraArgument() const
{
    return nullptr;
}

Class COSXNativeEventBase::SuperclassFor(void* nativeClass) const
{
    const auto cls = static_cast<Class>(nativeClass);
    // class_respondsToSelector asks whether instances of cls, counting inherited methods,
    // implement the selector, so the resend can only land on a real implementation.
    if (m_receiver == nil || m_selector == nullptr || cls == Nil ||
        class_respondsToSelector(cls, m_selector) == NO)
    {
        // Nil makes every CallSuper below skip the send entirely.
        return Nil;
    }
    return cls;
}

void COSXNativeEvent::CallSuper(void* nativeClass)
{
    if (const Class cls = SuperclassFor(nativeClass))
    {
        // Method lookup through objc_super starts at cls itself, so cls's implementation (own or
        // inherited) runs with the original receiver as self.
        const objc_super super{GetReceiverObject(), cls};
        ZindelSendSuper<void>(&super, GetSelectorValue());
    }
}

COSXNativeNotificationEvent::COSXNativeNotificationEvent(id receiver, SEL selector, id notification)
    : COSXNativeEventBase(receiver, selector), m_notification(notification)
{
}

void COSXNativeNotificationEvent::CallSuper(void* nativeClass)
{
    if (const Class cls = SuperclassFor(nativeClass))
    {
        const objc_super super{GetReceiverObject(), cls};
        ZindelSendSuper<void>(&super, GetSelectorValue(), m_notification);
    }
}

COSXNativeNSEvent::COSXNativeNSEvent(id receiver, SEL selector, id argument)
    : COSXNativeEventBase(receiver, selector), m_event(OSXGUIUtils::AsNSEvent(argument))
{
}

void COSXNativeNSEvent::CallSuper(void* nativeClass)
{
    // With no NSEvent there is no argument to resend, so even a valid superclass is skipped.
    if (m_event == nil)
    {
        return;
    }
    if (const Class cls = SuperclassFor(nativeClass))
    {
        const objc_super super{GetReceiverObject(), cls};
        ZindelSendSuper<void>(&super, GetSelectorValue(), m_event);
    }
}

void* COSXNativeNSEvent::GetNSEvent() const
{
    return m_event;
}

COSXNativeDrawEvent::COSXNativeDrawEvent(id receiver, SEL selector, CGRect rect)
    : COSXNativeEventBase(receiver, selector), m_rect(rect)
{
}

void COSXNativeDrawEvent::CallSuper(void* nativeClass)
{
    if (const Class cls = SuperclassFor(nativeClass))
    {
        const objc_super super{GetReceiverObject(), cls};
        ZindelSendSuper<void>(&super, GetSelectorValue(), m_rect);
    }
}

void* COSXNativeDrawEvent::GetExtraArgument() const
{
    // The address is valid only while this stack-lived event exists; the const_cast is needed
    // because the const getter returns a plain void*.
    return const_cast<CGRect*>(&m_rect);
}

COSXNativeHitTestEvent::COSXNativeHitTestEvent(id receiver, SEL selector, CGPoint point)
    : COSXNativeEventBase(receiver, selector), m_point(point)
{
}

void COSXNativeHitTestEvent::CallSuper(void* nativeClass)
{
    if (const Class cls = SuperclassFor(nativeClass))
    {
        const objc_super super{GetReceiverObject(), cls};
        // Overwrites any view a handler set earlier with the superclass's answer.
        m_result = ZindelSendSuper<id>(&super, GetSelectorValue(), m_point);
    }
}

void* COSXNativeHitTestEvent::GetExtraArgument() const
{
    return const_cast<CGPoint*>(&m_point);
}

COSXNativeBoolEvent::COSXNativeBoolEvent(id receiver, SEL selector, BOOL argument)
    : COSXNativeEventBase(receiver, selector), m_argument(argument)
{
}

void COSXNativeBoolEvent::CallSuper(void* nativeClass)
{
    if (const Class cls = SuperclassFor(nativeClass))
    {
        const objc_super super{GetReceiverObject(), cls};
        ZindelSendSuper<void>(&super, GetSelectorValue(), m_argument);
    }
}

void COSXNativeBoolReturnEvent::CallSuper(void* nativeClass)
{
    if (const Class cls = SuperclassFor(nativeClass))
    {
        const objc_super super{GetReceiverObject(), cls};
        // Reached only when a superclass answers, so otherwise a handler's result, or the initial
        // NO, survives.
        m_result = ZindelSendSuper<BOOL>(&super, GetSelectorValue());
    }
}

COSXMouseEvent::COSXMouseEvent(INativeEvent& native, bool leftDown, bool rightDown, bool middleDown)
    : m_native(native), m_left(leftDown), m_right(rightDown), m_middle(middleDown)
{
}

Core::C2DPoint COSXMouseEvent::GetPosition() const
{
    const id event = NSEventOf(m_native);
    const id view = OSXGUIUtils::AsNSView(m_native.GetReceiver());
    if (event == nil || view == nil)
    {
        return Core::C2DPoint();
    }
    const CEventSelectors& sel = Selectors();
    const CGPoint inWindow = ZindelSend<CGPoint>(event, sel.locationInWindow);
    // A nil fromView converts from window coordinates, the space that locationInWindow reports in.
    const CGPoint inView = ZindelSend<CGPoint>(view, sel.convertPointFromView_, inWindow, (id)nil);
    return OSXGUIUtils::FromNativeViewPoint(view, inView);
}

bool COSXMouseEvent::IsModifierDown(int modifier) const
{
    return IsModifierDownIn(m_native, modifier);
}

bool COSXMouseEvent::IsButtonDown(int button) const
{
    return IsButtonFlagDown(NSEventOf(m_native) != nil, m_left, m_right, m_middle, button);
}

bool COSXMouseEvent::IsAnyButtonDown() const
{
    // Each call rechecks the NSEvent, so without one all three calls are false, and so is the
    // result.
    return IsButtonDown(kLeftButton) || IsButtonDown(kRightButton) || IsButtonDown(kMiddleButton);
}

int COSXMouseWheelEvent::GetDelta() const
{
    const id event = NSEventOf(m_native);
    // The cast truncates toward zero: a deltaY of 2.7 gives 2 and -0.4 gives 0, so small scroll
    // steps are lost.
    return event != nil ? static_cast<int>(ZindelSend<CGFloat>(event, Selectors().deltaY)) : 0;
}

bool COSXMouseWheelEvent::IsModifierDown(int modifier) const
{
    return IsModifierDownIn(m_native, modifier);
}

int COSXKeyEvent::GetKeyCode() const
{
    const id event = NSEventOf(m_native);
    if (event == nil)
    {
        return kNoKey;
    }
    const CEventSelectors& sel = Selectors();
    // Both type and flags are passed, so KeyCodeOf takes the flags path for a flags change and the
    // character path for a key down or up.
    const unsigned long type = ZindelSend<unsigned long>(event, sel.type);
    const unsigned long flags = ZindelSend<unsigned long>(event, sel.modifierFlags);
    // Characters are read with modifiers ignored, so held modifier keys do not change which code
    // unit gets classified.
    const std::u16string units = UnitsOf(ZindelSend<id>(event, sel.charactersIgnoringModifiers));
    return KeyCodeOf(type, units.data(), units.size(), flags);
}

int COSXKeyEvent::GetChar() const
{
    const id event = NSEventOf(m_native);
    if (event == nil)
    {
        return -1;
    }
    // Unlike GetKeyCode, this reads characters with the modifiers applied.
    const std::u16string units = UnitsOf(ZindelSend<id>(event, Selectors().characters));
    return CharacterOf(units.data(), units.size());
}

bool COSXKeyEvent::IsModifierDown(int modifier) const
{
    return IsModifierDownIn(m_native, modifier);
}

bool COSXModifierKeyEvent::IsModifierDown(int modifier) const
{
    return IsModifierDownIn(m_native, modifier);
}

int GetModifierKeyChanges(unsigned long lastFlags, unsigned long flags, SModifierKeyChange (&changes)[2])
{
    int count = 0;
    // XOR keeps only the differing bits: last 0x20000 (Shift) and new 0x80000 (Option) give
    // 0xA0000, which fills {kAltKey, down} then {kShiftKey, up} and answers 2.
    const unsigned long changed = lastFlags ^ flags;
    // Only two bits are examined, so the two-entry array never overflows; a change in Control
    // alone answers 0.
    if ((changed & kNativeAltFlag) != 0)
    {
        changes[count++] = SModifierKeyChange{IKeyEvent::kAltKey, (flags & kNativeAltFlag) != 0};
    }
    if ((changed & kNativeShiftFlag) != 0)
    {
        changes[count++] = SModifierKeyChange{IKeyEvent::kShiftKey, (flags & kNativeShiftFlag) != 0};
    }
    return count;
}

COSXPositionEvent::COSXPositionEvent(void* view)
{
    const id nsView = OSXGUIUtils::AsNSView(view);
    if (nsView != nil)
    {
        // frame is in the superview's Cocoa coordinates and is kept as given; a nil view leaves
        // both members at their zero defaults.
        m_origin = ZindelSend<CGRect>(nsView, Selectors().frame).origin;
        m_position = OSXGUIUtils::GetViewPosition(nsView);
    }
}

} // namespace Zindel::GUI::Private
