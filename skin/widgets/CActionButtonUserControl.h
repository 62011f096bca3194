// The mouse and keyboard handling of action buttons: a press pushes the button, a release over it runs the
// action, and Return does the same from the keyboard.
#pragma once

#include "core/events/TConnectablePointer.h"
#include "datamodel/actions/IConstAction.h"
#include "gui/CInputTargets.h"
#include "skin/widgets/CPushableWidgetState.h"

namespace Zindel::GUI
{
class ILightWidget;
}

namespace Zindel::DataModel::GUIWidgets
{

using TActionHolder = Core::TConnectablePointer<Objects::IConstAction>;

// Each handler does its work and then passes the event on to its delegate. No gesture is involved: the
// action runs once per complete click (or Return press and release) that ends over the button while it is
// pushed. A disabled button's state is never Pushed, so it runs nothing. The widget, the holder and the
// state are not owned and must outlive the control. GUI thread only.
class CActionButtonUserControl : public GUI::CMouseTarget, public GUI::CKeyboardTarget
{
public:
    CActionButtonUserControl(GUI::IMouseTarget* mouseDelegate, GUI::IKeyboardTarget* keyboardDelegate,
                             GUI::ILightWidget& widget, TActionHolder& action, CPushableWidgetState& state);
    CActionButtonUserControl(const CActionButtonUserControl&) = delete;
    CActionButtonUserControl& operator=(const CActionButtonUserControl&) = delete;
    ~CActionButtonUserControl() override = default;

    void OnLeftButtonDown(const GUI::IMouseEvent& event) override;
    void OnLeftButtonUp(const GUI::IMouseEvent& event) override;
    // The platform sends no button-down for the second press of a double click: this one is a whole click.
    void OnLeftDoubleClick(const GUI::IMouseEvent& event) override;
    void OnMouseEnter(const GUI::IMouseEvent& event) override;
    void OnMouseLeave(const GUI::IEvent& event) override;

    bool AcceptsKey(const GUI::IKeyEvent& event) override;
    void OnKeyDown(const GUI::IKeyEvent& event) override;
    void OnKeyUp(const GUI::IKeyEvent& event) override;

private:
    bool IsPushed() const;
    void Press();
    // Clears the pushed flag of a pushed button and then runs the action when asked.
    void Release(bool run);

    GUI::ILightWidget& m_widget;
    bool m_pushedWhenLeft = false;
    TActionHolder& m_action;
    CPushableWidgetState& m_state;
};

} // namespace Zindel::DataModel::GUIWidgets
