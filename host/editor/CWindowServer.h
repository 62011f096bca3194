// The editor's window on the X display with --window: shown before the editor opens in it and served until
// a person closes it, the display goes or a signal comes; meanwhile the menus, dialogs, alerts and file
// panels it opens, those of the opening included, wait for the person's input on their own X windows.
#pragma once

#include "host/editor/CDialogReport.h"
#include "host/editor/CEditorStatus.h"
#include "host/editor/CEditorWindow.h"
#include "host/editor/CPictureWriter.h"
#include "platform/AppKit/AppKit.h"

namespace Zindel::Host
{

class CWindowServer
{
public:
    CWindowServer(const CEditorWindow& editor, CEditorStatus& status, CPictureWriter& pictures,
                  CDialogReport& report)
        : m_editor(editor), m_status(status), m_pictures(pictures), m_report(report)
    {
    }

    // The X display is reached before anything else, so that a missing one is told at once: done, or the
    // failure.
    int ConnectDisplay();
    // Shows the editor's window on the display before the editor opens in it, so that what the opening
    // asks (a skin that does not load, the skin's file panel) waits for the user there as everything
    // later does. Done, or the failure when the window cannot be shown.
    int Show();
    // Serves the shown window to its end. Done (the window's end, even by a signal and even while the
    // editor opened, is the command's normal end: it goes on to write what it was asked to); the window's
    // own end is then in WindowEnd.
    int Serve();
    int WindowEnd() const { return m_windowEnd; }

    // The editor's window is being served: modal runs wait for the user's input.
    bool IsServing() const { return m_serving; }
    // A pass of a modal run while the window is served: a dialog, an alert, a file panel or a menu waits
    // for the user's input; it is only told (after what the user answered before it), and pictured when
    // asked. The window's end ends it.
    void WaitForUser(id window, NSUInteger pass);

private:
    static void OnWindowHook(id window, void* self);
    // The window's run ends: a modal run that waits for the user meanwhile (a menu, a dialog, and the runs
    // around it, each at its next pass) is aborted, and the window's own run stops once it is back.
    void EndServing();
    bool HasEnded() const;
    // An editor left without a skin (a preset whose skin does not load leaves it so until it opens again)
    // is told once on stderr, with the skin and the way out.
    void TellEmptyEditor();

    const CEditorWindow& m_editor;
    CEditorStatus& m_status;
    CPictureWriter& m_pictures;
    CDialogReport& m_report;
    // How the X window ended, and what the command then returns.
    bool m_windowClosed = false;
    bool m_displayLost = false;
    int m_windowEnd = kExitDone;
    bool m_serving = false;
    bool m_toldEmpty = false;
};

} // namespace Zindel::Host
