// "halvex-host gui --window" on a virtual X server of the test's own: the window's size, title and
// pixels, a drag of the mouse on a knob, and the ways the window's run ends.
#include "BackgroundHost.h"
#include "EditorPictures.h"
#include "EditorSupport.h"
#include "XDesktopTools.h"
#include "support/VirtualXServer.h"

#include <gmock/gmock.h>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <sstream>

using namespace EffectTests;
using namespace Zindel::Host::Testing;
using testing::HasSubstr;

namespace
{

constexpr auto kShowTime = std::chrono::seconds(60);
constexpr const char* kShown = "window     shown on the X display";

struct SScreenshot
{
    int width = 0;
    int height = 0;
    // 0x00RRGGBB, rows top first.
    std::vector<uint32_t> words;
};

uint32_t BigEndian(const std::string& data, size_t at)
{
    const auto byte = [&](size_t i)
    { return static_cast<uint32_t>(static_cast<unsigned char>(data[at + i])); };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

// An XWD file of a 32-bit true-colour window: a header of big-endian words (its size, then the format,
// depth, width, height, ..., byte order, ..., bits per pixel, bytes per line, ..., colour count), the
// window's name, the colour map and the rows.
SScreenshot ReadXwd(const std::string& path)
{
    const std::string data = ReadFile(path);
    SScreenshot shot;
    if (data.size() < 100)
    {
        ADD_FAILURE() << path << " is no XWD file";
        return shot;
    }
    const uint32_t headerSize = BigEndian(data, 0);
    const int width = static_cast<int>(BigEndian(data, 16));
    const int height = static_cast<int>(BigEndian(data, 20));
    const uint32_t byteOrder = BigEndian(data, 28);
    const uint32_t bitsPerPixel = BigEndian(data, 44);
    const uint32_t bytesPerLine = BigEndian(data, 48);
    const uint32_t colours = BigEndian(data, 76);
    const size_t start = headerSize + static_cast<size_t>(colours) * 12;
    if (bitsPerPixel != 32 || start + static_cast<size_t>(bytesPerLine) * height > data.size())
    {
        ADD_FAILURE() << path << ": " << bitsPerPixel << " bits a pixel, or cut short";
        return shot;
    }
    shot.width = width;
    shot.height = height;
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const size_t at = start + static_cast<size_t>(y) * bytesPerLine + static_cast<size_t>(x) * 4;
            const uint32_t word =
                byteOrder == 0 ? __builtin_bswap32(BigEndian(data, at)) : BigEndian(data, at);
            shot.words.push_back(word & 0xffffff);
        }
    }
    return shot;
}

class EditorInAnXWindow : public EditorCommand
{
protected:
    void SetUp() override
    {
        if (!CVirtualXServer::IsInstalled() || CVirtualXServer::FindProgram("xdotool").empty() ||
            CVirtualXServer::FindProgram("xwd").empty())
        {
            GTEST_SKIP()
                << "Xvfb, xdotool or xwd is not installed (scripts/deps installs them): the editor's "
                   "X window is not tested";
        }
        m_server = std::make_unique<CVirtualXServer>();
        ASSERT_TRUE(m_server->IsRunning()) << "the virtual X server did not start";
    }

    std::string Display() const { return "DISPLAY=" + m_server->Display(); }

    // The editor's window on the server, from a command started in the background.
    std::unique_ptr<CBackgroundHost> StartWindow(std::vector<std::string> options)
    {
        options.insert(options.begin(), {"gui", kStereoPath, "--window"});
        auto host = std::make_unique<CBackgroundHost>(m_folder, options,
                                                      XDesktop::EditorEnvironment(m_server->Display()));
        EXPECT_TRUE(host->WaitForOutput(kShown, kShowTime)) << host->Err();
        return host;
    }

    // A tool run on the server: its output, and its exit code in *code.
    std::string Tool(const std::string& command, int* code = nullptr) const
    {
        return m_server->RunTool(command, code);
    }

    // The X window titled with the product's name; 0 when there is none or several.
    uint32_t FindWindow() const
    {
        int code = 0;
        const std::string found = Tool("xdotool search --name '^HalvexStereo$'", &code);
        std::istringstream lines(found);
        uint32_t window = 0;
        uint32_t other = 0;
        lines >> window >> other;
        EXPECT_EQ(code, 0) << found;
        EXPECT_EQ(other, 0u) << "more than one window: " << found;
        return window;
    }

    // Waits until a window of the title is on the server (its id) or, with `gone`, none is (0); what
    // was found last when the time is up.
    uint32_t WaitForWindowTitled(const std::string& title, bool gone, std::chrono::seconds timeout) const
    {
        return XDesktop::WaitForWindowTitled(m_server->Display(), title, gone, timeout);
    }

    // What a window manager does when the user closes the window: WM_DELETE_WINDOW in a client message.
    void AskToClose(uint32_t window) const { ASSERT_TRUE(XDesktop::AskToClose(m_server->Display(), window)); }

    // Pixels of the window's screenshot that differ from the picture's; -1 when there is no screenshot or
    // the sizes differ. The first few differences are in *first.
    int DifferingPixels(uint32_t window, const std::string& png, std::string* first = nullptr) const
    {
        int code = 0;
        std::string xwd;
        // xwd walks every window on the screen; one of the editor's short-lived windows (a tooltip, a
        // menu) going away during that walk fails it with BadWindow, which says nothing of this window.
        for (int attempt = 0; attempt < 5; ++attempt)
        {
            xwd = Tool("xwd -silent -id " + std::to_string(window) + " -out " + Path("shot.xwd"), &code);
            if (code == 0 || xwd.find("BadWindow") == std::string::npos)
            {
                break;
            }
        }
        if (code != 0)
        {
            ADD_FAILURE() << xwd;
            return -1;
        }
        const SScreenshot shot = ReadXwd(Path("shot.xwd"));
        const SPixels expected = LoadPixels(png);
        if (shot.width != expected.width || shot.height != expected.height)
        {
            ADD_FAILURE() << "the window is " << shot.width << " x " << shot.height << ", the picture "
                          << expected.width << " x " << expected.height;
            return -1;
        }
        int differing = 0;
        for (int y = 0; y < shot.height; ++y)
        {
            for (int x = 0; x < shot.width; ++x)
            {
                const uint32_t want = expected.At(x, y) & 0xffffff;
                const uint32_t got = shot.words[static_cast<size_t>(y) * shot.width + x];
                std::ostringstream text;
                if (got != want && ++differing <= 5 && first != nullptr)
                {
                    text << " " << x << "," << y << ": " << std::hex << got << " instead of " << want << ";";
                    *first += text.str();
                }
            }
        }
        return differing;
    }

    // The window comes to show the picture within the time; what differs last is told when it does not.
    void ExpectShows(uint32_t window, const std::string& png, std::chrono::seconds timeout) const
    {
        const auto end = std::chrono::steady_clock::now() + timeout;
        for (;;)
        {
            std::string first;
            const int differing = DifferingPixels(window, png, &first);
            if (differing <= 0 || std::chrono::steady_clock::now() >= end)
            {
                EXPECT_EQ(differing, 0) << "pixels differ:" << first;
                return;
            }
        }
    }

    // Clicks the editor's menu button: the main menu's window, which stands below the button.
    uint32_t OpenMainMenu(uint32_t editor) const
    {
        const Zindel::Core::C2DRectangle button = Skin::MenuButtonRectangle();
        const int x = static_cast<int>(button.x + button.width / 2);
        const int y = static_cast<int>(button.y + button.height / 2);
        const std::set<uint32_t> before = ViewableWindows();
        int code = 0;
        const std::string clicked = Tool("xdotool mousemove --window " + std::to_string(editor) + " " +
                                             std::to_string(x) + " " + std::to_string(y) + " click 1",
                                         &code);
        EXPECT_EQ(code, 0) << clicked;
        // The menu opens where the pointer is when the editor gets to it: the pointer stays put until it
        // is there.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (;;)
        {
            for (const uint32_t window : ViewableWindows())
            {
                if (window != editor && before.count(window) == 0)
                {
                    return window;
                }
            }
            if (std::chrono::steady_clock::now() >= end)
            {
                return 0;
            }
        }
    }

    // The windows on the screen now: the root's children that are mapped.
    std::set<uint32_t> ViewableWindows() const
    {
        std::set<uint32_t> viewable;
        const auto connection = Connect();
        if (connection == nullptr)
        {
            return viewable;
        }
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection.get())).data->root;
        xcb_query_tree_reply_t* tree =
            xcb_query_tree_reply(connection.get(), xcb_query_tree(connection.get(), root), nullptr);
        const int count = tree != nullptr ? xcb_query_tree_children_length(tree) : 0;
        const xcb_window_t* children = tree != nullptr ? xcb_query_tree_children(tree) : nullptr;
        for (int i = 0; i < count; ++i)
        {
            xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
                connection.get(), xcb_get_window_attributes(connection.get(), children[i]), nullptr);
            if (attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE)
            {
                viewable.insert(children[i]);
            }
            free(attributes);
        }
        free(tree);
        return viewable;
    }

    // A click on a row of a menu's window, counted from the top (negative: from the bottom).
    void ClickRow(uint32_t menu, int row) const
    {
        int y = kMenuMargin + row * kMenuRow + kMenuRow / 2;
        if (row < 0)
        {
            const std::string geometry = Tool("xdotool getwindowgeometry " + std::to_string(menu));
            const size_t at = geometry.find("Geometry: ");
            ASSERT_NE(at, std::string::npos) << geometry;
            const int height = std::stoi(geometry.substr(geometry.find('x', at) + 1));
            y = height - kMenuMargin + row * kMenuRow + kMenuRow / 2;
        }
        int code = 0;
        const std::string clicked = Tool("xdotool mousemove --window " + std::to_string(menu) + " 10 " +
                                             std::to_string(y) + " click 1",
                                         &code);
        EXPECT_EQ(code, 0) << clicked;
    }

    // A connection of the test's own to the server; null (with a failure) when none opens.
    std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> Connect() const
    {
        std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> connection(
            xcb_connect(m_server->Display().c_str(), nullptr), &xcb_disconnect);
        if (xcb_connection_has_error(connection.get()) != 0)
        {
            ADD_FAILURE() << "no connection to " << m_server->Display();
            connection.reset();
        }
        return connection;
    }

    // Waits until the server has no window of the id any more; false when it still has within the time.
    bool WaitUntilGone(uint32_t window, std::chrono::seconds timeout) const
    {
        const auto connection = Connect();
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (connection != nullptr)
        {
            xcb_generic_error_t* error = nullptr;
            xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(
                connection.get(), xcb_get_window_attributes(connection.get(), window), &error);
            const bool gone = reply == nullptr;
            free(reply);
            free(error);
            if (gone)
            {
                return true;
            }
            if (std::chrono::steady_clock::now() >= end)
            {
                return false;
            }
        }
        return false;
    }

    // Presses keys on the server (xdotool's names), as a person at the keyboard does.
    void Keys(const std::string& keys) const
    {
        int code = 0;
        const std::string typed = Tool("xdotool key " + keys, &code);
        EXPECT_EQ(code, 0) << typed;
    }

    // Moves the pointer onto a row of a menu's window, counted from the top.
    void PointAtRow(uint32_t menu, int row) const
    {
        int code = 0;
        const std::string moved = Tool("xdotool mousemove --window " + std::to_string(menu) + " 10 " +
                                           std::to_string(kMenuMargin + row * kMenuRow + kMenuRow / 2),
                                       &code);
        EXPECT_EQ(code, 0) << moved;
    }

    // The headless editor's pictures of the main menu and its presets submenu, the way to "Metal" marked.
    static constexpr const char* kMainMenuPicture = "windows/02-untitled.png";
    static constexpr const char* kPresetsPicture = "windows/03-Factory-Presets.png";

    // Menus show rows of 20 pixels below a margin of 4.
    static constexpr int kMenuMargin = 4;
    static constexpr int kMenuRow = 20;

    std::unique_ptr<CVirtualXServer> m_server;
};

TEST_F(EditorInAnXWindow, ShowsTheHeadlessPicturePixelForPixelAtTheEditorsSizeUntilItIsClosed)
{
    const CCommandResult headless = Gui(kStereoPath, {"--png", Path("headless.png")});
    ASSERT_EQ(headless.exitCode, 0) << headless.err;
    auto host = StartWindow({"--save-state", Path("closed.state")});
    const uint32_t window = FindWindow();
    ASSERT_NE(window, 0u);

    const std::string geometry = Tool("xdotool getwindowgeometry " + std::to_string(window));
    EXPECT_THAT(geometry, HasSubstr("Geometry: " + std::to_string(Skin::kSkinWidth) + "x" +
                                    std::to_string(Skin::kSkinHeight)));
    // The editor may still be drawing (its response curve) when the window is first shown.
    ExpectShows(window, Path("headless.png"), std::chrono::seconds(30));

    AskToClose(window);
    EXPECT_EQ(host->Wait(std::chrono::seconds(30)), 0) << host->Err();
    EXPECT_TRUE(std::filesystem::exists(Path("closed.state")));
}

TEST_F(EditorInAnXWindow, ADragOfTheMouseOnTheGainKnobChangesItAsTheScriptedDragDoesWithShiftFiner)
{
    const Zindel::Core::C2DRectangle gain = Skin::KnobRectangle(1);
    const int x = static_cast<int>(gain.x + gain.width / 2);
    const int y = static_cast<int>(gain.y + gain.height / 2);
    const CCommandResult plain = Gui(kStereoPath, {"--save-state", Path("untouched.state")});
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    std::vector<std::string> states;
    for (const bool shift : {false, true})
    {
        SCOPED_TRACE(shift ? "with Shift" : "plain");
        std::vector<std::string> scriptedDrag = {"--drag",
                                                 std::to_string(x) + "," + std::to_string(y) + ",0,-30"};
        if (shift)
        {
            scriptedDrag.insert(scriptedDrag.end(), {"--with", "shift"});
        }
        scriptedDrag.insert(scriptedDrag.end(),
                            {"--save-state", Path("scripted.state"), "--png", Path("scripted.png")});
        const CCommandResult headless = Gui(kStereoPath, scriptedDrag);
        ASSERT_EQ(headless.exitCode, 0) << headless.err;

        auto host = StartWindow({"--save-state", Path("dragged.state")});
        const uint32_t window = FindWindow();
        ASSERT_NE(window, 0u);
        const std::string at = "mousemove --window " + std::to_string(window) + " ";
        std::string drag = "xdotool " + at + std::to_string(x) + " " + std::to_string(y) +
                           (shift ? " keydown shift" : "") + " mousedown 1";
        for (int step = 1; step <= 10; ++step)
        {
            drag += " " + at + std::to_string(x) + " " + std::to_string(y - 3 * step);
        }
        drag += shift ? " mouseup 1 keyup shift" : " mouseup 1";
        int code = 0;
        const std::string dragged = Tool(drag, &code);
        ASSERT_EQ(code, 0) << dragged;
        // The knob and the value under it as the headless editor drew them after the same drag.
        ExpectShows(window, Path("scripted.png"), std::chrono::seconds(30));
        AskToClose(window);
        ASSERT_EQ(host->Wait(std::chrono::seconds(30)), 0) << host->Err();

        const std::string scripted = ReadFile(Path("scripted.state"));
        ASSERT_FALSE(scripted.empty());
        EXPECT_EQ(ReadFile(Path("dragged.state")), scripted);
        EXPECT_NE(ReadFile(Path("untouched.state")), scripted) << "the drag changed nothing";
        states.push_back(scripted);
    }
    ASSERT_EQ(states.size(), 2u);
    EXPECT_NE(states[0], states[1]) << "Shift made no difference";
}

TEST_F(EditorInAnXWindow, ADoubleClickOnAKnobOpensItsEditFieldAsAWindowOfItsOwnThatTakesTheTypedValue)
{
    const Zindel::Core::C2DRectangle gain = Skin::KnobRectangle(1);
    const std::string x = std::to_string(static_cast<int>(gain.x + gain.width / 2));
    const std::string y = std::to_string(static_cast<int>(gain.y + gain.height / 2));
    const CCommandResult headless =
        Gui(kStereoPath, {"--double-click", x + "," + y, "--windows", Path("windows")});
    ASSERT_EQ(headless.exitCode, 0) << headless.err;
    ASSERT_TRUE(std::filesystem::exists(Path("windows/02-Gain.png"))) << headless.out;

    auto host = StartWindow({});
    const uint32_t window = FindWindow();
    ASSERT_NE(window, 0u);
    // The two presses count as one double click by the server's timestamps.
    int code = 0;
    const std::string clicked = Tool("xdotool mousemove --window " + std::to_string(window) + " " + x + " " +
                                         y + " click --repeat 2 --delay 50 1",
                                     &code);
    ASSERT_EQ(code, 0) << clicked;
    const uint32_t field = WaitForWindowTitled("Gain", false, std::chrono::seconds(30));
    ASSERT_NE(field, 0u) << "no window of the edit field";
    const SPixels drawn = LoadPixels(Path("windows/02-Gain.png"));
    EXPECT_THAT(Tool("xdotool getwindowgeometry " + std::to_string(field)),
                HasSubstr("Geometry: " + std::to_string(drawn.width) + "x" + std::to_string(drawn.height)));

    // The field has the keyboard; Return takes the value and closes it.
    const std::string typed = Tool("xdotool key 6 Return", &code);
    ASSERT_EQ(code, 0) << typed;
    EXPECT_EQ(WaitForWindowTitled("Gain", true, std::chrono::seconds(30)), 0u) << "the field stayed";
    AskToClose(window);
    ASSERT_EQ(host->Wait(std::chrono::seconds(30)), 0) << host->Err();
    // What the host prints of the parameters once the window is closed.
    EXPECT_THAT(ReadFile(m_folder.Join(".background-out")), HasSubstr("parameter  Gain = 6 (range"));
}

// Once a frame finds nothing to show, the window's frames rest. A drag's own events redraw the knob at
// once; the value text and the curves follow on the editor's next refresh, which is no window event and
// must bring the frames back to reach the screen.
TEST_F(EditorInAnXWindow, AWindowAtRestShowsWhatTheRefreshAfterADragDraws)
{
    const Zindel::Core::C2DRectangle gain = Skin::KnobRectangle(1);
    const int x = static_cast<int>(gain.x + gain.width / 2);
    const int y = static_cast<int>(gain.y + gain.height / 2);
    const CCommandResult scripted =
        Gui(kStereoPath,
            {"--drag", std::to_string(x) + "," + std::to_string(y) + ",0,-30", "--png", Path("dragged.png")});
    ASSERT_EQ(scripted.exitCode, 0) << scripted.err;
    auto host = StartWindow({});
    const uint32_t window = FindWindow();
    ASSERT_NE(window, 0u);

    const std::string at = "mousemove --window " + std::to_string(window) + " ";
    std::string drag = "xdotool " + at + std::to_string(x) + " " + std::to_string(y) + " mousedown 1";
    for (int step = 1; step <= 10; ++step)
    {
        drag += " " + at + std::to_string(x) + " " + std::to_string(y - 3 * step);
    }
    int code = 0;
    const std::string dragged = Tool(drag + " mouseup 1", &code);
    ASSERT_EQ(code, 0) << dragged;
    ExpectShows(window, Path("dragged.png"), std::chrono::seconds(30));
    AskToClose(window);
    EXPECT_EQ(host->Wait(std::chrono::seconds(30)), 0) << host->Err();
}

TEST_F(EditorInAnXWindow, AnInterruptionEndsTheWindowWellAndTheServerGoingAwayInOneLine)
{
    {
        auto host = StartWindow({"--save-state", Path("interrupted.state")});
        // What a write to the socket of a server that has just gone raises: it must not end the host.
        host->Signal(SIGPIPE);
        host->Signal(SIGTERM);
        EXPECT_EQ(host->Wait(std::chrono::seconds(30)), 0) << host->Err();
        EXPECT_EQ(host->Err(), "");
        EXPECT_TRUE(std::filesystem::exists(Path("interrupted.state")));
    }
    {
        auto host = StartWindow({"--save-state", Path("lost.state")});
        m_server->Stop();
        EXPECT_EQ(host->Wait(std::chrono::seconds(30)), 1);
        EXPECT_EQ(host->Err(), "halvex-host: the X display went away\n");
        EXPECT_TRUE(std::filesystem::exists(Path("lost.state")));
    }
}

TEST_F(EditorInAnXWindow, IsRefusedInOneLineWithoutAFittingDisplay)
{
    CVirtualXServer shallow(16);
    ASSERT_TRUE(shallow.IsRunning());
    const struct
    {
        const char* what;
        std::string display;
        std::string error;
    } cases[] = {
        {"no DISPLAY", "", "halvex-host: no X display: DISPLAY is not set\n"},
        {"no server", ":9999", "halvex-host: cannot open the X display \":9999\"\n"},
        {"a 16-bit screen", shallow.Display(),
         "halvex-host: the X display \"" + shallow.Display() +
             "\" is 16 bits deep; windows are shown on 24- or 32-bit true colour only\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const CCommandResult result = RunHost({"gui", kStereoPath, "--window"}, m_folder,
                                              {"HOME=" + m_folder.GetPath(), "DISPLAY=" + c.display});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.err, c.error);
    }
}

TEST_F(EditorInAnXWindow, AClickOnAnItemOfTheMainMenusSubmenuAppliesThePreset)
{
    auto host = StartWindow({"--save-state", Path("metal.state")});
    const uint32_t window = FindWindow();
    ASSERT_NE(window, 0u);
    const uint32_t menu = OpenMainMenu(window);
    ASSERT_NE(menu, 0u) << "no window of the main menu";
    // "Factory Presets" is the first row; its submenu opens beside it, "Metal" its fourth row.
    ClickRow(menu, 0);
    const uint32_t presets = WaitForWindowTitled("Factory Presets", false, std::chrono::seconds(30));
    ASSERT_NE(presets, 0u) << "no window of the submenu";
    ClickRow(presets, 3);
    EXPECT_EQ(WaitForWindowTitled("Factory Presets", true, std::chrono::seconds(30)), 0u)
        << "the submenu stayed";
    AskToClose(window);
    ASSERT_EQ(host->Wait(std::chrono::seconds(30)), 0) << host->Err();
    const std::string out = ReadFile(m_folder.Join(".background-out"));
    EXPECT_THAT(out, HasSubstr("menu       chose Factory Presets/Metal\n"));
    EXPECT_THAT(out, HasSubstr("parameter  Frequency = 2400 (range 20 to 22000)\n"));
    EXPECT_TRUE(std::filesystem::exists(Path("metal.state")));
}

// The About box is an alert of its own window, answered by keys on it; closing the editor's window or
// interrupting the command while it waits ends the command as it otherwise does. Keys without a meaning
// leave it waiting.
TEST_F(EditorInAnXWindow, TheAboutAlertIsAnsweredByKeysOnItsWindowOrEndsWithTheEditorsWindow)
{
    const struct
    {
        const char* what;
        const char* keys;
        bool interrupt;
    } cases[] = {{"Return", "F9 Hyper_L Return", false},
                 {"Escape", "Escape", false},
                 {"the editor closed", nullptr, false},
                 {"interrupted", nullptr, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto host = StartWindow({"--save-state", Path("about.state")});
        const uint32_t window = FindWindow();
        ASSERT_NE(window, 0u);
        const uint32_t menu = OpenMainMenu(window);
        ASSERT_NE(menu, 0u) << "no window of the main menu";
        ClickRow(menu, -1);
        ASSERT_NE(WaitForWindowTitled("About .*", false, std::chrono::seconds(30)), 0u)
            << "no window of the alert";
        if (c.keys != nullptr)
        {
            int code = 0;
            const std::string typed = Tool(std::string("xdotool key ") + c.keys, &code);
            ASSERT_EQ(code, 0) << typed;
            EXPECT_EQ(WaitForWindowTitled("About .*", true, std::chrono::seconds(30)), 0u)
                << "the alert stayed";
        }
        if (c.interrupt)
        {
            host->Signal(SIGTERM);
        }
        else
        {
            AskToClose(window);
        }
        ASSERT_EQ(host->Wait(std::chrono::seconds(30)), 0) << host->Err();
        EXPECT_EQ(host->Err(), "");
        const std::string out = ReadFile(m_folder.Join(".background-out"));
        EXPECT_THAT(out, HasSubstr("alert      About "));
        EXPECT_THAT(out, HasSubstr(c.interrupt ? "window     interrupted\n" : "window     closed\n"));
        EXPECT_TRUE(std::filesystem::exists(Path("about.state")));
        std::filesystem::remove(Path("about.state"));
    }
}

// A person's pointer resting on a knob opens its tooltip only after the desktop's pause, as a window of its
// own that shows what the headless editor's tooltip shows there; leaving the knob takes it away.
TEST_F(EditorInAnXWindow, ATooltipOpensOnlyOnceThePointerHasRestedOnAKnobAndGoesWhenItLeaves)
{
    constexpr auto kToolTipDelay = std::chrono::seconds(1);
    const Zindel::Core::C2DRectangle gain = Skin::KnobRectangle(1);
    const std::string x = std::to_string(static_cast<int>(gain.x + gain.width / 2));
    const std::string y = std::to_string(static_cast<int>(gain.y + gain.height / 2));
    const CCommandResult headless = Gui(kStereoPath, {"--move", x + "," + y, "--windows", Path("windows")});
    ASSERT_EQ(headless.exitCode, 0) << headless.err;
    ASSERT_TRUE(std::filesystem::exists(Path("windows/02-Tooltip.png"))) << headless.out;

    auto host = StartWindow({});
    const uint32_t window = FindWindow();
    ASSERT_NE(window, 0u);
    const auto rested = std::chrono::steady_clock::now();
    int code = 0;
    const std::string moved =
        Tool("xdotool mousemove --window " + std::to_string(window) + " " + x + " " + y, &code);
    ASSERT_EQ(code, 0) << moved;
    EXPECT_EQ(WaitForWindowTitled("Tooltip", false, std::chrono::seconds(0)), 0u)
        << "the tooltip opened as the pointer came";
    const uint32_t tip = WaitForWindowTitled("Tooltip", false, std::chrono::seconds(30));
    ASSERT_NE(tip, 0u) << "no tooltip window";
    // The wait starts once the editor sees the move, after the clock above was read.
    EXPECT_GE(std::chrono::steady_clock::now() - rested, kToolTipDelay);
    const SPixels drawn = LoadPixels(Path("windows/02-Tooltip.png"));
    int ink = 0;
    for (int row = 0; row < drawn.height; ++row)
    {
        for (int column = 0; column < drawn.width; ++column)
        {
            ink += (drawn.At(column, row) & 0xff) < 0x80 ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 20) << "the tooltip shows no text";
    ExpectShows(tip, Path("windows/02-Tooltip.png"), std::chrono::seconds(30));

    const std::string left = Tool("xdotool mousemove --window " + std::to_string(window) + " 2 2", &code);
    ASSERT_EQ(code, 0) << left;
    EXPECT_EQ(WaitForWindowTitled("Tooltip", true, std::chrono::seconds(30)), 0u) << "the tooltip stayed";
    AskToClose(window);
    EXPECT_EQ(host->Wait(std::chrono::seconds(30)), 0) << host->Err();
}

// The menus follow the pointer without a click: the row under it is highlighted as the headless menu marks
// the way to a scripted choice, an item with a submenu opens it, Return chooses the highlighted item and
// Escape closes the menus without a choice.
TEST_F(EditorInAnXWindow, TheMainMenuHighlightsTheRowUnderThePointerOpensASubmenuOnItAndAnswersKeys)
{
    const Zindel::Core::C2DRectangle button = Skin::MenuButtonRectangle();
    const std::string buttonCentre = std::to_string(static_cast<int>(button.x + button.width / 2)) + "," +
                                     std::to_string(static_cast<int>(button.y + button.height / 2));
    const CCommandResult headless = Gui(kStereoPath, {"--menu", "Factory Presets/Metal", "--click",
                                                      buttonCentre, "--windows", Path("windows")});
    ASSERT_EQ(headless.exitCode, 0) << headless.err;
    ASSERT_TRUE(std::filesystem::exists(Path(kMainMenuPicture))) << headless.out;
    ASSERT_TRUE(std::filesystem::exists(Path(kPresetsPicture))) << headless.out;
    const struct
    {
        const char* keys;
        bool chosen;
    } cases[] = {{"Return", true}, {"Escape", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.keys);
        auto host = StartWindow({});
        const uint32_t window = FindWindow();
        ASSERT_NE(window, 0u);
        const uint32_t menu = OpenMainMenu(window);
        ASSERT_NE(menu, 0u) << "no window of the main menu";
        PointAtRow(menu, 0);
        const uint32_t presets = WaitForWindowTitled("Factory Presets", false, std::chrono::seconds(30));
        ASSERT_NE(presets, 0u) << "the pointer on the item opened no submenu";
        ExpectShows(menu, Path(kMainMenuPicture), std::chrono::seconds(30));
        PointAtRow(presets, 3);
        ExpectShows(presets, Path(kPresetsPicture), std::chrono::seconds(30));
        if (c.chosen)
        {
            // Down moves the highlight off the item the pointer is on.
            Keys("Down");
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (DifferingPixels(presets, Path(kPresetsPicture)) == 0 &&
                   std::chrono::steady_clock::now() < end)
            {
            }
            EXPECT_GT(DifferingPixels(presets, Path(kPresetsPicture)), 0) << "Down moved nothing";
            Keys("Up");
            ExpectShows(presets, Path(kPresetsPicture), std::chrono::seconds(30));
            Keys("Return");
        }
        else
        {
            Keys("Escape");
        }
        EXPECT_TRUE(WaitUntilGone(presets, std::chrono::seconds(30))) << "the submenu stayed";
        EXPECT_TRUE(WaitUntilGone(menu, std::chrono::seconds(30))) << "the menu stayed";
        AskToClose(window);
        ASSERT_EQ(host->Wait(std::chrono::seconds(30)), 0) << host->Err();
        const std::string out = ReadFile(m_folder.Join(".background-out"));
        EXPECT_THAT(out, HasSubstr(c.chosen ? "menu       chose Factory Presets/Metal\n"
                                            : "menu       closed without a choice\n"));
        const auto metal = HasSubstr("parameter  Frequency = 2400 (range 20 to 22000)\n");
        if (c.chosen)
        {
            EXPECT_THAT(out, metal);
        }
        else
        {
            EXPECT_THAT(out, testing::Not(metal));
        }
    }
}

// An X event may name a window that the editor has destroyed already (a menu closed, a tooltip hidden): the
// server sent it before the window went. Pointer, key, expose, focus and close events for such windows
// are dropped, and the editor goes on answering.
TEST_F(EditorInAnXWindow, EventsForWindowsTheEditorHasDestroyedChangeNothing)
{
    auto host = StartWindow({"--save-state", Path("after.state")});
    const uint32_t window = FindWindow();
    ASSERT_NE(window, 0u);
    const Zindel::Core::C2DRectangle gain = Skin::KnobRectangle(1);
    const std::string onKnob = std::to_string(static_cast<int>(gain.x + gain.width / 2)) + " " +
                               std::to_string(static_cast<int>(gain.y + gain.height / 2));
    Tool("xdotool mousemove --window " + std::to_string(window) + " " + onKnob);
    const uint32_t tip = WaitForWindowTitled("Tooltip", false, std::chrono::seconds(30));
    ASSERT_NE(tip, 0u) << "no tooltip window";
    Tool("xdotool mousemove --window " + std::to_string(window) + " 2 2");
    ASSERT_TRUE(WaitUntilGone(tip, std::chrono::seconds(30)));
    const uint32_t menu = OpenMainMenu(window);
    ASSERT_NE(menu, 0u) << "no window of the main menu";
    Keys("Escape");
    ASSERT_TRUE(WaitUntilGone(menu, std::chrono::seconds(30)));

    {
        const auto connection = Connect();
        ASSERT_NE(connection, nullptr);
        xcb_intern_atom_reply_t* protocols = xcb_intern_atom_reply(
            connection.get(), xcb_intern_atom(connection.get(), 0, 12, "WM_PROTOCOLS"), nullptr);
        xcb_intern_atom_reply_t* deleteWindow = xcb_intern_atom_reply(
            connection.get(), xcb_intern_atom(connection.get(), 0, 16, "WM_DELETE_WINDOW"), nullptr);
        ASSERT_NE(protocols, nullptr);
        ASSERT_NE(deleteWindow, nullptr);
        for (const uint32_t dead : {tip, menu})
        {
            // Sent to the editor's window with no mask: the server hands them to the client that made it,
            // unchanged, the dead window named inside.
            const auto send = [&](const auto& event)
            {
                xcb_send_event(connection.get(), 0, window, XCB_EVENT_MASK_NO_EVENT,
                               reinterpret_cast<const char*>(&event));
            };
            xcb_motion_notify_event_t motion{};
            motion.response_type = XCB_MOTION_NOTIFY;
            motion.event = dead;
            motion.event_x = 10;
            motion.event_y = 10;
            send(motion);
            motion.state = XCB_BUTTON_MASK_1;
            send(motion);
            xcb_button_press_event_t press{};
            press.response_type = XCB_BUTTON_PRESS;
            press.event = dead;
            press.detail = 1;
            send(press);
            press.response_type = XCB_BUTTON_RELEASE;
            send(press);
            press.response_type = XCB_BUTTON_PRESS;
            press.detail = 4;
            send(press);
            xcb_key_press_event_t key{};
            key.response_type = XCB_KEY_PRESS;
            key.event = dead;
            key.detail = 36;
            send(key);
            key.response_type = XCB_KEY_RELEASE;
            send(key);
            xcb_expose_event_t expose{};
            expose.response_type = XCB_EXPOSE;
            expose.window = dead;
            expose.width = 4000;
            expose.height = 4000;
            send(expose);
            xcb_enter_notify_event_t crossing{};
            crossing.response_type = XCB_ENTER_NOTIFY;
            crossing.event = dead;
            send(crossing);
            crossing.response_type = XCB_LEAVE_NOTIFY;
            send(crossing);
            xcb_focus_in_event_t focus{};
            focus.response_type = XCB_FOCUS_IN;
            focus.event = dead;
            focus.detail = XCB_NOTIFY_DETAIL_NONLINEAR;
            send(focus);
            focus.response_type = XCB_FOCUS_OUT;
            send(focus);
            xcb_client_message_event_t message{};
            message.response_type = XCB_CLIENT_MESSAGE;
            message.format = 32;
            message.window = dead;
            message.type = protocols->atom;
            message.data.data32[0] = deleteWindow->atom;
            send(message);
        }
        free(protocols);
        free(deleteWindow);
        free(xcb_get_input_focus_reply(connection.get(), xcb_get_input_focus(connection.get()), nullptr));
    }

    // The editor still serves its menu: a preset chosen there is applied.
    const uint32_t again = OpenMainMenu(window);
    ASSERT_NE(again, 0u) << "no window of the main menu after the events";
    ClickRow(again, 0);
    const uint32_t presets = WaitForWindowTitled("Factory Presets", false, std::chrono::seconds(30));
    ASSERT_NE(presets, 0u) << "no window of the submenu";
    ClickRow(presets, 3);
    EXPECT_TRUE(WaitUntilGone(presets, std::chrono::seconds(30))) << "the submenu stayed";
    AskToClose(window);
    ASSERT_EQ(host->Wait(std::chrono::seconds(30)), 0) << host->Err();
    EXPECT_EQ(host->Err(), "");
    const std::string out = ReadFile(m_folder.Join(".background-out"));
    EXPECT_THAT(out, HasSubstr("menu       chose Factory Presets/Metal\n"));
    EXPECT_THAT(out, HasSubstr("window     closed\n"));
}

// The settings dialog as a person uses it: opened from the main menu, its MIDI Input tab clicked, the
// Gain row's controller typed into its field, then Ok clicked saves the controller and Cancel leaves it.
TEST_F(EditorInAnXWindow, TheGlobalSettingsChangedByClicksAndKeysAreSavedByOkAndLeftByCancel)
{
    // Points of the dialog's window from its top-left corner, where the headless dialog lists its controls
    // below its title bar of 22 pixels: the MIDI Input tab, the Gain row's CC field, Ok and Cancel. The X
    // window leaves that bar out: the window manager draws the title.
    constexpr int kTitleBar = 0;
    const std::string tab = "108 " + std::to_string(kTitleBar + 17);
    const std::string gainCC = "224 " + std::to_string(kTitleBar + 181);
    const struct
    {
        const char* button;
        std::string at;
        const char* controller;
    } cases[] = {{"Cancel", "642 " + std::to_string(kTitleBar + 562), "1"},
                 {"Ok", "557 " + std::to_string(kTitleBar + 562), "74"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.button);
        auto host = StartWindow({});
        const uint32_t window = FindWindow();
        ASSERT_NE(window, 0u);
        const uint32_t menu = OpenMainMenu(window);
        ASSERT_NE(menu, 0u) << "no window of the main menu";
        // "Global Settings..." is the ninth item, below eight items and three separators of 9 pixels.
        int code = 0;
        const std::string chosen =
            Tool("xdotool mousemove --window " + std::to_string(menu) + " 10 " +
                     std::to_string(kMenuMargin + 8 * kMenuRow + 3 * 9 + kMenuRow / 2) + " click 1",
                 &code);
        ASSERT_EQ(code, 0) << chosen;
        const uint32_t dialog = WaitForWindowTitled("Global Settings", false, std::chrono::seconds(30));
        ASSERT_NE(dialog, 0u) << "no window of the settings dialog";
        const std::string at = "mousemove --window " + std::to_string(dialog) + " ";
        const std::string typed =
            Tool("xdotool " + at + tab + " click 1 " + at + gainCC +
                     " click 1 key End BackSpace BackSpace 7 4 Return " + at + c.at + " click 1",
                 &code);
        ASSERT_EQ(code, 0) << typed;
        EXPECT_TRUE(WaitUntilGone(dialog, std::chrono::seconds(30))) << "the dialog stayed";
        AskToClose(window);
        ASSERT_EQ(host->Wait(std::chrono::seconds(30)), 0) << host->Err();
        EXPECT_EQ(GlobalController(1), c.controller);
        // The neighbours are untouched.
        EXPECT_EQ(GlobalController(0), "0");
        EXPECT_EQ(GlobalController(2), "2");
    }
}

TEST_F(EditorInAnXWindow, ClosingTheEditorsWindowWhileItsMenuIsOpenEndsTheCommandWithoutAChoice)
{
    auto host = StartWindow({"--save-state", Path("menu.state")});
    const uint32_t window = FindWindow();
    ASSERT_NE(window, 0u);
    const uint32_t menu = OpenMainMenu(window);
    ASSERT_NE(menu, 0u) << "no window of the main menu";
    AskToClose(window);
    ASSERT_EQ(host->Wait(std::chrono::seconds(30)), 0) << host->Err();
    EXPECT_THAT(ReadFile(m_folder.Join(".background-out")),
                HasSubstr("menu       closed without a choice\n"));
    EXPECT_TRUE(std::filesystem::exists(Path("menu.state")));
}

} // namespace
