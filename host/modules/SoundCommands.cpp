// The commands that read and write sound files, in a module of their own that halvex-host loads only for
// them: its other commands then load no sound file library.
#include "host/command/CRenderCommand.h"
#include "host/command/CSignalCommand.h"
#include "host/command/Interruption.h"
#include "host/modules/CommandModule.h"

#include <cstring>

extern "C" __attribute__((visibility("default"))) int
ZindelHostRunSoundCommand(const char* command, const std::vector<std::string>* arguments)
{
    // The module has its own copy of the interruption flag, which its commands look at.
    Zindel::Host::CatchInterruptions();
    if (std::strcmp(command, "render") == 0)
    {
        return Zindel::Host::CRenderCommand::Run(*arguments);
    }
    return Zindel::Host::CSignalCommand::Run(*arguments);
}
