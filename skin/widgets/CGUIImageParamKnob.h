// The image knob: a parameter shown as one frame of a film strip and edited by drags, the wheel and keys.
#pragma once

#include "datamodel/controls/CParamControl.h"
#include "gui/CLightWidget.h"
#include "skin/widgets/CParamKnobGraphics.h"
#include "skin/widgets/CParamKnobKeyboardControl.h"
#include "skin/widgets/CParamKnobMouseControl.h"
#include "skin/widgets/CPushableWidgetState.h"

namespace Zindel::DataModel::GUIWidgets
{

// Two frames and two positions until told otherwise, a catalog of one strip per pushable state, a pixel
// range of 60, vertical drags and auto focus. The parameter is not owned: it must outlive the knob or be
// replaced through the control's Connect first. GUI thread only.
class CGUIImageParamKnob : public GUI::CLightWidget
{
public:
    explicit CGUIImageParamKnob(Controls::ICaptureParam& param);
    CGUIImageParamKnob(const CGUIImageParamKnob&) = delete;
    CGUIImageParamKnob& operator=(const CGUIImageParamKnob&) = delete;
    ~CGUIImageParamKnob() override;

    // The pixel range of drags, the wheel and continuous key steps.
    void SetPixelRange(int pixels);
    void SetHorizontal(bool horizontal);

    CParamKnobGraphics& GetGraphics() override { return m_graphics; }
    using GUI::CLightWidget::GetGraphics;
    GUI::IMouseTarget& GetMouseTarget() override { return m_mouseControl; }
    GUI::IKeyboardTarget& GetKeyboardTarget() override { return m_keyboardControl; }

    Controls::CParamControl& GetParamControl() { return m_control; }
    CPushableWidgetState& GetPushableState() { return m_state; }
    CParamKnobMouseControl& GetMouseControl() { return m_mouseControl; }
    CParamKnobKeyboardControl& GetKeyboardControl() { return m_keyboardControl; }

private:
    Controls::CParamControl m_control;
    CPushableWidgetState m_state{*this};
    CParamKnobGraphics m_graphics{m_control, m_state};
    CParamKnobMouseControl m_mouseControl{&CLightWidget::GetMouseTarget(), *this, m_state, m_control};
    CParamKnobKeyboardControl m_keyboardControl{&CLightWidget::GetKeyboardTarget(), *this, m_control};
};

} // namespace Zindel::DataModel::GUIWidgets
