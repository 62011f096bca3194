// The X display link's connection: connecting to the server and checking its visual, the refusals, the atom
// cache and the link's state, and ending the connection.
#include "platform/AppKit/AppKitPrivate.h"
#include "platform/AppKit/X11Link.h"
#include "platform/AppKit/ZindelAppKitX11.h"
#include "platform/CoreFoundation/CFRunLoop.h"

#include <xcb/xcb.h>
#include <xcb/xcb_cursor.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace Zindel::Platform::AppKit::X11
{

// How often the windows are displayed: the pace of a common screen.
constexpr CFTimeInterval kFrameInterval = 1.0 / 60.0;

// The process's single link, filled by a successful connect and emptied by a disconnect.
SLink g_link;

// A round trip to the server that creates the atom if it is missing. It gives 0 when no reply
// comes, and needs g_link.connection set first.
xcb_atom_t Atom(const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        g_link.connection,
        xcb_intern_atom(g_link.connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : 0;
    free(reply);
    return atom;
}

static bool Refuse(std::string reason, const char** out)
{
    // The reason is kept in the link so that the pointer handed out stays valid until the next
    // refusal. The function always returns false, so callers return it directly.
    g_link.reason = std::move(reason);
    if (out != nullptr)
    {
        *out = g_link.reason.c_str();
    }
    return false;
}

// The screen's visual must hold a pixel as the backing store's words do: 8 bits each of red, green and
// blue at 0x00ff0000, 0x0000ff00 and 0x000000ff, 32 bits a pixel, in this machine's byte order.
static bool VisualFits(const xcb_setup_t* setup, xcb_screen_t* screen)
{
    const bool littleEndian = []
    {
        const uint16_t one = 1;
        // The first byte of a 16-bit 1 is 1 only on a little-endian machine.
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
        // Any pixmap format at the root depth stored in 32 bits a pixel is enough; depth 24 kept
        // in 32-bit words passes.
        thirtyTwoBits |= format.data->depth == screen->root_depth && format.data->bits_per_pixel == 32;
    }
    for (xcb_depth_iterator_t depth = xcb_screen_allowed_depths_iterator(screen); depth.rem != 0;
         xcb_depth_next(&depth))
    {
        for (xcb_visualtype_iterator_t visual = xcb_depth_visuals_iterator(depth.data); visual.rem != 0;
             xcb_visualtype_next(&visual))
        {
            // Only the root visual is judged. If no depth lists it, the visual does not fit.
            if (visual.data->visual_id == screen->root_visual)
            {
                return thirtyTwoBits && visual.data->red_mask == 0xff0000 &&
                       visual.data->green_mask == 0xff00 && visual.data->blue_mask == 0xff;
            }
        }
    }
    return false;
}

} // namespace Zindel::Platform::AppKit::X11

using namespace Zindel::Platform::AppKit::X11;

extern "C"
{

    bool ZindelAppKitX11Connect(const char* displayName, const char** reason)
    {
        // A live connection is kept as it is, and a lost one is torn down before connecting again.
        if (g_link.connection != nullptr && !g_link.lost)
        {
            return true;
        }
        ZindelAppKitX11Disconnect();
        const char* name = displayName != nullptr ? displayName : std::getenv("DISPLAY");
        // Null and empty names are both refused, whether they come from the argument or from
        // DISPLAY.
        if (name == nullptr || *name == '\0')
        {
            return Refuse("no X display: DISPLAY is not set", reason);
        }
        int screenNumber = 0;
        xcb_connection_t* connection = xcb_connect(name, &screenNumber);
        if (xcb_connection_has_error(connection) != 0)
        {
            // xcb_connect returns a connection object even when it fails, and that object still
            // has to be disconnected.
            xcb_disconnect(connection);
            return Refuse(std::string("cannot open the X display \"") + name + "\"", reason);
        }
        const xcb_setup_t* setup = xcb_get_setup(connection);
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
        // The screen number comes from the display name, so ":0.1" gives 1. A display with fewer
        // screens is refused.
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
            // The depth is copied before disconnecting, because the screen lies in setup data that
            // belongs to the connection.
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
        // The server's limit is counted in 4-byte units, so it is multiplied in 64 bits and capped
        // at 16 MiB. For example, 65535 units gives 262140 bytes.
        g_link.maxRequestBytes = static_cast<uint32_t>(
            std::min<uint64_t>(uint64_t{xcb_get_maximum_request_length(connection)} * 4, 1u << 24));
        // The atoms are interned only after g_link.connection is set, because Atom reads it.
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
        StartKeyboard();
        // Without a cursor context the windows keep the server's default cursor.
        if (xcb_cursor_context_new(connection, screen, &g_link.cursors) < 0)
        {
            g_link.cursors = nullptr;
        }
        // The calling thread's run loop becomes the one that serves the link: the frame timer and
        // every perform go to it.
        g_link.runLoop = CFRunLoopGetCurrent();
        g_link.stopping = false;
        g_link.pending = false;
        // Both the reader and the first perform carry this generation, which Disconnect raises
        // again, so work queued for an earlier connection can be told from this one.
        const unsigned generation = ++g_link.generation;
        if (pipe2(g_link.stopPipe, O_CLOEXEC) != 0)
        {
            // The disconnect undoes everything set above; the reader thread has not started yet.
            ZindelAppKitX11Disconnect();
            return Refuse("cannot serve the X display: no pipe", reason);
        }
        const int fd = xcb_get_file_descriptor(connection);
        g_link.reader = std::thread([fd, generation] { Read(fd, generation); });
        g_link.parked.store(false);
        g_link.wanted.store(false);
        // The timer first fires one frame from now, then repeats every sixtieth of a second in the
        // common modes.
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
        // The reader stops before anything is freed, so no thread waits on a connection being
        // closed. Every step checks first, so a connect can call this on an empty link.
        StopReader();
        // The generation is raised so that performs still queued for this connection no longer
        // match it.
        ++g_link.generation;
        if (g_link.timer != nullptr)
        {
            CFRunLoopTimerInvalidate(g_link.timer);
            CFRelease(g_link.timer);
            g_link.timer = nullptr;
        }
        for (SShown& shown : g_link.shown)
        {
            // Each shown entry's reference on its window is released as the list is cleared.
            CFRelease(shown.window);
        }
        g_link.shown.clear();
        if (g_link.cursors != nullptr)
        {
            xcb_cursor_context_free(g_link.cursors);
            g_link.cursors = nullptr;
        }
        // Cursors loaded for the freed context are forgotten with it.
        g_link.loadedCursors.clear();
        EndKeyboard();
        if (g_link.connection != nullptr)
        {
            // Closing the connection takes its windows away.
            xcb_disconnect(g_link.connection);
            g_link.connection = nullptr;
        }
        // The lost flag is cleared so that a later connect starts clean; the screen size returns
        // to zero.
        g_link.lost = false;
        Zindel::Platform::AppKit::SetScreenSize(NSSize{});
    }

    bool ZindelAppKitX11IsConnected()
    {
        // A lost connection counts as not connected, although its pointer stays until the
        // disconnect.
        return g_link.connection != nullptr && !g_link.lost;
    }

    void ZindelAppKitX11SetHook(ZindelAppKitX11Hook hook, void* info)
    {
        // The hook can be set or cleared with a null hook whether or not a connection exists.
        g_link.hook = hook;
        g_link.hookInfo = info;
    }

} // extern "C"
