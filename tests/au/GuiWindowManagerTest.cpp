// "halvex-host gui --window" under a window manager (openbox) on a virtual X server, and without one: the
// editor's window may stand anywhere, and what opens from it opens where the pointer is; dialogs are
// windows the window manager frames, moves and closes.
#include "BackgroundHost.h"
#include "EditorPictures.h"
#include "EditorSupport.h"
#include "XDesktopTools.h"
#include "support/VirtualXServer.h"

#include <gmock/gmock.h>

#include <xcb/xcb.h>

#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

using namespace EffectTests;
using namespace Zindel::Host::Testing;
using testing::HasSubstr;
using testing::Not;

namespace
{

constexpr auto kTimeout = std::chrono::seconds(30);

struct SPlace
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class EditorOnADesktop : public EditorCommand
{
protected:
    void SetUp() override
    {
        if (!CVirtualXServer::IsInstalled() || CVirtualXServer::FindProgram("xdotool").empty() ||
            CVirtualXServer::FindProgram("openbox").empty())
        {
            GTEST_SKIP() << "Xvfb, xdotool or openbox is not installed (scripts/deps installs them): the "
                            "editor under a window manager is not tested";
        }
    }

    // A server of its own, with openbox on it when asked.
    void StartServer(bool windowManager)
    {
        m_server = std::make_unique<CVirtualXServer>();
        ASSERT_TRUE(m_server->IsRunning()) << "the virtual X server did not start";
        if (windowManager)
        {
            ASSERT_TRUE(m_server->StartWindowManager()) << "openbox did not come up";
        }
        m_connection.reset(xcb_connect(m_server->Display().c_str(), nullptr));
        ASSERT_EQ(xcb_connection_has_error(m_connection.get()), 0);
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection.get())).data->root;
    }

    // The editor with the built-in file panels, or with the chooser programs of a folder (XDesktopTools.h).
    std::unique_ptr<CBackgroundHost> StartWindow(std::vector<std::string> options = {},
                                                 const std::string& choosers = "")
    {
        options.insert(options.begin(), {"gui", kStereoPath, "--window"});
        auto host = std::make_unique<CBackgroundHost>(
            m_folder, options, XDesktop::EditorEnvironment(m_server->Display(), choosers));
        EXPECT_TRUE(host->WaitForOutput("window     shown on the X display", kTimeout)) << host->Err();
        return host;
    }

    std::string Tool(const std::string& command, int* code = nullptr) const
    {
        return XDesktop::RunTool(m_server->Display(), command, code);
    }

    void Xdotool(const std::string& arguments) const
    {
        int code = 0;
        const std::string out = Tool("xdotool " + arguments, &code);
        EXPECT_EQ(code, 0) << arguments << ": " << out;
    }

    uint32_t WaitForWindowTitled(const std::string& title, bool gone = false) const
    {
        return XDesktop::WaitForWindowTitled(m_server->Display(), title, gone, kTimeout);
    }

    // Waits for the condition; false when the time is up first.
    static bool WaitUntil(const std::function<bool()>& condition)
    {
        const auto end = std::chrono::steady_clock::now() + kTimeout;
        while (!condition())
        {
            if (std::chrono::steady_clock::now() >= end)
            {
                return false;
            }
            poll(nullptr, 0, 10);
        }
        return true;
    }

    xcb_atom_t Atom(const char* name) const
    {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            m_connection.get(),
            xcb_intern_atom(m_connection.get(), 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply != nullptr ? reply->atom : 0;
        free(reply);
        return atom;
    }

    // A property of 32-bit values (atoms, windows); empty when the window has none.
    std::vector<uint32_t> Property(uint32_t window, const char* name) const
    {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            m_connection.get(),
            xcb_get_property(m_connection.get(), 0, window, Atom(name), XCB_ATOM_ANY, 0, 64), nullptr);
        std::vector<uint32_t> values;
        if (reply != nullptr && reply->format == 32)
        {
            const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
            values.assign(data, data + xcb_get_property_value_length(reply) / 4);
        }
        free(reply);
        return values;
    }

    // The window's rectangle on the root; empty when it is gone.
    SPlace PlaceOf(uint32_t window) const
    {
        xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(m_connection.get(), xcb_get_geometry(m_connection.get(), window), nullptr);
        xcb_translate_coordinates_reply_t* origin = xcb_translate_coordinates_reply(
            m_connection.get(), xcb_translate_coordinates(m_connection.get(), window, m_root, 0, 0), nullptr);
        SPlace place;
        if (geometry != nullptr && origin != nullptr)
        {
            place = SPlace{origin->dst_x, origin->dst_y, geometry->width, geometry->height};
        }
        free(geometry);
        free(origin);
        return place;
    }

    bool IsViewable(uint32_t window) const
    {
        xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
            m_connection.get(), xcb_get_window_attributes(m_connection.get(), window), nullptr);
        const bool viewable = attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        free(attributes);
        return viewable;
    }

    bool IsOverrideRedirect(uint32_t window) const
    {
        xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
            m_connection.get(), xcb_get_window_attributes(m_connection.get(), window), nullptr);
        const bool overriding = attributes != nullptr && attributes->override_redirect != 0;
        free(attributes);
        return overriding;
    }

    uint32_t ParentOf(uint32_t window) const
    {
        xcb_query_tree_reply_t* tree =
            xcb_query_tree_reply(m_connection.get(), xcb_query_tree(m_connection.get(), window), nullptr);
        const uint32_t parent = tree != nullptr ? tree->parent : 0;
        free(tree);
        return parent;
    }

    // The root's mapped child of the window type, 0 for none; a menu or tooltip has no frame around it.
    uint32_t WaitForWindowOfType(const char* type) const
    {
        const xcb_atom_t wanted = Atom(type);
        uint32_t found = 0;
        WaitUntil(
            [&]
            {
                xcb_query_tree_reply_t* tree = xcb_query_tree_reply(
                    m_connection.get(), xcb_query_tree(m_connection.get(), m_root), nullptr);
                const int count = tree != nullptr ? xcb_query_tree_children_length(tree) : 0;
                const xcb_window_t* children = tree != nullptr ? xcb_query_tree_children(tree) : nullptr;
                for (int i = 0; i < count && found == 0; ++i)
                {
                    xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
                        m_connection.get(), xcb_get_window_attributes(m_connection.get(), children[i]),
                        nullptr);
                    const std::vector<uint32_t> types = Property(children[i], "_NET_WM_WINDOW_TYPE");
                    if (attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE &&
                        types == std::vector<uint32_t>{wanted})
                    {
                        found = children[i];
                    }
                    free(attributes);
                }
                free(tree);
                return found != 0;
            });
        return found;
    }

    bool WaitUntilGone(uint32_t window) const
    {
        return WaitUntil([&] { return PlaceOf(window).width == 0; });
    }

    void AskToClose(uint32_t window) const { EXPECT_TRUE(XDesktop::AskToClose(m_server->Display(), window)); }

    // Moves a window as a person dragging its frame does (the window manager is asked), and waits until
    // it stands elsewhere: its new place.
    SPlace Move(uint32_t window, int x, int y) const
    {
        const SPlace before = PlaceOf(window);
        Xdotool("windowmove " + std::to_string(window) + " " + std::to_string(x) + " " + std::to_string(y));
        SPlace after;
        EXPECT_TRUE(WaitUntil(
            [&]
            {
                after = PlaceOf(window);
                return after.x != before.x || after.y != before.y;
            }))
            << "the window did not move";
        return after;
    }

    // The whole screen as an XWD file in $ZINDEL_SCREENSHOTS, when that names a folder, for a person to look
    // at.
    void Screenshot(const std::string& name) const
    {
        const char* folder = std::getenv("ZINDEL_SCREENSHOTS");
        if (folder != nullptr && *folder != '\0')
        {
            Tool("xwd -silent -root -out '" + std::string(folder) + "/" + name + ".xwd'");
        }
    }

    std::string Out() const { return ReadFile(m_folder.Join(".background-out")); }

    // Pixels of the window that are pure black, as the server shows it now; -1 when it cannot be read.
    int BlackPixels(uint32_t window) const
    {
        const SPlace place = PlaceOf(window);
        xcb_get_image_reply_t* image = xcb_get_image_reply(
            m_connection.get(),
            xcb_get_image(m_connection.get(), XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
                          static_cast<uint16_t>(place.width), static_cast<uint16_t>(place.height), ~0u),
            nullptr);
        if (image == nullptr || place.width == 0)
        {
            free(image);
            return -1;
        }
        const auto* pixels = reinterpret_cast<const uint32_t*>(xcb_get_image_data(image));
        const int count = xcb_get_image_data_length(image) / 4;
        const int black = static_cast<int>(
            std::count_if(pixels, pixels + count, [](uint32_t pixel) { return (pixel & 0xffffff) == 0; }));
        free(image);
        return black;
    }

    // Lays a window of another program over the window's place and takes it away again, leaving that place
    // for the window to draw anew.
    void CoverAndUncover(uint32_t window) const
    {
        const SPlace place = PlaceOf(window);
        xcb_connection_t* c = m_connection.get();
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        const xcb_window_t cover = xcb_generate_id(c);
        const uint32_t values[] = {screen->white_pixel, 1};
        xcb_create_window(c, XCB_COPY_FROM_PARENT, cover, m_root, static_cast<int16_t>(place.x),
                          static_cast<int16_t>(place.y), static_cast<uint16_t>(place.width),
                          static_cast<uint16_t>(place.height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
        xcb_map_window(c, cover);
        free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        xcb_destroy_window(c, cover);
        free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    }

    std::unique_ptr<CVirtualXServer> m_server;
    std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> m_connection{nullptr, &xcb_disconnect};
    xcb_window_t m_root = 0;
};

std::string Centre(const Zindel::Core::C2DRectangle& rectangle)
{
    return std::to_string(static_cast<int>(rectangle.x + rectangle.width / 2)) + " " +
           std::to_string(static_cast<int>(rectangle.y + rectangle.height / 2));
}

// Each pop-up stands where it does to the editor's window wherever that window is: at the corner where it
// opened or moved by the user, with a window manager that frames it and without one. The menu opens below
// its button, the tooltip below the pointer, the edit field over the knob double-clicked.
TEST_F(EditorOnADesktop, PopUpsOpenWhereThePointerIsWhereverTheEditorsWindowStands)
{
    const struct
    {
        const char* what;
        bool windowManager;
    } desktops[] = {{"under openbox", true}, {"without a window manager", false}};
    for (const auto& desktop : desktops)
    {
        SCOPED_TRACE(desktop.what);
        ASSERT_NO_FATAL_FAILURE(StartServer(desktop.windowManager));
        auto host = StartWindow();
        const uint32_t editor = WaitForWindowTitled("HalvexStereo");
        ASSERT_NE(editor, 0u);
        const std::string at = "mousemove --window " + std::to_string(editor) + " ";
        const Zindel::Core::C2DRectangle gain = Skin::KnobRectangle(1);
        const Zindel::Core::C2DRectangle low = Skin::KnobRectangle(4);
        const Zindel::Core::C2DRectangle button = Skin::MenuButtonRectangle();
        const struct
        {
            const char* what;
            std::string input;
            std::function<uint32_t()> find;
            std::string close;
        } popUps[] = {
            {"the tooltip of Gain", at + Centre(gain),
             [&] { return WaitForWindowOfType("_NET_WM_WINDOW_TYPE_TOOLTIP"); }, at + "2 2"},
            {"the main menu", at + Centre(button) + " click 1",
             [&] { return WaitForWindowOfType("_NET_WM_WINDOW_TYPE_POPUP_MENU"); }, "key Escape"},
            {"the edit field of Low", at + Centre(low) + " click --repeat 2 --delay 50 1",
             [&] { return WaitForWindowTitled("Low"); }, "key Escape"},
        };
        std::vector<std::vector<int>> offsets;
        for (const std::string place : {"corner", "moved"})
        {
            SCOPED_TRACE(place);
            if (place == "moved")
            {
                Move(editor, 200, 300);
            }
            const SPlace window = PlaceOf(editor);
            offsets.emplace_back();
            for (const auto& popUp : popUps)
            {
                SCOPED_TRACE(popUp.what);
                Xdotool(popUp.input);
                const uint32_t shown = popUp.find();
                ASSERT_NE(shown, 0u) << "it did not open";
                EXPECT_TRUE(IsOverrideRedirect(shown));
                EXPECT_EQ(Property(shown, "WM_TRANSIENT_FOR"), std::vector<uint32_t>{editor});
                const SPlace placed = PlaceOf(shown);
                offsets.back().push_back(placed.x - window.x);
                offsets.back().push_back(placed.y - window.y);
                Screenshot(std::string(desktop.windowManager ? "openbox-" : "bare-") + place + "-" +
                           std::to_string(offsets.back().size() / 2));
                Xdotool(popUp.close);
                EXPECT_TRUE(WaitUntilGone(shown)) << "it stayed";
            }
            ASSERT_EQ(offsets.back().size(), 6u);
            // The menu opens below its button, its left edge at the pointer.
            EXPECT_EQ(offsets.back()[2], static_cast<int>(button.x + button.width / 2));
            EXPECT_EQ(offsets.back()[3], static_cast<int>(button.y + button.height));
            // The tooltip's top-left corner is at the pointer, below it.
            EXPECT_EQ(offsets.back()[0], static_cast<int>(gain.x + gain.width / 2));
            EXPECT_GT(offsets.back()[1], static_cast<int>(gain.y + gain.height / 2));
            EXPECT_LT(offsets.back()[1], static_cast<int>(gain.y + gain.height / 2) + 40);
            // The edit field stands over the knob's column.
            EXPECT_GE(offsets.back()[4], static_cast<int>(low.x) - 40);
            EXPECT_LE(offsets.back()[4], static_cast<int>(low.x + low.width));
        }
        EXPECT_EQ(offsets[0], offsets[1]) << "moving the editor's window moved what opens from it elsewhere";
        // Near the screen's right edge the menu is shifted onto the screen.
        const SPlace nearEdge = Move(editor, 420, 300);
        Xdotool(at + Centre(button) + " click 1");
        const uint32_t menu = WaitForWindowOfType("_NET_WM_WINDOW_TYPE_POPUP_MENU");
        ASSERT_NE(menu, 0u) << "no main menu near the edge";
        const SPlace shifted = PlaceOf(menu);
        EXPECT_EQ(shifted.x + shifted.width, 1024);
        EXPECT_EQ(shifted.y, nearEdge.y + static_cast<int>(button.y + button.height));
        Screenshot(std::string(desktop.windowManager ? "openbox-" : "bare-") + "menu-near-the-edge");
        Xdotool("key Escape");
        EXPECT_TRUE(WaitUntilGone(menu));
        AskToClose(editor);
        EXPECT_EQ(host->Wait(kTimeout), 0) << host->Err();
        EXPECT_THAT(Out(), HasSubstr("window     closed\n"));
        m_connection.reset();
        m_server.reset();
    }
}

// The desktop's file chooser (here one that never answers) runs beside the editor: the menu that opened it
// is gone, the editor draws again what a window over it uncovers, the chooser's warnings stay out of the
// host's, and closing the editor's window, SIGINT and SIGTERM each end the chooser and the editor, which
// saves its state.
TEST_F(EditorOnADesktop, TheDesktopsChooserRunsBesideTheEditorAndEndsWithIt)
{
    const std::string choosers = m_folder.Join("choosers");
    std::filesystem::create_directory(choosers);
    std::ofstream(choosers + "/zenity") << "#!/bin/sh\necho $$ > '" << m_folder.Join("chooser-pid")
                                        << "'\necho 'a warning of the chooser' >&2\nexec sleep 60\n";
    chmod((choosers + "/zenity").c_str(), 0755);
    const struct
    {
        const char* how;
        int signal;
        const char* line;
    } cases[] = {{"the editor's window closed", 0, "window     closed\n"},
                 {"SIGINT", SIGINT, "window     interrupted\n"},
                 {"SIGTERM", SIGTERM, "window     interrupted\n"}};
    ASSERT_NO_FATAL_FAILURE(StartServer(true));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.how);
        std::filesystem::remove(m_folder.Join("chooser-pid"));
        std::filesystem::remove(m_folder.Join("ended.state"));
        auto host = StartWindow({"--save-state", m_folder.Join("ended.state")}, choosers);
        const uint32_t editor = WaitForWindowTitled("HalvexStereo");
        ASSERT_NE(editor, 0u);
        // Drawn: hardly any of it black, as the skin has it.
        const SPlace place = PlaceOf(editor);
        const auto drawn = [&]
        {
            const int black = BlackPixels(editor);
            return black >= 0 && black < place.width * place.height / 20;
        };
        ASSERT_TRUE(WaitUntil(drawn)) << BlackPixels(editor) << " black pixels";
        Xdotool("mousemove --window " + std::to_string(editor) + " " + Centre(Skin::MenuButtonRectangle()) +
                " click 1");
        const uint32_t menu = WaitForWindowOfType("_NET_WM_WINDOW_TYPE_POPUP_MENU");
        ASSERT_NE(menu, 0u) << "no main menu";
        // "Load Preset...", the sixth row, below three separators.
        Xdotool("mousemove --window " + std::to_string(menu) + " 10 " +
                std::to_string(4 + 5 * 20 + 3 * 9 + 10) + " click 1");
        ASSERT_TRUE(host->WaitForOutput(
            "dialog     \"Load Preset\" waits for the user in the desktop's file chooser", kTimeout))
            << host->Err();
        ASSERT_TRUE(WaitUntil([&] { return !ReadFile(m_folder.Join("chooser-pid")).empty(); }));
        const pid_t chooser = static_cast<pid_t>(std::atol(ReadFile(m_folder.Join("chooser-pid")).c_str()));
        EXPECT_TRUE(WaitUntilGone(menu)) << "the menu stayed on the screen";
        CoverAndUncover(editor);
        EXPECT_TRUE(WaitUntil(drawn))
            << BlackPixels(editor) << " black pixels: the editor did not draw again";
        Screenshot(std::string("chooser-beside-the-editor-") + std::to_string(c.signal));
        if (c.signal == 0)
        {
            AskToClose(editor);
        }
        else
        {
            host->Signal(c.signal);
        }
        EXPECT_EQ(host->Wait(kTimeout), 0) << host->Err();
        EXPECT_THAT(Out(), HasSubstr(c.line));
        EXPECT_THAT(Out(), HasSubstr("state      saved to " + m_folder.Join("ended.state")));
        EXPECT_THAT(host->Err(), Not(HasSubstr("a warning of the chooser")));
        // Reaped by the host; a zombie would be the host's own, unreaped.
        EXPECT_NE(kill(chooser, 0), 0) << "the chooser was left running";
    }
}

// The settings dialog and the About alert are dialogs of the editor's window that the window manager frames
// and moves; closing one there is its Cancel and the editor goes on, while closing the editor's window
// under it ends the command.
TEST_F(EditorOnADesktop, ADialogIsFramedMovedAndClosedAsCancelByTheWindowManager)
{
    const struct
    {
        const char* title;
        // The menu's row that opens it, from the top (negative: from the bottom).
        int row;
        bool closeEditor;
    } cases[] = {{"Global Settings", 8, false},
                 {"About .*", -1, false},
                 {"Load Preset", 5, false},
                 {"Global Settings", 8, true}};
    ASSERT_NO_FATAL_FAILURE(StartServer(true));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.title) + (c.closeEditor ? ", the editor closed" : ""));
        auto host = StartWindow();
        const uint32_t editor = WaitForWindowTitled("HalvexStereo");
        ASSERT_NE(editor, 0u);
        const SPlace window = Move(editor, 240, 200);
        Xdotool("mousemove --window " + std::to_string(editor) + " " + Centre(Skin::MenuButtonRectangle()) +
                " click 1");
        const uint32_t menu = WaitForWindowOfType("_NET_WM_WINDOW_TYPE_POPUP_MENU");
        ASSERT_NE(menu, 0u) << "no main menu";
        // Rows of 20 pixels below a margin of 4; "Load Preset..." and "Global Settings..." have three
        // separators of 9 above them.
        const SPlace menuPlace = PlaceOf(menu);
        const int y = c.row >= 0 ? 4 + c.row * 20 + 3 * 9 + 10 : menuPlace.height - 4 + c.row * 20 + 10;
        Xdotool("mousemove --window " + std::to_string(menu) + " 10 " + std::to_string(y) + " click 1");
        const uint32_t dialog = WaitForWindowTitled(c.title);
        ASSERT_NE(dialog, 0u) << "no dialog";
        // Its title may come before its other properties; it is mapped once it has them all.
        ASSERT_TRUE(WaitUntil([&] { return IsViewable(dialog); })) << "the dialog is not shown";
        EXPECT_FALSE(IsOverrideRedirect(dialog));
        EXPECT_EQ(Property(dialog, "WM_TRANSIENT_FOR"), std::vector<uint32_t>{editor});
        EXPECT_EQ(Property(dialog, "_NET_WM_WINDOW_TYPE"),
                  std::vector<uint32_t>{Atom("_NET_WM_WINDOW_TYPE_DIALOG")});
        EXPECT_TRUE(WaitUntil(
            [&]
            {
                const std::vector<uint32_t> state = Property(dialog, "_NET_WM_STATE");
                return std::find(state.begin(), state.end(), Atom("_NET_WM_STATE_MODAL")) != state.end();
            }))
            << "not modal";
        EXPECT_TRUE(WaitUntil([&] { return ParentOf(dialog) != m_root; })) << "openbox did not frame it";
        // Centred over the editor's window, as far as the frame the window manager adds lets it.
        const SPlace placed = PlaceOf(dialog);
        EXPECT_NEAR(placed.x + placed.width / 2, window.x + window.width / 2, 8);
        EXPECT_NEAR(placed.y + placed.height / 2, window.y + window.height / 2, 30);
        Screenshot(std::string(c.closeEditor ? "editor-closed-" : "dialog-") + std::to_string(c.row));
        if (c.closeEditor)
        {
            AskToClose(editor);
            EXPECT_EQ(host->Wait(kTimeout), 0) << host->Err();
            EXPECT_THAT(Out(), HasSubstr("window     closed\n"));
            continue;
        }
        Move(dialog, 20, 40);
        Screenshot(std::string("dialog-moved-") + std::to_string(c.row));
        AskToClose(dialog);
        EXPECT_TRUE(WaitUntilGone(dialog)) << "the dialog stayed";
        // The editor goes on: its menu opens again.
        Xdotool("mousemove --window " + std::to_string(editor) + " " + Centre(Skin::MenuButtonRectangle()) +
                " click 1");
        const uint32_t again = WaitForWindowOfType("_NET_WM_WINDOW_TYPE_POPUP_MENU");
        EXPECT_NE(again, 0u) << "the editor no longer answers";
        Xdotool("key Escape");
        EXPECT_TRUE(WaitUntilGone(again));
        AskToClose(editor);
        EXPECT_EQ(host->Wait(kTimeout), 0) << host->Err();
        EXPECT_THAT(Out(), HasSubstr("window     closed\n"));
        if (c.row == 5)
        {
            EXPECT_THAT(Out(),
                        testing::ContainsRegex("dialog     open \"Load Preset\" in [^\n]*, cancelled\n"));
        }
    }
    // Cancelled: the controller the settings give Gain is the default one.
    EXPECT_THAT(GlobalController(1), testing::AnyOf("", "1"));
}

} // namespace
