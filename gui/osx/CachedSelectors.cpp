// The selectors that the target classes answer, stored once when the component loads.
#include "gui/osx/CachedSelectors.h"

#include "platform/objc/message.h"
#include "platform/objc/runtime.h"

namespace Zindel::GUI::OSXGUIUtils
{

namespace
{

// These are registered during static initialization, so each getter only returns a stored value.
const SEL s_action = sel_registerName("onAction:");
const SEL s_menuItemSelected = sel_registerName("menuItemSelected:");
const SEL s_invokerCallback = sel_registerName("OnCallback");

} // namespace

SEL GetActionSelector()
{
    return s_action;
}

SEL GetMenuItemSelectedSelector()
{
    return s_menuItemSelected;
}

SEL GetInvokerCallbackSelector()
{
    return s_invokerCallback;
}

const CCocoaSelectors& GetCocoaSelectors()
{
    // This is a function-local static, so the selectors are registered once, on first use, and the
    // language makes that first initialization thread-safe.
    static const CCocoaSelectors selectors;
    return selectors;
}

// The retain here is balanced by the release in the destructor, so the object lives at least as
// long as this scope.
CKeepAlive::CKeepAlive(id object) : m_object(object)
{
    ZindelSend<id>(m_object, GetCocoaSelectors().retain);
}

CKeepAlive::~CKeepAlive()
{
    ZindelSend<void>(m_object, GetCocoaSelectors().release);
}

} // namespace Zindel::GUI::OSXGUIUtils
