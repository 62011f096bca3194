// The platform-independent half of every window: its state, its events, its title, its content widget and
// default-button manager, and the window operations asked of the native window once it exists.
#pragma once

#include "core/events/CEventProvider.h"
#include "core/events/TArgEventProvider.h"
#include "core/events/TCommand.h"
#include "core/ownership/TOwnership.h"
#include "core/string/CCharString.h"
#include "gui/CDefaultButtonManager.h"
#include "gui/IObject.h"

namespace Zindel::GUI
{

// Answers its getters from stored values while no native window exists (its size then answers (0, 0): the
// stored size is the one the native window will be created with). The window follows the size of its
// content widget. The native window base completes it: content widget access, timers, invoker and event
// dispatch. GUI thread only.
class CWindowRoot : public virtual IWindow, public virtual IWindowProc
{
public:
    CWindowRoot();
    CWindowRoot(const CWindowRoot&) = delete;
    CWindowRoot& operator=(const CWindowRoot&) = delete;

    // IConstEnable, IEnable
    bool IsEnabled() const override;
    Core::IEventProvider& GetEnabledChangedEvent() override;
    void SetEnabled(bool enabled) override;

    // IObject
    void* GetSystemWindow() const override;
    void Show(bool show) override;
    bool IsVisible() const override;
    bool IsShown() const override;
    Core::IEventProvider& GetVisibleChangedEvent() override;
    void SetPosition(const Core::C2DPoint& position) override;
    void Move(const Core::C2DPoint& delta) override;
    Core::C2DPoint GetPosition() const override;
    void BringToFront() override;
    bool IsTransparent() const override;
    void SetFocus(bool focus) override;
    bool HasFocus() const override;
    Core::IEventProvider& GetFocusChangedEvent() override;
    void SetOpacity(float opacity) override;
    float GetOpacity() const override;
    Core::IEventProvider& GetOpacityChangedEvent() override;
    Core::TArgEventProvider<const IEvent&>& GetEventProvider() override;

    // IWindow
    void* GetSystemHandle() const override;
    void BringToTopLevel() override;
    // Null stores an empty title.
    void SetTitle(const char* title) override;
    const char* GetTitle() const override;
    CDefaultButtonManager& GetDefaultButtonManager() override;
    void SetCloseOnEscape(bool close) override;

    // I2DSize, ISystemObject
    void SetSize(const Core::C2DSize& size) override;
    // (0, 0) without a native window.
    Core::C2DSize GetSize() const override;
    Core::IEventProvider& GetSizeChangedEvent() override;
    void DestroySystemObject() override;
    Core::IEventProvider& GetSystemObjectDestroyedEvent() override;
    bool HasSystemObject() const override;
    Core::C2DSize GetSystemSize() const override;
    Core::C2DRectangle GetSystemRect() const override;

    // Notified first when the window is destroyed.
    virtual Core::IEventProvider& GetDestroyedEvent();

    ~CWindowRoot() override;

    // The toolkit window of a native window (its back-pointer); null when it has none.
    static IWindow* FromSystemHandle(void* window);

    // Read by the native window's key handling.
    bool IsCloseOnEscape() const { return m_closeOnEscape; }

protected:
    // The native layer creates the window; the root only holds it.
    void SetSystemHandle(void* window) { m_handle = window; }
    // The stored values the native window is created with.
    Core::C2DPoint GetStoredPosition() const { return m_position; }
    Core::C2DSize GetStoredSize() const { return m_size; }

    // The content widget as the root holds it.
    IWidget* GetHeldContentWidget() const { return m_content.Get(); }
    // Stops following the old content's size, deletes it when owned, holds the new one with its ownership
    // and follows its size from now on.
    void HoldContentWidget(IWidget* widget, bool owned);

    // The events that the native layer notifies.
    void NotifySystemObjectDestroyed() const { m_systemObjectDestroyedEvent.Notify(); }
    void NotifySizeChanged() const { m_sizeChangedEvent.Notify(); }
    void NotifyFocusChanged() const { m_focusChangedEvent.Notify(); }

    // Resizes the window so that its client area fits the content widget.
    void OnContentSizeChanged();

private:
    // Connects both commands to the held content's events, or disconnects them.
    void FollowContent(bool follow);
    // A content widget that is not owned may die first: the window forgets it then.
    void OnContentDestroyed();

    void* m_handle = nullptr;
    Core::CEventProvider m_destroyedEvent;
    Core::CEventProvider m_systemObjectDestroyedEvent;
    Core::CEventProvider m_sizeChangedEvent;
    Core::CEventProvider m_focusChangedEvent;
    Core::CEventProvider m_opacityChangedEvent;
    Core::CEventProvider m_enabledChangedEvent;
    Core::CEventProvider m_visibleChangedEvent;
    Core::TArgEventProvider<const IEvent&> m_eventProvider;
    // The getters refresh the stored values from the native window, so they are mutable.
    mutable Core::CCharString m_title;
    bool m_enabled = true;
    mutable Core::C2DSize m_size;
    bool m_visible = true;
    mutable Core::C2DPoint m_position;
    float m_opacity = 1.0f;
    Core::TOwnership<IWidget> m_content;
    Core::TCommand<CWindowRoot> m_contentSizeCommand;
    CDefaultButtonManager m_defaultButtonManager;
    bool m_closeOnEscape = false;
    Core::TCommand<CWindowRoot> m_contentDestroyedCommand;
};

} // namespace Zindel::GUI
