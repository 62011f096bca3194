// The editor's window on the X display.
#include "host/editor/CWindowServer.h"
#include "host/editor/AppKitCalls.h"
#include "host/editor/EditorOutput.h"
#include "host/editor/GuiRequest.h"
#include "platform/AppKit/ZindelAppKitHooks.h"
#include "platform/AppKit/ZindelAppKitX11.h"
#include "platform/CoreFoundation/CFRunLoop.h"

#include <csignal>

namespace Zindel::Host
{

int CWindowServer::ConnectDisplay()
{
    // The X server may go away while a request is on its way to it: the write must then fail, and the
    // display be told lost, rather than end the host by SIGPIPE before it writes its state and its line.
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, nullptr);
    const char* reason = nullptr;
    if (!ZindelAppKitX11Connect(nullptr, &reason))
    {
        return Fail(reason);
    }
    return kExitDone;
}

void CWindowServer::OnWindowHook(id window, void* self)
{
    auto& server = *static_cast<CWindowServer*>(self);
    (window == nullptr ? server.m_displayLost : server.m_windowClosed) = true;
    server.m_status.MarkWindowClosed();
    server.EndServing();
}

void CWindowServer::EndServing()
{
    if (ZindelSend<id>(NSApp, Sel("modalWindow")) != nullptr)
    {
        // Every dialog open ends, a panel opened from another and its question included.
        ZindelAppKitAbortModalRuns();
        ZindelCFRunLoopPerform(
            CFRunLoopGetCurrent(), kCFRunLoopDefaultMode,
            [](void* self)
            {
                if (!static_cast<CWindowServer*>(self)->m_status.IsWindowDone())
                {
                    CFRunLoopStop(CFRunLoopGetCurrent());
                }
            },
            [](void*) {}, this);
    }
    CFRunLoopStop(CFRunLoopGetCurrent());
}

int CWindowServer::Show()
{
    ZindelAppKitX11SetHook(&CWindowServer::OnWindowHook, this);
    if (!ZindelAppKitX11ShowWindow(m_editor.Window()))
    {
        ZindelAppKitX11SetHook(nullptr, nullptr);
        return Fail("the X display went away");
    }
    m_serving = true;
    m_status.MarkWindowShown();
    return kExitDone;
}

bool CWindowServer::HasEnded() const
{
    return m_windowClosed || m_displayLost || m_status.Watchdog().ShouldStop();
}

int CWindowServer::Serve()
{
    CGuiWatchdog& watchdog = m_status.Watchdog();
    if (!HasEnded())
    {
        PrintLine("window", "shown on the X display");
    }
    while (!HasEnded())
    {
        TellEmptyEditor();
        // One perform at a time (an X event, a posted action), so that what the user answered and an
        // editor left empty are told as they happen.
        CFRunLoopRunInMode(kCFRunLoopDefaultMode, kNoTimeLimit, true);
        m_report.ReportDialogs();
    }
    m_serving = false;
    ZindelAppKitX11SetHook(nullptr, nullptr);
    m_status.MarkWindowDone();
    if (m_displayLost)
    {
        m_windowEnd = Fail("the X display went away");
    }
    else if (m_windowClosed)
    {
        PrintLine("window", "closed");
    }
    else
    {
        watchdog.MarkReported();
        PrintLine("window", watchdog.GetStopReason());
    }
    ZindelAppKitX11Disconnect();
    return kExitDone;
}

void CWindowServer::TellEmptyEditor()
{
    const bool empty = !m_editor.ShowsSkin();
    if (empty && !m_toldEmpty)
    {
        Warn("the editor is empty: " + m_editor.DescribeSkin() +
             " did not load; opening the editor again with the saved state (--save-state, then "
             "--load-state) offers another");
    }
    m_toldEmpty = empty;
}

void CWindowServer::WaitForUser(id window, NSUInteger pass)
{
    if (m_windowClosed || m_displayLost || m_status.Watchdog().ShouldStop())
    {
        EndServing();
        return;
    }
    if (pass != 0)
    {
        return;
    }
    m_report.ReportDialogs();
    ZindelAppKitDisplayWindows();
    m_pictures.CaptureWindows();
    if (ZindelSend<id>(NSApp, Sel("modalWindow")) == window && window != nullptr)
    {
        // A run whose window is not on the screen waits for the desktop's file chooser, a program of its own.
        PrintLine("dialog", "\"" + m_editor.TitleOf(window) + "\" waits for the user" +
                                (IsOpen(window) ? ", " + SizeText(ContentSize(window))
                                                : std::string(" in the desktop's file chooser")));
    }
}

} // namespace Zindel::Host
