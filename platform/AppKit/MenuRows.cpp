// The rows of a menu shown as a window: how a row draws its item, and the window that lays out a row per
// item.
#include "platform/AppKit/AppKitPrivate.h"
#include "platform/AppKit/ControlLook.h"
#include "platform/AppKit/MenuPrivate.h"
#include "platform/AppKit/NSTrackingArea.h"
#include "platform/AppKit/NSWindow.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace Zindel::Platform::AppKit::Menus
{

namespace
{

constexpr CGFloat kMenuRowHeight = 20;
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

} // namespace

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

void CMenuRowState::AddMethods(Class cls)
{
    AddMethod(cls, "drawRect:", ZindelIMP(&DrawMenuRow));
    AddMenuRowTrackingMethods(cls);
}

} // namespace Zindel::Platform::AppKit::Menus
