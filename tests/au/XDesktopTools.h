// What the tests of the editor's X windows do on a virtual X server as a person or a window manager would:
// tools run there, windows found by their titles, a window asked to close.
#pragma once

#include "support/VirtualXServer.h"
#include "support/WindowHarness.h"

#include <poll.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace EffectTests::XDesktop
{

// A tool run on the display (":N"): its output, errors included, and its exit code in *code.
inline std::string RunTool(const std::string& display, const std::string& command, int* code = nullptr)
{
    return CVirtualXServer::RunToolOn(display, command, code);
}

// The environment of an editor a test starts on the display (":N"). File panels are the built-in ones,
// whether or not the machine has a desktop file chooser; with `choosers`, a folder holding chooser
// programs (a fake "zenity"), those are found first on the PATH and take the panels' place.
inline std::vector<std::string> EditorEnvironment(const std::string& display,
                                                  const std::string& choosers = "")
{
    std::vector<std::string> environment{"DISPLAY=" + display};
    if (choosers.empty())
    {
        environment.push_back("ZINDEL_FILE_CHOOSER=builtin");
        return environment;
    }
    const char* path = std::getenv("PATH");
    environment.push_back("PATH=" + choosers + ":" + (path != nullptr ? path : "/usr/bin:/bin"));
    // Any other value than "builtin" lets the chooser answer.
    environment.push_back("ZINDEL_FILE_CHOOSER=");
    return environment;
}

// Waits until `xdotool search <search>` finds a window (its id) or, with `gone`, finds none (0); what was
// found last when the time is up.
inline uint32_t WaitForSearch(const std::string& display, const std::string& search, bool gone,
                              std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;)
    {
        std::istringstream found(RunTool(display, "xdotool search " + search));
        uint32_t window = 0;
        found >> window;
        if ((window == 0) == gone || std::chrono::steady_clock::now() >= end)
        {
            return window;
        }
    }
}

// Waits until a window titled `title` (a regular expression for the whole title) is on the display (its
// id) or, with `gone`, none is (0); what was found last when the time is up.
inline uint32_t WaitForWindowTitled(const std::string& display, const std::string& title, bool gone,
                                    std::chrono::milliseconds timeout)
{
    return WaitForSearch(display, "--name '^" + title + "$'", gone, timeout);
}

// The same for a shown window whose title matches `pattern` anywhere.
inline uint32_t WaitForShownWindow(const std::string& display, const std::string& pattern, bool gone,
                                   std::chrono::milliseconds timeout)
{
    return WaitForSearch(display, "--onlyvisible --name '" + pattern + "'", gone, timeout);
}

// The windows shown on the display.
inline std::set<uint32_t> VisibleWindows(const std::string& display)
{
    std::istringstream found(RunTool(display, "xdotool search --onlyvisible --name ''"));
    std::set<uint32_t> windows;
    for (uint32_t window = 0; found >> window;)
    {
        windows.insert(window);
    }
    return windows;
}

// What a window manager does when the user closes the window: WM_DELETE_WINDOW in a client message. False
// when the display cannot be reached.
inline bool AskToClose(const std::string& display, uint32_t window)
{
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(connection) != 0)
    {
        xcb_disconnect(connection);
        return false;
    }
    const auto atom = [&](const char* name)
    {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
            nullptr);
        const xcb_atom_t value = reply != nullptr ? reply->atom : 0;
        free(reply);
        return value;
    };
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atom("WM_PROTOCOLS");
    message.data.data32[0] = atom("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    xcb_disconnect(connection);
    return true;
}

// Waits for the condition, looking every 10 ms; false when the time is up first.
inline bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() >= end)
        {
            return false;
        }
        poll(nullptr, 0, 10);
    }
    return true;
}

// What a person sees of the windows on a display, read through a connection of its own: properties, places,
// the stacking order, the keyboard focus and the whole screen.
class CDesktopView
{
public:
    explicit CDesktopView(const std::string& display) : m_display(display)
    {
        m_connection.reset(xcb_connect(display.c_str(), nullptr));
        if (xcb_connection_has_error(m_connection.get()) == 0)
        {
            m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection.get())).data->root;
        }
    }

    bool IsConnected() const { return m_root != 0; }
    xcb_connection_t* Connection() const { return m_connection.get(); }
    xcb_window_t Root() const { return m_root; }

    xcb_atom_t Atom(const char* name) const
    {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            C(), xcb_intern_atom(C(), 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply != nullptr ? reply->atom : 0;
        free(reply);
        return atom;
    }

    // A property of 32-bit values (atoms, windows); empty when the window has none.
    std::vector<uint32_t> Property(uint32_t window, const char* name) const
    {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            C(), xcb_get_property(C(), 0, window, Atom(name), XCB_ATOM_ANY, 0, 64), nullptr);
        std::vector<uint32_t> values;
        if (reply != nullptr && reply->format == 32)
        {
            const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
            values.assign(data, data + xcb_get_property_value_length(reply) / 4);
        }
        free(reply);
        return values;
    }

    bool HasState(uint32_t window, const char* state) const
    {
        const std::vector<uint32_t> states = Property(window, "_NET_WM_STATE");
        return std::find(states.begin(), states.end(), Atom(state)) != states.end();
    }

    bool IsViewable(uint32_t window) const
    {
        xcb_get_window_attributes_reply_t* attributes =
            xcb_get_window_attributes_reply(C(), xcb_get_window_attributes(C(), window), nullptr);
        const bool viewable = attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        free(attributes);
        return viewable;
    }

    uint32_t ParentOf(uint32_t window) const
    {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(C(), xcb_query_tree(C(), window), nullptr);
        const uint32_t parent = tree != nullptr ? tree->parent : 0;
        free(tree);
        return parent;
    }

    // Whether the pointer stands over the window (or a window inside it) with nothing in front of it there:
    // what a click there would reach. The windows under the pointer, from the root's child down.
    bool PointerIsOver(uint32_t window) const
    {
        for (uint32_t under = m_root; under != 0;)
        {
            xcb_query_pointer_reply_t* pointer =
                xcb_query_pointer_reply(C(), xcb_query_pointer(C(), under), nullptr);
            under = pointer != nullptr ? pointer->child : 0;
            free(pointer);
            if (under == window)
            {
                return true;
            }
        }
        return false;
    }

    // Clicks at `at` ("x y") in the window once the window is what stands there: the frame of a window just
    // closed stays on the screen until the window manager has taken it down, and would take the click.
    // False when something else stayed over that point.
    bool ClickOn(uint32_t window, const std::string& at, std::chrono::milliseconds timeout) const
    {
        RunTool(m_display, "xdotool mousemove --window " + std::to_string(window) + " " + at);
        const bool over = WaitUntil([&] { return PointerIsOver(window); }, timeout);
        RunTool(m_display, "xdotool click 1");
        return over;
    }

    // Clicks the editor's main-menu button at `buttonAt` ("x y") in its window, as a person does, and then
    // the row at `rowY` of the menu that opened: the menu's window, 0 when none came within the time.
    uint32_t ChooseMainMenuRow(uint32_t editor, const std::string& buttonAt, int rowY,
                               std::chrono::milliseconds timeout) const
    {
        ClickOn(editor, buttonAt, timeout);
        const uint32_t menu = WaitForWindowOfType("_NET_WM_WINDOW_TYPE_POPUP_MENU", timeout);
        if (menu != 0)
        {
            RunTool(m_display, "xdotool mousemove --window " + std::to_string(menu) + " 10 " +
                                   std::to_string(rowY) + " click 1");
        }
        return menu;
    }

    // Where the window stands in the root's stacking order, bottom first (its frame's place under a window
    // manager); -1 when it is gone.
    int StackingIndex(uint32_t window) const
    {
        uint32_t top = window;
        for (uint32_t parent = ParentOf(top); parent != 0 && parent != m_root; parent = ParentOf(top))
        {
            top = parent;
        }
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(C(), xcb_query_tree(C(), m_root), nullptr);
        const int count = tree != nullptr ? xcb_query_tree_children_length(tree) : 0;
        const xcb_window_t* children = tree != nullptr ? xcb_query_tree_children(tree) : nullptr;
        const int index = static_cast<int>(std::find(children, children + count, top) - children);
        free(tree);
        return index < count ? index : -1;
    }

    uint32_t FocusedWindow() const
    {
        xcb_get_input_focus_reply_t* reply =
            xcb_get_input_focus_reply(C(), xcb_get_input_focus(C()), nullptr);
        const uint32_t focus = reply != nullptr ? reply->focus : 0;
        free(reply);
        return focus;
    }

    // The shown dialogs transient for the window: what it opened.
    std::vector<uint32_t> DialogsOf(uint32_t window) const
    {
        std::istringstream found(RunTool(m_display, "xdotool search --onlyvisible --name ''"));
        std::vector<uint32_t> dialogs;
        for (uint32_t candidate = 0; found >> candidate;)
        {
            if (Property(candidate, "WM_TRANSIENT_FOR") == std::vector<uint32_t>{window} &&
                Property(candidate, "_NET_WM_WINDOW_TYPE") ==
                    std::vector<uint32_t>{Atom("_NET_WM_WINDOW_TYPE_DIALOG")})
            {
                dialogs.push_back(candidate);
            }
        }
        return dialogs;
    }

    // The root's mapped child of the window type, 0 when none came within the time.
    uint32_t WaitForWindowOfType(const char* type, std::chrono::milliseconds timeout) const
    {
        const xcb_atom_t wanted = Atom(type);
        uint32_t found = 0;
        WaitUntil(
            [&]
            {
                xcb_query_tree_reply_t* tree =
                    xcb_query_tree_reply(C(), xcb_query_tree(C(), m_root), nullptr);
                const int count = tree != nullptr ? xcb_query_tree_children_length(tree) : 0;
                const xcb_window_t* children = tree != nullptr ? xcb_query_tree_children(tree) : nullptr;
                for (int i = 0; i < count && found == 0; ++i)
                {
                    if (IsViewable(children[i]) &&
                        Property(children[i], "_NET_WM_WINDOW_TYPE") == std::vector<uint32_t>{wanted})
                    {
                        found = children[i];
                    }
                }
                free(tree);
                return found != 0;
            },
            timeout);
        return found;
    }

    // The whole screen as a PNG file in "desktop-screens" of the test's folder in the build, for a person to
    // look at; false when it could not be written.
    bool Screenshot(const std::string& name) const
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(C())).data;
        xcb_get_image_reply_t* image =
            xcb_get_image_reply(C(),
                                xcb_get_image(C(), XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, 0, 0,
                                              screen->width_in_pixels, screen->height_in_pixels, ~0u),
                                nullptr);
        const size_t count = static_cast<size_t>(screen->width_in_pixels) * screen->height_in_pixels;
        bool written = false;
        if (image != nullptr && static_cast<size_t>(xcb_get_image_data_length(image)) >= count * 4)
        {
            const auto* data = reinterpret_cast<const uint32_t*>(xcb_get_image_data(image));
            std::vector<uint32_t> pixels(data, data + count);
            for (uint32_t& pixel : pixels)
            {
                pixel |= 0xff000000u;
            }
            std::filesystem::create_directories("desktop-screens");
            written = ZindelTesting::WritePremultipliedPng("desktop-screens/" + name + ".png", pixels,
                                                           screen->width_in_pixels, screen->height_in_pixels);
        }
        free(image);
        return written;
    }

private:
    xcb_connection_t* C() const { return m_connection.get(); }

    std::string m_display;
    std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> m_connection{nullptr, &xcb_disconnect};
    xcb_window_t m_root = 0;
};

// The same on the display, with the button's centre at (x, y): false when no menu came.
inline bool ChooseMainMenuRow(const std::string& display, uint32_t editor, int x, int y, int rowY,
                              std::chrono::milliseconds timeout)
{
    return CDesktopView(display).ChooseMainMenuRow(editor, std::to_string(x) + " " + std::to_string(y), rowY,
                                                   timeout) != 0;
}

} // namespace EffectTests::XDesktop
