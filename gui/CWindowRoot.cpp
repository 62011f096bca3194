// The window root: stored state, events, title, content widget, and the native window operations.
#include "gui/CWindowRoot.h"

#include "gui/CWidgetRoot.h"
#include "gui/Opacity.h"
#include "gui/osx/OSXGUIUtils.h"
#include "platform/objc/message.h"

namespace Zindel::GUI
{

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;

// Keeps a window's state in members, mirrors it to the native window once one exists, and fires
// the changed events only on real changes. It also holds the content widget through a TOwnership
// and follows it with two commands bound here: one to OnContentSizeChanged on the content's
// size-changed event, the other to OnContentDestroyed on its destroyed event when the content is a
// CWidgetRoot. HoldContentWidget disconnects before replacing the content and reconnects
// afterwards, and the destructor disconnects before releasing it.
CWindowRoot::CWindowRoot()
    : m_contentSizeCommand(*this, &CWindowRoot::OnContentSizeChanged),
      m_contentDestroyedCommand(*this, &CWindowRoot::OnContentDestroyed)
{
}

bool CWindowRoot::IsEnabled() const
{
    return m_enabled;
}

Core::IEventProvider& CWindowRoot::GetEnabledChangedEvent()
{
    return m_enabledChangedEvent;
}

void CWindowRoot::SetEnabled(bool enabled)
{
    if (enabled == m_enabled)
    {
        return;
    }
    m_enabled = enabled;
    const id window = OSXGUIUtils::AsNSWindow(m_handle);
    const SEL setEnabled = sel_registerName("setEnabled:");
    // Only a window that answers respondsToSelector: for setEnabled: gets the message; for any
    // other window only the stored flag changes, and the event still fires.
    if (ZindelSend<BOOL>(window, sel_registerName("respondsToSelector:"), setEnabled) == YES)
    {
        ZindelSend<void>(window, setEnabled, (BOOL)(enabled ? YES : NO));
    }
    m_enabledChangedEvent.Notify();
}

void* CWindowRoot::GetSystemWindow() const
{
    return OSXGUIUtils::GetParentWindow(m_handle);
}

void CWindowRoot::Show(bool show)
{
    if (show == m_visible)
    {
        return;
    }
    m_visible = show;
    if (m_handle != nullptr)
    {
        OSXGUIUtils::ShowWindow(m_handle, show);
    }
    m_visibleChangedEvent.Notify();
}

bool CWindowRoot::IsVisible() const
{
    return m_visible;
}

bool CWindowRoot::IsShown() const
{
    return OSXGUIUtils::IsWindowVisible(m_handle);
}

Core::IEventProvider& CWindowRoot::GetVisibleChangedEvent()
{
    return m_visibleChangedEvent;
}

void CWindowRoot::SetPosition(const C2DPoint& position)
{
    m_position = position;
    // GetPosition overwrites m_position from the native window, so the requested value is stored
    // again afterwards; the window is moved only when it differs.
    if (m_handle != nullptr && GetPosition() != position)
    {
        OSXGUIUtils::SetWindowPosition(m_handle, position);
    }
    m_position = position;
}

void CWindowRoot::Move(const C2DPoint& delta)
{
    if (m_handle != nullptr)
    {
        OSXGUIUtils::MoveWindowBy(m_handle, delta);
        return;
    }
    m_position += delta;
}

C2DPoint CWindowRoot::GetPosition() const
{
    if (m_handle != nullptr)
    {
        // The window's own (0, 0) is its frame's top-left corner.
        C2DPoint topLeft;
        OSXGUIUtils::WindowToScreen(m_handle, topLeft);
        m_position = topLeft;
    }
    return m_position;
}

void CWindowRoot::BringToFront()
{
    OSXGUIUtils::MakeKeyAndOrderFront(m_handle);
}

bool CWindowRoot::IsTransparent() const
{
    return m_handle == nullptr || !OSXGUIUtils::IsWindowOpaque(m_handle);
}

void CWindowRoot::SetFocus(bool focus)
{
    if (m_handle == nullptr)
    {
        return;
    }
    if (focus)
    {
        OSXGUIUtils::MakeKeyWindow(m_handle);
        return;
    }
    if (HasFocus())
    {
        ZindelSend<void>(OSXGUIUtils::AsNSWindow(m_handle), sel_registerName("resignKeyWindow"));
    }
}

bool CWindowRoot::HasFocus() const
{
    return OSXGUIUtils::IsKeyWindow(m_handle);
}

Core::IEventProvider& CWindowRoot::GetFocusChangedEvent()
{
    return m_focusChangedEvent;
}

void CWindowRoot::SetOpacity(float opacity)
{
    // Unlike a widget, the window passes the clamped value on to the native window's alpha.
    const float clamped = ClampOpacity(opacity, m_opacity);
    if (clamped == m_opacity)
    {
        return;
    }
    m_opacity = clamped;
    if (m_handle != nullptr)
    {
        OSXGUIUtils::SetWindowAlpha(m_handle, clamped);
    }
    m_opacityChangedEvent.Notify();
}

float CWindowRoot::GetOpacity() const
{
    return m_opacity;
}

Core::IEventProvider& CWindowRoot::GetOpacityChangedEvent()
{
    return m_opacityChangedEvent;
}

Core::TArgEventProvider<const IEvent&>& CWindowRoot::GetEventProvider()
{
    return m_eventProvider;
}

void* CWindowRoot::GetSystemHandle() const
{
    return m_handle;
}

void CWindowRoot::BringToTopLevel()
{
    OSXGUIUtils::BringWindowToTopLevel(m_handle);
}

void CWindowRoot::SetTitle(const char* title)
{
    // The text is copied into m_title, so the caller's buffer need not outlive the call.
    m_title = title != nullptr ? title : "";
    if (m_handle != nullptr)
    {
        OSXGUIUtils::SetWindowTitle(m_handle, m_title.GetCString());
    }
}

const char* CWindowRoot::GetTitle() const
{
    if (m_handle != nullptr)
    {
        // The native title is read into m_title, so a title the native window changed itself is
        // returned; the pointer refers to m_title's buffer.
        OSXGUIUtils::GetWindowTitle(m_handle, m_title);
    }
    return m_title.GetCString();
}

CDefaultButtonManager& CWindowRoot::GetDefaultButtonManager()
{
    return m_defaultButtonManager;
}

void CWindowRoot::SetCloseOnEscape(bool close)
{
    m_closeOnEscape = close;
}

void CWindowRoot::SetSize(const C2DSize& size)
{
    m_size = size;
    // GetSize overwrites m_size with the native size, so the requested size is stored again after
    // the comparison.
    if (m_handle != nullptr && GetSize() != size)
    {
        OSXGUIUtils::SetWindowSize(m_handle, size);
    }
    m_size = size;
}

C2DSize CWindowRoot::GetSize() const
{
    if (m_handle == nullptr)
    {
        // m_size is left untouched here, so GetStoredSize still gives the size the window will be
        // created with.
        return C2DSize();
    }
    m_size = OSXGUIUtils::GetWindowSize(m_handle);
    return m_size;
}

Core::IEventProvider& CWindowRoot::GetSizeChangedEvent()
{
    return m_sizeChangedEvent;
}

void CWindowRoot::DestroySystemObject()
{
    if (m_handle == nullptr)
    {
        return;
    }
    // Closing may free the native window, so the handle is not kept past it.
    void* const window = m_handle;
    // Clearing the handle first means that methods called while the window closes see
    // HasSystemObject as false.
    m_handle = nullptr;
    OSXGUIUtils::CloseWindow(window);
}

Core::IEventProvider& CWindowRoot::GetSystemObjectDestroyedEvent()
{
    return m_systemObjectDestroyedEvent;
}

bool CWindowRoot::HasSystemObject() const
{
    return m_handle != nullptr;
}

C2DSize CWindowRoot::GetSystemSize() const
{
    return OSXGUIUtils::GetWindowClientSize(m_handle);
}

C2DRectangle CWindowRoot::GetSystemRect() const
{
    return OSXGUIUtils::GetWindowClientRect(m_handle);
}

Core::IEventProvider& CWindowRoot::GetDestroyedEvent()
{
    return m_destroyedEvent;
}

CWindowRoot::~CWindowRoot()
{
    m_destroyedEvent.Notify();
    m_handle = nullptr;
    // The commands are disconnected before Reset can delete owned content; otherwise the content's
    // destroyed event would call OnContentDestroyed on this window while it is being destroyed.
    FollowContent(false);
    m_defaultButtonManager.Clear();
    m_content.Reset(nullptr, 0);
    m_title.Empty(true);
}

IWindow* CWindowRoot::FromSystemHandle(void* window)
{
    return OSXGUIUtils::GetWindowOfNativeWindow(window);
}

void CWindowRoot::HoldContentWidget(IWidget* widget, bool owned)
{
    FollowContent(false);
    // Reset deletes the old content when it was owned; the flag 1 or 0 records the new content's
    // ownership.
    m_content.Reset(widget, owned ? 1 : 0);
    FollowContent(true);
}

void CWindowRoot::OnContentSizeChanged()
{
    IWidget* const content = GetContentWidget();
    if (content == nullptr)
    {
        return;
    }
    const C2DRectangle client = GetSystemRect();
    const C2DSize contentSize = content->GetSize();
    const C2DSize window = GetSize();
    // The border is kept. E.g. a 500x400 window with a 480x360 client and 600x300 content becomes
    // 500+600-480 by 400+300-360, which is 620x340.
    SetSize(C2DSize(window.width + contentSize.width - client.width,
                    window.height + contentSize.height - client.height));
}

void CWindowRoot::FollowContent(bool follow)
{
    IWidget* const content = m_content.Get();
    if (content == nullptr)
    {
        return;
    }
    // Only a CWidgetRoot has a destroyed event, so other content widgets are followed for size
    // only.
    auto* const root = dynamic_cast<CWidgetRoot*>(content);
    if (follow)
    {
        content->GetSizeChangedEvent().Connect(m_contentSizeCommand);
        if (root != nullptr)
        {
            root->GetDestroyedEvent().Connect(m_contentDestroyedCommand);
        }
        return;
    }
    content->GetSizeChangedEvent().Disconnect(m_contentSizeCommand);
    if (root != nullptr)
    {
        root->GetDestroyedEvent().Disconnect(m_contentDestroyedCommand);
    }
}

void CWindowRoot::OnContentDestroyed()
{
    // The content is being deleted by someone else: the holder lets it go without deleting it again.
    FollowContent(false);
    // The first Reset keeps the pointer but drops ownership, so the second one lets it go without
    // deleting it.
    m_content.Reset(m_content.Get(), 0);
    m_content.Reset(nullptr, 0);
}

} // namespace Zindel::GUI
