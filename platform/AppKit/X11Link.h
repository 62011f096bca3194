// What the X display link's parts share inside the library: the link's state, its shown windows, and the
// functions one part calls in another. Internal to platform/AppKit; not installed.
#pragma once

#include "platform/AppKit/AppKitPrivate.h"
#include "platform/AppKit/ZindelAppKitX11.h"
#include "platform/CoreFoundation/CFRunLoop.h"

#include <xcb/xcb.h>
#include <xcb/xcb_cursor.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct xkb_context;
struct xkb_keymap;
struct xkb_state;
struct xkb_compose_table;
struct xkb_compose_state;

namespace Zindel::Platform::AppKit::X11
{

// A window of the toolkit's shown in an X window of its own.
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

// The connection to the X server and everything served on it.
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
    // The keyboard as the server maps it (X11Keyboard.cpp): the core keyboard's keymap and state, followed
    // through the XKB events (whose code is xkbEvent, 0 without the extension), and the compose table of the
    // user's locale with the sequence typed so far. Null where the server or the locale gives none.
    xkb_context* keyboardContext = nullptr;
    int32_t keyboardDevice = -1;
    uint8_t xkbEvent = 0;
    xkb_keymap* keymap = nullptr;
    xkb_state* keyState = nullptr;
    xkb_compose_table* composeTable = nullptr;
    xkb_compose_state* compose = nullptr;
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

// The connection (X11Connection.cpp): the one link, and the atom of a name (0 when the server gives none).
extern SLink g_link;
xcb_atom_t Atom(const char* name);

// The windows (X11Windows.cpp): the shown window of an X window (null for none), a rectangle of a backing
// store copied to its X window, whether a modal run blocks its input, the frame's origin for an X window
// at (x, y) on the root, and every X window brought up to date with what the display cycle drew.
SShown* FindShown(xcb_window_t xid);
void CopyRect(const SShown& shown, const uint32_t* pixels, long x, long y, long width, long height);
bool Blocked(const SShown& shown);
NSPoint FrameOriginAt(const SShown& shown, NSRect frame, int16_t x, int16_t y);
void Present();

// The events and run loop (X11EventLoop.cpp): the reader thread's loop, the serving thread's read of what
// it found, the frame timer's callback, the reader's end, and a serving of xcb's queue on the next turn.
void Read(int fd, unsigned generation);
void Drain(void* info);
void OnFrame(CFRunLoopTimerRef timer, void*);
void StopReader();
void ServeSoon();

// The keyboard (X11Keyboard.cpp): following the server's keymap from the connection's start to its end,
// the XKB events that tell its changes (false for any other event), and what a key press or release types.
void StartKeyboard();
void EndKeyboard();
bool HandleKeyboardEvent(const xcb_generic_event_t& event);

struct SKeyInput
{
    // The key's symbol with the modifiers held, or the one a compose sequence ended in; 0 for none, and for
    // a press that a sequence took (a dead key, one it goes on with, one that cancelled it).
    uint32_t keysym = 0;
    // The key's symbol at its first level, which tells a modifier key.
    uint32_t baseKeysym = 0;
    // The UTF-8 text it types; empty for none (a function key, a control character).
    std::string text;
};
// A key press or release of the key code; a press goes through the compose sequences unless it is a
// `shortcut` (Control or Command held), which ends the sequence going on.
SKeyInput ReadKey(xcb_keycode_t keycode, bool press, bool shortcut);

// The desktop chooser's part (X11ChooserWindows.cpp): a window of the running chooser made transient for
// the window that asked, when it is one.
void AttachChooserWindow(xcb_window_t window);

} // namespace Zindel::Platform::AppKit::X11
