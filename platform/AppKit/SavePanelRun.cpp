// A file panel's modal run: the script's answers and the record of the panels shown, the desktop chooser's
// answer in the panel's place, and the window the user answers.
#include "platform/AppKit/DesktopFileChooser.h"
#include "platform/AppKit/NSSavePanel.h"
#include "platform/AppKit/SavePanelPrivate.h"

#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Zindel::Platform::AppKit::SavePanels
{

namespace
{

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

} // namespace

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

namespace
{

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

} // namespace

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

} // namespace Zindel::Platform::AppKit::SavePanels

using namespace Zindel::Platform::AppKit;

namespace
{

void AppendSteps(bool typed, const char* const* texts, NSUInteger count)
{
    SavePanels::SPanelScript& script = SavePanels::Script();
    const std::lock_guard<std::mutex> guard(script.lock);
    for (NSUInteger i = 0; texts != nullptr && i < count; ++i)
    {
        script.answers.push_back(SavePanels::SPanelStep{
            typed, texts[i] != nullptr ? std::optional<std::string>(texts[i]) : std::nullopt});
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
    SavePanels::SPanelScript& script = SavePanels::Script();
    const std::lock_guard<std::mutex> guard(script.lock);
    script.answers.clear();
    script.shown.clear();
}

NSUInteger ZindelAppKitShownPanelCount()
{
    SavePanels::SPanelScript& script = SavePanels::Script();
    const std::lock_guard<std::mutex> guard(script.lock);
    return script.shown.size();
}

bool ZindelAppKitGetShownPanel(NSUInteger index, ZindelAppKitShownPanel* out)
{
    SavePanels::SPanelScript& script = SavePanels::Script();
    const std::lock_guard<std::mutex> guard(script.lock);
    if (out == nullptr || index >= script.shown.size())
    {
        return false;
    }
    const SavePanels::SShownPanel& shown = *script.shown[index];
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
