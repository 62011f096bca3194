// Shows windows of the headless AppKit on an X server: each shown window's backing store is copied into a
// top-level X window after the display passes that repaint it, and the X server's input becomes the
// window's events.
#pragma once

#include "platform/CoreFoundation/MacTypes.h"
#include "platform/objc/objc.h"

#include <cstdint>

extern "C"
{

    // Connects to the X server named (null: $DISPLAY) and starts serving it on the calling thread's run
    // loop, in its common modes: the connection is read when the server has sent something, and every
    // window is displayed at the screen's pace. False, with a one-line reason in *reason (valid until the
    // next call), when no server answers or its screen is neither 24 nor 32 bits deep. Connecting again
    // while connected is true and does nothing.
    ZINDEL_PLATFORM_API bool ZindelAppKitX11Connect(const char* displayName, const char** reason);
    // Closes the X windows and the connection; nothing is served any more.
    ZINDEL_PLATFORM_API void ZindelAppKitX11Disconnect();
    // False before ZindelAppKitX11Connect and once the server went away.
    ZINDEL_PLATFORM_API bool ZindelAppKitX11IsConnected();

    // Shows the window in a top-level X window of its size, titled with its title, that asks to be told
    // when the user closes it. It follows the window's size from then on, and the window's frame follows
    // the X window's place on the screen (a window manager moves it): while connected, the screen is the X
    // server's, so screen points are its own. While it is shown, every other window ordered in gets an X
    // window of its own until it is ordered out, transient for the window it belongs to: its parent window,
    // else the dialog that runs modally under it (a file panel opened from a dialog, a question from a
    // panel), else this one. Dialogs, alerts and file panels are windows a window manager frames (their
    // drawn title bars left out), moves and closes (closing one cancels it, and first what runs modally
    // over it), centred over the window they belong to; menus, tooltips and editing fields are
    // override-redirect where the toolkit placed them; all are kept on the screen. The key window has the
    // keyboard. While a modal run is on, this window and every dialog under the modal window take no input:
    // their keys go to the modal window, and a press on them closes a menu. Menus, alerts and panels then
    // wait for the user's input (see ZindelAppKitSetModalHook). False when not connected or for anything but
    // a window; true when it is shown already.
    ZINDEL_PLATFORM_API bool ZindelAppKitX11ShowWindow(id window);
    // The X window showing the window; 0 for none.
    ZINDEL_PLATFORM_API uint32_t ZindelAppKitX11WindowOf(id window);
    // The cursor theme's name of the cursor that the X window showing the window was given, which follows
    // the cursor the views set (NSCursor's set) with the next frame; "" while it has the server's default,
    // also when neither the theme nor the server's cursor font has that cursor, and for a window not shown.
    // Valid until the next frame.
    ZINDEL_PLATFORM_API const char* ZindelAppKitX11CursorOf(id window);

    // Called on the serving thread when the user asks to close a shown window (the window then), or when
    // the server went away (nil). The window stays; what to do is the caller's. Null removes it.
    using ZindelAppKitX11Hook = void (*)(id window, void* info);
    ZINDEL_PLATFORM_API void ZindelAppKitX11SetHook(ZindelAppKitX11Hook hook, void* info);

} // extern "C"
