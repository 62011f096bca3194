// The X display link's windows: X windows made for the toolkit's windows, their properties and hints for the
// window manager, their places on the screen, the windows and frames they follow, their pixels and cursor.
#include "platform/AppKit/AppKitPrivate.h"
#include "platform/AppKit/NSApplication.h"
#include "platform/AppKit/NSWindow.h"
#include "platform/AppKit/X11Link.h"
#include "platform/AppKit/ZindelAppKitHooks.h"
#include "platform/AppKit/ZindelAppKitX11.h"
#include "platform/objc/message.h"
#include "platform/objc/runtime.h"

#include <xcb/xcb.h>
#include <xcb/xcb_cursor.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace Zindel::Platform::AppKit::X11
{

SShown* FindShown(xcb_window_t xid)
{
    for (SShown& shown : g_link.shown)
    {
        if (shown.xid == xid)
        {
            return &shown;
        }
    }
    return nullptr;
}

// Copies a rectangle of the backing store (top-first rows, clipped to what the X window shows of it) to the
// X window, in requests that stay under the server's limit.
void CopyRect(const SShown& shown, const uint32_t* pixels, long x, long y, long width, long height)
{
    const long right = std::min<long>(x + width, static_cast<long>(shown.width));
    const long bottom = std::min<long>(y + height, static_cast<long>(shown.height));
    x = std::max<long>(x, 0);
    y = std::max<long>(y, static_cast<long>(shown.top));
    if (right <= x || bottom <= y)
    {
        return;
    }
    const long columns = right - x;
    const long rowsPerRequest = std::max<long>(1, (g_link.maxRequestBytes - 64) / (columns * 4));
    std::vector<uint32_t> band;
    for (long top = y; top < bottom; top += rowsPerRequest)
    {
        const long rows = std::min(rowsPerRequest, bottom - top);
        band.resize(static_cast<size_t>(columns * rows));
        for (long row = 0; row < rows; ++row)
        {
            std::memcpy(&band[static_cast<size_t>(row * columns)],
                        pixels + (top + row) * static_cast<long>(shown.width) + x,
                        static_cast<size_t>(columns) * 4);
        }
        xcb_put_image(g_link.connection, XCB_IMAGE_FORMAT_Z_PIXMAP, shown.xid, shown.gc,
                      static_cast<uint16_t>(columns), static_cast<uint16_t>(rows), static_cast<int16_t>(x),
                      static_cast<int16_t>(top - static_cast<long>(shown.top)), 0, g_link.depth,
                      static_cast<uint32_t>(band.size() * 4), reinterpret_cast<const uint8_t*>(band.data()));
    }
}

// The window's title in UTF-8; empty for none.
static std::string TitleOf(id window)
{
    const id titleObject = ZindelSend<id>(window, Sel("title"));
    const char* titleText =
        titleObject != nullptr ? ZindelSend<const char*>(titleObject, Sel("UTF8String")) : nullptr;
    return titleText != nullptr ? titleText : "";
}

// While a modal run waits for the user (a dialog, an alert, a menu), the windows it runs over take no input:
// the editor's window and every dialog under it (a settings dialog under the file panel it opened, a panel
// under its question). A press there only tells the run, which closes a menu. Pop-ups (an editing field, a
// tooltip) are not dialogs and stay as they are.
bool Blocked(const SShown& shown)
{
    const id modal = ZindelSend<id>(NSApp, Sel("modalWindow"));
    return modal != nullptr && modal != shown.window && (!shown.followed || shown.managed);
}

// Gives the keyboard focus to the X window of the key window when that changed. Without a window manager
// nothing else does. A modal window that cannot be key (a menu, a borderless alert) has it rather than the
// window it runs over, and so does one whose dialog under it was made key.
static void FollowKeyWindow()
{
    id key = ZindelAppKitKeyWindow();
    const id modal = ZindelSend<id>(NSApp, Sel("modalWindow"));
    const auto keyShown = std::find_if(g_link.shown.begin(), g_link.shown.end(),
                                       [key](const SShown& shown) { return shown.window == key; });
    if (modal != nullptr && (key == nullptr || (keyShown != g_link.shown.end() && Blocked(*keyShown))))
    {
        key = modal;
    }
    for (const SShown& shown : g_link.shown)
    {
        if (shown.window == key && shown.xid != g_link.focused)
        {
            g_link.focused = shown.xid;
            xcb_set_input_focus(g_link.connection, XCB_INPUT_FOCUS_POINTER_ROOT, shown.xid, XCB_CURRENT_TIME);
        }
    }
}

// The X window of a frame stands at its top-left corner on the root, below the rows it leaves out; X counts
// rows from the top of the screen, frames from its bottom.
static void RootPlaceOf(const SShown& shown, NSRect frame, int16_t& x, int16_t& y)
{
    const long screenHeight = g_link.screen->height_in_pixels;
    x = static_cast<int16_t>(std::lround(frame.origin.x));
    y = static_cast<int16_t>(
        std::lround(static_cast<CGFloat>(screenHeight) - frame.origin.y - frame.size.height) +
        static_cast<long>(shown.top));
}

NSPoint FrameOriginAt(const SShown& shown, NSRect frame, int16_t x, int16_t y)
{
    const CGFloat screenHeight = g_link.screen->height_in_pixels;
    return NSPoint{static_cast<CGFloat>(x),
                   screenHeight - static_cast<CGFloat>(y - static_cast<long>(shown.top)) - frame.size.height};
}

static xcb_atom_t TypeAtom(EWindowRole role)
{
    switch (role)
    {
    case EWindowRole::Document:
        return Atom("_NET_WM_WINDOW_TYPE_NORMAL");
    case EWindowRole::Dialog:
        return Atom("_NET_WM_WINDOW_TYPE_DIALOG");
    case EWindowRole::Menu:
        return Atom("_NET_WM_WINDOW_TYPE_POPUP_MENU");
    case EWindowRole::ToolTip:
        return Atom("_NET_WM_WINDOW_TYPE_TOOLTIP");
    case EWindowRole::PopUp:
        break;
    }
    // An editing field over a control, as a combo box's list stands over it.
    return Atom("_NET_WM_WINDOW_TYPE_COMBO");
}

// Where the window stands when its X window is made: the editor's window at the top-left corner of the
// screen (a window manager places it as it likes and says so), a dialog centred over the window it is for,
// and every window on the screen where it fits there. The frame follows, so that the toolkit's screen
// points are the server's.
static NSRect PlaceOnScreen(id window, EWindowRole role, const SShown* owner)
{
    const NSRect screen = Zindel::Platform::AppKit::ScreenFrame();
    NSRect frame = ZindelSend<NSRect>(window, Sel("frame"));
    if (owner == nullptr)
    {
        frame.origin = NSPoint{0, screen.size.height - frame.size.height};
    }
    else if (role == EWindowRole::Dialog)
    {
        const NSRect over = ZindelSend<NSRect>(owner->window, Sel("frame"));
        frame.origin = NSPoint{std::floor(over.origin.x + (over.size.width - frame.size.width) / 2),
                               std::floor(over.origin.y + (over.size.height - frame.size.height) / 2)};
    }
    frame = Zindel::Platform::AppKit::KeptInside(frame, screen);
    const NSRect old = ZindelSend<NSRect>(window, Sel("frame"));
    if (old.origin.x != frame.origin.x || old.origin.y != frame.origin.y)
    {
        ZindelSend<void>(window, Sel("setFrameOrigin:"), frame.origin);
    }
    return frame;
}

// Tells the window manager of a managed window: its size is fixed, it takes the keyboard, and, when the
// toolkit placed it (a dialog over the editor's window), its place is the program's (a dialog's own window
// stands there, its frame around it). Nobody asked for the editor's window at a place: the window manager
// places it.
static void SetManagedHints(const SShown& shown)
{
    xcb_connection_t* c = g_link.connection;
    const bool placed = !g_link.shown.empty() && g_link.shown.front().xid != shown.xid;
    constexpr uint32_t kPPosition = 4;
    constexpr uint32_t kPMinSize = 16;
    constexpr uint32_t kPMaxSize = 32;
    constexpr uint32_t kPWinGravity = 512;
    constexpr uint32_t kStaticGravity = 10;
    const auto width = static_cast<uint32_t>(shown.width);
    const auto height = static_cast<uint32_t>(shown.height - shown.top);
    uint32_t sizeHints[18] = {(placed ? kPPosition : 0) | kPMinSize | kPMaxSize |
                                  (shown.followed ? kPWinGravity : 0),
                              static_cast<uint32_t>(shown.x),
                              static_cast<uint32_t>(shown.y),
                              width,
                              height,
                              width,
                              height,
                              width,
                              height};
    sizeHints[17] = kStaticGravity;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, shown.xid, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS,
                        32, 18, sizeHints);
    constexpr uint32_t kInputHint = 1;
    constexpr uint32_t kStateHint = 2;
    constexpr uint32_t kNormalState = 1;
    const uint32_t wmHints[9] = {kInputHint | kStateHint, 1, kNormalState};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, shown.xid, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, 9,
                        wmHints);
}

// _NET_WM_STATE_MODAL while the dialog runs modally, a question or panel over it included: set on the
// window before it is mapped, asked of the window manager afterwards (which then sets it itself; without
// one the property is changed here).
static void FollowModalState(SShown& shown, bool mapped)
{
    const bool modal =
        shown.role == EWindowRole::Dialog && Zindel::Platform::AppKit::RunsModalSession(shown.window);
    if (modal == shown.modal && mapped)
    {
        return;
    }
    shown.modal = modal;
    xcb_connection_t* c = g_link.connection;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, shown.xid, g_link.netState, XCB_ATOM_ATOM, 32,
                        modal ? 1 : 0, &g_link.stateModal);
    if (mapped)
    {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = shown.xid;
        message.type = g_link.netState;
        message.data.data32[0] = modal ? 1 : 0;
        message.data.data32[1] = g_link.stateModal;
        message.data.data32[3] = 1;
        xcb_send_event(c, 0, g_link.screen->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
    }
}

// The shown window that a new one is for: its parent window, else the dialog it runs modally over (a file
// panel's settings dialog, a question's panel), else the editor's window; null for the editor's own.
static const SShown* OwnerOf(id window)
{
    if (g_link.shown.empty())
    {
        return nullptr;
    }
    for (const id candidate :
         {ZindelSend<id>(window, Sel("parentWindow")), Zindel::Platform::AppKit::ModalWindowUnder(window)})
    {
        const auto found = std::find_if(g_link.shown.begin(), g_link.shown.end(),
                                        [candidate](const SShown& shown)
                                        { return candidate != nullptr && shown.window == candidate; });
        if (found != g_link.shown.end())
        {
            return &*found;
        }
    }
    return &g_link.shown.front();
}

// An X window for the window, transient for the window it is for (OwnerOf) unless it is the editor's. The
// editor's window and dialogs are left to the window manager, which draws their frames and titles and keeps
// each above the window it is for; menus, tooltips and other pop-ups are override-redirect, where the
// toolkit puts them.
static void CreateXWindow(id window, bool followed)
{
    NSUInteger width = 0;
    NSUInteger height = 0;
    const uint32_t* pixels = ZindelAppKitWindowPixels(window, &width, &height);
    xcb_connection_t* c = g_link.connection;
    const SShown* owner = OwnerOf(window);
    SShown shown{window,
                 xcb_generate_id(c),
                 xcb_generate_id(c),
                 std::max<NSUInteger>(width, 1),
                 std::max<NSUInteger>(height, 1),
                 ZindelAppKitDisplayPassCount(window),
                 0,
                 0,
                 followed,
                 {}};
    shown.role = owner == nullptr ? EWindowRole::Document : Zindel::Platform::AppKit::WindowRole(window);
    shown.managed = shown.role == EWindowRole::Document || shown.role == EWindowRole::Dialog;
    if (shown.managed && (ZindelSend<NSUInteger>(window, Sel("styleMask")) & NSTitledWindowMask) != 0 &&
        shown.height > static_cast<NSUInteger>(ZindelAppKitTitleBarHeight))
    {
        shown.top = static_cast<NSUInteger>(ZindelAppKitTitleBarHeight);
    }
    const NSRect frame = PlaceOnScreen(window, shown.role, owner);
    shown.synced = frame.origin;
    RootPlaceOf(shown, frame, shown.x, shown.y);
    const uint32_t mask = XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK;
    const uint32_t values[] = {g_link.screen->black_pixel, shown.managed ? 0u : 1u,
                               XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_BUTTON_PRESS |
                                   XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION |
                                   XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE |
                                   XCB_EVENT_MASK_ENTER_WINDOW | XCB_EVENT_MASK_LEAVE_WINDOW |
                                   XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_FOCUS_CHANGE};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, shown.xid, g_link.screen->root, shown.x, shown.y,
                      static_cast<uint16_t>(shown.width), static_cast<uint16_t>(shown.height - shown.top), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, g_link.screen->root_visual, mask, values);
    xcb_create_gc(c, shown.gc, shown.xid, 0, nullptr);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, shown.xid, g_link.protocols, XCB_ATOM_ATOM, 32, 1,
                        &g_link.deleteWindow);
    const xcb_atom_t type = TypeAtom(shown.role);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, shown.xid, g_link.windowType, XCB_ATOM_ATOM, 32, 1, &type);
    if (owner != nullptr)
    {
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, shown.xid, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW,
                            32, 1, &owner->xid);
    }
    // Named for taskbars, which group and name windows by their class.
    const std::string name = Zindel::Platform::AppKit::ApplicationName();
    const std::string windowClass = name + '\0' + name + '\0';
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, shown.xid, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                        static_cast<uint32_t>(windowClass.size()), windowClass.data());
    if (shown.managed)
    {
        SetManagedHints(shown);
        FollowModalState(shown, false);
    }
    xcb_map_window(c, shown.xid);
    // The name goes after the map: the server takes one client's requests in order, so whoever finds the
    // window by its name finds it mapped. Named first, a slow run could let it be found, and clicked at,
    // before its map reached the server, and the clicks went to the window below.
    const std::string title = TitleOf(window);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, shown.xid, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        static_cast<uint32_t>(title.size()), title.data());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, shown.xid, g_link.netName, g_link.utf8, 8,
                        static_cast<uint32_t>(title.size()), title.data());
    CFRetain(window);
    g_link.shown.push_back(shown);
    if (pixels != nullptr && width == shown.width && height == shown.height)
    {
        CopyRect(shown, pixels, 0, 0, static_cast<long>(width), static_cast<long>(height));
    }
    if (!followed || ZindelAppKitKeyWindow() == window)
    {
        g_link.focused = shown.xid;
        xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, shown.xid, XCB_CURRENT_TIME);
    }
}

// A frame the toolkit moved (a menu shifted, a child window moved along with its parent) moves its X
// window; a managed one is asked of the window manager, which may put it elsewhere and says so.
static void FollowFrames()
{
    for (SShown& shown : g_link.shown)
    {
        const NSRect frame = ZindelSend<NSRect>(shown.window, Sel("frame"));
        if (frame.origin.x != shown.synced.x || frame.origin.y != shown.synced.y)
        {
            shown.synced = frame.origin;
            int16_t x = 0;
            int16_t y = 0;
            RootPlaceOf(shown, frame, x, y);
            // A resize that keeps the top-left corner (the frame's origin moves with its height) moves
            // nothing: asked again, a window manager would put the window's frame where the window is.
            if (x != shown.x || y != shown.y)
            {
                shown.x = x;
                shown.y = y;
                const uint32_t place[] = {static_cast<uint32_t>(x), static_cast<uint32_t>(y)};
                xcb_configure_window(g_link.connection, shown.xid, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y,
                                     place);
            }
        }
        if (shown.managed)
        {
            FollowModalState(shown, true);
        }
    }
}

// While a window is shown on the server, every other window ordered in on the headless screen (a dialog,
// a menu, an editing field, a tooltip) is shown too, and goes when it is ordered out.
static void FollowWindows()
{
    if (g_link.shown.empty() || g_link.shown.front().followed)
    {
        return;
    }
    std::vector<id> ordered;
    for (NSUInteger i = 0; i < ZindelAppKitOrderedWindowCount(); ++i)
    {
        ordered.push_back(ZindelAppKitOrderedWindowAt(i));
    }
    for (size_t i = g_link.shown.size(); i-- > 0;)
    {
        SShown& shown = g_link.shown[i];
        if (shown.followed && std::find(ordered.begin(), ordered.end(), shown.window) == ordered.end())
        {
            xcb_free_gc(g_link.connection, shown.gc);
            xcb_destroy_window(g_link.connection, shown.xid);
            if (g_link.focused == shown.xid)
            {
                g_link.focused = 0;
            }
            CFRelease(shown.window);
            g_link.shown.erase(g_link.shown.begin() + static_cast<long>(i));
        }
    }
    // Back to front, so that the front-most window is mapped last and stands on top.
    for (size_t i = ordered.size(); i-- > 0;)
    {
        if (ZindelAppKitX11WindowOf(ordered[i]) == 0)
        {
            CreateXWindow(ordered[i], true);
        }
    }
    FollowKeyWindow();
}

// Every X window shows the cursor the views set last; one the server cannot show leaves its default.
static void FollowCursor()
{
    const std::string name = Zindel::Platform::AppKit::CurrentCursorName();
    auto loaded = g_link.loadedCursors.find(name);
    if (loaded == g_link.loadedCursors.end())
    {
        const xcb_cursor_t cursor = g_link.cursors != nullptr
                                        ? xcb_cursor_load_cursor(g_link.cursors, name.c_str())
                                        : static_cast<xcb_cursor_t>(XCB_CURSOR_NONE);
        loaded = g_link.loadedCursors.emplace(name, cursor).first;
    }
    for (SShown& shown : g_link.shown)
    {
        const std::string shownName = loaded->second != XCB_CURSOR_NONE ? name : std::string();
        if (shown.cursor != shownName)
        {
            xcb_change_window_attributes(g_link.connection, shown.xid, XCB_CW_CURSOR, &loaded->second);
            shown.cursor = shownName;
        }
    }
}

// Brings the X windows up to date with what the display cycle drew: the whole window after a resize or
// when passes were missed, else the last pass's damage.
void Present()
{
    if (g_link.connection == nullptr || g_link.lost)
    {
        return;
    }
    FollowWindows();
    FollowFrames();
    FollowCursor();
    for (SShown& shown : g_link.shown)
    {
        NSUInteger width = 0;
        NSUInteger height = 0;
        const uint32_t* pixels = ZindelAppKitWindowPixels(shown.window, &width, &height);
        if (pixels == nullptr)
        {
            continue;
        }
        const NSUInteger passes = ZindelAppKitDisplayPassCount(shown.window);
        if (width != shown.width || height != shown.height)
        {
            shown.top = std::min(shown.top, height > 1 ? height - 1 : 0);
            const uint32_t size[] = {static_cast<uint32_t>(width), static_cast<uint32_t>(height - shown.top)};
            xcb_configure_window(g_link.connection, shown.xid,
                                 XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
            shown.width = width;
            shown.height = height;
            if (shown.managed)
            {
                SetManagedHints(shown);
            }
            CopyRect(shown, pixels, 0, 0, static_cast<long>(width), static_cast<long>(height));
        }
        else if (passes == shown.passes + 1)
        {
            ZindelAppKitDisplayPass pass{};
            if (ZindelAppKitGetLastDisplayPass(shown.window, &pass))
            {
                // Base coordinates count rows from the bottom.
                const NSRect& r = pass.damageUnion;
                const long left = static_cast<long>(r.origin.x);
                const long bottomRow = static_cast<long>(r.origin.y);
                const long right = static_cast<long>(r.origin.x + r.size.width + 0.999);
                const long topRow = static_cast<long>(r.origin.y + r.size.height + 0.999);
                CopyRect(shown, pixels, left, static_cast<long>(height) - topRow, right - left,
                         topRow - bottomRow);
            }
        }
        else if (passes != shown.passes)
        {
            CopyRect(shown, pixels, 0, 0, static_cast<long>(width), static_cast<long>(height));
        }
        shown.passes = passes;
    }
    xcb_flush(g_link.connection);
}

} // namespace Zindel::Platform::AppKit::X11

using namespace Zindel::Platform::AppKit;
using namespace Zindel::Platform::AppKit::X11;

namespace Zindel::Platform::AppKit
{

bool AnswersByUserInput()
{
    return OnMainThread() && ZindelAppKitX11IsConnected() && !g_link.shown.empty() &&
           !g_link.shown.front().followed;
}

} // namespace Zindel::Platform::AppKit

extern "C"
{

    bool ZindelAppKitX11ShowWindow(id window)
    {
        if (!ZindelAppKitX11IsConnected() || window == nullptr ||
            ZindelSend<BOOL>(window, Sel("isKindOfClass:"), objc_getClass("NSWindow")) == NO)
        {
            return false;
        }
        if (ZindelAppKitX11WindowOf(window) != 0)
        {
            return true;
        }
        CreateXWindow(window, false);
        // Once this returns, the server has the window and its first picture: whoever looks next sees them.
        free(xcb_get_input_focus_reply(g_link.connection, xcb_get_input_focus(g_link.connection), nullptr));
        ServeSoon();
        return true;
    }

    uint32_t ZindelAppKitX11WindowOf(id window)
    {
        for (const SShown& shown : g_link.shown)
        {
            if (shown.window == window)
            {
                return shown.xid;
            }
        }
        return 0;
    }

    const char* ZindelAppKitX11CursorOf(id window)
    {
        for (const SShown& shown : g_link.shown)
        {
            if (shown.window == window)
            {
                return shown.cursor.c_str();
            }
        }
        return "";
    }

} // extern "C"
