// NSButton and NSButtonCell: button types and states, titles, target and action, clicks by message and by
// mouse, and the cell that a window keeps as its default button cell.
#include "platform/AppKit/NSButton.h"
#include "platform/AppKit/AppKitPrivate.h"

namespace Zindel::Platform::AppKit
{

namespace
{

struct CButtonCellState
{
    static constexpr const char* kClassName = "NSButtonCell";
    static constexpr const char* kSuperclassName = nullptr;
    static void AddMethods(Class cls);

    // Not retained: the button owns its cell and clears this when it goes.
    id button = nullptr;
};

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
    NSUInteger clicks = 0;
};

CButtonState* ButtonState(id button)
{
    return GetState<CButtonState>(button);
}

bool IsEnabled(id button)
{
    return ZindelSend<BOOL>(button, Sel("isEnabled")) != NO;
}

bool Toggles(NSButtonType type)
{
    return type == NSPushOnPushOffButton || type == NSToggleButton || type == NSSwitchButton;
}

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
    }
    const id target = state->target;
    const SEL action = state->action;
    if (target != nullptr && action != nullptr)
    {
        ZindelSend<void>(target, action, self);
    }
    CFRelease(self);
}

void SetButtonType(id self, SEL, NSButtonType type)
{
    if (CButtonState* state = ButtonState(self))
    {
        state->type = type;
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
    }
}

BOOL AllowsMixedState(id self, SEL)
{
    const CButtonState* state = ButtonState(self);
    return state != nullptr && state->allowsMixed ? YES : NO;
}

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
    }
}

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
        const id copy = NewString(StringText(title).c_str());
        Clear(state->title);
        state->title = copy;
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
    }
}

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

void PerformClick(id self, SEL, id)
{
    Click(self);
}

// Whether the event's point lies in the button's bounds.
bool EventInside(id self, id event)
{
    const NSPoint inWindow = ZindelSend<NSPoint>(event, Sel("locationInWindow"));
    const NSPoint point = ZindelSend<NSPoint>(self, Sel("convertPoint:fromView:"), inWindow, (id) nullptr);
    const NSRect bounds = ZindelSend<NSRect>(self, Sel("bounds"));
    return NSMouseInRect(point, bounds, ZindelSend<BOOL>(self, Sel("isFlipped"))) != NO;
}

void MouseDown(id self, SEL, id event)
{
    if (CButtonState* state = ButtonState(self))
    {
        state->pressed = IsEnabled(self) && EventInside(self, event);
    }
}

void MouseUp(id self, SEL, id event)
{
    CButtonState* state = ButtonState(self);
    if (state == nullptr || !state->pressed)
    {
        return;
    }
    state->pressed = false;
    if (EventInside(self, event))
    {
        Click(self);
    }
}

id CellButton(id cell)
{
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
    if (const id button = CellButton(self))
    {
        Click(button);
    }
}

} // namespace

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
}

// NSPopUpButton.cpp.
Class BuildPopUpButtonClass();

Class BuildButtonClass()
{
    GetStateClass<CButtonCellState>();
    const Class button = GetStateClass<CButtonState>();
    BuildPopUpButtonClass();
    return button;
}

} // namespace Zindel::Platform::AppKit

NSButtonType ZindelAppKitButtonType(id button)
{
    const Zindel::Platform::AppKit::CButtonState* state = Zindel::Platform::AppKit::ButtonState(button);
    return state != nullptr ? state->type : 0;
}

NSUInteger ZindelAppKitButtonClickCount(id button)
{
    const Zindel::Platform::AppKit::CButtonState* state = Zindel::Platform::AppKit::ButtonState(button);
    return state != nullptr ? state->clicks : 0;
}
