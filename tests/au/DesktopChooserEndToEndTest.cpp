// The desktop's file chooser answering the editor's preset panels through "halvex-host gui --window": its
// answer kept to the panel's rules with the panel's own question, the folder it starts in, and a chooser
// that never outlives its host. Fake choosers first on the PATH play the user's part.
#include "BackgroundHost.h"
#include "EditorSupport.h"
#include "XDesktopTools.h"
#include "components/skin/SkinImages.h"
#include "support/VirtualXServer.h"

#include <gmock/gmock.h>

#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

using namespace EffectTests;
using namespace Zindel::Host::Testing;
using testing::HasSubstr;

namespace ChooserEndToEnd
{

constexpr auto kChooserTimeout = std::chrono::seconds(30);

// Rows of the editor's main menu, below its three separators.
constexpr int kLoadPresetRow = 5;
constexpr int kSavePresetRow = 6;

// Whether the process has ended (or does within the time), reaped or not.
bool ProcessEnds(pid_t pid, int milliseconds)
{
    const int exitFd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (exitFd < 0)
    {
        return kill(pid, 0) != 0;
    }
    pollfd end{exitFd, POLLIN, 0};
    const bool ended = poll(&end, 1, milliseconds) == 1;
    close(exitFd);
    return ended;
}

class ChooserOnADesktop : public EditorCommand
{
protected:
    void SetUp() override
    {
        if (!CVirtualXServer::IsInstalled() || CVirtualXServer::FindProgram("xdotool").empty())
        {
            GTEST_SKIP() << "Xvfb or xdotool is not installed (scripts/deps installs them)";
        }
        std::filesystem::create_directory(Path("choosers"));
    }

    // A server of its own, with openbox on it when asked, and what a person sees there.
    void StartServer(bool windowManager)
    {
        m_view.reset();
        m_server = std::make_unique<CVirtualXServer>();
        ASSERT_TRUE(m_server->IsRunning()) << "the virtual X server did not start";
        if (windowManager)
        {
            if (CVirtualXServer::FindProgram("openbox").empty())
            {
                GTEST_SKIP() << "openbox is not installed (scripts/deps installs it)";
            }
            ASSERT_TRUE(m_server->StartWindowManager()) << "openbox did not come up";
        }
        m_view = std::make_unique<XDesktop::CDesktopView>(m_server->Display());
        ASSERT_TRUE(m_view->IsConnected());
    }

    // A fake zenity: the n-th run notes its process and arguments ("run-n.pid", "run-n.arguments") and
    // answers the n-th line of "answers" as the chosen path, or cancels past the last line; a line "wait"
    // never answers.
    void WriteChooser(const std::vector<std::string>& answers) const
    {
        std::ofstream(Path("answers")) << [&]
        {
            std::string lines;
            for (const std::string& answer : answers)
            {
                lines += answer + "\n";
            }
            return lines;
        }();
        std::filesystem::remove(Path("runs"));
        const std::string zenity = Path("choosers/zenity");
        std::ofstream(zenity) << "#!/bin/sh\nPATH=/usr/bin:/bin\nn=$(($(cat '" << Path("runs")
                              << "' 2>/dev/null || echo 0) + 1))\necho $n > '" << Path("runs")
                              << "'\nprintf '%s\\n' \"$@\" > '" << Path("run-")
                              << "'$n.arguments\necho $$ > '" << Path("run-")
                              << "'$n.pid\nanswer=$(sed -n ${n}p '" << Path("answers")
                              << "')\n[ \"$answer\" = wait ] && exec sleep 60\n[ -n \"$answer\" ] || exit 1\n"
                              << "printf '%s\\n' \"$answer\"\n";
        chmod(zenity.c_str(), 0755);
    }

    // The editor, with the fake chooser first on the PATH; its X window, 0 when it did not come.
    uint32_t StartEditor()
    {
        m_host = std::make_unique<CBackgroundHost>(
            m_folder, std::vector<std::string>{"gui", kStereoPath, "--window"},
            XDesktop::EditorEnvironment(m_server->Display(), Path("choosers")));
        EXPECT_TRUE(m_host->WaitForOutput("window     shown on the X display", kChooserTimeout))
            << m_host->Err();
        return XDesktop::WaitForWindowTitled(m_server->Display(), "HalvexStereo", false, kChooserTimeout);
    }

    void Xdotool(const std::string& arguments) const
    {
        int code = 0;
        const std::string out = XDesktop::RunTool(m_server->Display(), "xdotool " + arguments, &code);
        EXPECT_EQ(code, 0) << arguments << ": " << out;
    }

    // Opens the editor's main menu and clicks the row `row` below its three separators. The editor takes
    // the click only once no chooser's run goes on: a test waits for the last one's end first.
    void ChooseMainMenuRow(uint32_t editor, int row) const
    {
        const auto [x, y] = MenuButtonCentre();
        ASSERT_TRUE(XDesktop::ChooseMainMenuRow(m_server->Display(), editor, x, y, MainMenuRowY(row),
                                                kChooserTimeout))
            << "no main menu";
    }

    // The arguments of the chooser's n-th run, one a line; empty until it has run.
    std::string RunArguments(int run) const
    {
        return ReadFile(Path("run-" + std::to_string(run) + ".arguments"));
    }

    bool WaitForRun(int run) const
    {
        return XDesktop::WaitUntil([&] { return !RunArguments(run).empty(); }, kChooserTimeout);
    }

    std::string Out() const { return ReadFile(Path(".background-out")); }

    // Closes the editor's window as a window manager does; whatever chooser runs ends with it.
    void CloseEditor(uint32_t editor)
    {
        EXPECT_TRUE(XDesktop::AskToClose(m_server->Display(), editor));
        EXPECT_EQ(m_host->Wait(kChooserTimeout), 0) << m_host->Err() << Out();
        EXPECT_THAT(Out(), HasSubstr("window     closed\n"));
    }

    std::unique_ptr<CVirtualXServer> m_server;
    std::unique_ptr<XDesktop::CDesktopView> m_view;
    std::unique_ptr<CBackgroundHost> m_host;
};

// A name answered without the extension beside an existing preset: the panel adds the extension, then asks
// its own question, a dialog of the editor's window above it with the keyboard, whether a window manager runs
// or not. No (Escape) keeps the file and brings the chooser back with the whole name proposed.
TEST_F(ChooserOnADesktop, TheReplaceQuestionComesAfterTheExtensionAndNoBringsTheChooserBack)
{
    std::ofstream(Path("Kept.preset")) << "keep me";
    for (const bool windowManager : {true, false})
    {
        SCOPED_TRACE(windowManager ? "under openbox" : "without a window manager");
        ASSERT_NO_FATAL_FAILURE(StartServer(windowManager));
        WriteChooser({Path("Kept")});
        const uint32_t editor = StartEditor();
        ASSERT_NE(editor, 0u);
        ChooseMainMenuRow(editor, kSavePresetRow);
        ASSERT_TRUE(WaitForRun(1)) << "the chooser did not run";
        std::vector<uint32_t> dialogs;
        ASSERT_TRUE(XDesktop::WaitUntil(
            [&]
            {
                dialogs = m_view->DialogsOf(editor);
                return dialogs.size() == 1 && m_view->IsViewable(dialogs.front());
            },
            kChooserTimeout))
            << "no question over the editor's window";
        const uint32_t question = dialogs.front();
        EXPECT_TRUE(XDesktop::WaitUntil([&] { return m_view->HasState(question, "_NET_WM_STATE_MODAL"); },
                                        kChooserTimeout))
            << "the question is not modal";
        EXPECT_TRUE(XDesktop::WaitUntil(
            [&] { return m_view->StackingIndex(question) > m_view->StackingIndex(editor); }, kChooserTimeout))
            << "the question is beneath the editor's window";
        EXPECT_TRUE(XDesktop::WaitUntil([&] { return m_view->FocusedWindow() == question; }, kChooserTimeout))
            << "the question does not have the keyboard";
        EXPECT_TRUE(m_view->Screenshot(std::string("replace-question-after-the-chooser-") +
                                       (windowManager ? "openbox" : "bare")));
        Xdotool("key Escape");
        ASSERT_TRUE(WaitForRun(2)) << "the chooser did not come back";
        EXPECT_THAT(RunArguments(2), HasSubstr("\n--filename=" + Path("Kept.preset") + "\n"));
        CloseEditor(editor);
        // The second run cancelled: the panel was cancelled, in the folder of the file.
        EXPECT_THAT(Out(), HasSubstr("dialog     save \"Save Preset As\" in " + m_folder.GetPath() +
                                     ", cancelled\n"));
        EXPECT_EQ(ReadFile(Path("Kept.preset")), "keep me");
        EXPECT_THAT(Out(), testing::Not(HasSubstr("Save Preset Error")));
        m_view.reset();
        m_server.reset();
    }
}

// A preset saved through the chooser in a folder of its own: the next save starts there, the next load
// still in the home folder, where no file was loaded yet.
TEST_F(ChooserOnADesktop, EachKindOfPanelStartsWhereItLastChoseAFile)
{
    std::filesystem::create_directory(Path("Presets"));
    ASSERT_NO_FATAL_FAILURE(StartServer(false));
    WriteChooser({Path("Presets/Mine")});
    const uint32_t editor = StartEditor();
    ASSERT_NE(editor, 0u);
    ChooseMainMenuRow(editor, kSavePresetRow);
    ASSERT_TRUE(
        XDesktop::WaitUntil([&] { return !ReadFile(Path("Presets/Mine.preset")).empty(); }, kChooserTimeout))
        << "the preset was not saved";
    ChooseMainMenuRow(editor, kSavePresetRow);
    ASSERT_TRUE(WaitForRun(2));
    EXPECT_THAT(RunArguments(2), HasSubstr("\n--filename=" + Path("Presets") + "/\n"));
    // The chooser answers nothing this time: the panel is cancelled, and its run is over once it says so.
    ASSERT_TRUE(m_host->WaitForOutput(
        "dialog     save \"Save Preset As\" in " + Path("Presets") + ", cancelled\n", kChooserTimeout))
        << Out();
    ChooseMainMenuRow(editor, kLoadPresetRow);
    ASSERT_TRUE(WaitForRun(3));
    EXPECT_THAT(RunArguments(3), HasSubstr("\n--filename=" + m_folder.GetPath() + "/\n"));
    CloseEditor(editor);
}

// However the host ends, its chooser ends with it: killed with SIGKILL, the host has no say, and the chooser
// goes all the same.
TEST_F(ChooserOnADesktop, AChooserDoesNotOutliveAHostKilledWhileItRuns)
{
    ASSERT_NO_FATAL_FAILURE(StartServer(false));
    WriteChooser({"wait"});
    const uint32_t editor = StartEditor();
    ASSERT_NE(editor, 0u);
    ChooseMainMenuRow(editor, kLoadPresetRow);
    ASSERT_TRUE(m_host->WaitForOutput("waits for the user in the desktop's file chooser", kChooserTimeout))
        << Out();
    ASSERT_TRUE(XDesktop::WaitUntil([&] { return !ReadFile(Path("run-1.pid")).empty(); }, kChooserTimeout));
    const pid_t chooser = static_cast<pid_t>(std::atol(ReadFile(Path("run-1.pid")).c_str()));
    ASSERT_GT(chooser, 0);
    EXPECT_FALSE(ProcessEnds(chooser, 0)) << "the chooser ended before the host";
    m_host->Signal(SIGKILL);
    EXPECT_EQ(m_host->Wait(kChooserTimeout), -SIGKILL);
    EXPECT_TRUE(ProcessEnds(chooser, 10000)) << "the chooser outlived its host";
}

} // namespace ChooserEndToEnd

namespace ChooserEndToEnd
{

class UntitledPanel : public EditorCommand
{
};

// Headless, an untitled panel (the skin settings' "Browse...") is named in the output as its window is
// titled.
TEST_F(UntitledPanel, IsNamedByTheTitleItsWindowShows)
{
    const Zindel::Core::C2DRectangle button = Skin::MenuButtonRectangle();
    const std::string centre = std::to_string(static_cast<int>(button.x + button.width / 2)) + "," +
                               std::to_string(static_cast<int>(button.y + button.height / 2));
    const CCommandResult result = Gui(kStereoPath, {"--menu", "Global Settings...", "--click", centre,
                                                    "--dialog", "Browse...", "--dialog", "cancel"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_THAT(result.out, HasSubstr("dialog     open \"Open\" in "));
}

} // namespace ChooserEndToEnd
