// Names typed into the editor's save panel in "halvex-host gui --window" on a virtual X server, under the
// German and French layouts that setxkbmap switches to while the panel is open: letters beyond ASCII and
// dead keys reach the saved file's name.
#include "BackgroundHost.h"
#include "EditorSupport.h"
#include "XDesktopTools.h"
#include "support/VirtualXServer.h"
#include "support/WindowHarness.h"

#include <gmock/gmock.h>

#include <poll.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace EffectTests;
using namespace Zindel::Host::Testing;
using testing::HasSubstr;

namespace
{

constexpr auto kTypingTimeout = std::chrono::seconds(30);

// The colour of a text field's selected text, the only thing the save panel paints in it while no row of
// its list is chosen.
constexpr uint32_t kSelectedTextColour = 0xB2D0F5;

struct SConnectionEnd
{
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};

class KeyboardInAnXWindow : public EditorCommand
{
protected:
    void SetUp() override
    {
        for (const char* tool : {"Xvfb", "xdotool", "setxkbmap"})
        {
            if (CVirtualXServer::FindProgram(tool).empty())
            {
                GTEST_SKIP() << tool << " is not installed (scripts/deps installs it): typing is not tested";
            }
        }
        m_server = std::make_unique<CVirtualXServer>();
        ASSERT_TRUE(m_server->IsRunning()) << "the virtual X server did not start";
        m_connection.reset(xcb_connect(m_server->Display().c_str(), nullptr));
        ASSERT_EQ(xcb_connection_has_error(m_connection.get()), 0);
    }

    void Xdotool(const std::string& arguments) const
    {
        int code = 0;
        const std::string out = XDesktop::RunTool(m_server->Display(), "xdotool " + arguments, &code);
        EXPECT_EQ(code, 0) << arguments << ": " << out;
    }

    static bool WaitUntil(const std::function<bool()>& condition)
    {
        return XDesktop::WaitUntil(condition, kTypingTimeout);
    }

    // Opens the main menu on the editor's window and chooses "Save Preset...": the panel's X window, 0 when
    // it did not open.
    uint32_t OpenSavePanel(uint32_t editor, int rowY) const
    {
        const auto [x, y] = MenuButtonCentre();
        EXPECT_TRUE(XDesktop::ChooseMainMenuRow(m_server->Display(), editor, x, y, rowY, kTypingTimeout))
            << "the main menu did not open";
        return XDesktop::WaitForWindowTitled(m_server->Display(), "Save Preset As", false, kTypingTimeout);
    }

    // The window's pixels as the server shows them, 0xRRGGBB words, rows top first; its size in *width and
    // *height. Empty when it cannot be read.
    std::vector<uint32_t> PixelsOf(uint32_t window, uint16_t* width = nullptr,
                                   uint16_t* height = nullptr) const
    {
        xcb_connection_t* c = m_connection.get();
        xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
        std::vector<uint32_t> pixels;
        if (geometry != nullptr)
        {
            xcb_get_image_reply_t* image =
                xcb_get_image_reply(c,
                                    xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, geometry->width,
                                                  geometry->height, ~0u),
                                    nullptr);
            const size_t count = static_cast<size_t>(geometry->width) * geometry->height;
            if (image != nullptr && static_cast<size_t>(xcb_get_image_data_length(image)) >= count * 4)
            {
                const auto* data = reinterpret_cast<const uint32_t*>(xcb_get_image_data(image));
                pixels.assign(data, data + count);
                for (uint32_t& pixel : pixels)
                {
                    pixel &= 0xffffff;
                }
                if (width != nullptr && height != nullptr)
                {
                    *width = geometry->width;
                    *height = geometry->height;
                }
            }
            free(image);
        }
        free(geometry);
        return pixels;
    }

    long SelectedTextPixels(uint32_t window) const
    {
        const std::vector<uint32_t> pixels = PixelsOf(window);
        return static_cast<long>(std::count(pixels.begin(), pixels.end(), kSelectedTextColour));
    }

    // The whole screen as a PNG file in "desktop-screens" of the test's folder in the build, for a person to
    // look at.
    void Screenshot(const std::string& name) const
    {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection.get())).data->root;
        uint16_t width = 0;
        uint16_t height = 0;
        std::vector<uint32_t> pixels = PixelsOf(root, &width, &height);
        for (uint32_t& pixel : pixels)
        {
            pixel |= 0xff000000u;
        }
        std::filesystem::create_directories("desktop-screens");
        EXPECT_TRUE(
            ZindelTesting::WritePremultipliedPng("desktop-screens/" + name + ".png", pixels, width, height));
    }

    std::unique_ptr<CVirtualXServer> m_server;
    std::unique_ptr<xcb_connection_t, SConnectionEnd> m_connection;
};

TEST_F(KeyboardInAnXWindow, ANameTypedOnAGermanOrFrenchLayoutIsTheSavedFilesName)
{
    const int rowY = MainMenuItemY("Save Preset...");
    // The keys are named by the symbols the layout puts on them; é on the German layout and ü on the French
    // one come from a dead key and a letter.
    const struct
    {
        const char* layout;
        const char* keys;
        const char* name;
    } cases[] = {
        {"de", "udiaeresis b e r space e q space dead_acute e space ssharp",
         "\xC3\xBC"
         "ber eq \xC3\xA9 \xC3\x9F"},
        {"fr", "eacute t eacute space dead_diaeresis u space ssharp space e q",
         "\xC3\xA9t\xC3\xA9 \xC3\xBC \xC3\x9F eq"},
    };
    // The editor starts under the server's first layout; each layout is switched to while the panel's name
    // field has the keyboard.
    auto host =
        std::make_unique<CBackgroundHost>(m_folder, std::vector<std::string>{"gui", kStereoPath, "--window"},
                                          XDesktop::EditorEnvironment(m_server->Display()));
    ASSERT_TRUE(host->WaitForOutput("window     shown on the X display", kTypingTimeout)) << host->Err();
    const uint32_t editor =
        XDesktop::WaitForWindowTitled(m_server->Display(), "HalvexStereo", false, kTypingTimeout);
    ASSERT_NE(editor, 0u);
    std::set<std::string> saved;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.layout);
        const uint32_t panel = OpenSavePanel(editor, rowY);
        ASSERT_NE(panel, 0u) << "the save panel did not open";
        int code = 0;
        const std::string switched =
            XDesktop::RunTool(m_server->Display(), std::string("setxkbmap -layout ") + c.layout, &code);
        ASSERT_EQ(code, 0) << switched;
        // The name, then Control-A: the selection shows once every key before it was taken, and goes with
        // End, which leaves the name as typed on the screen.
        Xdotool(std::string("key --delay 5 ") + c.keys + " ctrl+a");
        EXPECT_TRUE(WaitUntil([&] { return SelectedTextPixels(panel) > 0; })) << "the name was not selected";
        Xdotool("key End");
        EXPECT_TRUE(WaitUntil([&] { return SelectedTextPixels(panel) == 0; }));
        Screenshot(std::string("save-panel-typed-name-") + c.layout);
        Xdotool("key Return");
        const std::string file = std::string(c.name) + ".preset";
        EXPECT_TRUE(WaitUntil([&] { return ReadFile(Path(file)).find("</Preset>") != std::string::npos; }))
            << "no \"" << file << "\"";
        EXPECT_TRUE(
            WaitUntil([&] { return XDesktop::VisibleWindows(m_server->Display()).count(panel) == 0; }))
            << "the panel stayed";
        saved.insert(file);
    }
    // Nothing else was saved: no name with a letter lost or mistyped.
    std::set<std::string> presets;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder.GetPath()))
    {
        if (entry.path().extension() == ".preset")
        {
            presets.insert(entry.path().filename().string());
        }
    }
    EXPECT_EQ(presets, saved);
    host->Signal(SIGINT);
    EXPECT_EQ(host->Wait(kTypingTimeout), 0) << host->Err();
}

} // namespace
