// The menu button's reset keys and right click.
#include "skin/widgets/CSkinParamDropDownUserControl.h"

namespace Zindel::DataModel::GUIWidgets
{

namespace
{

// Only a character key with "d" or "D" counts. The same test decides both acceptance and the
// reset.
bool IsResetKey(const GUI::IKeyEvent& event)
{
    return event.GetKeyCode() == GUI::IKeyEvent::kCharacterKey &&
           (event.GetChar() == 'd' || event.GetChar() == 'D');
}

} // namespace

// Each base class gets its own delegate, so mouse and keyboard events are passed on separately.
CSkinParamDropDownUserControl::CSkinParamDropDownUserControl(GUI::IMouseTarget* mouseDelegate,
                                                             GUI::IKeyboardTarget* keyboardDelegate,
                                                             Controls::IParamControl& control)
    : CMouseTarget(mouseDelegate), CKeyboardTarget(keyboardDelegate), m_control(control)
{
}

void CSkinParamDropDownUserControl::OnRightClick(const GUI::IMouseEvent& event)
{
    CMouseTarget::OnRightClick(event);
    m_control.BeginCapture();
    m_control.ResetToDefault();
    m_control.EndCapture();
}

bool CSkinParamDropDownUserControl::AcceptsKey(const GUI::IKeyEvent& event)
{
    // The reset keys are accepted in addition to whatever the base class accepts.
    return IsResetKey(event) || CKeyboardTarget::AcceptsKey(event);
}

void CSkinParamDropDownUserControl::OnKeyDown(const GUI::IKeyEvent& event)
{
    if (IsResetKey(event))
    {
        m_control.ResetToDefault();
    }
    CKeyboardTarget::OnKeyDown(event);
}

} // namespace Zindel::DataModel::GUIWidgets
