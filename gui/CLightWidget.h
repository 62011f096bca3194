// The light widget every windowless widget derives from, with its recursive graphics and input targets.
// GUI thread only: its host widget draws it, lays it out and gives it input there; code on another thread
// reaches it by posting to the GUI thread, as a skin's models do with their changes.
#pragma once

#include "core/capture/TValue.h"
#include "core/events/CEventProvider.h"
#include "core/events/TArgCommand.h"
#include "core/events/TArgEventProvider.h"
#include "core/events/TCommand.h"
#include "core/ownership/TOwnership.h"
#include "gui/CChildBoundsTree.h"
#include "gui/CInputTargets.h"
#include "gui/ILightWidget.h"

#include <list>
#include <memory>
#include <unordered_map>

namespace Zindel::Graphics
{
class IBitmap;
}

namespace Zindel::GUI
{

// A derived class makes or takes its graphics and calls ConnectGraphicsEvents as the last step of its
// constructor; its destructor calls DisconnectGraphicsEvents first. Whoever destroys a widget other than
// through its owning parent takes it out of its parent first.
class CLightWidget : public virtual ILightWidget
{
public:
    using TInvalidateRectEvent = Core::TArgEventProvider<const Core::C2DRectangle&>;

    // Paints the owner and its subtree, through a kept bitmap when the owner is cached or translucent.
    class CRecursiveGraphics : public virtual Graphics::I2DGraphics
    {
    public:
        explicit CRecursiveGraphics(CLightWidget& owner);
        CRecursiveGraphics(const CRecursiveGraphics&) = delete;
        CRecursiveGraphics& operator=(const CRecursiveGraphics&) = delete;

        // The region is in the owner's coordinates; null means the whole widget.
        void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) override;
        // Hidden and disabled children are hit too: the adapter's search applies those rules.
        bool HitTest(const Core::C2DPoint& point) override;
        ~CRecursiveGraphics() override;
        Core::TIArgEventProvider<const Core::C2DRectangle&>& GetRedrawRequestEvent() override
        {
            return m_redrawRequestEvent;
        }
        // The owner's graphics' answer; the owner's opacity is not consulted.
        bool IsTransparent() const override;
        void SetSize(const Core::C2DSize& size) override;
        Core::C2DSize GetSize() const override;
        Core::IEventProvider& GetSizeChangedEvent() override;

        bool IsCached() const { return m_cached; }
        // Turning caching off frees the kept bitmap at once.
        void SetCached(bool cached);
        // The kept bitmap, null when none.
        const Graphics::IBitmap* GetCachedImage() const { return m_image.get(); }

    private:
        void OnOwnerInvalidated(const Core::C2DRectangle& rectangle);
        void DrawContent(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion& region);
        void DrawThroughImage(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region,
                              const Graphics::ISimple2DRegion& workRegion, unsigned char alpha);

        CLightWidget& m_owner;
        TInvalidateRectEvent m_redrawRequestEvent;
        Core::TArgCommand<CRecursiveGraphics, const Core::C2DRectangle&> m_invalidatedCommand;
        bool m_cached = false;
        std::unique_ptr<Graphics::IBitmap> m_image;
        bool m_stale = true;
    };

    // Keeps the owner's mouse-over flag, state and auto focus, then hands each event to the owner's handler
    // and publishes it.
    class CLightMouseTarget : public IMouseTarget
    {
    public:
        explicit CLightMouseTarget(CLightWidget& owner) : m_owner(owner) {}

        void OnLeftButtonDown(const IMouseEvent& event) override;
        void OnLeftButtonUp(const IMouseEvent& event) override;
        void OnLeftClick(const IMouseEvent& event) override;
        void OnLeftDoubleClick(const IMouseEvent& event) override;
        void OnRightButtonDown(const IMouseEvent& event) override;
        void OnRightButtonUp(const IMouseEvent& event) override;
        void OnRightClick(const IMouseEvent& event) override;
        void OnRightDoubleClick(const IMouseEvent& event) override;
        void OnMouseEnter(const IMouseEvent& event) override;
        void OnMouseMove(const IMouseEvent& event) override;
        void OnMouseNotify(const IMouseEvent& event) override;
        void OnMouseLeave(const IEvent& event) override;
        void OnMouseDrag(const IMouseEvent& event) override;
        void OnMouseWheel(const IMouseWheelEvent& event) override;
        ~CLightMouseTarget() override = default;

        bool IsMouseOver() const { return m_mouseOver; }
        bool IsAutoFocus() const { return m_autoFocus; }
        void SetAutoFocusFlag(bool autoFocus) { m_autoFocus = autoFocus; }

    private:
        // Each step may destroy the owner; the later steps then do nothing.
        template <class TEvent>
        void Deliver(const TEvent& event, void (IMouseTarget::*operation)(const TEvent&));
        template <class TEvent>
        void Press(const TEvent& event, void (IMouseTarget::*operation)(const TEvent&));

        CLightWidget& m_owner;
        bool m_mouseOver = false;
        bool m_autoFocus = false;
    };

    class CLightKeyboardTarget : public IKeyboardTarget
    {
    public:
        explicit CLightKeyboardTarget(CLightWidget& owner) : m_owner(owner) {}

        void OnKeyDown(const IKeyEvent& event) override;
        void OnKeyUp(const IKeyEvent& event) override;
        void OnKeyNotify(const IKeyEvent& event) override;
        bool AcceptsKey(const IKeyEvent& event) override;
        void OnFocusIn(const IEvent& event) override;
        void OnFocusOut(const IEvent& event) override;
        ~CLightKeyboardTarget() override = default;

    private:
        void Deliver(const IKeyEvent& event, void (IKeyboardTarget::*operation)(const IKeyEvent&));
        void DeliverFocus(const IEvent& event, void (IKeyboardTarget::*operation)(const IEvent&));

        CLightWidget& m_owner;
    };

    CLightWidget();
    CLightWidget(const CLightWidget&) = delete;
    CLightWidget& operator=(const CLightWidget&) = delete;
    ~CLightWidget() override;

    // IObject
    bool IsEnabled() const override { return m_enabled; }
    Core::IEventProvider& GetEnabledChangedEvent() override { return m_enabledChangedEvent; }
    void SetEnabled(bool enabled) override;
    void* GetSystemWindow() const override;
    // Hiding invalidates before the flag changes, showing after, so both looks are repainted.
    void Show(bool show) override;
    bool IsVisible() const override { return m_shown; }
    // Shown and hosted by a shown host; parent light widgets are not consulted.
    bool IsShown() const override;
    Core::IEventProvider& GetVisibleChangedEvent() override { return m_visibleChangedEvent; }
    void SetPosition(const Core::C2DPoint& position) override;
    void Move(const Core::C2DPoint& delta) override;
    Core::C2DPoint GetPosition() const override { return m_position; }
    // Keeps the owned flag; nothing on a root.
    void BringToFront() override;
    bool IsTransparent() const override;
    void SetFocus(bool focus) override;
    bool HasFocus() const override;
    Core::IEventProvider& GetFocusChangedEvent() override { return m_focusChangedEvent; }
    // Stored as given, without clamping; a value that is not a number is ignored.
    void SetOpacity(float opacity) override;
    float GetOpacity() const override { return m_opacity; }
    Core::IEventProvider& GetOpacityChangedEvent() override { return m_opacityChangedEvent; }
    Core::TArgEventProvider<const IEvent&>& GetEventProvider() override { return m_eventProvider; }

    // IWidgetBase
    void SetAutoFocus(bool autoFocus) override;
    bool IsAutoFocus() const override { return m_inputMouseTarget.IsAutoFocus(); }
    bool IsMouseOver() const override { return m_inputMouseTarget.IsMouseOver(); }
    bool HitTest(const Core::C2DPoint& point) override;
    Core::TArgEventProvider<const Core::C2DPoint&>& GetMousePointEvent() override
    {
        return m_mousePointEvent;
    }
    Core::IEventProvider& GetMouseOverChangedEvent() override { return m_mouseOverChangedEvent; }
    void SetMouseSensitive(bool sensitive) override { m_mouseSensitive = sensitive; }
    bool IsMouseSensitive() const override { return m_mouseSensitive; }
    void InvalidateRect(const Core::C2DRectangle& rectangle) override;
    void Invalidate() override;
    void SetCursor(const ICursor* cursor) override;
    ICursor* GetCursor() override { return m_cursor.get(); }
    // The origin in host coordinates.
    Core::C2DPoint GetWindowPosition() const override;

    // ILightWidget
    IWidget* GetHostWidget() const override;
    IInputManager* GetInputManager() const override;
    void SetHost(IWidget* host, IInputManager* inputManager) override;
    ILightWidget* GetParent() const override { return m_parent; }
    void SetParent(ILightWidget* parent, bool owned) override;
    void AddChild(ILightWidget& child, bool owned) override;
    bool RemoveChild(ILightWidget& child) override;
    // Surviving (unowned) children leave the tree: their parent, host and manager become null.
    void RemoveAllChildren() override;
    Containers::TI2WaysIterator<ILightWidget>* CreateChildrenIterator() override;
    const Graphics::I2DGraphics& GetGraphics() const override;
    using ILightWidget::GetGraphics;
    Graphics::I2DGraphics& GetRecursiveGraphics() override { return m_recursiveGraphics; }
    IKeyboardTarget& GetInputKeyboardTarget() override { return m_inputKeyboardTarget; }
    IMouseTarget& GetInputMouseTarget() override { return m_inputMouseTarget; }
    Core::TIConstValue<IWidgetBase::EWidgetState>& GetState() override { return m_state; }
    void SetCached(bool cached) override;
    bool IsCached() const override { return m_recursiveGraphics.IsCached(); }

    // Own operations
    virtual Core::C2DPoint GetScreenPosition() const;
    virtual Core::IEventProvider& GetInvalidatedEvent() { return m_invalidatedEvent; }
    virtual TInvalidateRectEvent& GetInvalidateRectEvent() { return m_invalidateRectEvent; }
    // The size is the graphics' size; the widget's own size-changed event is never notified.
    void SetSize(const Core::C2DSize& size) override;
    Core::C2DSize GetSize() const override;
    Core::IEventProvider& GetSizeChangedEvent() override { return m_sizeChangedEvent; }
    // The handlers of input: by default targets without a delegate, which ignore it.
    virtual IKeyboardTarget& GetKeyboardTarget() { return m_keyboardTarget; }
    virtual IMouseTarget& GetMouseTarget() { return m_mouseTarget; }

    // Moves the point from the widget's coordinates to the screen's; unchanged without a host.
    static void ClientToScreen(const ILightWidget& widget, Core::C2DPoint& point);
    // Whether the widget is the subtree's top or lies below it; false for null.
    static bool IsInSubtree(const ILightWidget& subtree, const ILightWidget* widget);

protected:
    // From then on a redraw request of the graphics invalidates that rectangle, and a size change the
    // whole widget.
    void ConnectGraphicsEvents();
    void DisconnectGraphicsEvents();

private:
    using TChildren = std::list<Core::TOwnership<ILightWidget>>;

    struct SChildPointer
    {
        static ILightWidget* Get(const Core::TOwnership<ILightWidget>& holder) { return holder.Get(); }
    };

    // Where a child is in m_children and in m_childBounds; `light` is the child as a light widget of this
    // class, null for another kind, whose rectangle is not followed.
    struct SChildPlace
    {
        TChildren::iterator place;
        CLightWidget* light;
        size_t slot;
    };

    void UpdateState();
    void OnGraphicsSizeChanged();
    TChildren::iterator FindChild(const ILightWidget& child);
    // Tells the parent that keeps this widget's bounds where it now lies.
    void TellParentBounds();
    void OnChildBoundsChanged(CLightWidget& child);
    // Whether the widget, shown and opaque, hides what its parent draws below it.
    bool HidesBelow() const;
    // What the parent keeps of the child: its rectangle while it hides what lies below, nothing while it
    // hides nothing, everything for a child whose rectangle cannot be followed.
    static CChildBoundsTree::SBounds BoundsOf(const ILightWidget& child, CLightWidget* light);
    // A new tree in which each child has its slot again in drawing order, with room for as many more.
    void RebuildChildBounds();
    // Takes out of the rectangle, in this widget's coordinates, the visible opaque children above the child.
    void SubtractOpaqueAbove(const ILightWidget& child, Core::C2DRectangle& rectangle) const;
    // Takes the child out of the table and the bounds; the child no longer reports to this widget.
    void ForgetChildPlace(const ILightWidget& child);
    // Drops the focus and the capture of the manager when this widget or a descendant holds them, so that
    // the manager never names a widget outside its tree or a destroyed one.
    void ForgetInput(IInputManager* manager, bool destroyed = false);
    // Takes every child out, deleting the owned ones; `invalidate` repaints the area each child covered.
    void RemoveChildren(bool invalidate);

    TChildren m_children;
    // Where each child is, so that adding and removing one does not walk its siblings.
    std::unordered_map<const ILightWidget*, SChildPlace> m_childPlaces;
    // The children's rectangles by drawing order, so that invalidating one child among many does not walk
    // every sibling above it; made with the first child.
    std::unique_ptr<CChildBoundsTree> m_childBounds;
    // The parent that keeps this widget's bounds, while it does; set and cleared by that parent.
    CLightWidget* m_boundsKeeper = nullptr;
    // Whether size changes of the graphics reach this widget, so that a parent can follow its rectangle.
    bool m_graphicsConnected = false;
    // What the parent that keeps this widget's bounds was last told of HidesBelow.
    bool m_hidingTold = false;
    bool m_shown = true;
    bool m_enabled = true;
    bool m_mouseSensitive = true;
    Core::C2DPoint m_position;
    float m_opacity = 1.0f;
    Core::TValue<IWidgetBase::EWidgetState> m_state{IWidgetBase::kNormal};
    std::unique_ptr<ICursor> m_cursor;
    ILightWidget* m_parent = nullptr;
    IWidget* m_host = nullptr;
    IInputManager* m_inputManager = nullptr;
    // Set while BringToFront takes the widget out and puts it back, so it keeps focus and capture.
    bool m_bringingToFront = false;

    Core::CEventProvider m_visibleChangedEvent;
    Core::CEventProvider m_enabledChangedEvent;
    Core::CEventProvider m_positionChangedEvent;
    Core::CEventProvider m_invalidatedEvent;
    TInvalidateRectEvent m_invalidateRectEvent;
    Core::CEventProvider m_sizeChangedEvent;
    Core::CEventProvider m_mouseOverChangedEvent;
    Core::CEventProvider m_focusChangedEvent;
    Core::CEventProvider m_opacityChangedEvent;
    Core::TArgEventProvider<const Core::C2DPoint&> m_mousePointEvent;
    Core::TArgEventProvider<const IEvent&> m_eventProvider;

    CKeyboardTarget m_keyboardTarget{nullptr};
    CMouseTarget m_mouseTarget{nullptr};
    CLightMouseTarget m_inputMouseTarget{*this};
    CLightKeyboardTarget m_inputKeyboardTarget{*this};
    CRecursiveGraphics m_recursiveGraphics{*this};

    Core::TArgCommand<IWidgetBase, const Core::C2DRectangle&> m_invalidateRectCommand{
        *this, &IWidgetBase::InvalidateRect};
    Core::TCommand<CLightWidget> m_invalidateCommand{*this, &CLightWidget::OnGraphicsSizeChanged};

    // Expires with the widget, so that an input step can tell whether an earlier step destroyed it.
    std::shared_ptr<char> m_lifeToken = std::make_shared<char>();
};

} // namespace Zindel::GUI
