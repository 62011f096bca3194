// The X11 back end of the window stand-in: top-level X windows that show the windows' backing stores, and
// the X server's input turned into the windows' events.
#include "platform/AppKit/AppKitPrivate.h"
#include "platform/AppKit/DesktopFileChooser.h"
#include "platform/AppKit/NSAlert.h"
#include "platform/AppKit/NSApplication.h"
#include "platform/AppKit/NSWindow.h"
#include "platform/AppKit/ZindelAppKitHooks.h"
#include "platform/AppKit/ZindelAppKitX11.h"
#include "platform/CoreFoundation/CFRunLoop.h"
#include "platform/objc/message.h"
#include "platform/objc/runtime.h"

#include <xcb/xcb.h>
#include <xcb/xcb_cursor.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <poll.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{

// How often the windows are displayed: the pace of a common screen.
constexpr CFTimeInterval kFrameInterval = 1.0 / 60.0;
// How far ahead a resting frame timer is set: it is moved back to now when a window has something to show.
constexpr CFTimeInterval kRestInterval = 1.0e7;

// Modifier masks of the X core protocol's key and button state.
constexpr uint16_t kXShift = XCB_MOD_MASK_SHIFT;
constexpr uint16_t kXControl = XCB_MOD_MASK_CONTROL;
constexpr uint16_t kXOption = XCB_MOD_MASK_1;
constexpr uint16_t kXCommand = XCB_MOD_MASK_4;

SEL Sel(const char* name)
{
    return sel_registerName(name);
}

struct SShown
{
    id window;
    xcb_window_t xid;
    xcb_gcontext_t gc;
    NSUInteger width;
    NSUInteger height;
    // The window's display passes already copied.
    NSUInteger passes;
    // Where it stands on the root window, as last placed or told by the window manager.
    int16_t x;
    int16_t y;
    // Shown because it was ordered in while the editor's window is shown, and taken away when it is
    // ordered out; else shown by ZindelAppKitX11ShowWindow until the connection ends.
    bool followed;
    // The name of the cursor set on the X window; empty for the server's default.
    std::string cursor;
    Zindel::Platform::AppKit::EWindowRole role = Zindel::Platform::AppKit::EWindowRole::Document;
    // Framed, moved and closed by the window manager (the editor's window and dialogs); else
    // override-redirect, where the toolkit puts it.
    bool managed = false;
    // Rows of the backing store along its top that the X window leaves out: the drawn title bar of a
    // managed window, whose frame the window manager draws instead.
    NSUInteger top = 0;
    // The frame's origin the X window was last placed for or told of: a frame moved since, by the toolkit,
    // moves the X window.
    NSPoint synced{};
    // _NET_WM_STATE_MODAL is set.
    bool modal = false;
};

// A key the toolkit knows: its X keysym, the key code and characters of the event it makes.
struct SKey
{
    uint32_t keysym;
    unsigned short code;
    const char* characters;
};

constexpr SKey kKeys[] = {
    {0xff52, 126, "\xEF\x9C\x80"}, // up
    {0xff54, 125, "\xEF\x9C\x81"}, // down
    {0xff51, 123, "\xEF\x9C\x82"}, // left
    {0xff53, 124, "\xEF\x9C\x83"}, // right
    {0xff55, 116, "\xEF\x9C\xAC"}, // page up
    {0xff56, 121, "\xEF\x9C\xAD"}, // page down
    {0xff50, 115, "\xEF\x9C\xA9"}, // home
    {0xff57, 119, "\xEF\x9C\xAB"}, // end
    {0xff0d, 36, "\r"},            // return
    {0xff8d, 76, "\r"},            // keypad enter
    {0xff1b, 53, "\x1B"},          // escape
    {0xff09, 48, "\t"},            // tab
    {0xff08, 51, "\x7F"},          // backspace
    {0xffff, 117, "\xEF\x9C\xA8"}, // delete
};

// The modifier flag a modifier key's keysym stands for; 0 for other keys.
NSUInteger ModifierKey(uint32_t keysym)
{
    switch (keysym)
    {
    case 0xffe1:
    case 0xffe2:
        return NSShiftKeyMask;
    case 0xffe3:
    case 0xffe4:
        return NSControlKeyMask;
    case 0xffe9:
    case 0xffea:
    case 0xffe7:
    case 0xffe8:
        return NSAlternateKeyMask;
    case 0xffeb:
    case 0xffec:
        return NSCommandKeyMask;
    default:
        return 0;
    }
}

NSUInteger Flags(uint16_t state)
{
    const struct
    {
        uint16_t x;
        NSUInteger flag;
    } masks[] = {{kXShift, NSShiftKeyMask},
                 {kXControl, NSControlKeyMask},
                 {kXOption, NSAlternateKeyMask},
                 {kXCommand, NSCommandKeyMask}};
    NSUInteger flags = 0;
    for (const auto& mask : masks)
    {
        if ((state & mask.x) != 0)
        {
            flags |= mask.flag;
        }
    }
    return flags;
}

struct SLink
{
    xcb_connection_t* connection = nullptr;
    xcb_screen_t* screen = nullptr;
    uint8_t depth = 0;
    bool lost = false;
    uint32_t maxRequestBytes = 0;
    xcb_atom_t protocols = 0;
    xcb_atom_t deleteWindow = 0;
    xcb_atom_t netName = 0;
    xcb_atom_t utf8 = 0;
    xcb_atom_t windowType = 0;
    xcb_atom_t netState = 0;
    xcb_atom_t stateModal = 0;
    xcb_keycode_t minKeycode = 0;
    uint8_t keysymsPerKeycode = 0;
    std::vector<xcb_keysym_t> keysyms;
    std::vector<SShown> shown;
    // Cursors by their theme's names, loaded when first shown; XCB_CURSOR_NONE for a name neither the
    // theme nor the server's cursor font has.
    xcb_cursor_context_t* cursors = nullptr;
    std::map<std::string, xcb_cursor_t> loadedCursors;
    // The X window last given the keyboard focus.
    xcb_window_t focused = 0;
    // The last press of a button, by the server's clock, for the click count of the next one.
    struct
    {
        xcb_window_t window = 0;
        uint8_t button = 0;
        xcb_timestamp_t time = 0;
        int16_t x = 0;
        int16_t y = 0;
        NSInteger count = 0;
    } press;
    CFRunLoopRef runLoop = nullptr;
    CFRunLoopTimerRef timer = nullptr;
    // The frames rest (the timer set far ahead) once one found nothing to show; a view marked for display
    // since a frame began (wanted) keeps them going.
    std::atomic<bool> parked{false};
    std::atomic<bool> wanted{false};
    std::atomic<bool> inFrame{false};
    ZindelAppKitX11Hook hook = nullptr;
    void* hookInfo = nullptr;
    std::string reason;

    // The reader thread waits for the connection to become readable, has the serving thread read it, and
    // waits again only once that read is done, so that it never spins on data not read yet.
    std::thread reader;
    int stopPipe[2] = {-1, -1};
    std::mutex lock;
    std::condition_variable drained;
    bool pending = false;
    bool stopping = false;
    // Tells the performs queued by one connection from those of a later one.
    std::atomic<unsigned> generation{0};
};

SLink g_link;

xcb_atom_t Atom(const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        g_link.connection,
        xcb_intern_atom(g_link.connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : 0;
    free(reply);
    return atom;
}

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
std::string TitleOf(id window)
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
void FollowKeyWindow()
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

using Zindel::Platform::AppKit::EWindowRole;

// The X window of a frame stands at its top-left corner on the root, below the rows it leaves out; X counts
// rows from the top of the screen, frames from its bottom.
void RootPlaceOf(const SShown& shown, NSRect frame, int16_t& x, int16_t& y)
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

xcb_atom_t TypeAtom(EWindowRole role)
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
NSRect PlaceOnScreen(id window, EWindowRole role, const SShown* owner)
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
void SetManagedHints(const SShown& shown)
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
void FollowModalState(SShown& shown, bool mapped)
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
const SShown* OwnerOf(id window)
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
void CreateXWindow(id window, bool followed)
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
void FollowFrames()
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
void FollowWindows()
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
void FollowCursor()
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

void Post(const SShown& shown, NSEventType type, int16_t x, int16_t y, NSUInteger flags, CGFloat deltaX = 0,
          CGFloat deltaY = 0, NSInteger clicks = 0)
{
    ZindelAppKitEventFields fields{};
    fields.type = type;
    // X counts rows from the top, the window's base coordinates from the bottom.
    fields.locationInWindow =
        NSPoint{static_cast<CGFloat>(x), static_cast<CGFloat>(shown.height) - 1.0 -
                                             static_cast<CGFloat>(y + static_cast<long>(shown.top))};
    fields.modifierFlags = flags;
    fields.window = shown.window;
    fields.deltaX = deltaX;
    fields.deltaY = deltaY;
    fields.clickCount = clicks;
    ZindelAppKitPostEvent(&fields);
}

// The click count of a press or release by the server's timestamps: a press of the same button in the
// same window soon after the last one and near it counts one more; a release has its press's count.
NSInteger CountClicks(const xcb_button_press_event_t& event, bool press)
{
    auto& last = g_link.press;
    const bool same = last.window == event.event && last.button == event.detail && last.count > 0;
    if (!press)
    {
        return same ? last.count : 1;
    }
    const auto interval = static_cast<xcb_timestamp_t>(ZindelAppKitDoubleClickInterval * 1000);
    const bool soon = event.time - last.time <= interval;
    const bool near = std::abs(event.event_x - last.x) <= ZindelAppKitDoubleClickDistance &&
                      std::abs(event.event_y - last.y) <= ZindelAppKitDoubleClickDistance;
    const NSInteger count = same && soon && near ? last.count + 1 : 1;
    last = {event.event, event.detail, event.time, event.event_x, event.event_y, count};
    return count;
}

void OnButton(const xcb_button_press_event_t& event, bool press)
{
    const SShown* shown = FindShown(event.event);
    if (shown == nullptr)
    {
        return;
    }
    if (Blocked(*shown))
    {
        if (press)
        {
            Zindel::Platform::AppKit::NoteClickOutsideModal();
        }
        return;
    }
    const NSUInteger flags = Flags(event.state);
    switch (event.detail)
    {
    case 1:
        Post(*shown, press ? NSLeftMouseDown : NSLeftMouseUp, event.event_x, event.event_y, flags, 0, 0,
             CountClicks(event, press));
        break;
    case 3:
        Post(*shown, press ? NSRightMouseDown : NSRightMouseUp, event.event_x, event.event_y, flags, 0, 0,
             CountClicks(event, press));
        break;
    case 4:
    case 5:
    case 6:
    case 7:
        // The wheel presses and releases at once for each notch: the press is the notch.
        if (press)
        {
            const CGFloat up = event.detail == 4 ? 1 : event.detail == 5 ? -1 : 0;
            const CGFloat left = event.detail == 6 ? 1 : event.detail == 7 ? -1 : 0;
            Post(*shown, NSScrollWheel, event.event_x, event.event_y, flags, left, up);
        }
        break;
    default:
        break;
    }
}

void OnMotion(const xcb_motion_notify_event_t& event)
{
    const SShown* shown = FindShown(event.event);
    if (shown == nullptr || Blocked(*shown))
    {
        return;
    }
    const NSEventType type = (event.state & XCB_BUTTON_MASK_1) != 0   ? NSLeftMouseDragged
                             : (event.state & XCB_BUTTON_MASK_3) != 0 ? NSRightMouseDragged
                                                                      : NSMouseMoved;
    Post(*shown, type, event.event_x, event.event_y, Flags(event.state));
}

// The pointer coming into a window or leaving it is a move there, so that the views' tracking areas
// enter and exit; while a button is held the drag's own motion does that. Crossings of grabs are no moves.
// A pointer that left may still lie within the window's rectangle, on another of the editor's windows
// standing over it (a submenu kept on the screen over its menu): the move goes outside the window then.
void OnCrossing(const xcb_enter_notify_event_t& event)
{
    const SShown* shown = FindShown(event.event);
    if (shown == nullptr || Blocked(*shown) || event.mode != XCB_NOTIFY_MODE_NORMAL ||
        (event.state & (XCB_BUTTON_MASK_1 | XCB_BUTTON_MASK_2 | XCB_BUTTON_MASK_3)) != 0)
    {
        return;
    }
    const bool left = (event.response_type & 0x7f) == XCB_LEAVE_NOTIFY;
    Post(*shown, NSMouseMoved, left ? -1 : event.event_x, left ? -1 : event.event_y, Flags(event.state));
}

// The X keyboard focus is the key window's.
void OnFocus(const xcb_focus_in_event_t& event, bool in)
{
    const SShown* shown = FindShown(event.event);
    if (shown == nullptr || Blocked(*shown) || event.mode == XCB_NOTIFY_MODE_GRAB ||
        event.mode == XCB_NOTIFY_MODE_UNGRAB || event.detail == XCB_NOTIFY_DETAIL_INFERIOR ||
        event.detail > XCB_NOTIFY_DETAIL_NONLINEAR_VIRTUAL)
    {
        return;
    }
    const bool key = ZindelSend<BOOL>(shown->window, Sel("isKeyWindow")) != NO;
    if (in && !key)
    {
        ZindelSend<void>(shown->window, Sel("makeKeyWindow"));
    }
    else if (!in && key)
    {
        ZindelSend<void>(shown->window, Sel("resignKeyWindow"));
    }
}

uint32_t Keysym(xcb_keycode_t keycode, bool shifted)
{
    if (keycode < g_link.minKeycode || g_link.keysymsPerKeycode == 0)
    {
        return 0;
    }
    const size_t index = static_cast<size_t>(keycode - g_link.minKeycode) * g_link.keysymsPerKeycode;
    if (index >= g_link.keysyms.size())
    {
        return 0;
    }
    const uint32_t plain = g_link.keysyms[index];
    const uint32_t shift = g_link.keysymsPerKeycode > 1 ? g_link.keysyms[index + 1] : 0;
    return shifted && shift != 0 ? shift : plain;
}

void OnKey(const xcb_key_press_event_t& event, bool press)
{
    const SShown* shown = FindShown(event.event);
    if (shown != nullptr && Blocked(*shown))
    {
        // A modal window that cannot be key (a menu, a borderless alert) still takes the keyboard.
        const uint32_t modal = ZindelAppKitX11WindowOf(ZindelSend<id>(NSApp, Sel("modalWindow")));
        shown = modal != 0 ? FindShown(modal) : nullptr;
    }
    if (shown == nullptr)
    {
        return;
    }
    const uint32_t keysym = Keysym(event.detail, (event.state & kXShift) != 0);
    NSUInteger flags = Flags(event.state);
    ZindelAppKitEventFields fields{};
    fields.window = shown->window;
    if (const NSUInteger modifier = ModifierKey(Keysym(event.detail, false)); modifier != 0)
    {
        // The state is the one before the event.
        fields.type = NSFlagsChanged;
        fields.modifierFlags = press ? (flags | modifier) : (flags & ~modifier);
        ZindelAppKitPostEvent(&fields);
        return;
    }
    char typed[2] = {};
    const char* characters = nullptr;
    unsigned short code = 0;
    if (keysym >= 0x20 && keysym <= 0x7e)
    {
        typed[0] = static_cast<char>(keysym);
        characters = typed;
    }
    for (const SKey& key : kKeys)
    {
        if (key.keysym == keysym)
        {
            characters = key.characters;
            code = key.code;
        }
    }
    if (characters == nullptr)
    {
        // A key the toolkit has no meaning for.
        return;
    }
    fields.type = press ? NSKeyDown : NSKeyUp;
    fields.modifierFlags = flags;
    fields.characters = characters;
    fields.charactersIgnoringModifiers = characters;
    fields.keyCode = code;
    ZindelAppKitPostEvent(&fields);
}

// The user closing the editor's window is the caller's to answer (the hook); closing a dialog cancels
// it, as its cancelling button or Escape does, and the editor goes on.
void OnClientMessage(const xcb_client_message_event_t& event)
{
    const SShown* shown = FindShown(event.window);
    if (shown == nullptr || event.type != g_link.protocols || event.format != 32 ||
        event.data.data32[0] != g_link.deleteWindow || !shown->managed)
    {
        return;
    }
    if (!shown->followed)
    {
        if (g_link.hook != nullptr)
        {
            g_link.hook(shown->window, g_link.hookInfo);
        }
        return;
    }
    const id window = shown->window;
    CFRetain(window);
    if (!Zindel::Platform::AppKit::CancelModalPanel(window))
    {
        ZindelSend<void>(window, Sel("close"));
    }
    CFRelease(window);
}

// A managed window moved: by the window manager, which tells the window's place on the root in a
// synthetic notification, or in a real one relative to the frame it put the window in, which is turned
// into the root's. The window's frame follows, so that the toolkit's screen points are the server's.
void OnConfigure(const xcb_configure_notify_event_t& event)
{
    SShown* shown = FindShown(event.window);
    if (shown == nullptr || !shown->managed)
    {
        return;
    }
    int16_t x = event.x;
    int16_t y = event.y;
    if ((event.response_type & 0x80) == 0)
    {
        xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(
            g_link.connection,
            xcb_translate_coordinates(g_link.connection, shown->xid, g_link.screen->root, 0, 0), nullptr);
        if (reply == nullptr)
        {
            return;
        }
        x = reply->dst_x;
        y = reply->dst_y;
        free(reply);
    }
    if (x == shown->x && y == shown->y)
    {
        return;
    }
    shown->x = x;
    shown->y = y;
    const id window = shown->window;
    const NSRect frame = ZindelSend<NSRect>(window, Sel("frame"));
    const NSPoint origin = FrameOriginAt(*shown, frame, x, y);
    shown->synced = origin;
    if (origin.x != frame.origin.x || origin.y != frame.origin.y)
    {
        // Child windows move along; their X windows follow with the next frame.
        ZindelSend<void>(window, Sel("setFrameOrigin:"), origin);
    }
}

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
SChooserWatch g_chooserWatch;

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

void Handle(const xcb_generic_event_t& event)
{
    switch (event.response_type & 0x7f)
    {
    case XCB_EXPOSE:
    {
        const auto& expose = reinterpret_cast<const xcb_expose_event_t&>(event);
        if (const SShown* shown = FindShown(expose.window))
        {
            NSUInteger width = 0;
            NSUInteger height = 0;
            if (const uint32_t* pixels = ZindelAppKitWindowPixels(shown->window, &width, &height);
                pixels != nullptr && width == shown->width && height == shown->height)
            {
                CopyRect(*shown, pixels, expose.x, expose.y + static_cast<long>(shown->top), expose.width,
                         expose.height);
            }
        }
        break;
    }
    case XCB_BUTTON_PRESS:
    case XCB_BUTTON_RELEASE:
        OnButton(reinterpret_cast<const xcb_button_press_event_t&>(event),
                 (event.response_type & 0x7f) == XCB_BUTTON_PRESS);
        break;
    case XCB_MOTION_NOTIFY:
        OnMotion(reinterpret_cast<const xcb_motion_notify_event_t&>(event));
        break;
    case XCB_KEY_PRESS:
    case XCB_KEY_RELEASE:
        OnKey(reinterpret_cast<const xcb_key_press_event_t&>(event),
              (event.response_type & 0x7f) == XCB_KEY_PRESS);
        break;
    case XCB_CLIENT_MESSAGE:
        OnClientMessage(reinterpret_cast<const xcb_client_message_event_t&>(event));
        break;
    case XCB_CONFIGURE_NOTIFY:
        OnConfigure(reinterpret_cast<const xcb_configure_notify_event_t&>(event));
        break;
    case XCB_MAP_NOTIFY:
        AttachChooserWindow(reinterpret_cast<const xcb_map_notify_event_t&>(event).window);
        break;
    case XCB_REPARENT_NOTIFY:
        AttachChooserWindow(reinterpret_cast<const xcb_reparent_notify_event_t&>(event).window);
        break;
    case XCB_ENTER_NOTIFY:
    case XCB_LEAVE_NOTIFY:
        OnCrossing(reinterpret_cast<const xcb_enter_notify_event_t&>(event));
        break;
    case XCB_FOCUS_IN:
    case XCB_FOCUS_OUT:
        OnFocus(reinterpret_cast<const xcb_focus_in_event_t&>(event),
                (event.response_type & 0x7f) == XCB_FOCUS_IN);
        break;
    default:
        // Errors (0) of requests nobody waits for, and notifications nothing here needs.
        break;
    }
}

void StopReader()
{
    if (!g_link.reader.joinable())
    {
        return;
    }
    {
        const std::lock_guard<std::mutex> guard(g_link.lock);
        g_link.stopping = true;
    }
    g_link.drained.notify_all();
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = write(g_link.stopPipe[1], &byte, 1);
    g_link.reader.join();
    close(g_link.stopPipe[0]);
    close(g_link.stopPipe[1]);
    g_link.stopPipe[0] = g_link.stopPipe[1] = -1;
}

void Lose()
{
    g_link.lost = true;
    if (g_link.hook != nullptr)
    {
        g_link.hook(nullptr, g_link.hookInfo);
    }
}

void MarkDrained()
{
    {
        const std::lock_guard<std::mutex> guard(g_link.lock);
        g_link.pending = false;
    }
    g_link.drained.notify_all();
}

bool Serving(unsigned generation)
{
    return generation == g_link.generation.load() && g_link.connection != nullptr && !g_link.lost;
}

void ServeQueued(void* info);

// Handles the events given, then those xcb holds already, displays the windows and presents them, and goes
// on while presenting took in more. Every request written also reads what the server sent meanwhile into
// xcb's queue, where the reader thread's poll no longer sees it: left there, an event (the last motion of a
// drag, a close) would wait for the server's next one, maybe for ever.
void Serve(std::vector<xcb_generic_event_t*> events, unsigned generation)
{
    // A few rounds at most, so that a stream of input leaves timers their turn; the rest comes next turn.
    for (int round = 0; round < 4; ++round)
    {
        while (xcb_generic_event_t* event =
                   Serving(generation) ? xcb_poll_for_queued_event(g_link.connection) : nullptr)
        {
            events.push_back(event);
        }
        if (round > 0 && events.empty())
        {
            return;
        }
        for (size_t i = 0; i < events.size(); ++i)
        {
            // A handler may end the connection (a close hook that disconnects); what is left is dropped.
            if (Serving(generation))
            {
                Handle(*events[i]);
            }
            free(events[i]);
        }
        events.clear();
        if (!Serving(generation))
        {
            return;
        }
        ZindelAppKitDisplayWindows();
        Present();
    }
    if (Serving(generation))
    {
        ZindelCFRunLoopPerform(g_link.runLoop, kCFRunLoopCommonModes, &ServeQueued, nullptr,
                               reinterpret_cast<void*>(static_cast<uintptr_t>(generation)));
    }
}

void ServeQueued(void* info)
{
    Serve({}, static_cast<unsigned>(reinterpret_cast<uintptr_t>(info)));
}

// After a round trip outside Serve: what the server sent meanwhile waits in xcb's queue, where the reader
// thread does not see it (an Expose of a window just mapped, left there, would leave it black), and is
// served next turn.
void ServeSoon()
{
    ZindelCFRunLoopPerform(g_link.runLoop, kCFRunLoopCommonModes, &ServeQueued, nullptr,
                           reinterpret_cast<void*>(static_cast<uintptr_t>(g_link.generation.load())));
}

// Reads everything the server sent, on the serving thread, lets the reader wait again, then handles it: a
// handler that runs a modal loop keeps being served meanwhile.
void Drain(void* info)
{
    const auto generation = static_cast<unsigned>(reinterpret_cast<uintptr_t>(info));
    if (!Serving(generation))
    {
        return;
    }
    std::vector<xcb_generic_event_t*> events;
    while (xcb_generic_event_t* event = xcb_poll_for_event(g_link.connection))
    {
        events.push_back(event);
    }
    if (xcb_connection_has_error(g_link.connection) != 0)
    {
        for (xcb_generic_event_t* event : events)
        {
            free(event);
        }
        {
            const std::lock_guard<std::mutex> guard(g_link.lock);
            g_link.pending = false;
            g_link.stopping = true;
        }
        g_link.drained.notify_all();
        Lose();
        return;
    }
    MarkDrained();
    Serve(std::move(events), generation);
}

void Read(int fd, unsigned generation)
{
    for (;;)
    {
        pollfd fds[2] = {{fd, POLLIN, 0}, {g_link.stopPipe[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0)
        {
            if (errno == EINTR)
            {
                continue;
            }
            return;
        }
        if (fds[1].revents != 0)
        {
            return;
        }
        std::unique_lock<std::mutex> guard(g_link.lock);
        if (g_link.stopping)
        {
            return;
        }
        g_link.pending = true;
        guard.unlock();
        ZindelCFRunLoopPerform(g_link.runLoop, kCFRunLoopCommonModes, &Drain, nullptr,
                               reinterpret_cast<void*>(static_cast<uintptr_t>(generation)));
        guard.lock();
        g_link.drained.wait(guard, [] { return !g_link.pending || g_link.stopping; });
        if (g_link.stopping)
        {
            return;
        }
    }
}

void OnFrame(CFRunLoopTimerRef timer, void*)
{
    const unsigned generation = g_link.generation.load();
    g_link.wanted.store(false);
    g_link.inFrame.store(true);
    Serve({}, generation);
    g_link.inFrame.store(false);
    if (g_link.wanted.load() || !Serving(generation))
    {
        return;
    }
    // Nothing is left to show: an idle window costs no wake-ups until a view is marked or a window is
    // displayed elsewhere. A mark that came in before the timer rested brings it back at once.
    g_link.parked.store(true);
    CFRunLoopTimerSetNextFireDate(timer, CFAbsoluteTimeGetCurrent() + kRestInterval);
    if (g_link.wanted.load() && g_link.parked.exchange(false))
    {
        CFRunLoopTimerSetNextFireDate(timer, CFAbsoluteTimeGetCurrent());
    }
}

bool Refuse(std::string reason, const char** out)
{
    g_link.reason = std::move(reason);
    if (out != nullptr)
    {
        *out = g_link.reason.c_str();
    }
    return false;
}

// The screen's visual must hold a pixel as the backing store's words do: 8 bits each of red, green and
// blue at 0x00ff0000, 0x0000ff00 and 0x000000ff, 32 bits a pixel, in this machine's byte order.
bool VisualFits(const xcb_setup_t* setup, xcb_screen_t* screen)
{
    const bool littleEndian = []
    {
        const uint16_t one = 1;
        return *reinterpret_cast<const uint8_t*>(&one) == 1;
    }();
    if (setup->image_byte_order != (littleEndian ? XCB_IMAGE_ORDER_LSB_FIRST : XCB_IMAGE_ORDER_MSB_FIRST))
    {
        return false;
    }
    bool thirtyTwoBits = false;
    for (xcb_format_iterator_t format = xcb_setup_pixmap_formats_iterator(setup); format.rem != 0;
         xcb_format_next(&format))
    {
        thirtyTwoBits |= format.data->depth == screen->root_depth && format.data->bits_per_pixel == 32;
    }
    for (xcb_depth_iterator_t depth = xcb_screen_allowed_depths_iterator(screen); depth.rem != 0;
         xcb_depth_next(&depth))
    {
        for (xcb_visualtype_iterator_t visual = xcb_depth_visuals_iterator(depth.data); visual.rem != 0;
             xcb_visualtype_next(&visual))
        {
            if (visual.data->visual_id == screen->root_visual)
            {
                return thirtyTwoBits && visual.data->red_mask == 0xff0000 &&
                       visual.data->green_mask == 0xff00 && visual.data->blue_mask == 0xff;
            }
        }
    }
    return false;
}

} // namespace

namespace Zindel::Platform::AppKit
{

bool AnswersByUserInput()
{
    return OnMainThread() && ZindelAppKitX11IsConnected() && !g_link.shown.empty() &&
           !g_link.shown.front().followed;
}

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

void X11AttachChooserWindows(pid_t pid, uint32_t owner)
{
    g_chooserWatch = SChooserWatch{};
    if (!ZindelAppKitX11IsConnected())
    {
        return;
    }
    xcb_connection_t* c = g_link.connection;
    const bool watch = pid > 0 && owner != 0;
    if (watch)
    {
        g_chooserWatch = SChooserWatch{pid, owner, Atom("_NET_WM_PID")};
    }
    const uint32_t mask = watch ? XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY : 0;
    xcb_change_window_attributes(c, g_link.screen->root, XCB_CW_EVENT_MASK, &mask);
    if (!watch)
    {
        xcb_flush(c);
        return;
    }
    // A window it mapped before the root was watched.
    if (xcb_query_tree_reply_t* tree =
            xcb_query_tree_reply(c, xcb_query_tree(c, g_link.screen->root), nullptr))
    {
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i)
        {
            AttachChooserWindow(children[i]);
        }
        free(tree);
    }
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

void NoteDisplayWanted(bool marked)
{
    if (marked)
    {
        g_link.wanted.store(true);
    }
    // A frame's own display passes and marks are its to see.
    if (g_link.inFrame.load() || g_link.timer == nullptr)
    {
        return;
    }
    if (g_link.parked.exchange(false))
    {
        CFRunLoopTimerSetNextFireDate(g_link.timer, CFAbsoluteTimeGetCurrent());
    }
}

} // namespace Zindel::Platform::AppKit

extern "C"
{

    bool ZindelAppKitX11Connect(const char* displayName, const char** reason)
    {
        if (g_link.connection != nullptr && !g_link.lost)
        {
            return true;
        }
        ZindelAppKitX11Disconnect();
        const char* name = displayName != nullptr ? displayName : std::getenv("DISPLAY");
        if (name == nullptr || *name == '\0')
        {
            return Refuse("no X display: DISPLAY is not set", reason);
        }
        int screenNumber = 0;
        xcb_connection_t* connection = xcb_connect(name, &screenNumber);
        if (xcb_connection_has_error(connection) != 0)
        {
            xcb_disconnect(connection);
            return Refuse(std::string("cannot open the X display \"") + name + "\"", reason);
        }
        const xcb_setup_t* setup = xcb_get_setup(connection);
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
        for (int i = 0; i < screenNumber && screens.rem != 0; ++i)
        {
            xcb_screen_next(&screens);
        }
        xcb_screen_t* screen = screens.rem != 0 ? screens.data : nullptr;
        if (screen == nullptr)
        {
            xcb_disconnect(connection);
            return Refuse(std::string("the X display \"") + name + "\" has no such screen", reason);
        }
        if ((screen->root_depth != 24 && screen->root_depth != 32) || !VisualFits(setup, screen))
        {
            const unsigned depth = screen->root_depth;
            xcb_disconnect(connection);
            return Refuse(std::string("the X display \"") + name + "\" is " + std::to_string(depth) +
                              " bits deep; windows are shown on 24- or 32-bit true colour only",
                          reason);
        }
        g_link.connection = connection;
        g_link.screen = screen;
        g_link.depth = screen->root_depth;
        g_link.lost = false;
        g_link.maxRequestBytes = static_cast<uint32_t>(
            std::min<uint64_t>(uint64_t{xcb_get_maximum_request_length(connection)} * 4, 1u << 24));
        g_link.protocols = Atom("WM_PROTOCOLS");
        g_link.deleteWindow = Atom("WM_DELETE_WINDOW");
        g_link.netName = Atom("_NET_WM_NAME");
        g_link.utf8 = Atom("UTF8_STRING");
        g_link.windowType = Atom("_NET_WM_WINDOW_TYPE");
        g_link.netState = Atom("_NET_WM_STATE");
        g_link.stateModal = Atom("_NET_WM_STATE_MODAL");
        // Screen points are the server's from now on.
        Zindel::Platform::AppKit::SetScreenSize(NSSize{static_cast<CGFloat>(screen->width_in_pixels),
                                                       static_cast<CGFloat>(screen->height_in_pixels)});
        g_link.minKeycode = setup->min_keycode;
        const uint8_t count = static_cast<uint8_t>(setup->max_keycode - setup->min_keycode + 1);
        if (xcb_get_keyboard_mapping_reply_t* mapping = xcb_get_keyboard_mapping_reply(
                connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, count), nullptr))
        {
            const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(mapping);
            g_link.keysyms.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(mapping));
            g_link.keysymsPerKeycode = mapping->keysyms_per_keycode;
            free(mapping);
        }
        // Without a cursor context the windows keep the server's default cursor.
        if (xcb_cursor_context_new(connection, screen, &g_link.cursors) < 0)
        {
            g_link.cursors = nullptr;
        }
        g_link.runLoop = CFRunLoopGetCurrent();
        g_link.stopping = false;
        g_link.pending = false;
        const unsigned generation = ++g_link.generation;
        if (pipe(g_link.stopPipe) != 0)
        {
            ZindelAppKitX11Disconnect();
            return Refuse("cannot serve the X display: no pipe", reason);
        }
        const int fd = xcb_get_file_descriptor(connection);
        g_link.reader = std::thread([fd, generation] { Read(fd, generation); });
        g_link.parked.store(false);
        g_link.wanted.store(false);
        g_link.timer = CFRunLoopTimerCreate(nullptr, CFAbsoluteTimeGetCurrent() + kFrameInterval,
                                            kFrameInterval, 0, 0, &OnFrame, nullptr);
        CFRunLoopAddTimer(g_link.runLoop, g_link.timer, kCFRunLoopCommonModes);
        // What came with the replies above is read at once.
        ZindelCFRunLoopPerform(g_link.runLoop, kCFRunLoopCommonModes, &Drain, nullptr,
                               reinterpret_cast<void*>(static_cast<uintptr_t>(generation)));
        return true;
    }

    void ZindelAppKitX11Disconnect()
    {
        StopReader();
        ++g_link.generation;
        if (g_link.timer != nullptr)
        {
            CFRunLoopTimerInvalidate(g_link.timer);
            CFRelease(g_link.timer);
            g_link.timer = nullptr;
        }
        for (SShown& shown : g_link.shown)
        {
            CFRelease(shown.window);
        }
        g_link.shown.clear();
        if (g_link.cursors != nullptr)
        {
            xcb_cursor_context_free(g_link.cursors);
            g_link.cursors = nullptr;
        }
        g_link.loadedCursors.clear();
        if (g_link.connection != nullptr)
        {
            // Closing the connection takes its windows away.
            xcb_disconnect(g_link.connection);
            g_link.connection = nullptr;
        }
        g_link.keysyms.clear();
        g_link.lost = false;
        Zindel::Platform::AppKit::SetScreenSize(NSSize{});
    }

    bool ZindelAppKitX11IsConnected()
    {
        return g_link.connection != nullptr && !g_link.lost;
    }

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

    void ZindelAppKitX11SetHook(ZindelAppKitX11Hook hook, void* info)
    {
        g_link.hook = hook;
        g_link.hookInfo = info;
    }

} // extern "C"
