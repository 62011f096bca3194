// The entry of a module of halvex-host's commands: runs the named command with its arguments (those after
// the command's name) and answers the command's exit status.
#pragma once

#include <string>
#include <vector>

namespace Zindel::Host
{

using TCommandModuleEntry = int (*)(const char* command, const std::vector<std::string>* arguments);

// Loads the module file beside the running program and runs the command through its entry; a module that
// cannot be loaded fails the command with a message.
int RunInCommandModule(const char* file, const char* entry, const std::string& command,
                       const std::vector<std::string>& arguments);

} // namespace Zindel::Host
