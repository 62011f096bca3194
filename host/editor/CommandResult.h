// The host's exit codes and its one-line messages on stderr, for the commands and the editor host alike.
#pragma once

#include <iostream>
#include <string>

namespace Zindel::Host
{

enum : int
{
    kExitDone = 0,
    // The job failed: a file, the component or the unit.
    kExitFailed = 1,
    // The command line is wrong, or asks for what the unit does not have.
    kExitUsage = 2,
};

inline int Fail(const std::string& message)
{
    std::cerr << "halvex-host: " << message << '\n';
    return kExitFailed;
}

// The command line is malformed.
inline int FailUsage(const std::string& message)
{
    std::cerr << "halvex-host: " << message << " (see halvex-host --help)\n";
    return kExitUsage;
}

// The command line is well-formed but asks for what the unit does not have.
inline int Refuse(const std::string& message)
{
    std::cerr << "halvex-host: " << message << '\n';
    return kExitUsage;
}

inline void Warn(const std::string& message)
{
    std::cerr << "halvex-host: warning: " << message << '\n';
}

} // namespace Zindel::Host
