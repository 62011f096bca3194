// The desktop's file chooser as a child process: which one, its arguments, and its answer read and checked.
#include "platform/AppKit/DesktopFileChooser.h"
#include "platform/AppKit/FilePanelFolder.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Zindel::Platform::AppKit
{

namespace
{

// How long a chooser may take to exit once it closed its output, and to go once asked to, before it is
// killed.
constexpr int kExitMilliseconds = 1000;
constexpr int kTermMilliseconds = 200;
// Where the kernel offers no exit descriptor, how often the chooser is looked at meanwhile.
constexpr int kExitCheckMilliseconds = 10;
// The most an answer can be: one path and its line end.
constexpr size_t kLongestAnswer = PATH_MAX + 2;

// The program's path in a folder of PATH where it is an executable file; empty when it is in none.
std::string FindOnPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "";
    size_t from = 0;
    while (from <= folders.size())
    {
        size_t end = folders.find(':', from);
        if (end == std::string::npos)
        {
            end = folders.size();
        }
        const std::string folder = folders.substr(from, end - from);
        struct stat status = {};
        if (!folder.empty())
        {
            const std::string candidate = folder + "/" + program;
            if (stat(candidate.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
                access(candidate.c_str(), X_OK) == 0)
            {
                return candidate;
            }
        }
        from = end + 1;
    }
    return {};
}

std::string StartPath(const SDesktopChooserRequest& request)
{
    const std::string folder =
        request.folder.empty() || request.folder.back() == '/' ? request.folder : request.folder + "/";
    return folder + request.file;
}

std::string Patterns(const SDesktopChooserRequest& request)
{
    std::string patterns;
    for (const std::string& type : request.types)
    {
        patterns += (patterns.empty() ? "*." : " *.") + type;
    }
    return patterns;
}

std::string Title(const SDesktopChooserRequest& request)
{
    return FilePanels::PanelTitle(request.title, request.isOpen);
}

std::vector<std::string> ZenityArguments(const SDesktopChooserRequest& request)
{
    std::vector<std::string> arguments{"--file-selection"};
    if (request.parentWindow != 0)
    {
        arguments.insert(arguments.end(), {"--modal", "--attach=" + std::to_string(request.parentWindow)});
    }
    arguments.insert(arguments.end(), {"--title=" + Title(request), "--filename=" + StartPath(request)});
    if (!request.isOpen)
    {
        // Without its own question about replacing: the panel asks once it has added the extension, and a
        // second question about the same file would only be in the way.
        arguments.push_back("--save");
    }
    if (!request.types.empty())
    {
        arguments.push_back("--file-filter=" + Patterns(request) + " | " + Patterns(request));
    }
    return arguments;
}

std::vector<std::string> KdialogArguments(const SDesktopChooserRequest& request)
{
    std::vector<std::string> arguments;
    if (request.parentWindow != 0)
    {
        arguments.insert(arguments.end(), {"--attach", std::to_string(request.parentWindow)});
    }
    arguments.insert(arguments.end(),
                     {"--title", Title(request), request.isOpen ? "--getopenfilename" : "--getsavefilename",
                      StartPath(request)});
    if (!request.types.empty())
    {
        arguments.push_back(Patterns(request));
    }
    return arguments;
}

// Both choosers answer a choice with exit 0 and the path on a line of its own: an absolute path of
// printable characters, nothing else.
std::optional<std::string> PathAnswered(std::string output)
{
    if (!output.empty() && output.back() == '\n')
    {
        output.pop_back();
    }
    if (!output.empty() && output.back() == '\r')
    {
        output.pop_back();
    }
    const bool printable =
        std::none_of(output.begin(), output.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
    if (output.empty() || output[0] != '/' || !printable)
    {
        return std::nullopt;
    }
    return output;
}

// Whether the child has exited, leaving it to be reaped.
bool Exited(pid_t pid)
{
    siginfo_t info = {};
    return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == pid;
}

int MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
            .count());
}

void CloseBoth(int (&ends)[2])
{
    for (int& end : ends)
    {
        if (end >= 0)
        {
            close(end);
            end = -1;
        }
    }
}

// What the chooser's child process needs between fork and exec, made before the fork.
struct SChildSetup
{
    const char* program;
    char* const* argv;
    // The host, which the child must not outlive.
    pid_t parent;
    // Becomes the chooser's standard output.
    int output;
    // Where the child writes errno when the program cannot be run.
    int failure;
    // Descriptors below this may be open.
    int descriptorLimit;
};

int DescriptorLimit()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
    {
        return 65536;
    }
    return static_cast<int>(std::min<rlim_t>(limit.rlim_cur, 1 << 20));
}

// Closes the descriptors from `from` up to `to` (both included).
void CloseRange(int from, int to)
{
    if (from > to)
    {
        return;
    }
    if (syscall(SYS_close_range, static_cast<unsigned>(from), static_cast<unsigned>(to), 0) != 0)
    {
        for (int fd = from; fd <= to; ++fd)
        {
            close(fd);
        }
    }
}

// Tells the host why the child cannot run the program, and ends the child.
[[noreturn]] void FailChild(int failure)
{
    const int error = errno;
    [[maybe_unused]] const ssize_t written = write(failure, &error, sizeof error);
    _exit(127);
}

// The child between fork and exec: system calls only. It dies with the host however the host ends (a
// SIGKILL, an _exit), also when the host was gone before it asked; it leads a group of its own, so that
// ending it ends whatever it starts, and it starts with the signals as a program expects them and with
// nothing of the host's open but its own three descriptors.
[[noreturn]] void RunChild(const SChildSetup& setup)
{
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != setup.parent)
    {
        FailChild(setup.failure);
    }
    setpgid(0, 0);
    for (int number = 1; number < NSIG; ++number)
    {
        if (number != SIGKILL && number != SIGSTOP)
        {
            struct sigaction action = {};
            action.sa_handler = SIG_DFL;
            sigaction(number, &action, nullptr);
        }
    }
    // Both pipes out of the way of the three standard descriptors before those are set (a host started with
    // one of them closed has its pipes there).
    const auto above = [](int fd, int command) { return fd > STDERR_FILENO ? fd : fcntl(fd, command, 3); };
    const int failure = above(setup.failure, F_DUPFD_CLOEXEC);
    const int output = above(setup.output, F_DUPFD);
    const int input = open("/dev/null", O_RDONLY);
    const bool ready = failure >= 0 && output >= 0 && input >= 0 &&
                       dup2(input, STDIN_FILENO) == STDIN_FILENO &&
                       dup2(output, STDOUT_FILENO) == STDOUT_FILENO;
    // Its warnings are its own business, not the host's output.
    const int discard = ready ? open("/dev/null", O_WRONLY) : -1;
    if (discard < 0 || dup2(discard, STDERR_FILENO) != STDERR_FILENO)
    {
        FailChild(failure);
    }
    CloseRange(STDERR_FILENO + 1, failure - 1);
    CloseRange(failure + 1, setup.descriptorLimit);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execve(setup.program, setup.argv, environ);
    FailChild(failure);
}

} // namespace

std::optional<SDesktopChooserProgram> FindDesktopChooser()
{
    if (const char* choice = std::getenv("ZINDEL_FILE_CHOOSER");
        choice != nullptr && std::strcmp(choice, "builtin") == 0)
    {
        return std::nullopt;
    }
    if (std::string zenity = FindOnPath("zenity"); !zenity.empty())
    {
        return SDesktopChooserProgram{std::move(zenity), true};
    }
    if (std::string kdialog = FindOnPath("kdialog"); !kdialog.empty())
    {
        return SDesktopChooserProgram{std::move(kdialog), false};
    }
    return std::nullopt;
}

SDesktopChooserCommand DesktopChooserCommand(const SDesktopChooserProgram& program,
                                             const SDesktopChooserRequest& request)
{
    return {program.path, program.isZenity ? ZenityArguments(request) : KdialogArguments(request)};
}

CDesktopChooserProcess::~CDesktopChooserProcess()
{
    EndAndReap();
    for (int* end : {&m_output, &m_exitFd})
    {
        if (*end >= 0)
        {
            close(*end);
        }
    }
    CloseBoth(m_stopPipe);
}

bool CDesktopChooserProcess::Start(const SDesktopChooserCommand& command)
{
    if (m_pid > 0)
    {
        return false;
    }
    int output[2] = {-1, -1};
    // Tells the host why the program could not be run; closed without a word once it runs.
    int failure[2] = {-1, -1};
    if (pipe2(output, O_CLOEXEC) != 0 || pipe2(failure, O_CLOEXEC) != 0 || pipe2(m_stopPipe, O_CLOEXEC) != 0)
    {
        CloseBoth(output);
        CloseBoth(failure);
        CloseBoth(m_stopPipe);
        return false;
    }
    // Everything the child needs is made here: between fork and exec it may only make system calls.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(command.program.c_str()));
    for (const std::string& argument : command.arguments)
    {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    SChildSetup setup{command.program.c_str(), argv.data(), getpid(), output[1], failure[1],
                      DescriptorLimit()};
    // No handler of the host's may run in the child before it has put them back to their defaults.
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    const pid_t pid = fork();
    if (pid == 0)
    {
        RunChild(setup);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    close(output[1]);
    close(failure[1]);
    int error = 0;
    ssize_t got = -1;
    while (pid > 0 && (got = read(failure[0], &error, sizeof error)) < 0 && errno == EINTR)
    {
    }
    close(failure[0]);
    if (pid < 0 || got != 0)
    {
        if (pid > 0)
        {
            while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR)
            {
            }
        }
        close(output[0]);
        CloseBoth(m_stopPipe);
        return false;
    }
    m_pid = pid;
    m_reaped = false;
    m_output = output[0];
    m_exitFd = static_cast<int>(syscall(SYS_pidfd_open, m_pid, 0));
    return true;
}

std::optional<SDesktopChoice> CDesktopChooserProcess::Wait()
{
    if (m_pid <= 0 || m_reaped)
    {
        return std::nullopt;
    }
    std::string output;
    bool stopped = false;
    bool failed = false;
    bool closed = false;
    // Read until it closes its output. Once it has exited, what it started may still hold the output open:
    // that is read for a while more, and then the answer is what came.
    std::optional<std::chrono::steady_clock::time_point> exitedAt;
    while (!closed && !stopped && !failed)
    {
        int timeout = -1;
        if (exitedAt)
        {
            timeout = kExitMilliseconds - MillisecondsSince(*exitedAt);
            if (timeout <= 0)
            {
                closed = true;
                break;
            }
        }
        else if (m_exitFd < 0)
        {
            timeout = kExitCheckMilliseconds;
        }
        pollfd ends[3] = {
            {m_output, POLLIN, 0}, {m_stopPipe[0], POLLIN, 0}, {exitedAt ? -1 : m_exitFd, POLLIN, 0}};
        if (poll(ends, 3, timeout) < 0)
        {
            failed = errno != EINTR;
            continue;
        }
        stopped = ends[1].revents != 0;
        if (!exitedAt && (ends[2].revents != 0 || (m_exitFd < 0 && Exited(m_pid))))
        {
            exitedAt = std::chrono::steady_clock::now();
        }
        if (stopped || ends[0].revents == 0)
        {
            continue;
        }
        char buffer[4096];
        const ssize_t got = read(m_output, buffer, sizeof buffer);
        if (got > 0)
        {
            output.append(buffer, static_cast<size_t>(got));
            failed = output.size() > kLongestAnswer;
        }
        else
        {
            closed = got == 0;
            failed = got < 0 && errno != EINTR && errno != EAGAIN;
        }
    }
    // Its output closed: it has answered, and exits at once, or else it is ended.
    const bool exited = closed && !stopped && !failed && WaitForExit(kExitMilliseconds, true);
    const int status = EndAndReap();
    if (!exited || !WIFEXITED(status))
    {
        return std::nullopt;
    }
    if (WEXITSTATUS(status) == 1)
    {
        return SDesktopChoice{};
    }
    std::optional<std::string> path = WEXITSTATUS(status) == 0 ? PathAnswered(output) : std::nullopt;
    if (!path)
    {
        return std::nullopt;
    }
    return SDesktopChoice{std::move(path)};
}

bool CDesktopChooserProcess::WaitForExit(int milliseconds, bool honourStop)
{
    const auto started = std::chrono::steady_clock::now();
    for (;;)
    {
        if (Exited(m_pid))
        {
            return true;
        }
        const int left = milliseconds - MillisecondsSince(started);
        if (left <= 0)
        {
            return false;
        }
        pollfd ends[2] = {{m_exitFd, POLLIN, 0}, {honourStop ? m_stopPipe[0] : -1, POLLIN, 0}};
        if (poll(ends, 2, m_exitFd >= 0 ? left : std::min(left, kExitCheckMilliseconds)) < 0 &&
            errno != EINTR)
        {
            return false;
        }
        if (ends[1].revents != 0)
        {
            return false;
        }
    }
}

void CDesktopChooserProcess::Stop()
{
    if (m_stopPipe[1] >= 0)
    {
        const char byte = 0;
        [[maybe_unused]] const ssize_t written = write(m_stopPipe[1], &byte, 1);
    }
}

void CDesktopChooserProcess::Signal(int number) const
{
    kill(-m_pid, number);
    kill(m_pid, number);
}

int CDesktopChooserProcess::EndAndReap()
{
    if (m_pid <= 0 || m_reaped)
    {
        return -1;
    }
    // Asked first, then killed; the group goes while its leader, not yet reaped, still holds its number. The
    // chooser itself is signalled too: it may have left its group, and would keep the reaping waiting.
    if (!Exited(m_pid))
    {
        Signal(SIGTERM);
        WaitForExit(kTermMilliseconds, false);
    }
    Signal(SIGKILL);
    int status = -1;
    while (waitpid(m_pid, &status, 0) < 0)
    {
        if (errno != EINTR)
        {
            status = -1;
            break;
        }
    }
    m_reaped = true;
    return status;
}

} // namespace Zindel::Platform::AppKit
