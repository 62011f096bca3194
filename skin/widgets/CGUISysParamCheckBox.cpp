// The parameter check box: display from the parameter's position and clicks written as one gesture.
#include "skin/widgets/CGUISysParamCheckBox.h"

namespace Zindel::DataModel::GUIWidgets
{

// The command calls the virtual IWidgetBase::Invalidate, so a position change reaches this class's
// override, which syncs the checked state before redrawing.
CGUISysParamCheckBox::CGUISysParamCheckBox(Controls::ICaptureParam& param)
    : m_control(param), m_redrawCommand(static_cast<GUI::IWidgetBase&>(*this), &GUI::IWidgetBase::Invalidate)
{
    m_control.GetPositionChangedEvent().Connect(m_redrawCommand);
}

CGUISysParamCheckBox::~CGUISysParamCheckBox()
{
    m_control.GetPositionChangedEvent().Disconnect(m_redrawCommand);
}

void CGUISysParamCheckBox::Invalidate()
{
    // A position of exactly 0.5 shows unchecked.
    const bool checked = m_control.GetPosition() > 0.5f;
    if (checked != IsChecked())
    {
        SetChecked(checked);
    }
    CCheckBoxBase::Invalidate();
}

void CGUISysParamCheckBox::CGUISysParamCheckBoxEventsHandler::OnClick()
{
    Controls::CParamControl& control = m_owner.m_control;
    // Both writes fall inside one capture, so they make a single gesture.
    control.BeginCapture();
    control.SetPosition(control.GetPosition());
    control.SetPosition(m_owner.IsChecked() ? 1.0f : 0.0f);
    control.EndCapture();
}

} // namespace Zindel::DataModel::GUIWidgets
