// The input targets of a light widget: they keep its mouse-over flag, state and focus, hand each event to
// its handler and publish it.
#include "gui/CLightWidget.h"

#include "gui/osx/OSXGUIUtils.h"

namespace Zindel::GUI
{

namespace
{

// Tells whether an earlier step of a delivery destroyed the widget (a handler or listener may do so).
class CLifeWatch
{
public:
    explicit CLifeWatch(const std::shared_ptr<char>& token) : m_token(token) {}
    bool IsGone() const { return m_token.expired(); }

private:
    std::weak_ptr<char> m_token;
};

} // namespace

// The owner's handler, by default a target without a delegate that ignores the event, runs first;
// the event is published on m_eventProvider only if the handler left the owner alive.
template <class TEvent>
void CLightWidget::CLightMouseTarget::Deliver(const TEvent& event,
                                              void (IMouseTarget::*operation)(const TEvent&))
{
    CLightWidget& owner = m_owner;
    const CLifeWatch life(owner.m_lifeToken);
    (owner.GetMouseTarget().*operation)(event);
    if (!life.IsGone())
    {
        owner.m_eventProvider.Notify(event);
    }
}

// The order is: set the mouse-over flag and recompute the state, hand the event to the handler and
// publish it, then take focus. The handler therefore already sees kMouseOver, or kDisabled on a
// disabled widget.
template <class TEvent>
void CLightWidget::CLightMouseTarget::Press(const TEvent& event,
                                            void (IMouseTarget::*operation)(const TEvent&))
{
    CLightWidget& owner = m_owner;
    const CLifeWatch life(owner.m_lifeToken);
    // A press counts as the pointer being over the widget, even when no enter event came before
    // it.
    m_mouseOver = true;
    owner.UpdateState();
    if (life.IsGone())
    {
        return;
    }
    Deliver(event, operation);
    if (!life.IsGone())
    {
        // Every button press takes focus, whether or not auto focus is on; SetFocus does nothing
        // while the widget has no input manager.
        owner.SetFocus(true);
    }
}

void CLightWidget::CLightMouseTarget::OnLeftButtonDown(const IMouseEvent& event)
{
    Press(event, &IMouseTarget::OnLeftButtonDown);
}

void CLightWidget::CLightMouseTarget::OnLeftButtonUp(const IMouseEvent& event)
{
    Deliver(event, &IMouseTarget::OnLeftButtonUp);
}

void CLightWidget::CLightMouseTarget::OnLeftClick(const IMouseEvent& event)
{
    Deliver(event, &IMouseTarget::OnLeftClick);
}

void CLightWidget::CLightMouseTarget::OnLeftDoubleClick(const IMouseEvent& event)
{
    Deliver(event, &IMouseTarget::OnLeftDoubleClick);
}

void CLightWidget::CLightMouseTarget::OnRightButtonDown(const IMouseEvent& event)
{
    Press(event, &IMouseTarget::OnRightButtonDown);
}

void CLightWidget::CLightMouseTarget::OnRightButtonUp(const IMouseEvent& event)
{
    Deliver(event, &IMouseTarget::OnRightButtonUp);
}

void CLightWidget::CLightMouseTarget::OnRightClick(const IMouseEvent& event)
{
    Deliver(event, &IMouseTarget::OnRightClick);
}

void CLightWidget::CLightMouseTarget::OnRightDoubleClick(const IMouseEvent& event)
{
    Deliver(event, &IMouseTarget::OnRightDoubleClick);
}

// The order is: flag and state, handler and publish, the mouse-over-changed event, then auto
// focus. Each step runs only while the widget still lives.
void CLightWidget::CLightMouseTarget::OnMouseEnter(const IMouseEvent& event)
{
    CLightWidget& owner = m_owner;
    const CLifeWatch life(owner.m_lifeToken);
    m_mouseOver = true;
    owner.UpdateState();
    if (life.IsGone())
    {
        return;
    }
    Deliver(event, &IMouseTarget::OnMouseEnter);
    if (life.IsGone())
    {
        return;
    }
    owner.m_mouseOverChangedEvent.Notify();
    if (life.IsGone())
    {
        return;
    }
    const IWidget* host = owner.GetHostWidget();
    // Auto focus needs a host widget that OSXGUIUtils::IsObjectInKeyWindow reports as being in the
    // key window; without a host, nothing is focused.
    if (m_autoFocus && host != nullptr && OSXGUIUtils::IsObjectInKeyWindow(host))
    {
        owner.SetFocus(true);
    }
}

void CLightWidget::CLightMouseTarget::OnMouseMove(const IMouseEvent& event)
{
    Deliver(event, &IMouseTarget::OnMouseMove);
}

void CLightWidget::CLightMouseTarget::OnMouseNotify(const IMouseEvent& event)
{
    CLightWidget& owner = m_owner;
    const CLifeWatch life(owner.m_lifeToken);
    // A notify event also marks the pointer as over the widget. After the handler, the event's
    // position goes out on the mouse point event.
    m_mouseOver = true;
    owner.UpdateState();
    if (life.IsGone())
    {
        return;
    }
    Deliver(event, &IMouseTarget::OnMouseNotify);
    if (!life.IsGone())
    {
        owner.m_mousePointEvent.Notify(event.GetPosition());
    }
}

void CLightWidget::CLightMouseTarget::OnMouseLeave(const IEvent& event)
{
    CLightWidget& owner = m_owner;
    const CLifeWatch life(owner.m_lifeToken);
    // The flag is cleared before UpdateState, so the state falls back to kFocused, kNormal or
    // kDisabled before the handler runs; leaving does not drop focus.
    m_mouseOver = false;
    owner.UpdateState();
    if (life.IsGone())
    {
        return;
    }
    Deliver(event, &IMouseTarget::OnMouseLeave);
    if (!life.IsGone())
    {
        owner.m_mouseOverChangedEvent.Notify();
    }
}

void CLightWidget::CLightMouseTarget::OnMouseDrag(const IMouseEvent& event)
{
    Deliver(event, &IMouseTarget::OnMouseDrag);
}

void CLightWidget::CLightMouseTarget::OnMouseWheel(const IMouseWheelEvent& event)
{
    Deliver(event, &IMouseTarget::OnMouseWheel);
}

// The key events follow the same rule as the mouse ones: the handler runs first, and the event is
// published only while the owner lives.
void CLightWidget::CLightKeyboardTarget::Deliver(const IKeyEvent& event,
                                                 void (IKeyboardTarget::*operation)(const IKeyEvent&))
{
    CLightWidget& owner = m_owner;
    const CLifeWatch life(owner.m_lifeToken);
    (owner.GetKeyboardTarget().*operation)(event);
    if (!life.IsGone())
    {
        owner.m_eventProvider.Notify(event);
    }
}

// The state is recomputed first from the manager's current focus, through HasFocus. Then come the
// handler, the publishing of the event and the focus-changed event, each skipped once the widget
// is gone.
void CLightWidget::CLightKeyboardTarget::DeliverFocus(const IEvent& event,
                                                      void (IKeyboardTarget::*operation)(const IEvent&))
{
    CLightWidget& owner = m_owner;
    const CLifeWatch life(owner.m_lifeToken);
    owner.UpdateState();
    if (life.IsGone())
    {
        return;
    }
    (owner.GetKeyboardTarget().*operation)(event);
    if (life.IsGone())
    {
        return;
    }
    owner.m_eventProvider.Notify(event);
    if (!life.IsGone())
    {
        owner.m_focusChangedEvent.Notify();
    }
}

void CLightWidget::CLightKeyboardTarget::OnKeyDown(const IKeyEvent& event)
{
    Deliver(event, &IKeyboardTarget::OnKeyDown);
}

void CLightWidget::CLightKeyboardTarget::OnKeyUp(const IKeyEvent& event)
{
    Deliver(event, &IKeyboardTarget::OnKeyUp);
}

void CLightWidget::CLightKeyboardTarget::OnKeyNotify(const IKeyEvent& event)
{
    Deliver(event, &IKeyboardTarget::OnKeyNotify);
}

bool CLightWidget::CLightKeyboardTarget::AcceptsKey(const IKeyEvent& event)
{
    CLightWidget& owner = m_owner;
    const CLifeWatch life(owner.m_lifeToken);
    // The answer comes from the owner's handler; the default target has no delegate and accepts no
    // key.
    const bool accepted = owner.GetKeyboardTarget().AcceptsKey(event);
    if (!life.IsGone())
    {
        // The query is published like any other key event.
        owner.m_eventProvider.Notify(event);
    }
    // The answer is held in a local variable, so it is returned even when the handler or a
    // listener destroyed the widget.
    return accepted;
}

void CLightWidget::CLightKeyboardTarget::OnFocusIn(const IEvent& event)
{
    DeliverFocus(event, &IKeyboardTarget::OnFocusIn);
}

void CLightWidget::CLightKeyboardTarget::OnFocusOut(const IEvent& event)
{
    DeliverFocus(event, &IKeyboardTarget::OnFocusOut);
}

} // namespace Zindel::GUI
