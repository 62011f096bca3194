// The platform-independent half of every native widget: its state, its events, and the view operations
// asked of the native view once it exists.
#pragma once

#include "core/events/CEventProvider.h"
#include "core/events/TArgEventProvider.h"
#include "gui/IObject.h"

#include <memory>

namespace Zindel::GUI
{

// Answers every getter from its stored values while no native view exists; with a view, the getters read
// the native values and refresh the stored ones. The native widget base completes it: timers, invoker,
// invalidation, focus ability, offscreen drawing, event dispatch and the children's iterator.
// GUI thread only.
class CWidgetRoot : public virtual IWidget, public virtual IWindowProc
{
public:
    CWidgetRoot();
    CWidgetRoot(const CWidgetRoot&) = delete;
    CWidgetRoot& operator=(const CWidgetRoot&) = delete;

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

    // IWidgetBase
    void SetAutoFocus(bool autoFocus) override;
    bool IsAutoFocus() const override;
    bool IsMouseOver() const override;
    bool HitTest(const Core::C2DPoint& point) override;
    Core::TArgEventProvider<const Core::C2DPoint&>& GetMousePointEvent() override;
    Core::IEventProvider& GetMouseOverChangedEvent() override;
    void SetMouseSensitive(bool sensitive) override;
    bool IsMouseSensitive() const override;
    void Invalidate() override;
    void SetCursor(const ICursor* cursor) override;
    ICursor* GetCursor() override;
    Core::C2DPoint GetWindowPosition() const override;

    // IWidget
    void* GetSystemHandle() const override;
    IWidget* GetParentWidget() const override;
    void SetParentWidget(IWidget& parent) override;
    void PlaceRelativeTo(IWidget& sibling) override;
    Core::C2DPoint GetPositionInWindow() const override;
    Core::C2DPoint GetScreenPosition() const override;

    // ISystemObject, I2DSize
    void DestroySystemObject() override;
    Core::IEventProvider& GetSystemObjectDestroyedEvent() override;
    bool HasSystemObject() const override;
    void SetSize(const Core::C2DSize& size) override;
    Core::C2DSize GetSize() const override;
    Core::IEventProvider& GetSizeChangedEvent() override;
    Core::C2DSize GetSystemSize() const override;
    Core::C2DRectangle GetSystemRect() const override;

    // Notified first when the widget is destroyed.
    virtual Core::IEventProvider& GetDestroyedEvent();

    ~CWidgetRoot() override;

    // The toolkit widget of a native view (its back-pointer, or the adapter that adopted it); null when
    // the view has none.
    static IWidget* FromSystemHandle(void* view);

protected:
    // The native layer creates and destroys the view; the root only holds it.
    void SetSystemHandle(void* view) { m_handle = view; }
    // Written by the native layer, which also notifies the mouse-over-changed event.
    void SetMouseOverFlag(bool mouseOver) { m_mouseOver = mouseOver; }
    // The events that the native layer notifies when its view changes.
    void NotifyMouseOverChanged() const { m_mouseOverChangedEvent.Notify(); }
    void NotifySystemObjectDestroyed() const { m_systemObjectDestroyedEvent.Notify(); }
    void NotifySizeChanged() const { m_sizeChangedEvent.Notify(); }
    void NotifyFocusChanged() const { m_focusChangedEvent.Notify(); }
    // What the view reports about itself: stored and notified without being sent back to the view.
    void SetEnabledFlag(bool enabled) { m_enabled = enabled; }
    void NotifyEnabledChanged() const { m_enabledChangedEvent.Notify(); }
    void SetVisibleFlag(bool visible) { m_visible = visible; }
    void NotifyVisibleChanged() const { m_visibleChangedEvent.Notify(); }
    // The light widget drawn in this native widget (not owned).
    ILightWidget* GetAttachedLightWidget() const { return m_attachedLightWidget; }
    void SetAttachedLightWidget(ILightWidget* widget) { m_attachedLightWidget = widget; }

private:
    void* m_handle = nullptr;
    std::unique_ptr<ICursor> m_cursor;
    Core::CEventProvider m_mouseOverChangedEvent;
    bool m_mouseOver = false;
    Core::CEventProvider m_destroyedEvent;
    Core::CEventProvider m_systemObjectDestroyedEvent;
    Core::CEventProvider m_sizeChangedEvent;
    Core::CEventProvider m_focusChangedEvent;
    Core::TArgEventProvider<const Core::C2DPoint&> m_mousePointEvent;
    Core::TArgEventProvider<const IEvent&> m_eventProvider;
    Core::CEventProvider m_opacityChangedEvent;
    Core::CEventProvider m_enabledChangedEvent;
    Core::CEventProvider m_visibleChangedEvent;
    bool m_enabled = true;
    // The getters refresh the stored values from the native view, so they are mutable.
    mutable Core::C2DSize m_size;
    bool m_visible = true;
    mutable Core::C2DPoint m_position;
    float m_opacity = 1.0f;
    bool m_mouseSensitive = true;
    bool m_autoFocus = false;
    ILightWidget* m_attachedLightWidget = nullptr;
};

} // namespace Zindel::GUI
