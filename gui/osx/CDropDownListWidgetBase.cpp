// The native drop-down list over NSPopUpButton.
#include "gui/osx/CDropDownListWidgetBase.h"
#include "gui/osx/CachedSelectors.h"
#include "gui/osx/OSXGUIUtils.h"
#include "gui/osx/ObjCClasses.h"

#include "core/osx/CAutoreleaseScope.h"
#include "graphics/IFont.h"
#include "platform/AppKit/NSGeometry.h"
#include "platform/objc/message.h"

namespace Zindel::GUI::Widgets
{

namespace
{

using OSXGUIUtils::Sel;

} // namespace

// m_selectionCommand carries the chosen index into OnItemChosen; the item target starts without a
// menu, which CreateNativeView gives it.
CDropDownListWidgetBase::CDropDownListWidgetBase()
    : m_selectionCommand(*this, &CDropDownListWidgetBase::OnItemChosen)
{
    m_itemTarget = OSXGUIUtils::CreateMenuItemTarget(&m_selectionCommand, nil);
    SetSize(Core::C2DSize(80, 25));
    SetCanTakeFocus(true);
}

CDropDownListWidgetBase::~CDropDownListWidgetBase()
{
    // Items keep their target (not retained) after the list goes: the target must run nothing by then.
    const id popUp = GetNativePopUp();
    const NSInteger count = ZindelSend<NSInteger>(popUp, Sel("numberOfItems"));
    for (NSInteger i = 0; i < count; ++i)
    {
        // Each item is unhooked first; the target is then cleared and released, so an item that
        // outlives the list has no target and runs no command.
        ZindelSend<void>(ZindelSend<id>(popUp, Sel("itemAtIndex:"), i), Sel("setTarget:"), (id)nil);
    }
    OSXGUIUtils::ClearMenuItemTarget(m_itemTarget);
    ZindelSend<void>(m_itemTarget, Sel("release"));
    m_itemTarget = nil;
    m_font.reset();
}

id CDropDownListWidgetBase::GetNativePopUp() const
{
    return OSXGUIUtils::CastToClass(static_cast<id>(GetSystemHandle()), objc_getClass("NSPopUpButton"));
}

void CDropDownListWidgetBase::ApplyFont(id popUp) const
{
    // Needs both a view and a font; a font set before creation is only stored, and
    // CreateNativeView applies it.
    if (popUp != nil && m_font != nullptr)
    {
        const Graphics::IFont& font = *m_font;
        // The font's native handle is passed as the object that setFont: takes.
        ZindelSend<void>(
            popUp, Sel("setFont:"),
            reinterpret_cast<id>(const_cast<void*>(static_cast<const void*>(font.GetNativeFont()))));
    }
}

bool CDropDownListWidgetBase::CreateNativeView(IWidget& parent)
{
    const bool created = CreateNativeViewOfClass(parent.GetSystemHandle(), objc_getClass("NSPopUpButton"),
                                                 "CDropDownListWidgetBase");
    const id popUp = GetNativePopUp();
    // A pop-up list shows the selected item, not a fixed pull-down title.
    ZindelSend<void>(popUp, Sel("setPullsDown:"), (BOOL)NO);
    // Items keep the enabled state they are given instead of being validated automatically.
    ZindelSend<void>(popUp, Sel("setAutoenablesItems:"), (BOOL)NO);
    ApplyFont(popUp);
    // Tells the item target which menu its items belong to.
    OSXGUIUtils::SetMenuOfTarget(m_itemTarget, ZindelSend<id>(popUp, Sel("menu")));
    return created;
}

int CDropDownListWidgetBase::AddItem(const char* text)
{
    const id popUp = GetNativePopUp();
    if (popUp == nil)
    {
        // -1 means nothing was added because there is no pop-up.
        return -1;
    }
    const OSXGUIUtils::CAutoreleaseScope scope;
    const id title = OSXGUIUtils::MakeNSString(text);
    ZindelSend<void>(popUp, Sel("addItemWithTitle:"), title);
    ZindelSend<void>(title, Sel("release"));
    // The new item is the last one, also when an item of the same title made way for it.
    const NSInteger index = ZindelSend<NSInteger>(popUp, Sel("numberOfItems")) - 1;
    const id item = ZindelSend<id>(popUp, Sel("itemAtIndex:"), index);
    // Target and action are set on each item, because an item without them would not reach
    // OnItemChosen.
    ZindelSend<void>(item, Sel("setTarget:"), m_itemTarget);
    ZindelSend<void>(item, Sel("setAction:"), OSXGUIUtils::GetMenuItemSelectedSelector());
    return static_cast<int>(index);
}

int CDropDownListWidgetBase::GetItemsCount() const
{
    return static_cast<int>(ZindelSend<NSInteger>(GetNativePopUp(), Sel("numberOfItems")));
}

void CDropDownListWidgetBase::SelectItem(int index)
{
    ZindelSend<void>(GetNativePopUp(), Sel("selectItemAtIndex:"), (NSInteger)index);
}

void CDropDownListWidgetBase::SetFont(const Graphics::IFont* font)
{
    if (font == nullptr)
    {
        return;
    }
    // An owned copy, so the caller's font may go away; null keeps the previous font.
    m_font.reset(font->Clone());
    ApplyFont(GetNativePopUp());
}

void CDropDownListWidgetBase::OnItemChosen(int index)
{
    const id popUp = GetNativePopUp();
    {
        const OSXGUIUtils::CAutoreleaseScope scope;
        // Selects the item by index through the object value, then brings the shown title in line;
        // the scope drains the autoreleased NSNumber.
        const id number = ZindelSend<id>(objc_getClass("NSNumber"), Sel("numberWithInt:"), index);
        ZindelSend<void>(popUp, Sel("setObjectValue:"), number);
        ZindelSend<void>(popUp, Sel("synchronizeTitleAndSelectedItem"));
    }
    // The handler sees a begin, the chosen index and an end, in this order, after the pop-up
    // already shows the choice.
    GetEventsHandler().OnSelectionBegin();
    GetEventsHandler().OnItemSelected(index);
    GetEventsHandler().OnSelectionEnd();
}

} // namespace Zindel::GUI::Widgets
