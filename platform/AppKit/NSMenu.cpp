// NSMenu and NSMenuItem: menus of items with targets, actions, check states and submenus.
#include "platform/AppKit/NSMenu.h"
#include "platform/AppKit/AppKitPrivate.h"
#include "platform/AppKit/MenuPrivate.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Zindel::Platform::AppKit::Menus
{

// Each item the menu holds was retained by InsertItem, so it is released here. Its back-pointer is
// cleared first, so an item that outlives the menu through other owners answers nil for menu
// rather than pointing at a freed menu.
CMenuState::~CMenuState()
{
    Clear(title);
    for (const id item : items)
    {
        if (CMenuItemState* itemState = ItemState(item))
        {
            itemState->menu = nullptr;
        }
        CFRelease(item);
    }
}

NSInteger NumberOfItems(id self, SEL)
{
    const CMenuState* state = MenuState(self);
    // A receiver without menu state counts as empty, so callers can loop to numberOfItems without
    // checking it.
    return state != nullptr ? static_cast<NSInteger>(state->items.size()) : 0;
}

id ItemAtIndex(id self, SEL, NSInteger index)
{
    const CMenuState* state = MenuState(self);
    // The index must lie in 0 .. size-1. An index equal to size, which insertItem:atIndex:
    // accepts, answers nil here.
    if (state == nullptr || index < 0 || static_cast<size_t>(index) >= state->items.size())
    {
        return nullptr;
    }
    return state->items[static_cast<size_t>(index)];
}

namespace
{

// A copy of the string; nil or a non-string gives "".
void SetText(id& slot, id string)
{
    // The text is copied rather than retained, so a mutable string changed later by the caller
    // does not change the title. StringText turns nil into "", so the slot is never left nil.
    const id copy = NewString(StringText(string).c_str());
    Assign(slot, copy);
    CFRelease(copy);
}

// Menus

id InitMenuWithTitle(id self, SEL, id title)
{
    if (CMenuState* state = MenuState(self))
    {
        SetText(state->title, title);
    }
    return self;
}

id InitMenu(id self, SEL op)
{
    return InitMenuWithTitle(self, op, nullptr);
}

id MenuTitle(id self, SEL)
{
    CMenuState* state = MenuState(self);
    if (state == nullptr)
    {
        return nullptr;
    }
    // The title is normally set by init, but it is filled in on first read so the getter never
    // answers nil for a real menu.
    if (state->title == nullptr)
    {
        state->title = NewString("");
    }
    return state->title;
}

void SetMenuTitle(id self, SEL, id title)
{
    if (CMenuState* state = MenuState(self))
    {
        SetText(state->title, title);
    }
}

BOOL AutoenablesItems(id self, SEL)
{
    const CMenuState* state = MenuState(self);
    return state != nullptr && state->autoenables ? YES : NO;
}

void SetAutoenablesItems(id self, SEL, BOOL autoenables)
{
    if (CMenuState* state = MenuState(self))
    {
        state->autoenables = autoenables != NO;
    }
}

// This is the single path by which items enter a menu; AddItem and AddItemWithTitle both end here.
void InsertItem(id self, SEL, id item, NSInteger index)
{
    CMenuState* state = MenuState(self);
    CMenuItemState* itemState = ItemState(item);
    // An item whose menu back-pointer is set is refused, so an item sits in at most one menu at a
    // time. The index may equal size, which appends: with 3 items, index 3 goes last and index 4
    // is ignored.
    if (state == nullptr || itemState == nullptr || itemState->menu != nullptr || index < 0 ||
        static_cast<size_t>(index) > state->items.size())
    {
        return;
    }
    // The menu's retain is the ownership that RemoveItemAtIndex and the destructor give back.
    CFRetain(item);
    state->items.insert(state->items.begin() + index, item);
    itemState->menu = self;
    // Every change to items, here and in RemoveItemAtIndex, calls Changed before ItemArray next
    // calls Answer.
    state->itemArray.Changed();
}

void AddItem(id self, SEL op, id item)
{
    const CMenuState* state = MenuState(self);
    if (state != nullptr)
    {
        // Passing the current size makes the insert an append, with all of InsertItem's checks
        // still applied.
        InsertItem(self, op, item, static_cast<NSInteger>(state->items.size()));
    }
}

id NewItem(id title, SEL action, id keyEquivalent)
{
    // The item comes back from alloc/init, so the caller owns one reference.
    const id item = ZindelSend<id>(ZindelSend<id>(GetStateClass<CMenuItemState>(), Sel("alloc")),
                                   Sel("initWithTitle:action:keyEquivalent:"), title, action, keyEquivalent);
    return item;
}

id AddItemWithTitle(id self, SEL, id title, SEL action, id keyEquivalent)
{
    if (MenuState(self) == nullptr)
    {
        return nullptr;
    }
    const id item = NewItem(title, action, keyEquivalent);
    AddItem(self, Sel("addItem:"), item);
    // The menu took its own retain in AddItem, so after this release the menu is the only owner.
    // The returned item lives only as long as it stays in the menu.
    CFRelease(item);
    return item;
}

void RemoveItemAtIndex(id self, SEL, NSInteger index)
{
    CMenuState* state = MenuState(self);
    if (state == nullptr || index < 0 || static_cast<size_t>(index) >= state->items.size())
    {
        return;
    }
    const id item = state->items[static_cast<size_t>(index)];
    // The item is erased and its back-pointer cleared before the release. It stays alive through
    // these steps, and it is free to be inserted elsewhere once it is out.
    state->items.erase(state->items.begin() + index);
    if (CMenuItemState* itemState = ItemState(item))
    {
        itemState->menu = nullptr;
    }
    state->itemArray.Changed();
    CFRelease(item);
}

void RemoveAllItems(id self, SEL op)
{
    // The state is fetched again on each pass, and items are removed from the end. With 3 items,
    // indexes 2, 1 and 0 go in turn, so no remaining item has to shift.
    while (const CMenuState* state = MenuState(self))
    {
        if (state->items.empty())
        {
            return;
        }
        RemoveItemAtIndex(self, op, static_cast<NSInteger>(state->items.size()) - 1);
    }
}

NSInteger IndexOfItem(id self, SEL, id item)
{
    const CMenuState* state = MenuState(self);
    if (state == nullptr || item == nullptr)
    {
        return -1;
    }
    // Items are matched by identity, not by title. The same item never appears twice, because
    // InsertItem refuses an item already in a menu.
    const auto found = std::find(state->items.begin(), state->items.end(), item);
    return found != state->items.end() ? static_cast<NSInteger>(found - state->items.begin()) : -1;
}

NSInteger IndexOfItemWithTitle(id self, SEL, id title)
{
    const CMenuState* state = MenuState(self);
    if (state == nullptr)
    {
        return -1;
    }
    // A nil title compares as "", so it finds the first item whose title is empty.
    const std::string wanted = StringText(title);
    for (size_t i = 0; i < state->items.size(); ++i)
    {
        const CMenuItemState* itemState = ItemState(state->items[i]);
        if (itemState != nullptr && StringText(itemState->title) == wanted)
        {
            return static_cast<NSInteger>(i);
        }
    }
    return -1;
}

id ItemArray(id self, SEL)
{
    CMenuState* state = MenuState(self);
    return state != nullptr ? state->itemArray.Answer(state->items) : nullptr;
}

void SetItemSubmenu(id self, SEL, id submenu);

// The receiving menu is ignored. The submenu is set on the item wherever it lives, through the
// item's own setter and its checks.
void SetSubmenuForItem(id, SEL, id submenu, id item)
{
    SetItemSubmenu(item, Sel("setSubmenu:"), submenu);
}

// Items

id InitItemWithTitle(id self, SEL, id title, SEL action, id keyEquivalent)
{
    if (CMenuItemState* state = ItemState(self))
    {
        // Both strings go through SetText, so nil title or key equivalent become "" copies, and
        // init with no arguments gives "" for both.
        SetText(state->title, title);
        SetText(state->keyEquivalent, keyEquivalent);
        state->action = action;
    }
    return self;
}

id InitItem(id self, SEL op)
{
    return InitItemWithTitle(self, op, nullptr, nullptr, nullptr);
}

id SeparatorItem(id, SEL)
{
    // NewItem's reference is handed to autorelease below, so the caller of +separatorItem owns
    // nothing.
    const id item = NewItem(nullptr, nullptr, nullptr);
    if (CMenuItemState* state = ItemState(item))
    {
        state->separator = true;
        // A separator starts disabled, so a pop-up choice that names it sends nothing.
        state->enabled = false;
    }
    return ZindelSend<id>(item, Sel("autorelease"));
}

template <id CMenuItemState::*Field>
id ItemText(id self, SEL)
{
    CMenuItemState* state = ItemState(self);
    if (state == nullptr)
    {
        return nullptr;
    }
    // The text is created on first read when an item was never initialised, so title and
    // keyEquivalent never answer nil for a real item.
    if (state->*Field == nullptr)
    {
        state->*Field = NewString("");
    }
    return state->*Field;
}

void SetItemTitle(id self, SEL, id title)
{
    if (CMenuItemState* state = ItemState(self))
    {
        SetText(state->title, title);
    }
}

template <class T, T CMenuItemState::*Field>
T ItemField(id self, SEL)
{
    const CMenuItemState* state = ItemState(self);
    // A non-item receiver answers the type's zero value: nil, a null selector, 0 or NSOffState.
    return state != nullptr ? state->*Field : T();
}

BOOL ItemIsEnabled(id self, SEL)
{
    const CMenuItemState* state = ItemState(self);
    return state != nullptr && state->enabled ? YES : NO;
}

void SetItemEnabled(id self, SEL, BOOL enabled)
{
    if (CMenuItemState* state = ItemState(self))
    {
        state->enabled = enabled != NO;
    }
}

BOOL ItemHasSubmenu(id self, SEL)
{
    const CMenuItemState* state = ItemState(self);
    return state != nullptr && state->submenu != nullptr ? YES : NO;
}

BOOL ItemIsSeparator(id self, SEL)
{
    const CMenuItemState* state = ItemState(self);
    return state != nullptr && state->separator ? YES : NO;
}

void SetItemSubmenu(id self, SEL, id submenu)
{
    CMenuItemState* state = ItemState(self);
    // A non-nil argument must be a menu; anything else leaves the old submenu in place. Nil passes
    // the check, and Assign then clears the submenu.
    if (state == nullptr || (submenu != nullptr && MenuState(submenu) == nullptr))
    {
        return;
    }
    Assign(state->submenu, submenu);
}

} // namespace

void CMenuState::AddMethods(Class menu)
{
    AddMethod(menu, "init", ZindelIMP(&InitMenu));
    AddMethod(menu, "initWithTitle:", ZindelIMP(&InitMenuWithTitle));
    AddMethod(menu, "title", ZindelIMP(&MenuTitle));
    AddMethod(menu, "setTitle:", ZindelIMP(&SetMenuTitle));
    AddMethod(menu, "autoenablesItems", ZindelIMP(&AutoenablesItems));
    AddMethod(menu, "setAutoenablesItems:", ZindelIMP(&SetAutoenablesItems));
    AddMethod(menu, "addItem:", ZindelIMP(&AddItem));
    AddMethod(menu, "addItemWithTitle:action:keyEquivalent:", ZindelIMP(&AddItemWithTitle));
    AddMethod(menu, "insertItem:atIndex:", ZindelIMP(&InsertItem));
    AddMethod(menu, "removeItemAtIndex:", ZindelIMP(&RemoveItemAtIndex));
    AddMethod(menu, "removeAllItems", ZindelIMP(&RemoveAllItems));
    AddMethod(menu, "numberOfItems", ZindelIMP(&NumberOfItems));
    AddMethod(menu, "itemAtIndex:", ZindelIMP(&ItemAtIndex));
    AddMethod(menu, "indexOfItem:", ZindelIMP(&IndexOfItem));
    AddMethod(menu, "indexOfItemWithTitle:", ZindelIMP(&IndexOfItemWithTitle));
    AddMethod(menu, "itemArray", ZindelIMP(&ItemArray));
    AddMethod(menu, "setSubmenu:forItem:", ZindelIMP(&SetSubmenuForItem));
}

void CMenuItemState::AddMethods(Class item)
{
    AddClassMethod(item, "separatorItem", ZindelIMP(&SeparatorItem));
    AddMethod(item, "init", ZindelIMP(&InitItem));
    AddMethod(item, "initWithTitle:action:keyEquivalent:", ZindelIMP(&InitItemWithTitle));
    // Both text getters are made from one template that is bound to a different field.
    AddMethod(item, "title", ZindelIMP(&ItemText<&CMenuItemState::title>));
    AddMethod(item, "keyEquivalent", ZindelIMP(&ItemText<&CMenuItemState::keyEquivalent>));
    AddMethod(item, "setTitle:", ZindelIMP(&SetItemTitle));
    AddMethod(item, "action", ZindelIMP(&ItemField<SEL, &CMenuItemState::action>));
    AddMethod(item, "setAction:", ZindelIMP(&SetItemField<SEL, &CMenuItemState::action>));
    AddMethod(item, "target", ZindelIMP(&ItemField<id, &CMenuItemState::target>));
    AddMethod(item, "setTarget:", ZindelIMP(&SetItemField<id, &CMenuItemState::target>));
    AddMethod(item, "isEnabled", ZindelIMP(&ItemIsEnabled));
    AddMethod(item, "setEnabled:", ZindelIMP(&SetItemEnabled));
    AddMethod(item, "state", ZindelIMP(&ItemField<NSControlStateValue, &CMenuItemState::state>));
    AddMethod(item, "setState:", ZindelIMP(&SetItemField<NSControlStateValue, &CMenuItemState::state>));
    AddMethod(item, "tag", ZindelIMP(&ItemField<NSInteger, &CMenuItemState::tag>));
    AddMethod(item, "setTag:", ZindelIMP(&SetItemField<NSInteger, &CMenuItemState::tag>));
    AddMethod(item, "submenu", ZindelIMP(&ItemField<id, &CMenuItemState::submenu>));
    AddMethod(item, "setSubmenu:", ZindelIMP(&SetItemSubmenu));
    AddMethod(item, "hasSubmenu", ZindelIMP(&ItemHasSubmenu));
    AddMethod(item, "isSeparatorItem", ZindelIMP(&ItemIsSeparator));
    AddMethod(item, "menu", ZindelIMP(&ItemField<id, &CMenuItemState::menu>));
}

} // namespace Zindel::Platform::AppKit::Menus

namespace Zindel::Platform::AppKit
{

void BuildMenuClasses(SClasses& classes)
{
    GetStateClass<Menus::CMenuRowState>();
    // The menu, item and pop-up cell classes are recorded in the shared class table that other
    // parts of AppKit look up.
    classes.menu = GetStateClass<Menus::CMenuState>();
    classes.menuItem = GetStateClass<Menus::CMenuItemState>();
    classes.popUpButtonCell = GetStateClass<Menus::CPopUpCellState>();
}

} // namespace Zindel::Platform::AppKit
