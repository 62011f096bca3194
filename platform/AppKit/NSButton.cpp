// NSButton and NSButtonCell: button types and states, titles, target and action, clicks by message and by
// mouse, and the cell that a window keeps as its default button cell.
#include "platform/AppKit/NSButton.h"
#include "platform/AppKit/AppKitPrivate.h"
#include "platform/AppKit/ControlLook.h"
#include "platform/AppKit/NSAlert.h"
#include "platform/AppKit/NSWindow.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Zindel::Platform::AppKit
{

namespace
{

struct CButtonCellState
{
    // Each NSButtonCell instance carries this state. The cell answers only controlView, isEnabled
    // and performClick:, and each of them reads the button field through CellButton.
    static constexpr const char* kClassName = "NSButtonCell";
    static constexpr const char* kSuperclassName = nullptr;
    static void AddMethods(Class cls);

    // Not retained: the button owns its cell and clears this when it goes.
    id button = nullptr;
};

// Each NSButton instance carries this state. Copying is deleted because the destructor releases
// the title, font and cell that it holds, and a copy would release them a second time.
struct CButtonState
{
    static constexpr const char* kClassName = "NSButton";
    static constexpr const char* kSuperclassName = "NSControl";
    static void AddMethods(Class cls);

    CButtonState() = default;
    CButtonState(const CButtonState&) = delete;
    CButtonState& operator=(const CButtonState&) = delete;
    // A cell that outlives its button (a window still holds it) answers nothing more.
    ~CButtonState()
    {
        // The cell keeps only a plain pointer back to the button. Nulling that pointer makes
        // CellButton return nil from now on, so a window that still holds the cell cannot reach a
        // destroyed button through it.
        if (CButtonCellState* cellState = GetState<CButtonCellState>(cell))
        {
            cellState->button = nullptr;
        }
        Clear(cell);
        Clear(title);
        Clear(font);
    }

    NSButtonType type = NSMomentaryLightButton;
    NSBezelStyle bezel = 0;
    bool allowsMixed = false;
    // Holds NSOffState, NSOnState or NSMixedState. NSMixedState appears only while allowsMixed is
    // true: SetState, NextState and SetAllowsMixedState all map a mixed value to on when mixed is
    // not allowed.
    NSInteger state = NSOffState;
    // Retained.
    id title = nullptr;
    id font = nullptr;
    id cell = nullptr;
    // Not retained, as in Cocoa.
    id target = nullptr;
    SEL action = nullptr;
    // A mouse press that may become a click on its release.
    bool pressed = false;
    // Raised once for each click that passes the enabled check in Click, whether the click came by
    // message, mouse, key or the cell. ZindelAppKitButtonClickCount reads it.
    NSUInteger clicks = 0;
};

// Every caller treats a null result as "not a button" and falls back to a default value or does
// nothing.
CButtonState* ButtonState(id button)
{
    return GetState<CButtonState>(button);
}

void Redisplay(id button)
{
    ZindelSend<void>(button, Sel("setNeedsDisplay:"), (BOOL)YES);
}

bool IsEnabled(id button)
{
    return ZindelSend<BOOL>(button, Sel("isEnabled")) != NO;
}

// These are the types whose state a click advances. A momentary light button and a radio button
// keep their state when clicked.
bool Toggles(NSButtonType type)
{
    return type == NSPushOnPushOffButton || type == NSToggleButton || type == NSSwitchButton;
}

// With mixed states allowed the cycle is off to mixed, mixed to on, on to off. Without them it is
// off to on, on to off. Any value other than on and off goes to on.
NSInteger NextState(const CButtonState& state)
{
    switch (state.state)
    {
    case NSOnState:
        return NSOffState;
    case NSOffState:
        return state.allowsMixed ? NSMixedState : NSOnState;
    default:
        return NSOnState;
    }
}

// Every click path ends here: performClick:, a mouse release inside the button, and the cell's
// performClick:. A disabled button is neither counted nor toggled. The new state is stored and
// redisplayed before the action is sent, so the target reads the state the click produced.
void Click(id self)
{
    CButtonState* state = ButtonState(self);
    if (state == nullptr || !IsEnabled(self))
    {
        return;
    }
    // The action may release the button's last other owner.
    CFRetain(self);
    ++state->clicks;
    if (Toggles(state->type))
    {
        state->state = NextState(*state);
        Redisplay(self);
    }
    // Target and action are read once, before anything is sent, so the one send below uses the
    // pair that was set when the click began.
    const id target = state->target;
    const SEL action = state->action;
    if (target != nullptr && action != nullptr)
    {
        ZindelSend<void>(target, action, self);
    }
    CFRelease(self);
}

// The current state is left as it is. A button switched to a push on/off or toggle type while on
// therefore draws pushed in.
void SetButtonType(id self, SEL, NSButtonType type)
{
    if (CButtonState* state = ButtonState(self))
    {
        state->type = type;
        Redisplay(self);
    }
}

NSBezelStyle BezelStyle(id self, SEL)
{
    const CButtonState* state = ButtonState(self);
    return state != nullptr ? state->bezel : 0;
}

void SetBezelStyle(id self, SEL, NSBezelStyle style)
{
    if (CButtonState* state = ButtonState(self))
    {
        state->bezel = style;
        Redisplay(self);
    }
}

BOOL AllowsMixedState(id self, SEL)
{
    const CButtonState* state = ButtonState(self);
    return state != nullptr && state->allowsMixed ? YES : NO;
}

// Example: a button in the mixed state whose mixed states are turned off becomes on. Unlike
// setState:, this setter does not ask for a redisplay.
void SetAllowsMixedState(id self, SEL, BOOL allows)
{
    if (CButtonState* state = ButtonState(self))
    {
        state->allowsMixed = allows != NO;
        if (!state->allowsMixed && state->state == NSMixedState)
        {
            state->state = NSOnState;
        }
    }
}

NSInteger State(id self, SEL)
{
    const CButtonState* state = ButtonState(self);
    return state != nullptr ? state->state : NSOffState;
}

// Off stays off. Mixed is kept only when allowed, and every other value becomes on. So mixed with
// allowsMixed false, or any unknown value, stores NSOnState.
void SetState(id self, SEL, NSInteger value)
{
    if (CButtonState* state = ButtonState(self))
    {
        if (value == NSOffState)
        {
            state->state = NSOffState;
        }
        else if (value == NSMixedState && state->allowsMixed)
        {
            state->state = NSMixedState;
        }
        else
        {
            state->state = NSOnState;
        }
        Redisplay(self);
    }
}

// The default title is created on the first read and kept in the state, so later reads return the
// same object. The destructor releases it.
id Title(id self, SEL)
{
    CButtonState* state = ButtonState(self);
    if (state == nullptr)
    {
        return nullptr;
    }
    if (state->title == nullptr)
    {
        state->title = NewString("Button");
    }
    return state->title;
}

void SetTitle(id self, SEL, id title)
{
    if (CButtonState* state = ButtonState(self))
    {
        // The text is copied into a new string before the old title is cleared. This makes passing
        // the button's own title object work, because its text is read before it can be released.
        const id copy = NewString(StringText(title).c_str());
        Clear(state->title);
        state->title = copy;
        Redisplay(self);
    }
}

id Target(id self, SEL)
{
    const CButtonState* state = ButtonState(self);
    return state != nullptr ? state->target : nullptr;
}

void SetTarget(id self, SEL, id target)
{
    if (CButtonState* state = ButtonState(self))
    {
        state->target = target;
    }
}

SEL Action(id self, SEL)
{
    const CButtonState* state = ButtonState(self);
    return state != nullptr ? state->action : nullptr;
}

void SetAction(id self, SEL, SEL action)
{
    if (CButtonState* state = ButtonState(self))
    {
        state->action = action;
    }
}

id Font(id self, SEL)
{
    const CButtonState* state = ButtonState(self);
    return state != nullptr ? state->font : nullptr;
}

void SetFont(id self, SEL, id font)
{
    if (CButtonState* state = ButtonState(self))
    {
        Assign(state->font, font);
        Redisplay(self);
    }
}

// The cell is made lazily on first request and then kept for the button's lifetime. Its back
// pointer is what lets a window's default button cell forward isEnabled and performClick: to this
// button.
id Cell(id self, SEL)
{
    CButtonState* state = ButtonState(self);
    if (state == nullptr)
    {
        return nullptr;
    }
    if (state->cell == nullptr)
    {
        const Class cellClass = GetStateClass<CButtonCellState>();
        state->cell = ZindelSend<id>(ZindelSend<id>(cellClass, Sel("alloc")), Sel("init"));
        if (CButtonCellState* cellState = GetState<CButtonCellState>(state->cell))
        {
            cellState->button = self;
        }
    }
    return state->cell;
}

// The sender is ignored. Going through Click means a disabled button ignores the message.
void PerformClick(id self, SEL, id)
{
    Click(self);
}

// Whether the event's point lies in the button's bounds.
bool EventInside(id self, id event)
{
    // A nil view means window coordinates. The point is brought into the button's own space and
    // tested against its bounds, taking flipping into account.
    const NSPoint inWindow = ZindelSend<NSPoint>(event, Sel("locationInWindow"));
    const NSPoint point = ZindelSend<NSPoint>(self, Sel("convertPoint:fromView:"), inWindow, (id) nullptr);
    const NSRect bounds = ZindelSend<NSRect>(self, Sel("bounds"));
    return NSMouseInRect(point, bounds, ZindelSend<BOOL>(self, Sel("isFlipped"))) != NO;
}

void MouseDown(id self, SEL, id event)
{
    if (CButtonState* state = ButtonState(self))
    {
        // Only a press that starts inside an enabled button is recorded. Any other press leaves
        // pressed false, so its release does nothing. The redisplay shows or clears the tinted
        // pressed face.
        state->pressed = IsEnabled(self) && EventInside(self, event);
        Redisplay(self);
    }
}

void MouseUp(id self, SEL, id event)
{
    CButtonState* state = ButtonState(self);
    // A release with no recorded press is ignored.
    if (state == nullptr || !state->pressed)
    {
        return;
    }
    state->pressed = false;
    Redisplay(self);
    // A release outside the bounds cancels the press without clicking. Click checks again for
    // enabled, so a button disabled between press and release does not fire.
    if (EventInside(self, event))
    {
        Click(self);
    }
}

// Keys to the button that has the focus: Space presses it, and Return and Enter press a push button
// before the window's default one, as in a desktop's dialogs; other keys go on up the chain (Escape to the
// window, Tab to the window's key-view loop).
void KeyDown(id self, SEL op, id event)
{
    const CButtonState* state = ButtonState(self);
    const std::string characters = StringText(ZindelSend<id>(event, Sel("characters")));
    const NSUInteger modifiers = ZindelSend<NSUInteger>(event, Sel("modifierFlags"));
    // Switch and radio buttons take only Space. Any other type also takes Return ("\r") or Enter
    // ("\x03"). With Control or Command held, the key passes on instead.
    const bool pushButton = state != nullptr && state->type != NSSwitchButton && state->type != NSRadioButton;
    const bool presses = characters == " " || (pushButton && (characters == "\r" || characters == "\x03"));
    if (state != nullptr && presses && (modifiers & (NSControlKeyMask | NSCommandKeyMask)) == 0 &&
        IsEnabled(self))
    {
        // The performClick: message is sent instead of calling Click, so a subclass's
        // performClick: is what runs.
        ZindelSend<void>(self, Sel("performClick:"), self);
        return;
    }
    // A key that is not taken, or any key sent to an object without button state, goes to the next
    // responder with the same selector and event.
    ZindelSend<void>(ZindelSend<id>(self, Sel("nextResponder")), op, event);
}

// The focus ring comes and goes.
BOOL ChangeFocus(id self, SEL)
{
    // Serves both becomeFirstResponder and resignFirstResponder. It always answers YES, so the
    // button always accepts the focus and always gives it up.
    Redisplay(self);
    return YES;
}

id CellButton(id cell)
{
    // Returns nil for a cell whose button has gone, and for any object that is not a cell.
    const CButtonCellState* state = GetState<CButtonCellState>(cell);
    return state != nullptr ? state->button : nullptr;
}

id CellControlView(id self, SEL)
{
    return CellButton(self);
}

BOOL CellIsEnabled(id self, SEL)
{
    const id button = CellButton(self);
    return button != nullptr && IsEnabled(button) ? YES : NO;
}

void CellPerformClick(id self, SEL, id)
{
    // The cell calls Click directly, not the button's performClick: message, so a subclass
    // override of performClick: is not used on this path.
    if (const id button = CellButton(self))
    {
        Click(button);
    }
}

// The button's place among its window's standard buttons; -1 for any other button.
int StandardButtonIndex(id self)
{
    const id window = ZindelSend<id>(self, Sel("window"));
    // Only indices 0 to 2 are asked, and objects are compared by identity. A button outside any
    // window gets -1 without a search.
    for (NSUInteger i = 0; window != nullptr && i < 3; ++i)
    {
        if (ZindelSend<id>(window, Sel("standardWindowButton:"), i) == self)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool IsDefaultButton(id self, const CButtonState& state)
{
    const id window = ZindelSend<id>(self, Sel("window"));
    // A button whose cell was never requested cannot be the default, because the window can only
    // hold a cell obtained through cell.
    return state.cell != nullptr && window != nullptr &&
           ZindelSend<id>(window, Sel("defaultButtonCell")) == state.cell;
}

// A check box's or radio button's box at the left, vertically centred, and its title after it.
void DrawMarkedButton(CGContextRef port, const CButtonState& state, bool enabled, NSSize size, CFTypeRef font)
{
    using namespace Look;
    // Rounding keeps the box on a whole-point row. Example: with a box of 16 and a height of 22, y
    // = round(3) = 3.
    const NSRect box{{1, std::round((size.height - kBoxSize) / 2)}, {kBoxSize, kBoxSize}};
    // Mixed counts as on here, so a mixed radio button shows its inner dot. A mixed check box gets
    // a dash in place of the tick.
    const bool on = state.state != NSOffState;
    const SColor mark = enabled ? kAccent : kDisabledEdge;
    const NSPoint center{box.origin.x + kBoxSize / 2, box.origin.y + kBoxSize / 2};
    if (state.type == NSRadioButton)
    {
        FillCircle(port, center, kBoxSize / 2, enabled ? kFace : kDisabledFace);
        FrameCircle(port, center, kBoxSize / 2, on ? mark : (enabled ? kEdge : kDisabledEdge));
        if (on)
        {
            FillCircle(port, center, kBoxSize / 2 - 4, mark);
        }
    }
    else
    {
        FillRoundedRect(port, box, 3, on ? mark : (enabled ? kFace : kDisabledFace));
        FrameRoundedRect(port, box, 3, on ? mark : (enabled ? kEdge : kDisabledEdge));
        const SColor tick = kFieldBackground;
        const CGFloat x = box.origin.x;
        const CGFloat y = box.origin.y;
        if (state.state == NSMixedState)
        {
            StrokeLines(port, {{x + 3.5, y + 7}, {x + 10.5, y + 7}}, tick, 2);
        }
        else if (on)
        {
            StrokeLines(port, {{x + 3, y + 7.5}, {x + 6, y + 4.5}, {x + 11, y + 10}}, tick, 2);
        }
    }
    const std::string title = StringText(state.title);
    const CGFloat left = box.origin.x + kBoxSize + kBoxGap - kTextInset;
    // The width is clamped at zero, so a button narrower than the box and gap gets an empty title
    // rectangle, not a negative one.
    DrawLineIn(port, title, font, NSRect{{left, 0}, {std::max(0.0, size.width - left), size.height}},
               enabled ? kText : kDisabledText, EAlign::Left);
}

// The focus ring of a push button, inside its edge or its default ring.
void DrawPushButtonFocus(CGContextRef port, NSSize size)
{
    using namespace Look;
    // The inset is one point beyond the default ring's width, so the focus ring sits inside that
    // ring. Example: with a ring width of 2 and a button 80 wide, the inset is 3 and the focus
    // ring is 74 wide.
    const CGFloat inset = kDefaultRing + 1;
    const NSRect ring{{inset, inset},
                      {std::max(0.0, size.width - 2 * inset), std::max(0.0, size.height - 2 * inset)}};
    FrameRoundedRect(port, ring, kCornerRadius - 1, kFocusRing, kFocusRingWidth);
}

// A push button: a rounded face with the title centred; the default button wears a ring of the mark
// colour, a pushed-in or pressed button a tinted face.
void DrawPushButton(CGContextRef port, id self, const CButtonState& state, bool enabled, NSSize size,
                    CFTypeRef font)
{
    using namespace Look;
    const NSRect frame{{0, 0}, size};
    // A button is pushed in during a mouse press, or when it is a push on/off or toggle button in
    // the on state. Mixed is not pushed in.
    const bool pushedIn = state.pressed || (state.type != NSMomentaryLightButton && state.state == NSOnState);
    FillRoundedRect(port, frame, kCornerRadius, !enabled ? kDisabledFace : pushedIn ? kSelection : kFace);
    // A disabled default button gets the plain grey edge, not the accent ring.
    if (enabled && IsDefaultButton(self, state))
    {
        FrameRoundedRect(port, frame, kCornerRadius, kAccent, kDefaultRing);
    }
    else
    {
        FrameRoundedRect(port, frame, kCornerRadius, enabled ? kEdge : kDisabledEdge);
    }
    DrawLineIn(port, StringText(state.title), font, NSRect{{0, 0}, size}, enabled ? kText : kDisabledText,
               EAlign::Center);
}

// A window's standard button: a small round light in its title bar.
void DrawStandardButton(CGContextRef port, bool enabled, NSSize size)
{
    using namespace Look;
    const NSPoint center{size.width / 2, size.height / 2};
    const CGFloat radius = std::min(size.width, size.height) / 2 - 1;
    FillCircle(port, center, radius, enabled ? kLight : kDisabledLight);
    FrameCircle(port, center, radius, enabled ? kLightEdge : kDisabledLightEdge);
}

// The dirty rectangle is ignored and the whole button is drawn. Standard window buttons are
// checked first and draw only their light, with no title or focus ring.
void DrawButton(id self, SEL, NSRect)
{
    const CButtonState* state = ButtonState(self);
    const CGContextRef port = Look::CurrentPort();
    if (state == nullptr || port == nullptr)
    {
        return;
    }
    const Look::CUpright upright(port, self);
    const NSSize size = upright.Size();
    const bool enabled = IsEnabled(self);
    if (StandardButtonIndex(self) >= 0)
    {
        DrawStandardButton(port, enabled, size);
        return;
    }
    // The font reference is owned by this call and is released at the end of it. Every path after
    // this line reaches that release.
    const CFTypeRef font = Look::CopyFont(state->font);
    // Only an enabled button shows a focus ring.
    const bool focused = enabled && Look::HasFocus(self);
    if (state->type == NSSwitchButton || state->type == NSRadioButton)
    {
        DrawMarkedButton(port, *state, enabled, size, font);
        if (focused)
        {
            Look::FrameRoundedRect(port, NSRect{{0, 0}, size}, Look::kCornerRadius, Look::kFocusRing,
                                   Look::kFocusRingWidth);
        }
    }
    else
    {
        DrawPushButton(port, self, *state, enabled, size, font);
        if (focused)
        {
            DrawPushButtonFocus(port, size);
        }
    }
    if (font != nullptr)
    {
        CFRelease(font);
    }
}

} // namespace

// Only these three selectors are added to the cell class.
void CButtonCellState::AddMethods(Class cls)
{
    AddMethod(cls, "controlView", ZindelIMP(&CellControlView));
    AddMethod(cls, "isEnabled", ZindelIMP(&CellIsEnabled));
    AddMethod(cls, "performClick:", ZindelIMP(&CellPerformClick));
}

void CButtonState::AddMethods(Class cls)
{
    AddMethod(cls, "setButtonType:", ZindelIMP(&SetButtonType));
    AddMethod(cls, "bezelStyle", ZindelIMP(&BezelStyle));
    AddMethod(cls, "setBezelStyle:", ZindelIMP(&SetBezelStyle));
    AddMethod(cls, "allowsMixedState", ZindelIMP(&AllowsMixedState));
    AddMethod(cls, "setAllowsMixedState:", ZindelIMP(&SetAllowsMixedState));
    AddMethod(cls, "state", ZindelIMP(&State));
    AddMethod(cls, "setState:", ZindelIMP(&SetState));
    AddMethod(cls, "title", ZindelIMP(&Title));
    AddMethod(cls, "setTitle:", ZindelIMP(&SetTitle));
    AddMethod(cls, "target", ZindelIMP(&Target));
    AddMethod(cls, "setTarget:", ZindelIMP(&SetTarget));
    AddMethod(cls, "action", ZindelIMP(&Action));
    AddMethod(cls, "setAction:", ZindelIMP(&SetAction));
    AddMethod(cls, "font", ZindelIMP(&Font));
    AddMethod(cls, "setFont:", ZindelIMP(&SetFont));
    AddMethod(cls, "cell", ZindelIMP(&Cell));
    AddMethod(cls, "performClick:", ZindelIMP(&PerformClick));
    AddMethod(cls, "mouseDown:", ZindelIMP(&MouseDown));
    AddMethod(cls, "mouseUp:", ZindelIMP(&MouseUp));
    AddMethod(cls, "keyDown:", ZindelIMP(&KeyDown));
    // Both focus messages share one implementation, because each only needs a redisplay.
    AddMethod(cls, "becomeFirstResponder", ZindelIMP(&ChangeFocus));
    AddMethod(cls, "resignFirstResponder", ZindelIMP(&ChangeFocus));
    AddMethod(cls, "drawRect:", ZindelIMP(&DrawButton));
}

// NSPopUpButton.cpp.
Class BuildPopUpButtonClass();

// Creates the cell class, then the button class, then the pop-up button class, and returns the
// button class.
Class BuildButtonClass()
{
    GetStateClass<CButtonCellState>();
    const Class button = GetStateClass<CButtonState>();
    BuildPopUpButtonClass();
    return button;
}

} // namespace Zindel::Platform::AppKit

// A result of 0 is also NSMomentaryLightButton, so 0 cannot tell a non-button apart from a default
// button.
NSButtonType ZindelAppKitButtonType(id button)
{
    const Zindel::Platform::AppKit::CButtonState* state = Zindel::Platform::AppKit::ButtonState(button);
    return state != nullptr ? state->type : 0;
}

NSUInteger ZindelAppKitButtonClickCount(id button)
{
    // Counts clicks that reached an enabled button by any path: message, mouse, key or cell.
    // Clicks on a disabled button are not counted.
    const Zindel::Platform::AppKit::CButtonState* state = Zindel::Platform::AppKit::ButtonState(button);
    return state != nullptr ? state->clicks : 0;
}
