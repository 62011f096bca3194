// NSTextField and its cell: the text, colours, border, editing by keys and the text notifications.
#include "platform/AppKit/NSTextField.h"
#include "platform/AppKit/AppKitPrivate.h"
#include "platform/AppKit/ControlLook.h"
#include "platform/AppKit/NSAlert.h"
#include "platform/Quartz/CGContext.h"

#include <algorithm>
#include <cmath>
#include <string>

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

void SetText(CTextFieldState& state, std::string text)
{
    state.text = std::move(text);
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

// The length of the last UTF-8 character of the text.
size_t LastCharacterLength(const std::string& text)
{
    size_t length = 0;
    while (length < text.size())
    {
        ++length;
        const auto byte = static_cast<unsigned char>(text[text.size() - length]);
        if ((byte & 0xC0) != 0x80)
        {
            break;
        }
    }
    return length;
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

void KeyDown(id self, SEL op, id event)
{
    CTextFieldState* state = FieldState(self);
    if (state == nullptr || !state->editable)
    {
        PassOn(self, op, event);
        return;
    }
    const std::string characters = StringText(ZindelSend<id>(event, Sel("characters")));
    if (characters == "\r" || characters == "\n" || characters == "\x03")
    {
        EndEditing(self);
        return;
    }
    if (characters == "\x7f" || characters == "\b")
    {
        if (state->text.empty())
        {
            return;
        }
        SetText(*state, state->selectsAll
                            ? std::string()
                            : state->text.substr(0, state->text.size() - LastCharacterLength(state->text)));
    }
    else if (!characters.empty() && static_cast<unsigned char>(characters[0]) >= 0x20 &&
             characters[0] != '\x7f')
    {
        // Keys beyond the length are refused: the text, the selection and the notifications stay as they
        // were.
        if (!Fits(*state, characters))
        {
            return;
        }
        SetText(*state, state->selectsAll ? characters : state->text + characters);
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

// An editable field shows one line, scrolled so that its end (where the caret is) stays in view while it is
// edited; the whole text is highlighted while selected, else the caret follows the text. A field that cannot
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
        const bool editing = enabled && IsEditingNow(self);
        const CGFloat caretRoom = editing ? kCaretWidth + 1 : 0;
        const CGFloat shift = editing ? std::max(0.0, line.width + caretRoom - inside.size.width) : 0;
        const CGFloat x = inside.origin.x - shift;
        const CGFloat baseline = std::round((size.height - (line.ascent + line.descent)) / 2 + line.descent);
        if (state.selectsAll && !state.text.empty())
        {
            FillRect(port, NSRect{{x, baseline - line.descent}, {line.width, line.ascent + line.descent}},
                     kSelection);
        }
        DrawLine(port, state.text, font, NSPoint{x, baseline}, color);
        if (editing && !state.selectsAll)
        {
            const SLineSize box = MeasureLine(std::string(), font);
            FillRect(port,
                     NSRect{{std::floor(x + line.width) + 1, baseline - box.descent},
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
