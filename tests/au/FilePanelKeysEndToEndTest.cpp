// The stereo editor's built-in save panel in a window of a virtual X server, used by the keyboard alone:
// Tab and Shift-Tab between its controls, the list browsed by Down and Return, Space on a button, Escape.
#include "BackgroundHost.h"
#include "EditorSupport.h"
#include "XDesktopTools.h"
#include "support/VirtualXServer.h"

#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <sstream>

using namespace EffectTests;
using namespace Zindel::Host::Testing;
using testing::HasSubstr;

namespace
{

class SavePanelByKeys : public EditorCommand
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

    std::string Tool(const std::string& command) const
    {
        int code = 0;
        const std::string output = m_server->RunTool(command, &code);
        EXPECT_EQ(code, 0) << command << ": " << output;
        return output;
    }

    std::set<uint32_t> VisibleWindows() const
    {
        std::istringstream found(Tool("xdotool search --onlyvisible --name ''"));
        std::set<uint32_t> windows;
        for (uint32_t window = 0; found >> window;)
        {
            windows.insert(window);
        }
        return windows;
    }

    // The first visible window whose title matches the pattern (or, with `gone`, 0 once there is none),
    // within the time; what was found last when the time is up.
    uint32_t WaitForWindow(const std::string& pattern, bool gone = false) const
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (;;)
        {
            int code = 0;
            std::istringstream found(
                m_server->RunTool("xdotool search --onlyvisible --name '" + pattern + "'", &code));
            uint32_t window = 0;
            found >> window;
            if ((window == 0) == gone || std::chrono::steady_clock::now() >= end)
            {
                return window;
            }
        }
    }

    // Where "Save Preset..." lies in the main menu's window, from the headless editor's list of its items:
    // rows of 20 pixels, separators of 9, below a margin of 4.
    int SavePresetRowY()
    {
        const Zindel::Core::C2DRectangle button = Skin::MenuButtonRectangle();
        const CCommandResult listed = Gui(kStereoPath, {"--menu", "Save Preset...", "--click",
                                                        std::to_string(button.x + button.width / 2) + "," +
                                                            std::to_string(button.y + button.height / 2)});
        std::istringstream lines(listed.out);
        const std::string label = "menu       ";
        int y = 4;
        for (std::string line; std::getline(lines, line);)
        {
            if (line.compare(0, label.size(), label) != 0 || line[label.size()] == ' ')
            {
                continue;
            }
            const std::string item = line.substr(label.size());
            if (item.rfind("Save Preset...", 0) == 0)
            {
                return y + 10;
            }
            y += item == "-" ? 9 : 20;
        }
        ADD_FAILURE() << "no \"Save Preset...\" in the menu: " << listed.out;
        return 0;
    }

    // Opens the main menu on the editor's window, clicks "Save Preset..." and waits for the panel.
    void OpenSavePanel(int rowY)
    {
        const uint32_t editor = WaitForWindow("^HalvexStereo$");
        ASSERT_NE(editor, 0u);
        const std::set<uint32_t> before = VisibleWindows();
        const Zindel::Core::C2DRectangle button = Skin::MenuButtonRectangle();
        Tool("xdotool mousemove --window " + std::to_string(editor) + " " +
             std::to_string(static_cast<int>(button.x + button.width / 2)) + " " +
             std::to_string(static_cast<int>(button.y + button.height / 2)) + " click 1");
        uint32_t menu = 0;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (menu == 0 && std::chrono::steady_clock::now() < end)
        {
            for (const uint32_t window : VisibleWindows())
            {
                menu = before.count(window) == 0 ? window : menu;
            }
        }
        ASSERT_NE(menu, 0u) << "the main menu did not open";
        Tool("xdotool mousemove --window " + std::to_string(menu) + " 10 " + std::to_string(rowY) +
             " click 1");
        ASSERT_NE(WaitForWindow("^Save Preset As$"), 0u) << "the save panel did not open";
    }

    std::unique_ptr<CVirtualXServer> m_server;
};

TEST_F(SavePanelByKeys, TabReachesTheListAndTheButtonsWhoseKeysBrowseSaveAndCancel)
{
    const int rowY = SavePresetRowY();
    // Sorted first among the home folder's folders: the list's first row.
    std::filesystem::create_directory(Path("A presets"));
    CBackgroundHost host(m_folder, {"gui", kStereoPath, "--window"},
                         XDesktop::EditorEnvironment(m_server->Display()));
    ASSERT_TRUE(host.WaitForOutput("window     shown on the X display", std::chrono::seconds(60)))
        << host.Err();

    // Escape cancels with the list focused, and Space presses the focused "Cancel" (the first control
    // after the name).
    for (const char* keys : {"shift+Tab Escape", "Tab space"})
    {
        SCOPED_TRACE(keys);
        OpenSavePanel(rowY);
        Tool(std::string("xdotool key --delay 20 ") + keys);
        EXPECT_EQ(WaitForWindow("^Save Preset As$", true), 0u) << "the panel stayed";
    }

    // Back to the list, its first row, into that folder, on to the name, and Return saves there.
    OpenSavePanel(rowY);
    Tool("xdotool key --delay 20 shift+Tab Down Return Tab");
    Tool("xdotool type --delay 5 Mine");
    Tool("xdotool key Return");
    const std::string saved = Path("A presets/Mine.preset");
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (ReadFile(saved).find("<Preset>") == std::string::npos && std::chrono::steady_clock::now() < end)
    {
    }
    EXPECT_THAT(ReadFile(saved), HasSubstr("<Preset>"));
    EXPECT_EQ(WaitForWindow("^Save Preset As$", true), 0u);

    host.Signal(SIGINT);
    EXPECT_EQ(host.Wait(std::chrono::seconds(30)), 0) << host.Err();
}

} // namespace
