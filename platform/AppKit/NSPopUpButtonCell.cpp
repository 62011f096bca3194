// NSPopUpButtonCell: pop-ups that take their choice from a test script or from the user's clicks, and the
// record of what they showed.
#include "platform/AppKit/AppKitPrivate.h"
#include "platform/AppKit/MenuPrivate.h"
#include "platform/AppKit/NSMenu.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Zindel::Platform::AppKit::Menus
{

namespace
{

CPopUpCellState* CellState(id cell)
{
    return GetState<CPopUpCellState>(cell);
}

// Records the pull-down flag and gives the cell a new empty menu only when it has none, so that
// every later item lookup has a menu to ask; a menu the cell already holds is kept.
id InitTextCell(id self, SEL, id, BOOL pullsDown)
{
    if (CPopUpCellState* state = CellState(self))
    {
        state->pullsDown = pullsDown != NO;
        if (state->menu == nullptr)
        {
            state->menu =
                ZindelSend<id>(ZindelSend<id>(GetStateClass<CMenuState>(), Sel("alloc")), Sel("init"));
        }
    }
    return self;
}

id CellMenu(id self, SEL)
{
    const CPopUpCellState* state = CellState(self);
    return state != nullptr ? state->menu : nullptr;
}

// Accepts nil or an object that has menu state; any other object leaves the cell unchanged.
void SetCellMenu(id self, SEL, id menu)
{
    CPopUpCellState* state = CellState(self);
    if (state == nullptr || (menu != nullptr && MenuState(menu) == nullptr))
    {
        return;
    }
    Assign(state->menu, menu);
    // The old index counted items of the previous menu, so the selection starts over at none.
    state->selected = -1;
}

// One getter per bool field through a pointer to member; a cell without state answers NO.
template <bool CPopUpCellState::*Field>
BOOL CellFlag(id self, SEL)
{
    const CPopUpCellState* state = CellState(self);
    return state != nullptr && state->*Field ? YES : NO;
}

template <bool CPopUpCellState::*Field>
void SetCellFlag(id self, SEL, BOOL value)
{
    if (CPopUpCellState* state = CellState(self))
    {
        state->*Field = value != NO;
    }
}

// An index outside [0, count) stores -1; with three items, 2 is kept and 3 or -2 become -1.
void SelectCellItem(id self, SEL, NSInteger index)
{
    if (CPopUpCellState* state = CellState(self))
    {
        const NSInteger count = NumberOfItems(state->menu, nullptr);
        state->selected = index >= 0 && index < count ? index : -1;
    }
}

// Checks the stored index against the current item count, because items can be removed after a
// selection: selected 4 in a menu now holding 3 items answers -1, while the stored value stays 4.
NSInteger IndexOfSelectedCellItem(id self, SEL)
{
    const CPopUpCellState* state = CellState(self);
    if (state == nullptr || state->selected >= NumberOfItems(state->menu, nullptr))
    {
        return -1;
    }
    return state->selected;
}

// Goes through IndexOfSelectedCellItem, so a stale index is checked the same way here.
id SelectedCellItem(id self, SEL op)
{
    const CPopUpCellState* state = CellState(self);
    return state != nullptr ? ItemAtIndex(state->menu, nullptr, IndexOfSelectedCellItem(self, op)) : nullptr;
}

// The script and the record; tests may feed them from another thread than the one that shows menus.

struct SShownItem
{
    std::string title;
    // Submenu nesting level: 0 for the cell's own menu, 1 for a submenu of it, and so on.
    NSUInteger depth;
    bool separator;
    bool enabled;
    NSControlStateValue state;
    bool hasSubmenu;
    // True only for the item the run chose.
    bool chosen;
};

struct SShownMenu
{
    std::vector<SShownItem> items;
    // Index of the chosen item within its own menu at chosenDepth; -1 when the run chose nothing.
    NSInteger chosenIndex = -1;
    NSUInteger chosenDepth = 0;
};

struct SMenuScript
{
    // Guards both the choices and the record, which tests may touch from another thread.
    std::mutex lock;
    // Empty: dismiss.
    std::deque<std::string> choices;
    // Each record lives on the heap, so growing the vector never moves it; the title pointers that
    // ZindelAppKitGetShownMenuItem hands out stay valid until ZindelAppKitResetMenus clears the
    // record.
    std::vector<std::unique_ptr<SShownMenu>> shown;
};

SMenuScript& Script()
{
    // Created once and never destroyed, so calls made while the process exits still find it.
    static SMenuScript* const script = new SMenuScript();
    return *script;
}

// Items of a menu and of its submenus, each submenu once (a menu that holds itself is not walked again);
// `chosen` is marked.
void RecordItems(id menu, NSUInteger depth, id chosen, std::set<id>& walked, std::vector<SShownItem>& out)
{
    const CMenuState* state = MenuState(menu);
    // A menu already in `walked` is skipped, so a menu that holds itself cannot recurse forever,
    // and a submenu reached twice is listed only once.
    if (state == nullptr || !walked.insert(menu).second)
    {
        return;
    }
    for (const id item : state->items)
    {
        const CMenuItemState* itemState = ItemState(item);
        if (itemState == nullptr)
        {
            continue;
        }
        // Items go out depth first: for a top menu A (submenu B, C) then D, the record reads A@0,
        // B@1, C@1, D@0.
        out.push_back(SShownItem{StringText(itemState->title), depth, itemState->separator,
                                 itemState->enabled, itemState->state, itemState->submenu != nullptr,
                                 item == chosen});
        if (itemState->submenu != nullptr)
        {
            RecordItems(itemState->submenu, depth + 1, chosen, walked, out);
        }
    }
}

// One step of a choice: "#n" or an exact title. -1 when it names nothing.
NSInteger FindStep(const CMenuState& menu, const std::string& step)
{
    // "#" followed only by digits is an index: "#2" picks the third item. A lone "#" or "#x" falls
    // through to a title match.
    if (step.size() > 1 && step[0] == '#' &&
        std::all_of(step.begin() + 1, step.end(), [](char c) { return c >= '0' && c <= '9'; }))
    {
        // More than nine digits is rejected before std::stoul, so the conversion cannot overflow.
        if (step.size() > 10)
        {
            return -1;
        }
        const size_t index = std::stoul(step.substr(1));
        return index < menu.items.size() ? static_cast<NSInteger>(index) : -1;
    }
    // Separators are skipped; with two items of the same title, the first one wins.
    for (size_t i = 0; i < menu.items.size(); ++i)
    {
        const CMenuItemState* itemState = ItemState(menu.items[i]);
        if (itemState != nullptr && !itemState->separator && StringText(itemState->title) == step)
        {
            return static_cast<NSInteger>(i);
        }
    }
    return -1;
}

// The item a choice names, when the user could pick it: enabled all the way down, not a separator, and
// holding no submenu itself.
SChosen Resolve(id menu, const std::string& path)
{
    // Walks the path one '/' step at a time: "File/Open" finds "File" in the top menu, goes into
    // its submenu, and there finds "Open", giving depth 1 and a path of both items.
    SChosen chosen;
    size_t begin = 0;
    NSUInteger depth = 0;
    while (true)
    {
        const CMenuState* state = MenuState(menu);
        if (state == nullptr)
        {
            return SChosen();
        }
        const size_t end = path.find('/', begin);
        const std::string step =
            path.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
        const NSInteger index = FindStep(*state, step);
        if (index < 0)
        {
            return SChosen();
        }
        const id item = state->items[static_cast<size_t>(index)];
        const CMenuItemState* itemState = ItemState(item);
        // Any step that is disabled or a separator makes the whole choice name nothing.
        if (itemState == nullptr || !itemState->enabled || itemState->separator)
        {
            return SChosen();
        }
        // Every item passed on the way is kept, so ShowMenuWindows can open each submenu along it.
        chosen.path.push_back(item);
        if (end == std::string::npos)
        {
            // A final step that opens a submenu is not something the user could pick, so nothing
            // is chosen.
            if (itemState->submenu != nullptr)
            {
                return SChosen();
            }
            chosen.item = item;
            chosen.index = index;
            chosen.depth = depth;
            return chosen;
        }
        menu = itemState->submenu;
        begin = end + 1;
        ++depth;
    }
}

// Takes one scripted step; a non-empty step resolves to an item, while an empty step or one that
// names nothing dismisses the menu. With no step left, the user tracks the menu live. The run is
// then recorded and shown, and the choice is applied.
void PerformClickWithFrame(id self, SEL, NSRect frame, id view)
{
    CPopUpCellState* state = CellState(self);
    if (state == nullptr)
    {
        return;
    }
    // The menu and the chosen item stay alive while the action runs, whatever the action does to them.
    id menu = nullptr;
    Assign(menu, state->menu);

    std::optional<std::string> choice;
    {
        SMenuScript& script = Script();
        const std::lock_guard<std::mutex> guard(script.lock);
        // The step is used up even when it names nothing.
        if (!script.choices.empty())
        {
            choice = script.choices.front();
            script.choices.pop_front();
        }
    }
    SChosen chosen;
    bool tracked = false;
    if (choice.has_value() && !choice->empty())
    {
        chosen = Resolve(menu, *choice);
    }
    else if (!choice.has_value() && MenuState(menu) != nullptr && Tracker() == nullptr && OnMainThread() &&
             AnswersByUserInput())
    {
        tracked = true;
        chosen = TrackMenu(menu, MenuCorner(frame, view));
    }
    // The record is made before any action runs, so it holds the menu as it was shown, dismissed
    // runs included.
    auto shown = std::make_unique<SShownMenu>();
    std::set<id> walked;
    RecordItems(menu, 0, chosen.item, walked, shown->items);
    shown->chosenIndex = chosen.index;
    shown->chosenDepth = chosen.depth;
    {
        SMenuScript& script = Script();
        const std::lock_guard<std::mutex> guard(script.lock);
        script.shown.push_back(std::move(shown));
    }
    // Scripted and dismissed runs are still drawn on the main thread with their chosen path; a
    // tracked run has already shown its menu.
    if (OnMainThread() && !tracked)
    {
        ShowMenuWindows(menu, chosen.path, frame, view);
    }

    if (chosen.item != nullptr)
    {
        id item = nullptr;
        Assign(item, chosen.item);
        // Only a choice in the top menu changes the selection; an item in a submenu runs its
        // action and leaves the selection as it was.
        if (chosen.depth == 0)
        {
            if (state->altersState)
            {
                // The previously selected item is switched off before the new one is switched on.
                SetItemField<NSControlStateValue, &CMenuItemState::state>(
                    ItemAtIndex(menu, nullptr, state->selected), nullptr, NSOffState);
                SetItemField<NSControlStateValue, &CMenuItemState::state>(item, nullptr, NSOnState);
            }
            // Stored before the action runs, so the action already sees the new selection.
            state->selected = chosen.index;
        }
        const CMenuItemState* itemState = ItemState(item);
        const id target = itemState != nullptr ? itemState->target : nullptr;
        const SEL action = itemState != nullptr ? itemState->action : nullptr;
        // A target that does not answer the action is skipped; the item is sent as the sender.
        if (target != nullptr && action != nullptr &&
            class_respondsToSelector(object_getClass(target), action))
        {
            ZindelSend<void>(target, action, item);
        }
        Clear(item);
    }
    Clear(menu);
}

} // namespace

void CPopUpCellState::AddMethods(Class cell)
{
    // Registers the cell's selectors on the class built from CPopUpCellState.
    AddMethod(cell, "initTextCell:pullsDown:", ZindelIMP(&InitTextCell));
    AddMethod(cell, "menu", ZindelIMP(&CellMenu));
    AddMethod(cell, "setMenu:", ZindelIMP(&SetCellMenu));
    AddMethod(cell, "pullsDown", ZindelIMP(&CellFlag<&CPopUpCellState::pullsDown>));
    AddMethod(cell, "setPullsDown:", ZindelIMP(&SetCellFlag<&CPopUpCellState::pullsDown>));
    AddMethod(cell, "autoenablesItems", ZindelIMP(&CellFlag<&CPopUpCellState::autoenables>));
    AddMethod(cell, "setAutoenablesItems:", ZindelIMP(&SetCellFlag<&CPopUpCellState::autoenables>));
    AddMethod(cell, "altersStateOfSelectedItem", ZindelIMP(&CellFlag<&CPopUpCellState::altersState>));
    AddMethod(cell, "setAltersStateOfSelectedItem:", ZindelIMP(&SetCellFlag<&CPopUpCellState::altersState>));
    AddMethod(cell, "selectItemAtIndex:", ZindelIMP(&SelectCellItem));
    AddMethod(cell, "indexOfSelectedItem", ZindelIMP(&IndexOfSelectedCellItem));
    AddMethod(cell, "selectedItem", ZindelIMP(&SelectedCellItem));
    AddMethod(cell, "performClickWithFrame:inView:", ZindelIMP(&PerformClickWithFrame));
}

} // namespace Zindel::Platform::AppKit::Menus

using namespace Zindel::Platform::AppKit;

// A null array adds nothing; a null entry becomes an empty step, which dismisses the menu it
// reaches.
void ZindelAppKitScriptMenuChoices(const char* const* choices, NSUInteger count)
{
    if (choices == nullptr)
    {
        return;
    }
    Menus::SMenuScript& script = Menus::Script();
    const std::lock_guard<std::mutex> guard(script.lock);
    for (NSUInteger i = 0; i < count; ++i)
    {
        script.choices.emplace_back(choices[i] != nullptr ? choices[i] : "");
    }
}

// Clears both lists, which ends the life of every title pointer handed out before.
void ZindelAppKitResetMenus()
{
    Menus::SMenuScript& script = Menus::Script();
    const std::lock_guard<std::mutex> guard(script.lock);
    script.choices.clear();
    script.shown.clear();
}

NSUInteger ZindelAppKitShownMenuCount()
{
    Menus::SMenuScript& script = Menus::Script();
    const std::lock_guard<std::mutex> guard(script.lock);
    return script.shown.size();
}

bool ZindelAppKitGetShownMenu(NSUInteger index, ZindelAppKitShownMenu* out)
{
    Menus::SMenuScript& script = Menus::Script();
    const std::lock_guard<std::mutex> guard(script.lock);
    // A null out or an index past the end returns false and leaves *out untouched.
    if (out == nullptr || index >= script.shown.size())
    {
        return false;
    }
    const Menus::SShownMenu& shown = *script.shown[index];
    *out = ZindelAppKitShownMenu{shown.items.size(), shown.chosenIndex, shown.chosenDepth};
    return true;
}

bool ZindelAppKitGetShownMenuItem(NSUInteger menuIndex, NSUInteger itemIndex, ZindelAppKitShownMenuItem* out)
{
    Menus::SMenuScript& script = Menus::Script();
    const std::lock_guard<std::mutex> guard(script.lock);
    if (out == nullptr || menuIndex >= script.shown.size() ||
        itemIndex >= script.shown[menuIndex]->items.size())
    {
        return false;
    }
    const Menus::SShownItem& item = script.shown[menuIndex]->items[itemIndex];
    *out = ZindelAppKitShownMenuItem{item.title.c_str(), item.depth,      item.separator, item.enabled,
                                     item.state,         item.hasSubmenu, item.chosen};
    return true;
}
