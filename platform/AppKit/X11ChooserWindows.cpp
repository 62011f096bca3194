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

#include <algorithm>
#include <cstdlib>

namespace Zindel::Platform::AppKit::X11
{

// The desktop's chooser attaches its window itself only in part (zenity's file selection takes --attach
// and leaves it unused): while it runs, each top-level window of its process that is no pop-up and names no
// window it stands for is made transient for the window that asked, which the window manager then keeps it
// over. The root's children are watched meanwhile: a window manager reparents a window it takes, and
// without one the window is mapped on the root, where nobody would place it: it is put over the window that
// asked.
struct SChooserWatch
{
    pid_t pid = 0;
    xcb_window_t owner = 0;
    xcb_atom_t netPid = 0;
};
static SChooserWatch g_chooserWatch;

// Whether a window manager says it runs: the root names a window of its own that names itself.
static bool WindowManagerRuns()
{
    xcb_connection_t* c = g_link.connection;
    const xcb_atom_t check = Atom("_NET_SUPPORTING_WM_CHECK");
    const auto checkOf = [&](xcb_window_t window)
    {
        xcb_get_property_reply_t* reply =
            xcb_get_property_reply(c, xcb_get_property(c, 0, window, check, XCB_ATOM_WINDOW, 0, 1), nullptr);
        const xcb_window_t named = reply != nullptr && xcb_get_property_value_length(reply) == 4
                                       ? *static_cast<const xcb_window_t*>(xcb_get_property_value(reply))
                                       : 0;
        free(reply);
        return named;
    };
    const xcb_window_t named = check != 0 ? checkOf(g_link.screen->root) : 0;
    return named != 0 && checkOf(named) == named;
}

// A window mapped on the root without a window manager: centred over the window that asked, inside the
// screen.
static void PlaceOverOwner(xcb_window_t window)
{
    xcb_connection_t* c = g_link.connection;
    const SShown* owner = FindShown(g_chooserWatch.owner);
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    if (owner != nullptr && geometry != nullptr)
    {
        const auto centred = [](long at, long length, long size, long screen)
        { return std::clamp(at + (length - size) / 2, 0L, std::max(0L, screen - size)); };
        const long ownerHeight = static_cast<long>(owner->height - owner->top);
        const uint32_t place[] = {
            static_cast<uint32_t>(centred(owner->x, static_cast<long>(owner->width), geometry->width,
                                          g_link.screen->width_in_pixels)),
            static_cast<uint32_t>(
                centred(owner->y, ownerHeight, geometry->height, g_link.screen->height_in_pixels))};
        xcb_configure_window(c, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place);
    }
    free(geometry);
}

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
    const xcb_query_tree_cookie_t treeAsked = xcb_query_tree(c, window);
    xcb_get_property_reply_t* pid = xcb_get_property_reply(c, pidAsked, nullptr);
    xcb_get_property_reply_t* owner = xcb_get_property_reply(c, ownerAsked, nullptr);
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(c, attributesAsked, nullptr);
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, treeAsked, nullptr);
    const bool ofChooser = pid != nullptr && pid->format == 32 && xcb_get_property_value_length(pid) == 4 &&
                           *static_cast<const uint32_t*>(xcb_get_property_value(pid)) ==
                               static_cast<uint32_t>(g_chooserWatch.pid);
    const bool unattached = owner != nullptr && xcb_get_property_value_length(owner) == 0;
    // kdialog attaches its window itself.
    const bool attached =
        owner != nullptr && xcb_get_property_value_length(owner) == 4 &&
        *static_cast<const uint32_t*>(xcb_get_property_value(owner)) == g_chooserWatch.owner;
    const bool popUp = attributes == nullptr || attributes->override_redirect != 0;
    const bool onRoot = tree != nullptr && tree->parent == g_link.screen->root;
    const bool mapped = attributes != nullptr && attributes->map_state != XCB_MAP_STATE_UNMAPPED;
    if (ofChooser && !popUp && (unattached || attached))
    {
        if (unattached)
        {
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW,
                                32, 1, &g_chooserWatch.owner);
        }
        if (onRoot && mapped && !WindowManagerRuns())
        {
            PlaceOverOwner(window);
        }
        xcb_flush(c);
    }
    free(pid);
    free(owner);
    free(attributes);
    free(tree);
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
    // What came meanwhile (the editor's window closed as the chooser ended) waits in xcb's queue.
    ServeSoon();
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
