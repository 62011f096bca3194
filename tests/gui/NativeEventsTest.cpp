// Tests of the native layer's events over real NSEvents and views: key codes and characters, modifiers,
// buttons, positions, wheel deltas, modifier changes, and messages resent to a superclass.
#include "gui/osx/NativeEvents.h"

#include "platform/AppKit/AppKit.h"
#include "support/CFHolder.h"
#include "support/GeometryFields.h"
#include "support/ObjCClasses.h"
#include "support/ObjCMessages.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Zindel::GUI;
using namespace Zindel::GUI::Private;
using Zindel::Core::C2DPoint;
using Zindel::Core::C2DRectangle;
using Zindel::Core::C2DSize;
using ZindelTesting::CObjCClasses;
using ZindelTesting::TCFHolder;

namespace
{

using ZindelTesting::NewView;
using ZindelTesting::Sel;

// One UTF-16 code unit of the basic plane as UTF-8.
std::string Utf8(char16_t unit)
{
    // Encodes one UTF-16 unit in one, two or three UTF-8 bytes by its range. For example, 0xE9
    // becomes 0xC0 | (0xE9 >> 6) = 0xC3, then 0x80 | (0xE9 & 0x3F) = 0xA9, which is the "\xC3\xA9"
    // of the character outside ASCII below. A unit from 0x800 up, like 0xF708, takes the
    // three-byte branch and gives EF 9C 88.
    std::string text;
    if (unit < 0x80)
    {
        text += static_cast<char>(unit);
    }
    else if (unit < 0x800)
    {
        text += static_cast<char>(0xC0 | (unit >> 6));
        text += static_cast<char>(0x80 | (unit & 0x3F));
    }
    else
    {
        text += static_cast<char>(0xE0 | (unit >> 12));
        text += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (unit & 0x3F));
    }
    return text;
}

// Both text fields point into the caller's strings, which outlive the call that builds the event.
// Each caller hands the returned event to a TCFHolder.
id NewKeyEvent(NSEventType type, const std::string& characters, const std::string& ignoringModifiers,
               NSUInteger flags = 0)
{
    ZindelAppKitEventFields fields{};
    fields.type = type;
    fields.characters = characters.c_str();
    fields.charactersIgnoringModifiers = ignoringModifiers.c_str();
    fields.modifierFlags = flags;
    return ZindelAppKitCreateEvent(&fields);
}

// Also builds the flags-change and scroll-wheel events, because every field a key reader needs is
// here too. The click count is always 1, and deltaY matters only to the wheel events.
id NewMouseEvent(NSEventType type, NSPoint location, NSUInteger flags = 0, CGFloat deltaY = 0)
{
    ZindelAppKitEventFields fields{};
    fields.type = type;
    fields.locationInWindow = location;
    fields.modifierFlags = flags;
    fields.clickCount = 1;
    fields.deltaY = deltaY;
    return ZindelAppKitCreateEvent(&fields);
}

// Implementation of isFlipped for the registered Flipped class, so that its views measure y from
// their top.
BOOL AnswerYes(id, SEL)
{
    return YES;
}

} // namespace

// The code and the character are read from the NSEvent alone, so each case is checked for both key
// down and key up under the same keyDown: selector and a nil receiver.
TEST(NativeEvents, KeyEventsAnswerTheirCodeAndCharacter)
{
    struct Case
    {
        const char* what;
        std::string characters;
        std::string ignoringModifiers;
        NSUInteger flags;
        int code;
        int character;
    };
    // The character comes from characters rather than from the text that ignores modifiers:
    // Shift-a gives 65, not 97. An empty text, as with the dead key, gives -1 while the code stays
    // kCharacterKey. A text of two units, as in the composed pair, gives kNoKey and -1.
    const std::vector<Case> cases = {
        {"a", "a", "a", 0, IKeyEvent::kCharacterKey, 97},
        {"a with Shift", "A", "a", NSShiftKeyMask, IKeyEvent::kCharacterKey, 65},
        {"F5", Utf8(0xF708), Utf8(0xF708), NSFunctionKeyMask, IKeyEvent::kCharacterKey, 0xF708},
        {"Help", Utf8(0xF746), Utf8(0xF746), NSFunctionKeyMask, IKeyEvent::kNoKey, 0xF746},
        {"the Menu key", Utf8(0xF735), Utf8(0xF735), NSFunctionKeyMask, IKeyEvent::kAltKey, 0xF735},
        {"return", "\r", "\r", 0, IKeyEvent::kReturnKey, 13},
        {"up arrow", Utf8(0xF700), Utf8(0xF700), NSFunctionKeyMask, IKeyEvent::kUpKey, 0xF700},
        {"Option-e, a dead key with nothing typed yet", "", "e", NSAlternateKeyMask, IKeyEvent::kCharacterKey,
         -1},
        {"a composed pair", "e\xCC\x81", "e\xCC\x81", 0, IKeyEvent::kNoKey, -1},
        {"a character outside ASCII", "\xC3\xA9", "\xC3\xA9", 0, IKeyEvent::kCharacterKey, 0xE9},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (const NSEventType type : {NSKeyDown, NSKeyUp})
        {
            const TCFHolder<id> nsEvent(NewKeyEvent(type, c.characters, c.ignoringModifiers, c.flags));
            COSXNativeNSEvent native(nil, Sel("keyDown:"), nsEvent);
            const COSXKeyEvent key(native);
            EXPECT_EQ(key.GetKeyCode(), c.code);
            EXPECT_EQ(key.GetChar(), c.character);
            // Each key event here reports a repeat count of 1, and it hands back the very native
            // wrapper it was built from.
            EXPECT_EQ(key.GetRepeatCount(), 1);
            EXPECT_EQ(&key.GetNativeEvent(), &native);
        }
    }
}

// Walks the 21 units from 0xF734 to 0xF748. The unit 0xF735 gives kAltKey, the ranges
// 0xF736–0xF73B and 0xF73F–0xF747 give kNoKey, and the five left over (0xF734, 0xF73C–0xF73E,
// 0xF748) give kCharacterKey.
TEST(NativeEvents, FunctionKeysWithoutACodeOfTheirOwnGiveNoKey)
{
    for (char16_t unit = 0xF734; unit <= 0xF748; ++unit)
    {
        SCOPED_TRACE(static_cast<int>(unit));
        const bool noKey = (unit >= 0xF736 && unit <= 0xF73B) || (unit >= 0xF73F && unit <= 0xF747);
        const int expected = unit == 0xF735 ? IKeyEvent::kAltKey
                             : noKey        ? IKeyEvent::kNoKey
                                            : IKeyEvent::kCharacterKey;
        const TCFHolder<id> nsEvent(NewKeyEvent(NSKeyDown, Utf8(unit), Utf8(unit), NSFunctionKeyMask));
        COSXNativeNSEvent native(nil, Sel("keyDown:"), nsEvent);
        EXPECT_EQ(COSXKeyEvent(native).GetKeyCode(), expected);
    }
}

TEST(NativeEvents, EventsThatAreNoKeyPressGiveNoKey)
{
    // A mouse event read as a key, a flags change without Option or Shift, and a message without NSEvent.
    const TCFHolder<id> mouse(NewMouseEvent(NSLeftMouseDown, {1, 1}));
    COSXNativeNSEvent mouseNative(nil, Sel("mouseDown:"), mouse);
    EXPECT_EQ(COSXKeyEvent(mouseNative).GetKeyCode(), IKeyEvent::kNoKey);

    // A flags change holding only Control is no key press. This agrees with the "Control alone"
    // case of the flags-change test, which raises no change.
    const TCFHolder<id> control(NewMouseEvent(NSFlagsChanged, {0, 0}, NSControlKeyMask));
    COSXNativeNSEvent controlNative(nil, Sel("flagsChanged:"), control);
    EXPECT_EQ(COSXKeyEvent(controlNative).GetKeyCode(), IKeyEvent::kNoKey);

    // A plain NSObject passed where the NSEvent goes.
    const TCFHolder<id> notAnEvent(
        ZindelSend<id>(ZindelSend<id>(objc_getClass("NSObject"), Sel("alloc")), Sel("init")));
    COSXNativeNSEvent noEvent(nil, Sel("keyDown:"), notAnEvent);
    // The wrapper drops the argument, so every reader afterwards behaves as if there were no event
    // at all: no key, character -1, no modifiers.
    EXPECT_EQ(noEvent.GetNSEvent(), nullptr) << "an argument that is no NSEvent is not kept";
    const COSXKeyEvent key(noEvent);
    EXPECT_EQ(key.GetKeyCode(), IKeyEvent::kNoKey);
    EXPECT_EQ(key.GetChar(), -1);
    EXPECT_FALSE(key.IsModifierDown(kShiftModifier));
}

// All four event classes read Alt, Shift and Control from the same NSEvent's modifier flags,
// whatever the event type. The scroll-wheel event used here is read as a key event as well.
TEST(NativeEvents, EveryInputEventReadsTheThreeModifierBits)
{
    struct Case
    {
        NSUInteger flags;
        bool alt;
        bool shift;
        bool control;
    };
    const Case cases[] = {
        {0x80000, true, false, false},
        {0x20000, false, true, false},
        {0x40000, false, false, true},
        {0x80000 | 0x20000 | 0x40000, true, true, true},
        // Caps lock and Command are no modifiers of the toolkit.
        {NSAlphaShiftKeyMask | NSCommandKeyMask, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.flags);
        const TCFHolder<id> nsEvent(NewMouseEvent(NSScrollWheel, {0, 0}, c.flags));
        COSXNativeNSEvent native(nil, Sel("scrollWheel:"), nsEvent);
        // Its button flags are all false here; modifiers do not depend on them.
        const COSXMouseEvent mouse(native, false, false, false);
        const COSXMouseWheelEvent wheel(native);
        const COSXKeyEvent key(native);
        // The key code given, kShiftKey, does not decide IsModifierDown: with only 0x80000 set,
        // this event still reports Shift up.
        const COSXModifierKeyEvent modifier(native, IKeyEvent::kShiftKey);
        const std::vector<std::pair<const char*, std::function<bool(int)>>> readers = {
            {"mouse", [&](int kind) { return mouse.IsModifierDown(kind); }},
            {"wheel", [&](int kind) { return wheel.IsModifierDown(kind); }},
            {"key", [&](int kind) { return key.IsModifierDown(kind); }},
            {"modifier", [&](int kind) { return modifier.IsModifierDown(kind); }},
        };
        for (const auto& [what, isDown] : readers)
        {
            SCOPED_TRACE(what);
            EXPECT_EQ(isDown(kAltModifier), c.alt);
            EXPECT_EQ(isDown(kShiftModifier), c.shift);
            EXPECT_EQ(isDown(kControlModifier), c.control);
            // A kind of 3, which is none of the three modifier constants, reads false in every
            // case.
            EXPECT_FALSE(isDown(3));
        }
    }
}

// GetModifierKeyChanges compares the last flags with the new ones, writes one entry per changed
// Option or Shift bit, and returns how many it wrote. Option comes before Shift when both change.
// Control, Command and caps lock produce no entries.
TEST(NativeEvents, AFlagsChangeRaisesOneModifierEventPerChangedBit)
{
    struct Case
    {
        const char* what;
        unsigned long last;
        unsigned long flags;
        std::vector<std::pair<int, bool>> changes;
    };
    const unsigned long alt = 0x80000;
    const unsigned long shift = 0x20000;
    const unsigned long control = 0x40000;
    const std::vector<Case> cases = {
        {"Shift pressed", 0, shift, {{IKeyEvent::kShiftKey, true}}},
        {"Shift released", shift, 0, {{IKeyEvent::kShiftKey, false}}},
        {"Option pressed while Shift is held", shift, shift | alt, {{IKeyEvent::kAltKey, true}}},
        {"both at once, Option first",
         0,
         alt | shift,
         {{IKeyEvent::kAltKey, true}, {IKeyEvent::kShiftKey, true}}},
        {"one up, the other down", alt, shift, {{IKeyEvent::kAltKey, false}, {IKeyEvent::kShiftKey, true}}},
        {"Control alone", 0, control, {}},
        {"Command and caps lock", shift, shift | NSCommandKeyMask | NSAlphaShiftKeyMask, {}},
        {"nothing changed", alt | shift, alt | shift, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Two slots are enough for every case here, since only Option and Shift produce entries.
        // Zero-filling leaves unwritten slots defined.
        SModifierKeyChange changes[2] = {};
        const int count = GetModifierKeyChanges(c.last, c.flags, changes);
        std::vector<std::pair<int, bool>> got;
        for (int i = 0; i < count; ++i)
        {
            got.emplace_back(changes[i].keyCode, changes[i].down);
        }
        EXPECT_EQ(got, c.changes);
    }
}

// The modifier event carries its own empty native part instead of the flags-change wrapper. A
// handler therefore finds no NSEvent, receiver or selector in it to pass on to Cocoa.
TEST(NativeEvents, AModifierEventHandsNothingBackToCocoa)
{
    const TCFHolder<id> nsEvent(NewMouseEvent(NSFlagsChanged, {0, 0}, NSShiftKeyMask));
    COSXNativeNSEvent native(nil, Sel("flagsChanged:"), nsEvent);
    const COSXModifierKeyEvent modifier(native, IKeyEvent::kShiftKey);
    EXPECT_EQ(modifier.GetKeyCode(), IKeyEvent::kShiftKey);
    EXPECT_EQ(modifier.GetChar(), -1);
    EXPECT_EQ(modifier.GetRepeatCount(), 1);
    INativeEvent& part = modifier.GetNativeEvent();
    EXPECT_NE(&part, static_cast<INativeEvent*>(&native));
    EXPECT_EQ(part.GetNSEvent(), nullptr);
    EXPECT_EQ(part.GetReceiver(), nullptr);
    EXPECT_EQ(part.GetSelector(), nullptr);
}

// Three subviews of a borderless window's content view, so window and content coordinates
// coincide: a plain view, a flipped one, and one with no height.
TEST(NativeEvents, AMousePositionIsInTheViewWithTheOriginAtTheTopLeft)
{
    CObjCClasses classes;
    const Class flipped = classes.Allocate(objc_getClass("NSView"), "Flipped");
    class_addMethod(flipped, Sel("isFlipped"), ZindelIMP(&AnswerYes), "c@:");
    objc_registerClassPair(flipped);

    const TCFHolder<id> window(
        ZindelSend<id>(ZindelSend<id>(objc_getClass("NSWindow"), Sel("alloc")),
                       Sel("initWithContentRect:styleMask:backing:defer:"), NSMakeRect(100, 100, 300, 200),
                       (NSUInteger)NSBorderlessWindowMask, (NSBackingStoreType)NSBackingStoreBuffered, NO));
    const id content = ZindelSend<id>(window.Get(), Sel("contentView"));
    const TCFHolder<id> view(NewView(objc_getClass("NSView"), NSMakeRect(10, 20, 100, 100)));
    const TCFHolder<id> flippedView(NewView(flipped, NSMakeRect(150, 20, 100, 100)));
    const TCFHolder<id> flat(NewView(objc_getClass("NSView"), NSMakeRect(0, 150, 50, 0)));
    for (const id v : {view.Get(), flippedView.Get(), flat.Get()})
    {
        ZindelSend<void>(content, Sel("addSubview:"), v);
    }

    struct Case
    {
        const char* what;
        id receiver;
        NSPoint location;
        C2DPoint position;
    };
    // For the plain view at (10, 20), 100 high: x = location.x − 10 and y = 99 − (location.y −
    // 20), truncated. For example, (42.9, 70.6) gives x 32.9 → 32 and y 99 − 50.6 = 48.4 → 48. In
    // the flipped view, y = 100 − (location.y − 20), so 119 gives 1 and 21.5 gives 98.5 → 98.
    const Case cases[] = {
        {"bottom edge", view, {10, 20}, {0, 99}},
        {"top edge", view, {10, 119}, {0, 0}},
        {"inside, truncated after the flip", view, {42.9, 70.6}, {32, 48}},
        {"flipped view: y is already downwards", flippedView, {150, 119}, {0, 1}},
        {"flipped view, near the bottom", flippedView, {160.5, 21.5}, {10, 98}},
        {"a view without height", flat, {5, 150}, {5, 0}},
        {"the window is no view", window, {10, 20}, {0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const TCFHolder<id> nsEvent(NewMouseEvent(NSLeftMouseDown, c.location));
        COSXNativeNSEvent native(c.receiver, Sel("mouseDown:"), nsEvent);
        EXPECT_EQ(COSXMouseEvent(native, true, false, false).GetPosition(), c.position);
    }

    // With no NSEvent the position is the origin, whatever the receiver.
    COSXNativeNSEvent noEvent(view, Sel("mouseDown:"), nil);
    EXPECT_EQ(COSXMouseEvent(noEvent, true, false, false).GetPosition(), C2DPoint());
}

// Buttons come only from the constructor flags, not from the NSEvent's type: a right-drag event
// with every flag false reports no button.
TEST(NativeEvents, ButtonsAreTheFlagsGivenAndNoneWithoutAnNSEvent)
{
    const TCFHolder<id> nsEvent(NewMouseEvent(NSRightMouseDragged, {0, 0}));
    COSXNativeNSEvent native(nil, Sel("rightMouseDragged:"), nsEvent);
    COSXNativeNSEvent noEvent(nil, Sel("rightMouseDragged:"), nil);
    struct Case
    {
        bool left;
        bool right;
        bool middle;
    };
    const Case cases[] = {
        {false, false, false}, {true, false, false}, {false, true, false}, {false, false, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.left << c.right << c.middle);
        const COSXMouseEvent event(native, c.left, c.right, c.middle);
        EXPECT_EQ(event.IsButtonDown(kLeftButton), c.left);
        EXPECT_EQ(event.IsButtonDown(kRightButton), c.right);
        EXPECT_EQ(event.IsButtonDown(kMiddleButton), c.middle);
        EXPECT_FALSE(event.IsButtonDown(3));
        EXPECT_EQ(event.IsAnyButtonDown(), c.left || c.right || c.middle);

        // Without an NSEvent no button counts as down, even when flags are given.
        const COSXMouseEvent without(noEvent, c.left, c.right, c.middle);
        EXPECT_FALSE(without.IsAnyButtonDown());
    }
}

TEST(NativeEvents, AWheelDeltaIsTheVerticalMovementTruncated)
{
    for (const auto& [deltaY, expected] :
         std::vector<std::pair<CGFloat, int>>{{0, 0}, {2.7, 2}, {-1.5, -1}, {0.4, 0}, {-3, -3}})
    {
        SCOPED_TRACE(deltaY);
        const TCFHolder<id> nsEvent(NewMouseEvent(NSScrollWheel, {0, 0}, 0, deltaY));
        COSXNativeNSEvent native(nil, Sel("scrollWheel:"), nsEvent);
        EXPECT_EQ(COSXMouseWheelEvent(native).GetDelta(), expected);
    }
    COSXNativeNSEvent noEvent(nil, Sel("scrollWheel:"), nil);
    EXPECT_EQ(COSXMouseWheelEvent(noEvent).GetDelta(), 0);
}

namespace
{

// What the base class of the resend tests received.
struct SReceived
{
    std::vector<std::string> calls;
    id object = nullptr;
    // Holds the last drawn rectangle, and in its origin the last hit-test point.
    CGRect rect{};
    BOOL flag = NO;
};
// Shared by every base implementation below, and reset in the fixture's constructor.
SReceived g_received;

void BaseWithObject(id, SEL op, id object)
{
    g_received.calls.push_back(sel_getName(op));
    g_received.object = object;
}

void BaseWithoutArgument(id, SEL op)
{
    g_received.calls.push_back(sel_getName(op));
}

void BaseDraw(id, SEL op, CGRect rect)
{
    g_received.calls.push_back(sel_getName(op));
    g_received.rect = rect;
}

void BaseSetFlag(id, SEL op, BOOL flag)
{
    g_received.calls.push_back(sel_getName(op));
    g_received.flag = flag;
}

BOOL BaseAnswer(id, SEL op)
{
    g_received.calls.push_back(sel_getName(op));
    return YES;
}

// Returns its receiver, so a hit test resent here answers the object itself.
id BaseHitTest(id self, SEL op, CGPoint point)
{
    g_received.calls.push_back(sel_getName(op));
    g_received.rect.origin = point;
    return self;
}

// The prefixed name shows in the calls list if a resend reaches this override rather than the
// base's method.
void DerivedWithObject(id, SEL op, id)
{
    g_received.calls.push_back(std::string("derived ") + sel_getName(op));
}

// A base class answering the messages, a subclass that overrides one of them (as the run-time classes
// do), and an unrelated class that answers none.
class NativeEventResend : public testing::Test
{
protected:
    // Each type encoding must match its function's signature: doubles for CGRect and CGPoint, 'c'
    // for BOOL. The base is registered before Derived is allocated from it. The object is a
    // Derived instance, so a resend can only reach Base's mouseDown: by naming that class.
    NativeEventResend()
    {
        g_received = SReceived();
        base = classes.Allocate(objc_getClass("NSObject"), "Base");
        class_addMethod(base, Sel("mouseDown:"), ZindelIMP(&BaseWithObject), "v@:@");
        class_addMethod(base, Sel("textDidChange:"), ZindelIMP(&BaseWithObject), "v@:@");
        class_addMethod(base, Sel("viewDidHide"), ZindelIMP(&BaseWithoutArgument), "v@:");
        class_addMethod(base, Sel("drawRect:"), ZindelIMP(&BaseDraw), "v@:{CGRect={CGPoint=dd}{CGSize=dd}}");
        class_addMethod(base, Sel("setEnabled:"), ZindelIMP(&BaseSetFlag), "v@:c");
        class_addMethod(base, Sel("isOpaque"), ZindelIMP(&BaseAnswer), "c@:");
        class_addMethod(base, Sel("hitTest:"), ZindelIMP(&BaseHitTest), "@@:{CGPoint=dd}");
        objc_registerClassPair(base);
        derived = classes.Allocate(base, "Derived");
        class_addMethod(derived, Sel("mouseDown:"), ZindelIMP(&DerivedWithObject), "v@:@");
        objc_registerClassPair(derived);
        unrelated = classes.Make(objc_getClass("NSObject"), "Unrelated");
        object.Reset(class_createInstance(derived, 0));
        nsEvent.Reset(NewMouseEvent(NSLeftMouseDown, {3, 4}));
    }

    CObjCClasses classes;
    Class base = nullptr;
    Class derived = nullptr;
    Class unrelated = nullptr;
    TCFHolder<id> object;
    TCFHolder<id> nsEvent;
};

} // namespace

TEST_F(NativeEventResend, CallSuperRunsTheGivenClassesImplementationWithTheArguments)
{
    COSXNativeNSEvent input(object, Sel("mouseDown:"), nsEvent);
    // The object's own class overrides mouseDown:, yet the calls list records "mouseDown:".
    // CallSuper used the class it was given.
    input.CallSuper(base);
    EXPECT_EQ(g_received.object, nsEvent.Get());

    // A notification keeps no NSEvent of its own, yet CallSuper still passes the object on, and it
    // reaches the base's textDidChange:.
    COSXNativeNotificationEvent notification(object, Sel("textDidChange:"), nsEvent);
    notification.CallSuper(base);
    EXPECT_EQ(notification.GetNSEvent(), nullptr);

    COSXNativeEvent plain(object, Sel("viewDidHide"));
    plain.CallSuper(base);

    COSXNativeDrawEvent draw(object, Sel("drawRect:"), NSMakeRect(1, 2, 3, 4));
    draw.CallSuper(base);
    EXPECT_TRUE(CGRectEqualToRect(g_received.rect, NSMakeRect(1, 2, 3, 4)));
    // The extra argument points at the event's own stored rectangle, not at a copy.
    EXPECT_EQ(draw.GetExtraArgument(), &draw.GetRect());

    COSXNativeBoolEvent enable(object, Sel("setEnabled:"), YES);
    enable.CallSuper(base);
    EXPECT_EQ(g_received.flag, YES);
    // The enable event reads its flag from the wrapped bool event.
    EXPECT_TRUE(COSXEnableEvent(enable).IsEnabled());

    const std::vector<std::string> expected = {"mouseDown:", "textDidChange:", "viewDidHide",
                                               "drawRect:", "setEnabled:"};
    EXPECT_EQ(g_received.calls, expected);
}

TEST_F(NativeEventResend, CallSuperStoresTheAnswerOfAnAnsweringMessage)
{
    // The answer stays at its default, NO (or nullptr for a hit test), until CallSuper stores what
    // the base returned.
    COSXNativeBoolReturnEvent opaque(object, Sel("isOpaque"));
    EXPECT_EQ(opaque.GetResult(), NO);
    opaque.CallSuper(base);
    EXPECT_EQ(opaque.GetResult(), YES);

    COSXNativeHitTestEvent hit(object, Sel("hitTest:"), NSMakePoint(7, 8));
    EXPECT_EQ(hit.GetResult(), nullptr);
    EXPECT_EQ(hit.GetExtraArgument(), &hit.GetPoint());
    hit.CallSuper(base);
    EXPECT_EQ(hit.GetResult(), object.Get());
    EXPECT_EQ(g_received.rect.origin.x, 7);
    EXPECT_EQ(g_received.rect.origin.y, 8);
}

TEST_F(NativeEventResend, CallSuperDoesNothingWithoutAClassAMessageOrAnAnswer)
{
    // A class without the method leaves an answer at NO; nil and missing parts send nothing.
    COSXNativeBoolReturnEvent opaque(object, Sel("isOpaque"));
    // The unrelated class has no isOpaque, and a null class sends nothing; both leave the answer
    // at NO.
    opaque.CallSuper(unrelated);
    EXPECT_EQ(opaque.GetResult(), NO);
    opaque.CallSuper(nullptr);
    EXPECT_EQ(opaque.GetResult(), NO);

    COSXNativeBoolReturnEvent noSelector(object, nullptr);
    noSelector.CallSuper(base);
    EXPECT_EQ(noSelector.GetResult(), NO);

    COSXNativeBoolReturnEvent noReceiver(nil, Sel("isOpaque"));
    noReceiver.CallSuper(base);
    EXPECT_EQ(noReceiver.GetResult(), NO);

    COSXNativeNSEvent withoutEvent(object, Sel("mouseDown:"), nil);
    // A mouseDown: without its NSEvent argument is not sent either. The empty calls list at the
    // end confirms that none of these six resends reached the base.
    withoutEvent.CallSuper(base);

    CDummyEvent dummy;
    dummy.CallSuper(base);
    EXPECT_TRUE(g_received.calls.empty());
}

// Events made by the toolkit itself carry only their values; their native part has no receiver,
// NSEvent or extra argument.
TEST(NativeEvents, TheToolkitsOwnEventsCarryTheirValuesAndNoMessage)
{
    const COSXSizeEvent size(C2DSize(30, 40));
    EXPECT_EQ(size.GetSize(), C2DSize(30, 40));
    const COSXOpenEvent open(C2DRectangle(1, 2, 3, 4));
    EXPECT_EQ(ZindelTesting::Fields(open.GetRect()), (ZindelTesting::TRectangleFields{1, 2, 3, 4}));
    // A nil view gives the origin.
    const COSXPositionEvent nowhere(nil);
    EXPECT_EQ(nowhere.GetPosition(), C2DPoint());
    for (const IEvent* event : std::vector<const IEvent*>{&size, &open, &nowhere})
    {
        INativeEvent& native = event->GetNativeEvent();
        EXPECT_EQ(native.GetReceiver(), nullptr);
        EXPECT_EQ(native.GetNSEvent(), nullptr);
        EXPECT_EQ(native.GetExtraArgument(), nullptr);
    }

    CDummyEvent dummy;
    // A CEvent wrapped around a native event hands that same object back.
    const CEvent around(dummy);
    EXPECT_EQ(&around.GetNativeEvent(), static_cast<INativeEvent*>(&dummy));
}

TEST(NativeEvents, APositionEventAnswersTheViewsTopLeftCornerInItsParent)
{
    const TCFHolder<id> parent(NewView(objc_getClass("NSView"), NSMakeRect(0, 0, 200, 100)));
    const TCFHolder<id> child(NewView(objc_getClass("NSView"), NSMakeRect(10, 60, 30, 20)));
    ZindelSend<void>(parent.Get(), Sel("addSubview:"), child.Get());
    const COSXPositionEvent moved(child);
    // Top edge at Cocoa y 80 in a parent 100 high: toolkit y (100 - 1) - (80 - 1) = 20.
    EXPECT_EQ(moved.GetPosition(), C2DPoint(10, 20));
    // The native origin stays Cocoa's bottom-left frame origin, unflipped.
    EXPECT_EQ(moved.GetNativeOrigin().x, 10);
    EXPECT_EQ(moved.GetNativeOrigin().y, 60);
}
