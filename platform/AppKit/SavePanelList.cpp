// The list of a file panel's folder: entering a folder, its rows drawn, the selection, and the clicks, wheel
// and keys that browse it.
#include "platform/AppKit/ControlLook.h"
#include "platform/AppKit/SavePanelPrivate.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Zindel::Platform::AppKit::SavePanels
{

namespace
{

// Compared with the event's keyCode in ListKeyDown: Return and Enter open the selected row, the up
// and down arrows move the selection.
constexpr unsigned short kReturnKey = 36;
constexpr unsigned short kEnterKey = 76;
constexpr unsigned short kUpKey = 126;
constexpr unsigned short kDownKey = 125;

// Whole rows that fit inside the list's one-point edge at top and bottom. It is never below 1, so
// the ranges Select and ListScrollWheel clamp to never turn empty.
NSInteger VisibleRows(id list)
{
    const NSRect bounds = ZindelSend<NSRect>(list, Sel("bounds"));
    return std::max<NSInteger>(1, static_cast<NSInteger>((bounds.size.height - 2) / kRowHeight));
}

// Only marks the list for drawing. It does nothing while the panel has no list on screen.
void Redraw(const CSavePanelState& state)
{
    if (state.shownList != nullptr)
    {
        ZindelSend<void>(state.shownList, Sel("setNeedsDisplay:"), (BOOL)YES);
    }
}

} // namespace

// Replaces the listing, and resets the selection and scroll so no old index points into the new
// entries. The error is cleared first so that a failed read leaves only its own message. Confirm's
// refusal path calls this and then restores the selection itself.
void Navigate(CSavePanelState& state, const std::string& folder)
{
    state.folder = folder;
    state.listError.clear();
    state.entries = FilePanels::ListFolder(folder, TypeList(state.allowedTypes), &state.listError);
    state.selected = -1;
    state.top = 0;
    if (state.shownFolderLabel != nullptr)
    {
        SetControlText(state.shownFolderLabel, FolderText(folder, state.shownFolderLabel));
    }
    Redraw(state);
}

namespace
{

// Clamps the row into the list: with 5 entries, 7 becomes 4 and -1 becomes 0. Then it scrolls just
// enough to show the row. With 10 visible rows, top 0 and row 12, top is clamped into 3..12 and
// becomes 3.
void Select(CSavePanelState& state, NSInteger row)
{
    if (state.entries.empty())
    {
        return;
    }
    row = std::clamp<NSInteger>(row, 0, static_cast<NSInteger>(state.entries.size()) - 1);
    state.selected = row;
    if (state.shownList != nullptr)
    {
        const NSInteger visible = VisibleRows(state.shownList);
        state.top = std::clamp<NSInteger>(state.top, row - visible + 1, row);
    }
    const FilePanels::SEntry& entry = state.entries[static_cast<size_t>(row)];
    // Only an accepted file puts its name in the field. A folder leaves the typed name as it was.
    if (!entry.isFolder && entry.accepted && state.shownField != nullptr)
    {
        SetControlText(state.shownField, entry.shown);
    }
    Redraw(state);
}

// A double click or Return on a row: a folder is entered, a file of the accepted types chosen. After
// Return the list keeps the focus in the folder entered, so that the keys go on browsing.
void OpenRow(CSavePanelState& state, NSInteger row, bool byKey)
{
    if (row < 0 || static_cast<size_t>(row) >= state.entries.size())
    {
        return;
    }
    // Copied, not referenced, because Confirm may call Navigate and replace state.entries under
    // it.
    const FilePanels::SEntry entry = state.entries[static_cast<size_t>(row)];
    if (entry.isFolder || entry.accepted)
    {
        Confirm(state, entry.name, byKey);
    }
}

// Null when the list has no state or no panel, so every handler below then does nothing.
CSavePanelState* ListPanel(id list)
{
    const CFileListState* list_state = GetState<CFileListState>(list);
    return list_state != nullptr && list_state->panel != nullptr ? PanelState(list_state->panel) : nullptr;
}

void DrawList(id self, SEL, NSRect)
{
    using namespace Look;
    const CGContextRef port = CurrentPort();
    const CSavePanelState* state = ListPanel(self);
    if (port == nullptr || state == nullptr)
    {
        return;
    }
    const CUpright upright(port, self);
    const NSSize size = upright.Size();
    const NSRect bounds{{0, 0}, size};
    FillRect(port, bounds, kFieldBackground);
    FrameRect(port, bounds, kEdge);
    const CFTypeRef font = CopyFont(nullptr);
    const NSInteger visible = VisibleRows(self);
    // Shown row n lies n+1 rows below the top edge. With a height of 201 and a row height of 20,
    // row 0 starts at y 180 and row 1 at y 160.
    const auto rowRect = [&](NSInteger shownRow) {
        return NSRect{{1, size.height - 1 - (shownRow + 1) * kRowHeight}, {size.width - 2, kRowHeight}};
    };
    // An empty folder shows one centred line in the first row: the read error if there was one,
    // else "No files".
    if (state->entries.empty())
    {
        const std::string text = state->listError.empty() ? "No files" : "Cannot read: " + state->listError;
        DrawLineIn(port, text, font, rowRect(0), kDisabledText, EAlign::Center);
    }
    const NSInteger count = static_cast<NSInteger>(state->entries.size());
    for (NSInteger row = state->top; row < count && row < state->top + visible; ++row)
    {
        const FilePanels::SEntry& entry = state->entries[static_cast<size_t>(row)];
        const NSRect rect = rowRect(row - state->top);
        if (row == state->selected)
        {
            FillRect(port, rect, kSelection);
        }
        const SColor color = entry.accepted ? kText : kDisabledText;
        const NSRect icon{{rect.origin.x + 6, rect.origin.y + 5}, {14, 10}};
        if (entry.isFolder)
        {
            FillRoundedRect(port, icon, 2, kAccent);
        }
        else
        {
            FrameRect(port, NSRect{{icon.origin.x + 2, icon.origin.y - 1}, {10, 12}}, color);
        }
        DrawLineIn(port, entry.shown, font,
                   NSRect{{rect.origin.x + 24, rect.origin.y}, {rect.size.width - 34, kRowHeight}}, color,
                   EAlign::Left);
    }
    // The knob's length is the visible share of the track, at least kKnobMinLength. Its offset is
    // top's share of the largest top. With a track of 196, 10 visible rows and 40 entries, the
    // length is 49, and top 30 gives offset 147, putting the knob at the bottom.
    if (count > visible)
    {
        // Where the rows in view lie in the whole list.
        const CGFloat track = size.height - 4;
        const CGFloat length = std::max<CGFloat>(kKnobMinLength, track * visible / count);
        const CGFloat offset = (track - length) * state->top / std::max<NSInteger>(1, count - visible);
        FillRoundedRect(port, NSRect{{size.width - 7, size.height - 2 - offset - length}, {4, length}}, 2,
                        kKnob);
    }
    if (HasFocus(self))
    {
        // Over the rows' edges: the keys go to the list.
        FrameRect(port, bounds, kFocusRing, kFocusRingWidth);
    }
    // The font was copied, so it is released here.
    if (font != nullptr)
    {
        CFRelease(font);
    }
}

// Gives a row counted from the first shown row, measured downward from the top in both flipped and
// unflipped views. A click on the one-point top edge floors to -1.
NSInteger RowAt(id self, id event)
{
    const NSPoint inWindow = ZindelSend<NSPoint>(event, Sel("locationInWindow"));
    const NSPoint point = ZindelSend<NSPoint>(self, Sel("convertPoint:fromView:"), inWindow, (id) nullptr);
    const NSRect bounds = ZindelSend<NSRect>(self, Sel("bounds"));
    const bool flipped = ZindelSend<BOOL>(self, Sel("isFlipped")) != NO;
    const CGFloat fromTop =
        flipped ? point.y - bounds.origin.y : bounds.origin.y + bounds.size.height - point.y;
    return static_cast<NSInteger>(std::floor((fromTop - 1) / kRowHeight));
}

void ListMouseDown(id self, SEL, id event)
{
    CSavePanelState* state = ListPanel(self);
    if (state == nullptr)
    {
        return;
    }
    const NSInteger row = state->top + RowAt(self, event);
    // Rejects the top edge (negative rows) and the empty space below the last entry.
    if (row < state->top || row >= static_cast<NSInteger>(state->entries.size()))
    {
        return;
    }
    Select(*state, row);
    // The first click of a double click has already selected the row, so the second only opens it.
    if (ZindelSend<NSInteger>(event, Sel("clickCount")) >= 2)
    {
        OpenRow(*state, row, false);
    }
}

void ListScrollWheel(id self, SEL, id event)
{
    CSavePanelState* state = ListPanel(self);
    if (state == nullptr)
    {
        return;
    }
    const CGFloat delta = ZindelSend<CGFloat>(event, Sel("deltaY"));
    // Three rows per wheel event, whatever its size. A positive deltaY moves the view toward the
    // first row.
    const NSInteger steps = delta > 0 ? -3 : (delta < 0 ? 3 : 0);
    // The largest top that still fills the view: 25 entries with 10 visible give 15.
    const NSInteger last =
        std::max<NSInteger>(0, static_cast<NSInteger>(state->entries.size()) - VisibleRows(self));
    state->top = std::clamp<NSInteger>(state->top + steps, 0, last);
    Redraw(*state);
}

void ListKeyDown(id self, SEL op, id event)
{
    CSavePanelState* state = ListPanel(self);
    const unsigned short key = ZindelSend<unsigned short>(event, Sel("keyCode"));
    if (state != nullptr && (key == kUpKey || key == kDownKey))
    {
        // With nothing selected, either arrow picks the first row. At the ends, Select's clamp
        // holds the selection in place.
        Select(*state, state->selected < 0 ? 0 : state->selected + (key == kUpKey ? -1 : 1));
        return;
    }
    if (state != nullptr && (key == kReturnKey || key == kEnterKey) && state->selected >= 0)
    {
        // byKey is true, so Confirm leaves the focus in the list after entering a folder.
        OpenRow(*state, state->selected, true);
        return;
    }
    // All other keys, and every key when there is no panel, go to the next responder.
    ZindelSend<void>(ZindelSend<id>(self, Sel("nextResponder")), op, event);
}

BOOL AnswerYes(id, SEL)
{
    return YES;
}

// The focus ring comes and goes.
BOOL ListFocusChanged(id self, SEL)
{
    ZindelSend<void>(self, Sel("setNeedsDisplay:"), (BOOL)YES);
    return YES;
}

} // namespace

// Installs the handlers above as the list class's methods. Becoming and resigning first responder
// both redraw, which adds or removes the focus ring.
void CFileListState::AddMethods(Class cls)
{
    AddMethod(cls, "drawRect:", ZindelIMP(&DrawList));
    AddMethod(cls, "mouseDown:", ZindelIMP(&ListMouseDown));
    AddMethod(cls, "scrollWheel:", ZindelIMP(&ListScrollWheel));
    AddMethod(cls, "keyDown:", ZindelIMP(&ListKeyDown));
    AddMethod(cls, "acceptsFirstResponder", ZindelIMP(&AnswerYes));
    AddMethod(cls, "becomeFirstResponder", ZindelIMP(&ListFocusChanged));
    AddMethod(cls, "resignFirstResponder", ZindelIMP(&ListFocusChanged));
}

} // namespace Zindel::Platform::AppKit::SavePanels
