// Loading a module of halvex-host's commands beside the program.
#include "host/modules/CommandModule.h"

#include "host/editor/CommandResult.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

namespace Zindel::Host
{

namespace
{

// The folder of the running program, with its final "/".
std::string ProgramFolder()
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
    {
        return "./";
    }
    const std::string program(path, static_cast<size_t>(length));
    return program.substr(0, program.rfind('/') + 1);
}

} // namespace

int RunInCommandModule(const char* file, const char* entry, const std::string& command,
                       const std::vector<std::string>& arguments)
{
    const std::string path = ProgramFolder() + file;
    // Bound lazily: a command calls few of the functions that its module and the libraries it brings
    // import, and binding them all at once is start-up time every run pays. Modules are linked with
    // --no-undefined, so no symbol is found missing late.
    void* const module = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (module == nullptr)
    {
        const char* reason = dlerror();
        return Fail("cannot load " + path + ": " + (reason != nullptr ? reason : "unknown error"));
    }
    const auto run = reinterpret_cast<TCommandModuleEntry>(dlsym(module, entry));
    if (run == nullptr)
    {
        return Fail(path + " has no " + entry);
    }
    // The module stays loaded until the process ends: what its command made may live that long.
    return run(command.c_str(), &arguments);
}

} // namespace Zindel::Host
