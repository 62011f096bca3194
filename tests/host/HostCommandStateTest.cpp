// Tests of the render command's saved states, run as a process against the fake gain component.
#include "host/HostCommandSupport.h"
#include "host/command/CStateFile.h"

#include <gmock/gmock.h>

using namespace Zindel::Host;
using namespace Zindel::Host::Testing;
using testing::HasSubstr;
using testing::StartsWith;

TEST_F(HostCommand, AStateSavedAfterARenderGivesTheSameRenderWhenLoaded)
{
    // The state is saved after both settings are applied, so it records Gain 0.5 and Offset 0.25
    // rather than the defaults.
    const CCommandResult saved =
        Render({"--set", "Gain=0.5", "--set", "Offset=0.25", "--save-state", Path("a.state")}, "first.wav");
    ASSERT_EQ(saved.exitCode, 0) << saved.err;
    EXPECT_THAT(saved.out, HasSubstr("state      saved to " + Path("a.state") + "\n"));
    // The saved file starts with the CStateFile::kHeader line, the same line the refused files
    // below are built with.
    EXPECT_THAT(ReadFile(Path("a.state")), StartsWith(std::string(CStateFile::kHeader) + "\n"));

    // Loading alone, with no --set, must bring back both settings; the "(was 1)" and "(was 0)"
    // lines show the defaults being replaced.
    const CCommandResult loaded = Render({"--load-state", Path("a.state")}, "second.wav");
    ASSERT_EQ(loaded.exitCode, 0) << loaded.err;
    EXPECT_THAT(loaded.out, HasSubstr("state      loaded from " + Path("a.state") + "\n"));
    EXPECT_THAT(loaded.out, HasSubstr("parameter  Gain = 0.5 (was 1)\n"));
    EXPECT_THAT(loaded.out, HasSubstr("parameter  Offset = 0.25 (was 0)\n"));
    ExpectGain("second.wav", 0.5f, 0.25f);
    // The two renders must match sample for sample, so nothing the state leaves out affects the
    // output.
    EXPECT_EQ(ReadSound(Path("second.wav")).samples, ReadSound(Path("first.wav")).samples);

    // Settings given with a loaded state apply after it; saving over the loaded file replaces it whole.
    const CCommandResult both = Render(
        {"--load-state", Path("a.state"), "--set", "Gain=2", "--save-state", Path("a.state")}, "third.wav");
    // The loaded state gives Offset 0.25 and the later --set changes only Gain, so the saved file
    // now holds Gain 2 with Offset 0.25.
    ASSERT_EQ(both.exitCode, 0) << both.err;
    ExpectGain("third.wav", 2.0f, 0.25f);
    ASSERT_EQ(Render({"--load-state", Path("a.state")}, "fourth.wav").exitCode, 0);
    // A render from the rewritten file alone gives the same gain and offset, which shows that the
    // second save replaced the first.
    ExpectGain("fourth.wav", 2.0f, 0.25f);
}

TEST_F(HostCommand, SavingKeepsTheComponentsOwnStateEntries)
{
    // The fake adds an entry of its own to the SDK's; it is saved like the others, without a warning.
    const CCommandResult result = Render({"--save-state", Path("a.state")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The stderr must be empty: any warning about the fake's extra entry would make it fail.
    EXPECT_EQ(result.err, "");
}

TEST_F(HostCommand, AStateThatCannotBeLoadedFailsTheRenderInOneLine)
{
    // Files that begin with this header pass the first check, so they reach the later parse and
    // refusal paths.
    const std::string header = std::string(CStateFile::kHeader) + "\n";
    WriteFile(Path("text.state"), "gain is one half\n");
    WriteFile(Path("empty.state"), "");
    WriteFile(Path("type.state"), header + "\"version\" int 0\n\"name\" colour \"red\"\n");
    WriteFile(Path("version.state"), header + "\"version\" int 7\n");
    WriteFile(Path("nothing.state"), header);
    // The listing is taken before any render, so each failed load can be shown to leave no file
    // behind, not even "out.wav".
    const std::vector<std::string> files = ListFolder(m_folder.GetPath());
    const struct
    {
        const char* file;
        const char* message;
    } cases[] = {
        {"text.state", "text.state\", line 1: not a state file"},
        {"empty.state", "empty.state\", empty, not a state file"},
        {"type.state", "type.state\", line 3: unknown type \"colour\""},
        {"missing.state", "cannot open \""},
        // Well-formed files whose content the unit refuses.
        {"version.state", "the unit refuses the state in \""},
        {"nothing.state", "the unit refuses the state in \""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        const CCommandResult result = Render({"--load-state", Path(c.file)});
        // A state that cannot be loaded exits with 1, while a bad command line exits with 2.
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_THAT(result.err, HasSubstr(c.message));
        EXPECT_EQ(result.ErrorLineCount(), 1u) << result.err;
        EXPECT_EQ(ListFolder(m_folder.GetPath()), files);
    }
}

TEST_F(HostCommand, AStateThatCannotBeSavedFailsTheRenderButKeepsTheOutput)
{
    // The folder "missing" does not exist, so the state file cannot be created there.
    const CCommandResult result = Render({"--save-state", Path("missing/a.state")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.err, HasSubstr("cannot create \"" + Path("missing/a.state") + "\""));
    // The render itself still finished: "out.wav" holds the input at the default gain 1 and offset
    // 0, even though the run exits with 1.
    ExpectGain("out.wav", 1.0f);
}
