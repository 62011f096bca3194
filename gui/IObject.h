// The interfaces of everything on screen: objects, widgets (light and native), windows, the native
// objects behind them, their default event handling and their creation as children.
#pragma once

#include "core/events/IEnable.h"
#include "core/events/IEventProvider.h"
#include "core/events/TArgEventProvider.h"
#include "core/geometry/C2DPoint.h"
#include "core/geometry/C2DRectangle.h"
#include "core/geometry/C2DSize.h"
#include "core/graphics/I2DSize.h"
#include "gui/IEvent.h"

namespace Zindel::System
{
class ITimerProvider;
class IThreadInvoker;
} // namespace Zindel::System

namespace Zindel::GUI
{

class ICursor;
class ILightWidget;
class CWidgetIterator;
class CDefaultButtonManager;

// Positions are relative to the parent widget (screen coordinates for a window), origin at the top left.
// Opacity runs from 0 (invisible) to 1 (opaque). Native handles are opaque; null means no native object.
class IObject : public virtual Core::IEnable, public virtual Graphics::I2DSize
{
public:
    // For a window, its parent window.
    virtual void* GetSystemWindow() const = 0;
    // Notifies only on a change.
    virtual void Show(bool show) = 0;
    // The object's own shown flag.
    virtual bool IsVisible() const = 0;
    // Really on screen: the object and all its ancestors are shown.
    virtual bool IsShown() const = 0;
    virtual Core::IEventProvider& GetVisibleChangedEvent() = 0;
    virtual void SetPosition(const Core::C2DPoint& position) = 0;
    virtual void Move(const Core::C2DPoint& delta) = 0;
    virtual Core::C2DPoint GetPosition() const = 0;
    virtual void BringToFront() = 0;
    // The object leaves part of its area unpainted.
    virtual bool IsTransparent() const = 0;
    // False gives the focus up only when the object has it.
    virtual void SetFocus(bool focus) = 0;
    virtual bool HasFocus() const = 0;
    virtual Core::IEventProvider& GetFocusChangedEvent() = 0;
    virtual void SetOpacity(float opacity) = 0;
    virtual float GetOpacity() const = 0;
    virtual Core::IEventProvider& GetOpacityChangedEvent() = 0;
    // Every native event the object receives.
    virtual Core::TArgEventProvider<const IEvent&>& GetEventProvider() = 0;
    ~IObject() override = default;
};

class IWidgetBase : public virtual IObject
{
public:
    // The visual state of a widget.
    enum EWidgetState : int
    {
        kDisabled = 0,
        kNormal = 1,
        kFocused = 2,
        kMouseOver = 3,
    };

    // The widget takes the focus by itself when clicked.
    virtual void SetAutoFocus(bool autoFocus) = 0;
    virtual bool IsAutoFocus() const = 0;
    virtual bool IsMouseOver() const = 0;
    // In widget coordinates.
    virtual bool HitTest(const Core::C2DPoint& point) = 0;
    virtual Core::TArgEventProvider<const Core::C2DPoint&>& GetMousePointEvent() = 0;
    virtual Core::IEventProvider& GetMouseOverChangedEvent() = 0;
    virtual void SetMouseSensitive(bool sensitive) = 0;
    virtual bool IsMouseSensitive() const = 0;
    virtual void InvalidateRect(const Core::C2DRectangle& rectangle) = 0;
    virtual void Invalidate() = 0;
    // The widget keeps its own clone; null removes the cursor.
    virtual void SetCursor(const ICursor* cursor) = 0;
    virtual ICursor* GetCursor() = 0;
    // In the coordinates of the native view that contains the widget.
    virtual Core::C2DPoint GetWindowPosition() const = 0;
    ~IWidgetBase() override = default;
};

// An object backed by a native one, with the GUI thread's timers and invoker.
class ISystemObject
{
public:
    // The toolkit object stays.
    virtual void DestroySystemObject() = 0;
    virtual Core::IEventProvider& GetSystemObjectDestroyedEvent() = 0;
    virtual bool HasSystemObject() const = 0;
    // The drawable (client) area.
    virtual Core::C2DSize GetSystemSize() const = 0;
    virtual Core::C2DRectangle GetSystemRect() const = 0;
    virtual System::ITimerProvider& GetTimerProvider() = 0;
    virtual System::IThreadInvoker& GetThreadInvoker() = 0;
    virtual ~ISystemObject() = default;
};

// Receives a native event that no toolkit handler consumed and hands it to the platform's own handling.
class IWindowProc
{
public:
    virtual void WindowProc(INativeEvent& event) = 0;
    virtual ~IWindowProc() = default;
};

class IWidget : public virtual IWidgetBase, public virtual ISystemObject
{
public:
    // The native view, null before creation.
    virtual void* GetSystemHandle() const = 0;
    // Reserved slots: no widget gives them an effect, so they do nothing here and are not overridden.
    virtual void ReservedPointerOperation(void*) {}
    // Null when none or when the view is a window's content view.
    virtual IWidget* GetParentWidget() const = 0;
    virtual void SetParentWidget(IWidget& parent) = 0;
    // The caller owns the iterator.
    virtual CWidgetIterator* CreateChildrenIterator() = 0;
    // Directly above the sibling.
    virtual void PlaceRelativeTo(IWidget& sibling) = 0;
    virtual bool CanTakeFocus() const = 0;
    virtual void SetCanTakeFocus(bool canTakeFocus) = 0;
    virtual Core::C2DPoint GetPositionInWindow() const = 0;
    virtual Core::C2DPoint GetScreenPosition() const = 0;
    virtual void ReservedOperation() {}
    virtual void SetOffscreenMode(int mode) = 0;
    virtual void SetHighRefreshPriority(bool high) = 0;
    ~IWidget() override = default;
};

class IWindow : public virtual IObject, public virtual ISystemObject
{
public:
    // The native window, null before creation.
    virtual void* GetSystemHandle() const = 0;
    // Topmost level, key and front.
    virtual void BringToTopLevel() = 0;
    // UTF-8.
    virtual void SetTitle(const char* title) = 0;
    virtual const char* GetTitle() const = 0;
    virtual IWidget* GetContentWidget() = 0;
    // An owned widget is deleted by the window later.
    virtual void SetContentWidget(IWidget* widget, bool owned) = 0;
    virtual CDefaultButtonManager& GetDefaultButtonManager() = 0;
    virtual void SetCloseOnEscape(bool close) = 0;
    ~IWindow() override = default;
};

// Called on the child with its parent; each answers whether the native object was made.
class IChildCreate
{
public:
    // Inside the light widget's host widget, at the light widget's window position.
    virtual bool CreateInLightWidget(ILightWidget& parent) = 0;
    virtual bool CreateInWidget(IWidget& parent) = 0;
    // In the window's content view, as the window's content widget (not owned).
    virtual bool CreateInWindow(IWindow& parent) = 0;
    virtual ~IChildCreate() = default;
};

class ICreatableWidget : public virtual IWidget, public virtual IChildCreate
{
public:
    ~ICreatableWidget() override = default;
};

class ICreatableWindow : public virtual IWindow, public virtual IChildCreate
{
public:
    ~ICreatableWindow() override = default;
};

} // namespace Zindel::GUI
