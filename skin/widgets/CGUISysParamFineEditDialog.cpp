// The parameter fine edit dialog: the value box and the unit label over the control's parameter.
#include "skin/widgets/CGUISysParamFineEditDialog.h"

#include "datamodel/objects/IConstParamInfo.h"

namespace Zindel::DataModel::GUIWidgets
{

// The box and the label both start on the parameter the control holds now. The rebind command
// follows a later replacement.
CGUISysParamFineEditDialog::CGUISysParamFineEditDialog(Controls::IParamControl& control)
    : m_valueBox(control.GetControlledParam()), m_unitLabel(control.GetControlledParam()),
      m_labelHost(&m_unitLabel, 0), m_rebindCommand(*this, &CGUISysParamFineEditDialog::Rebind),
      m_control(&control)
{
    m_control->GetParamInfoReplacedEvent().Connect(m_rebindCommand);
}

CGUISysParamFineEditDialog::~CGUISysParamFineEditDialog()
{
    // The close must come first: it ends the capture through m_control while the box, the label
    // and the control's events still live.
    CloseForDestruction();
    m_control->GetParamInfoReplacedEvent().Disconnect(m_rebindCommand);
}

void CGUISysParamFineEditDialog::BeginEdit()
{
    m_control->BeginCapture();
}

void CGUISysParamFineEditDialog::EndEdit()
{
    m_control->EndCapture();
}

const char* CGUISysParamFineEditDialog::GetEditedName() const
{
    return m_control->GetParamInfo().GetName();
}

void CGUISysParamFineEditDialog::PrepareContent()
{
    m_unitLabel.GetGraphics().SetTransparent(true);
}

void CGUISysParamFineEditDialog::OnValueBoxCreated()
{
    // Real parameters show their value through "%f"; any other kind keeps the format it already
    // has.
    Objects::CParamDataToText& text = m_valueBox.GetControl().GetTextMaker();
    text.SetContent("{value}");
    if (m_control->GetParamInfo().GetKind() == Objects::ParamKind::kReal)
    {
        text.SetValueFormat("%f");
    }
    // The whole value shows, at either end of the range, however long the format makes it.
    m_valueBox.FitWidthToRange();
}

// The label sizes itself both ways to its unit text. Its host is returned so that the base lays it
// out right of the box.
GUI::IWidget* CGUISysParamFineEditDialog::CreateBesideValueBox(GUI::IWidget& content)
{
    m_unitLabel.GetTextViewer().GetTextMaker().SetContent("{unit}");
    m_unitLabel.GetGraphics().SetAutoSize(true, true);
    m_labelHost.CreateInWidget(content);
    return &m_labelHost;
}

// The box and the label are reconnected to whatever parameter the control holds after the
// replacement.
void CGUISysParamFineEditDialog::Rebind()
{
    Controls::ICaptureParam& param = m_control->GetControlledParam();
    m_unitLabel.GetTextViewer().Connect(&param);
    m_valueBox.GetControl().Connect(&param);
}

} // namespace Zindel::DataModel::GUIWidgets
