// Tests of "halvex-host info" and of the command's usage, run as a process against the fake gain component.
#include "host/HostCommandSupport.h"

#include <gmock/gmock.h>

using namespace Zindel::Host::Testing;
using testing::ContainsRegex;
using testing::HasSubstr;

// Runs the host as a process against the fake gain component to test the info command and the
// top-level --help, --version and unknown-command handling. One test reads the printed summary and
// its parameter and preset tables. A table-driven test checks that each bad target or argument
// list gives the expected exit code, one stderr line and no stdout. Exit code 1 marks a component
// that cannot be loaded; exit code 2 marks a malformed command line.
TEST_F(HostCommand, InfoListsTheParametersWithTheirRangesAndTheFactoryPresets)
{
    const CCommandResult result = Run({"info", m_fake});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    // The fake reports version 1.2.3 and two channel layouts, stereo and mono.
    EXPECT_THAT(result.out, HasSubstr("version     1.2.3\n"));
    EXPECT_THAT(result.out, HasSubstr("channels    2 in, 2 out; 1 in, 1 out\n"));
    EXPECT_THAT(result.out, HasSubstr("parameters  2\n"));
    // id, name, unit, range, default, current value.
    EXPECT_THAT(result.out, ContainsRegex("\n +0 +Gain +- +0 to 2 +1 +1\n"));
    // Offset spans -1 to 1 and starts at 0, so a negative lower bound is printed as is.
    EXPECT_THAT(result.out, ContainsRegex("\n +1 +Offset +- +-1 to 1 +0 +0\n"));
    EXPECT_THAT(result.out, HasSubstr("presets     3\n"));
    // Presets are listed by index on consecutive lines, so the regex also checks their order.
    EXPECT_THAT(result.out, ContainsRegex("\n +0 +Unity\n +1 +Half\n +2 +Silence\n"));
}

TEST_F(HostCommand, InfoRefusesWhatIsNotAComponentInOneLine)
{
    // A .so name with text inside, so loading fails for the content and not the path.
    WriteFile(Path("text.so"), "not a library\n");
    const struct
    {
        const char* what;
        std::vector<std::string> arguments;
        int exitCode;
        const char* message;
    } cases[] = {
        {"a library without the entry", {"info", ZINDEL_NOT_A_COMPONENT_PATH}, 1, "is not a component"},
        {"a missing file", {"info", Path("missing.so")}, 1, "cannot load component"},
        {"a text file", {"info", Path("text.so")}, 1, "cannot load component"},
        {"no path", {"info"}, 2, "info needs one component path"},
        {"two paths", {"info", m_fake, m_fake}, 2, "info needs one component path"},
        {"an option", {"info", "--quiet", m_fake}, 2, "unknown option --quiet"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const CCommandResult result = Run(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_THAT(result.err, HasSubstr(c.message));
        EXPECT_EQ(result.ErrorLineCount(), 1u) << result.err;
        // A refusal prints nothing to stdout, not even a partial table.
        EXPECT_EQ(result.out, "");
    }
}

TEST_F(HostCommand, UsageIsPrintedOnRequestAndForAnUnknownCommand)
{
    const CCommandResult help = Run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    // --help writes the usage to stdout with exit 0.
    EXPECT_THAT(help.out, HasSubstr("usage: halvex-host info <component>"));
    // The menu answers of the editor command, with their syntax.
    EXPECT_THAT(help.out, HasSubstr("--menu <path>"));
    // The quoted example shows a caption path with a slash between menu steps.
    EXPECT_THAT(help.out, HasSubstr("\"Factory Presets/Metal\""));
    EXPECT_EQ(help.err, "");

    // With no arguments the usage goes to stderr with exit 2, unlike --help.
    const CCommandResult none = Run({});
    EXPECT_EQ(none.exitCode, 2);
    EXPECT_THAT(none.err, HasSubstr("usage: halvex-host"));

    const CCommandResult unknown = Run({"play", m_fake});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_THAT(unknown.err, HasSubstr("unknown command \"play\""));
    // An unknown command gets a single line, not the whole usage.
    EXPECT_EQ(unknown.ErrorLineCount(), 1u);
}

TEST_F(HostCommand, VersionPrintsTheHostsOwnVersion)
{
    const CCommandResult version = Run({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // MatchesRegex must match the whole of stdout: the name, two or more dot-separated numbers and
    // exactly one newline.
    EXPECT_THAT(version.out, testing::MatchesRegex("halvex-host [0-9]+\\.[0-9]+(\\.[0-9]+)*\n"));
    EXPECT_EQ(version.err, "");
}
