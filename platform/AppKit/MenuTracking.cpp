// A menu that waits for the user: its window runs modally while the tracker follows the pointer and the
// keys over its rows, opens and closes submenus, and ends the run with the user's choice or without one.
#include "platform/AppKit/AppKitPrivate.h"
#include "platform/AppKit/MenuPrivate.h"
#include "platform/AppKit/NSApplication.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Zindel::Platform::AppKit::Menus
{

// The menu that waits for the user's click; one at a time, on the main thread.
CMenuTracker*& Tracker()
{
    static CMenuTracker* tracker = nullptr;
    return tracker;
}

namespace
{

constexpr unsigned short kReturnKeyCode = 36;
constexpr unsigned short kEnterKeyCode = 76;
constexpr unsigned short kUpKeyCode = 126;
constexpr unsigned short kDownKeyCode = 125;

} // namespace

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

SChosen TrackMenu(id menu, NSPoint corner)
{
    return CMenuTracker(menu, corner).Run();
}

namespace
{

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

} // namespace

void AddMenuRowTrackingMethods(Class row)
{
    AddMethod(row, "mouseDown:", ZindelIMP(&PressMenuRow));
    AddMethod(row, "mouseEntered:", ZindelIMP(&EnterMenuRow));
    AddMethod(row, "mouseExited:", ZindelIMP(&ExitMenuRow));
    AddMethod(row, "keyDown:", ZindelIMP(&MenuRowKeyDown));
}

} // namespace Zindel::Platform::AppKit::Menus

namespace Zindel::Platform::AppKit
{

void NoteClickOutsideModal()
{
    if (Menus::Tracker() != nullptr)
    {
        Menus::Tracker()->Cancel();
    }
}

} // namespace Zindel::Platform::AppKit
