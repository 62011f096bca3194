// "halvex-host gui" started in the background, for tests that signal it or act on it while it runs.
#pragma once

#include "host/HostCommandSupport.h"
#include "support/SpawnWithFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

namespace EffectTests
{

using Zindel::Host::Testing::ReadFile;

// halvex-host gui started in the background, with its output in files of the folder.
class CBackgroundHost
{
public:
    // Each "NAME=value" of `environment` replaces or adds that variable; HOME is the folder.
    CBackgroundHost(const CTempFolder& folder, std::vector<std::string> arguments,
                    const std::vector<std::string>& environment = {})
        : m_out(folder.Join(".background-out")), m_err(folder.Join(".background-err"))
    {
        std::vector<std::string> command = {ZINDEL_HALVEX_HOST_PATH};
        command.insert(command.end(), arguments.begin(), arguments.end());
        std::vector<std::string> changes = environment;
        changes.push_back("HOME=" + folder.GetPath());
        ZindelTesting::SStandardFiles files;
        files.out = m_out;
        files.err = m_err;
        EXPECT_EQ(
            ZindelTesting::SpawnWithFiles(command, ZindelTesting::EnvironmentWith(changes), files, m_pid), 0);
    }
    CBackgroundHost(const CBackgroundHost&) = delete;
    CBackgroundHost& operator=(const CBackgroundHost&) = delete;
    ~CBackgroundHost()
    {
        if (m_pid > 0 && !m_ended)
        {
            kill(m_pid, SIGKILL);
            Wait(std::chrono::seconds(10));
        }
    }

    // True once the standard output holds `text`, false at the time-out or when the process ended first.
    bool WaitForOutput(const std::string& text, std::chrono::milliseconds timeout)
    {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end)
        {
            if (ReadFile(m_out).find(text) != std::string::npos)
            {
                return true;
            }
            if (Ended())
            {
                return ReadFile(m_out).find(text) != std::string::npos;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    void Signal(int number) const { kill(m_pid, number); }

    // The exit code once the process ended within the time-out; -1000 when it did not.
    int Wait(std::chrono::milliseconds timeout)
    {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (!Ended() && std::chrono::steady_clock::now() < end)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return m_ended ? m_exitCode : -1000;
    }

    std::string Err() const { return ReadFile(m_err); }

private:
    bool Ended()
    {
        if (m_ended)
        {
            return true;
        }
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid)
        {
            m_ended = true;
            m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
        }
        return m_ended;
    }

    const std::string m_out;
    const std::string m_err;
    pid_t m_pid = -1;
    bool m_ended = false;
    int m_exitCode = -1;
};

} // namespace EffectTests
