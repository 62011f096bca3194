// The action button's control: pushes on press, runs the action on a release over the button.
#include "skin/widgets/CActionButtonUserControl.h"

#include "gui/ILightWidget.h"

namespace Zindel::DataModel::GUIWidgets
{

namespace
{

bool IsReturn(const GUI::IKeyEvent& event)
{
    return event.GetKeyCode() == GUI::IKeyEvent::kReturnKey;
}

} // namespace

CActionButtonUserControl::CActionButtonUserControl(GUI::IMouseTarget* mouseDelegate,
                                                   GUI::IKeyboardTarget* keyboardDelegate,
                                                   GUI::ILightWidget& widget, TActionHolder& action,
                                                   CPushableWidgetState& state)
    : CMouseTarget(mouseDelegate), CKeyboardTarget(keyboardDelegate), m_widget(widget), m_action(action),
      m_state(state)
{
}

bool CActionButtonUserControl::IsPushed() const
{
    return m_state.GetValue() == PushableWidget::Pushed;
}

void CActionButtonUserControl::Press()
{
    if (!IsPushed())
    {
        // Only a released button is pushed; a second press changes nothing.
        m_state.SetPushed(true);
    }
}

void CActionButtonUserControl::Release(bool run)
{
    // A release with no press before it, or after the mouse left, runs nothing.
    if (!IsPushed())
    {
        return;
    }
    // The state is cleared before the action runs, so the action sees a released button.
    m_state.SetPushed(false);
    if (run)
    {
        m_action.Get().Execute();
    }
}

void CActionButtonUserControl::OnLeftButtonDown(const GUI::IMouseEvent& event)
{
    Press();
    CMouseTarget::OnLeftButtonDown(event);
}

void CActionButtonUserControl::OnLeftButtonUp(const GUI::IMouseEvent& event)
{
    // Read before anything changes: the action may move or hide the button.
    const bool over = m_widget.IsMouseOver();
    Release(over);
    // This forgets the drag-out state, so a later enter does not push the button again.
    m_pushedWhenLeft = false;
    CMouseTarget::OnLeftButtonUp(event);
}

void CActionButtonUserControl::OnLeftDoubleClick(const GUI::IMouseEvent& event)
{
    // This plays a whole press and release, then forwards the double click itself.
    Press();
    CMouseTarget::OnLeftButtonDown(event);
    const bool over = m_widget.IsMouseOver();
    Release(over);
    m_pushedWhenLeft = false;
    CMouseTarget::OnLeftButtonUp(event);
    CMouseTarget::OnLeftDoubleClick(event);
}

void CActionButtonUserControl::OnMouseEnter(const GUI::IMouseEvent& event)
{
    // Restores the pushed state saved on leave. Example: press, drag out (released without
    // running), drag back in: the button is pushed again, and a release over it runs the action.
    if (m_pushedWhenLeft != IsPushed())
    {
        m_state.SetPushed(m_pushedWhenLeft);
    }
    CMouseTarget::OnMouseEnter(event);
}

void CActionButtonUserControl::OnMouseLeave(const GUI::IEvent& event)
{
    // Leaving never runs the action; it only remembers whether the button was pushed.
    m_pushedWhenLeft = IsPushed();
    Release(false);
    CMouseTarget::OnMouseLeave(event);
}

bool CActionButtonUserControl::AcceptsKey(const GUI::IKeyEvent& event)
{
    // Return is accepted in addition to the delegate's keys.
    return IsReturn(event) || CKeyboardTarget::AcceptsKey(event);
}

void CActionButtonUserControl::OnKeyDown(const GUI::IKeyEvent& event)
{
    if (IsReturn(event))
    {
        Press();
    }
    CKeyboardTarget::OnKeyDown(event);
}

void CActionButtonUserControl::OnKeyUp(const GUI::IKeyEvent& event)
{
    if (IsReturn(event))
    {
        // Return runs the action on release wherever the mouse is.
        Release(true);
    }
    CKeyboardTarget::OnKeyUp(event);
}

} // namespace Zindel::DataModel::GUIWidgets
