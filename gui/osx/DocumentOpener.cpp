// The document opener: a child process started with posix_spawnp and awaited.
#include "gui/osx/DocumentOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace Zindel::GUI::OSXGUIUtils
{

namespace
{

constexpr const char* kDefaultOpener = "xdg-open";

std::string& Opener()
{
    static std::string opener = kDefaultOpener;
    return opener;
}

} // namespace

void SetDocumentOpener(const char* program)
{
    // A null or empty name restores the default, so an empty program name is never stored.
    Opener() = program != nullptr && program[0] != '\0' ? program : kDefaultOpener;
}

bool OpenDocument(const char* text)
{
    if (text == nullptr)
    {
        return false;
    }
    std::string argument(text);
    // Only a pair enclosing the whole text is stripped: "\"a b\"" (5 chars) becomes "a b" through
    // substr(1, 3), while "\"\"" becomes empty and is refused below.
    if (argument.size() >= 2 && argument.front() == '"' && argument.back() == '"')
    {
        argument = argument.substr(1, argument.size() - 2);
    }
    if (argument.empty())
    {
        return false;
    }
    // A local copy, because argv needs the writable char* that data() gives on a non-const string.
    std::string program = Opener();
    char* const argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // posix_spawnp looks a bare name up on PATH and reports failure by its return value; any
    // failure answers false.
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0)
    {
        return false;
    }
    int status = 0;
    pid_t waited = 0;
    do
    {
        // Retried when a signal interrupts the wait, so an interruption is not taken as the
        // child's failure.
        waited = waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    // A child ended by a signal fails WIFEXITED, so it answers false like a nonzero exit.
    return waited == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace Zindel::GUI::OSXGUIUtils
