// The single-line native text edit box bound to a text value of the data model.
#pragma once

#include "core/events/CEventProvider.h"
#include "core/events/TCommand.h"
#include "core/graphics/CColor.h"
#include "datamodel/capture/TICaptureValue.h"
#include "gui/osx/CWidget.h"

#include <memory>

namespace Zindel::Graphics
{
class IFont;
} // namespace Zindel::Graphics

namespace Zindel::GUI::Widgets
{

// The field shows the value; the user's edit captures the value and writes the typed text into it, on
// every change or when the edit ends. Colours, font and border are kept while there is no view and applied
// when it is made. The value must outlive the box. GUI thread only.
class CTextEditBoxBase : public CWidget
{
public:
    // 75 x 23, bordered, focusable, the I-beam cursor, the system text colours, writing on every change.
    explicit CTextEditBoxBase(DataModel::TICaptureValue<const char*>& value);
    CTextEditBoxBase(const CTextEditBoxBase&) = delete;
    CTextEditBoxBase& operator=(const CTextEditBoxBase&) = delete;
    ~CTextEditBoxBase() override;

    // An NSTextField inside the parent widget's view, showing the value's text.
    bool CreateNativeView(IWidget& parent) override;
    // Marks the view for display and shows the value's text unless the field shows it already.
    void Invalidate() override;
    // The field leaves the box first, so that its notifications no longer reach it.
    void DestroySystemObject() override;

    void SetTextColor(const Graphics::CColor& color);
    void SetBackgroundColor(const Graphics::CColor& color);
    // Stored only: the field shows no other colour while edited.
    void SetEditBackgroundColor(const Graphics::CColor& color);
    void SetBordered(bool bordered);
    // The box keeps a clone.
    void SetFont(const Graphics::IFont& font);
    // Widens the box, never narrowing it, so that the text shows whole in it with the caret after it.
    void WidenToShow(const char* text);
    // Off: the value changes only when the edit ends.
    void SetChangeOnType(bool changeOnType);
    // Selects the whole text (and takes the focus).
    void SelectAll();

    DataModel::TICaptureValue<const char*>& GetTextValue() { return m_value; }
    // Notified when the Return key is released in the field.
    Core::IEventProvider& GetReturnEvent() { return m_returnEvent; }

    const Graphics::CColor& GetTextColor() const { return m_textColor; }
    const Graphics::CColor& GetBackgroundColor() const { return m_backgroundColor; }
    const Graphics::CColor& GetEditBackgroundColor() const { return m_editBackgroundColor; }
    bool IsBordered() const { return m_bordered; }
    bool IsChangeOnType() const { return m_changeOnType; }

    // The field's instance variable that holds the box; null once the box let go of the field.
    static constexpr const char* kEditBoxVariable = "m_GUISysTextEditBoxBaseMember";

protected:
    // The widget's class with the three text notifications and the box variable.
    Class CreateNativeClass(Class superclass, const char* fullName) override;
    // Released Return keys notify the Return event.
    void OnNativeInputEvent(INativeEvent& event) override;
    void OnNativeDealloc(INativeEvent& event) override;

private:
    friend struct CTextEditBoxMethods;

    void OnBeginEditing();
    void OnTextChanged();
    void OnEndEditing();
    void ForgetField();

    DataModel::TICaptureValue<const char*>& m_value;
    std::unique_ptr<Core::TCommand<CTextEditBoxBase>> m_valueChangedCommand;
    bool m_updating = false;
    bool m_changeOnType = true;
    // The box began a capture of the value that it has not ended yet.
    bool m_capturing = false;
    Core::CEventProvider m_returnEvent;
    Graphics::CColor m_textColor;
    Graphics::CColor m_backgroundColor;
    Graphics::CColor m_editBackgroundColor;
    std::unique_ptr<Graphics::IFont> m_font;
    bool m_bordered = true;
};

} // namespace Zindel::GUI::Widgets
