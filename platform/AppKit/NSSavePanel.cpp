// NSSavePanel and NSOpenPanel: the panel's state, its title, allowed types and filename, the messages the
// classes answer, and their registration.
#include "platform/AppKit/NSSavePanel.h"
#include "platform/AppKit/SavePanelPrivate.h"

#include <optional>
#include <string>
#include <vector>

namespace Zindel::Platform::AppKit::SavePanels
{

namespace
{

id Init(id self, SEL)
{
    // Sets the empty title only when none exists yet, so a title set before init is kept.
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
    // Builds a new string from the text, so later changes to a mutable argument do not reach the
    // panel.
    const id copy = NewString(StringText(title).c_str());
    Assign(state->title, copy);
    // Gives back the reference NewString returned; the state keeps the one taken by Assign.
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
        // The new array holds the same string objects, so later changes to the caller's array do
        // not change the panel's types.
        strings.push_back(ZindelSend<id>(types, Sel("objectAtIndex:"), i));
    }
    return NewArray(strings);
}

} // namespace

void SetAllowedFileTypes(id self, SEL, id types)
{
    if (CSavePanelState* state = PanelState(self))
    {
        // nil stores nil, which means any type is allowed.
        const id copy = CopyTypes(types);
        Assign(state->allowedTypes, copy);
        if (copy != nullptr)
        {
            CFRelease(copy);
        }
    }
}

namespace
{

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

} // namespace

// nil gives no value, while an empty array gives "", so the record can tell "any type" apart from
// "no types"; ["txt", "rtf"] gives "txt,rtf".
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

// Unlike JoinTypes, nil and an empty array both give an empty list.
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

} // namespace Zindel::Platform::AppKit::SavePanels

namespace Zindel::Platform::AppKit
{

// Asks for each of the three panel state classes, so that each exists before a panel is made.
void BuildPanelClasses(SClasses&)
{
    GetStateClass<SavePanels::CSavePanelState>();
    GetStateClass<SavePanels::COpenPanelState>();
    GetStateClass<SavePanels::CFileListState>();
}

} // namespace Zindel::Platform::AppKit
