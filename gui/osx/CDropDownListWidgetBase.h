// The native drop-down list: texts appended in order over a pop-up button, whose chosen index goes to an
// events handler of the owner.
#pragma once

#include "core/events/TArgCommand.h"
#include "gui/osx/CWidget.h"

#include <memory>

namespace Zindel::Graphics
{
class IFont;
} // namespace Zindel::Graphics

// What a drop-down list's owner hears when the user chooses an item.
class IDropDownListEventsHandler
{
public:
    virtual void OnSelectionBegin() = 0;
    virtual void OnItemSelected(int index) = 0;
    virtual void OnSelectionEnd() = 0;
    virtual ~IDropDownListEventsHandler() = default;
};

namespace Zindel::GUI::Widgets
{

// 80 x 25 and focusable at construction. Items are added after the native view exists (those added before
// are lost). GUI thread only.
class CDropDownListWidgetBase : public CWidget
{
public:
    CDropDownListWidgetBase();
    CDropDownListWidgetBase(const CDropDownListWidgetBase&) = delete;
    CDropDownListWidgetBase& operator=(const CDropDownListWidgetBase&) = delete;
    // Choices that still reach the item target run nothing once the list is gone.
    ~CDropDownListWidgetBase() override;

    // Asked afresh before each call.
    virtual IDropDownListEventsHandler& GetEventsHandler() = 0;

    // An NSPopUpButton ("CDropDownListWidgetBase") in the parent's view that does not pull down nor enable
    // items by itself, with the font held, if any.
    bool CreateNativeView(IWidget& parent) override;

    // Appends the UTF-8 text (null: "") and answers its index; -1 without a native view.
    int AddItem(const char* text);
    // Nothing to prepare on this platform: answers the count.
    int ReserveItems(int count) { return count; }
    // 0 without a native view.
    int GetItemsCount() const;
    // Shows the item without telling the events handler.
    void SelectItem(int index);
    // Keeps a clone of the font (the one held before is destroyed) and shows the items with it; nothing
    // for null.
    void SetFont(const Graphics::IFont* font);
    const Graphics::IFont* GetFont() const { return m_font.get(); }

protected:
    // A chosen item: shown first, then the handler's begin, selected and end.
    virtual void OnItemChosen(int index);

private:
    id GetNativePopUp() const;
    void ApplyFont(id popUp) const;

    Core::TArgCommand<CDropDownListWidgetBase, int> m_selectionCommand;
    // Owned; its menu is the pop-up button's.
    id m_itemTarget = nullptr;
    std::unique_ptr<Graphics::IFont> m_font;
};

} // namespace Zindel::GUI::Widgets
