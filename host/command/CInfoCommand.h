// The info subcommand: what a component offers (version, channels, parameters, factory presets).
#pragma once

#include <string>
#include <vector>

namespace Zindel::Host
{

class CInfoCommand
{
public:
    // Arguments after "info"; returns the exit code.
    static int Run(const std::vector<std::string>& arguments);
};

} // namespace Zindel::Host
