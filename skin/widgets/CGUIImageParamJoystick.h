// The image joystick: a cursor image moved by an x and a y parameter, with a z parameter on the wheel
// and keys.
#pragma once

#include "core/events/TCommand.h"
#include "datamodel/controls/CParamControl.h"
#include "gui/CLightWidget.h"
#include "skin/widgets/CImageJoystickGraphics.h"
#include "skin/widgets/CPushableWidgetState.h"
#include "skin/widgets/CScratchPadKeyboardControl.h"
#include "skin/widgets/CScratchPadMouseControl.h"

namespace Zindel::DataModel::GUIWidgets
{

// The scratch pad's input over a cursor that follows the pointer: the x and y pixel ranges are the
// widget's size less both margins (never below 0), updated whenever the size or a margin changes. No
// control pushes the state, which shows disabled, normal, focused or hover. The parameters are not owned:
// each must outlive the joystick or be replaced through its control's Connect first. GUI thread only.
class CGUIImageParamJoystick : public GUI::CLightWidget
{
public:
    CGUIImageParamJoystick(Controls::ICaptureParam& x, Controls::ICaptureParam& y,
                           Controls::ICaptureParam& z);
    CGUIImageParamJoystick(const CGUIImageParamJoystick&) = delete;
    CGUIImageParamJoystick& operator=(const CGUIImageParamJoystick&) = delete;
    ~CGUIImageParamJoystick() override;

    // Whether double clicks and "E" open the edit window of z; off when the joystick has no z parameter.
    void SetZEnabled(bool enabled);
    void UpdatePixelRanges();

    CImageJoystickGraphics& GetGraphics() override { return m_graphics; }
    using GUI::CLightWidget::GetGraphics;
    GUI::IMouseTarget& GetMouseTarget() override { return m_mouseControl; }
    GUI::IKeyboardTarget& GetKeyboardTarget() override { return m_keyboardControl; }

    Controls::CParamControl& GetXControl() { return m_x; }
    Controls::CParamControl& GetYControl() { return m_y; }
    Controls::CParamControl& GetZControl() { return m_z; }
    CPushableWidgetState& GetPushableState() { return m_state; }
    CScratchPadMouseControl& GetMouseControl() { return m_mouseControl; }
    CScratchPadKeyboardControl& GetKeyboardControl() { return m_keyboardControl; }

private:
    Controls::CParamControl m_x;
    Controls::CParamControl m_y;
    Controls::CParamControl m_z;
    CPushableWidgetState m_state{*this};
    CImageJoystickGraphics m_graphics{m_state, m_x, m_y};
    CScratchPadMouseControl m_mouseControl{&CLightWidget::GetMouseTarget(), *this, m_x, m_y, m_z};
    CScratchPadKeyboardControl m_keyboardControl{&CLightWidget::GetKeyboardTarget(), *this, m_x, m_y, m_z};
    Core::TCommand<CGUIImageParamJoystick> m_pixelRangeCommand{*this,
                                                               &CGUIImageParamJoystick::UpdatePixelRanges};
};

} // namespace Zindel::DataModel::GUIWidgets
