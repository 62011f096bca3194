// Tests of "halvex-host gui" on what has no editor and on bad arguments: one clear line, and nothing opened.
#include "host/HostCommandSupport.h"

#include <gmock/gmock.h>

using namespace Zindel::Host::Testing;
using testing::HasSubstr;

// Runs the host's gui command as a process over a table of things it must refuse, and checks the
// exit code, a fragment of the message on stderr, and that stderr holds just one line. Exit code 1
// marks a target that loads badly or has no editor; exit code 2 marks a malformed command line,
// such as a short --drag, a --with before any step or a --timeout of 0. SCOPED_TRACE labels each
// row with its description so a failure names the case.
TEST_F(HostCommand, GuiRefusesWhatHasNoEditorInOneLine)
{
    // The name ends in .so but the content is text, so this row fails while loading rather than as
    // a missing file.
    WriteFile(Path("text.so"), "not a library\n");
    const struct
    {
        // Label shown by SCOPED_TRACE when a row fails.
        const char* what;
        std::vector<std::string> arguments;
        // 1 for a target the command cannot use, 2 for arguments it cannot parse.
        int exitCode;
        // Only a substring of stderr is matched, so several rows give just the distinctive part of
        // the message.
        const char* message;
    } cases[] = {
        {"a component without a GUI object", {"gui", m_fake}, 1, "the component has no editor"},
        {"a library without the entry", {"gui", ZINDEL_NOT_A_COMPONENT_PATH}, 1, "is not a component"},
        {"a text file", {"gui", Path("text.so")}, 1, "cannot load component"},
        {"a missing file", {"gui", Path("missing.so")}, 1, "cannot load component"},
        {"no path", {"gui"}, 2, "gui needs one component path"},
        {"a drag short of numbers", {"gui", m_fake, "--drag", "1,2,3"}, 2, "--drag 1,2,3: needs x,y,dx,dy"},
        {"a negative wait", {"gui", m_fake, "--wait", "-5"}, 2, "--wait -5: needs ms"},
        {"a setting without a name", {"gui", m_fake, "--set", "=3"}, 2, "needs <name>=<value>"},
        {"two pictures", {"gui", m_fake, "--png", "a", "--png", "b"}, 2, "--png is given twice"},
        {"a menu answer with an empty step",
         {"gui", m_fake, "--menu", "Factory Presets//Metal"},
         2,
         "--menu Factory Presets//Metal: needs a caption path"},
        {"a menu answer ending in a slash",
         {"gui", m_fake, "--menu", "Factory Presets/"},
         2,
         "needs a caption path"},
        {"a menu index that is no number",
         {"gui", m_fake, "--menu", "#2x"},
         2,
         "--menu #2x: needs a caption path"},
        {"an empty menu answer", {"gui", m_fake, "--menu", ""}, 2, "needs a caption path"},
        {"a modifier that does not exist",
         {"gui", m_fake, "--click", "1,2", "--with", "shift+hyper"},
         2,
         "--with shift+hyper: not a modifier (shift, control, option or command, joined by +)"},
        {"modifiers joined by nothing",
         {"gui", m_fake, "--click", "1,2", "--with", "shift+"},
         2,
         "not a modifier"},
        {"modifiers before any step",
         {"gui", m_fake, "--with", "shift"},
         2,
         "--with shift: follows the click"},
        {"modifiers on a wait", {"gui", m_fake, "--wait", "5", "--with", "shift"}, 2, "follows the click"},
        {"modifiers given twice to a step",
         {"gui", m_fake, "--key", "a", "--with", "shift", "--with", "option"},
         2,
         "--with option: --key a has its modifiers already"},
        {"a key that does not exist", {"gui", m_fake, "--key", "hyper"}, 2, "--key hyper: not a key"},
        {"a move short of numbers", {"gui", m_fake, "--move", "3"}, 2, "--move 3: needs x,y"},
        {"a dialog step without a name", {"gui", m_fake, "--dialog", ""}, 2, "--dialog : needs ok, cancel"},
        {"no time at all", {"gui", m_fake, "--timeout", "0"}, 2, "--timeout 0: needs seconds above 0"},
        {"a time that is no number",
         {"gui", m_fake, "--timeout", "soon"},
         2,
         "--timeout soon: needs seconds"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // HOME is set to the fixture's folder, so the run gets the test folder as its home
        // directory rather than the user's.
        const CCommandResult result = RunHost(c.arguments, m_folder, {"HOME=" + m_folder.GetPath()});
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_THAT(result.err, HasSubstr(c.message));
        // Streaming err into the failure shows every line when the command printed more than one.
        EXPECT_EQ(result.ErrorLineCount(), 1u) << result.err;
    }
}
