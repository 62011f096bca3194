// Menus over NSMenu: the common base with one record per item, the submenu whose chosen items run their
// actions, and the pop-up menu that shows itself at a point of a widget and returns the chosen index.
#pragma once

#include "core/events/TArgCommand.h"
#include "core/events/TCommand.h"
#include "core/geometry/C2DPoint.h"
#include "core/ownership/TOwnership.h"
#include "core/string/CCharString.h"
#include "gui/IMenu.h"
#include "platform/objc/objc.h"

#include <memory>
#include <vector>

namespace Zindel::GUI
{

class IWidget;

// Chosen items come back through a menu-item target as their index; the most derived OnItemSelected
// handles them. Main thread only.
class CMenuBase : public IMenu
{
public:
    class CItemData
    {
    public:
        CItemData(CMenuBase& menu, int index, DataModel::Objects::IConstAction* action, IMenu* subMenu,
                  int owned);
        CItemData(const CItemData&) = delete;
        CItemData& operator=(const CItemData&) = delete;
        // Disconnects from the action's enabled-changed event, then destroys what is owned.
        ~CItemData();

        // Greys or enables the item as the action is.
        void RefreshEnabled();
        DataModel::Objects::IConstAction* GetAction() const { return m_action.Get(); }
        IMenu* GetSubMenu() const { return m_subMenu.Get(); }

    private:
        Core::TOwnership<DataModel::Objects::IConstAction> m_action;
        Core::TOwnership<IMenu> m_subMenu;
        Core::TCommand<CItemData> m_refreshCommand;
        int m_index;
        CMenuBase& m_menu;
    };

    explicit CMenuBase(const char* title);
    CMenuBase(const CMenuBase&) = delete;
    CMenuBase& operator=(const CMenuBase&) = delete;
    ~CMenuBase() override;

    const char* GetTitle() const override;
    void AddActionItem(DataModel::Objects::IConstAction* action, int owned) override;
    void AddItem(const char* title) override;
    void AddSeparator() override;
    void AddSubMenu(IMenu* subMenu, int owned) override;
    void DestroyItems(bool subMenusToo) override;
    void SetItemChecked(int index, bool checked) override;
    void* GetNativeMenu() const override;

    // The action of the item; null for an index that names no item (negative ones too), a plain item, a
    // separator or a submenu.
    DataModel::Objects::IConstAction* GetItemAction(int index) const;

protected:
    virtual void OnItemSelected(int index) = 0;
    // Executes the item's action, when it has one.
    void ExecuteItemAction(int index);

private:
    // The new item, the last one.
    id AppendItem(const char* title);

    id m_menu = nullptr;
    Core::TArgCommand<CMenuBase, int> m_selectionCommand;
    id m_itemTarget = nullptr;
    std::vector<std::unique_ptr<CItemData>> m_items;
    Core::CCharString m_unused;
};

// A menu whose chosen items run their actions; used as a submenu.
class CMenu : public CMenuBase
{
public:
    explicit CMenu(const char* title);

protected:
    void OnItemSelected(int index) override;
};

// A menu without a title that pops up, runs the chosen item's action and returns its index.
class CPopupMenu : public CMenuBase
{
public:
    CPopupMenu();

    // Shows the menu at the point (screen coordinates) over the widget's native view and returns once the
    // user chose or dismissed it: the chosen item's index, -1 when nothing was chosen, when the choice was
    // an item of a submenu (whose own menu ran it), or without a widget or native view.
    virtual int Popup(IWidget* widget, const Core::C2DPoint& screenPoint);

protected:
    void OnItemSelected(int index) override;

private:
    int m_chosenIndex = -1;
};

} // namespace Zindel::GUI
