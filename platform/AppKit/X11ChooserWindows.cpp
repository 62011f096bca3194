// The X display link's part in the desktop's file chooser: the window a chooser stands over, the windows
// brought to the server before it starts, and its windows made transient for that one as they are mapped.
#include "platform/AppKit/AppKitPrivate.h"
#include "platform/AppKit/DesktopFileChooser.h"
#include "platform/AppKit/NSApplication.h"
#include "platform/AppKit/X11Link.h"
#include "platform/AppKit/ZindelAppKitHooks.h"
#include "platform/AppKit/ZindelAppKitX11.h"
#include "platform/objc/message.h"

#include <xcb/xcb.h>

#include <cstdlib>

namespace Zindel::Platform::AppKit::X11
{

// The desktop's chooser attaches its window itself only in part (zenity's file selection takes --attach
// and leaves it unused): while it runs, each top-level window of its process that is no pop-up and names no
// window it stands for is made transient for the window that asked, which the window manager then keeps it
// over. The root's children are watched meanwhile: a window manager reparents a window it takes, and
// without one the window is mapped on the root.
struct SChooserWatch
{
    pid_t pid = 0;
    xcb_window_t owner = 0;
    xcb_atom_t netPid = 0;
};
static SChooserWatch g_chooserWatch;

void AttachChooserWindow(xcb_window_t window)
{
    if (g_chooserWatch.pid <= 0 || FindShown(window) != nullptr)
    {
        return;
    }
    xcb_connection_t* c = g_link.connection;
    const xcb_get_property_cookie_t pidAsked =
        xcb_get_property(c, 0, window, g_chooserWatch.netPid, XCB_ATOM_CARDINAL, 0, 1);
    const xcb_get_property_cookie_t ownerAsked =
        xcb_get_property(c, 0, window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1);
    const xcb_get_window_attributes_cookie_t attributesAsked = xcb_get_window_attributes(c, window);
    xcb_get_property_reply_t* pid = xcb_get_property_reply(c, pidAsked, nullptr);
    xcb_get_property_reply_t* owner = xcb_get_property_reply(c, ownerAsked, nullptr);
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(c, attributesAsked, nullptr);
    const bool ofChooser = pid != nullptr && pid->format == 32 && xcb_get_property_value_length(pid) == 4 &&
                           *static_cast<const uint32_t*>(xcb_get_property_value(pid)) ==
                               static_cast<uint32_t>(g_chooserWatch.pid);
    const bool unattached = owner != nullptr && xcb_get_property_value_length(owner) == 0;
    const bool popUp = attributes == nullptr || attributes->override_redirect != 0;
    if (ofChooser && unattached && !popUp)
    {
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32,
                            1, &g_chooserWatch.owner);
        xcb_flush(c);
    }
    free(pid);
    free(owner);
    free(attributes);
}

} // namespace Zindel::Platform::AppKit::X11

using namespace Zindel::Platform::AppKit::X11;

namespace Zindel::Platform::AppKit
{

uint32_t X11DialogOwnerWindow()
{
    if (!ZindelAppKitX11IsConnected() || g_link.shown.empty())
    {
        return 0;
    }
    for (const id window : {ZindelSend<id>(NSApp, Sel("modalWindow")), ZindelAppKitKeyWindow()})
    {
        for (const SShown& shown : g_link.shown)
        {
            if (window != nullptr && shown.window == window && shown.managed)
            {
                return shown.xid;
            }
        }
    }
    return g_link.shown.front().xid;
}

void X11WatchChooserWindows(uint32_t owner)
{
    g_chooserWatch = SChooserWatch{};
    if (!ZindelAppKitX11IsConnected())
    {
        return;
    }
    xcb_connection_t* c = g_link.connection;
    if (owner != 0)
    {
        g_chooserWatch = SChooserWatch{0, owner, Atom("_NET_WM_PID")};
    }
    // Once this returns, the server reports every window mapped from now on: the chooser, started next,
    // maps none unseen.
    const uint32_t mask = owner != 0 ? XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY : 0;
    free(xcb_request_check(
        c, xcb_change_window_attributes_checked(c, g_link.screen->root, XCB_CW_EVENT_MASK, &mask)));
}

void X11SetChooserPid(pid_t pid)
{
    if (!ZindelAppKitX11IsConnected() || g_chooserWatch.owner == 0)
    {
        return;
    }
    g_chooserWatch.pid = pid;
    // What it mapped meanwhile waits among the events.
    ServeSoon();
}

void X11PresentNow()
{
    if (!ZindelAppKitX11IsConnected())
    {
        return;
    }
    ZindelAppKitDisplayWindows();
    Present();
    // Once this returns, the server has taken the windows away that went (and another client's windows
    // come after).
    free(xcb_get_input_focus_reply(g_link.connection, xcb_get_input_focus(g_link.connection), nullptr));
    ServeSoon();
}

} // namespace Zindel::Platform::AppKit
