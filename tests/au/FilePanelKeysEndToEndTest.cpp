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

    uint32_t WaitForWindow(const std::string& pattern, bool gone = false) const
    {
        return XDesktop::WaitForShownWindow(m_server->Display(), pattern, gone, std::chrono::seconds(30));
    }

    // Opens the main menu on the editor's window, clicks "Save Preset..." and waits for the panel.
    void OpenSavePanel(int rowY)
    {
        const uint32_t editor = WaitForWindow("^HalvexStereo$");
        ASSERT_NE(editor, 0u);
        const auto [x, y] = MenuButtonCentre();
        ASSERT_TRUE(
            XDesktop::ChooseMainMenuRow(m_server->Display(), editor, x, y, rowY, std::chrono::seconds(30)))
            << "the main menu did not open";
        ASSERT_NE(WaitForWindow("^Save Preset As$"), 0u) << "the save panel did not open";
    }

    std::unique_ptr<CVirtualXServer> m_server;
};

TEST_F(SavePanelByKeys, TabReachesTheListAndTheButtonsWhoseKeysBrowseSaveAndCancel)
{
    const int rowY = MainMenuItemY("Save Preset...");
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
