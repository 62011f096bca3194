// The scratch pad: an invisible rectangle that edits an x, a y and a z parameter with drags, the wheel
// and keys.
#pragma once

#include "datamodel/controls/CParamControl.h"
#include "gui/CLightWidget.h"
#include "skin/widgets/C2DEmptyGraphics.h"
#include "skin/widgets/CScratchPadKeyboardControl.h"
#include "skin/widgets/CScratchPadMouseControl.h"

namespace Zindel::DataModel::GUIWidgets
{

// Draws nothing and takes the mouse over its whole area; pixel ranges of 40 on every axis and auto focus.
// The parameters are not owned: each must outlive the pad or be replaced through its control's Connect
// first. GUI thread only.
class CParamScratchPad : public GUI::CLightWidget
{
public:
    CParamScratchPad(Controls::ICaptureParam& x, Controls::ICaptureParam& y, Controls::ICaptureParam& z);
    CParamScratchPad(const CParamScratchPad&) = delete;
    CParamScratchPad& operator=(const CParamScratchPad&) = delete;
    ~CParamScratchPad() override;

    // The pixel range of an axis in both controls.
    void SetXPixelRange(int pixels);
    void SetYPixelRange(int pixels);
    void SetZPixelRange(int pixels);
    // The mouse control's ranges, rounded.
    int GetXPixelRange() const;
    int GetYPixelRange() const;
    int GetZPixelRange() const;
    // Whether double clicks and "E" open the edit window of z; off when the pad has no z parameter.
    void SetZEnabled(bool enabled);

    Graphics::C2DEmptyGraphics& GetGraphics() override { return m_graphics; }
    using GUI::CLightWidget::GetGraphics;
    GUI::IMouseTarget& GetMouseTarget() override { return m_mouseControl; }
    GUI::IKeyboardTarget& GetKeyboardTarget() override { return m_keyboardControl; }

    Controls::CParamControl& GetXControl() { return m_x; }
    Controls::CParamControl& GetYControl() { return m_y; }
    Controls::CParamControl& GetZControl() { return m_z; }
    CScratchPadMouseControl& GetMouseControl() { return m_mouseControl; }
    CScratchPadKeyboardControl& GetKeyboardControl() { return m_keyboardControl; }

private:
    Controls::CParamControl m_x;
    Controls::CParamControl m_y;
    Controls::CParamControl m_z;
    Graphics::C2DEmptyGraphics m_graphics{true, true};
    CScratchPadMouseControl m_mouseControl{&CLightWidget::GetMouseTarget(), *this, m_x, m_y, m_z};
    CScratchPadKeyboardControl m_keyboardControl{&CLightWidget::GetKeyboardTarget(), *this, m_x, m_y, m_z};
};

// The integer part of range + 0.5: how the pads report a pixel range.
int RoundPixelRange(float range);

} // namespace Zindel::DataModel::GUIWidgets
