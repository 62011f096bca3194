// The editor's GUI loop as the gui command runs it: the thread's run loop pumped until it settles, for a
// time, or until a window's picture stands still, in the mode of the innermost modal run.
#pragma once

#include "host/editor/CEditorStatus.h"
#include "platform/AppKit/AppKit.h"
#include "platform/CoreFoundation/CFRunLoop.h"

#include <cstddef>

namespace Zindel::Host
{

class CGuiLoop
{
public:
    explicit CGuiLoop(CEditorStatus& status) : m_status(status) {}

    // A dialog's modal run is driven from here on, until its Leave: the loop runs in the modal mode.
    void EnterDialog();
    void LeaveDialog();
    // The run-loop mode of the innermost run: a modal one while a dialog is driven.
    CFStringRef Mode() const;

    // Runs the thread's ready performs and due timers until none is left; false (with the failure set)
    // when the loop was still busy at the watchdog's time or the command must stop.
    bool PumpUntilIdle();
    // The GUI loop for `ms` of real time, then one display of every window. Between performs and timers
    // the thread sleeps until the next one is due, or until the watchdog stops the run.
    bool RunFor(double ms);
    // RunFor as a step: done, or the failure.
    int Wait(double ms);
    // One refresh of the editor's timers: done, or the failure.
    int Settle();
    // Runs the GUI loop until the window's picture stands still for a few refreshes, or for at most a few
    // seconds: an editor that never rests is pictured as it is then.
    bool SettlePicture(id window);

private:
    CEditorStatus& m_status;
    // Dialogs being driven, and driven so far.
    size_t m_dialogDepth = 0;
    size_t m_dialogsDriven = 0;
};

} // namespace Zindel::Host
