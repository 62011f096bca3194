// The parameter drop-down list: the selected item follows the position, a choice writes one gesture.
#include "skin/widgets/CGUISysParamDropDownList.h"

namespace Zindel::DataModel::GUIWidgets
{

CGUISysParamDropDownList::CGUISysParamDropDownList(Controls::ICaptureParam& param)
    : m_control(param), m_redrawCommand(std::make_unique<Core::TCommand<CGUISysParamDropDownList>>(
                            *this, &CGUISysParamDropDownList::Invalidate))
{
    m_control.GetPositionChangedEvent().Connect(*m_redrawCommand);
}

CGUISysParamDropDownList::~CGUISysParamDropDownList()
{
    m_control.GetPositionChangedEvent().Disconnect(*m_redrawCommand);
    m_redrawCommand.reset();
}

void CGUISysParamDropDownList::Invalidate()
{
    const int count = GetItemsCount();
    if (count > 0)
    {
        // The product in float, the rounding half in double: item boundaries fall where the list's users
        // have always seen them.
        const float scaled = static_cast<float>(count - 1) * m_control.GetPosition();
        SelectItem(static_cast<int>(static_cast<double>(scaled) + 0.5));
    }
    CDropDownListWidgetBase::Invalidate();
}

void CGUISysParamDropDownList::CGUISysParamDropDownListEventsHandler::OnSelectionBegin()
{
    m_owner.m_control.BeginCapture();
}

void CGUISysParamDropDownList::CGUISysParamDropDownListEventsHandler::OnItemSelected(int index)
{
    const int count = m_owner.GetItemsCount();
    if (count > 0)
    {
        // A single item stands for the top of the range, where the control's clamp also puts 0 / 0.
        m_owner.m_control.SetPosition(count > 1 ? static_cast<float>(index) / static_cast<float>(count - 1)
                                                : 1.0f);
    }
    m_owner.m_control.EndCapture();
}

void CGUISysParamDropDownList::CGUISysParamDropDownListEventsHandler::OnSelectionEnd()
{
    m_owner.m_control.EndCapture();
}

} // namespace Zindel::DataModel::GUIWidgets
