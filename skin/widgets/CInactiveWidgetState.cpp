// The inactive widget state: the widget's enabled flag as an image index.
#include "skin/widgets/CInactiveWidgetState.h"

#include "gui/ILightWidget.h"

namespace Zindel::DataModel::GUIWidgets
{

CInactiveWidgetState::CInactiveWidgetState(GUI::ILightWidget& widget)
    : Core::TValue<InactiveWidget::EStateValue, Core::CEventProvider>(InactiveWidget::Normal),
      m_widget(widget)
{
    m_widget.GetState().GetValueChangedEvent().Connect(m_updateCommand);
    Update();
}

CInactiveWidgetState::~CInactiveWidgetState()
{
    m_widget.GetState().GetValueChangedEvent().Disconnect(m_updateCommand);
}

void CInactiveWidgetState::Update()
{
    SetValue(m_widget.IsEnabled() ? InactiveWidget::Normal : InactiveWidget::Inactive);
}

} // namespace Zindel::DataModel::GUIWidgets
