// The editable string viewer: its edit dialog placed at the pointer and its reset to the default text.
#include "skin/widgets/CGUIStringEditableViewer.h"

#include "datamodel/objects/IConstStringInfo.h"

namespace Zindel::DataModel::GUIWidgets
{

CGUIStringEditableViewer::CMouseEvents::CMouseEvents(CGUIStringEditableViewer& owner)
    : CMouseTarget(&owner.CLightWidget::GetMouseTarget()), m_owner(owner)
{
}

CGUIStringEditableViewer::CMouseEvents::~CMouseEvents() = default;

void CGUIStringEditableViewer::CMouseEvents::OnLeftClick(const GUI::IMouseEvent& event)
{
    OpenEditor(event);
    CMouseTarget::OnLeftClick(event);
}

void CGUIStringEditableViewer::CMouseEvents::OnLeftDoubleClick(const GUI::IMouseEvent& event)
{
    CMouseTarget::OnLeftDoubleClick(event);
}

void CGUIStringEditableViewer::CMouseEvents::OnRightButtonDown(const GUI::IMouseEvent&)
{
    Controls::CStringControl& control = m_owner.m_control;
    control.BeginCapture();
    const char* text = control.GetInfo().GetDefault();
    control.SetValue(text != nullptr ? text : "");
    control.EndCapture();
}

void CGUIStringEditableViewer::CMouseEvents::OpenEditor(const GUI::IMouseEvent& event)
{
    // The old dialog goes first, so its gesture ends before the new one begins.
    m_dialog.reset();
    m_dialog = std::make_unique<CGUISysStringFineEditDialog>(m_owner.m_control);
    m_dialog->Show(false);
    if (!m_dialog->CreateWithParent(static_cast<id>(m_owner.GetSystemWindow())))
    {
        // A dialog without its panel could never be closed by the user.
        m_dialog.reset();
        return;
    }
    Core::C2DPoint position = event.GetPosition();
    CLightWidget::ClientToScreen(m_owner, position);
    m_dialog->SetPosition(position);
    m_dialog->BringToFront();
    m_dialog->Show(true);
}

CGUIStringEditableViewer::CGUIStringEditableViewer(Controls::ICaptureString& string, bool transparent)
    : m_control(string)
{
    m_drawer.SetTransparent(transparent);
    ConnectGraphicsEvents();
    SetMouseSensitive(true);
}

CGUIStringEditableViewer::~CGUIStringEditableViewer()
{
    DisconnectGraphicsEvents();
}

} // namespace Zindel::DataModel::GUIWidgets
