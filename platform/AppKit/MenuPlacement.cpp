// Where menus shown as windows stand: a pop-up's menu below what it popped up from, a submenu beside the
// menu it opens from, and the windows of the menus a scripted choice goes through.
#include "platform/AppKit/AppKitPrivate.h"
#include "platform/AppKit/MenuPrivate.h"

#include <memory>
#include <string>
#include <vector>

namespace Zindel::Platform::AppKit::Menus
{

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

} // namespace Zindel::Platform::AppKit::Menus
