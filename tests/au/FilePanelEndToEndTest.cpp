// The stereo editor's preset panels through "halvex-host gui": browsing, typed paths and the question
// before a save replaces a file, scripted headless and answered by keys on the X display, and the
// desktop's file chooser taking the panel's place there.
#include "BackgroundHost.h"
#include "EditorSupport.h"
#include "XDesktopTools.h"
#include "support/VirtualXServer.h"

#include <gmock/gmock.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

using namespace EffectTests;
using namespace Zindel::Host::Testing;
using testing::HasSubstr;
using testing::Not;

namespace
{

constexpr const char* kReplaceQuestion = "\xE2\x80\x9C"
                                         "Kept.preset\xE2\x80\x9D already exists. Do you want to replace it?";

void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream(path) << text;
}

class PresetPanels : public EditorCommand
{
protected:
    CCommandResult SavePreset(const std::vector<std::string>& names, const std::string& windows = "")
    {
        std::vector<std::string> options{"--menu", "Save Preset...", "--click", MenuButtonPoint()};
        for (const std::string& name : names)
        {
            options.insert(options.end(), {"--file", name});
        }
        if (!windows.empty())
        {
            options.insert(options.end(), {"--windows", Path(windows)});
        }
        return Gui(kStereoPath, options);
    }
};

TEST_F(PresetPanels, SavePresetBrowsesIntoAFolderTakesAnAbsolutePathAndAsksBeforeReplacing)
{
    // The panel opens in the home folder, lists its folder, and a typed folder name enters it.
    std::filesystem::create_directory(Path("Presets"));
    const CCommandResult browsed = SavePreset({"Presets", "Mine"}, "browsed");
    ASSERT_EQ(browsed.exitCode, 0) << browsed.err;
    EXPECT_THAT(browsed.out,
                HasSubstr("dialog     save \"Save Preset As\" in " + Path("Presets") + ", chosen\n"));
    EXPECT_THAT(ReadFile(Path("Presets/Mine.preset")), HasSubstr("<Preset>"));

    // An absolute path is taken as it is, not joined to the folder shown.
    std::filesystem::create_directory(Path("elsewhere"));
    const CCommandResult absolute = SavePreset({Path("elsewhere/Fresh")});
    ASSERT_EQ(absolute.exitCode, 0) << absolute.err;
    EXPECT_THAT(ReadFile(Path("elsewhere/Fresh.preset")), HasSubstr("<Preset>"));

    // Over an existing file the panel asks, and the script's answer, the first button, keeps the file.
    WriteText(Path("elsewhere/Kept.preset"), "keep me");
    const CCommandResult replaced = SavePreset({Path("elsewhere/Kept")}, "replace");
    ASSERT_EQ(replaced.exitCode, 0) << replaced.err;
    EXPECT_THAT(replaced.out, HasSubstr(std::string("alert      ") + kReplaceQuestion));
    // The path was taken once: the panel still shows its folder, and was cancelled when the script ended.
    EXPECT_THAT(replaced.out, HasSubstr("\" in " + m_folder.GetPath() + ", cancelled\n"));
    EXPECT_EQ(ReadFile(Path("elsewhere/Kept.preset")), "keep me");
    EXPECT_THAT(replaced.out, Not(HasSubstr("Save Preset Error")));

    // A folder that is not there is refused by a message alone, told as it is.
    const CCommandResult refused = SavePreset({Path("nowhere/Fresh")});
    ASSERT_EQ(refused.exitCode, 0) << refused.err;
    EXPECT_THAT(refused.out, HasSubstr("alert      The folder \xE2\x80\x9C" + Path("nowhere") +
                                       "\xE2\x80\x9D does not exist.\n"));
}

TEST_F(PresetPanels, LoadPresetFindsTheFileWithoutItsExtensionTyped)
{
    std::filesystem::create_directory(Path("Presets"));
    ASSERT_EQ(SavePreset({"Presets/Mine"}).exitCode, 0);
    // The gain set before the script is the saved preset's again once it loads.
    const CCommandResult loaded = Gui(kStereoPath, {"--set", "Gain=10", "--menu", "Load Preset...", "--click",
                                                    MenuButtonPoint(), "--file", "Presets/Mine"});
    ASSERT_EQ(loaded.exitCode, 0) << loaded.err;
    EXPECT_THAT(loaded.out,
                HasSubstr("dialog     open \"Load Preset\" in " + m_folder.GetPath() + ", chosen\n"));
    EXPECT_THAT(loaded.out, HasSubstr("parameter  Gain = 0 "));
    EXPECT_THAT(loaded.out, Not(HasSubstr("alert")));
}

// A skin chosen through "Set Preset Skin..." that loads with a warning says so, as the editor does for
// the same skin whichever way it opens; only a skin that fails is told by the dialog's own alert alone.
TEST_F(PresetPanels, SetPresetSkinShowsTheWarningsOfTheSkinItLoads)
{
    WriteText(Path("warned.xml"), R"(<SKIN width="60" height="40"><IMAGE image="gone.png"/></SKIN>)");
    WriteText(Path("broken.xml"), "<SKIN><");
    const auto choose = [&](const std::vector<std::string>& files)
    {
        std::vector<std::string> options{"--menu", "Set Preset Skin...", "--click", MenuButtonPoint()};
        for (const std::string& file : files)
        {
            options.insert(options.end(), {"--file", file});
        }
        return Gui(kStereoPath, options);
    };
    const std::string warning =
        "alert      Skin Parsing Warning: There were warnings while parsing the skin:\n"
        "- warning: Line 1, 'IMAGE': could not read the image '" +
        Path("gone.png") + "'. The element is drawn without it.\n";

    const CCommandResult loaded = choose({Path("warned.xml")});
    ASSERT_EQ(loaded.exitCode, 0) << loaded.err;
    EXPECT_THAT(loaded.out, HasSubstr("dialog     open \"Choose skin for current preset\""));
    EXPECT_THAT(loaded.out, HasSubstr("editor     resized to 60 x 40\n"));
    EXPECT_THAT(loaded.out, HasSubstr(warning));

    // A skin that fails is told once, by the dialog's alert; the next choice that loads tells its warning.
    const CCommandResult retried = choose({Path("broken.xml"), Path("warned.xml")});
    ASSERT_EQ(retried.exitCode, 0) << retried.err;
    EXPECT_THAT(retried.out, Not(HasSubstr("Skin Parsing Error")));
    EXPECT_THAT(retried.out,
                HasSubstr("alert      Error: Could not load skin. Please choose a valid skin file."));
    EXPECT_THAT(retried.out, HasSubstr(warning));
}

// The editor in a window of a virtual X server: the panel is a window there that takes keys.
class PresetPanelsInAnXWindow : public PresetPanels
{
protected:
    void SetUp() override
    {
        if (!CVirtualXServer::IsInstalled() || CVirtualXServer::FindProgram("xdotool").empty())
        {
            GTEST_SKIP() << "Xvfb or xdotool is not installed (scripts/deps installs them)";
        }
        m_server = std::make_unique<CVirtualXServer>();
        ASSERT_TRUE(m_server->IsRunning()) << "the virtual X server did not start";
    }

    // The editor with the built-in file panels, or with the chooser programs of a folder (XDesktopTools.h).
    std::unique_ptr<CBackgroundHost> StartWindow(const std::string& choosers = "")
    {
        auto host = std::make_unique<CBackgroundHost>(
            m_folder, std::vector<std::string>{"gui", kStereoPath, "--window"},
            XDesktop::EditorEnvironment(m_server->Display(), choosers));
        EXPECT_TRUE(host->WaitForOutput("window     shown on the X display", std::chrono::seconds(60)))
            << host->Err();
        return host;
    }

    std::string Tool(const std::string& command, int* code = nullptr) const
    {
        return m_server->RunTool(command, code);
    }

    // The first shown window whose title matches the pattern within the time (or, with `gone`, 0 once
    // there is none); what was found last when the time is up.
    uint32_t WaitForWindow(const std::string& pattern, bool gone = false) const
    {
        return XDesktop::WaitForShownWindow(m_server->Display(), pattern, gone, std::chrono::seconds(30));
    }

    // Opens the main menu on the editor's window and clicks "Save Preset...".
    void ChooseSavePreset(int rowY)
    {
        const uint32_t editor = WaitForWindow("^HalvexStereo$");
        ASSERT_NE(editor, 0u);
        const auto [x, y] = MenuButtonCentre();
        ASSERT_TRUE(
            XDesktop::ChooseMainMenuRow(m_server->Display(), editor, x, y, rowY, std::chrono::seconds(30)))
            << "the main menu did not open";
    }

    std::unique_ptr<CVirtualXServer> m_server;
};

TEST_F(PresetPanelsInAnXWindow, ThePanelTakesATypedAbsolutePathAndReturnAndAsksBeforeReplacing)
{
    const int rowY = MainMenuItemY("Save Preset...");
    std::filesystem::create_directory(Path("elsewhere"));
    WriteText(Path("elsewhere/Kept.preset"), "keep me");
    auto host = StartWindow();
    const struct
    {
        const char* what;
        std::string typed;
        // The key that answers the question before replacing, when one comes: Escape keeps the file.
        const char* answer;
        std::string expected;
    } cases[] = {
        {"a new file", Path("elsewhere/Fresh"), "", "<Preset>"},
        {"a replace cancelled", Path("elsewhere/Kept"), "Escape", "keep me"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ChooseSavePreset(rowY);
        const uint32_t panel = WaitForWindow("^Save Preset As$");
        ASSERT_NE(panel, 0u) << "the save panel did not open";
        int code = 0;
        Tool("xdotool type --delay 5 '" + c.typed + "'", &code);
        ASSERT_EQ(code, 0);
        const std::set<uint32_t> before = XDesktop::VisibleWindows(m_server->Display());
        Tool("xdotool key Return", &code);
        if (*c.answer != '\0')
        {
            // The question is titled with the application's name, as the editor's window is, not with its
            // message.
            const auto question = [&]
            {
                std::istringstream found(Tool("xdotool search --onlyvisible --name '^HalvexStereo$'"));
                for (uint32_t window = 0; found >> window;)
                {
                    if (before.count(window) == 0)
                    {
                        return window;
                    }
                }
                return 0u;
            };
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            uint32_t asked = 0;
            while ((asked = question()) == 0 && std::chrono::steady_clock::now() < end)
            {
            }
            ASSERT_NE(asked, 0u) << "no question before replacing";
            EXPECT_EQ(WaitForWindow("already exists", true), 0u) << "a window is titled with the message";
            Tool(std::string("xdotool key ") + c.answer, &code);
            while (question() != 0 && std::chrono::steady_clock::now() < end)
            {
            }
            ASSERT_EQ(question(), 0u) << "the question stayed";
            // The panel stays after the question, and goes with the editor's window when that ends.
            EXPECT_NE(WaitForWindow("^Save Preset As$"), 0u);
            host->Signal(SIGINT);
            EXPECT_EQ(host->Wait(std::chrono::seconds(30)), 0) << host->Err();
        }
        const std::string file = c.typed + ".preset";
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (ReadFile(file).find(c.expected) == std::string::npos && std::chrono::steady_clock::now() < end)
        {
        }
        EXPECT_THAT(ReadFile(file), HasSubstr(c.expected));
    }
}

TEST_F(PresetPanelsInAnXWindow, ADesktopChooserOnThePathAnswersWithTheTitleFilterAndStartFolder)
{
    const int rowY = MainMenuItemY("Save Preset...");
    std::filesystem::create_directory(Path("bin"));
    const std::string chosen = Path("chosen.preset");
    WriteText(Path("bin/zenity"), "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + Path("zenity-arguments") +
                                      "\"\necho '" + chosen + "'\n");
    chmod(Path("bin/zenity").c_str(), 0755);
    auto host = StartWindow(Path("bin"));
    ChooseSavePreset(rowY);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (ReadFile(chosen).empty() && std::chrono::steady_clock::now() < end)
    {
    }
    EXPECT_THAT(ReadFile(chosen), HasSubstr("<Preset>"));
    // Attached and modal to the editor's window, which asked.
    const uint32_t editor = WaitForWindow("^HalvexStereo$");
    EXPECT_EQ(ReadFile(Path("zenity-arguments")),
              "--file-selection\n--modal\n--attach=" + std::to_string(editor) +
                  "\n--title=Save Preset As\n--filename=" + m_folder.GetPath() +
                  "/\n--save\n--file-filter=*.preset | *.preset\n");
    host->Signal(SIGINT);
    EXPECT_GE(host->Wait(std::chrono::seconds(30)), 0);
}

TEST_F(PresetPanelsInAnXWindow, ADesktopChooserThatFailsLeavesTheChoiceToThePanel)
{
    const int rowY = MainMenuItemY("Save Preset...");
    std::filesystem::create_directory(Path("bin"));
    WriteText(Path("bin/zenity"), "#!/bin/sh\nexit 5\n");
    chmod(Path("bin/zenity").c_str(), 0755);
    auto host = StartWindow(Path("bin"));
    ChooseSavePreset(rowY);
    EXPECT_NE(WaitForWindow("^Save Preset As$"), 0u) << "the panel did not open after the chooser failed";
    host->Signal(SIGINT);
    EXPECT_EQ(host->Wait(std::chrono::seconds(30)), 0) << host->Err();
}

} // namespace
