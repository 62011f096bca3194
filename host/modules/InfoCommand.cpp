// The command that lists a component's parameters and presets, in a module of its own that halvex-host
// loads only for it: the program itself then starts with no framework at all, as its help does.
#include "host/command/CInfoCommand.h"
#include "host/command/Interruption.h"
#include "host/modules/CommandModule.h"

extern "C" __attribute__((visibility("default"))) int
ZindelHostRunInfoCommand(const char* /*command*/, const std::vector<std::string>* arguments)
{
    Zindel::Host::CatchInterruptions();
    return Zindel::Host::CInfoCommand::Run(*arguments);
}
