// NSSavePanel and NSOpenPanel: scripted modal file panels with a record of what they showed.
#include "platform/AppKit/NSSavePanel.h"
#include "platform/AppKit/AppKitPrivate.h"
#include "platform/AppKit/ControlLook.h"
#include "platform/AppKit/DesktopFileChooser.h"
#include "platform/AppKit/FilePanelFolder.h"
#include "platform/AppKit/NSApplication.h"
#include "platform/AppKit/NSWindow.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace Zindel::Platform::AppKit
{

namespace
{

struct CSavePanelState
{
    static constexpr const char* kClassName = "NSSavePanel";
    static constexpr const char* kSuperclassName = nullptr;
    static void AddMethods(Class cls);

    CSavePanelState() = default;
    CSavePanelState(const CSavePanelState&) = delete;
    CSavePanelState& operator=(const CSavePanelState&) = delete;
    ~CSavePanelState()
    {
        Clear(title);
        Clear(allowedTypes);
        Clear(filename);
    }

    id title = nullptr;
    id allowedTypes = nullptr;
    id filename = nullptr;
    BOOL treatsPackages = NO;
    // While a run shows the panel: its buttons and file name field, and what a click on a button answered.
    id shownOk = nullptr;
    id shownCancel = nullptr;
    id shownField = nullptr;
    id shownUp = nullptr;
    id shownFolderLabel = nullptr;
    id shownList = nullptr;
    NSModalResponse clicked = NSModalResponseContinue;
    // What the run browses: the folder shown, its entries, the selected row (-1: none) and the first row in
    // view; the path chosen once the user confirmed.
    bool isOpen = false;
    bool waitsForUser = false;
    std::string folder;
    std::vector<FilePanels::SEntry> entries;
    std::string listError;
    NSInteger selected = -1;
    NSInteger top = 0;
    std::optional<std::string> chosen;
};

// The list of a panel's folder: its rows, the selection, and the keys and clicks that browse.
struct CFileListState
{
    static constexpr const char* kClassName = "ZindelFilePanelList";
    static constexpr const char* kSuperclassName = "NSView";
    static void AddMethods(Class cls);

    // Not retained: the panel outlives the window that holds the list.
    id panel = nullptr;
};

struct COpenPanelState
{
    static constexpr const char* kClassName = "NSOpenPanel";
    static constexpr const char* kSuperclassName = "NSSavePanel";
    static void AddMethods(Class) {}
};

struct SShownPanel
{
    bool isOpenPanel;
    std::string title;
    std::string directory;
    std::string file;
    std::optional<std::string> types;
    BOOL treatsPackages;
    NSModalResponse answer;
    std::string shownFolder;
    std::string listing;
};

struct SPanelStep
{
    // Typed into the name field and confirmed, or chosen as it is.
    bool typed = false;
    // Nothing cancels.
    std::optional<std::string> text;
};

struct SPanelScript
{
    std::mutex lock;
    std::deque<SPanelStep> answers;
    std::vector<std::unique_ptr<SShownPanel>> shown;
};

SPanelScript& Script()
{
    static SPanelScript* const script = new SPanelScript();
    return *script;
}

CSavePanelState* PanelState(id panel)
{
    return GetState<CSavePanelState>(panel);
}

id Init(id self, SEL)
{
    if (CSavePanelState* state = PanelState(self); state != nullptr && state->title == nullptr)
    {
        state->title = NewString("");
    }
    return self;
}

void SetTitle(id self, SEL, id title)
{
    CSavePanelState* state = PanelState(self);
    if (state == nullptr || title == nullptr)
    {
        return;
    }
    const id copy = NewString(StringText(title).c_str());
    Assign(state->title, copy);
    CFRelease(copy);
}

id Title(id self, SEL)
{
    const CSavePanelState* state = PanelState(self);
    return state != nullptr ? state->title : nullptr;
}

// A new array holding the strings of the given one; nil for nil.
id CopyTypes(id types)
{
    if (types == nullptr)
    {
        return nullptr;
    }
    std::vector<id> strings;
    const NSUInteger count = ZindelSend<NSUInteger>(types, Sel("count"));
    for (NSUInteger i = 0; i < count; ++i)
    {
        strings.push_back(ZindelSend<id>(types, Sel("objectAtIndex:"), i));
    }
    return NewArray(strings);
}

void SetAllowedFileTypes(id self, SEL, id types)
{
    if (CSavePanelState* state = PanelState(self))
    {
        const id copy = CopyTypes(types);
        Assign(state->allowedTypes, copy);
        if (copy != nullptr)
        {
            CFRelease(copy);
        }
    }
}

id AllowedFileTypes(id self, SEL)
{
    const CSavePanelState* state = PanelState(self);
    return state != nullptr ? state->allowedTypes : nullptr;
}

void SetTreatsPackages(id self, SEL, BOOL treats)
{
    if (CSavePanelState* state = PanelState(self))
    {
        state->treatsPackages = treats;
    }
}

BOOL TreatsPackages(id self, SEL)
{
    const CSavePanelState* state = PanelState(self);
    return state != nullptr ? state->treatsPackages : NO;
}

id Filename(id self, SEL)
{
    const CSavePanelState* state = PanelState(self);
    return state != nullptr ? state->filename : nullptr;
}

std::optional<std::string> JoinTypes(id types)
{
    if (types == nullptr)
    {
        return std::nullopt;
    }
    std::string joined;
    const NSUInteger count = ZindelSend<NSUInteger>(types, Sel("count"));
    for (NSUInteger i = 0; i < count; ++i)
    {
        joined += (i > 0 ? "," : "") + StringText(ZindelSend<id>(types, Sel("objectAtIndex:"), i));
    }
    return joined;
}

constexpr CGFloat kRowHeight = 20;
constexpr CGFloat kListHeight = 10 * kRowHeight + 2;
constexpr unsigned short kReturnKey = 36;
constexpr unsigned short kEnterKey = 76;
constexpr unsigned short kUpKey = 126;
constexpr unsigned short kDownKey = 125;

std::vector<std::string> TypeList(id types)
{
    std::vector<std::string> list;
    const NSUInteger count = types != nullptr ? ZindelSend<NSUInteger>(types, Sel("count")) : 0;
    for (NSUInteger i = 0; i < count; ++i)
    {
        list.push_back(StringText(ZindelSend<id>(types, Sel("objectAtIndex:"), i)));
    }
    return list;
}

void SetControlText(id control, const std::string& text)
{
    const id string = NewString(text.c_str());
    ZindelSend<void>(control, Sel("setStringValue:"), string);
    CFRelease(string);
}

// The folder as its label shows it, on one line: whole where it fits, else its end after an ellipsis (the
// label would break a long one at a blank and hide the rest, the folder's own name).
std::string FolderText(const std::string& folder, id label)
{
    const std::string shown = FilePanels::ShownName(folder);
    const CGFloat width = ZindelSend<NSRect>(label, Sel("frame")).size.width;
    const CFTypeRef font = Look::CopyFont(nullptr);
    // The text from byte `from` on, moved to the start of a character, after the ellipsis.
    const auto tail = [&](size_t from)
    {
        while (from < shown.size() && (static_cast<unsigned char>(shown[from]) & 0xC0) == 0x80)
        {
            ++from;
        }
        return "\xE2\x80\xA6" + shown.substr(from);
    };
    std::string text = shown;
    if (Look::MeasureLine(shown, font).width > width)
    {
        // The shorter the tail, the narrower: the first start whose tail fits, found by halving.
        size_t low = 1;
        size_t high = shown.size();
        while (low < high)
        {
            const size_t middle = low + (high - low) / 2;
            if (Look::MeasureLine(tail(middle), font).width > width)
            {
                low = middle + 1;
            }
            else
            {
                high = middle;
            }
        }
        text = tail(low);
    }
    if (font != nullptr)
    {
        CFRelease(font);
    }
    return text;
}

NSInteger VisibleRows(id list)
{
    const NSRect bounds = ZindelSend<NSRect>(list, Sel("bounds"));
    return std::max<NSInteger>(1, static_cast<NSInteger>((bounds.size.height - 2) / kRowHeight));
}

void Redraw(const CSavePanelState& state)
{
    if (state.shownList != nullptr)
    {
        ZindelSend<void>(state.shownList, Sel("setNeedsDisplay:"), (BOOL)YES);
    }
}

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
    if (!entry.isFolder && entry.accepted && state.shownField != nullptr)
    {
        SetControlText(state.shownField, entry.shown);
    }
    Redraw(state);
}

void EndRun(CSavePanelState& state, NSModalResponse response)
{
    state.clicked = response;
    if (state.waitsForUser)
    {
        ZindelSend<void>(NSApp, Sel("stopModalWithCode:"), response);
    }
}

// An alert over the panel with the buttons in order; the answer's button index, or -1 for none.
int Ask(const std::string& message, const std::string& informative, const std::vector<const char*>& buttons)
{
    const id alert = ZindelSend<id>(ZindelSend<id>(objc_getClass("NSAlert"), Sel("alloc")), Sel("init"));
    const id text = NewString(message.c_str());
    ZindelSend<void>(alert, Sel("setMessageText:"), text);
    CFRelease(text);
    const id more = NewString(informative.c_str());
    ZindelSend<void>(alert, Sel("setInformativeText:"), more);
    CFRelease(more);
    for (const char* button : buttons)
    {
        const id title = NewString(button);
        ZindelSend<id>(alert, Sel("addButtonWithTitle:"), title);
        CFRelease(title);
    }
    const NSModalResponse answer = ZindelSend<NSModalResponse>(alert, Sel("runModal"));
    CFRelease(alert);
    const NSModalResponse index = answer - NSAlertFirstButtonReturn;
    return index >= 0 && index < static_cast<NSModalResponse>(buttons.size()) ? static_cast<int>(index) : -1;
}

// What confirming a name came to: the decision, and whether the question it asked went unanswered (its run
// aborted, as when the editor's window closes).
struct SConfirmation
{
    FilePanels::SDecision decision;
    bool unanswered = false;
};

// Confirms a name as typed (or as the desktop's chooser answered it): enters a folder, chooses a file
// (asking first before a save replaces one), or tells why it cannot and stays. The listing is read again
// after a refusal: a file may have gone. A folder entered empties the name and gives it the focus, unless
// the list keeps it (browsing by keys).
SConfirmation Confirm(CSavePanelState& state, const std::string& typed, bool listKeepsFocus = false)
{
    SConfirmation confirmation{
        FilePanels::Decide(state.folder, typed, state.isOpen, TypeList(state.allowedTypes))};
    const FilePanels::SDecision& decision = confirmation.decision;
    switch (decision.outcome)
    {
    case FilePanels::EOutcome::None:
        break;
    case FilePanels::EOutcome::EnterFolder:
        Navigate(state, decision.path);
        if (state.shownField != nullptr)
        {
            // Typing goes on in the name, also after a double click in the list entered the folder.
            SetControlText(state.shownField, "");
            if (!listKeepsFocus)
            {
                ZindelSend<void>(state.shownField, Sel("selectText:"), (id) nullptr);
            }
        }
        break;
    case FilePanels::EOutcome::Choose:
        state.chosen = decision.path;
        EndRun(state, NSModalResponseOK);
        break;
    case FilePanels::EOutcome::AskReplace:
    {
        const int answer =
            Ask(decision.message, "Replacing it will overwrite its current contents.", {"Cancel", "Replace"});
        confirmation.unanswered = answer < 0;
        if (answer == 1)
        {
            state.chosen = decision.path;
            EndRun(state, NSModalResponseOK);
        }
        break;
    }
    case FilePanels::EOutcome::Refuse:
    {
        confirmation.unanswered = Ask(decision.message, "", {"OK"}) < 0;
        const NSInteger selected = state.selected;
        Navigate(state, state.folder);
        if (selected >= 0 && selected < static_cast<NSInteger>(state.entries.size()))
        {
            state.selected = selected;
        }
        break;
    }
    }
    return confirmation;
}

// The name in the field; a row chosen by a click shows its name, which stands for the file's own bytes.
std::string TypedName(const CSavePanelState& state)
{
    const std::string text =
        state.shownField != nullptr ? StringText(ZindelSend<id>(state.shownField, Sel("stringValue"))) : "";
    if (state.selected >= 0 && static_cast<size_t>(state.selected) < state.entries.size() &&
        state.entries[static_cast<size_t>(state.selected)].shown == text)
    {
        return state.entries[static_cast<size_t>(state.selected)].name;
    }
    return text;
}

// The default button: the field's name, else the selected row.
void ConfirmShown(CSavePanelState& state)
{
    std::string typed = TypedName(state);
    if (typed.empty() && state.selected >= 0 && static_cast<size_t>(state.selected) < state.entries.size())
    {
        typed = state.entries[static_cast<size_t>(state.selected)].name;
    }
    Confirm(state, typed);
}

// A double click or Return on a row: a folder is entered, a file of the accepted types chosen. After
// Return the list keeps the focus in the folder entered, so that the keys go on browsing.
void OpenRow(CSavePanelState& state, NSInteger row, bool byKey)
{
    if (row < 0 || static_cast<size_t>(row) >= state.entries.size())
    {
        return;
    }
    const FilePanels::SEntry entry = state.entries[static_cast<size_t>(row)];
    if (entry.isFolder || entry.accepted)
    {
        Confirm(state, entry.name, byKey);
    }
}

void ButtonClicked(id self, SEL, id sender)
{
    CSavePanelState* state = PanelState(self);
    if (state == nullptr)
    {
        return;
    }
    if (sender == state->shownOk)
    {
        ConfirmShown(*state);
    }
    else if (sender == state->shownCancel)
    {
        EndRun(*state, NSModalResponseCancel);
    }
    else if (sender == state->shownUp)
    {
        Navigate(*state, FilePanels::ParentFolder(state->folder));
    }
}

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
    const auto rowRect = [&](NSInteger shownRow) {
        return NSRect{{1, size.height - 1 - (shownRow + 1) * kRowHeight}, {size.width - 2, kRowHeight}};
    };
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
    if (font != nullptr)
    {
        CFRelease(font);
    }
}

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
    if (row < state->top || row >= static_cast<NSInteger>(state->entries.size()))
    {
        return;
    }
    Select(*state, row);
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
    const NSInteger steps = delta > 0 ? -3 : (delta < 0 ? 3 : 0);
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
        Select(*state, state->selected < 0 ? 0 : state->selected + (key == kUpKey ? -1 : 1));
        return;
    }
    if (state != nullptr && (key == kReturnKey || key == kEnterKey) && state->selected >= 0)
    {
        OpenRow(*state, state->selected, true);
        return;
    }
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

// The entries of the folder last shown, one a line: folders with a "/" after, files that cannot be chosen in
// brackets.
std::string ListingText(const CSavePanelState& state)
{
    std::string text;
    for (const FilePanels::SEntry& entry : state.entries)
    {
        text += entry.isFolder ? entry.shown + "/" : (entry.accepted ? entry.shown : "(" + entry.shown + ")");
        text += "\n";
    }
    return text;
}

// The next step of the script when it is a name to type; none otherwise.
std::optional<std::string> NextTypedStep()
{
    SPanelScript& script = Script();
    const std::lock_guard<std::mutex> guard(script.lock);
    if (script.answers.empty() || !script.answers.front().typed)
    {
        return std::nullopt;
    }
    std::optional<std::string> text = script.answers.front().text;
    script.answers.pop_front();
    return text ? text : std::optional<std::string>(std::string());
}

// One window of the panel: titled with its title ("Open" or "Save" without one), it shows the folder with a
// button to its parent, the folder's entries, the file name in a field, the allowed types and the buttons.
// A run waiting for the user ends with a button. Otherwise the window is pictured and the next name the
// script types, if any, confirmed in it: true when one was.
bool ShowPanelWindowOnce(id self, CSavePanelState& state, const std::string& file, bool isOpen,
                         bool waitForUser)
{
    using namespace Look;
    const std::string title = FilePanels::PanelTitle(StringText(state.title), isOpen);
    const std::optional<std::string> types = JoinTypes(state.allowedTypes);
    const CGFloat labelWidth = 84;
    const CGFloat valueLeft = kPanelMargin + labelWidth;
    const CGFloat valueWidth = kPanelTextWidth - labelWidth;
    const CGFloat upWidth = 64;
    const CGFloat listTop = kPanelMargin + 32;
    const CGFloat nameTop = listTop + kListHeight + 12;
    const NSSize size{kPanelTextWidth + 2 * kPanelMargin,
                      nameTop + 2 * 30 + 6 + kPanelButtonHeight + kPanelMargin};
    CModalPanel panel(NSTitledWindowMask, title, size);
    // Tab reaches the list and the buttons too, as in a desktop's file panel.
    SetTabReachesEveryControl(panel.Window(), true);
    panel.AddLabel(NSRect{{kPanelMargin, kPanelMargin + 3}, {labelWidth, 18}}, "Folder:", false);
    state.shownFolderLabel =
        panel.AddLabel(NSRect{{valueLeft, kPanelMargin + 3}, {valueWidth - upWidth - 8, 18}}, "", false);
    state.shownUp = panel.AddButton(
        NSRect{{kPanelMargin + kPanelTextWidth - upWidth, kPanelMargin}, {upWidth, kPanelButtonHeight - 2}},
        "Up", self, Sel("zindelPanelButtonClicked:"), false);
    const id list = ZindelSend<id>(ZindelSend<id>(GetStateClass<CFileListState>(), Sel("alloc")),
                                   Sel("initWithFrame:"), NSRect{{0, 0}, {kPanelTextWidth, kListHeight}});
    GetState<CFileListState>(list)->panel = self;
    panel.AddView(list, NSRect{{kPanelMargin, listTop}, {kPanelTextWidth, kListHeight}});
    state.shownList = list;
    panel.AddLabel(NSRect{{kPanelMargin, nameTop + 3}, {labelWidth, 18}},
                   isOpen ? "File:" : "Save as:", false);
    state.shownField =
        panel.AddField(NSRect{{valueLeft, nameTop}, {valueWidth, 23}}, FilePanels::ShownName(file));
    panel.AddLabel(NSRect{{kPanelMargin, nameTop + 33}, {labelWidth, 18}}, "Types:", false);
    panel.AddLabel(NSRect{{valueLeft, nameTop + 33}, {valueWidth, 18}},
                   types ? (types->empty() ? std::string("none") : *types) : std::string("any"), false);
    const CGFloat top = size.height - kPanelMargin - kPanelButtonHeight;
    const CGFloat okLeft = size.width - kPanelMargin - kPanelButtonWidth;
    state.shownOk = panel.AddButton(NSRect{{okLeft, top}, {kPanelButtonWidth, kPanelButtonHeight}},
                                    isOpen ? "Open" : "Save", self, Sel("zindelPanelButtonClicked:"), true);
    state.shownCancel = panel.AddButton(
        NSRect{{okLeft - kPanelButtonGap - kPanelButtonWidth, top}, {kPanelButtonWidth, kPanelButtonHeight}},
        "Cancel", self, Sel("zindelPanelButtonClicked:"), false);
    panel.SetCancelButton(state.shownCancel);
    SetControlText(state.shownFolderLabel, FolderText(state.folder, state.shownFolderLabel));
    state.waitsForUser = waitForUser;
    // Typing goes to the name, as the panel opens, and replaces a proposed name.
    ZindelSend<void>(state.shownField, Sel("selectText:"), (id) nullptr);
    std::optional<std::string> typed;
    if (waitForUser)
    {
        panel.RunModal();
    }
    else
    {
        panel.Show();
        typed = NextTypedStep();
        if (typed)
        {
            SetControlText(state.shownField, *typed);
            Confirm(state, *typed);
        }
    }
    state.waitsForUser = false;
    state.shownOk = state.shownCancel = state.shownField = state.shownUp = state.shownFolderLabel = nullptr;
    GetState<CFileListState>(list)->panel = nullptr;
    state.shownList = nullptr;
    CFRelease(list);
    return typed.has_value();
}

// The panel's windows from the start folder on: a run that a script answers shows a new window, pictured
// anew, for each name it types that keeps the panel open.
void ShowPanelWindow(id self, CSavePanelState& state, const std::string& start, const std::string& file,
                     bool isOpen, bool waitForUser)
{
    Navigate(state, start);
    std::string proposed = file;
    while (ShowPanelWindowOnce(self, state, proposed, isOpen, waitForUser) &&
           state.clicked == NSModalResponseContinue)
    {
        proposed.clear();
    }
}

// The desktop's chooser in the panel's place. Its answer is confirmed as a name typed in the panel is: a
// save adds the extension and asks before it replaces a file, an open refuses another type, a path the
// panel cannot take is told. Where the panel would stay, the chooser comes again: in the folder answered,
// or the folder of the file refused, with a save's name proposed. A question left unanswered cancels. False
// when the chooser cannot answer (none is installed, or it failed): `folder` and `file` then say where the
// panel starts instead.
bool AnswerByChooser(CSavePanelState& state, std::string& folder, std::string& file)
{
    const std::string title = FilePanels::PanelTitle(StringText(state.title), state.isOpen);
    const std::vector<std::string> types = TypeList(state.allowedTypes);
    for (;;)
    {
        const std::optional<SDesktopChoice> choice =
            RunDesktopFileChooser(SDesktopChooserRequest{state.isOpen, title, folder, file, types});
        if (!choice)
        {
            return false;
        }
        state.folder = folder;
        if (!choice->path)
        {
            state.clicked = NSModalResponseCancel;
            return true;
        }
        const SConfirmation confirmation = Confirm(state, *choice->path);
        if (confirmation.unanswered)
        {
            state.clicked = NSModalResponseCancel;
        }
        if (state.clicked != NSModalResponseContinue)
        {
            return true;
        }
        const FilePanels::SDecision& decision = confirmation.decision;
        const std::string parent = FilePanels::ParentFolder(decision.path);
        const bool entered = decision.outcome == FilePanels::EOutcome::EnterFolder;
        folder = entered ? state.folder : (FilePanels::IsFolder(parent) ? parent : folder);
        file = entered || state.isOpen ? std::string() : FilePanels::LastComponent(decision.path);
    }
}

NSInteger RunModalForDirectory(id self, SEL, id folder, id file)
{
    CSavePanelState* state = PanelState(self);
    if (state == nullptr)
    {
        return NSModalResponseCancel;
    }
    Clear(state->filename);
    // The hook may release the panel's other owners.
    CFRetain(self);
    const bool isOpen = IsKindOf(self, GetStateClass<COpenPanelState>());
    state->isOpen = isOpen;
    state->clicked = NSModalResponseContinue;
    state->chosen.reset();
    state->entries.clear();
    state->folder.clear();
    bool scripted = false;
    {
        SPanelScript& script = Script();
        const std::lock_guard<std::mutex> guard(script.lock);
        scripted = !script.answers.empty();
    }
    const bool byUser = OnMainThread() && !scripted && AnswersByUserInput();
    std::string start = FilePanels::StartFolder(StringText(folder), isOpen);
    std::string proposed = StringText(file);
    const bool answeredByChooser = byUser && AnswerByChooser(*state, start, proposed);
    if (!answeredByChooser && OnMainThread())
    {
        ShowPanelWindow(self, *state, start, proposed, isOpen, byUser);
    }
    const bool answeredByClick = state->clicked != NSModalResponseContinue;
    SPanelScript& script = Script();
    std::unique_lock<std::mutex> guard(script.lock);
    std::optional<std::string> chosen = answeredByClick ? state->chosen : std::nullopt;
    if (!answeredByClick && !script.answers.empty() && !script.answers.front().typed)
    {
        chosen = script.answers.front().text;
        script.answers.pop_front();
    }
    const NSModalResponse answer = chosen ? NSModalResponseOK : NSModalResponseCancel;
    if (chosen)
    {
        state->filename = NewString(chosen->c_str());
        FilePanels::RememberChoice(isOpen, *chosen);
    }
    script.shown.push_back(std::make_unique<SShownPanel>(SShownPanel{
        isOpen, StringText(state->title), StringText(folder), StringText(file),
        JoinTypes(state->allowedTypes), state->treatsPackages, answer, state->folder, ListingText(*state)}));
    guard.unlock();
    CFRelease(self);
    return answer;
}

NSInteger RunModalForDirectoryWithTypes(id self, SEL op, id folder, id file, id types)
{
    SetAllowedFileTypes(self, op, types);
    return RunModalForDirectory(self, op, folder, file);
}

void CSavePanelState::AddMethods(Class cls)
{
    AddMethod(cls, "init", ZindelIMP(&Init));
    AddMethod(cls, "setTitle:", ZindelIMP(&SetTitle));
    AddMethod(cls, "title", ZindelIMP(&Title));
    AddMethod(cls, "setAllowedFileTypes:", ZindelIMP(&SetAllowedFileTypes));
    AddMethod(cls, "allowedFileTypes", ZindelIMP(&AllowedFileTypes));
    AddMethod(cls, "setTreatsFilePackagesAsDirectories:", ZindelIMP(&SetTreatsPackages));
    AddMethod(cls, "treatsFilePackagesAsDirectories", ZindelIMP(&TreatsPackages));
    AddMethod(cls, "runModalForDirectory:file:", ZindelIMP(&RunModalForDirectory));
    AddMethod(cls, "runModalForDirectory:file:types:", ZindelIMP(&RunModalForDirectoryWithTypes));
    AddMethod(cls, "filename", ZindelIMP(&Filename));
    AddMethod(cls, "zindelPanelButtonClicked:", ZindelIMP(&ButtonClicked));
}

} // namespace

void BuildPanelClasses(SClasses&)
{
    GetStateClass<CSavePanelState>();
    GetStateClass<COpenPanelState>();
    GetStateClass<CFileListState>();
}

} // namespace Zindel::Platform::AppKit

using namespace Zindel::Platform::AppKit;

namespace
{

void AppendSteps(bool typed, const char* const* texts, NSUInteger count)
{
    SPanelScript& script = Script();
    const std::lock_guard<std::mutex> guard(script.lock);
    for (NSUInteger i = 0; texts != nullptr && i < count; ++i)
    {
        script.answers.push_back(
            SPanelStep{typed, texts[i] != nullptr ? std::optional<std::string>(texts[i]) : std::nullopt});
    }
}

} // namespace

void ZindelAppKitScriptPanelAnswers(const char* const* paths, NSUInteger count)
{
    AppendSteps(false, paths, count);
}

void ZindelAppKitScriptPanelTyping(const char* const* names, NSUInteger count)
{
    AppendSteps(true, names, count);
}

void ZindelAppKitResetPanels()
{
    FilePanels::ForgetChoices();
    SPanelScript& script = Script();
    const std::lock_guard<std::mutex> guard(script.lock);
    script.answers.clear();
    script.shown.clear();
}

NSUInteger ZindelAppKitShownPanelCount()
{
    SPanelScript& script = Script();
    const std::lock_guard<std::mutex> guard(script.lock);
    return script.shown.size();
}

bool ZindelAppKitGetShownPanel(NSUInteger index, ZindelAppKitShownPanel* out)
{
    SPanelScript& script = Script();
    const std::lock_guard<std::mutex> guard(script.lock);
    if (out == nullptr || index >= script.shown.size())
    {
        return false;
    }
    const SShownPanel& shown = *script.shown[index];
    *out = ZindelAppKitShownPanel{shown.isOpenPanel,
                                  shown.title.c_str(),
                                  shown.directory.c_str(),
                                  shown.file.c_str(),
                                  shown.types ? shown.types->c_str() : nullptr,
                                  shown.treatsPackages,
                                  shown.answer,
                                  shown.shownFolder.c_str(),
                                  shown.listing.c_str()};
    return true;
}
