// The image menu button: its held action and its controls put together.
#include "skin/widgets/CGUIImageParamDropDownList.h"

namespace Zindel::DataModel::GUIWidgets
{

CGUIImageParamDropDownList::CGUIImageParamDropDownList(Controls::ICaptureParam& param)
    : TRefHolder(nullptr, param), CGUIImageActionButton(m_held)
{
    m_held.SetWidget(this);
}

} // namespace Zindel::DataModel::GUIWidgets
