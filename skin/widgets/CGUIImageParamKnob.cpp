// The image knob: its parts put together and their starting values.
#include "skin/widgets/CGUIImageParamKnob.h"

namespace Zindel::DataModel::GUIWidgets
{

namespace
{
constexpr int kDefaultFrames = 2;
} // namespace

CGUIImageParamKnob::CGUIImageParamKnob(Controls::ICaptureParam& param) : m_control(param)
{
    ConnectGraphicsEvents();
    SetAutoFocus(true);
    // One strip per pushable state, so each state of m_state has its own strip.
    m_graphics.GetDrawer().GetCatalog().SetCount(PushableWidget::kStateCount);
    m_graphics.SetImagesCount(kDefaultFrames);
}

CGUIImageParamKnob::~CGUIImageParamKnob()
{
    DisconnectGraphicsEvents();
}

void CGUIImageParamKnob::SetPixelRange(int pixels)
{
    // Set on both controls so drags, the wheel and key steps keep one scale.
    m_mouseControl.SetPixelRange(pixels);
    m_keyboardControl.SetPixelRange(pixels);
}

void CGUIImageParamKnob::SetHorizontal(bool horizontal)
{
    // Only the mouse control takes a direction; keys are unaffected.
    m_mouseControl.SetHorizontal(horizontal);
}

} // namespace Zindel::DataModel::GUIWidgets
