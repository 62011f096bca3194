// The invisible action and menu buttons: their parts put together.
#include "skin/widgets/CGUIInvisibleActionButton.h"

namespace Zindel::DataModel::GUIWidgets
{

CGUIInvisibleActionButton::CGUIInvisibleActionButton(Objects::IConstAction& action) : m_action(action)
{
    ConnectGraphicsEvents();
    m_follower.Start();
    SetAutoFocus(true);
}

CGUIInvisibleActionButton::~CGUIInvisibleActionButton()
{
    DisconnectGraphicsEvents();
}

// TRefHolder comes first among the bases, so m_held is built before the button base receives it as
// its action, and is destroyed after that base.
CGUIInvisibleParamDropDownList::CGUIInvisibleParamDropDownList(Controls::ICaptureParam& param)
    : TRefHolder(nullptr, param), CGUIInvisibleActionButton(m_held)
{
    // Set in the body because the widget is complete only once both bases are built.
    m_held.SetWidget(this);
}

CGUIInvisibleParamDropDownList::~CGUIInvisibleParamDropDownList() = default;

} // namespace Zindel::DataModel::GUIWidgets
