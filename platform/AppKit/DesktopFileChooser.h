// The desktop's own file chooser, when one is installed, for panels shown on an X display: a process of its
// own that runs beside the editor, attached to the window that asked.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Zindel::Platform::AppKit
{

struct SDesktopChooserRequest
{
    bool isOpen = true;
    // The panel's title; empty gives the panel's own ("Open" or "Save").
    std::string title;
    // The folder to start in and the name proposed.
    std::string folder;
    std::string file;
    // Extensions without the dot; none: any file.
    std::vector<std::string> types;
    // The X window the chooser stands over, modal to it; 0 for none.
    uint32_t parentWindow = 0;
};

struct SDesktopChoice
{
    // The chosen path; nothing when the user cancelled.
    std::optional<std::string> path;
};

// The chooser's program: the first of "zenity" and "kdialog" that PATH holds as an executable file. Nothing
// when none does, or when ZINDEL_FILE_CHOOSER is "builtin".
struct SDesktopChooserProgram
{
    std::string path;
    bool isZenity = false;
};
std::optional<SDesktopChooserProgram> FindDesktopChooser();

// The chooser's program and its arguments (without the program's name) for the request.
struct SDesktopChooserCommand
{
    std::string program;
    std::vector<std::string> arguments;
};
SDesktopChooserCommand DesktopChooserCommand(const SDesktopChooserProgram& program,
                                             const SDesktopChooserRequest& request);

// One run of a chooser's process, in a process group of its own, its error output discarded and its standard
// output read as its answer; it holds no descriptor of the host's but those three, and it is killed when the
// thread that started it ends (the main thread: with the host, however the host ends). Start and Stop may
// come from one thread while another waits in Wait.
class CDesktopChooserProcess
{
public:
    CDesktopChooserProcess() = default;
    CDesktopChooserProcess(const CDesktopChooserProcess&) = delete;
    CDesktopChooserProcess& operator=(const CDesktopChooserProcess&) = delete;
    // Ends a process still running (Stop) and reaps it.
    ~CDesktopChooserProcess();

    // False when it could not be started (no pipe, no such program, not executable).
    bool Start(const SDesktopChooserCommand& command);
    // Reads the answer until the chooser closes its output, and reaps it; a chooser that closes its output
    // and goes on, or writes more than a path can be, is ended, and one that exited while something it
    // started holds its output answers with what it wrote within a second. A choice (exit 0 and one absolute
    // path on one line) or a cancel (exit 1); nothing when it failed otherwise, was killed, answered with
    // anything else, or Stop was called. Once.
    std::optional<SDesktopChoice> Wait();
    // The chooser's process; -1 before Start.
    pid_t Pid() const { return m_pid; }
    // Makes Wait end soon: the chooser's process group is ended. From any thread, any number of times.
    void Stop();

private:
    // Whether the chooser exits within the time; false when Stop came first and `honourStop`.
    bool WaitForExit(int milliseconds, bool honourStop);
    // Sends the signal to the chooser's process group and to the chooser, wherever it is.
    void Signal(int number) const;
    // Ends the process group and reaps the chooser; -1 for its status.
    int EndAndReap();

    pid_t m_pid = -1;
    bool m_reaped = false;
    int m_output = -1;
    // Readable once the chooser has exited; -1 where the kernel offers no such descriptor.
    int m_exitFd = -1;
    // Written by Stop, read by Wait.
    int m_stopPipe[2] = {-1, -1};
};

// Shows the desktop's chooser for the request on the main thread while a window is shown on an X display,
// attached and modal to the window in front, as a modal run that keeps the run loop serving the display:
// the windows go on drawing and answering, and input to them waits. The menu that led here is gone from the
// screen first. A run aborted meanwhile (the editor's window closed, the process told to stop) ends the
// chooser and is a cancel. Nothing when no chooser is to be used, or when it fails or cannot answer
// (CDesktopChooserProcess::Wait): the caller then shows its own panel.
std::optional<SDesktopChoice> RunDesktopFileChooser(SDesktopChooserRequest request);

// What the X display link offers the chooser's run: the X window of the window in front that a dialog
// stands over (the innermost modal dialog's, else the key window's when it is a dialog or the editor's
// window, else the editor's window), 0 while nothing is shown; the windows displayed and brought to the
// server now.
uint32_t X11DialogOwnerWindow();
void X11PresentNow();
// While the chooser's process runs, its top-level windows that stand for no window are made transient for
// `owner`: the windows mapped are watched from before the chooser starts (an owner of 0 stops that), and
// those of its process, once it is known, are attached.
void X11WatchChooserWindows(uint32_t owner);
void X11SetChooserPid(pid_t pid);

} // namespace Zindel::Platform::AppKit
