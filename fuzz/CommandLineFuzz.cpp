// Fuzzes halvex-host render's command line: the options (one per line of the input) with the stereo
// component, a short input and an output in a temporary folder. Options that name files are left out, so
// a run reads and writes nothing else.
#include "FuzzSupport.h"

#include "host/CComponentLibrary.h"
#include "host/command/CRenderCommand.h"
#include "host/command/CSignalCommand.h"
#include "host/editor/CommandResult.h"
#include "plugin/CTestHome.h"
#include "support/CTempFolder.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{

struct CFiles
{
    CFiles()
    {
        std::string error;
        component = Zindel::Host::CComponentLibrary::Load(ZINDEL_HALVEX_STEREO_PATH, error);
        FuzzSupport::Check(component != nullptr, "the component loads");
        input = folder.Join("in.wav");
        output = folder.Join("out.wav");
        FuzzSupport::Check(Zindel::Host::CSignalCommand::Run({input, "0.25"}) == Zindel::Host::kExitDone,
                           "the input is made");
    }

    // The component reads and writes its settings under HOME.
    PluginTests::CTestHome home;
    // Loaded for the whole run: each render loads it again, and the fuzzer's coverage counters inside it
    // must stay mapped when that render unloads it.
    std::shared_ptr<Zindel::Host::CComponentLibrary> component;
    CTempFolder folder;
    std::string input;
    std::string output;
};

bool NamesAFile(const std::string& argument)
{
    for (const char* option : {"--save-state", "--load-state"})
    {
        if (argument.rfind(option, 0) == 0)
        {
            return true;
        }
    }
    return false;
}

int Target(const uint8_t* data, size_t size)
{
    static const CFiles files;
    std::vector<std::string> arguments{ZINDEL_HALVEX_STEREO_PATH, files.input, files.output};
    const std::string text(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    while (start <= text.size() && arguments.size() < 64)
    {
        const size_t end = std::min(text.find('\n', start), text.size());
        std::string argument = text.substr(start, end - start);
        // The value of a file option comes in the next argument: it is dropped with it.
        if (NamesAFile(argument))
        {
            start = text.find('\n', end + 1);
            start = start == std::string::npos ? text.size() + 1 : start + 1;
            continue;
        }
        arguments.push_back(std::move(argument));
        start = end + 1;
    }
    const int code = Zindel::Host::CRenderCommand::Run(arguments);
    FuzzSupport::Check(code == Zindel::Host::kExitDone || code == Zindel::Host::kExitUsage,
                       "a command line is done or refused, never a failed job");
    return 0;
}

std::vector<std::string> Seeds()
{
    return {"--quiet", "--set\nGain=-3\n--cc\n0.1:1:7:64\n--block\n64", "--preset\n2\n--bypass",
            "--cc=0.2:16:127:127\n--progress"};
}

} // namespace

ZINDEL_FUZZ_TARGET(Target, Seeds)
