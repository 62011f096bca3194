// The image action button: its parts put together.
#include "skin/widgets/CGUIImageActionButton.h"

namespace Zindel::DataModel::GUIWidgets
{

CGUIImageActionButton::CGUIImageActionButton(Objects::IConstAction& action) : m_action(action)
{
    ConnectGraphicsEvents();
    m_follower.Start();
    SetAutoFocus(true);
}

CGUIImageActionButton::~CGUIImageActionButton()
{
    DisconnectGraphicsEvents();
}

} // namespace Zindel::DataModel::GUIWidgets
