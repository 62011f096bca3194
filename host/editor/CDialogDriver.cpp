// The gui command's dialog driver.
#include "host/editor/CDialogDriver.h"
#include "host/editor/AppKitCalls.h"
#include "host/editor/DialogControls.h"
#include "host/editor/EditorOutput.h"
#include "platform/AppKit/ZindelAppKitHooks.h"
#include "platform/CoreFoundation/CFRunLoop.h"

namespace Zindel::Host
{

void CDialogDriver::Drive(id window, NSUInteger pass)
{
    if (m_parts.status.Failure() != kExitDone)
    {
        AbortModal();
        return;
    }
    if (pass == 0)
    {
        ZindelAppKitDisplayWindows();
        m_parts.pictures.CaptureWindows();
    }
    if (ZindelSend<id>(NSApp, Sel("modalWindow")) != window)
    {
        return;
    }
    if (pass != 0)
    {
        // A window driven here has been closed by its script; a run that goes on after it would wait
        // for ever.
        AbortModal();
        return;
    }
    const std::string title = m_parts.editor.TitleOf(window);
    if (!IsOpen(window))
    {
        PrintLine("dialog", "\"" + title + "\" closed while it was made");
        AbortModal();
        return;
    }
    // What led here first: the menu that opened the dialog.
    m_parts.report.ReportDialogs();
    PrintLine("dialog", "\"" + title + "\" shown, " + SizeText(ContentSize(window)));
    CFRetain(window);
    m_dialogs.push_back(window);
    m_parts.loop.EnterDialog();
    bool stepped = false;
    if (m_parts.loop.PumpUntilIdle())
    {
        ZindelAppKitDisplayWindows();
        m_parts.pictures.CaptureWindows();
        ListControls(window);
    }
    while (m_parts.status.Failure() == kExitDone && IsOpen(window))
    {
        if (m_parts.script.IsOver())
        {
            if (stepped)
            {
                m_parts.pictures.WriteWindow(window);
            }
            PrintLine("dialog", "\"" + title + "\" still open at the end of the script: cancelled");
            ZindelSend<void>(window, Sel("close"));
            break;
        }
        const SGuiStep& step = m_parts.script.Take();
        if (step.kind == EGuiStep::Dialog && stepped)
        {
            // As it looked when the script answered it.
            m_parts.pictures.WriteWindow(window);
        }
        if (const int code = m_parts.script.RunStep(step, Innermost()); code != kExitDone)
        {
            m_parts.status.SetFailure(code);
            break;
        }
        stepped = true;
        if (!m_parts.loop.PumpUntilIdle())
        {
            break;
        }
        ZindelAppKitDisplayWindows();
        m_parts.report.ReportDialogs();
        m_parts.pictures.CaptureWindows();
        if (!IsOpen(window))
        {
            PrintLine("dialog", "\"" + title + "\" closed by " + step.option);
        }
        else if (step.kind == EGuiStep::Dialog)
        {
            ListControls(window);
        }
    }
    if (IsOpen(window))
    {
        ZindelSend<void>(window, Sel("close"));
    }
    m_dialogs.pop_back();
    m_parts.loop.LeaveDialog();
    CFRelease(window);
    // Makes the run look at its state again: a run that the closing did not stop comes back to the
    // hook, which ends it.
    ZindelCFRunLoopPerform(
        CFRunLoopGetCurrent(), ModalMode(), [](void*) {}, [](void*) {}, nullptr);
}

void CDialogDriver::ListControls(id window) const
{
    if (m_listControls)
    {
        ListDialogControls(window);
    }
}

} // namespace Zindel::Host
