// The X display link's events and run loop: the server's input turned into the windows' events, the reader
// thread and the serving of the queue on the run loop, and the frame timer.
#include "platform/AppKit/AppKitPrivate.h"
#include "platform/AppKit/NSAlert.h"
#include "platform/AppKit/NSApplication.h"
#include "platform/AppKit/X11Link.h"
#include "platform/AppKit/ZindelAppKitHooks.h"
#include "platform/AppKit/ZindelAppKitX11.h"
#include "platform/CoreFoundation/CFRunLoop.h"
#include "platform/objc/message.h"

#include <xcb/xcb.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <poll.h>
#include <unistd.h>
#include <vector>

namespace Zindel::Platform::AppKit::X11
{

// How far ahead a resting frame timer is set: it is moved back to now when a window has something to show.
constexpr CFTimeInterval kRestInterval = 1.0e7;

// Modifier masks of the X core protocol's key and button state.
constexpr uint16_t kXShift = XCB_MOD_MASK_SHIFT;
constexpr uint16_t kXControl = XCB_MOD_MASK_CONTROL;
constexpr uint16_t kXOption = XCB_MOD_MASK_1;
constexpr uint16_t kXCommand = XCB_MOD_MASK_4;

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
    {0xfe20, 48, "\x19"},          // tab with shift (left tab): a back-tab
    {0xff08, 51, "\x7F"},          // backspace
    {0xffff, 117, "\xEF\x9C\xA8"}, // delete
};

// The modifier flag a modifier key's keysym stands for; 0 for other keys.
static NSUInteger ModifierKey(uint32_t keysym)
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

static NSUInteger Flags(uint16_t state)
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

static void Post(const SShown& shown, NSEventType type, int16_t x, int16_t y, NSUInteger flags,
                 CGFloat deltaX = 0, CGFloat deltaY = 0, NSInteger clicks = 0)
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
static NSInteger CountClicks(const xcb_button_press_event_t& event, bool press)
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

static void OnButton(const xcb_button_press_event_t& event, bool press)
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

static void OnMotion(const xcb_motion_notify_event_t& event)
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
static void OnCrossing(const xcb_enter_notify_event_t& event)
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
static void OnFocus(const xcb_focus_in_event_t& event, bool in)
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

static uint32_t Keysym(xcb_keycode_t keycode, bool shifted)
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

static void OnKey(const xcb_key_press_event_t& event, bool press)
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
static void OnClientMessage(const xcb_client_message_event_t& event)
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
static void OnConfigure(const xcb_configure_notify_event_t& event)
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

static void Handle(const xcb_generic_event_t& event)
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

static void Lose()
{
    g_link.lost = true;
    if (g_link.hook != nullptr)
    {
        g_link.hook(nullptr, g_link.hookInfo);
    }
}

static void MarkDrained()
{
    {
        const std::lock_guard<std::mutex> guard(g_link.lock);
        g_link.pending = false;
    }
    g_link.drained.notify_all();
}

static bool Serving(unsigned generation)
{
    return generation == g_link.generation.load() && g_link.connection != nullptr && !g_link.lost;
}

static void ServeQueued(void* info);

// Handles the events given, then those xcb holds already, displays the windows and presents them, and goes
// on while presenting took in more. Every request written also reads what the server sent meanwhile into
// xcb's queue, where the reader thread's poll no longer sees it: left there, an event (the last motion of a
// drag, a close) would wait for the server's next one, maybe for ever.
static void Serve(std::vector<xcb_generic_event_t*> events, unsigned generation)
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

static void ServeQueued(void* info)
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

} // namespace Zindel::Platform::AppKit::X11

using namespace Zindel::Platform::AppKit::X11;

namespace Zindel::Platform::AppKit
{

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
