// What the gui command tells of the menus, alerts and file panels the editor showed: each menu's items
// and the one chosen (or why a queued answer took nothing), each alert's text, each panel's title.
#pragma once

#include "platform/AppKit/AppKit.h"

#include <string>
#include <vector>

namespace Zindel::Host
{

class CDialogReport
{
public:
    // `menuChoices` are the answers queued for the pop-up menus, in order.
    explicit CDialogReport(std::vector<std::string> menuChoices) : m_menuChoices(std::move(menuChoices)) {}

    // Alerts are answered with their first button and file dialogs take the names queued with --file;
    // menus take the answers queued with --menu, and are closed without a choice once they run out. Tells
    // what was shown since the last call.
    void ReportDialogs();
    // An answer that no menu took is told, not silently dropped.
    void ReportUnusedChoices() const;

private:
    // Each item of a shown menu on a line of its own, a submenu's items indented under the item that holds
    // it, then the path of the item chosen, which the record marks; a queued answer that took nothing is
    // told with the items that were there.
    void ReportMenu(NSUInteger index) const;

    const std::vector<std::string> m_menuChoices;
    NSUInteger m_alertsReported = 0;
    NSUInteger m_panelsReported = 0;
    NSUInteger m_menusReported = 0;
};

} // namespace Zindel::Host
