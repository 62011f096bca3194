// NSPopUpButton: a button over a pop-up button cell, whose menu holds its items and selection.
#include "platform/AppKit/NSPopUpButton.h"
#include "platform/AppKit/AppKitPrivate.h"
#include "platform/AppKit/ControlLook.h"

#include <algorithm>
#include <cmath>

namespace Zindel::Platform::AppKit
{

namespace
{

struct CPopUpButtonState
{
    static constexpr const char* kClassName = "NSPopUpButton";
    static constexpr const char* kSuperclassName = "NSButton";
    static void AddMethods(Class cls);

    CPopUpButtonState() = default;
    CPopUpButtonState(const CPopUpButtonState&) = delete;
    CPopUpButtonState& operator=(const CPopUpButtonState&) = delete;
    ~CPopUpButtonState()
    {
        Clear(cell);
        Clear(shownTitle);
        Clear(emptyTitle);
    }

    // Retained; made on first use.
    id cell = nullptr;
    // Retained: the title the button shows.
    id shownTitle = nullptr;
    // A "" string kept for ItemTitle to answer when an item gives no title.
    id emptyTitle = nullptr;
};

CPopUpButtonState* PopUpState(id button)
{
    return GetState<CPopUpButtonState>(button);
}

id PopUpCell(id self)
{
    CPopUpButtonState* state = PopUpState(self);
    if (state == nullptr)
    {
        return nullptr;
    }
    // The cell is made on first use with an empty title and pullsDown NO. Every forwarding method
    // below reaches the cell through here.
    if (state->cell == nullptr)
    {
        const id empty = NewString("");
        state->cell = ZindelSend<id>(ZindelSend<id>(Classes().popUpButtonCell, Sel("alloc")),
                                     Sel("initTextCell:pullsDown:"), empty, (BOOL)NO);
        CFRelease(empty);
    }
    return state->cell;
}

id Cell(id self, SEL)
{
    return PopUpCell(self);
}

id Menu(id self)
{
    return ZindelSend<id>(PopUpCell(self), Sel("menu"));
}

// The method's own selector is forwarded, so it serves every getter that has the same name on the
// cell.
id CellAnswer(id self, SEL op)
{
    return ZindelSend<id>(PopUpCell(self), op);
}

// The same forwarding applies to BOOL getters and, below, to the BOOL setters.
BOOL CellBool(id self, SEL op)
{
    return ZindelSend<BOOL>(PopUpCell(self), op);
}

void SetCellBool(id self, SEL op, BOOL value)
{
    ZindelSend<void>(PopUpCell(self), op, value);
}

NSInteger NumberOfItems(id self, SEL)
{
    return ZindelSend<NSInteger>(Menu(self), Sel("numberOfItems"));
}

id ItemAtIndex(id self, SEL, NSInteger index)
{
    return ZindelSend<id>(Menu(self), Sel("itemAtIndex:"), index);
}

NSInteger IndexOfSelectedItem(id self, SEL)
{
    const id cell = PopUpCell(self);
    // With no cell, for a non-pop-up receiver, the answer is -1, which is the same as no
    // selection.
    return cell != nullptr ? ZindelSend<NSInteger>(cell, Sel("indexOfSelectedItem")) : -1;
}

// The item's title, or the button's own "" for nil; not retained for the caller.
id ItemTitle(id self, id item)
{
    // A nil item, for example from an out-of-range index, gives a nil title and falls through to
    // the shared "".
    const id title = ZindelSend<id>(item, Sel("title"));
    if (title != nullptr)
    {
        return title;
    }
    CPopUpButtonState* state = PopUpState(self);
    if (state == nullptr)
    {
        return nullptr;
    }
    if (state->emptyTitle == nullptr)
    {
        state->emptyTitle = NewString("");
    }
    return state->emptyTitle;
}

id ItemTitleAtIndex(id self, SEL op, NSInteger index)
{
    return ItemTitle(self, ItemAtIndex(self, op, index));
}

id TitleOfSelectedItem(id self, SEL)
{
    return ItemTitle(self, ZindelSend<id>(PopUpCell(self), Sel("selectedItem")));
}

void ShowSelectedTitle(id self)
{
    if (CPopUpButtonState* state = PopUpState(self))
    {
        // The title text is copied, so renaming the selected item later leaves the shown title
        // unchanged until the next select or synchronizeTitleAndSelectedItem. With item 2 titled
        // "Metal" selected, the button shows "Metal".
        const id title = NewString(StringText(TitleOfSelectedItem(self, nullptr)).c_str());
        Clear(state->shownTitle);
        state->shownTitle = title;
        // Changing the title marks the button for redraw, so the next display pass paints it.
        ZindelSend<void>(self, Sel("setNeedsDisplay:"), (BOOL)YES);
    }
}

id ShownTitle(id self, SEL)
{
    CPopUpButtonState* state = PopUpState(self);
    if (state == nullptr)
    {
        return nullptr;
    }
    // The first read fills the shown title from the current selection, so a button that is drawn
    // before any select still shows the selected item.
    if (state->shownTitle == nullptr)
    {
        ShowSelectedTitle(self);
    }
    return state->shownTitle;
}

void SelectItemAtIndex(id self, SEL, NSInteger index)
{
    // The selection lives in the cell; the button then copies its title for display.
    ZindelSend<void>(PopUpCell(self), Sel("selectItemAtIndex:"), index);
    ShowSelectedTitle(self);
}

void SynchronizeTitleAndSelectedItem(id self, SEL)
{
    ShowSelectedTitle(self);
}

id ObjectValue(id self, SEL op)
{
    const id number = ZindelSend<id>(objc_getClass("NSNumber"), Sel("numberWithInt:"),
                                     static_cast<int>(IndexOfSelectedItem(self, op)));
    return number;
}

void SetObjectValue(id self, SEL op, id value)
{
    // Nil maps to -1, which selects none.
    const NSInteger index = value != nullptr ? ZindelSend<int>(value, Sel("intValue")) : -1;
    SelectItemAtIndex(self, op, index);
}

void AddItemWithTitle(id self, SEL, id title)
{
    const id menu = Menu(self);
    // An item with the same title is removed first, so titles stay unique, and the new item always
    // goes at the end.
    const NSInteger existing = ZindelSend<NSInteger>(menu, Sel("indexOfItemWithTitle:"), title);
    if (existing >= 0)
    {
        ZindelSend<void>(menu, Sel("removeItemAtIndex:"), existing);
    }
    const id noKey = NewString("");
    ZindelSend<id>(menu, Sel("addItemWithTitle:action:keyEquivalent:"), title, (SEL) nullptr, noKey);
    CFRelease(noKey);
}

// Shows the menu; the cell selects a chosen item, which is shown before its action runs.
void ShowMenu(id self)
{
    // A disabled button shows no menu and takes no script choice.
    if (PopUpState(self) == nullptr || ZindelSend<BOOL>(self, Sel("isEnabled")) == NO)
    {
        return;
    }
    // The retain keeps the button alive while the cell runs the menu and the chosen action, which
    // may release it.
    CFRetain(self);
    const NSRect bounds = ZindelSend<NSRect>(self, Sel("bounds"));
    ZindelSend<void>(PopUpCell(self), Sel("performClickWithFrame:inView:"), bounds, self);
    // The state is checked again after the menu returns before the title shown is refreshed.
    if (PopUpState(self) != nullptr)
    {
        ShowSelectedTitle(self);
    }
    CFRelease(self);
}

void PerformClick(id self, SEL, id)
{
    ShowMenu(self);
}

void MouseDown(id self, SEL, id)
{
    ShowMenu(self);
}

// The menu was shown and answered inside mouseDown:, so mouse-up does nothing.
void MouseUp(id, SEL, id) {}

id InitWithFramePullsDown(id self, SEL, NSRect frame, BOOL pullsDown)
{
    // The result of initWithFrame: is used from here on, as it may be a different object from
    // self.
    const id object = ZindelSend<id>(self, Sel("initWithFrame:"), frame);
    ZindelSend<void>(PopUpCell(object), Sel("setPullsDown:"), pullsDown);
    return object;
}

// A rounded face showing the chosen item's title, with an arrow part at the right.
void DrawPopUp(id self, SEL, NSRect)
{
    using namespace Look;
    const CGContextRef port = CurrentPort();
    if (PopUpState(self) == nullptr || port == nullptr)
    {
        return;
    }
    const CUpright upright(port, self);
    const NSSize size = upright.Size();
    const bool enabled = ZindelSend<BOOL>(self, Sel("isEnabled")) != NO;
    const NSRect frame{{0, 0}, size};
    FillRoundedRect(port, frame, kCornerRadius, enabled ? kFace : kDisabledFace);
    FrameRoundedRect(port, frame, kCornerRadius, enabled ? kEdge : kDisabledEdge);
    const CGFloat arrowLeft = std::max(0.0, size.width - kArrowWidth);
    FillRect(port, NSRect{{arrowLeft, 3}, {1, std::max(0.0, size.height - 6)}},
             enabled ? kEdge : kDisabledEdge);
    // For a button 22 high, middle is 11, so the triangle's base lies at y 13 and its point at y
    // 8.
    const CGFloat middle = std::round(size.height / 2);
    const CGFloat cx = arrowLeft + kArrowWidth / 2;
    const SColor arrow = enabled ? kText : kDisabledText;
    FillTriangle(port, {cx - 4, middle + 2}, {cx + 4, middle + 2}, {cx, middle - 3}, arrow);
    const CFTypeRef font = CopyFont(ZindelSend<id>(self, Sel("font")));
    // The title is kept 2 in from the left and stops 5 before the arrow part, and it is drawn with
    // the button's font.
    DrawLineIn(port, StringText(ShownTitle(self, nullptr)), font,
               NSRect{{2, 0}, {std::max(0.0, arrowLeft - 5), size.height}}, enabled ? kText : kDisabledText,
               EAlign::Left);
    if (font != nullptr)
    {
        CFRelease(font);
    }
}

} // namespace

void CPopUpButtonState::AddMethods(Class cls)
{
    AddMethod(cls, "initWithFrame:pullsDown:", ZindelIMP(&InitWithFramePullsDown));
    AddMethod(cls, "cell", ZindelIMP(&Cell));
    // menu and selectedItem map to CellAnswer, which sends the same selector to the cell.
    AddMethod(cls, "menu", ZindelIMP(&CellAnswer));
    AddMethod(cls, "pullsDown", ZindelIMP(&CellBool));
    AddMethod(cls, "autoenablesItems", ZindelIMP(&CellBool));
    AddMethod(cls, "setPullsDown:", ZindelIMP(&SetCellBool));
    AddMethod(cls, "setAutoenablesItems:", ZindelIMP(&SetCellBool));
    AddMethod(cls, "addItemWithTitle:", ZindelIMP(&AddItemWithTitle));
    AddMethod(cls, "numberOfItems", ZindelIMP(&NumberOfItems));
    AddMethod(cls, "itemAtIndex:", ZindelIMP(&ItemAtIndex));
    AddMethod(cls, "itemTitleAtIndex:", ZindelIMP(&ItemTitleAtIndex));
    AddMethod(cls, "selectItemAtIndex:", ZindelIMP(&SelectItemAtIndex));
    AddMethod(cls, "indexOfSelectedItem", ZindelIMP(&IndexOfSelectedItem));
    AddMethod(cls, "selectedItem", ZindelIMP(&CellAnswer));
    AddMethod(cls, "titleOfSelectedItem", ZindelIMP(&TitleOfSelectedItem));
    AddMethod(cls, "objectValue", ZindelIMP(&ObjectValue));
    AddMethod(cls, "setObjectValue:", ZindelIMP(&SetObjectValue));
    AddMethod(cls, "synchronizeTitleAndSelectedItem", ZindelIMP(&SynchronizeTitleAndSelectedItem));
    AddMethod(cls, "title", ZindelIMP(&ShownTitle));
    AddMethod(cls, "performClick:", ZindelIMP(&PerformClick));
    AddMethod(cls, "mouseDown:", ZindelIMP(&MouseDown));
    AddMethod(cls, "mouseUp:", ZindelIMP(&MouseUp));
    AddMethod(cls, "drawRect:", ZindelIMP(&DrawPopUp));
}

Class BuildPopUpButtonClass()
{
    return GetStateClass<CPopUpButtonState>();
}

} // namespace Zindel::Platform::AppKit
