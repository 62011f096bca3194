// The editor's window.
#include "host/editor/CEditorWindow.h"
#include "host/editor/AppKitCalls.h"
#include "host/editor/EditorOutput.h"

namespace Zindel::Host
{

bool CEditorWindow::Make(const std::string& title)
{
    const id allocated = ZindelSend<id>(objc_getClass("NSWindow"), Sel("alloc"));
    m_window =
        ZindelSend<id>(allocated, Sel("initWithContentRect:styleMask:backing:defer:"), NSRect{{0, 0}, {1, 1}},
                       (NSUInteger)NSBorderlessWindowMask, (NSBackingStoreType)NSBackingStoreBuffered, NO);
    if (m_window == nullptr)
    {
        return false;
    }
    ZindelSend<void>(m_window, Sel("setReleasedWhenClosed:"), NO);
    {
        // The title is handed over autoreleased; the window keeps its own reference.
        const CAutoreleasePool pool;
        ZindelSend<void>(
            m_window, Sel("setTitle:"),
            ZindelSend<id>(objc_getClass("NSString"), Sel("stringWithUTF8String:"), title.c_str()));
    }
    ZindelSend<void>(m_window, Sel("makeKeyAndOrderFront:"), (id) nullptr);
    return true;
}

bool CEditorWindow::Open(Audio::Plugin::IPluginGUI& gui)
{
    const id content = ZindelSend<id>(m_window, Sel("contentView"));
    if (!gui.Open(content))
    {
        return false;
    }
    m_gui = &gui;
    const Core::C2DSize size = gui.GetSize();
    PrintLine("skin", SkinShown() ? "loaded" : "not loaded");
    if (size.width > 0 && size.height > 0)
    {
        ZindelSend<void>(m_window, Sel("setContentSize:"),
                         NSSize{static_cast<CGFloat>(size.width), static_cast<CGFloat>(size.height)});
        gui.SetBounds(0, 0, size.width, size.height);
    }
    gui.Show(true);
    PrintLine("editor", std::to_string(size.width) + " x " + std::to_string(size.height));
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

bool CEditorWindow::SkinShown() const
{
    const Core::C2DSize size = m_gui->GetSize();
    const auto view = static_cast<id>(m_gui->GetSystemHandle());
    if (size.width <= 0 || size.height <= 0 || view == nullptr)
    {
        return false;
    }
    const CAutoreleasePool pool;
    return ZindelSend<NSUInteger>(ZindelSend<id>(view, Sel("subviews")), Sel("count")) > 0;
}

void CEditorWindow::FollowEditorSize()
{
    const Core::C2DSize size = m_gui->GetSize();
    const NSSize shown = ContentSize(m_window);
    if (size.width <= 0 || size.height <= 0 || (shown.width == size.width && shown.height == size.height))
    {
        return;
    }
    ZindelSend<void>(m_window, Sel("setContentSize:"),
                     NSSize{static_cast<CGFloat>(size.width), static_cast<CGFloat>(size.height)});
    m_gui->SetBounds(0, 0, size.width, size.height);
    PrintLine("editor", "resized to " + std::to_string(size.width) + " x " + std::to_string(size.height));
}

} // namespace Zindel::Host
