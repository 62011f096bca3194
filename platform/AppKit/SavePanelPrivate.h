// What the file panel's parts share inside the library: the states of the panels and of the list of their
// folder, and the calls one part makes in another. Internal to platform/AppKit; not installed.
#pragma once

#include "platform/AppKit/AppKitPrivate.h"
#include "platform/AppKit/FilePanelFolder.h"
#include "platform/AppKit/NSApplication.h"

#include <optional>
#include <string>
#include <vector>

namespace Zindel::Platform::AppKit::SavePanels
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

inline CSavePanelState* PanelState(id panel)
{
    return GetState<CSavePanelState>(panel);
}

constexpr CGFloat kRowHeight = 20;
constexpr CGFloat kListHeight = 10 * kRowHeight + 2;

// The panel object (NSSavePanel.cpp): its allowedFileTypes setter, called directly, and its types joined with
// commas (nullopt for nil) or as a list.
void SetAllowedFileTypes(id self, SEL, id types);
std::optional<std::string> JoinTypes(id types);
std::vector<std::string> TypeList(id types);

// The window (SavePanelWindow.cpp): a control's text set, the folder as its label shows it, the buttons'
// action, and the panel's windows from the start folder on.
void SetControlText(id control, const std::string& text);
std::string FolderText(const std::string& folder, id label);
void ButtonClicked(id self, SEL, id sender);
void ShowPanelWindow(id self, CSavePanelState& state, const std::string& start, const std::string& file,
                     bool isOpen, bool waitForUser);

// The list (SavePanelList.cpp): the folder the panel browses, entered and listed.
void Navigate(CSavePanelState& state, const std::string& folder);

// Confirming (SavePanelConfirm.cpp): the run ended with a response, a name confirmed, and the name the
// default button confirms.
void EndRun(CSavePanelState& state, NSModalResponse response);

// What confirming a name came to: the decision, and whether the question it asked went unanswered (its run
// aborted, as when the editor's window closes).
struct SConfirmation
{
    FilePanels::SDecision decision;
    bool unanswered = false;
};
SConfirmation Confirm(CSavePanelState& state, const std::string& typed, bool listKeepsFocus = false);
void ConfirmShown(CSavePanelState& state);

// The run (SavePanelRun.cpp): the next name a script types, and the modal runs.
std::optional<std::string> NextTypedStep();
NSInteger RunModalForDirectory(id self, SEL, id folder, id file);
NSInteger RunModalForDirectoryWithTypes(id self, SEL op, id folder, id file, id types);

} // namespace Zindel::Platform::AppKit::SavePanels
