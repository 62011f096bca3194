// The image joystick: its parts put together and the pixel ranges that make the cursor follow the pointer.
#include "skin/widgets/CGUIImageParamJoystick.h"

#include <algorithm>
#include <limits>

namespace Zindel::DataModel::GUIWidgets
{

CGUIImageParamJoystick::CGUIImageParamJoystick(Controls::ICaptureParam& x, Controls::ICaptureParam& y,
                                               Controls::ICaptureParam& z)
    : m_x(x), m_y(y), m_z(z)
{
    m_graphics.GetSizeChangedEvent().Connect(m_pixelRangeCommand);
    m_graphics.GetMarginsChangedEvent().Connect(m_pixelRangeCommand);
    ConnectGraphicsEvents();
    SetAutoFocus(true);
}

CGUIImageParamJoystick::~CGUIImageParamJoystick()
{
    DisconnectGraphicsEvents();
    m_graphics.GetMarginsChangedEvent().Disconnect(m_pixelRangeCommand);
    m_graphics.GetSizeChangedEvent().Disconnect(m_pixelRangeCommand);
}

void CGUIImageParamJoystick::SetZEnabled(bool enabled)
{
    m_mouseControl.SetZEnabled(enabled);
    m_keyboardControl.SetZEnabled(enabled);
}

void CGUIImageParamJoystick::UpdatePixelRanges()
{
    const Core::C2DSize size = m_graphics.GetSize();
    // Margins wider than the joystick leave no travel: a negative range would turn drags around. In 64
    // bits, since the margins come from the skin unchecked.
    const auto range = [](int extent, int margin)
    {
        return static_cast<int>(std::clamp<long long>(static_cast<long long>(extent) - 2LL * margin, 0LL,
                                                      std::numeric_limits<int>::max()));
    };
    const int xRange = range(size.width, m_graphics.GetMarginX());
    const int yRange = range(size.height, m_graphics.GetMarginY());
    m_mouseControl.SetXPixelRange(xRange);
    m_mouseControl.SetYPixelRange(yRange);
    m_keyboardControl.SetXPixelRange(xRange);
    m_keyboardControl.SetYPixelRange(yRange);
}

} // namespace Zindel::DataModel::GUIWidgets
