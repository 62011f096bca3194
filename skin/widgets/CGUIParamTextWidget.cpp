// The parameter text widget: a text drawer over a parameter text viewer, in the system's text colours.
#include "skin/widgets/CGUIParamTextWidget.h"

#include "gui/GUIUtils.h"

namespace Zindel::DataModel::GUIWidgets
{

using GUI::GUIUtils::kSystemTextBackgroundColor;
using GUI::GUIUtils::kSystemTextColor;

CGUIParamTextWidget::CGUIParamTextWidget(Controls::IConstCaptureParam& param) : m_viewer(param)
{
    m_drawer.SetBackgroundColor(GUI::GUIUtils::GetSystemColorValue(kSystemTextBackgroundColor));
    m_drawer.SetTextColor(GUI::GUIUtils::GetSystemColorValue(kSystemTextColor));
    ConnectGraphicsEvents();
    SetMouseSensitive(false);
}

CGUIParamTextWidget::~CGUIParamTextWidget()
{
    DisconnectGraphicsEvents();
}

} // namespace Zindel::DataModel::GUIWidgets
