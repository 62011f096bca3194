// Runs the desktop's file chooser as a child process and reads its answer.
#include "platform/AppKit/DesktopFileChooser.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <sys/wait.h>
#include <unistd.h>

namespace Zindel::Platform::AppKit
{

namespace
{

// The program's path in a folder of PATH; empty when it is in none.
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
        if (!folder.empty())
        {
            const std::string candidate = folder + "/" + program;
            if (access(candidate.c_str(), X_OK) == 0)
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

std::vector<std::string> ZenityArguments(const SDesktopChooserRequest& request)
{
    std::vector<std::string> arguments{"--file-selection", "--title=" + request.title,
                                       "--filename=" + StartPath(request)};
    if (!request.isOpen)
    {
        arguments.insert(arguments.end(), {"--save", "--confirm-overwrite"});
    }
    if (!request.types.empty())
    {
        arguments.push_back("--file-filter=" + Patterns(request) + " | " + Patterns(request));
    }
    return arguments;
}

std::vector<std::string> KdialogArguments(const SDesktopChooserRequest& request)
{
    std::vector<std::string> arguments{"--title", request.title,
                                       request.isOpen ? "--getopenfilename" : "--getsavefilename",
                                       StartPath(request)};
    if (!request.types.empty())
    {
        arguments.push_back(Patterns(request));
    }
    return arguments;
}

// The child's output and exit status; -1 when it could not run or did not exit by itself.
int RunChild(const std::string& program, const std::vector<std::string>& arguments, std::string& output)
{
    // Everything the child needs is made before the fork: after it, only exec and _exit.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
    {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
    {
        return -1;
    }
    const pid_t child = fork();
    if (child < 0)
    {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return -1;
    }
    if (child == 0)
    {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    char buffer[4096];
    for (;;)
    {
        const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
        if (got > 0)
        {
            output.append(buffer, static_cast<size_t>(got));
        }
        else if (got == 0 || errno != EINTR)
        {
            break;
        }
    }
    close(pipeEnds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
    {
        if (errno != EINTR)
        {
            return -1;
        }
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

std::optional<SDesktopChoice> RunDesktopFileChooser(const SDesktopChooserRequest& request)
{
    if (const char* choice = std::getenv("ZINDEL_FILE_CHOOSER");
        choice != nullptr && std::strcmp(choice, "builtin") == 0)
    {
        return std::nullopt;
    }
    std::string program = FindOnPath("zenity");
    std::vector<std::string> arguments;
    if (!program.empty())
    {
        arguments = ZenityArguments(request);
    }
    else if (program = FindOnPath("kdialog"); !program.empty())
    {
        arguments = KdialogArguments(request);
    }
    else
    {
        return std::nullopt;
    }
    std::string output;
    const int status = RunChild(program, arguments, output);
    // Both choosers answer a cancel with 1 and a choice with 0 and the path on a line.
    if (status == 1)
    {
        return SDesktopChoice{};
    }
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r'))
    {
        output.pop_back();
    }
    if (status != 0 || output.empty() || output[0] != '/' || output.find('\n') != std::string::npos)
    {
        return std::nullopt;
    }
    return SDesktopChoice{output};
}

} // namespace Zindel::Platform::AppKit
