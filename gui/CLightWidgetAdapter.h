// The native widget that shows a tree of light widgets and routes its mouse and keyboard input to them.
#pragma once

#include "core/events/TCommand.h"
#include "core/ownership/TOwnership.h"
#include "gui/CInputTargets.h"
#include "gui/IInputManager.h"
#include "gui/ILightWidget.h"
#include "gui/osx/CWidget.h"

#include <memory>

namespace Zindel::GUI
{

// The root is hosted from construction; the view is made later by the parent. The adapter takes the root's
// size and enabled state, and a native resize or enable sets them on the root in turn. Focus, capture and
// the widget under the pointer are forgotten as soon as their widget leaves the tree or dies. GUI thread
// only.
class CLightWidgetAdapter : public CWidget, public CWidgetEventsTarget
{
public:
    class CMouseTarget;

    // Keeps which light widget has the keyboard focus and which holds the mouse capture.
    class CInputManager : public IInputManager
    {
    public:
        // The adapter gives and takes the native focus along with the light widgets' focus.
        explicit CInputManager(IWidget& adapter) : m_adapter(adapter) {}
        CInputManager(const CInputManager&) = delete;
        CInputManager& operator=(const CInputManager&) = delete;

        // The old focus hears OnFocusOut; the new one OnFocusIn once the native view has the focus (again
        // when it already had it). The native view takes the focus when a widget gets it, and gives it up
        // when none has it.
        ILightWidget* SetFocus(ILightWidget* widget) override;
        ILightWidget* GetFocus() const override { return m_focus; }
        ILightWidget* SetCapture(ILightWidget* widget) override;
        ILightWidget* GetCapture() const override { return m_capture; }
        bool HasCapture(const ILightWidget* widget) const override { return widget == m_capture; }
        void ForgetWidget(const ILightWidget& widget, bool destroyed) override;
        ~CInputManager() override = default;

        // The target whose pointer state goes with this manager's tree.
        void SetMouseTarget(CMouseTarget* mouseTarget) { m_mouseTarget = mouseTarget; }
        // The native view took the focus: the focused widget hears the event.
        void OnNativeFocusIn(const IEvent& event);
        // The native view lost the focus: no widget keeps it.
        void OnNativeFocusOut();
        // The adapter is going: the native focus is no longer touched.
        void Detach() { m_detached = true; }

    private:
        // Answers false when the delivery destroyed the manager.
        bool DeliverFocusIn(ILightWidget& widget, const IEvent& event);
        void GiveUpNativeFocus();

        ILightWidget* m_focus = nullptr;
        ILightWidget* m_capture = nullptr;
        IWidget& m_adapter;
        CMouseTarget* m_mouseTarget = nullptr;
        // While the native view's focus changes by itself, SetFocus leaves the native focus alone: 1 while
        // it arrives, 0 while it goes, -1 otherwise.
        int m_nativeChange = -1;
        bool m_detached = false;
        // Expires with the manager, so that a step can tell whether a delivery destroyed the adapter.
        std::shared_ptr<char> m_lifeToken = std::make_shared<char>();
    };

    // Picks the light widget for each mouse event (capture holder, widget under the pointer, focus) and
    // hands it the event in its own coordinates; keeps the widget the pointer is over.
    class CMouseTarget : public IMouseTarget
    {
    public:
        CMouseTarget(ILightWidget& root, CInputManager& inputManager);
        CMouseTarget(const CMouseTarget&) = delete;
        CMouseTarget& operator=(const CMouseTarget&) = delete;

        void OnLeftButtonDown(const IMouseEvent& event) override;
        // The release goes to the capture holder, else to the widget under the pointer; the capture holder
        // then also gets the click. The capture ends with the last held button.
        void OnLeftButtonUp(const IMouseEvent& event) override;
        // The adapter makes its own clicks.
        void OnLeftClick(const IMouseEvent&) override {}
        void OnLeftDoubleClick(const IMouseEvent& event) override;
        void OnRightButtonDown(const IMouseEvent& event) override;
        void OnRightButtonUp(const IMouseEvent& event) override;
        void OnRightClick(const IMouseEvent&) override {}
        void OnRightDoubleClick(const IMouseEvent& event) override;
        void OnMouseEnter(const IMouseEvent& event) override;
        // Leaves the old widget under the pointer and enters the new one; a widget entered by this move
        // gets no move of it.
        void OnMouseMove(const IMouseEvent& event) override;
        void OnMouseNotify(const IMouseEvent& event) override;
        void OnMouseLeave(const IEvent& event) override;
        // Only the capture holder hears of a drag, with enters and leaves of its own hit area.
        void OnMouseDrag(const IMouseEvent& event) override;
        // To the focused widget, wherever the pointer is.
        void OnMouseWheel(const IMouseWheelEvent& event) override;
        ~CMouseTarget() override;

        // The light widget that last heard OnMouseEnter and not yet OnMouseLeave; null when none.
        ILightWidget* GetHover() const { return m_hover; }
        // The shown, enabled and mouse-sensitive widget whose hit test takes the point (in the root's
        // coordinates), searching the topmost children first; null when none. A child's left and top edges
        // are outside it.
        ILightWidget* FindWidgetAt(const Core::C2DPoint& point) const;
        // The widget leaves the tree or dies: it is no longer the widget under the pointer, nor any
        // delivery's target. One that leaves alive hears OnMouseLeave.
        void ForgetWidget(const ILightWidget& widget, bool destroyed);

    private:
        using TMouseOperation = void (IMouseTarget::*)(const IMouseEvent&);

        void Press(const IMouseEvent& event, TMouseOperation down);
        void Release(const IMouseEvent& event, TMouseOperation up, TMouseOperation click);
        void DoubleClick(const IMouseEvent& event, TMouseOperation operation);
        // The capture holder, else the widget under the pointer.
        ILightWidget* FindTarget(const IMouseEvent& event) const;
        // Hands the widget the event in its coordinates; false when that destroyed the adapter.
        bool Deliver(ILightWidget& widget, TMouseOperation operation, const IMouseEvent& event);
        bool DeliverLeave(ILightWidget& widget, const IEvent& event);
        bool DeliverTranslatedLeave(ILightWidget& widget, const IMouseEvent& event);
        bool HitsInside(ILightWidget& widget, const IMouseEvent& event) const;

        // Follows one widget through the deliveries of a routing step: the widget turns null when it
        // leaves the tree or dies, and the watch tells when the adapter itself went. Watches nest.
        class CWatch
        {
        public:
            CWatch(CMouseTarget& owner, ILightWidget* widget);
            CWatch(const CWatch&) = delete;
            CWatch& operator=(const CWatch&) = delete;
            ~CWatch();

            ILightWidget* Get() const { return m_widget; }
            bool IsOwnerGone() const { return m_ownerGone; }

        private:
            friend class CMouseTarget;
            CMouseTarget& m_owner;
            ILightWidget* m_widget;
            CWatch* const m_previous;
            bool m_ownerGone = false;
        };

        ILightWidget& m_root;
        ILightWidget* m_hover = nullptr;
        CInputManager& m_inputManager;
        CWatch* m_watches = nullptr;
    };

    // Keys go to the focused light widget; the native view's focus changes reach the input manager.
    class CKeyboardTarget : public IKeyboardTarget
    {
    public:
        explicit CKeyboardTarget(CInputManager& inputManager) : m_inputManager(inputManager) {}

        void OnKeyDown(const IKeyEvent& event) override;
        void OnKeyUp(const IKeyEvent& event) override;
        void OnKeyNotify(const IKeyEvent& event) override;
        // False without a focused widget, so the key goes to the platform.
        bool AcceptsKey(const IKeyEvent& event) override;
        // The native view took the focus: the focused light widget hears it.
        void OnFocusIn(const IEvent& event) override;
        // The native view lost the focus: no light widget keeps it.
        void OnFocusOut(const IEvent& event) override;
        ~CKeyboardTarget() override = default;

    private:
        CInputManager& m_inputManager;
    };

    // The root (not null) is deleted with the adapter only when owned is exactly 1.
    CLightWidgetAdapter(ILightWidget* root, int owned);
    CLightWidgetAdapter(const CLightWidgetAdapter&) = delete;
    CLightWidgetAdapter& operator=(const CLightWidgetAdapter&) = delete;
    // A root that survives is left without a host.
    ~CLightWidgetAdapter() override;

    // The root's flag, then the adapter's own.
    void SetMouseSensitive(bool sensitive) override;
    // The root's cursor; the adapter shows the cursor of the light widget under the pointer.
    void SetCursor(const ICursor* cursor) override;
    ICursor* GetCursor() override;
    bool CreateNativeView(IWidget& parent) override;
    // Mouse-sensitive and a light widget under the point.
    bool HitTestPoint(const Core::C2DPoint& point) override;
    Graphics::I2DGraphics* GetGraphics() const override;
    IWidgetEventsTarget& GetEventsTarget() override { return *this; }
    IMouseTarget& GetMouseTarget() override { return m_mouseTarget; }
    IKeyboardTarget& GetKeyboardTarget() override { return m_keyboardTarget; }
    virtual ILightWidget* GetLightWidget() const { return m_root.Get(); }
    CInputManager& GetInputManager() { return m_inputManager; }

    // The root takes the native size and enabled state, then the native handler runs.
    void OnSize(const ISizeEvent& event) override;
    void OnEnable(const IEnableEvent& event) override;

private:
    void TakeRootSize();
    void TakeRootEnabled();

    Core::TOwnership<ILightWidget> m_root;
    CInputManager m_inputManager;
    CMouseTarget m_mouseTarget;
    CKeyboardTarget m_keyboardTarget;
    Core::TCommand<CLightWidgetAdapter> m_sizeCommand;
    Core::TCommand<CLightWidgetAdapter> m_enableCommand;
};

} // namespace Zindel::GUI
