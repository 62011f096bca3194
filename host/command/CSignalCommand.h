// The make-signal subcommand: a short test signal (a sine sweep and white noise) as a 32-bit float WAV file.
#pragma once

#include <string>
#include <vector>

namespace Zindel::Host
{

class CSignalCommand
{
public:
    static constexpr double kDefaultSeconds = 3.0;
    static constexpr double kMaxSeconds = 3600.0;
    static constexpr long long kDefaultRate = 48000;
    static constexpr long long kDefaultChannels = 2;

    // Arguments after "make-signal"; returns the exit code.
    static int Run(const std::vector<std::string>& arguments);
};

} // namespace Zindel::Host
