// The selectors that the target classes answer, stored once when the component loads.
#pragma once

#include "platform/objc/objc.h"

namespace Zindel::GUI::OSXGUIUtils
{

// "onAction:", sent by native controls to their action target.
SEL GetActionSelector();
// "menuItemSelected:", sent by menu items to their target.
SEL GetMenuItemSelectedSelector();
// "OnCallback", performed on the GUI thread for the thread invoker.
SEL GetInvokerCallbackSelector();

} // namespace Zindel::GUI::OSXGUIUtils
