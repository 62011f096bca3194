// Rendering a sound file through a component.
#include "host/command/CRenderCommand.h"
#include "host/command/CRenderJob.h"
#include "host/editor/CommandResult.h"

namespace Zindel::Host
{

int CRenderCommand::Run(const std::vector<std::string>& arguments)
{
    CRenderRequest request;
    std::string error;
    if (!ParseRenderRequest(arguments, request, error))
    {
        return FailUsage("render: " + error);
    }
    return CRenderJob(std::move(request)).Run();
}

} // namespace Zindel::Host
