// The menu interface: items that are actions, plain titles, separators and submenus, addressed by index.
#pragma once

#include "datamodel/actions/IConstAction.h"

namespace Zindel::GUI
{

// Items are only appended; each one's zero-based index counts every item before it, separators and
// plain titles included.
class IMenu
{
public:
    // UTF-8, valid while the menu lives.
    virtual const char* GetTitle() const = 0;
    // The action's name is the title and its enabled state greys the item, at once whenever it changes.
    // owned 1: the menu destroys the action. A null action gives a disabled item without a title.
    virtual void AddActionItem(DataModel::Objects::IConstAction* action, int owned) = 0;
    // A plain item (UTF-8; null or text that is not UTF-8 gives an empty title); choosing it runs nothing.
    virtual void AddItem(const char* title) = 0;
    virtual void AddSeparator() = 0;
    // An item titled with the submenu's title that opens it; owned 1: this menu destroys the submenu.
    virtual void AddSubMenu(IMenu* subMenu, int owned) = 0;
    // Lets go of the actions and submenus of the items (destroying the owned ones, and with
    // subMenusToo first the items of the submenus); the items stay, indexes unchanged, and run nothing.
    virtual void DestroyItems(bool subMenusToo) = 0;
    // A check mark on the item, or none; nothing for an index that names no item.
    virtual void SetItemChecked(int index, bool checked) = 0;
    // The NSMenu.
    virtual void* GetNativeMenu() const = 0;
    virtual ~IMenu() = default;
};

} // namespace Zindel::GUI
