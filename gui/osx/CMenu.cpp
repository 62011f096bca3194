// Menus over NSMenu: item records that follow their actions' enabled states, the choice of an item as an
// index through the menu-item target, and the pop-up shown through a pop-up button cell.
#include "gui/osx/CMenu.h"

#include "core/osx/CAutoreleaseScope.h"
#include "gui/IObject.h"
#include "gui/osx/OSXGUIUtils.h"
#include "platform/AppKit/AppKit.h"
#include "platform/objc/message.h"

namespace Zindel::GUI
{

namespace
{

using OSXGUIUtils::Sel;

// A negative index answers nil without asking the menu.
id ItemAt(id menu, int index)
{
    return index >= 0 ? ZindelSend<id>(menu, Sel("itemAtIndex:"), (NSInteger)index) : nil;
}

} // namespace

// The one ownership flag covers both the action and the submenu; the shown callers give each
// record only one of them. Connecting to the enabled-changed event keeps the item's grey state in
// step with the action.
CMenuBase::CItemData::CItemData(CMenuBase& menu, int index, DataModel::Objects::IConstAction* action,
                                IMenu* subMenu, int owned)
    : m_action(action, owned), m_subMenu(subMenu, owned), m_refreshCommand(*this, &CItemData::RefreshEnabled),
      m_index(index), m_menu(menu)
{
    if (action != nullptr)
    {
        action->GetEnabledChangedEvent().Connect(m_refreshCommand);
    }
}

CMenuBase::CItemData::~CItemData()
{
    // Disconnecting first keeps a later enabled change from reaching a record that is being
    // destroyed; only then are the owned objects destroyed.
    if (DataModel::Objects::IConstAction* action = m_action.Get())
    {
        action->GetEnabledChangedEvent().Disconnect(m_refreshCommand);
    }
    m_subMenu.Reset(nullptr, 0);
    m_action.Reset(nullptr, 0);
}

void CMenuBase::CItemData::RefreshEnabled()
{
    // The stored index still names this item later, because items are never removed from the
    // NSMenu and DestroyItems only clears records.
    const id item = ItemAt(m_menu.m_menu, m_index);
    if (item != nil && m_action.Get() != nullptr)
    {
        ZindelSend<void>(item, Sel("setEnabled:"), (BOOL)(m_action.Get()->IsEnabled() ? YES : NO));
    }
}

CMenuBase::CMenuBase(const char* title) : m_selectionCommand(*this, &CMenuBase::OnItemSelected)
{
    // The command is built in the initialiser list before the target is made, since the target is
    // given its address.
    m_itemTarget = OSXGUIUtils::CreateMenuItemTarget(&m_selectionCommand, nil);
    m_menu = ZindelSend<id>(ZindelSend<id>(objc_getClass("NSMenu"), Sel("alloc")), Sel("init"));
    // Without this, AppKit would enable and disable the items itself and override the states set
    // from the actions.
    ZindelSend<void>(m_menu, Sel("setAutoenablesItems:"), (BOOL)NO);
    OSXGUIUtils::SetMenuOfTarget(m_itemTarget, m_menu);
    const id string = OSXGUIUtils::MakeNSString(title);
    ZindelSend<void>(m_menu, Sel("setTitle:"), string);
    // The title string is owned here and released once the menu has it.
    ZindelSend<void>(string, Sel("release"));
}

CMenuBase::~CMenuBase()
{
    // Records go first, so they disconnect from their actions while the menu still exists; with
    // false, an unowned submenu keeps its items.
    DestroyItems(false);
    // The NSMenu (or a submenu's, kept by the item that shows it) may outlive this menu: no item may
    // still point at the target, and a choice that reaches the target meanwhile runs nothing.
    OSXGUIUtils::ClearMenuItemTarget(m_itemTarget);
    const NSInteger count = ZindelSend<NSInteger>(m_menu, Sel("numberOfItems"));
    for (NSInteger i = 0; i < count; ++i)
    {
        const id item = ZindelSend<id>(m_menu, Sel("itemAtIndex:"), i);
        // Only items aimed at this menu's target are cleared; submenu items were never given a
        // target.
        if (ZindelSend<id>(item, Sel("target")) == m_itemTarget)
        {
            ZindelSend<void>(item, Sel("setTarget:"), (id)nil);
        }
    }
    ZindelSend<void>(m_menu, Sel("release"));
    ZindelSend<void>(m_itemTarget, Sel("release"));
}

const char* CMenuBase::GetTitle() const
{
    const char* title = ZindelSend<const char*>(ZindelSend<id>(m_menu, Sel("title")), Sel("UTF8String"));
    // A null UTF-8 text answers an empty string.
    return title != nullptr ? title : "";
}

id CMenuBase::AppendItem(const char* title)
{
    const OSXGUIUtils::CAutoreleaseScope scope;
    const id string = OSXGUIUtils::MakeNSString(title);
    const id empty = OSXGUIUtils::MakeNSString("");
    // The item sends menuItemSelected: to the target set below; the menu holds the item, and the
    // empty key equivalent gives it no shortcut.
    const id item = ZindelSend<id>(m_menu, Sel("addItemWithTitle:action:keyEquivalent:"), string,
                                   Sel("menuItemSelected:"), empty);
    ZindelSend<void>(item, Sel("setTarget:"), m_itemTarget);
    ZindelSend<void>(string, Sel("release"));
    ZindelSend<void>(empty, Sel("release"));
    return item;
}

void CMenuBase::AddItem(const char* title)
{
    AppendItem(title);
    // An empty record keeps m_items in step with the NSMenu's items: after a separator (0) and an
    // action item (1), m_items[1] is that action's record and itemAtIndex: 1 is its item.
    m_items.emplace_back();
}

void CMenuBase::AddSeparator()
{
    const OSXGUIUtils::CAutoreleaseScope scope;
    ZindelSend<void>(m_menu, Sel("addItem:"),
                     ZindelSend<id>(objc_getClass("NSMenuItem"), Sel("separatorItem")));
    m_items.emplace_back();
}

void CMenuBase::AddActionItem(DataModel::Objects::IConstAction* action, int owned)
{
    // Without an action the item still takes its index, so the indexes of the items after it hold.
    const id item = AppendItem(action != nullptr ? action->GetInfo().GetName() : "");
    // Taken before push_back, it equals the new item's position in the NSMenu.
    const int index = static_cast<int>(m_items.size());
    m_items.push_back(std::make_unique<CItemData>(*this, index, action, nullptr, owned));
    // An item without an action, or with a disabled one, starts greyed.
    ZindelSend<void>(item, Sel("setEnabled:"), (BOOL)(action != nullptr && action->IsEnabled() ? YES : NO));
}

void CMenuBase::AddSubMenu(IMenu* subMenu, int owned)
{
    // A null submenu adds neither an item nor a record, so the two stay aligned.
    if (subMenu == nullptr)
    {
        return;
    }
    const OSXGUIUtils::CAutoreleaseScope scope;
    const id string = OSXGUIUtils::MakeNSString(subMenu->GetTitle());
    const id empty = OSXGUIUtils::MakeNSString("");
    // The item has no action of its own; a choice inside the submenu goes to the submenu's own
    // target.
    const id item =
        ZindelSend<id>(m_menu, Sel("addItemWithTitle:action:keyEquivalent:"), string, (SEL) nullptr, empty);
    ZindelSend<void>(m_menu, Sel("setSubmenu:forItem:"), static_cast<id>(subMenu->GetNativeMenu()), item);
    ZindelSend<void>(string, Sel("release"));
    ZindelSend<void>(empty, Sel("release"));
    const int index = static_cast<int>(m_items.size());
    m_items.push_back(std::make_unique<CItemData>(*this, index, nullptr, subMenu, owned));
}

void CMenuBase::DestroyItems(bool subMenusToo)
{
    for (std::unique_ptr<CItemData>& record : m_items)
    {
        if (record == nullptr)
        {
            continue;
        }
        // A submenu is emptied before its record goes, since destroying a record that owns it
        // destroys the submenu too.
        if (subMenusToo && record->GetSubMenu() != nullptr)
        {
            record->GetSubMenu()->DestroyItems(true);
        }
        // The entry is cleared, so the item keeps its index and runs nothing from now on.
        record.reset();
    }
}

void CMenuBase::SetItemChecked(int index, bool checked)
{
    if (const id item = ItemAt(m_menu, index))
    {
        // 1 shows the check mark and 0 clears it; a negative index does nothing.
        ZindelSend<void>(item, Sel("setState:"), (NSInteger)(checked ? 1 : 0));
    }
}

void* CMenuBase::GetNativeMenu() const
{
    return m_menu;
}

DataModel::Objects::IConstAction* CMenuBase::GetItemAction(int index) const
{
    // Entries cleared by DestroyItems also answer null.
    if (index < 0 || static_cast<size_t>(index) >= m_items.size() ||
        m_items[static_cast<size_t>(index)] == nullptr)
    {
        return nullptr;
    }
    return m_items[static_cast<size_t>(index)]->GetAction();
}

CMenu::CMenu(const char* title) : CMenuBase(title) {}

void CMenuBase::ExecuteItemAction(int index)
{
    if (DataModel::Objects::IConstAction* action = GetItemAction(index))
    {
        action->Execute();
    }
}

void CMenu::OnItemSelected(int index)
{
    ExecuteItemAction(index);
}

CPopupMenu::CPopupMenu() : CMenuBase("") {}

void CPopupMenu::OnItemSelected(int index)
{
    // The action runs before the index is kept, so Popup answers the index only after the action
    // has returned.
    ExecuteItemAction(index);
    m_chosenIndex = index;
}

int CPopupMenu::Popup(IWidget* widget, const Core::C2DPoint& screenPoint)
{
    // Reset first so a dismissed menu answers -1 rather than a previous choice.
    m_chosenIndex = -1;
    const id view = widget != nullptr ? OSXGUIUtils::AsNSView(widget->GetSystemHandle()) : nil;
    if (view == nil)
    {
        return -1;
    }
    Core::C2DPoint point = screenPoint;
    OSXGUIUtils::ScreenToView(view, point);
    // A 10 by 10 rectangle at the point, in the view's coordinates, where the menu is shown.
    const CGRect frame = OSXGUIUtils::ToNativeViewRect(view, Core::C2DRectangle(point.x, point.y, 10, 10));

    const OSXGUIUtils::CAutoreleaseScope scope;
    const id empty = OSXGUIUtils::MakeNSString("");
    const id cell = ZindelSend<id>(ZindelSend<id>(objc_getClass("NSPopUpButtonCell"), Sel("alloc")),
                                   Sel("initTextCell:pullsDown:"), empty, (BOOL)NO);
    ZindelSend<void>(empty, Sel("release"));
    // The choice puts no check mark on the item, so states set through SetItemChecked stay as they
    // are; items keep the enabled states the actions gave them.
    ZindelSend<void>(cell, Sel("setAltersStateOfSelectedItem:"), (BOOL)NO);
    ZindelSend<void>(cell, Sel("setAutoenablesItems:"), (BOOL)NO);
    ZindelSend<void>(cell, Sel("setMenu:"), static_cast<id>(GetNativeMenu()));
    ZindelSend<void>(cell, Sel("selectItemAtIndex:"), (NSInteger)0);
    // Runs the menu modally: it returns once the user chose or dismissed it, and for a choice in
    // this menu OnItemSelected has run by then.
    ZindelSend<void>(cell, Sel("performClickWithFrame:inView:"), frame, view);
    // The cell is needed only for the run; the NSMenu stays with this menu.
    ZindelSend<void>(cell, Sel("release"));
    return m_chosenIndex;
}

} // namespace Zindel::GUI
