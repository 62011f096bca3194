// Starting a program as a child process with its standard streams on files, in an environment that
// changes a few variables of this process's.
#pragma once

#include <algorithm>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

namespace ZindelTesting
{

// The files of a child's standard streams: it reads `in` and writes `out` and `err`, made anew.
struct SStandardFiles
{
    std::string in = "/dev/null";
    std::string out;
    std::string err;
};

// This process's environment with each "NAME=value" of `changes` replacing or adding that variable.
inline std::vector<std::string> EnvironmentWith(const std::vector<std::string>& changes)
{
    std::vector<std::string> variables = changes;
    for (char** variable = environ; *variable != nullptr; ++variable)
    {
        const std::string entry = *variable;
        const std::string name = entry.substr(0, entry.find('=')) + "=";
        if (std::none_of(changes.begin(), changes.end(),
                         [&](const std::string& change)
                         { return change.compare(0, name.size(), name) == 0; }))
        {
            variables.push_back(entry);
        }
    }
    return variables;
}

// Starts the program at command[0] with the rest of `command` as its arguments, its streams on the files
// and the environment given. 0 with the child's id in `pid`, else the error that starting it gave.
inline int SpawnWithFiles(std::vector<std::string> command, std::vector<std::string> environment,
                          const SStandardFiles& files, pid_t& pid)
{
    auto pointers = [](std::vector<std::string>& texts)
    {
        std::vector<char*> list;
        for (std::string& text : texts)
        {
            list.push_back(text.data());
        }
        list.push_back(nullptr);
        return list;
    };
    const std::vector<char*> argv = pointers(command);
    const std::vector<char*> envp = pointers(environment);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, files.in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, files.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, files.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return spawned;
}

} // namespace ZindelTesting
