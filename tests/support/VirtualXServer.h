// A virtual X server (Xvfb) of a test's own: started on a display number it picks itself, ended by its
// process id, its log kept when the test failed. A window manager (openbox) can run on it, as on a desktop.
#pragma once

#include "support/CTempFolder.h"

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

class CVirtualXServer
{
public:
    // True when an Xvfb program is on the PATH.
    static bool IsInstalled() { return !FindProgram("Xvfb").empty(); }

    // The first one of `names` that the PATH holds; empty for none.
    static std::string FindProgram(const std::string& name)
    {
        const char* path = std::getenv("PATH");
        std::string folders = path != nullptr ? path : "/usr/bin:/bin";
        for (size_t start = 0; start <= folders.size();)
        {
            const size_t end = std::min(folders.find(':', start), folders.size());
            const std::string candidate = folders.substr(start, end - start) + "/" + name;
            if (access(candidate.c_str(), X_OK) == 0)
            {
                return candidate;
            }
            start = end + 1;
        }
        return "";
    }

    // Starts a server with one screen of the depth, as large as a small desktop's, where the editor's
    // menus and their submenus stand beside each other; it asks for a free display number itself and tells it
    // on a pipe (the lock files of the numbers taken are its to read). IsRunning() says whether it came up.
    explicit CVirtualXServer(int depth = 24) : m_log(m_folder.Join("xvfb.log"))
    {
        int numberPipe[2] = {-1, -1};
        if (pipe(numberPipe) != 0)
        {
            return;
        }
        const std::string program = FindProgram("Xvfb");
        // Without -noreset the server starts over each time its last client goes: a client connecting
        // then (openbox, a test's probe) fails, or waits for ever for the setup on a busy machine.
        std::vector<std::string> arguments = {program,     "-displayfd", std::to_string(numberPipe[1]),
                                              "-screen",   "0",          "1024x768x" + std::to_string(depth),
                                              "-nolisten", "tcp",        "-noreset"};
        std::vector<char*> argv;
        for (std::string& argument : arguments)
        {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, m_log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        posix_spawn_file_actions_addclose(&actions, numberPipe[0]);
        const bool started = !program.empty() && posix_spawn(&m_pid, program.c_str(), &actions, nullptr,
                                                             argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        close(numberPipe[1]);
        if (!started)
        {
            m_pid = -1;
            close(numberPipe[0]);
            return;
        }
        // The number comes once the server listens.
        std::string number;
        pollfd readable{numberPipe[0], POLLIN, 0};
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < end && number.find('\n') == std::string::npos)
        {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (poll(&readable, 1, static_cast<int>(std::max<long long>(left.count(), 0))) <= 0)
            {
                break;
            }
            char buffer[16];
            const ssize_t got = read(numberPipe[0], buffer, sizeof buffer);
            if (got <= 0)
            {
                break;
            }
            number.append(buffer, static_cast<size_t>(got));
        }
        close(numberPipe[0]);
        if (number.find('\n') != std::string::npos)
        {
            m_display = ":" + number.substr(0, number.find('\n'));
        }
        // Every X test can run under a window manager as on a desktop: ZINDEL_TEST_WINDOW_MANAGER=openbox.
        const char* manager = std::getenv("ZINDEL_TEST_WINDOW_MANAGER");
        if (manager != nullptr && std::string(manager) == "openbox" && IsRunning() && !StartWindowManager())
        {
            ADD_FAILURE() << "openbox did not come up on " << m_display;
        }
    }

    CVirtualXServer(const CVirtualXServer&) = delete;
    CVirtualXServer& operator=(const CVirtualXServer&) = delete;

    ~CVirtualXServer()
    {
        Stop();
        if (testing::Test::HasFailure() && std::filesystem::exists(m_log))
        {
            const std::string kept = std::filesystem::temp_directory_path().string() + "/xvfb-" +
                                     std::to_string(getpid()) + "-" + std::to_string(++Kept()) + ".log";
            std::error_code copied;
            std::filesystem::copy_file(m_log, kept, std::filesystem::copy_options::overwrite_existing,
                                       copied);
            std::cerr << "the virtual X server's log is kept in " << kept << "\n";
        }
    }

    bool IsRunning() const { return m_pid > 0 && !m_display.empty(); }
    // ":<number>", for DISPLAY.
    const std::string& Display() const { return m_display; }

    // A command run through the shell with DISPLAY set to this server: its output and error, and its exit
    // code in *code.
    std::string RunTool(const std::string& command, int* code = nullptr) const
    {
        return RunToolOn(m_display, command, code);
    }

    // The same on the server named by `display`.
    static std::string RunToolOn(const std::string& display, const std::string& command, int* code = nullptr)
    {
        FILE* pipe = popen(("DISPLAY=" + display + " " + command + " 2>&1").c_str(), "r");
        std::string out;
        char buffer[256];
        while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        {
            out += buffer;
        }
        const int status = pipe != nullptr ? pclose(pipe) : -1;
        if (code != nullptr)
        {
            *code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        return out;
    }

    // Starts openbox on the server and waits until it manages the screen (it names itself on the root
    // window); false when it is not installed or does not come up within the time.
    bool StartWindowManager()
    {
        const std::string program = FindProgram("openbox");
        if (program.empty() || !IsRunning() || m_managerPid > 0)
        {
            return m_managerPid > 0;
        }
        std::vector<std::string> arguments = {program, "--sm-disable"};
        std::vector<char*> argv;
        for (std::string& argument : arguments)
        {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        std::vector<std::string> variables = {"DISPLAY=" + m_display};
        for (char** variable = environ; *variable != nullptr; ++variable)
        {
            if (std::string(*variable).rfind("DISPLAY=", 0) != 0)
            {
                variables.emplace_back(*variable);
            }
        }
        std::vector<char*> envp;
        for (std::string& variable : variables)
        {
            envp.push_back(variable.data());
        }
        envp.push_back(nullptr);
        const std::string log = m_folder.Join("openbox.log");
        // Now and then openbox cannot open a server that has just come up; it is started again then.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < end)
        {
            posix_spawn_file_actions_t actions;
            posix_spawn_file_actions_init(&actions);
            posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
            posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            posix_spawn_file_actions_adddup2(&actions, 1, 2);
            const bool started =
                posix_spawn(&m_managerPid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0;
            posix_spawn_file_actions_destroy(&actions);
            if (!started)
            {
                m_managerPid = -1;
                return false;
            }
            while (m_managerPid > 0 && std::chrono::steady_clock::now() < end)
            {
                if (HasWindowManager())
                {
                    return true;
                }
                int status = 0;
                if (waitpid(m_managerPid, &status, WNOHANG) == m_managerPid)
                {
                    m_managerPid = -1;
                    std::ifstream said(log);
                    std::cerr << "openbox ended at once, and is started again:\n" << said.rdbuf() << "\n";
                }
                poll(nullptr, 0, 20);
            }
        }
        return false;
    }

    // Whether a window manager names itself on the root window (_NET_SUPPORTING_WM_CHECK).
    bool HasWindowManager() const
    {
        xcb_connection_t* connection = xcb_connect(m_display.c_str(), nullptr);
        bool found = false;
        if (xcb_connection_has_error(connection) == 0)
        {
            const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
            xcb_intern_atom_reply_t* check = xcb_intern_atom_reply(
                connection, xcb_intern_atom(connection, 0, 24, "_NET_SUPPORTING_WM_CHECK"), nullptr);
            if (check != nullptr)
            {
                xcb_get_property_reply_t* property = xcb_get_property_reply(
                    connection, xcb_get_property(connection, 0, root, check->atom, XCB_ATOM_WINDOW, 0, 1),
                    nullptr);
                found = property != nullptr && xcb_get_property_value_length(property) == 4;
                free(property);
            }
            free(check);
        }
        xcb_disconnect(connection);
        return found;
    }

    // Ends the window manager, then the server, and waits for them; nothing for what is not running.
    void Stop()
    {
        EndProcess(m_managerPid);
        EndProcess(m_pid);
    }

private:
    static void EndProcess(pid_t& pid)
    {
        if (pid <= 0)
        {
            return;
        }
        kill(pid, SIGTERM);
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
        {
        }
        pid = -1;
    }

    static int& Kept()
    {
        static int count = 0;
        return count;
    }

    const CTempFolder m_folder;
    const std::string m_log;
    pid_t m_pid = -1;
    pid_t m_managerPid = -1;
    std::string m_display;
};
