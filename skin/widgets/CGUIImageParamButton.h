// The image parameter button: each click moves a parameter to its next position, shown as one frame of a
// film strip.
#pragma once

#include "datamodel/controls/CParamControl.h"
#include "gui/CLightWidget.h"
#include "skin/widgets/CButtonUserControl.h"
#include "skin/widgets/CParamKnobGraphics.h"
#include "skin/widgets/CPushableWidgetState.h"

namespace Zindel::DataModel::GUIWidgets
{

// Two frames and two positions until told otherwise, one strip per pushable state, looping and auto focus.
// The parameter is not owned: it must outlive the button or be replaced through the control's Connect
// first. A button that goes while held ends its gesture. GUI thread only.
class CGUIImageParamButton : public GUI::CLightWidget
{
public:
    explicit CGUIImageParamButton(Controls::ICaptureParam& param);
    CGUIImageParamButton(const CGUIImageParamButton&) = delete;
    CGUIImageParamButton& operator=(const CGUIImageParamButton&) = delete;
    ~CGUIImageParamButton() override;

    void SetLoop(bool loop) { m_userControl.SetLoop(loop); }

    CParamKnobGraphics& GetGraphics() override { return m_graphics; }
    using GUI::CLightWidget::GetGraphics;
    GUI::IMouseTarget& GetMouseTarget() override { return m_userControl; }
    GUI::IKeyboardTarget& GetKeyboardTarget() override { return m_userControl; }

    Controls::CParamControl& GetParamControl() { return m_control; }
    CPushableWidgetState& GetPushableState() { return m_state; }
    CButtonUserControl& GetUserControl() { return m_userControl; }

private:
    Controls::CParamControl m_control;
    CPushableWidgetState m_state{*this};
    CParamKnobGraphics m_graphics{m_control, m_state};
    CButtonUserControl m_userControl{&CLightWidget::GetMouseTarget(), &CLightWidget::GetKeyboardTarget(),
                                     *this, m_control, m_state};
};

} // namespace Zindel::DataModel::GUIWidgets
