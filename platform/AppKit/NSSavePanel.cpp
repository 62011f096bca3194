// NSSavePanel and NSOpenPanel: scripted modal file panels with a record of what they showed.
#include "platform/AppKit/NSSavePanel.h"
#include "platform/AppKit/AppKitPrivate.h"
#include "platform/AppKit/ControlLook.h"
#include "platform/AppKit/NSApplication.h"
#include "platform/AppKit/NSWindow.h"

#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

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
    NSModalResponse clicked = NSModalResponseContinue;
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
};

struct SPanelScript
{
    std::mutex lock;
    // A path to choose, or nothing to cancel.
    std::deque<std::optional<std::string>> answers;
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

void ButtonClicked(id self, SEL, id sender)
{
    CSavePanelState* state = PanelState(self);
    if (state == nullptr)
    {
        return;
    }
    if (sender == state->shownOk)
    {
        state->clicked = NSModalResponseOK;
    }
    else if (sender == state->shownCancel)
    {
        state->clicked = NSModalResponseCancel;
    }
    // A run that waits for the user's click ends with it.
    if (state->clicked != NSModalResponseContinue &&
        ZindelSend<id>(NSApp, Sel("modalWindow")) == ZindelSend<id>(sender, Sel("window")))
    {
        ZindelSend<void>(NSApp, Sel("stopModalWithCode:"), state->clicked);
    }
}

// The window of the panel: titled with its title ("Open" or "Save" without one), it shows the folder, the
// file name in a field, the allowed types and the buttons. A click on the confirming button chooses the
// folder joined with the field's text.
std::optional<std::string> ShowPanelWindow(id self, CSavePanelState& state, const std::string& folder,
                                           const std::string& file, bool isOpen, bool waitForUser)
{
    using namespace Look;
    std::string title = StringText(state.title);
    if (title.empty())
    {
        title = isOpen ? "Open" : "Save";
    }
    const std::optional<std::string> types = JoinTypes(state.allowedTypes);
    const CGFloat labelWidth = 84;
    const CGFloat valueLeft = kPanelMargin + labelWidth;
    const CGFloat valueWidth = kPanelTextWidth - labelWidth;
    const NSSize size{kPanelTextWidth + 2 * kPanelMargin,
                      3 * 30 + 16 + kPanelButtonHeight + 2 * kPanelMargin};
    CModalPanel panel(NSTitledWindowMask, title, size);
    const char* labels[3] = {"Folder:", isOpen ? "File:" : "Save as:", "Types:"};
    for (int row = 0; row < 3; ++row)
    {
        panel.AddLabel(NSRect{{kPanelMargin, kPanelMargin + 30.0 * row + 3}, {labelWidth, 18}}, labels[row],
                       false);
    }
    panel.AddLabel(NSRect{{valueLeft, kPanelMargin + 3}, {valueWidth, 18}}, folder, false);
    state.shownField = panel.AddField(NSRect{{valueLeft, kPanelMargin + 30}, {valueWidth, 23}}, file);
    panel.AddLabel(NSRect{{valueLeft, kPanelMargin + 63}, {valueWidth, 18}},
                   types ? (types->empty() ? std::string("none") : *types) : std::string("any"), false);
    const CGFloat top = size.height - kPanelMargin - kPanelButtonHeight;
    const CGFloat okLeft = size.width - kPanelMargin - kPanelButtonWidth;
    state.shownOk = panel.AddButton(NSRect{{okLeft, top}, {kPanelButtonWidth, kPanelButtonHeight}},
                                    isOpen ? "Open" : "Save", self, Sel("zindelPanelButtonClicked:"), true);
    state.shownCancel = panel.AddButton(
        NSRect{{okLeft - kPanelButtonGap - kPanelButtonWidth, top}, {kPanelButtonWidth, kPanelButtonHeight}},
        "Cancel", self, Sel("zindelPanelButtonClicked:"), false);
    panel.SetCancelButton(state.shownCancel);
    state.clicked = NSModalResponseContinue;
    if (waitForUser)
    {
        panel.RunModal();
    }
    else
    {
        panel.Show();
    }
    std::optional<std::string> chosen;
    if (state.clicked == NSModalResponseOK)
    {
        const std::string name = StringText(ZindelSend<id>(state.shownField, Sel("stringValue")));
        chosen = folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
    }
    state.shownOk = state.shownCancel = state.shownField = nullptr;
    return chosen;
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
    state->clicked = NSModalResponseContinue;
    bool scripted = false;
    {
        SPanelScript& script = Script();
        const std::lock_guard<std::mutex> guard(script.lock);
        scripted = !script.answers.empty();
    }
    const std::optional<std::string> clickedPath =
        OnMainThread() ? ShowPanelWindow(self, *state, StringText(folder), StringText(file), isOpen,
                                         !scripted && AnswersByUserInput())
                       : std::nullopt;
    const bool answeredByClick = state->clicked != NSModalResponseContinue;
    SPanelScript& script = Script();
    std::unique_lock<std::mutex> guard(script.lock);
    std::optional<std::string> chosen = clickedPath;
    if (!answeredByClick && !script.answers.empty())
    {
        chosen = script.answers.front();
        script.answers.pop_front();
    }
    const NSModalResponse answer = chosen ? NSModalResponseOK : NSModalResponseCancel;
    if (chosen)
    {
        state->filename = NewString(chosen->c_str());
    }
    script.shown.push_back(std::make_unique<SShownPanel>(
        SShownPanel{isOpen, StringText(state->title), StringText(folder), StringText(file),
                    JoinTypes(state->allowedTypes), state->treatsPackages, answer}));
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
}

} // namespace Zindel::Platform::AppKit

using namespace Zindel::Platform::AppKit;

void ZindelAppKitScriptPanelAnswers(const char* const* paths, NSUInteger count)
{
    SPanelScript& script = Script();
    const std::lock_guard<std::mutex> guard(script.lock);
    for (NSUInteger i = 0; paths != nullptr && i < count; ++i)
    {
        script.answers.push_back(paths[i] != nullptr ? std::optional<std::string>(paths[i]) : std::nullopt);
    }
}

void ZindelAppKitResetPanels()
{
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
                                  shown.answer};
    return true;
}
