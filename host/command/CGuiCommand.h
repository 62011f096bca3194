// The gui subcommand: opens a component's editor in a window of the headless screen, scripts it and draws it.
#pragma once

#include <string>
#include <vector>

namespace Zindel::Host
{

class CGuiCommand
{
public:
    // `arguments` follow the subcommand's name; answers the exit status.
    static int Run(const std::vector<std::string>& arguments);
};

} // namespace Zindel::Host
