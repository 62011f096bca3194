// The render command's request: its command line read, and checked as far as it can be before the
// component and the files are opened.
#pragma once

#include "host/command/CSoundFileWriter.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Zindel::Host
{

struct CControlChange
{
    std::string text;
    double seconds = 0;
    int channel = 1;
    int controller = 0;
    int value = 0;
    int64_t frame = 0;
    // Its line in the report, which the render completes with what the message did.
    size_t reportLine = 0;
    bool sent = false;
};

struct CRenderRequest
{
    std::string componentPath;
    std::string inputPath;
    std::string outputPath;
    std::vector<std::pair<std::string, std::string>> settings;
    std::string preset;
    long long block = 0;
    std::vector<CControlChange> controlChanges;
    std::string loadState;
    std::string saveState;
    std::string bits;
    CSoundFileFormat format;
    bool overwriteInput = false;
    bool bypass = false;
    bool quiet = false;
    bool progress = false;
};

// Reads the command line after "render" into the request; false with a message in `error`.
bool ParseRenderRequest(const std::vector<std::string>& arguments, CRenderRequest& request,
                        std::string& error);

} // namespace Zindel::Host
