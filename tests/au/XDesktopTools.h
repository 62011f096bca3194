// What the tests of the editor's X windows do on a virtual X server as a person or a window manager would:
// tools run there, windows found by their titles, a window asked to close.
#pragma once

#include "support/VirtualXServer.h"

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// Waits until a window whose title matches (a regular expression) is on the display (its id) or, with
// `gone`, none is (0); what was found last when the time is up.
inline uint32_t WaitForWindowTitled(const std::string& display, const std::string& title, bool gone,
                                    std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;)
    {
        std::istringstream found(RunTool(display, "xdotool search --name '^" + title + "$'"));
        uint32_t window = 0;
        found >> window;
        if ((window == 0) == gone || std::chrono::steady_clock::now() >= end)
        {
            return window;
        }
    }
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

} // namespace EffectTests::XDesktop
