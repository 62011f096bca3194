// Whether the gui command may go on: a failure told inside a modal run, a signal or the time limit.
#pragma once

#include "host/editor/CGuiWatchdog.h"
#include "host/editor/CommandResult.h"

#include <string>

namespace Zindel::Host
{

class CEditorStatus
{
public:
    // `picture` and `state` are the files the command is asked to write (empty for none), told when it stops.
    CEditorStatus(CGuiWatchdog& watchdog, std::string picture, std::string state)
        : m_watchdog(watchdog), m_picture(std::move(picture)), m_state(std::move(state))
    {
    }

    // Not done once a step inside a modal run failed, a signal came or the time is up; the reason is told
    // once. Once the editor's window is on the X display, a signal or the time limit is the window's end
    // and fails nothing.
    int Failure();
    // The work of the moment is to stop: a failure, or the end of the editor's window on the X display.
    bool MustStop() { return Failure() != kExitDone || IsWindowEnded(); }
    // The failure as it was last told, without looking at the watchdog.
    int Told() const { return m_failure; }
    void SetFailure(int code) { m_failure = code; }

    // The editor's window is on the X display: from then on its end (closed, the display gone, a signal,
    // the time limit) ends the command normally, whatever step it comes in.
    bool IsWindowShown() const { return m_windowShown; }
    void MarkWindowShown() { m_windowShown = true; }
    // The user closed the window or the display went away.
    void MarkWindowClosed() { m_windowClosed = true; }
    // Ended and not yet served to its end.
    bool IsWindowEnded() const
    {
        return m_windowShown && !m_windowDone && (m_windowClosed || m_watchdog.ShouldStop());
    }

    // The editor's window on the X display was served to its end: a stop then ends no step.
    bool IsWindowDone() const { return m_windowDone; }
    void MarkWindowDone() { m_windowDone = true; }

    CGuiWatchdog& Watchdog() { return m_watchdog; }

private:
    CGuiWatchdog& m_watchdog;
    const std::string m_picture;
    const std::string m_state;
    int m_failure = kExitDone;
    bool m_windowShown = false;
    bool m_windowClosed = false;
    bool m_windowDone = false;
};

} // namespace Zindel::Host
