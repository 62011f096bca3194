// The image group box widget: its drawer's events joined to the widget, the mouse let through.
#include "skin/widgets/CGUIImageGroupBox.h"

namespace Zindel::DataModel::GUIWidgets
{

CGUIImageGroupBox::CGUIImageGroupBox()
{
    ConnectGraphicsEvents();
    SetMouseSensitive(false);
}

CGUIImageGroupBox::~CGUIImageGroupBox()
{
    DisconnectGraphicsEvents();
}

} // namespace Zindel::DataModel::GUIWidgets
