// Reading the render command's command line.
#include "host/command/CRenderRequest.h"
#include "host/command/CCommandLine.h"
#include "host/command/CSoundFileReader.h"
#include "host/command/UnitChanges.h"
#include "host/editor/NumberText.h"

#include <algorithm>
#include <sys/stat.h>

namespace Zindel::Host
{

namespace
{

// Parses into a long long first, so the range is checked before the narrowing to int; `value` is
// left untouched on failure, so "17" against 1 to 16 fails without changing the channel.
bool ParseIntegerIn(const std::string& text, long long minimum, long long maximum, int& value)
{
    long long parsed = 0;
    if (!ParseInteger(text, parsed) || parsed < minimum || parsed > maximum)
    {
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}

// "<seconds>:<channel 1-16>:<controller 0-127>:<value 0-127>".
bool ParseControlChange(const std::string& text, CControlChange& change, std::string& error)
{
    std::vector<std::string> fields;
    // Splits at every colon. On the last field `colon` is npos, and substr clamps the overlong
    // count to the end of the text, so "1.5:2:7:100" gives four fields and "1.5:2:7" gives three.
    for (size_t start = 0;;)
    {
        const size_t colon = text.find(':', start);
        fields.push_back(text.substr(start, colon - start));
        if (colon == std::string::npos)
        {
            break;
        }
        start = colon + 1;
    }
    // The text is kept and the error prefix is set before any check. Success clears the message,
    // so `error` is empty exactly when true is returned.
    change.text = text;
    error = "--cc " + text + ": ";
    // The checks run in order and only the first failing field is reported, so "x:99:7:100" names
    // the time, not the channel.
    if (fields.size() != 4)
    {
        error += "needs <seconds>:<channel>:<controller>:<value>";
    }
    else if (!ParseNumber(fields[0], change.seconds) || change.seconds < 0)
    {
        error += "the time must be a number of seconds from 0";
    }
    else if (!ParseIntegerIn(fields[1], 1, 16, change.channel))
    {
        error += "the channel must be 1 to 16";
    }
    else if (!ParseIntegerIn(fields[2], 0, 127, change.controller))
    {
        error += "the controller must be 0 to 127";
    }
    else if (!ParseIntegerIn(fields[3], 0, 127, change.value))
    {
        error += "the value must be 0 to 127";
    }
    else
    {
        error.clear();
        return true;
    }
    return false;
}

// The output must not replace the input unless asked: compared as files (device and inode), so that a
// link to either is caught too.
bool CheckOutputIsNotInput(const CRenderRequest& request, std::string& error)
{
    // Standard input or output is not a file to compare, and --overwrite-input lets the
    // replacement through.
    if (request.overwriteInput || request.inputPath == CSoundFileReader::kStandardStream ||
        request.outputPath == CSoundFileWriter::kStandardStream)
    {
        return true;
    }
    struct stat input
    {
    };
    struct stat output
    {
    };
    // If either stat fails, as it does for an output that does not exist yet, the two count as
    // different files and the request passes.
    if (stat(request.inputPath.c_str(), &input) == 0 && stat(request.outputPath.c_str(), &output) == 0 &&
        input.st_dev == output.st_dev && input.st_ino == output.st_ino)
    {
        error = "the output \"" + request.outputPath + "\" is the input file \"" + request.inputPath +
                "\"; give --overwrite-input to replace it";
        return false;
    }
    return true;
}

} // namespace

bool ParseRenderRequest(const std::vector<std::string>& arguments, CRenderRequest& request,
                        std::string& error)
{
    // The first list holds the options that take a value, the second the flags that stand alone.
    CCommandLine line;
    if (!line.Parse(arguments,
                    {"--set", "--preset", "--block", "--cc", "--save-state", "--load-state", "--bits"},
                    {"--bypass", "--quiet", "--progress", "--overwrite-input"}, error))
    {
        return false;
    }
    // Exactly three positional arguments, in the order component, input, output.
    if (line.GetPositional().size() != 3)
    {
        error = "render needs <component> <in.wav> <out.wav>";
        return false;
    }
    request.componentPath = line.GetPositional()[0];
    request.inputPath = line.GetPositional()[1];
    request.outputPath = line.GetPositional()[2];

    // Every option name is recorded, but a repeat is refused only for the once-only options. --set
    // and --cc may repeat and accumulate in the order given.
    std::vector<std::string> seen;
    for (const COption& option : line.GetOptions())
    {
        const bool once = option.name == "--preset" || option.name == "--block" ||
                          option.name == "--save-state" || option.name == "--load-state" ||
                          option.name == "--bits";
        if (once && std::find(seen.begin(), seen.end(), option.name) != seen.end())
        {
            error = option.name + " is given twice";
            return false;
        }
        seen.push_back(option.name);

        if (option.name == "--set")
        {
            if (!TakeSetting(option.value, request.settings, error))
            {
                return false;
            }
        }
        else if (option.name == "--preset")
        {
            request.preset = option.value;
        }
        else if (option.name == "--block")
        {
            // Parsed as a long long into the request; 0 and negative sizes are refused.
            if (!ParseInteger(option.value, request.block) || request.block < 1)
            {
                error = "--block " + option.value + ": the block size must be a number of frames from 1";
                return false;
            }
        }
        else if (option.name == "--cc")
        {
            CControlChange change;
            if (!ParseControlChange(option.value, change, error))
            {
                return false;
            }
            request.controlChanges.push_back(change);
        }
        else if (option.name == "--save-state")
        {
            request.saveState = option.value;
        }
        else if (option.name == "--load-state")
        {
            request.loadState = option.value;
        }
        else if (option.name == "--bits")
        {
            request.bits = option.value;
        }
        else if (option.name == "--overwrite-input")
        {
            request.overwriteInput = true;
        }
        else if (option.name == "--bypass")
        {
            request.bypass = true;
        }
        else if (option.name == "--quiet")
        {
            request.quiet = true;
        }
        else if (option.name == "--progress")
        {
            request.progress = true;
        }
    }
    // Done after the loop, because --bits may come anywhere on the line; the format is chosen from
    // the output path and the bits together.
    if (!CSoundFileWriter::ChooseFormat(request.outputPath, request.bits, request.format, error))
    {
        return false;
    }
    // Run last, once every option is read, because --overwrite-input may follow the paths.
    return CheckOutputIsNotInput(request, error);
}

} // namespace Zindel::Host
