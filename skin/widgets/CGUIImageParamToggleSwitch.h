// The image parameter toggle switch: a momentary switch that holds a parameter at the top of its range
// while pressed, with one picture per pushable state.
#pragma once

#include "datamodel/controls/CParamControl.h"
#include "graphics/CPushableImageWidgetGraphics.h"
#include "gui/CLightWidget.h"
#include "skin/widgets/CPushableWidgetState.h"
#include "skin/widgets/CToggleSwitchUserControl.h"

namespace Zindel::DataModel::GUIWidgets
{

// Two positions until told otherwise, auto focus. The parameter is not owned: it must outlive the switch
// or be replaced through the control's Connect first. A switch that goes while held lets go first, so its
// gesture ends. GUI thread only.
class CGUIImageParamToggleSwitch : public GUI::CLightWidget
{
public:
    explicit CGUIImageParamToggleSwitch(Controls::ICaptureParam& param);
    CGUIImageParamToggleSwitch(const CGUIImageParamToggleSwitch&) = delete;
    CGUIImageParamToggleSwitch& operator=(const CGUIImageParamToggleSwitch&) = delete;
    ~CGUIImageParamToggleSwitch() override;

    CPushableImageWidgetGraphics& GetGraphics() override { return m_graphics; }
    using GUI::CLightWidget::GetGraphics;
    GUI::IMouseTarget& GetMouseTarget() override { return m_userControl; }
    GUI::IKeyboardTarget& GetKeyboardTarget() override { return m_userControl; }

    Controls::CParamControl& GetParamControl() { return m_control; }
    CPushableWidgetState& GetPushableState() { return m_state; }
    CToggleSwitchUserControl& GetUserControl() { return m_userControl; }

private:
    Controls::CParamControl m_control;
    CPushableWidgetState m_state{*this};
    CPushableImageWidgetGraphics m_graphics{m_state};
    CToggleSwitchUserControl m_userControl{&CLightWidget::GetMouseTarget(),
                                           &CLightWidget::GetKeyboardTarget(), *this, m_control, m_state};
};

} // namespace Zindel::DataModel::GUIWidgets
