// What the gui command tells of the menus, alerts and file panels shown.
#include "host/editor/CDialogReport.h"
#include "host/editor/EditorOutput.h"
#include "host/editor/NumberText.h"
#include "platform/AppKit/NSMenu.h"
#include "platform/AppKit/ZindelAppKitHooks.h"

#include <algorithm>

namespace Zindel::Host
{

namespace
{

// Why a menu choice took nothing: the step that matched no item and the items there were, or what the
// item it names is.
std::string DescribeMissedChoice(NSUInteger menu, const std::string& choice)
{
    // The items of shown menu `menu` in one flat list, in shown order, each with its depth: a
    // submenu's items follow the item that holds it.
    std::vector<ZindelAppKitShownMenuItem> items;
    ZindelAppKitShownMenuItem item{};
    for (NSUInteger i = 0; ZindelAppKitGetShownMenuItem(menu, i, &item); ++i)
    {
        items.push_back(item);
    }
    // [begin, end) is the range searched at `depth`; `walked` is the path of titles matched so
    // far, for the messages.
    size_t begin = 0;
    size_t end = items.size();
    NSUInteger depth = 0;
    std::string walked;
    size_t from = 0;
    // Splits the choice at each '/'. After the last step `from` is one past the end, which ends
    // the loop. For "Factory Presets/Metal" the first step ends at the slash and sets `from` to
    // 16, then "Metal" runs to the end and `from` becomes 22.
    while (from <= choice.size())
    {
        const size_t slash = std::min(choice.find('/', from), choice.size());
        const std::string step = choice.substr(from, slash - from);
        from = slash + 1;
        // The items of this menu level, and the one the step names.
        std::vector<size_t> level;
        for (size_t i = begin; i < end; ++i)
        {
            if (items[i].depth == depth)
            {
                level.push_back(i);
            }
        }
        size_t found = items.size();
        // "#n" counts the level's items from 0, separators included, so "#2" is the third item at
        // this depth.
        if (step[0] == '#')
        {
            long long index = -1;
            if (ParseInteger(step.substr(1), index) && index >= 0 &&
                static_cast<size_t>(index) < level.size())
            {
                found = level[static_cast<size_t>(index)];
            }
        }
        else
        {
            for (const size_t i : level)
            {
                if (!items[i].separator && items[i].title != nullptr && step == items[i].title)
                {
                    found = i;
                    break;
                }
            }
        }
        // No item matched: the message lists the titles of the level's non-separator items.
        if (found == items.size())
        {
            std::string names;
            for (const size_t i : level)
            {
                if (!items[i].separator)
                {
                    names += (names.empty() ? "\"" : ", \"") + std::string(items[i].title) + "\"";
                }
            }
            return "no item \"" + step + "\" in " + (walked.empty() ? "the menu" : "\"" + walked + "\"") +
                   "; it held " + (names.empty() ? "nothing" : names);
        }
        walked += (walked.empty() ? "" : "/") + std::string(items[found].title);
        // The last step matched an item. When it is neither a separator nor disabled, it is
        // reported as holding a submenu.
        if (from > choice.size())
        {
            if (items[found].separator)
            {
                return "\"" + choice + "\" is a separator";
            }
            return "\"" + walked + "\" " + (!items[found].enabled ? "is disabled" : "holds a submenu");
        }
        // Into the submenu: the items after this one that stand deeper.
        begin = found + 1;
        // The submenu is the run of items after the matched one that stand deeper. For A(0) B(1)
        // C(1) D(0), matching A gives begin 1 and end 3.
        end = begin;
        while (end < items.size() && items[end].depth > depth)
        {
            ++end;
        }
        ++depth;
    }
    return "\"" + choice + "\" took nothing";
}

} // namespace

// Prints each item indented two spaces per depth, "-" for a separator, with checked and disabled
// marks, then the chosen path. When nothing was chosen and a --menu choice exists at this menu's
// index, it explains the miss; the i-th choice goes with the i-th menu shown.
void CDialogReport::ReportMenu(NSUInteger index) const
{
    std::vector<std::string> path;
    std::string chosen;
    ZindelAppKitShownMenuItem item{};
    for (NSUInteger i = 0; ZindelAppKitGetShownMenuItem(index, i, &item); ++i)
    {
        const std::string title = item.title != nullptr ? item.title : "";
        // A submenu's items follow the item that holds it: the path is the titles down to this one.
        path.resize(item.depth + 1);
        path[item.depth] = title;
        if (item.chosen)
        {
            for (const std::string& step : path)
            {
                chosen += (chosen.empty() ? "" : "/") + step;
            }
        }
        std::string line = std::string(2 * item.depth, ' ') + (item.separator ? "-" : title);
        if (item.state == NSOnState)
        {
            line += " [checked]";
        }
        if (!item.separator && !item.enabled)
        {
            line += " [disabled]";
        }
        PrintLine("menu", line);
    }
    if (chosen.empty() && index < m_menuChoices.size())
    {
        PrintLine("menu", DescribeMissedChoice(index, m_menuChoices[index]));
    }
    PrintLine("menu", chosen.empty() ? std::string("closed without a choice") : "chose " + chosen);
}

// The three counters hold how many menus, alerts and panels were already printed, so each call
// prints only those shown since the last one.
void CDialogReport::ReportDialogs()
{
    for (NSUInteger i = m_menusReported; i < ZindelAppKitShownMenuCount(); ++i)
    {
        ReportMenu(i);
    }
    m_menusReported = ZindelAppKitShownMenuCount();
    for (NSUInteger i = m_alertsReported; i < ZindelAppKitShownAlertCount(); ++i)
    {
        ZindelAppKitShownAlert alert{};
        if (ZindelAppKitGetShownAlert(i, &alert))
        {
            // The message, and its informative text after a colon where it has one.
            const std::string informative = alert.informativeText != nullptr ? alert.informativeText : "";
            PrintLine("alert", std::string(alert.messageText != nullptr ? alert.messageText : "") +
                                   (informative.empty() ? "" : ": " + informative));
        }
    }
    m_alertsReported = ZindelAppKitShownAlertCount();
    for (NSUInteger i = m_panelsReported; i < ZindelAppKitShownPanelCount(); ++i)
    {
        ZindelAppKitShownPanel panel{};
        if (ZindelAppKitGetShownPanel(i, &panel))
        {
            // Named as its window was titled: an untitled panel shows "Open" or "Save".
            std::string title = panel.title != nullptr ? panel.title : "";
            // An untitled panel is named by its kind.
            if (title.empty())
            {
                title = panel.isOpenPanel ? "Open" : "Save";
            }
            // Only an OK answer counts as chosen; any other answer is reported as cancelled.
            PrintLine("dialog", std::string(panel.isOpenPanel ? "open " : "save ") + "\"" + title + "\" in " +
                                    panel.shownFolder +
                                    (panel.answer == NSModalResponseOK ? ", chosen" : ", cancelled"));
        }
    }
    m_panelsReported = ZindelAppKitShownPanelCount();
}

// Choices beyond the number of menus shown had no menu to answer; each is named.
void CDialogReport::ReportUnusedChoices() const
{
    for (size_t i = ZindelAppKitShownMenuCount(); i < m_menuChoices.size(); ++i)
    {
        PrintLine("menu", "no menu was shown for \"" + m_menuChoices[i] + "\"");
    }
}

} // namespace Zindel::Host
