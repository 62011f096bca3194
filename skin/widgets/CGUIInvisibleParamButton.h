// The invisible parameter button: the image parameter button's behaviour over an area that draws nothing.
#pragma once

#include "datamodel/controls/CParamControl.h"
#include "gui/CLightWidget.h"
#include "skin/widgets/C2DEmptyGraphics.h"
#include "skin/widgets/CButtonUserControl.h"
#include "skin/widgets/CPushableWidgetState.h"

namespace Zindel::DataModel::GUIWidgets
{

// Takes the mouse over its whole rectangle once the layout has sized it; loops and takes auto focus. Its
// positions are whatever the parameter control's settings give. The parameter is not owned: it must outlive
// the button or be replaced through the control's Connect first. GUI thread only.
class CGUIInvisibleParamButton : public GUI::CLightWidget
{
public:
    explicit CGUIInvisibleParamButton(Controls::ICaptureParam& param);
    CGUIInvisibleParamButton(const CGUIInvisibleParamButton&) = delete;
    CGUIInvisibleParamButton& operator=(const CGUIInvisibleParamButton&) = delete;
    ~CGUIInvisibleParamButton() override;

    void SetLoop(bool loop) { m_userControl.SetLoop(loop); }

    Graphics::C2DEmptyGraphics& GetGraphics() override { return m_graphics; }
    using GUI::CLightWidget::GetGraphics;
    GUI::IMouseTarget& GetMouseTarget() override { return m_userControl; }
    GUI::IKeyboardTarget& GetKeyboardTarget() override { return m_userControl; }

    Controls::CParamControl& GetParamControl() { return m_control; }
    CPushableWidgetState& GetPushableState() { return m_state; }
    CButtonUserControl& GetUserControl() { return m_userControl; }

private:
    Controls::CParamControl m_control;
    CPushableWidgetState m_state{*this};
    Graphics::C2DEmptyGraphics m_graphics{true, true};
    CButtonUserControl m_userControl{&CLightWidget::GetMouseTarget(), &CLightWidget::GetKeyboardTarget(),
                                     *this, m_control, m_state};
};

} // namespace Zindel::DataModel::GUIWidgets
