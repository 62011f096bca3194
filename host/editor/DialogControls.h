// The native controls of a dialog the gui command drives: pressing a button or choosing a tab by name,
// and listing them.
#pragma once

#include "host/editor/GuiRequest.h"
#include "platform/AppKit/AppKit.h"

#include <string>

namespace Zindel::Host
{

// --dialog: the button of that title (ok and cancel also in other cases), else the tab of that label;
// "cancel" closes a dialog without such a button. Done, or refused with the names there are. `title` is
// the dialog's, for messages.
int PressDialogControl(id dialog, const SGuiStep& step, const std::string& title);

// The native controls of a dialog, each with its rectangle in the dialog (from its top-left corner).
void ListDialogControls(id dialog);

} // namespace Zindel::Host
