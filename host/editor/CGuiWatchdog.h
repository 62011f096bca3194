// The gui command's guard against running for ever: its own time limit, and SIGINT and SIGTERM, both of
// which end a modal run that waits and then the command, or the process itself when the command does not
// come back in time.
#pragma once

#include <mutex>
#include <string>
#include <thread>

namespace Zindel::Host
{

class CGuiWatchdog
{
public:
    // Starts watching: from now on SIGINT and SIGTERM (after the handler installed before, which it
    // keeps) and the end of `seconds` stop the main thread's run loop and its modal runs. Once told to
    // stop, the command has `timeToComeBack` seconds before the process is ended without it: a fraction of
    // a second by default (0 too), longer for a command whose way back does work that ends on its own but
    // takes its time, such as a window's end that saves the state after the dialogs open there wound up.
    explicit CGuiWatchdog(double seconds, double timeToComeBack = 0);
    CGuiWatchdog(const CGuiWatchdog&) = delete;
    CGuiWatchdog& operator=(const CGuiWatchdog&) = delete;
    // Stops watching; the signal handlers stay installed.
    ~CGuiWatchdog();

    // The one-line reason to stop, empty while the command may go on.
    std::string GetStopReason() const;
    bool ShouldStop() const;

    // The file being written under a temporary name at the moment: removed when the process must be ended
    // without the command's help. Empty for none.
    void SetPendingFile(const std::string& path);
    // The command has told why it stops: the process, if it must be ended, ends without a second line.
    void MarkReported();

private:
    void Watch();
    // Ends the modal runs and makes the main run loop return, from the watching thread.
    static void WakeMainThread();
    void ExitNow(const std::string& reason);

    const double m_seconds;
    mutable std::mutex m_lock;
    bool m_over = false;
    bool m_timedOut = false;
    bool m_reported = false;
    const double m_timeToComeBack;
    std::string m_pendingFile;
    std::thread m_thread;
};

} // namespace Zindel::Host
