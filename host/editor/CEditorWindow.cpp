// The editor's window.
#include "host/editor/CEditorWindow.h"
#include "core/serialization/CMemDataObject.h"
#include "host/editor/AppKitCalls.h"
#include "host/editor/EditorOutput.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace Zindel::Host
{

bool CEditorWindow::Make(const std::string& title, NSSize placeholder)
{
    const id allocated = ZindelSend<id>(objc_getClass("NSWindow"), Sel("alloc"));
    // A placeholder of at most 1 x 1 counts as none: the window starts at 1 x 1 and, with
    // m_growsFromCentre left false, later takes the editor's size without being recentred.
    const bool smallest = placeholder.width <= 1 && placeholder.height <= 1;
    m_window =
        ZindelSend<id>(allocated, Sel("initWithContentRect:styleMask:backing:defer:"),
                       NSRect{{0, 0}, smallest ? NSSize{1, 1} : placeholder},
                       (NSUInteger)NSBorderlessWindowMask, (NSBackingStoreType)NSBackingStoreBuffered, NO);
    if (m_window == nullptr)
    {
        return false;
    }
    // Close releases the window itself with CFRelease, so closing it must not release it as well.
    ZindelSend<void>(m_window, Sel("setReleasedWhenClosed:"), NO);
    {
        // The title is handed over autoreleased; the window keeps its own reference.
        const CAutoreleasePool pool;
        ZindelSend<void>(
            m_window, Sel("setTitle:"),
            ZindelSend<id>(objc_getClass("NSString"), Sel("stringWithUTF8String:"), title.c_str()));
    }
    ZindelSend<void>(m_window, Sel("makeKeyAndOrderFront:"), (id) nullptr);
    m_growsFromCentre = !smallest;
    return true;
}

bool CEditorWindow::Open(Audio::Plugin::IPluginGUI& gui)
{
    const id content = ZindelSend<id>(m_window, Sel("contentView"));
    // When the editor refuses the view nothing is kept: m_gui stays null, so Close and ShowsSkin
    // leave the editor alone.
    if (!gui.Open(content))
    {
        return false;
    }
    m_gui = &gui;
    const Core::C2DSize size = gui.GetSize();
    PrintLine("skin", ShowsSkin() ? "loaded" : "not loaded");
    // An editor without a size yet leaves the window at its made size; the connection below
    // resizes it once the editor has one.
    if (size.width > 0 && size.height > 0)
    {
        TakeEditorSize(size);
    }
    gui.Show(true);
    PrintLine("editor", std::to_string(size.width) + " x " + std::to_string(size.height));
    // Connected after the first resize, so the follower handles only later changes; Close
    // disconnects it before closing the editor.
    gui.GetSizeChangedEvent().Connect(m_sizeFollower);
    return true;
}

void CEditorWindow::Close()
{
    if (m_gui != nullptr)
    {
        m_gui->GetSizeChangedEvent().Disconnect(m_sizeFollower);
        m_gui->Close();
        m_gui = nullptr;
    }
    if (m_window != nullptr)
    {
        ZindelSend<void>(m_window, Sel("close"));
        // Balances the alloc in Make; the window outlives close because it is not released when
        // closed.
        CFRelease(m_window);
        m_window = nullptr;
    }
}

std::string CEditorWindow::TitleOf(id window) const
{
    if (window == m_window)
    {
        return "editor";
    }
    const std::string title = Utf8(ZindelSend<id>(window, Sel("title")));
    return title.empty() ? "untitled" : title;
}

bool CEditorWindow::ShowsSkin() const
{
    if (m_gui == nullptr)
    {
        return false;
    }
    const Core::C2DSize size = m_gui->GetSize();
    const auto view = static_cast<id>(m_gui->GetSystemHandle());
    if (size.width <= 0 || size.height <= 0 || view == nullptr)
    {
        return false;
    }
    const CAutoreleasePool pool;
    // A view with no subviews counts as showing no skin, even when the editor reports a size.
    return ZindelSend<NSUInteger>(ZindelSend<id>(view, Sel("subviews")), Sel("count")) > 0;
}

void CEditorWindow::TakeEditorSize(const Core::C2DSize& size)
{
    const NSRect before = ZindelSend<NSRect>(m_window, Sel("frame"));
    ZindelSend<void>(m_window, Sel("setContentSize:"),
                     NSSize{static_cast<CGFloat>(size.width), static_cast<CGFloat>(size.height)});
    if (m_growsFromCentre)
    {
        // Where the placeholder stood, as the window manager placed it: the editor takes the same centre,
        // on the screen.
        m_growsFromCentre = false;
        const NSRect after = ZindelSend<NSRect>(m_window, Sel("frame"));
        const NSRect screen =
            ZindelSend<NSRect>(ZindelSend<id>(objc_getClass("NSScreen"), Sel("mainScreen")), Sel("frame"));
        const auto within = [](CGFloat value, CGFloat low, CGFloat high)
        { return std::max(low, std::min(value, high)); };
        // Example: a placeholder at x = 100, 400 wide, growing to 600 wide gives floor(100 + (400
        // - 600) / 2) = 0, then clamped so the whole frame stays within the main screen.
        const NSPoint origin{
            within(std::floor(before.origin.x + (before.size.width - after.size.width) / 2), screen.origin.x,
                   screen.origin.x + screen.size.width - after.size.width),
            within(std::floor(before.origin.y + (before.size.height - after.size.height) / 2),
                   screen.origin.y, screen.origin.y + screen.size.height - after.size.height)};
        ZindelSend<void>(m_window, Sel("setFrameOrigin:"), origin);
    }
    m_gui->SetBounds(0, 0, static_cast<int>(size.width), static_cast<int>(size.height));
}

std::string CEditorWindow::DescribeSkin() const
{
    // The editor's section of the plug-in state says which skin it was asked to show.
    Serialization::CMemDataObject state;
    if (m_gui != nullptr)
    {
        m_gui->Serialize(state);
    }
    bool global = true;
    char* file = nullptr;
    // A missing entry, or useDefault true, reads as the global skin; without an editor the state
    // is empty and has no entries.
    if (!state.ReadBool("useDefault", global) || global || !state.ReadString("skinFile", file))
    {
        return "the global skin";
    }
    // The string ReadString hands back belongs to this function and is freed as an array.
    const std::unique_ptr<char[]> owned(file);
    return "the skin \"" + std::string(file) + "\"";
}

void CEditorWindow::FollowEditorSize()
{
    const Core::C2DSize size = m_gui->GetSize();
    const NSSize shown = ContentSize(m_window);
    // A non-positive size, or one the content already has, is ignored, so repeated notices neither
    // resize nor print.
    if (size.width <= 0 || size.height <= 0 || (shown.width == size.width && shown.height == size.height))
    {
        return;
    }
    TakeEditorSize(size);
    PrintLine("editor", "resized to " + std::to_string(size.width) + " x " + std::to_string(size.height));
}

} // namespace Zindel::Host
