// The desktop's file chooser standing in for a file panel while a window is shown on a virtual X server:
// its arguments, the run loop served while it runs, and what each kind of misbehaving chooser comes to.
#include "platform/AppKit/AppKit.h"
#include "platform/AppKit/ZindelAppKitHooks.h"
#include "platform/AppKit/ZindelAppKitX11.h"
#include "platform/CoreFoundation/CFRunLoop.h"
#include "support/CFHolder.h"
#include "support/CTempFolder.h"
#include "support/ModalScript.h"
#include "support/ObjCMessages.h"
#include "support/VirtualXServer.h"
#include "support/WindowHarness.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{

using ZindelTesting::Send;

// What one panel run came to.
struct SChooserTrial
{
    NSInteger answer = NSModalResponseCancel;
    std::string filename;
    // The built-in panel was shown (and cancelled by the test): the chooser gave no answer.
    bool panelShown = false;
    // A modal run waited for the chooser, its window not on the screen.
    bool chooserWaited = false;
};

std::string ReadChooserFile(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Neither running nor waiting to be reaped by its parent (a zombie no one reaps counts as gone).
bool ChooserProcessGone(pid_t pid)
{
    if (kill(pid, 0) != 0)
    {
        return true;
    }
    const std::string stat = ReadChooserFile("/proc/" + std::to_string(pid) + "/stat");
    const size_t close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'Z';
}

// A process killed goes once the kernel gets to it: gone, or going within a few seconds.
bool ChooserProcessGoesSoon(pid_t pid)
{
    const int exitFd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (exitFd >= 0)
    {
        pollfd end{exitFd, POLLIN, 0};
        poll(&end, 1, 5000);
        close(exitFd);
    }
    return ChooserProcessGone(pid);
}

class DesktopChooser : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!CVirtualXServer::IsInstalled())
        {
            GTEST_SKIP() << "Xvfb is not installed (scripts/deps installs it): the desktop's file chooser is "
                            "not tested";
        }
        m_server = std::make_unique<CVirtualXServer>();
        ASSERT_TRUE(m_server->IsRunning());
        for (const char* name : {"PATH", "ZINDEL_FILE_CHOOSER", "HOME"})
        {
            const char* value = std::getenv(name);
            m_saved.emplace_back(name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
        }
        // Only the choosers written here are found.
        mkdir(Path("bin").c_str(), 0755);
        setenv("PATH", Path("bin").c_str(), 1);
        unsetenv("ZINDEL_FILE_CHOOSER");
        ZindelAppKitResetPanels();
        ZindelAppKitResetAlerts();
        const char* reason = nullptr;
        ASSERT_TRUE(ZindelAppKitX11Connect(m_server->Display().c_str(), &reason)) << reason;
        m_window = std::make_unique<ZindelTesting::CWindowHarness>(NSSize{200, 120});
        ASSERT_TRUE(ZindelAppKitX11ShowWindow(m_window->Window()));
    }

    void TearDown() override
    {
        m_window.reset();
        ZindelAppKitX11Disconnect();
        ZindelAppKitResetPanels();
        ZindelAppKitResetAlerts();
        for (const auto& [name, value] : m_saved)
        {
            if (value)
            {
                setenv(name.c_str(), value->c_str(), 1);
            }
            else
            {
                unsetenv(name.c_str());
            }
        }
    }

    std::string Path(const std::string& relative) const { return m_folder.Join(relative); }

    // A chooser program in the PATH's one folder: it notes its process and arguments, then does `body`.
    void WriteChooser(const std::string& name, const std::string& body, mode_t mode = 0755) const
    {
        const std::string path = Path("bin/" + name);
        std::ofstream(path) << "#!/bin/sh\nPATH=/usr/bin:/bin\necho $$ > '" << Path("pid")
                            << "'\nprintf '%s\\n' \"$@\" > '" << Path("arguments") << "'\n"
                            << body << "\n";
        chmod(path.c_str(), mode);
    }

    // Runs a panel for presets that starts in the test's folder (or, with `noFolder`, is given none); the
    // built-in panel, when it comes, is cancelled. `whileChooserRuns`, when given, is called on the run loop
    // while the chooser's run goes on, until it says the test is done with it.
    SChooserTrial RunPanel(bool isOpen, const std::function<bool()>& whileChooserRuns = nullptr,
                           bool noFolder = false)
    {
        const ZindelTesting::TCFHolder<id> panel(ZindelTesting::New(isOpen ? "NSOpenPanel" : "NSSavePanel"));
        const ZindelTesting::TCFHolder<id> type(ZindelTesting::NewString("preset"));
        const ZindelTesting::TCFHolder<id> types(
            ZindelTesting::SendClass<id>("NSArray", "arrayWithObject:", type.Get()));
        Send(panel.Get(), "setAllowedFileTypes:", types.Get());
        SChooserTrial trial;
        CFRunLoopTimerRef ticker = nullptr;
        {
            const ZindelTesting::CModalScript script(
                [&](id window, NSUInteger pass)
                {
                    if (pass != 0)
                    {
                        return;
                    }
                    if (Send<BOOL>(window, "isVisible") != NO)
                    {
                        // The built-in panel, titled as an untitled panel is, is cancelled; an alert answers
                        // its script, and one the script does not answer waits for the user: it is cancelled.
                        const std::string title = ZindelTesting::Text(Send<id>(window, "title"));
                        if (title == "Save" || title == "Open")
                        {
                            trial.panelShown = true;
                            Send(NSApp, "abortModal");
                        }
                        else if (Send<id>(NSApp, "modalWindow") == window)
                        {
                            ADD_FAILURE() << "an alert that the test did not answer";
                            Send(NSApp, "abortModal");
                        }
                        return;
                    }
                    trial.chooserWaited = true;
                    if (whileChooserRuns && ticker == nullptr)
                    {
                        CFRunLoopTimerContext context{0,
                                                      const_cast<std::function<bool()>*>(&whileChooserRuns),
                                                      nullptr, nullptr, nullptr};
                        ticker = CFRunLoopTimerCreate(
                            nullptr, CFAbsoluteTimeGetCurrent(), 0.01, 0, 0,
                            [](CFRunLoopTimerRef timer, void* info)
                            {
                                if ((*static_cast<std::function<bool()>*>(info))())
                                {
                                    CFRunLoopTimerInvalidate(timer);
                                }
                            },
                            &context);
                        CFRunLoopAddTimer(CFRunLoopGetCurrent(), ticker, kCFRunLoopCommonModes);
                    }
                });
            const ZindelTesting::TCFHolder<id> folder(
                noFolder ? nullptr : ZindelTesting::NewString(m_folder.GetPath().c_str()));
            trial.answer =
                Send<NSInteger>(panel.Get(), "runModalForDirectory:file:", folder.Get(), (id) nullptr);
        }
        if (ticker != nullptr)
        {
            CFRunLoopTimerInvalidate(ticker);
            CFRelease(ticker);
        }
        trial.filename = ZindelTesting::Text(Send<id>(panel.Get(), "filename"));
        return trial;
    }

    // A chooser whose n-th run answers the n-th of the paths, and cancels past the last; each run's
    // arguments are kept ("arguments-n").
    void WriteAnsweringChooser(const std::vector<std::string>& paths) const
    {
        std::ofstream answers(Path("answers"));
        for (const std::string& path : paths)
        {
            answers << path << "\n";
        }
        std::remove(Path("runs").c_str());
        WriteChooser("zenity", "n=$(($(cat '" + Path("runs") + "' 2>/dev/null || echo 0) + 1)); echo $n > '" +
                                   Path("runs") + "'\ncp '" + Path("arguments") + "' '" + Path("arguments-") +
                                   "'$n\nanswer=$(sed -n ${n}p '" + Path("answers") +
                                   "')\n[ -n \"$answer\" ] || exit 1\nprintf '%s\\n' \"$answer\"");
    }

    // How many times the chooser ran, and the start path it was given in the n-th run.
    int ChooserRuns() const { return std::atoi(ReadChooserFile(Path("runs")).c_str()); }
    std::string StartPathOfRun(int run) const
    {
        std::istringstream arguments(ReadChooserFile(Path("arguments-" + std::to_string(run))));
        for (std::string line; std::getline(arguments, line);)
        {
            if (line.rfind("--filename=", 0) == 0)
            {
                return line.substr(11);
            }
        }
        return "";
    }

    // The messages of the alerts shown since the fixture began.
    static std::vector<std::string> AlertsShown()
    {
        std::vector<std::string> messages;
        for (NSUInteger i = 0; i < ZindelAppKitShownAlertCount(); ++i)
        {
            ZindelAppKitShownAlert alert{};
            if (ZindelAppKitGetShownAlert(i, &alert))
            {
                messages.emplace_back(alert.messageText != nullptr ? alert.messageText : "");
            }
        }
        return messages;
    }

    // The process the last chooser ran as; 0 when none started.
    pid_t ChooserPid() const { return static_cast<pid_t>(std::atol(ReadChooserFile(Path("pid")).c_str())); }

    uint32_t WindowId() const { return ZindelAppKitX11WindowOf(m_window->Window()); }

    CTempFolder m_folder;
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
    std::unique_ptr<CVirtualXServer> m_server;
    std::unique_ptr<ZindelTesting::CWindowHarness> m_window;
};

TEST_F(DesktopChooser, IsAttachedAndModalToTheWindowWithThePanelsTitleAndItsAnswerIsThePanels)
{
    // An open takes a file that is there, a save one that is not (else the panel would ask first).
    std::ofstream(Path("Chosen.preset")) << "<Preset/>";
    const std::string folder = m_folder.GetPath() + "/";
    const struct
    {
        const char* chooser;
        bool isOpen;
        std::string chosen;
        std::string arguments;
    } cases[] = {
        {"zenity", false, Path("Saved.preset"),
         "--file-selection\n--modal\n--attach=" + std::to_string(WindowId()) +
             "\n--title=Save\n--filename=" + folder + "\n--save\n--file-filter=*.preset | *.preset\n"},
        {"kdialog", true, Path("Chosen.preset"),
         "--attach\n" + std::to_string(WindowId()) + "\n--title\nOpen\n--getopenfilename\n" + folder +
             "\n*.preset\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.chooser);
        std::remove(Path("bin/zenity").c_str());
        WriteChooser(c.chooser, "echo '" + c.chosen + "'");
        const SChooserTrial trial = RunPanel(c.isOpen);
        EXPECT_EQ(trial.answer, NSModalResponseOK);
        EXPECT_EQ(trial.filename, c.chosen);
        EXPECT_TRUE(trial.chooserWaited);
        EXPECT_FALSE(trial.panelShown);
        EXPECT_EQ(ReadChooserFile(Path("arguments")), c.arguments);
        EXPECT_TRUE(ChooserProcessGone(ChooserPid()));
    }
}

// Opened from a dialog that runs modally over the window (the settings dialog's "Browse..."), the chooser is
// attached to that dialog.
TEST_F(DesktopChooser, OpenedFromAModalDialogItIsAttachedToTheDialog)
{
    WriteChooser("zenity", "exit 1");
    const ZindelTesting::CWindowHarness dialog(NSSize{160, 100}, NSTitledWindowMask, NSPoint{40, 40});
    uint32_t dialogWindow = 0;
    NSInteger answer = NSModalResponseOK;
    {
        const ZindelTesting::CModalScript script(
            [&](id window, NSUInteger pass)
            {
                if (window != dialog.Window() || pass != 0)
                {
                    return;
                }
                const ZindelTesting::TCFHolder<id> panel(ZindelTesting::New("NSOpenPanel"));
                answer =
                    Send<NSInteger>(panel.Get(), "runModalForDirectory:file:", (id) nullptr, (id) nullptr);
                dialogWindow = ZindelAppKitX11WindowOf(dialog.Window());
                Send(NSApp, "abortModal");
            });
        Send<NSInteger>(NSApp, "runModalForWindow:", dialog.Window());
    }
    EXPECT_EQ(answer, NSModalResponseCancel);
    ASSERT_NE(dialogWindow, 0u);
    EXPECT_NE(dialogWindow, WindowId());
    EXPECT_NE(ReadChooserFile(Path("arguments")).find("--attach=" + std::to_string(dialogWindow) + "\n"),
              std::string::npos)
        << ReadChooserFile(Path("arguments"));
}

// Whatever a chooser does, the panel run ends: with its answer when it gave one, else with the built-in
// panel, and no process of it is left.
TEST_F(DesktopChooser, AChooserThatMisbehavesLeavesTheChoiceToThePanelAndNothingBehind)
{
    const std::string chosen = Path("Chosen.preset");
    const struct
    {
        const char* what;
        std::string body;
        mode_t mode;
        NSInteger answer;
        bool panelShown;
    } cases[] = {
        {"a cancel", "exit 1", 0755, NSModalResponseCancel, false},
        {"words that are no path", "echo 'Chosen.preset'", 0755, NSModalResponseCancel, true},
        {"two paths", "printf '/a.preset\\n/b.preset\\n'", 0755, NSModalResponseCancel, true},
        {"a control character", "printf '/a\\tb.preset\\n'", 0755, NSModalResponseCancel, true},
        {"killed", "kill -9 $$", 0755, NSModalResponseCancel, true},
        {"another exit code", "echo '" + chosen + "'; exit 5", 0755, NSModalResponseCancel, true},
        {"more than a path can be", "exec yes /", 0755, NSModalResponseCancel, true},
        {"its output closed but running on", "exec >&-; exec sleep 60", 0755, NSModalResponseCancel, true},
        {"a helper left holding its output",
         "sleep 60 & echo $! > '" + Path("helper") + "'; echo '" + chosen + "'", 0755, NSModalResponseOK,
         false},
        {"not executable", "echo '" + chosen + "'", 0644, NSModalResponseCancel, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::remove(Path("pid").c_str());
        std::remove(Path("helper").c_str());
        WriteChooser("zenity", c.body, c.mode);
        const SChooserTrial trial = RunPanel(false);
        EXPECT_EQ(trial.answer, c.answer);
        EXPECT_EQ(trial.panelShown, c.panelShown);
        EXPECT_EQ(trial.filename, c.answer == NSModalResponseOK ? chosen : "");
        if (c.mode == 0644)
        {
            EXPECT_EQ(ChooserPid(), 0) << "a file that is not executable was run";
            continue;
        }
        EXPECT_TRUE(trial.chooserWaited);
        EXPECT_TRUE(ChooserProcessGone(ChooserPid()));
        if (const pid_t helper = static_cast<pid_t>(std::atol(ReadChooserFile(Path("helper")).c_str())))
        {
            EXPECT_TRUE(ChooserProcessGoesSoon(helper)) << "what the chooser started is left running";
        }
    }
}

// A chooser that never ends leaves the run loop running meanwhile, and goes when the run is aborted (the
// editor's window closed, the process told to stop): a cancel, not the built-in panel. One that moved into
// another process group is asked to go all the same: it notes the request and goes, long before its wait.
TEST_F(DesktopChooser, AChooserThatNeverEndsGoesWithTheAbortedRun)
{
    const std::string asked = Path("asked");
    const std::string moved = Path("moved");
    const struct
    {
        const char* what;
        std::string body;
        // Written by the chooser once it is ready to be aborted.
        std::string ready;
    } cases[] = {
        {"in its own group", "exec sleep 60", Path("pid")},
        {"moved into its parent's group",
         "exec perl -e '$SIG{TERM} = sub { open(my $f, \">\", \"" + asked +
             "\"); close($f); exit 0 }; setpgrp(0, getpgrp(getppid())) or exit 3; open(my $f, \">\", \"" +
             moved + "\"); close($f); sleep 30'",
         moved},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::remove(Path("pid").c_str());
        std::remove(asked.c_str());
        std::remove(moved.c_str());
        WriteChooser("zenity", c.body);
        int ticks = 0;
        const SChooserTrial trial = RunPanel(false,
                                             [&]
                                             {
                                                 ++ticks;
                                                 if (ChooserPid() == 0 || !std::ifstream(c.ready).good())
                                                 {
                                                     return false;
                                                 }
                                                 Send(NSApp, "abortModal");
                                                 return true;
                                             });
        EXPECT_GT(ticks, 0);
        EXPECT_EQ(trial.answer, NSModalResponseCancel);
        EXPECT_FALSE(trial.panelShown);
        ASSERT_NE(ChooserPid(), 0);
        EXPECT_TRUE(ChooserProcessGone(ChooserPid()));
        if (c.ready == moved)
        {
            EXPECT_TRUE(std::ifstream(asked).good()) << "the chooser was not asked to go";
        }
    }
}

// zenity's file selection leaves --attach unused: the chooser's top-level window is made transient for the
// window that asked all the same, and, there being no window manager to place it, put over that window; no
// other program's window is touched. Windows of the test's, marked with the processes they stand for, play
// the chooser's and another program's.
TEST_F(DesktopChooser, TheChoosersOwnWindowIsMadeTransientForAndPlacedOverTheWindowThatAsked)
{
    WriteChooser("zenity", "exec sleep 60");
    const std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> connection(
        xcb_connect(m_server->Display().c_str(), nullptr), &xcb_disconnect);
    ASSERT_EQ(xcb_connection_has_error(connection.get()), 0);
    xcb_connection_t* c = connection.get();
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, 11, "_NET_WM_PID"), nullptr);
    ASSERT_NE(atom, nullptr);
    const xcb_atom_t netPid = atom->atom;
    free(atom);
    const auto mapWindowOf = [&](uint32_t pid)
    {
        const xcb_window_t window = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 50, 50, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, netPid, XCB_ATOM_CARDINAL, 32, 1, &pid);
        xcb_map_window(c, window);
        xcb_flush(c);
        return window;
    };
    const auto ownerOf = [&](xcb_window_t window)
    {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            c, xcb_get_property(c, 0, window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1), nullptr);
        const uint32_t owner = reply != nullptr && xcb_get_property_value_length(reply) == 4
                                   ? *static_cast<const uint32_t*>(xcb_get_property_value(reply))
                                   : 0;
        free(reply);
        return owner;
    };
    // The centre of the window on the root.
    const auto centreOf = [&](xcb_window_t window)
    {
        xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
        xcb_translate_coordinates_reply_t* origin = xcb_translate_coordinates_reply(
            c, xcb_translate_coordinates(c, window, screen->root, 0, 0), nullptr);
        std::pair<int, int> centre{-1, -1};
        if (geometry != nullptr && origin != nullptr)
        {
            centre = {origin->dst_x + geometry->width / 2, origin->dst_y + geometry->height / 2};
        }
        free(geometry);
        free(origin);
        return centre;
    };
    xcb_window_t other = 0;
    xcb_window_t chooser = 0;
    uint32_t owner = 0;
    RunPanel(false,
             [&]
             {
                 if (ChooserPid() == 0)
                 {
                     return false;
                 }
                 if (chooser == 0)
                 {
                     other = mapWindowOf(static_cast<uint32_t>(ChooserPid()) + 1);
                     chooser = mapWindowOf(static_cast<uint32_t>(ChooserPid()));
                 }
                 owner = ownerOf(chooser);
                 if (owner == 0 || centreOf(chooser) != centreOf(WindowId()))
                 {
                     return false;
                 }
                 Send(NSApp, "abortModal");
                 return true;
             });
    EXPECT_EQ(owner, WindowId());
    EXPECT_EQ(centreOf(chooser), centreOf(WindowId()));
    EXPECT_EQ(ownerOf(other), 0u);
    EXPECT_EQ(centreOf(other), std::make_pair(25, 25));
}

std::string Quoted(const std::string& text)
{
    return "\xE2\x80\x9C" + text + "\xE2\x80\x9D";
}

// The chooser's answer is taken as a name typed in the built-in panel is: a save adds the extension before it
// asks about replacing a file, an open refuses another type, a folder or a path the panel cannot take brings
// the chooser back (in that folder, or with the save's name proposed), and nothing is replaced unless the
// user said Replace.
TEST_F(DesktopChooser, AnAnswerKeepsThePanelsRulesAndWhereThePanelWouldStayTheChooserComesAgain)
{
    std::ofstream(Path("Kept.preset")) << "keep me";
    std::ofstream(Path("notes.txt")) << "notes";
    mkdir(Path("sub").c_str(), 0755);
    const std::string replace = Quoted("Kept.preset") + " already exists. Do you want to replace it?";
    const struct
    {
        const char* what;
        bool isOpen;
        std::vector<std::string> answers;
        std::vector<NSModalResponse> alertAnswers;
        NSInteger answer;
        std::string filename;
        std::vector<std::string> alerts;
        int runs;
        // The start path of the chooser's second run, when it came again.
        std::string again;
    } cases[] = {
        {"a new name without the extension",
         false,
         {Path("Fresh")},
         {},
         NSModalResponseOK,
         Path("Fresh.preset"),
         {},
         1,
         ""},
        {"a new name with another extension",
         false,
         {Path("Fresh.v2")},
         {},
         NSModalResponseOK,
         Path("Fresh.v2.preset"),
         {},
         1,
         ""},
        {"a new name in other letters",
         false,
         {Path("Caf\xC3\xA9")},
         {},
         NSModalResponseOK,
         Path("Caf\xC3\xA9.preset"),
         {},
         1,
         ""},
        {"an existing preset's name without the extension, replaced",
         false,
         {Path("Kept")},
         {NSAlertSecondButtonReturn},
         NSModalResponseOK,
         Path("Kept.preset"),
         {replace},
         1,
         ""},
        {"an existing preset's name, kept, then cancelled",
         false,
         {Path("Kept.preset")},
         {NSAlertFirstButtonReturn},
         NSModalResponseCancel,
         "",
         {replace},
         2,
         Path("Kept.preset")},
        {"an existing preset's name, kept, then a new one",
         false,
         {Path("Kept"), Path("Other")},
         {NSAlertFirstButtonReturn},
         NSModalResponseOK,
         Path("Other.preset"),
         {replace},
         2,
         Path("Kept.preset")},
        {"a folder, then a name in it",
         false,
         {Path("sub"), Path("sub/Inner")},
         {},
         NSModalResponseOK,
         Path("sub/Inner.preset"),
         {},
         2,
         Path("sub") + "/"},
        {"a path in a folder that does not exist",
         false,
         {Path("nowhere/Fresh"), Path("Fresh")},
         {NSAlertFirstButtonReturn},
         NSModalResponseOK,
         Path("Fresh.preset"),
         {"The folder " + Quoted(Path("nowhere")) + " does not exist."},
         2,
         Path("Fresh")},
        {"an open of another type",
         true,
         {Path("notes.txt"), Path("Kept")},
         {NSAlertFirstButtonReturn},
         NSModalResponseOK,
         Path("Kept.preset"),
         {Quoted("notes.txt") + " is not a file of the accepted types."},
         2,
         m_folder.GetPath() + "/"},
        {"an open without the extension",
         true,
         {Path("Kept")},
         {},
         NSModalResponseOK,
         Path("Kept.preset"),
         {},
         1,
         ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ZindelAppKitResetAlerts();
        ZindelAppKitScriptAlertAnswers(c.alertAnswers.data(), c.alertAnswers.size());
        WriteAnsweringChooser(c.answers);
        const SChooserTrial trial = RunPanel(c.isOpen);
        EXPECT_EQ(trial.answer, c.answer);
        EXPECT_EQ(trial.filename, c.filename);
        EXPECT_FALSE(trial.panelShown);
        EXPECT_EQ(AlertsShown(), c.alerts);
        EXPECT_EQ(ChooserRuns(), c.runs);
        if (c.runs > 1)
        {
            EXPECT_EQ(StartPathOfRun(2), c.again);
        }
    }
    EXPECT_EQ(ReadChooserFile(Path("Kept.preset")), "keep me");
}

// A panel given no folder starts where a panel of its kind last chose a file, the chooser too; the other
// kind still starts in the home folder.
TEST_F(DesktopChooser, APanelGivenNoFolderStartsWhereItsKindLastChoseAFile)
{
    mkdir(Path("home").c_str(), 0755);
    mkdir(Path("sub").c_str(), 0755);
    setenv("HOME", Path("home").c_str(), 1);
    WriteAnsweringChooser({Path("sub/Mine")});
    EXPECT_EQ(RunPanel(false, nullptr, true).filename, Path("sub/Mine.preset"));
    EXPECT_EQ(StartPathOfRun(1), Path("home") + "/");
    for (const bool isOpen : {false, true})
    {
        SCOPED_TRACE(isOpen ? "open" : "save");
        WriteAnsweringChooser({});
        RunPanel(isOpen, nullptr, true);
        EXPECT_EQ(StartPathOfRun(1), (isOpen ? Path("home") : Path("sub")) + "/");
    }
}

// The descriptors the host opens for its display are closed on exec, and the chooser holds none of the
// host's but its standard three (even one the host left open on exec), its input and errors on /dev/null.
TEST_F(DesktopChooser, TheChooserHoldsNothingOfTheHostsButItsOwnThreeDescriptors)
{
    // Without the listing's own descriptor, closed once it is done.
    const auto openDescriptors = []
    {
        std::vector<int> descriptors;
        for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        {
            descriptors.push_back(std::atoi(entry.path().filename().c_str()));
        }
        descriptors.erase(std::remove_if(descriptors.begin(), descriptors.end(),
                                         [](int fd) { return fcntl(fd, F_GETFD) < 0; }),
                          descriptors.end());
        return descriptors;
    };
    ZindelAppKitX11Disconnect();
    const std::vector<int> before = openDescriptors();
    const char* reason = nullptr;
    ASSERT_TRUE(ZindelAppKitX11Connect(m_server->Display().c_str(), &reason)) << reason;
    ASSERT_TRUE(ZindelAppKitX11ShowWindow(m_window->Window()));
    int linkDescriptors = 0;
    for (const int fd : openDescriptors())
    {
        const int flags = fcntl(fd, F_GETFD);
        if (flags >= 0 && std::find(before.begin(), before.end(), fd) == before.end())
        {
            ++linkDescriptors;
            EXPECT_NE(flags & FD_CLOEXEC, 0) << "descriptor " << fd << " of the display link is kept on exec";
        }
    }
    EXPECT_GE(linkDescriptors, 3) << "the display link's connection and wake pipe";

    int leftOpen[2] = {-1, -1};
    ASSERT_EQ(pipe(leftOpen), 0);
    // Each descriptor of the host's as "fd target".
    std::map<std::string, int> hosts;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
    {
        std::error_code error;
        const std::filesystem::path target = std::filesystem::read_symlink(entry.path(), error);
        if (!error)
        {
            hosts[target.string()] = std::atoi(entry.path().filename().c_str());
        }
    }
    WriteChooser("zenity",
                 "exec perl -e 'opendir(my $d, \"/proc/self/fd\") or exit 3; my @fds = grep { !/^\\./ } "
                 "readdir $d; closedir $d; open(my $o, \">\", \"" +
                     Path("fds") +
                     "\") or exit 3; for (@fds) { my $t = readlink(\"/proc/self/fd/$_\"); print $o "
                     "\"$_ $t\\n\" if defined $t } exit 1'");
    EXPECT_EQ(RunPanel(true).answer, NSModalResponseCancel);
    close(leftOpen[0]);
    close(leftOpen[1]);
    std::istringstream lines(ReadChooserFile(Path("fds")));
    std::map<int, std::string> chooser;
    int fd = 0;
    for (std::string target; lines >> fd >> target;)
    {
        chooser[fd] = target;
    }
    ASSERT_GE(chooser.size(), 3u) << ReadChooserFile(Path("fds"));
    EXPECT_EQ(chooser[0], "/dev/null");
    EXPECT_EQ(chooser[2], "/dev/null");
    for (const auto& [number, target] : chooser)
    {
        if (number > 2)
        {
            EXPECT_EQ(hosts.count(target), 0u)
                << "the chooser holds the host's " << target << " as " << number;
        }
    }
}

} // namespace
