// The scratch pad: its parts put together and its pixel ranges.
#include "skin/widgets/CParamScratchPad.h"

namespace Zindel::DataModel::GUIWidgets
{

// Adds 0.5 and truncates toward zero: 39.6 gives 40 and 39.4 gives 39.
int RoundPixelRange(float range)
{
    return static_cast<int>(range + 0.5f);
}

CParamScratchPad::CParamScratchPad(Controls::ICaptureParam& x, Controls::ICaptureParam& y,
                                   Controls::ICaptureParam& z)
    : m_x(x), m_y(y), m_z(z)
{
    // Nothing is ever drawn, so the graphics' events stay unconnected.
    SetAutoFocus(true);
}

CParamScratchPad::~CParamScratchPad() = default;

// Each setter writes both controls, so the mouse and keyboard controls of an axis work to the same
// range.
void CParamScratchPad::SetXPixelRange(int pixels)
{
    m_mouseControl.SetXPixelRange(pixels);
    m_keyboardControl.SetXPixelRange(pixels);
}

void CParamScratchPad::SetYPixelRange(int pixels)
{
    m_mouseControl.SetYPixelRange(pixels);
    m_keyboardControl.SetYPixelRange(pixels);
}

void CParamScratchPad::SetZPixelRange(int pixels)
{
    m_mouseControl.SetZPixelRange(pixels);
    m_keyboardControl.SetZPixelRange(pixels);
}

// Each getter reads the mouse control only; the keyboard control holds the same range as long as
// ranges are set through these setters.
int CParamScratchPad::GetXPixelRange() const
{
    return RoundPixelRange(m_mouseControl.GetXPixelRange());
}

int CParamScratchPad::GetYPixelRange() const
{
    return RoundPixelRange(m_mouseControl.GetYPixelRange());
}

int CParamScratchPad::GetZPixelRange() const
{
    return RoundPixelRange(m_mouseControl.GetZPixelRange());
}

// Both controls get the flag.
void CParamScratchPad::SetZEnabled(bool enabled)
{
    m_mouseControl.SetZEnabled(enabled);
    m_keyboardControl.SetZEnabled(enabled);
}

} // namespace Zindel::DataModel::GUIWidgets
