// The native controls of a dialog the gui command drives.
#include "host/editor/DialogControls.h"
#include "host/editor/AppKitCalls.h"
#include "host/editor/CommandResult.h"
#include "host/editor/EditorOutput.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace Zindel::Host
{

namespace
{

std::string Lower(std::string text)
{
    // Each character is cast to unsigned char so that std::tolower never sees a negative value.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Every view below `view` that is shown, depth first in the order the views were added.
void CollectShownViews(id view, std::vector<id>& found)
{
    const id subviews = ZindelSend<id>(view, Sel("subviews"));
    const auto count = ZindelSend<NSUInteger>(subviews, Sel("count"));
    for (NSUInteger i = 0; i < count; ++i)
    {
        const id child = ZindelSend<id>(subviews, Sel("objectAtIndex:"), i);
        // A hidden view is skipped together with its whole subtree, because the recursion below is
        // not reached for it.
        if (ZindelSend<BOOL>(child, Sel("isHiddenOrHasHiddenAncestor")) != NO)
        {
            continue;
        }
        found.push_back(child);
        CollectShownViews(child, found);
    }
}

std::vector<id> ShownViews(id window)
{
    std::vector<id> found;
    CollectShownViews(ZindelSend<id>(window, Sel("contentView")), found);
    return found;
}

} // namespace

int PressDialogControl(id window, const SGuiStep& step, const std::string& title)
{
    const std::vector<id> views = ShownViews(window);
    std::vector<id> buttons;
    std::vector<id> tabs;
    for (const id view : views)
    {
        // NSPopUpButton is a subclass of NSButton, so it has to be excluded here, or a pop-up's
        // title could be pressed like a button.
        if (IsKind(view, "NSButton") && !IsKind(view, "NSPopUpButton"))
        {
            buttons.push_back(view);
        }
        else if (IsKind(view, "NSTabView"))
        {
            tabs.push_back(view);
        }
    }
    const auto matches = [&](const std::string& name, bool exact)
    { return exact ? name == step.text : Lower(name) == Lower(step.text); };
    // Two passes are made: an exact match is tried first and a case-insensitive one second. With
    // buttons "ok" and "OK" and the text "OK", the exact pass presses "OK" even though "ok" comes
    // first. Within each pass, buttons are tried before tabs.
    for (const bool exact : {true, false})
    {
        for (const id button : buttons)
        {
            if (!matches(Utf8(ZindelSend<id>(button, Sel("title"))), exact))
            {
                continue;
            }
            // The first button whose title matches decides the outcome. If it is disabled the step
            // is refused at once, without looking for another button with the same title.
            if (ZindelSend<BOOL>(button, Sel("isEnabled")) == NO)
            {
                return Refuse(step.option + ": the button is disabled");
            }
            ZindelSend<void>(button, Sel("performClick:"), (id) nullptr);
            return kExitDone;
        }
        for (const id tabView : tabs)
        {
            const auto count = ZindelSend<NSInteger>(tabView, Sel("numberOfTabViewItems"));
            for (NSInteger i = 0; i < count; ++i)
            {
                const id item = ZindelSend<id>(tabView, Sel("tabViewItemAtIndex:"), i);
                if (matches(Utf8(ZindelSend<id>(item, Sel("label"))), exact))
                {
                    ZindelSend<void>(tabView, Sel("selectTabViewItem:"), item);
                    return kExitDone;
                }
            }
        }
    }
    // "cancel" in any case closes the window, but only when neither pass found a button or tab by
    // that name.
    if (Lower(step.text) == "cancel")
    {
        ZindelSend<void>(window, Sel("close"));
        return kExitDone;
    }
    std::string names;
    for (const id button : buttons)
    {
        // Untitled buttons are left out of the list of names, while every tab label is listed,
        // even an empty one.
        const std::string title = Utf8(ZindelSend<id>(button, Sel("title")));
        if (!title.empty())
        {
            names += (names.empty() ? "\"" : ", \"") + title + "\"";
        }
    }
    for (const id tabView : tabs)
    {
        const auto count = ZindelSend<NSInteger>(tabView, Sel("numberOfTabViewItems"));
        for (NSInteger i = 0; i < count; ++i)
        {
            const id item = ZindelSend<id>(tabView, Sel("tabViewItemAtIndex:"), i);
            names += (names.empty() ? "\"" : ", \"") + Utf8(ZindelSend<id>(item, Sel("label"))) + "\"";
        }
    }
    return Refuse(step.option + ": \"" + title + "\" has no such button or tab (it has " +
                  (names.empty() ? "none" : names) + ")");
}

void ListDialogControls(id window)
{
    const NSSize size = ContentSize(window);
    for (const id view : ShownViews(window))
    {
        std::string kind;
        std::string text;
        // Pop-up buttons are tested before NSButton because they are its subclass; with the order
        // reversed, a pop-up would be reported as a button showing its title rather than its
        // chosen item.
        if (IsKind(view, "NSPopUpButton"))
        {
            kind = "pop-up";
            text = Utf8(ZindelSend<id>(ZindelSend<id>(view, Sel("selectedItem")), Sel("title")));
        }
        else if (IsKind(view, "NSButton"))
        {
            kind = "button";
            text = Utf8(ZindelSend<id>(view, Sel("title")));
        }
        else if (IsKind(view, "NSTextField"))
        {
            kind = ZindelSend<BOOL>(view, Sel("isEditable")) != NO ? "text field" : "text";
            text = Utf8(ZindelSend<id>(view, Sel("stringValue")));
        }
        else if (IsKind(view, "NSTabView"))
        {
            kind = "tab";
            text = Utf8(ZindelSend<id>(ZindelSend<id>(view, Sel("selectedTabViewItem")), Sel("label")));
        }
        else
        {
            continue;
        }
        const NSRect bounds = ZindelSend<NSRect>(view, Sel("bounds"));
        // Converting to a nil view gives the rectangle in the window's base coordinates, which
        // have their origin at the bottom left.
        const NSRect frame = ZindelSend<NSRect>(view, Sel("convertRect:toView:"), bounds, (id) nullptr);
        // The y value is flipped so that it counts from the top. For example, with a content
        // height of 300, a control at y 250 with height 20 has its top at 30.
        const double top = size.height - (frame.origin.y + frame.size.height);
        PrintLine("control", kind + " \"" + text + "\" " + FormatNumber(frame.origin.x) + "," +
                                 FormatNumber(top) + " " + SizeText(frame.size));
    }
}

} // namespace Zindel::Host
