// The render subcommand: a sound file through a component into a 32-bit float WAV file, with parameters,
// a factory preset, bypass, timed MIDI control changes and saved states.
#pragma once

#include <string>
#include <vector>

namespace Zindel::Host
{

class CRenderCommand
{
public:
    // Arguments after "render"; returns the exit code.
    static int Run(const std::vector<std::string>& arguments);
};

} // namespace Zindel::Host
