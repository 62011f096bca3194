// NSMenu, NSMenuItem and NSPopUpButtonCell: menus of items with targets, actions, check states and
// submenus, and pop-ups that take their choice from a test script or from the user's clicks and record
// what they showed.
#include "platform/AppKit/NSMenu.h"
#include "platform/AppKit/AppKitPrivate.h"
#include "platform/AppKit/ControlLook.h"
#include "platform/AppKit/NSApplication.h"
#include "platform/AppKit/NSTrackingArea.h"
#include "platform/AppKit/NSWindow.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <set>

namespace Zindel::Platform::AppKit
{

namespace
{

struct CMenuState
{
    static constexpr const char* kClassName = "NSMenu";
    static constexpr const char* kSuperclassName = nullptr;
    static void AddMethods(Class cls);

    CMenuState() = default;
    CMenuState(const CMenuState&) = delete;
    CMenuState& operator=(const CMenuState&) = delete;
    ~CMenuState();

    id title = nullptr;
    // Retained, in order.
    std::vector<id> items;
    bool autoenables = true;
    CAnsweredArray itemArray;
};

struct CMenuItemState
{
    static constexpr const char* kClassName = "NSMenuItem";
    static constexpr const char* kSuperclassName = nullptr;
    static void AddMethods(Class cls);

    CMenuItemState() = default;
    CMenuItemState(const CMenuItemState&) = delete;
    CMenuItemState& operator=(const CMenuItemState&) = delete;
    ~CMenuItemState()
    {
        Clear(title);
        Clear(keyEquivalent);
        Clear(submenu);
    }

    id title = nullptr;
    id keyEquivalent = nullptr;
    SEL action = nullptr;
    // Not retained.
    id target = nullptr;
    bool enabled = true;
    NSControlStateValue state = NSOffState;
    NSInteger tag = 0;
    // Retained.
    id submenu = nullptr;
    // The menu that holds the item; not retained (the menu retains the item).
    id menu = nullptr;
    bool separator = false;
};

struct CPopUpCellState
{
    static constexpr const char* kClassName = "NSPopUpButtonCell";
    static constexpr const char* kSuperclassName = nullptr;
    static void AddMethods(Class cls);

    CPopUpCellState() = default;
    CPopUpCellState(const CPopUpCellState&) = delete;
    CPopUpCellState& operator=(const CPopUpCellState&) = delete;
    ~CPopUpCellState() { Clear(menu); }

    id menu = nullptr;
    bool pullsDown = false;
    bool autoenables = true;
    bool altersState = true;
    NSInteger selected = -1;
};

CMenuState* MenuState(id menu)
{
    return GetState<CMenuState>(menu);
}

CMenuItemState* ItemState(id item)
{
    return GetState<CMenuItemState>(item);
}

CPopUpCellState* CellState(id cell)
{
    return GetState<CPopUpCellState>(cell);
}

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

// A copy of the string; nil or a non-string gives "".
void SetText(id& slot, id string)
{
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

void InsertItem(id self, SEL, id item, NSInteger index)
{
    CMenuState* state = MenuState(self);
    CMenuItemState* itemState = ItemState(item);
    if (state == nullptr || itemState == nullptr || itemState->menu != nullptr || index < 0 ||
        static_cast<size_t>(index) > state->items.size())
    {
        return;
    }
    CFRetain(item);
    state->items.insert(state->items.begin() + index, item);
    itemState->menu = self;
    state->itemArray.Changed();
}

void AddItem(id self, SEL op, id item)
{
    const CMenuState* state = MenuState(self);
    if (state != nullptr)
    {
        InsertItem(self, op, item, static_cast<NSInteger>(state->items.size()));
    }
}

id NewItem(id title, SEL action, id keyEquivalent)
{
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
    while (const CMenuState* state = MenuState(self))
    {
        if (state->items.empty())
        {
            return;
        }
        RemoveItemAtIndex(self, op, static_cast<NSInteger>(state->items.size()) - 1);
    }
}

NSInteger NumberOfItems(id self, SEL)
{
    const CMenuState* state = MenuState(self);
    return state != nullptr ? static_cast<NSInteger>(state->items.size()) : 0;
}

id ItemAtIndex(id self, SEL, NSInteger index)
{
    const CMenuState* state = MenuState(self);
    if (state == nullptr || index < 0 || static_cast<size_t>(index) >= state->items.size())
    {
        return nullptr;
    }
    return state->items[static_cast<size_t>(index)];
}

NSInteger IndexOfItem(id self, SEL, id item)
{
    const CMenuState* state = MenuState(self);
    if (state == nullptr || item == nullptr)
    {
        return -1;
    }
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

void SetSubmenuForItem(id, SEL, id submenu, id item)
{
    SetItemSubmenu(item, Sel("setSubmenu:"), submenu);
}

// Items

id InitItemWithTitle(id self, SEL, id title, SEL action, id keyEquivalent)
{
    if (CMenuItemState* state = ItemState(self))
    {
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
    const id item = NewItem(nullptr, nullptr, nullptr);
    if (CMenuItemState* state = ItemState(item))
    {
        state->separator = true;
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
    return state != nullptr ? state->*Field : T();
}

template <class T, T CMenuItemState::*Field>
void SetItemField(id self, SEL, T value)
{
    if (CMenuItemState* state = ItemState(self))
    {
        state->*Field = value;
    }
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
    if (state == nullptr || (submenu != nullptr && MenuState(submenu) == nullptr))
    {
        return;
    }
    Assign(state->submenu, submenu);
}

// Pop-up button cells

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

void SetCellMenu(id self, SEL, id menu)
{
    CPopUpCellState* state = CellState(self);
    if (state == nullptr || (menu != nullptr && MenuState(menu) == nullptr))
    {
        return;
    }
    Assign(state->menu, menu);
    state->selected = -1;
}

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

void SelectCellItem(id self, SEL, NSInteger index)
{
    if (CPopUpCellState* state = CellState(self))
    {
        const NSInteger count = NumberOfItems(state->menu, nullptr);
        state->selected = index >= 0 && index < count ? index : -1;
    }
}

NSInteger IndexOfSelectedCellItem(id self, SEL)
{
    const CPopUpCellState* state = CellState(self);
    if (state == nullptr || state->selected >= NumberOfItems(state->menu, nullptr))
    {
        return -1;
    }
    return state->selected;
}

id SelectedCellItem(id self, SEL op)
{
    const CPopUpCellState* state = CellState(self);
    return state != nullptr ? ItemAtIndex(state->menu, nullptr, IndexOfSelectedCellItem(self, op)) : nullptr;
}

// The script and the record; tests may feed them from another thread than the one that shows menus.

struct SShownItem
{
    std::string title;
    NSUInteger depth;
    bool separator;
    bool enabled;
    NSControlStateValue state;
    bool hasSubmenu;
    bool chosen;
};

struct SShownMenu
{
    std::vector<SShownItem> items;
    NSInteger chosenIndex = -1;
    NSUInteger chosenDepth = 0;
};

struct SMenuScript
{
    std::mutex lock;
    // Empty: dismiss.
    std::deque<std::string> choices;
    std::vector<std::unique_ptr<SShownMenu>> shown;
};

SMenuScript& Script()
{
    static SMenuScript* const script = new SMenuScript();
    return *script;
}

// Items of a menu and of its submenus, each submenu once (a menu that holds itself is not walked again);
// `chosen` is marked.
void RecordItems(id menu, NSUInteger depth, id chosen, std::set<id>& walked, std::vector<SShownItem>& out)
{
    const CMenuState* state = MenuState(menu);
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
    if (step.size() > 1 && step[0] == '#' &&
        std::all_of(step.begin() + 1, step.end(), [](char c) { return c >= '0' && c <= '9'; }))
    {
        if (step.size() > 10)
        {
            return -1;
        }
        const size_t index = std::stoul(step.substr(1));
        return index < menu.items.size() ? static_cast<NSInteger>(index) : -1;
    }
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

struct SChosen
{
    id item = nullptr;
    NSInteger index = -1;
    NSUInteger depth = 0;
    // The items from the top menu down: those that open the submenus on the way, then the chosen one.
    std::vector<id> path;
};

// The item a choice names, when the user could pick it: enabled all the way down, not a separator, and
// holding no submenu itself.
SChosen Resolve(id menu, const std::string& path)
{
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
        if (itemState == nullptr || !itemState->enabled || itemState->separator)
        {
            return SChosen();
        }
        chosen.path.push_back(item);
        if (end == std::string::npos)
        {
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

// One row of a menu shown as a window.
struct CMenuRowState
{
    static constexpr const char* kClassName = "ZindelMenuRowView";
    static constexpr const char* kSuperclassName = "NSView";
    static void AddMethods(Class cls);

    std::string title;
    bool separator = false;
    bool enabled = true;
    bool checked = false;
    bool submenu = false;
    bool chosen = false;
    // The item the row shows; its menu keeps it.
    id item = nullptr;
};

constexpr CGFloat kMenuRowHeight = 20;
// Above the first row and below the last.
constexpr CGFloat kMenuMargin = 4;
constexpr CGFloat kMenuSeparatorHeight = 9;
// The check mark's column at the left and the submenu arrow's at the right.
constexpr CGFloat kMenuColumn = 20;

// A separator is a line across; an item its title, a check mark before it when checked and an arrow after
// it when it opens a submenu, grey when disabled, on the mark colour when it is the one chosen.
void DrawMenuRow(id self, SEL, NSRect)
{
    using namespace Look;
    const CMenuRowState* row = GetState<CMenuRowState>(self);
    const CGContextRef port = CurrentPort();
    if (row == nullptr || port == nullptr)
    {
        return;
    }
    const CUpright upright(port, self);
    const NSSize size = upright.Size();
    if (row->separator)
    {
        FillRect(port, NSRect{{4, std::floor(size.height / 2)}, {std::max(0.0, size.width - 8), 1}},
                 kSeparator);
        return;
    }
    const SColor text = row->chosen ? kFieldBackground : row->enabled ? kText : kDisabledText;
    if (row->chosen)
    {
        FillRect(port, NSRect{{0, 0}, size}, kAccent);
    }
    if (row->checked)
    {
        StrokeLines(port, {{6, 10}, {9, 7}, {14, 13}}, text, 2);
    }
    if (row->submenu)
    {
        const CGFloat x = size.width - kMenuColumn / 2;
        FillTriangle(port, {x - 2, size.height / 2 + 4}, {x - 2, size.height / 2 - 4},
                     {x + 3, size.height / 2}, text);
    }
    const CFTypeRef font = CopyFont(nullptr);
    DrawLineIn(port, row->title, font,
               NSRect{{kMenuColumn - kTextInset, 0},
                      {std::max(0.0, size.width - 2 * kMenuColumn + kTextInset), size.height}},
               text, EAlign::Left);
    if (font != nullptr)
    {
        CFRelease(font);
    }
}

// One menu's window: a row per item between margins, `marked` on the mark colour. `markedTop` gets that
// row's top, from the window's top.
std::unique_ptr<CModalPanel> NewMenuPanel(id menu, const std::string& title, id marked, CGFloat& markedTop)
{
    const CMenuState* state = MenuState(menu);
    const CFTypeRef font = Look::CopyFont(nullptr);
    CGFloat width = 120;
    CGFloat height = 2 * kMenuMargin;
    for (const id item : state->items)
    {
        const CMenuItemState* itemState = ItemState(item);
        if (itemState == nullptr)
        {
            continue;
        }
        width = std::max(width, std::ceil(Look::MeasureLine(StringText(itemState->title), font).width) +
                                    2 * kMenuColumn);
        height += itemState->separator ? kMenuSeparatorHeight : kMenuRowHeight;
    }
    if (font != nullptr)
    {
        CFRelease(font);
    }
    auto panel = std::make_unique<CModalPanel>(NSBorderlessWindowMask, title, NSSize{width, height});
    SetWindowRole(panel->Window(), EWindowRole::Menu);
    CGFloat top = kMenuMargin;
    for (const id item : state->items)
    {
        const CMenuItemState* itemState = ItemState(item);
        if (itemState == nullptr)
        {
            continue;
        }
        const id row =
            ZindelSend<id>(ZindelSend<id>(GetStateClass<CMenuRowState>(), Sel("alloc")), Sel("init"));
        if (CMenuRowState* rowState = GetState<CMenuRowState>(row))
        {
            *rowState = CMenuRowState{StringText(itemState->title),
                                      itemState->separator,
                                      itemState->enabled,
                                      itemState->state == NSOnState,
                                      itemState->submenu != nullptr,
                                      item == marked,
                                      item};
        }
        if (item == marked)
        {
            markedTop = top;
        }
        const CGFloat rowHeight = itemState->separator ? kMenuSeparatorHeight : kMenuRowHeight;
        panel->AddView(row, NSRect{{0, top}, {width, rowHeight}});
        // The pointer coming onto a row highlights it while a menu waits for the user.
        const id area =
            ZindelSend<id>(ZindelSend<id>(Classes().trackingArea, Sel("alloc")),
                           Sel("initWithRect:options:owner:userInfo:"), NSRect{},
                           (NSTrackingAreaOptions)(NSTrackingMouseEnteredAndExited | NSTrackingActiveAlways |
                                                   NSTrackingInVisibleRect),
                           row, (id) nullptr);
        ZindelSend<void>(row, Sel("addTrackingArea:"), area);
        CFRelease(area);
        CFRelease(row);
        top += rowHeight;
    }
    return panel;
}

// Where a menu popped up from the frame in the view shows its top-left corner: below the frame, on the
// screen.
NSPoint MenuCorner(NSRect frame, id view)
{
    const id window = ZindelSend<id>(view, Sel("window"));
    if (window == nullptr)
    {
        return NSPoint{100, 500};
    }
    const NSRect base = ZindelSend<NSRect>(view, Sel("convertRect:toView:"), frame, (id) nullptr);
    return ZindelSend<NSPoint>(window, Sel("convertBaseToScreen:"), base.origin);
}

// Where a submenu's window shows its top-left corner, its top at the height given: beside its menu's
// window on the side the menus went so far (the right, unless that menu opened to the left of the one
// before it, given or nil), or on the other side where it would leave the screen and fits there.
NSPoint SubmenuCorner(id outerWindow, id menuWindow, id submenuWindow, CGFloat top)
{
    const NSRect menu = ZindelSend<NSRect>(menuWindow, Sel("frame"));
    const CGFloat width = ZindelSend<NSRect>(submenuWindow, Sel("frame")).size.width;
    const NSRect screen = ScreenFrame();
    const CGFloat right = menu.origin.x + menu.size.width;
    const CGFloat left = menu.origin.x - width;
    const bool fitsRight = right + width <= screen.origin.x + screen.size.width;
    const bool fitsLeft = left >= screen.origin.x;
    const bool wentLeft =
        outerWindow != nullptr && menu.origin.x < ZindelSend<NSRect>(outerWindow, Sel("frame")).origin.x;
    const bool toLeft = wentLeft ? fitsLeft || !fitsRight : !fitsRight && fitsLeft;
    return NSPoint{toLeft ? left : right, top};
}

// The title of a submenu's window: its own, else that of the item that opens it.
std::string SubmenuTitle(id submenu, const CMenuItemState& opener)
{
    std::string title = StringText(MenuState(submenu) != nullptr ? MenuState(submenu)->title : nullptr);
    return title.empty() ? StringText(opener.title) : title;
}

// While the pop-up runs, its menu is a window below the frame it was popped up from, one row per item;
// when the choice lies in a submenu, each submenu on the way is a window beside the item that opens it,
// its first row level with that item. The items on the way and the chosen one are marked. The modal hook
// is called with each window as it is shown, the top menu's first; they close from the innermost out.
void ShowMenuWindows(id menu, const std::vector<id>& path, NSRect frame, id view)
{
    if (MenuState(menu) == nullptr)
    {
        return;
    }
    NSPoint corner = MenuCorner(frame, view);
    std::vector<std::unique_ptr<CModalPanel>> shown;
    id current = menu;
    std::string title = StringText(MenuState(menu)->title);
    for (size_t depth = 0; MenuState(current) != nullptr; ++depth)
    {
        const id marked = depth < path.size() ? path[depth] : nullptr;
        CGFloat markedTop = 0;
        shown.push_back(NewMenuPanel(current, title, marked, markedTop));
        if (depth > 0)
        {
            corner = SubmenuCorner(depth > 1 ? shown[depth - 2]->Window() : nullptr,
                                   shown[depth - 1]->Window(), shown.back()->Window(), corner.y);
        }
        shown.back()->Show(&corner);
        const CMenuItemState* markedState = ItemState(marked);
        if (markedState == nullptr || markedState->submenu == nullptr || depth + 1 >= path.size())
        {
            break;
        }
        const NSRect beside = ZindelSend<NSRect>(shown.back()->Window(), Sel("frame"));
        corner.y = beside.origin.y + beside.size.height - markedTop + kMenuMargin;
        current = markedState->submenu;
        title = SubmenuTitle(current, *markedState);
    }
    while (!shown.empty())
    {
        shown.pop_back();
    }
}

class CMenuTracker;

// The menu that waits for the user's click; one at a time, on the main thread.
CMenuTracker*& Tracker()
{
    static CMenuTracker* tracker = nullptr;
    return tracker;
}

constexpr unsigned short kReturnKeyCode = 36;
constexpr unsigned short kEnterKeyCode = 76;
constexpr unsigned short kUpKeyCode = 126;
constexpr unsigned short kDownKeyCode = 125;

// A menu that waits for the user: its window runs modally. The row under the pointer is highlighted, and
// an item that opens a submenu shows that submenu's window beside it (closing deeper ones) when the
// pointer comes onto it or presses it. A press on another enabled item chooses it; Return chooses the
// highlighted one (or opens its submenu), Up and Down move the highlight in the innermost menu shown, and
// Escape or a press outside the menus ends the run without a choice.
class CMenuTracker
{
public:
    CMenuTracker(id menu, NSPoint corner) : m_top(menu), m_corner(corner) {}
    CMenuTracker(const CMenuTracker&) = delete;
    CMenuTracker& operator=(const CMenuTracker&) = delete;

    SChosen Run()
    {
        CGFloat markedTop = 0;
        m_menus.push_back(m_top);
        m_panels.push_back(NewMenuPanel(m_top, StringText(MenuState(m_top)->title), nullptr, markedTop));
        // The keys reach the rows, which hand them to the tracker; those it has no use for go on to the
        // window (Escape cancels the run there).
        const id rows = Rows(m_panels.front()->Window());
        if (rows != nullptr && ZindelSend<NSUInteger>(rows, Sel("count")) > 0)
        {
            ZindelSend<BOOL>(m_panels.front()->Window(), Sel("makeFirstResponder:"),
                             ZindelSend<id>(rows, Sel("objectAtIndex:"), (NSUInteger)0));
        }
        Tracker() = this;
        m_panels.front()->RunModal(&m_corner);
        Tracker() = nullptr;
        // From the innermost out.
        while (!m_panels.empty())
        {
            m_panels.pop_back();
        }
        return m_chosen;
    }

    void Press(id row)
    {
        const size_t depth = DepthOf(row);
        const CMenuItemState* itemState = Selectable(row);
        if (depth == m_panels.size() || itemState == nullptr)
        {
            return;
        }
        if (itemState->submenu != nullptr)
        {
            Open(row, depth);
            return;
        }
        CloseBelow(depth);
        Mark(m_panels[depth]->Window(), row);
        const CMenuRowState* rowState = GetState<CMenuRowState>(row);
        const std::vector<id>& items = MenuState(m_menus[depth])->items;
        m_chosen.item = rowState->item;
        m_chosen.index = std::find(items.begin(), items.end(), rowState->item) - items.begin();
        m_chosen.depth = depth;
        m_chosen.path = m_opened;
        m_chosen.path.push_back(rowState->item);
        Stop(NSModalResponseStop);
    }

    // The pointer came onto a row: it is highlighted (a separator or a disabled item is not) and what it
    // opens is shown; a submenu opened by another row of its menu closes.
    void Enter(id row)
    {
        const size_t depth = DepthOf(row);
        if (depth == m_panels.size())
        {
            return;
        }
        const CMenuItemState* itemState = Selectable(row);
        if (itemState != nullptr && itemState->submenu != nullptr)
        {
            Open(row, depth);
            return;
        }
        CloseBelow(depth);
        Mark(m_panels[depth]->Window(), itemState != nullptr ? row : nullptr);
    }

    // The pointer left a row: its highlight goes, unless the submenu it opened stays shown.
    void Exit(id row)
    {
        const size_t depth = DepthOf(row);
        const CMenuRowState* rowState = GetState<CMenuRowState>(row);
        if (depth == m_panels.size() || rowState == nullptr || !rowState->chosen ||
            (depth < m_opened.size() && m_opened[depth] == rowState->item))
        {
            return;
        }
        Mark(m_panels[depth]->Window(), nullptr);
    }

    // True when the key was the tracker's.
    bool Key(unsigned short keyCode)
    {
        if (keyCode == kReturnKeyCode || keyCode == kEnterKeyCode)
        {
            // The highlight of the innermost menu that has one.
            for (size_t depth = m_panels.size(); depth-- > 0;)
            {
                if (const id row = Marked(m_panels[depth]->Window()))
                {
                    Press(row);
                    break;
                }
            }
            return true;
        }
        if (keyCode == kUpKeyCode || keyCode == kDownKeyCode)
        {
            Step(keyCode == kDownKeyCode ? 1 : -1);
            return true;
        }
        return false;
    }

    void Cancel() { Stop(NSModalResponseAbort); }

private:
    static id Rows(id window)
    {
        return ZindelSend<id>(ZindelSend<id>(window, Sel("contentView")), Sel("subviews"));
    }

    static id Marked(id window)
    {
        const id rows = Rows(window);
        const NSUInteger count = rows != nullptr ? ZindelSend<NSUInteger>(rows, Sel("count")) : 0;
        for (NSUInteger i = 0; i < count; ++i)
        {
            const id row = ZindelSend<id>(rows, Sel("objectAtIndex:"), i);
            const CMenuRowState* rowState = GetState<CMenuRowState>(row);
            if (rowState != nullptr && rowState->chosen)
            {
                return row;
            }
        }
        return nullptr;
    }

    // The row's item when the user can choose it or open its submenu; null for a separator or a disabled
    // item.
    static const CMenuItemState* Selectable(id row)
    {
        const CMenuRowState* rowState = GetState<CMenuRowState>(row);
        const CMenuItemState* itemState = rowState != nullptr ? ItemState(rowState->item) : nullptr;
        return itemState != nullptr && !itemState->separator && itemState->enabled ? itemState : nullptr;
    }

    // The depth of the menu whose window holds the row; the count of menus shown for none.
    size_t DepthOf(id row) const
    {
        const id window = ZindelSend<id>(row, Sel("window"));
        size_t depth = 0;
        while (depth < m_panels.size() && m_panels[depth]->Window() != window)
        {
            ++depth;
        }
        return depth;
    }

    // Closes the submenus deeper than the menu at the depth.
    void CloseBelow(size_t depth)
    {
        while (m_panels.size() > depth + 1)
        {
            m_panels.pop_back();
            m_menus.pop_back();
        }
        m_opened.resize(std::min(m_opened.size(), depth));
    }

    // Shows the submenu of the row's item beside it, its first row level with the row, unless it is shown
    // already.
    void Open(id row, size_t depth)
    {
        const CMenuRowState* rowState = GetState<CMenuRowState>(row);
        const CMenuItemState* itemState = ItemState(rowState->item);
        const id window = m_panels[depth]->Window();
        Mark(window, row);
        if (depth < m_opened.size() && m_opened[depth] == rowState->item && m_panels.size() > depth + 1)
        {
            return;
        }
        CloseBelow(depth);
        if (MenuState(itemState->submenu) == nullptr)
        {
            return;
        }
        m_opened.push_back(rowState->item);
        const NSRect beside = ZindelSend<NSRect>(window, Sel("frame"));
        const NSRect rowFrame = ZindelSend<NSRect>(row, Sel("frame"));
        CGFloat markedTop = 0;
        m_menus.push_back(itemState->submenu);
        m_panels.push_back(NewMenuPanel(itemState->submenu, SubmenuTitle(itemState->submenu, *itemState),
                                        nullptr, markedTop));
        const NSPoint corner = SubmenuCorner(
            depth > 0 ? m_panels[depth - 1]->Window() : nullptr, window, m_panels.back()->Window(),
            beside.origin.y + rowFrame.origin.y + rowFrame.size.height + kMenuMargin);
        m_panels.back()->Show(&corner);
    }

    // Moves the highlight of the innermost menu to the next (or previous) row the user can choose, from
    // the first (or last) when it has none; a submenu the new row opens is not shown until Return.
    void Step(int direction)
    {
        const size_t depth = m_panels.size() - 1;
        const id window = m_panels[depth]->Window();
        const id rows = Rows(window);
        const auto count =
            static_cast<long>(rows != nullptr ? ZindelSend<NSUInteger>(rows, Sel("count")) : 0);
        const id marked = Marked(window);
        long at = direction > 0 ? -1 : count;
        for (long i = 0; i < count; ++i)
        {
            if (ZindelSend<id>(rows, Sel("objectAtIndex:"), (NSUInteger)i) == marked)
            {
                at = i;
            }
        }
        for (long i = at + direction; i >= 0 && i < count; i += direction)
        {
            const id row = ZindelSend<id>(rows, Sel("objectAtIndex:"), (NSUInteger)i);
            if (Selectable(row) != nullptr)
            {
                Mark(window, row);
                return;
            }
        }
    }

    // The row given is the one marked in its window; none for null.
    static void Mark(id window, id marked)
    {
        const id rows = Rows(window);
        const NSUInteger count = rows != nullptr ? ZindelSend<NSUInteger>(rows, Sel("count")) : 0;
        for (NSUInteger i = 0; i < count; ++i)
        {
            const id row = ZindelSend<id>(rows, Sel("objectAtIndex:"), i);
            CMenuRowState* rowState = GetState<CMenuRowState>(row);
            if (rowState != nullptr && rowState->chosen != (row == marked))
            {
                rowState->chosen = row == marked;
                ZindelSend<void>(row, Sel("setNeedsDisplay:"), (BOOL)YES);
            }
        }
    }

    void Stop(NSModalResponse response)
    {
        if (!m_panels.empty() && ZindelSend<id>(NSApp, Sel("modalWindow")) == m_panels.front()->Window())
        {
            ZindelSend<void>(NSApp, Sel("stopModalWithCode:"), response);
        }
    }

    id m_top;
    NSPoint m_corner;
    // Top menu first; m_opened holds the item that opened each submenu shown.
    std::vector<id> m_menus;
    std::vector<std::unique_ptr<CModalPanel>> m_panels;
    std::vector<id> m_opened;
    SChosen m_chosen;
};

void PressMenuRow(id self, SEL op, id event)
{
    if (Tracker() != nullptr)
    {
        Tracker()->Press(self);
        return;
    }
    const objc_super super{self, Classes().view};
    ZindelSendSuper<void>(&super, op, event);
}

void EnterMenuRow(id self, SEL, id)
{
    if (Tracker() != nullptr)
    {
        Tracker()->Enter(self);
    }
}

void ExitMenuRow(id self, SEL, id)
{
    if (Tracker() != nullptr)
    {
        Tracker()->Exit(self);
    }
}

void MenuRowKeyDown(id self, SEL op, id event)
{
    if (Tracker() != nullptr && Tracker()->Key(ZindelSend<unsigned short>(event, Sel("keyCode"))))
    {
        return;
    }
    const objc_super super{self, Classes().view};
    ZindelSendSuper<void>(&super, op, event);
}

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
        chosen = CMenuTracker(menu, MenuCorner(frame, view)).Run();
    }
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
    if (OnMainThread() && !tracked)
    {
        ShowMenuWindows(menu, chosen.path, frame, view);
    }

    if (chosen.item != nullptr)
    {
        id item = nullptr;
        Assign(item, chosen.item);
        if (chosen.depth == 0)
        {
            if (state->altersState)
            {
                SetItemField<NSControlStateValue, &CMenuItemState::state>(
                    ItemAtIndex(menu, nullptr, state->selected), nullptr, NSOffState);
                SetItemField<NSControlStateValue, &CMenuItemState::state>(item, nullptr, NSOnState);
            }
            state->selected = chosen.index;
        }
        const CMenuItemState* itemState = ItemState(item);
        const id target = itemState != nullptr ? itemState->target : nullptr;
        const SEL action = itemState != nullptr ? itemState->action : nullptr;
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

void CMenuRowState::AddMethods(Class cls)
{
    AddMethod(cls, "drawRect:", ZindelIMP(&DrawMenuRow));
    AddMethod(cls, "mouseDown:", ZindelIMP(&PressMenuRow));
    AddMethod(cls, "mouseEntered:", ZindelIMP(&EnterMenuRow));
    AddMethod(cls, "mouseExited:", ZindelIMP(&ExitMenuRow));
    AddMethod(cls, "keyDown:", ZindelIMP(&MenuRowKeyDown));
}

void NoteClickOutsideModal()
{
    if (Tracker() != nullptr)
    {
        Tracker()->Cancel();
    }
}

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

void CPopUpCellState::AddMethods(Class cell)
{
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

void BuildMenuClasses(SClasses& classes)
{
    GetStateClass<CMenuRowState>();
    classes.menu = GetStateClass<CMenuState>();
    classes.menuItem = GetStateClass<CMenuItemState>();
    classes.popUpButtonCell = GetStateClass<CPopUpCellState>();
}

} // namespace Zindel::Platform::AppKit

using namespace Zindel::Platform::AppKit;

void ZindelAppKitScriptMenuChoices(const char* const* choices, NSUInteger count)
{
    if (choices == nullptr)
    {
        return;
    }
    SMenuScript& script = Script();
    const std::lock_guard<std::mutex> guard(script.lock);
    for (NSUInteger i = 0; i < count; ++i)
    {
        script.choices.emplace_back(choices[i] != nullptr ? choices[i] : "");
    }
}

void ZindelAppKitResetMenus()
{
    SMenuScript& script = Script();
    const std::lock_guard<std::mutex> guard(script.lock);
    script.choices.clear();
    script.shown.clear();
}

NSUInteger ZindelAppKitShownMenuCount()
{
    SMenuScript& script = Script();
    const std::lock_guard<std::mutex> guard(script.lock);
    return script.shown.size();
}

bool ZindelAppKitGetShownMenu(NSUInteger index, ZindelAppKitShownMenu* out)
{
    SMenuScript& script = Script();
    const std::lock_guard<std::mutex> guard(script.lock);
    if (out == nullptr || index >= script.shown.size())
    {
        return false;
    }
    const SShownMenu& shown = *script.shown[index];
    *out = ZindelAppKitShownMenu{shown.items.size(), shown.chosenIndex, shown.chosenDepth};
    return true;
}

bool ZindelAppKitGetShownMenuItem(NSUInteger menuIndex, NSUInteger itemIndex, ZindelAppKitShownMenuItem* out)
{
    SMenuScript& script = Script();
    const std::lock_guard<std::mutex> guard(script.lock);
    if (out == nullptr || menuIndex >= script.shown.size() ||
        itemIndex >= script.shown[menuIndex]->items.size())
    {
        return false;
    }
    const SShownItem& item = script.shown[menuIndex]->items[itemIndex];
    *out = ZindelAppKitShownMenuItem{item.title.c_str(), item.depth,      item.separator, item.enabled,
                                     item.state,         item.hasSubmenu, item.chosen};
    return true;
}
