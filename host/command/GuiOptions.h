// The gui command's options, read into the editor host's request.
#pragma once

#include "host/editor/GuiRequest.h"

#include <string>
#include <vector>

namespace Zindel::Host
{

// False with a one-line message in `error`.
bool ParseGuiRequest(const std::vector<std::string>& arguments, SGuiRequest& request, std::string& error);

} // namespace Zindel::Host
