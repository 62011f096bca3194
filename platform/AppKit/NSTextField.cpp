// NSTextField and its cell: the text, colours, border, editing by keys and the text notifications.
#include "platform/AppKit/NSTextField.h"
#include "platform/AppKit/AppKitPrivate.h"
#include "platform/AppKit/ControlLook.h"
#include "platform/AppKit/NSAlert.h"
#include "platform/Quartz/CGContext.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Zindel::Platform::AppKit
{

namespace
{

struct CTextFieldCellState
{
    static constexpr const char* kClassName = "NSTextFieldCell";
    static constexpr const char* kSuperclassName = nullptr;
    static void AddMethods(Class cls);

    bool scrollable = false;
};

struct CTextFieldState
{
    static constexpr const char* kClassName = "NSTextField";
    static constexpr const char* kSuperclassName = "NSControl";
    static void AddMethods(Class cls);

    CTextFieldState() = default;
    CTextFieldState(const CTextFieldState&) = delete;
    CTextFieldState& operator=(const CTextFieldState&) = delete;
    ~CTextFieldState()
    {
        Clear(answeredString);
        Clear(textColor);
        Clear(backgroundColor);
        Clear(font);
        Clear(cell);
    }

    std::string text;
    // Where typed characters go, as a byte offset into the text at the start of a character; a new text
    // puts it at the end.
    size_t caret = 0;
    // The NSString that stringValue answered, kept until the text changes.
    id answeredString = nullptr;
    // Retained.
    id textColor = nullptr;
    id backgroundColor = nullptr;
    id font = nullptr;
    id cell = nullptr;
    bool editable = true;
    bool selectable = true;
    bool bordered = false;
    bool bezeled = true;
    bool drawsBackground = true;
    bool selectsAll = false;
    // textDidBeginEditing: was sent and textDidEndEditing: not yet.
    bool editing = false;
    NSUInteger setStringCount = 0;
};

CTextFieldState* FieldState(id field)
{
    return GetState<CTextFieldState>(field);
}

void SetText(CTextFieldState& state, std::string text, size_t caret = std::string::npos)
{
    state.text = std::move(text);
    state.caret = std::min(caret, state.text.size());
    Clear(state.answeredString);
}

// Sends one of the text notifications to the field itself; what it runs may release the field.
void Notify(id field, const char* selector, const char* name)
{
    const id nameString = NewString(name);
    const id note = ZindelSend<id>(ZindelSend<id>(objc_getClass("NSNotification"), Sel("alloc")),
                                   Sel("initWithName:object:userInfo:"), nameString, field, (id) nullptr);
    CFRelease(nameString);
    ZindelSend<void>(field, Sel(selector), note);
    CFRelease(note);
}

void EndEditing(id field)
{
    CTextFieldState* state = FieldState(field);
    if (state == nullptr || !state->editing)
    {
        return;
    }
    state->editing = false;
    Notify(field, "textDidEndEditing:", "NSTextDidEndEditingNotification");
}

void Changed(id field)
{
    CFRetain(field);
    CTextFieldState* state = FieldState(field);
    if (state != nullptr && !state->editing)
    {
        state->editing = true;
        Notify(field, "textDidBeginEditing:", "NSTextDidBeginEditingNotification");
    }
    Notify(field, "textDidChange:", "NSTextDidChangeNotification");
    CFRelease(field);
}

// The characters of UTF-8 text (bytes that do not continue a sequence).
size_t CharacterCount(const std::string& text)
{
    return static_cast<size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The start of the UTF-8 character before the offset (0 at the start).
size_t PreviousCharacter(const std::string& text, size_t at)
{
    while (at > 0)
    {
        --at;
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80)
        {
            break;
        }
    }
    return at;
}

// The start of the UTF-8 character after the one at the offset (the text's size at the end).
size_t NextCharacter(const std::string& text, size_t at)
{
    if (at >= text.size())
    {
        return text.size();
    }
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
    {
        ++at;
    }
    return at;
}

// The keys that move the caret or delete forward: their characters are the function-key code points
// U+F702 (left), U+F703 (right), U+F728 (delete forward), U+F729 (home) and U+F72B (end) in UTF-8.
enum class EEditKey
{
    None,
    Left,
    Right,
    DeleteForward,
    Home,
    End,
};

EEditKey EditKeyOf(const std::string& characters)
{
    static const struct
    {
        const char* characters;
        EEditKey key;
    } kKeys[] = {{"\xEF\x9C\x82", EEditKey::Left},
                 {"\xEF\x9C\x83", EEditKey::Right},
                 {"\xEF\x9C\xA8", EEditKey::DeleteForward},
                 {"\xEF\x9C\xA9", EEditKey::Home},
                 {"\xEF\x9C\xAB", EEditKey::End}};
    for (const auto& key : kKeys)
    {
        if (characters == key.characters)
        {
            return key.key;
        }
    }
    return EEditKey::None;
}

// Whether the characters are one of the keyboard's function keys (U+F700 to U+F8FF), which are never text.
bool IsFunctionKey(const std::string& characters)
{
    if (characters.size() != 3 || static_cast<unsigned char>(characters[0]) != 0xEF)
    {
        return false;
    }
    const auto second = static_cast<unsigned char>(characters[1]);
    return second >= 0x9C && second <= 0xA3;
}

// Moves the caret or deletes forward; the selection of the whole text ends, a deletion takes it all.
// Whether the text changed.
bool ApplyEditKey(CTextFieldState& state, EEditKey key)
{
    const size_t size = state.text.size();
    const bool all = state.selectsAll;
    switch (key)
    {
    case EEditKey::Left:
        state.caret = all ? 0 : PreviousCharacter(state.text, state.caret);
        break;
    case EEditKey::Right:
        state.caret = all ? size : NextCharacter(state.text, state.caret);
        break;
    case EEditKey::Home:
        state.caret = 0;
        break;
    case EEditKey::End:
        state.caret = size;
        break;
    case EEditKey::DeleteForward:
        if (all && size > 0)
        {
            SetText(state, std::string());
            return true;
        }
        if (state.caret < size)
        {
            const size_t next = NextCharacter(state.text, state.caret);
            SetText(state, state.text.substr(0, state.caret) + state.text.substr(next), state.caret);
            return true;
        }
        break;
    case EEditKey::None:
        break;
    }
    return false;
}

id StringValue(id self, SEL)
{
    CTextFieldState* state = FieldState(self);
    if (state == nullptr)
    {
        return nullptr;
    }
    if (state->answeredString == nullptr)
    {
        state->answeredString = NewString(state->text.c_str());
    }
    return state->answeredString;
}

void SetStringValue(id self, SEL, id string)
{
    if (CTextFieldState* state = FieldState(self))
    {
        ++state->setStringCount;
        state->selectsAll = false;
        SetText(*state, StringText(string));
        ZindelSend<void>(self, Sel("setNeedsDisplay:"), (BOOL)YES);
    }
}

template <bool CTextFieldState::*Flag>
BOOL GetFlag(id self, SEL)
{
    const CTextFieldState* state = FieldState(self);
    return state != nullptr && state->*Flag ? YES : NO;
}

template <bool CTextFieldState::*Flag>
void SetFlag(id self, SEL, BOOL value)
{
    if (CTextFieldState* state = FieldState(self))
    {
        state->*Flag = value != NO;
        ZindelSend<void>(self, Sel("setNeedsDisplay:"), (BOOL)YES);
    }
}

template <id CTextFieldState::*Slot>
id GetObject(id self, SEL)
{
    const CTextFieldState* state = FieldState(self);
    return state != nullptr ? state->*Slot : nullptr;
}

template <id CTextFieldState::*Slot>
void SetObject(id self, SEL, id object)
{
    if (CTextFieldState* state = FieldState(self))
    {
        Assign(state->*Slot, object);
        ZindelSend<void>(self, Sel("setNeedsDisplay:"), (BOOL)YES);
    }
}

id Cell(id self, SEL)
{
    CTextFieldState* state = FieldState(self);
    if (state == nullptr)
    {
        return nullptr;
    }
    if (state->cell == nullptr)
    {
        state->cell =
            ZindelSend<id>(ZindelSend<id>(GetStateClass<CTextFieldCellState>(), Sel("alloc")), Sel("init"));
    }
    return state->cell;
}

void SelectText(id self, SEL, id)
{
    const id window = ZindelSend<id>(self, Sel("window"));
    if (window != nullptr && ZindelSend<id>(window, Sel("firstResponder")) != self)
    {
        ZindelSend<BOOL>(window, Sel("makeFirstResponder:"), self);
    }
    if (CTextFieldState* state = FieldState(self))
    {
        state->selectsAll = true;
        ZindelSend<void>(self, Sel("setNeedsDisplay:"), (BOOL)YES);
    }
}

BOOL AcceptsFirstResponder(id self, SEL)
{
    const CTextFieldState* state = FieldState(self);
    return state != nullptr && (state->editable || state->selectable) &&
                   ZindelSend<BOOL>(self, Sel("isEnabled")) != NO
               ? YES
               : NO;
}

BOOL ResignFirstResponder(id self, SEL)
{
    EndEditing(self);
    // The caret goes.
    ZindelSend<void>(self, Sel("setNeedsDisplay:"), (BOOL)YES);
    return YES;
}

BOOL BecomeFirstResponder(id self, SEL)
{
    // The caret shows.
    ZindelSend<void>(self, Sel("setNeedsDisplay:"), (BOOL)YES);
    return YES;
}

// Whether the text with the characters typed in stays within the length a field takes from the keyboard.
bool Fits(const CTextFieldState& state, const std::string& characters)
{
    const size_t kept = state.selectsAll ? 0 : CharacterCount(state.text);
    return kept + CharacterCount(characters) <= ZindelAppKitTextFieldMaxTypedLength;
}

void PassOn(id self, SEL op, id event)
{
    ZindelSend<void>(ZindelSend<id>(self, Sel("nextResponder")), op, event);
}

// Tab and Shift-Tab: the edit ends (the value is written) and the next or previous control of the window's
// key-view loop takes the focus, a field with its whole text selected; a field alone in its window selects
// its own text again.
void MoveFocus(id self, bool backwards)
{
    CFRetain(self);
    EndEditing(self);
    const id window = ZindelSend<id>(self, Sel("window"));
    if (window != nullptr)
    {
        MoveKeyFocus(window, self, backwards);
    }
    else
    {
        ZindelSend<void>(self, Sel("selectText:"), (id) nullptr);
    }
    CFRelease(self);
}

void KeyDown(id self, SEL op, id event)
{
    CTextFieldState* state = FieldState(self);
    if (state == nullptr || !state->editable)
    {
        PassOn(self, op, event);
        return;
    }
    const std::string characters = StringText(ZindelSend<id>(event, Sel("characters")));
    const NSUInteger modifiers = ZindelSend<NSUInteger>(event, Sel("modifierFlags"));
    if (characters == "\r" || characters == "\n" || characters == "\x03")
    {
        EndEditing(self);
        // As in a Cocoa window, Return in a field also presses the window's default button.
        const id window = ZindelSend<id>(self, Sel("window"));
        if (window != nullptr && ZindelSend<id>(window, Sel("defaultButtonCell")) != nullptr)
        {
            ZindelSend<void>(window, Sel("keyDown:"), event);
        }
        return;
    }
    // Shift-Tab arrives as a back-tab character or as a Tab with Shift held.
    if (characters == "\t" || characters == "\x19")
    {
        MoveFocus(self, characters == "\x19" || (modifiers & NSShiftKeyMask) != 0);
        return;
    }
    // Control stands for Command on this system: either with A selects the whole text, and with any other
    // key it is a shortcut for someone else, never a typed character.
    if ((modifiers & (NSControlKeyMask | NSCommandKeyMask)) != 0)
    {
        const std::string plain = StringText(ZindelSend<id>(event, Sel("charactersIgnoringModifiers")));
        if (plain == "a" || plain == "A" || characters == "\x01")
        {
            state->selectsAll = true;
            ZindelSend<void>(self, Sel("setNeedsDisplay:"), (BOOL)YES);
            return;
        }
        PassOn(self, op, event);
        return;
    }
    if (const EEditKey key = EditKeyOf(characters); key != EEditKey::None)
    {
        const bool changed = ApplyEditKey(*state, key);
        state->selectsAll = false;
        ZindelSend<void>(self, Sel("setNeedsDisplay:"), (BOOL)YES);
        if (changed)
        {
            Changed(self);
        }
        return;
    }
    if (characters == "\x7f" || characters == "\b")
    {
        if (state->text.empty())
        {
            return;
        }
        if (state->selectsAll)
        {
            SetText(*state, std::string());
        }
        else if (state->caret == 0)
        {
            return;
        }
        else
        {
            const size_t previous = PreviousCharacter(state->text, state->caret);
            SetText(*state, state->text.substr(0, previous) + state->text.substr(state->caret), previous);
        }
    }
    else if (!characters.empty() && static_cast<unsigned char>(characters[0]) >= 0x20 &&
             characters[0] != '\x7f' && !IsFunctionKey(characters))
    {
        // Keys beyond the length are refused: the text, the selection and the notifications stay as they
        // were.
        if (!Fits(*state, characters))
        {
            return;
        }
        if (state->selectsAll)
        {
            SetText(*state, characters);
        }
        else
        {
            SetText(*state,
                    state->text.substr(0, state->caret) + characters + state->text.substr(state->caret),
                    state->caret + characters.size());
        }
    }
    else
    {
        PassOn(self, op, event);
        return;
    }
    state->selectsAll = false;
    ZindelSend<void>(self, Sel("setNeedsDisplay:"), (BOOL)YES);
    Changed(self);
}

// A press on a field that can be edited or selected gives it the focus and goes no further up the chain,
// as a press starts editing in a real field.
void MouseDown(id self, SEL op, id event)
{
    const id window = ZindelSend<id>(self, Sel("window"));
    if (FieldState(self) == nullptr || window == nullptr ||
        ZindelSend<BOOL>(self, Sel("acceptsFirstResponder")) == NO)
    {
        PassOn(self, op, event);
        return;
    }
    if (ZindelSend<id>(window, Sel("firstResponder")) != self)
    {
        ZindelSend<BOOL>(window, Sel("makeFirstResponder:"), self);
    }
}

void IgnoreNotification(id, SEL, id) {}

Look::SColor ColorOf(id color, Look::SColor otherwise)
{
    if (color == nullptr)
    {
        return otherwise;
    }
    Look::SColor rgba{0, 0, 0, 1};
    ZindelSend<void>(color, Sel("getRed:green:blue:alpha:"), &rgba.r, &rgba.g, &rgba.b, &rgba.a);
    return rgba;
}

bool IsEditingNow(id self)
{
    const id window = ZindelSend<id>(self, Sel("window"));
    return window != nullptr && ZindelSend<id>(window, Sel("firstResponder")) == self;
}

// An editable field shows one line, scrolled so that the caret stays in view while it is edited; the whole
// text is highlighted while selected, else the caret stands at its place in the text. A field that cannot
// be edited is a label: its text is laid out as lines, broken at line feeds and between words at its width,
// from its top.
void DrawText(CGContextRef port, id self, const CTextFieldState& state, NSSize size)
{
    using namespace Look;
    const bool enabled = ZindelSend<BOOL>(self, Sel("isEnabled")) != NO;
    const SColor color = enabled ? ColorOf(state.textColor, kText) : kDisabledText;
    const CFTypeRef font = CopyFont(state.font);
    const CGFloat inset = state.bordered || state.bezeled ? kTextInset : 0;
    const NSRect inside{{inset, 1}, {std::max(0.0, size.width - 2 * inset), std::max(0.0, size.height - 2)}};
    CGContextSaveGState(port);
    CGContextClipToRect(port, inside);
    if (!state.editable)
    {
        const std::vector<std::string> lines = BreakLines(state.text, font, inside.size.width);
        const SLineSize measure = MeasureLine(std::string(), font);
        const CGFloat step = LineHeight(font);
        CGFloat top = size.height - 1;
        for (const std::string& line : lines)
        {
            DrawLine(port, line, font, NSPoint{inside.origin.x, std::round(top - measure.ascent)}, color);
            top -= step;
        }
    }
    else
    {
        const SLineSize line = MeasureLine(state.text, font);
        const CGFloat caretAt = state.caret >= state.text.size()
                                    ? line.width
                                    : MeasureLine(state.text.substr(0, state.caret), font).width;
        const bool editing = enabled && IsEditingNow(self);
        const CGFloat caretRoom = editing ? kCaretWidth + 1 : 0;
        const CGFloat shift = editing ? std::max(0.0, caretAt + caretRoom - inside.size.width) : 0;
        const CGFloat x = inside.origin.x - shift;
        const CGFloat baseline = std::round((size.height - (line.ascent + line.descent)) / 2 + line.descent);
        // A field the focus has left shows no selection, as a desktop field does.
        if (editing && state.selectsAll && !state.text.empty())
        {
            FillRect(port, NSRect{{x, baseline - line.descent}, {line.width, line.ascent + line.descent}},
                     kSelection);
        }
        DrawLine(port, state.text, font, NSPoint{x, baseline}, color);
        if (editing && !state.selectsAll)
        {
            const SLineSize box = MeasureLine(std::string(), font);
            FillRect(port,
                     NSRect{{std::floor(x + caretAt) + 1, baseline - box.descent},
                            {kCaretWidth, std::ceil(box.ascent + box.descent)}},
                     kAccent);
        }
    }
    CGContextRestoreGState(port);
    if (font != nullptr)
    {
        CFRelease(font);
    }
}

// The smallest size that shows the whole text on one line, with room for the caret after it in an editable
// field, so that an edit shows it unscrolled; the height is the field's own.
NSSize FittingSize(id self, SEL)
{
    const CTextFieldState* state = FieldState(self);
    const NSSize size = ZindelSend<NSRect>(self, Sel("frame")).size;
    if (state == nullptr)
    {
        return size;
    }
    const CFTypeRef font = Look::CopyFont(state->font);
    const CGFloat inset = state->bordered || state->bezeled ? Look::kTextInset : 0;
    const CGFloat caretRoom = state->editable ? Look::kCaretWidth + 1 : 0;
    const CGFloat width = std::ceil(Look::MeasureLine(state->text, font).width) + caretRoom + 2 * inset;
    if (font != nullptr)
    {
        CFRelease(font);
    }
    return NSSize{width, size.height};
}

void DrawField(id self, SEL, NSRect)
{
    const CTextFieldState* state = FieldState(self);
    const CGContextRef port = Look::CurrentPort();
    if (state == nullptr || port == nullptr)
    {
        return;
    }
    const Look::CUpright upright(port, self);
    const NSSize size = upright.Size();
    const NSRect bounds{{0, 0}, size};
    // Without a colour of its own an editable field has a white background, a label none.
    if (state->drawsBackground && (state->backgroundColor != nullptr || state->editable))
    {
        Look::FillRect(port, bounds, ColorOf(state->backgroundColor, Look::kFieldBackground));
    }
    DrawText(port, self, *state, size);
    if (state->bordered)
    {
        Look::FrameRect(port, bounds, Look::kEdge);
    }
}

BOOL IsScrollable(id self, SEL)
{
    const CTextFieldCellState* state = GetState<CTextFieldCellState>(self);
    return state != nullptr && state->scrollable ? YES : NO;
}

void SetScrollable(id self, SEL, BOOL scrollable)
{
    if (CTextFieldCellState* state = GetState<CTextFieldCellState>(self))
    {
        state->scrollable = scrollable != NO;
    }
}

} // namespace

void CTextFieldCellState::AddMethods(Class cell)
{
    AddMethod(cell, "isScrollable", ZindelIMP(&IsScrollable));
    AddMethod(cell, "setScrollable:", ZindelIMP(&SetScrollable));
}

void CTextFieldState::AddMethods(Class field)
{
    AddMethod(field, "stringValue", ZindelIMP(&StringValue));
    AddMethod(field, "setStringValue:", ZindelIMP(&SetStringValue));
    AddMethod(field, "isEditable", ZindelIMP(&GetFlag<&CTextFieldState::editable>));
    AddMethod(field, "setEditable:", ZindelIMP(&SetFlag<&CTextFieldState::editable>));
    AddMethod(field, "isSelectable", ZindelIMP(&GetFlag<&CTextFieldState::selectable>));
    AddMethod(field, "setSelectable:", ZindelIMP(&SetFlag<&CTextFieldState::selectable>));
    AddMethod(field, "isBordered", ZindelIMP(&GetFlag<&CTextFieldState::bordered>));
    AddMethod(field, "setBordered:", ZindelIMP(&SetFlag<&CTextFieldState::bordered>));
    AddMethod(field, "isBezeled", ZindelIMP(&GetFlag<&CTextFieldState::bezeled>));
    AddMethod(field, "setBezeled:", ZindelIMP(&SetFlag<&CTextFieldState::bezeled>));
    AddMethod(field, "drawsBackground", ZindelIMP(&GetFlag<&CTextFieldState::drawsBackground>));
    AddMethod(field, "setDrawsBackground:", ZindelIMP(&SetFlag<&CTextFieldState::drawsBackground>));
    AddMethod(field, "textColor", ZindelIMP(&GetObject<&CTextFieldState::textColor>));
    AddMethod(field, "setTextColor:", ZindelIMP(&SetObject<&CTextFieldState::textColor>));
    AddMethod(field, "backgroundColor", ZindelIMP(&GetObject<&CTextFieldState::backgroundColor>));
    AddMethod(field, "setBackgroundColor:", ZindelIMP(&SetObject<&CTextFieldState::backgroundColor>));
    AddMethod(field, "font", ZindelIMP(&GetObject<&CTextFieldState::font>));
    AddMethod(field, "setFont:", ZindelIMP(&SetObject<&CTextFieldState::font>));
    AddMethod(field, "cell", ZindelIMP(&Cell));
    AddMethod(field, "selectText:", ZindelIMP(&SelectText));
    AddMethod(field, "acceptsFirstResponder", ZindelIMP(&AcceptsFirstResponder));
    AddMethod(field, "resignFirstResponder", ZindelIMP(&ResignFirstResponder));
    AddMethod(field, "becomeFirstResponder", ZindelIMP(&BecomeFirstResponder));
    AddMethod(field, "keyDown:", ZindelIMP(&KeyDown));
    AddMethod(field, "mouseDown:", ZindelIMP(&MouseDown));
    AddMethod(field, "textDidBeginEditing:", ZindelIMP(&IgnoreNotification));
    AddMethod(field, "textDidChange:", ZindelIMP(&IgnoreNotification));
    AddMethod(field, "textDidEndEditing:", ZindelIMP(&IgnoreNotification));
    AddMethod(field, "drawRect:", ZindelIMP(&DrawField));
    AddMethod(field, "fittingSize", ZindelIMP(&FittingSize));
}

void BuildTextFieldClasses(SClasses& classes)
{
    classes.textFieldCell = GetStateClass<CTextFieldCellState>();
    classes.textField = GetStateClass<CTextFieldState>();
}

// For the test hooks.
const CTextFieldState* FieldStateOf(id field)
{
    return FieldState(field);
}

} // namespace Zindel::Platform::AppKit

using Zindel::Platform::AppKit::FieldStateOf;

NSUInteger ZindelAppKitTextFieldSetStringCount(id field)
{
    const auto* state = FieldStateOf(field);
    return state != nullptr ? state->setStringCount : 0;
}

BOOL ZindelAppKitTextFieldSelectsAll(id field)
{
    const auto* state = FieldStateOf(field);
    return state != nullptr && state->selectsAll ? YES : NO;
}
