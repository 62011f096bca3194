// "halvex-host gui --window" under a window manager (openbox) on a virtual X server, and without one: the
// editor's window may stand anywhere, and what opens from it opens where the pointer is; dialogs are
// windows the window manager frames, moves and closes.
#include "BackgroundHost.h"
#include "EditorPictures.h"
#include "EditorSupport.h"
#include "XDesktopTools.h"
#include "support/VirtualXServer.h"
#include "support/WindowHarness.h"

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

std::string Centre(const Zindel::Core::C2DRectangle& rectangle)
{
    return std::to_string(static_cast<int>(rectangle.x + rectangle.width / 2)) + " " +
           std::to_string(static_cast<int>(rectangle.y + rectangle.height / 2));
}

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
        m_view = std::make_unique<XDesktop::CDesktopView>(m_server->Display());
        ASSERT_TRUE(m_view->IsConnected());
        m_root = m_view->Root();
        if (windowManager)
        {
            ASSERT_TRUE(WindowManagerAnswers()) << "openbox does not answer";
        }
    }

    // Asks the window manager for the frame extents of an unmapped window of the test's own until it sets
    // them. It answers from its event loop, so its start (taking the screen, framing the windows there,
    // giving the keyboard back) is over then. False when no answer came in time.
    bool WindowManagerAnswers() const
    {
        xcb_connection_t* c = C();
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        const xcb_window_t probe = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, m_root, 0, 0, 10, 10, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        xcb_client_message_event_t request{};
        request.response_type = XCB_CLIENT_MESSAGE;
        request.format = 32;
        request.window = probe;
        request.type = Atom("_NET_REQUEST_FRAME_EXTENTS");
        const bool answered = WaitUntil(
            [&]
            {
                // Asked again each time: a request that came before the window manager listened is lost.
                xcb_send_event(c, 0, m_root,
                               XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                               reinterpret_cast<const char*>(&request));
                return !Property(probe, "_NET_FRAME_EXTENTS").empty();
            });
        xcb_destroy_window(c, probe);
        xcb_flush(c);
        return answered;
    }

    // "openbox --restart" only asks the running openbox to start again; the old one may still manage the
    // screen when the command returns. Done once a new one took the screen's WM_S0 selection, which it
    // announces to the root's listeners in a MANAGER message (its window may have the old one's id), and
    // has finished its start.
    void RestartWindowManager() const
    {
        const std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> watch(
            xcb_connect(m_server->Display().c_str(), nullptr), &xcb_disconnect);
        ASSERT_EQ(xcb_connection_has_error(watch.get()), 0);
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(watch.get(), m_root, XCB_CW_EVENT_MASK, &mask);
        // Listening before the restart is asked for.
        free(xcb_get_input_focus_reply(watch.get(), xcb_get_input_focus(watch.get()), nullptr));
        const xcb_atom_t manager = Atom("MANAGER");
        const xcb_atom_t selection = Atom("WM_S0");
        Tool("openbox --restart");
        ASSERT_TRUE(WaitUntil(
            [&]
            {
                bool taken = false;
                while (xcb_generic_event_t* event = xcb_poll_for_event(watch.get()))
                {
                    if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE)
                    {
                        const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
                        taken = taken || (message->type == manager && message->data.data32[1] == selection);
                    }
                    free(event);
                }
                return taken;
            }))
            << "no new openbox took the screen";
        ASSERT_TRUE(WindowManagerAnswers()) << "the new openbox does not answer";
    }

    // The editor with the built-in file panels, or with the chooser programs of a folder (XDesktopTools.h).
    std::unique_ptr<CBackgroundHost> StartWindow(std::vector<std::string> options = {},
                                                 const std::string& choosers = "")
    {
        options.insert(options.begin(), {"gui", kStereoPath, "--window"});
        // The built-in file panel, whatever desktop chooser is installed.
        auto host = std::make_unique<CBackgroundHost>(
            m_folder, options, XDesktop::EditorEnvironment(m_server->Display(), choosers));
        EXPECT_TRUE(host->WaitForOutput("window     shown on the X display", kTimeout)) << host->Err();
        return host;
    }

    // A server of its own (with openbox when asked) and the editor's window shown there, started by `host`:
    // its X window, 0 when it did not come.
    uint32_t StartEditor(bool windowManager, std::unique_ptr<CBackgroundHost>& host,
                         std::vector<std::string> options = {})
    {
        StartServer(windowManager);
        if (HasFatalFailure())
        {
            return 0;
        }
        host = StartWindow(std::move(options));
        const uint32_t editor = WaitForWindowTitled("HalvexStereo");
        // The window is on the display before the editor opens in it, and takes the editor's size then.
        EXPECT_TRUE(
            WaitUntil([&] { return IsViewable(editor) && PlaceOf(editor).width == Skin::kSkinWidth; }))
            << "the editor's window does not come at the editor's size";
        return editor;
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
        return XDesktop::WaitUntil(condition, kTimeout);
    }

    xcb_connection_t* C() const { return m_view->Connection(); }
    xcb_atom_t Atom(const char* name) const { return m_view->Atom(name); }

    std::vector<uint32_t> Property(uint32_t window, const char* name) const
    {
        return m_view->Property(window, name);
    }

    // A property of 8-bit values (text), as it is stored; empty when the window has none.
    std::string TextProperty(uint32_t window, xcb_atom_t atom) const
    {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            C(), xcb_get_property(C(), 0, window, atom, XCB_ATOM_ANY, 0, 256), nullptr);
        std::string text;
        if (reply != nullptr && reply->format == 8)
        {
            text.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                        static_cast<size_t>(xcb_get_property_value_length(reply)));
        }
        free(reply);
        return text;
    }

    // The window's rectangle on the root; empty when it is gone.
    SPlace PlaceOf(uint32_t window) const
    {
        xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(C(), xcb_get_geometry(C(), window), nullptr);
        xcb_translate_coordinates_reply_t* origin = xcb_translate_coordinates_reply(
            C(), xcb_translate_coordinates(C(), window, m_root, 0, 0), nullptr);
        SPlace place;
        if (geometry != nullptr && origin != nullptr)
        {
            place = SPlace{origin->dst_x, origin->dst_y, geometry->width, geometry->height};
        }
        free(geometry);
        free(origin);
        return place;
    }

    bool IsViewable(uint32_t window) const { return m_view->IsViewable(window); }

    bool IsOverrideRedirect(uint32_t window) const
    {
        xcb_get_window_attributes_reply_t* attributes =
            xcb_get_window_attributes_reply(C(), xcb_get_window_attributes(C(), window), nullptr);
        const bool overriding = attributes != nullptr && attributes->override_redirect != 0;
        free(attributes);
        return overriding;
    }

    uint32_t ParentOf(uint32_t window) const { return m_view->ParentOf(window); }

    // The root's mapped child of the window type, 0 for none; a menu or tooltip has no frame around it.
    uint32_t WaitForWindowOfType(const char* type) const
    {
        return m_view->WaitForWindowOfType(type, kTimeout);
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

    std::string Out() const { return ReadFile(m_folder.Join(".background-out")); }

    int StackingIndex(uint32_t window) const { return m_view->StackingIndex(window); }

    uint32_t FocusedWindow() const { return m_view->FocusedWindow(); }

    std::vector<uint32_t> DialogsOf(uint32_t window) const { return m_view->DialogsOf(window); }

    // Waits for the one dialog the window opened; 0 when none came (or more than one).
    uint32_t WaitForDialogOf(uint32_t window) const
    {
        std::vector<uint32_t> dialogs;
        WaitUntil(
            [&]
            {
                dialogs = DialogsOf(window);
                return !dialogs.empty() && IsViewable(dialogs.front());
            });
        EXPECT_EQ(dialogs.size(), 1u);
        return dialogs.size() == 1 ? dialogs.front() : 0;
    }

    // A window opened from a dialog is that dialog's: it stands above it and has the keyboard.
    void ExpectAboveAndFocused(uint32_t window, uint32_t under) const
    {
        EXPECT_TRUE(WaitUntil([&] { return StackingIndex(window) > StackingIndex(under); }))
            << "it opened beneath the window that opened it";
        EXPECT_TRUE(WaitUntil([&] { return FocusedWindow() == window; })) << "it does not have the keyboard";
    }

    void Screenshot(const std::string& name) const { EXPECT_TRUE(m_view->Screenshot(name)); }

    void ClickOn(uint32_t window, const std::string& at) const
    {
        EXPECT_TRUE(m_view->ClickOn(window, at, kTimeout)) << "another window stays over " << window;
    }

    // Opens the editor's main menu and clicks the row `row` below its three separators: the menu's window.
    uint32_t ChooseMainMenuRow(uint32_t editor, int row) const
    {
        const uint32_t menu = m_view->ChooseMainMenuRow(editor, Centre(Skin::MenuButtonRectangle()),
                                                        MainMenuRowY(row), kTimeout);
        EXPECT_NE(menu, 0u) << "no main menu";
        return menu;
    }

    // Clicks "Global Settings..." in the editor's main menu; the dialog, shown.
    uint32_t OpenGlobalSettings(uint32_t editor) const
    {
        ChooseMainMenuRow(editor, 8);
        const uint32_t dialog = WaitForWindowTitled("Global Settings");
        EXPECT_TRUE(WaitUntil([&] { return dialog != 0 && IsViewable(dialog); })) << "no settings dialog";
        return dialog;
    }

    // Escape answers the window in front: the question first, which gives the keyboard back to its panel and
    // leaves no other question behind (a click on the panel while it was open asked nothing), then the panel.
    void EscapeTheQuestionThenThePanel(uint32_t question, uint32_t panel) const
    {
        Xdotool("key Escape");
        EXPECT_TRUE(WaitUntilGone(question));
        EXPECT_TRUE(WaitUntil([&] { return FocusedWindow() == panel; }));
        EXPECT_THAT(DialogsOf(panel), testing::IsEmpty()) << "a click on the panel asked again";
        Xdotool("key Escape");
        EXPECT_TRUE(WaitUntilGone(panel));
    }

    // The editor still answers: its main menu opens and closes.
    void ExpectEditorAnswers(uint32_t editor) const
    {
        ClickOn(editor, Centre(Skin::MenuButtonRectangle()));
        const uint32_t menu = WaitForWindowOfType("_NET_WM_WINDOW_TYPE_POPUP_MENU");
        EXPECT_NE(menu, 0u) << "the editor no longer answers";
        Xdotool("key Escape");
        EXPECT_TRUE(WaitUntilGone(menu));
    }

    // Pixels of the window that are pure black, as the server shows it now; -1 when it cannot be read.
    int BlackPixels(uint32_t window) const
    {
        const SPlace place = PlaceOf(window);
        xcb_get_image_reply_t* image = xcb_get_image_reply(
            C(),
            xcb_get_image(C(), XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, static_cast<uint16_t>(place.width),
                          static_cast<uint16_t>(place.height), ~0u),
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
        xcb_connection_t* c = C();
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
    std::unique_ptr<XDesktop::CDesktopView> m_view;
    xcb_window_t m_root = 0;
};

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
        std::unique_ptr<CBackgroundHost> host;
        const uint32_t editor = StartEditor(desktop.windowManager, host);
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
        m_view.reset();
        m_server.reset();
    }
}

// Taskbars name and group the windows by their class, the component's; the window manager places the
// editor's window as it likes (no place was asked for), while a dialog stands where the program put it.
TEST_F(EditorOnADesktop, EveryWindowIsClassedAfterTheComponentAndOnlyADialogSaysWhereItStands)
{
    constexpr uint32_t kUSPosition = 1;
    constexpr uint32_t kPPosition = 4;
    ASSERT_NO_FATAL_FAILURE(StartServer(true));
    auto host = StartWindow();
    const uint32_t editor = WaitForWindowTitled("HalvexStereo");
    ASSERT_NE(editor, 0u);
    const std::string windowClass("HalvexStereo\0HalvexStereo\0", 26);
    EXPECT_EQ(TextProperty(editor, XCB_ATOM_WM_CLASS), windowClass);
    const std::vector<uint32_t> editorHints = Property(editor, "WM_NORMAL_HINTS");
    ASSERT_FALSE(editorHints.empty());
    EXPECT_EQ(editorHints[0] & (kUSPosition | kPPosition), 0u);

    Xdotool("mousemove --window " + std::to_string(editor) + " " + Centre(Skin::MenuButtonRectangle()) +
            " click 1");
    const uint32_t menu = WaitForWindowOfType("_NET_WM_WINDOW_TYPE_POPUP_MENU");
    ASSERT_NE(menu, 0u) << "no main menu";
    EXPECT_EQ(TextProperty(menu, XCB_ATOM_WM_CLASS), windowClass);
    Xdotool("mousemove --window " + std::to_string(menu) + " 10 " +
            std::to_string(PlaceOf(menu).height - 14) + " click 1");
    // The About alert has the title it was given, not its long message.
    const uint32_t about = WaitForWindowTitled("About .*");
    ASSERT_NE(about, 0u) << "no About alert";
    EXPECT_EQ(TextProperty(about, XCB_ATOM_WM_CLASS), windowClass);
    const std::vector<uint32_t> aboutHints = Property(about, "WM_NORMAL_HINTS");
    ASSERT_FALSE(aboutHints.empty());
    EXPECT_EQ(aboutHints[0] & (kUSPosition | kPPosition), kPPosition);
    AskToClose(about);
    EXPECT_TRUE(WaitUntilGone(about)) << "the alert stayed";
    AskToClose(editor);
    EXPECT_EQ(host->Wait(kTimeout), 0) << host->Err();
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
        // "Load Preset...", the sixth row.
        const uint32_t menu = ChooseMainMenuRow(editor, 5);
        ASSERT_NE(menu, 0u);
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
        const int y = c.row >= 0 ? MainMenuRowY(c.row) : menuPlace.height - 4 + c.row * 20 + 10;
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
        ExpectEditorAnswers(editor);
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

namespace
{

// Places in the windows, from their top-left corners: the settings dialog's buttons (as "--controls"
// lists them), and the file panel's default button at its bottom-right corner.
constexpr const char* kSettingsBrowseButton = "526 73";
constexpr const char* kSettingsOkButton = "557 562";
constexpr const char* kSettingsCancelButton = "642 562";

std::string FilePanelDefaultButton(const SPlace& panel)
{
    return std::to_string(panel.width - 16 - 42) + " " + std::to_string(panel.height - 16 - 12);
}

} // namespace

// The settings dialog opens the skin's file panel, and the panel a refusal: each window is transient for the
// one that opened it, above it, has the keyboard and keeps its opener from taking clicks and keys. However
// the dialog is closed while both are open, they end first and the editor goes on (or ends, saving).
TEST_F(EditorOnADesktop, WindowsOpenedFromADialogAreItsOwnAndEndBeforeIt)
{
    enum class EClose
    {
        ByItsButtons,
        ByTheWindowManager,
        PanelByTheWindowManager,
        BySigterm,
        WithTheEditor,
        AfterTheWindowManagerRestarts,
    };
    const struct
    {
        const char* what;
        bool windowManager;
        EClose close;
    } cases[] = {
        {"under openbox, its buttons", true, EClose::ByItsButtons},
        {"under openbox, closed by the window manager", true, EClose::ByTheWindowManager},
        {"under openbox, the panel closed by the window manager", true, EClose::PanelByTheWindowManager},
        {"under openbox, SIGTERM", true, EClose::BySigterm},
        {"under openbox, the editor closed", true, EClose::WithTheEditor},
        {"openbox restarted, then closed by it", true, EClose::AfterTheWindowManagerRestarts},
        {"without a window manager, its buttons", false, EClose::ByItsButtons},
        {"without a window manager, closed as a window manager would", false, EClose::ByTheWindowManager},
        {"without a window manager, SIGTERM", false, EClose::BySigterm},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Ended with its dialogs open, the command still saves the state.
        const std::string state = Path("nested.state");
        std::filesystem::remove(state);
        std::unique_ptr<CBackgroundHost> host;
        const uint32_t editor = StartEditor(c.windowManager, host, {"--save-state", state});
        ASSERT_NE(editor, 0u);
        const uint32_t dialog = OpenGlobalSettings(editor);
        ASSERT_NE(dialog, 0u);
        Xdotool("mousemove --window " + std::to_string(dialog) + " " + kSettingsBrowseButton + " click 1");
        const uint32_t panel = WaitForDialogOf(dialog);
        ASSERT_NE(panel, 0u) << "the skin's panel is not the dialog's";
        EXPECT_THAT(Tool("xdotool getwindowname " + std::to_string(panel)), testing::Eq("Open\n"));
        ExpectAboveAndFocused(panel, dialog);
        if (c.windowManager)
        {
            Screenshot("skin-panel-over-settings");
        }
        Xdotool("type --delay 5 '/nowhere/skin.xml'");
        Xdotool("key Return");
        const uint32_t refusal = WaitForDialogOf(panel);
        ASSERT_NE(refusal, 0u) << "the refusal is not the panel's";
        ExpectAboveAndFocused(refusal, panel);
        if (c.windowManager)
        {
            Screenshot("refusal-over-skin-panel-over-settings");
        }
        // Neither the panel under its refusal nor the dialog under the panel takes a click.
        Xdotool("mousemove --window " + std::to_string(panel) + " " + FilePanelDefaultButton(PlaceOf(panel)) +
                " click 1");
        for (const char* button : {kSettingsOkButton, kSettingsCancelButton})
        {
            Xdotool("mousemove --window " + std::to_string(dialog) + " " + button + " click 1");
        }
        if (c.close == EClose::AfterTheWindowManagerRestarts)
        {
            ASSERT_NO_FATAL_FAILURE(RestartWindowManager());
            EXPECT_TRUE(WaitUntil(
                [&]
                { return ParentOf(dialog) != m_root && ParentOf(refusal) != m_root && IsViewable(refusal); }))
                << "openbox did not frame the windows again";
            ExpectAboveAndFocused(refusal, panel);
            EXPECT_GT(StackingIndex(panel), StackingIndex(dialog));
        }
        EXPECT_TRUE(IsViewable(dialog));
        EXPECT_TRUE(IsViewable(panel));
        // Once nothing runs over it, the dialog's Cancel closes it and the editor answers again.
        const auto cancelDialog = [&]
        {
            ClickOn(dialog, kSettingsCancelButton);
            EXPECT_TRUE(WaitUntilGone(dialog));
            ExpectEditorAnswers(editor);
        };
        switch (c.close)
        {
        case EClose::ByItsButtons:
            // The clicks on the dialog under the panel did not close it.
            EscapeTheQuestionThenThePanel(refusal, panel);
            EXPECT_TRUE(IsViewable(dialog)) << "a click on the dialog under the panel closed it";
            cancelDialog();
            break;
        case EClose::ByTheWindowManager:
        case EClose::AfterTheWindowManagerRestarts:
            AskToClose(dialog);
            for (const uint32_t window : {refusal, panel, dialog})
            {
                EXPECT_TRUE(WaitUntilGone(window));
            }
            ExpectEditorAnswers(editor);
            break;
        case EClose::PanelByTheWindowManager:
            // The panel's refusal ends with it; its dialog goes on.
            AskToClose(panel);
            EXPECT_TRUE(WaitUntilGone(refusal));
            EXPECT_TRUE(WaitUntilGone(panel));
            EXPECT_TRUE(IsViewable(dialog));
            EXPECT_TRUE(WaitUntil([&] { return FocusedWindow() == dialog; }));
            cancelDialog();
            break;
        case EClose::BySigterm:
            host->Signal(SIGTERM);
            EXPECT_EQ(host->Wait(kTimeout), 0) << host->Err();
            break;
        case EClose::WithTheEditor:
            AskToClose(editor);
            EXPECT_EQ(host->Wait(kTimeout), 0) << host->Err();
            EXPECT_THAT(Out(), HasSubstr("window     closed\n"));
            break;
        }
        if (c.close != EClose::BySigterm && c.close != EClose::WithTheEditor)
        {
            AskToClose(editor);
            EXPECT_EQ(host->Wait(kTimeout), 0) << host->Err();
        }
        EXPECT_THAT(ReadFile(state), testing::StartsWith("halvex-host state")) << "no state saved";
        // The panel was cancelled when its dialog went, not when the command ended.
        EXPECT_THAT(Out(), testing::ContainsRegex("dialog     open \"Open\" in [^\n]*Skins, cancelled\n"));
        m_view.reset();
        m_server.reset();
    }
}

// Save Preset's question before replacing a file is the panel's: above it, with the keyboard, and a click
// on the panel's Save while it is open asks nothing more.
TEST_F(EditorOnADesktop, TheReplaceQuestionIsItsPanelsAndBlocksIt)
{
    std::ofstream(Path("Kept.preset")) << "keep me";
    for (const bool windowManager : {true, false})
    {
        SCOPED_TRACE(windowManager ? "under openbox" : "without a window manager");
        std::unique_ptr<CBackgroundHost> host;
        const uint32_t editor = StartEditor(windowManager, host);
        ASSERT_NE(editor, 0u);
        ChooseMainMenuRow(editor, 6);
        const uint32_t panel = WaitForDialogOf(editor);
        ASSERT_NE(panel, 0u) << "no save panel";
        EXPECT_THAT(Tool("xdotool getwindowname " + std::to_string(panel)), HasSubstr("Save Preset As"));
        ExpectAboveAndFocused(panel, editor);
        Xdotool("type --delay 5 '" + Path("Kept") + "'");
        Xdotool("key Return");
        const uint32_t question = WaitForDialogOf(panel);
        ASSERT_NE(question, 0u) << "the question is not the panel's";
        ExpectAboveAndFocused(question, panel);
        Screenshot(std::string("replace-question-over-save-panel-") + (windowManager ? "openbox" : "bare"));
        for (int click = 0; click < 2; ++click)
        {
            Xdotool("mousemove --window " + std::to_string(panel) + " " +
                    FilePanelDefaultButton(PlaceOf(panel)) + " click 1");
        }
        // Escape keeps the file.
        EscapeTheQuestionThenThePanel(question, panel);
        ExpectEditorAnswers(editor);
        AskToClose(editor);
        EXPECT_EQ(host->Wait(kTimeout), 0) << host->Err();
        EXPECT_EQ(ReadFile(Path("Kept.preset")), "keep me");
        m_view.reset();
        m_server.reset();
    }
}

namespace
{

// The messages and panels that opening the editor raises in a window are the user's to answer there: each
// shows on the display, a dialog of the editor's window with the keyboard, while the command still waits
// (no skin shown yet, nothing answered).
class EditorOpeningOnADesktop : public EditorOnADesktop
{
protected:
    enum class EAnswer
    {
        // Return on each message, Escape on the panel.
        ByKeys,
        // The editor's window closed while the first message waits.
        CloseTheEditor,
        BySignal,
    };

    // The editor's window of a command started on the server, before the editor opened in it.
    uint32_t StartOpening(std::unique_ptr<CBackgroundHost>& host, std::vector<std::string> options)
    {
        options.insert(options.begin(), {"gui", kStereoPath, "--window"});
        host = std::make_unique<CBackgroundHost>(m_folder, options,
                                                 XDesktop::EditorEnvironment(m_server->Display()));
        return WaitForWindowTitled("HalvexStereo");
    }

    // Waits for the message or panel titled so, checks that it waits for the user, pictures the screen
    // when asked, and answers it with the key.
    void Answer(const std::string& title, uint32_t editor, const char* key,
                const std::string& screenshot = "")
    {
        SCOPED_TRACE(title);
        const uint32_t window = WaitForWindowTitled(title);
        ASSERT_NE(window, 0u) << "it did not show";
        ASSERT_TRUE(WaitUntil([&] { return IsViewable(window); })) << "it is not on the display";
        EXPECT_EQ(Property(window, "WM_TRANSIENT_FOR"), std::vector<uint32_t>{editor});
        EXPECT_TRUE(WaitUntil([&] { return FocusedWindow() == window; })) << "it does not have the keyboard";
        EXPECT_THAT(Out(), Not(HasSubstr("skin       "))) << "the opening went on without the user";
        if (!screenshot.empty())
        {
            Screenshot(screenshot);
        }
        Xdotool(std::string("key ") + key);
        EXPECT_TRUE(WaitUntilGone(window));
    }

    // The editor came up on the factory skin in the window, and answers.
    void ExpectTheFactorySkin(CBackgroundHost& host, uint32_t editor)
    {
        ASSERT_TRUE(host.WaitForOutput("window     shown on the X display", kTimeout)) << host.Err();
        EXPECT_TRUE(WaitUntil([&] { return PlaceOf(editor).width == Skin::kSkinWidth; }));
        EXPECT_EQ(PlaceOf(editor).height, Skin::kSkinHeight);
        ExpectEditorAnswers(editor);
    }

    void EndServer()
    {
        m_view.reset();
        m_server.reset();
    }
};

} // namespace

// A restored state names the preset's skin, gone since: the opening's messages, the skin's panel and the
// fall back to the global skin wait for the user in the window, under openbox and without a window manager.
// Closing the window or SIGTERM while the first message waits ends the command as the window's end does.
TEST_F(EditorOpeningOnADesktop, AStateWhoseSkinIsGoneAsksTheUserInTheWindow)
{
    const std::string skin = Path("green.xml");
    const std::string state = Path("green.state");
    ASSERT_NO_FATAL_FAILURE(SavePresetSkinState(skin, state));
    std::filesystem::remove(skin);
    const struct
    {
        const char* what;
        bool windowManager;
        EAnswer answer;
    } cases[] = {
        {"under openbox", true, EAnswer::ByKeys},
        {"without a window manager", false, EAnswer::ByKeys},
        {"under openbox, the editor closed", true, EAnswer::CloseTheEditor},
        {"without a window manager, SIGTERM", false, EAnswer::BySignal},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string saved = Path("saved.state");
        std::filesystem::remove(saved);
        ASSERT_NO_FATAL_FAILURE(StartServer(c.windowManager));
        std::unique_ptr<CBackgroundHost> host;
        const uint32_t editor = StartOpening(host, {"--load-state", state, "--save-state", saved});
        ASSERT_NE(editor, 0u) << host->Err();
        const std::string name = c.windowManager ? "openbox" : "bare";
        if (c.answer != EAnswer::ByKeys)
        {
            const uint32_t report = WaitForWindowTitled("Skin Parsing Error");
            ASSERT_TRUE(WaitUntil([&] { return report != 0 && IsViewable(report); })) << host->Err();
            if (c.answer == EAnswer::CloseTheEditor)
            {
                AskToClose(editor);
            }
            else
            {
                host->Signal(SIGTERM);
            }
            EXPECT_EQ(host->Wait(kTimeout), 0) << host->Err();
            EXPECT_THAT(Out(), HasSubstr(c.answer == EAnswer::CloseTheEditor ? "window     closed\n"
                                                                             : "window     interrupted"));
            EXPECT_THAT(ReadFile(saved), testing::StartsWith("halvex-host state")) << "no state saved";
            EndServer();
            continue;
        }
        Answer("Skin Parsing Error", editor, "Return");
        Answer("Error", editor, "Return", "opening-skin-gone-message-" + name);
        Answer("Choose skin for current preset", editor, "Escape");
        Answer("Information", editor, "Return");
        ASSERT_NO_FATAL_FAILURE(ExpectTheFactorySkin(*host, editor));
        Screenshot("opening-skin-gone-then-global-skin-" + name);
        AskToClose(editor);
        EXPECT_EQ(host->Wait(kTimeout), 0) << host->Err();
        const std::string out = Out();
        EXPECT_THAT(out,
                    HasSubstr("alert      Error: Could not load skin. Please choose a valid skin file."));
        EXPECT_THAT(out,
                    testing::ContainsRegex("dialog     open \"Choose skin for current preset\" in [^\n]*, "
                                           "cancelled\n"));
        EXPECT_THAT(out, HasSubstr("alert      Information: Loading global skin.\n"));
        // Each told as it was answered, before the window was served.
        EXPECT_LT(out.find("alert      Information"), out.find("window     shown on the X display"));
        EXPECT_THAT(ReadFile(saved), HasSubstr("useDefault>1<"));
        EndServer();
    }
}

// global.pref names a global skin that does not load: in the window the message, the panel for the global
// skin and then the factory skin come as the user answers them; the factory skin is stored as the global one.
TEST_F(EditorOpeningOnADesktop, ABrokenGlobalSkinAsksTheUserInTheWindow)
{
    std::filesystem::create_directory(Path("folder"));
    WriteFile(Path("other.xml"), R"(<?xml version="1.0"?><PRESET><name>x</name></PRESET>)");
    const struct
    {
        const char* what;
        std::string skin;
        bool windowManager;
    } cases[] = {
        {"a missing file, under openbox", Path("missing.xml"), true},
        {"a folder, under openbox", Path("folder"), true},
        {"an empty path, without a window manager", "", false},
        {"an XML file that is no skin, without a window manager", Path("other.xml"), false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        WriteGlobalSkin(c.skin);
        ASSERT_NO_FATAL_FAILURE(StartServer(c.windowManager));
        std::unique_ptr<CBackgroundHost> host;
        const uint32_t editor = StartOpening(host, {});
        ASSERT_NE(editor, 0u) << host->Err();
        Answer("Skin Parsing Error", editor, "Return");
        Answer("Error", editor, "Return");
        Answer("Choose global skin", editor, "Escape");
        ASSERT_NO_FATAL_FAILURE(ExpectTheFactorySkin(*host, editor));
        AskToClose(editor);
        EXPECT_EQ(host->Wait(kTimeout), 0) << host->Err();
        EXPECT_THAT(Out(),
                    testing::ContainsRegex("dialog     open \"Choose global skin\" in [^\n]*, cancelled\n"));
        EXPECT_THAT(ReadFile(GlobalPreferencesPath()), HasSubstr("<skinFile>Skins/default.xml</skinFile>"));
        EndServer();
    }
}

// A preset whose skin has gone, loaded in the window, leaves the editor empty (its skin reloads without
// the fallbacks); the host says so once, naming the skin, and the state it saves opens again on the
// fallbacks.
TEST_F(EditorOpeningOnADesktop, APresetWhoseSkinIsGoneLeavesTheEditorEmptyAndTheHostSaysHowToGetAnother)
{
    const std::string skin = Path("green.xml");
    WriteFile(skin, R"(<SKIN width="60" height="40"/>)");
    const CCommandResult saved =
        Gui(kStereoPath, {"--menu", "Set Preset Skin...", "--click", MenuButtonPoint(), "--file", skin,
                          "--menu", "Save Preset...", "--right-click", "10,10", "--file", Path("greenp")});
    ASSERT_EQ(saved.exitCode, 0) << saved.err;
    ASSERT_THAT(ReadFile(Path("greenp.preset")), HasSubstr(skin));
    std::filesystem::rename(skin, Path("renamed.xml"));

    std::unique_ptr<CBackgroundHost> host;
    const uint32_t editor = StartEditor(true, host, {"--save-state", Path("emptied.state")});
    ASSERT_NE(editor, 0u);
    ChooseMainMenuRow(editor, 5);
    const uint32_t panel = WaitForDialogOf(editor);
    ASSERT_NE(panel, 0u) << "no Load Preset panel";
    Xdotool("type --delay 5 '" + Path("greenp") + "'");
    Xdotool("key Return");
    const uint32_t report = WaitForWindowTitled("Skin Parsing Error");
    ASSERT_TRUE(WaitUntil([&] { return report != 0 && IsViewable(report); })) << host->Err();
    Xdotool("key Return");
    EXPECT_TRUE(WaitUntilGone(report));
    const std::string told = "the editor is empty: the skin \"" + skin +
                             "\" did not load; opening the editor "
                             "again with the saved state";
    EXPECT_TRUE(WaitUntil([&] { return host->Err().find(told) != std::string::npos; })) << host->Err();
    // More for the window to serve: the pointer over it, and its place drawn again.
    Xdotool("mousemove --window " + std::to_string(editor) + " 5 5");
    CoverAndUncover(editor);
    AskToClose(editor);
    EXPECT_EQ(host->Wait(kTimeout), 0) << host->Err();
    const std::string err = host->Err();
    EXPECT_EQ(err.find(told), err.rfind(told)) << "told more than once: " << err;

    const CCommandResult reopened = Gui(kStereoPath, {"--load-state", Path("emptied.state")});
    ASSERT_EQ(reopened.exitCode, 0) << reopened.err;
    EXPECT_THAT(reopened.out,
                HasSubstr("alert      Error: Could not load skin. Please choose a valid skin file."));
    EXPECT_THAT(reopened.out, HasSubstr("alert      Information: Loading global skin.\n"));
    EXPECT_THAT(reopened.out, HasSubstr("editor     " + std::to_string(Skin::kSkinWidth) + " x "));
}
