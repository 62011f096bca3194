// The gui command's pictures: what a window shows written to a PNG file, the editor's with the tooltip it
// shows, and with --windows every window that comes in front, once, numbered in order.
#pragma once

#include "host/editor/CEditorStatus.h"
#include "host/editor/CEditorWindow.h"
#include "platform/AppKit/AppKit.h"

#include <string>
#include <vector>

namespace Zindel::Host
{

class CPictureWriter
{
public:
    // `windowsFolder` receives a picture of each window shown; empty for none.
    CPictureWriter(const CEditorWindow& editor, std::string windowsFolder, CEditorStatus& status)
        : m_editor(editor), m_windowsFolder(std::move(windowsFolder)), m_status(status)
    {
    }

    // Written under a temporary name and renamed, so that an interruption never leaves half a picture.
    // With `tooltip`, a tooltip that the window shows is drawn over it where it lies on the window.
    bool WritePicture(const std::string& path, id window, bool tooltip = false);
    // One more picture for --windows, numbered in the order written.
    void WriteWindow(id window);
    // Each window that came in front since the last look is written once, the earliest first.
    void CaptureWindows();

private:
    const CEditorWindow& m_editor;
    const std::string m_windowsFolder;
    CEditorStatus& m_status;
    std::vector<id> m_seenWindows;
    unsigned m_windowsWritten = 0;
};

} // namespace Zindel::Host
