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
    // once.
    int Failure();
    // The failure as it was last told, without looking at the watchdog.
    int Told() const { return m_failure; }
    void SetFailure(int code) { m_failure = code; }

    // The editor's window on the X display was served to its end: a stop then ends no step.
    bool IsWindowDone() const { return m_windowDone; }
    void MarkWindowDone() { m_windowDone = true; }

    CGuiWatchdog& Watchdog() { return m_watchdog; }

private:
    CGuiWatchdog& m_watchdog;
    const std::string m_picture;
    const std::string m_state;
    int m_failure = kExitDone;
    bool m_windowDone = false;
};

} // namespace Zindel::Host
