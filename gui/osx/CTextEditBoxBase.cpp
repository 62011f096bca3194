// The native text edit box: the field's class, showing the value and writing the user's edits into it.
#include "gui/osx/CTextEditBoxBase.h"
#include "core/osx/CAutoreleaseScope.h"
#include "graphics/IFont.h"
#include "gui/CCursor.h"
#include "gui/IEvent.h"
#include "gui/osx/CachedSelectors.h"
#include "gui/osx/NativeEvents.h"
#include "gui/osx/OSXGUIUtils.h"
#include "gui/osx/ObjCClasses.h"
#include "platform/AppKit/AppKit.h"
#include "platform/CoreFoundation/CFBase.h"
#include "platform/objc/message.h"
#include "platform/objc/runtime.h"

#include <cmath>
#include <cstring>

namespace Zindel::GUI::Widgets
{

namespace
{

constexpr int kIBeamCursor = 12;
constexpr int kTextColor = 0;
constexpr int kTextBackgroundColor = 1;
constexpr NSEventType kKeyUpType = 11;

Graphics::CColor SystemColor(int kind)
{
    // The packed value holds one channel per byte, starting with the lowest; for example
    // 0x00332211 gives 0x11, 0x22, 0x33, and each cast keeps only the low byte of the shift.
    const unsigned int packed = OSXGUIUtils::GetSystemColor(kind);
    return Graphics::CColor(static_cast<unsigned char>(packed & 0xFF),
                            static_cast<unsigned char>(packed >> 8),
                            static_cast<unsigned char>(packed >> 16));
}

Class TextFieldClass()
{
    return objc_getClass("NSTextField");
}

// The field of the box's view; nil without one.
id Field(const CTextEditBoxBase& box)
{
    return OSXGUIUtils::CastToClass(static_cast<id>(box.GetSystemHandle()), TextFieldClass());
}

// The field's UTF-8 text; null when it has no string.
const char* FieldText(id field)
{
    const id string = ZindelSend<id>(field, sel_registerName("stringValue"));
    // The UTF-8 pointer lives only as long as the string object, so callers use it at once.
    return string != nil ? ZindelSend<const char*>(string, sel_registerName("UTF8String")) : nullptr;
}

void SendColor(id field, const char* selector, const Graphics::CColor& color)
{
    const id nsColor = OSXGUIUtils::MakeNSColor(color);
    ZindelSend<void>(field, sel_registerName(selector), nsColor);
    // The colour from MakeNSColor is released once the field has been given it.
    ZindelSend<void>(nsColor, sel_registerName("release"));
}

void SendString(id field, const char* text)
{
    const id string = OSXGUIUtils::MakeNSString(text);
    ZindelSend<void>(field, sel_registerName("setStringValue:"), string);
    ZindelSend<void>(string, sel_registerName("release"));
}

} // namespace

// The text notifications of the field's class; a field whose box let go of it behaves as a plain field
// and does not even run its own methods.
struct CTextEditBoxMethods
{
    static CTextEditBoxBase* BoxOf(id field)
    {
        void* box = nullptr;
        object_getInstanceVariable(field, CTextEditBoxBase::kEditBoxVariable, &box);
        return static_cast<CTextEditBoxBase*>(box);
    }

    // One instantiation per handler, so each notification selector gets its own IMP that runs
    // WindowProc and then its member.
    template <void (CTextEditBoxBase::*Then)()>
    static void Notified(id self, SEL op, id notification)
    {
        CTextEditBoxBase* box = BoxOf(self);
        // When no box is attached, neither WindowProc nor the handler runs.
        if (box == nullptr)
        {
            return;
        }
        Private::COSXNativeNotificationEvent event(self, op, notification);
        const CTextEditBoxBase::CDestroyWatch watch(*box);
        box->WindowProc(event);
        // WindowProc can destroy the box, and then its handler must not run.
        if (!watch.IsDestroyed())
        {
            (box->*Then)();
        }
    }
};

CTextEditBoxBase::CTextEditBoxBase(DataModel::TICaptureValue<const char*>& value)
    : m_value(value), m_textColor(SystemColor(kTextColor)),
      m_backgroundColor(SystemColor(kTextBackgroundColor)),
      m_editBackgroundColor(SystemColor(kTextBackgroundColor))
{
    // Each change of the value runs Invalidate, which copies the new text into the field; the
    // destructor disconnects this before it frees the command.
    m_valueChangedCommand =
        std::make_unique<Core::TCommand<CTextEditBoxBase>>(*this, &CTextEditBoxBase::Invalidate);
    m_value.GetValueChangedEvent().Connect(*m_valueChangedCommand);
    const CCursor iBeam(OSXGUIUtils::CreateNativeCursor(kIBeamCursor));
    SetCursor(&iBeam);
    SetSize(Core::C2DSize(75, 23));
    SetCanTakeFocus(true);
}

CTextEditBoxBase::~CTextEditBoxBase()
{
    ForgetField();
    // Disconnecting before the reset leaves the event no pointer to a freed command.
    m_value.GetValueChangedEvent().Disconnect(*m_valueChangedCommand);
    m_valueChangedCommand.reset();
    m_font.reset();
}

void CTextEditBoxBase::ForgetField()
{
    if (const id view = static_cast<id>(GetSystemHandle()))
    {
        // Clearing the back pointer turns later text notifications from this field into no-ops.
        object_setInstanceVariable(view, kEditBoxVariable, nullptr);
    }
    // An edit cut short by the field going away ends the capture it began, so the value is not left
    // captured for good.
    if (m_capturing)
    {
        m_capturing = false;
        m_value.EndCapture();
    }
}

void CTextEditBoxBase::DestroySystemObject()
{
    ForgetField();
    CWidget::DestroySystemObject();
}

void CTextEditBoxBase::OnNativeDealloc(INativeEvent& event)
{
    // The field is going away, so the box lets go of it and ends any open capture.
    ForgetField();
    CWidget::OnNativeDealloc(event);
}

Class CTextEditBoxBase::CreateNativeClass(Class superclass, const char* fullName)
{
    const Class cls = CWidget::CreateNativeClass(superclass, fullName);
    if (cls == nullptr)
    {
        return nullptr;
    }
    OSXGUIUtils::AddObjectArgMethod(
        cls, sel_registerName("textDidBeginEditing:"),
        ZindelIMP(&CTextEditBoxMethods::Notified<&CTextEditBoxBase::OnBeginEditing>));
    OSXGUIUtils::AddObjectArgMethod(
        cls, sel_registerName("textDidChange:"),
        ZindelIMP(&CTextEditBoxMethods::Notified<&CTextEditBoxBase::OnTextChanged>));
    OSXGUIUtils::AddObjectArgMethod(
        cls, sel_registerName("textDidEndEditing:"),
        ZindelIMP(&CTextEditBoxMethods::Notified<&CTextEditBoxBase::OnEndEditing>));
    class_addIvar(cls, kEditBoxVariable, sizeof(void*), 3, "^{CTextEditBoxBase=}");
    return cls;
}

bool CTextEditBoxBase::CreateNativeView(IWidget& parent)
{
    if (!CreateNativeViewOfClass(parent.GetSystemHandle(), TextFieldClass(), "CTextEditBoxBase"))
    {
        return false;
    }
    const id field = Field(*this);
    if (field == nil)
    {
        return false;
    }
    // Set before the field is configured, so notifications from here on reach this box.
    object_setInstanceVariable(field, kEditBoxVariable, this);
    if (m_font != nullptr)
    {
        ZindelSend<void>(
            field, sel_registerName("setFont:"),
            OSXGUIUtils::AsNSFont(const_cast<void*>(static_cast<const void*>(m_font->GetNativeFont()))));
    }
    SendColor(field, "setTextColor:", m_textColor);
    SendColor(field, "setBackgroundColor:", m_backgroundColor);
    ZindelSend<void>(field, sel_registerName("setBordered:"), m_bordered ? (BOOL)YES : (BOOL)NO);
    // Makes text longer than the field scroll within its cell.
    ZindelSend<void>(ZindelSend<id>(field, sel_registerName("cell")), sel_registerName("setScrollable:"),
                     (BOOL)YES);
    // The field starts with the current value.
    SendString(field, m_value.GetValue());
    return true;
}

void CTextEditBoxBase::Invalidate()
{
    CWidget::Invalidate();
    // Guards against a nested Invalidate while this one is already updating the field.
    if (m_updating)
    {
        return;
    }
    m_updating = true;
    const id field = Field(*this);
    const char* shown = field != nil ? FieldText(field) : nullptr;
    const char* text = m_value.GetValue();
    // The text is resent only when it differs; both null counts as the same, but exactly one null
    // counts as different.
    const bool same = (shown == nullptr && text == nullptr) ||
                      (shown != nullptr && text != nullptr && std::strcmp(shown, text) == 0);
    if (!same && field != nil)
    {
        SendString(field, text);
    }
    m_updating = false;
}

void CTextEditBoxBase::SetTextColor(const Graphics::CColor& color)
{
    if (color == m_textColor)
    {
        return;
    }
    m_textColor = color;
    SendColor(Field(*this), "setTextColor:", m_textColor);
}

void CTextEditBoxBase::SetBackgroundColor(const Graphics::CColor& color)
{
    if (color == m_backgroundColor)
    {
        return;
    }
    m_backgroundColor = color;
    SendColor(Field(*this), "setBackgroundColor:", m_backgroundColor);
}

void CTextEditBoxBase::SetEditBackgroundColor(const Graphics::CColor& color)
{
    m_editBackgroundColor = color;
}

void CTextEditBoxBase::SetBordered(bool bordered)
{
    m_bordered = bordered;
    ZindelSend<void>(Field(*this), sel_registerName("setBordered:"), bordered ? (BOOL)YES : (BOOL)NO);
}

void CTextEditBoxBase::SetFont(const Graphics::IFont& font)
{
    m_font.reset(font.Clone());
    if (m_font != nullptr)
    {
        ZindelSend<void>(
            Field(*this), sel_registerName("setFont:"),
            OSXGUIUtils::AsNSFont(const_cast<void*>(static_cast<const void*>(m_font->GetNativeFont()))));
    }
}

void CTextEditBoxBase::WidenToShow(const char* text)
{
    // Measured in a field of its own with the box's font and border: the box's field keeps its text.
    const OSXGUIUtils::CAutoreleaseScope scope;
    const Core::C2DSize size = GetSize();
    const id field = ZindelSend<id>(
        ZindelSend<id>(TextFieldClass(), sel_registerName("alloc")), sel_registerName("initWithFrame:"),
        NSRect{{0, 0}, {static_cast<CGFloat>(size.width), static_cast<CGFloat>(size.height)}});
    if (field == nil)
    {
        return;
    }
    if (m_font != nullptr)
    {
        ZindelSend<void>(
            field, sel_registerName("setFont:"),
            OSXGUIUtils::AsNSFont(const_cast<void*>(static_cast<const void*>(m_font->GetNativeFont()))));
    }
    ZindelSend<void>(field, sel_registerName("setBordered:"), m_bordered ? (BOOL)YES : (BOOL)NO);
    SendString(field, text);
    // The fitting width is rounded up; for example 80.3 gives 81. The box only grows, and never
    // narrows.
    const auto width =
        static_cast<int>(std::ceil(ZindelSend<NSSize>(field, sel_registerName("fittingSize")).width));
    ZindelSend<void>(field, sel_registerName("release"));
    if (width > size.width)
    {
        SetSize(Core::C2DSize(width, size.height));
    }
}

void CTextEditBoxBase::SetChangeOnType(bool changeOnType)
{
    m_changeOnType = changeOnType;
}

void CTextEditBoxBase::SelectAll()
{
    ZindelSend<void>(Field(*this), sel_registerName("selectText:"), (id)nil);
}

void CTextEditBoxBase::OnNativeInputEvent(INativeEvent& event)
{
    const CDestroyWatch watch(*this);
    CWidget::OnNativeInputEvent(event);
    if (watch.IsDestroyed())
    {
        return;
    }
    const id nsEvent = static_cast<id>(event.GetNSEvent());
    // Only key-up events are checked for Return; other events stop after CWidget's handler.
    if (nsEvent == nil || ZindelSend<NSEventType>(nsEvent, sel_registerName("type")) != kKeyUpType)
    {
        return;
    }
    const Private::COSXKeyEvent key(event);
    if (key.GetKeyCode() == IKeyEvent::kReturnKey)
    {
        m_returnEvent.Notify();
    }
}

void CTextEditBoxBase::OnBeginEditing()
{
    // Opens a capture that OnEndEditing or ForgetField closes, and m_capturing records that it is
    // open.
    m_capturing = true;
    m_value.BeginCapture();
}

void CTextEditBoxBase::OnTextChanged()
{
    if (m_changeOnType)
    {
        // With change-on-type, every edit writes the field's text into the value; otherwise the
        // value is written only when editing ends.
        m_value.SetValue(FieldText(Field(*this)));
    }
}

void CTextEditBoxBase::OnEndEditing()
{
    // The final text is written before EndCapture, so it still falls inside the capture.
    m_value.SetValue(FieldText(Field(*this)));
    if (m_capturing)
    {
        m_capturing = false;
        m_value.EndCapture();
    }
}

} // namespace Zindel::GUI::Widgets
