// The gui command's dialog driver: inside each modal run a window of the editor starts (a dialog), the
// script's next steps go to that window until one closes it, each step pictured and reported.
#pragma once

#include "host/editor/CDialogReport.h"
#include "host/editor/CEditorStatus.h"
#include "host/editor/CEditorWindow.h"
#include "host/editor/CGuiLoop.h"
#include "host/editor/CInputScript.h"
#include "host/editor/CPictureWriter.h"
#include "platform/AppKit/AppKit.h"

#include <vector>

namespace Zindel::Host
{

class CDialogDriver
{
public:
    struct SParts
    {
        const CEditorWindow& editor;
        CEditorStatus& status;
        CGuiLoop& loop;
        CPictureWriter& pictures;
        CDialogReport& report;
        CInputScript& script;
    };

    // With `listControls`, a dialog's native controls are listed when it shows and after steps that keep
    // it open.
    CDialogDriver(const SParts& parts, bool listControls) : m_parts(parts), m_listControls(listControls) {}

    // A pass of a modal run (pass 0 as it starts). A window still open when the script ends is cancelled.
    // A run that is not a window's (an alert's, a panel's) is only pictured: its own script answers it.
    void Drive(id window, NSUInteger pass);

    // The innermost dialog being driven, null without one.
    id Innermost() const { return m_dialogs.empty() ? nullptr : m_dialogs.back(); }

private:
    void ListControls(id window) const;

    SParts m_parts;
    const bool m_listControls;
    // The dialogs being driven, innermost last; each retained while it is.
    std::vector<id> m_dialogs;
};

} // namespace Zindel::Host
