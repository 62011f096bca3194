// The editor command, in a module of its own that halvex-host loads only for it: its other commands then
// load none of the window system's and graphics libraries.
#include "host/command/CGuiCommand.h"
#include "host/command/Interruption.h"
#include "host/modules/CommandModule.h"

extern "C" __attribute__((visibility("default"))) int
ZindelHostRunGuiCommand(const char* /*command*/, const std::vector<std::string>* arguments)
{
    Zindel::Host::CatchInterruptions();
    return Zindel::Host::CGuiCommand::Run(*arguments);
}
