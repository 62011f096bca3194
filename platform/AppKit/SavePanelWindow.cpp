// A file panel's window: its controls and their layout, the folder's label, the buttons' action, and the
// windows a run shows.
#include "platform/AppKit/ControlLook.h"
#include "platform/AppKit/NSWindow.h"
#include "platform/AppKit/SavePanelPrivate.h"

#include <optional>
#include <string>

namespace Zindel::Platform::AppKit::SavePanels
{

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

namespace
{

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

} // namespace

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

} // namespace Zindel::Platform::AppKit::SavePanels
