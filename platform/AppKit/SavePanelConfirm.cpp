// Confirming a name in a file panel: a folder entered, a file chosen, or the question asked before a save
// replaces a file or the reason it cannot be taken.
#include "platform/AppKit/NSAlert.h"
#include "platform/AppKit/NSApplication.h"
#include "platform/AppKit/SavePanelPrivate.h"

#include <string>
#include <vector>

namespace Zindel::Platform::AppKit::SavePanels
{

void EndRun(CSavePanelState& state, NSModalResponse response)
{
    state.clicked = response;
    if (state.waitsForUser)
    {
        ZindelSend<void>(NSApp, Sel("stopModalWithCode:"), response);
    }
}

namespace
{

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

} // namespace

// Confirms a name as typed (or as the desktop's chooser answered it): enters a folder, chooses a file
// (asking first before a save replaces one), or tells why it cannot and stays. The listing is read again
// after a refusal: a file may have gone. A folder entered empties the name and gives it the focus, unless
// the list keeps it (browsing by keys).
SConfirmation Confirm(CSavePanelState& state, const std::string& typed, bool listKeepsFocus)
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

namespace
{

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

} // namespace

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

} // namespace Zindel::Platform::AppKit::SavePanels
