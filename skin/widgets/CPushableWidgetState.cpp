// The pushable widget state: its value derived from the widget's own state and the pushed flag.
#include "skin/widgets/CPushableWidgetState.h"

#include "gui/ILightWidget.h"

namespace Zindel::DataModel::GUIWidgets
{

CPushableWidgetState::CPushableWidgetState(GUI::ILightWidget& widget)
    : Core::TValue<PushableWidget::EStateValue, Core::CEventProvider>(PushableWidget::Normal),
      m_updateCommand(*this, &CPushableWidgetState::Update), m_widget(widget)
{
    // Connecting to the widget's state event makes every change of that state recompute this
    // value; the Update call then replaces the initial Normal with a value for the widget as it is
    // now.
    m_widget.GetState().GetValueChangedEvent().Connect(m_updateCommand);
    Update();
}

void CPushableWidgetState::SetPushed(bool pushed)
{
    if (pushed == m_pushed)
    {
        return;
    }
    m_pushed = pushed;
    Update();
}

void CPushableWidgetState::Update()
{
    // The cases are checked in order, so a disabled widget shows Disabled even while pushed, and
    // Focus shows only when no other case holds.
    PushableWidget::EStateValue value = PushableWidget::Normal;
    if (!m_widget.IsEnabled())
    {
        value = PushableWidget::Disabled;
    }
    else if (m_pushed)
    {
        value = PushableWidget::Pushed;
    }
    else if (m_widget.IsMouseOver())
    {
        value = PushableWidget::Hover;
    }
    else if (m_widget.HasFocus())
    {
        value = PushableWidget::Focus;
    }
    SetValue(value);
}

CPushableWidgetState::~CPushableWidgetState()
{
    // Disconnecting keeps the widget's state event from calling Update on this destroyed object.
    m_widget.GetState().GetValueChangedEvent().Disconnect(m_updateCommand);
}

} // namespace Zindel::DataModel::GUIWidgets
