// The invisible parameter toggle switch: the momentary switch's behaviour over an area that draws nothing.
#pragma once

#include "datamodel/controls/CParamControl.h"
#include "gui/CLightWidget.h"
#include "skin/widgets/C2DEmptyGraphics.h"
#include "skin/widgets/CPushableWidgetState.h"
#include "skin/widgets/CToggleSwitchUserControl.h"

namespace Zindel::DataModel::GUIWidgets
{

// Takes the mouse over its whole rectangle once the layout has sized it; two positions until told
// otherwise, auto focus. The parameter is not owned: it must outlive the switch or be replaced through the
// control's Connect first. GUI thread only.
class CGUIInvisibleParamToggleSwitch : public GUI::CLightWidget
{
public:
    explicit CGUIInvisibleParamToggleSwitch(Controls::ICaptureParam& param);
    CGUIInvisibleParamToggleSwitch(const CGUIInvisibleParamToggleSwitch&) = delete;
    CGUIInvisibleParamToggleSwitch& operator=(const CGUIInvisibleParamToggleSwitch&) = delete;
    ~CGUIInvisibleParamToggleSwitch() override;

    Graphics::C2DEmptyGraphics& GetGraphics() override { return m_graphics; }
    using GUI::CLightWidget::GetGraphics;
    GUI::IMouseTarget& GetMouseTarget() override { return m_userControl; }
    GUI::IKeyboardTarget& GetKeyboardTarget() override { return m_userControl; }

    Controls::CParamControl& GetParamControl() { return m_control; }
    CPushableWidgetState& GetPushableState() { return m_state; }
    CToggleSwitchUserControl& GetUserControl() { return m_userControl; }

private:
    Controls::CParamControl m_control;
    CPushableWidgetState m_state{*this};
    Graphics::C2DEmptyGraphics m_graphics{true, true};
    CToggleSwitchUserControl m_userControl{&CLightWidget::GetMouseTarget(),
                                           &CLightWidget::GetKeyboardTarget(), *this, m_control, m_state};
};

} // namespace Zindel::DataModel::GUIWidgets
