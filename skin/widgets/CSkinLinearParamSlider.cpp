// The image slider: its graphics, its track-click mouse target and the pixel range that follows the track.
#include "skin/widgets/CSkinLinearParamSlider.h"

#include "skin/widgets/ParamKnobInput.h"

#include <algorithm>

namespace Zindel::DataModel::GUIWidgets
{

CSkinParamLinearSliderGraphics::CSkinParamLinearSliderGraphics(
    Controls::IParamViewer& viewer, Core::TIConstValue<GUI::IWidgetBase::EWidgetState>& state)
    : TGUISkinParamLinearMeterGraphics(viewer, state)
{
    UpdateState();
    UpdatePosition();
}

CParamSliderMouseTarget::CParamSliderMouseTarget(GUI::IMouseTarget* delegate, GUI::ILightWidget& widget,
                                                 CPushableWidgetState& state,
                                                 Controls::IParamControl& control,
                                                 CSkinParamLinearSliderGraphics& graphics)
    : CParamKnobMouseControl(delegate, widget, state, control), m_graphics(graphics)
{
}

void CParamSliderMouseTarget::OnLeftButtonDown(const GUI::IMouseEvent& event)
{
    // Fine mode is set before either path, so both the thumb drag and the track jump use the Shift
    // state.
    ParamKnobInput::ApplyFineMode(GetControl(), event.IsModifierDown(GUI::kShiftModifier));
    const Core::C2DPoint point = event.GetPosition();
    const Core::C2DPoint thumb = m_graphics.GetThumbOffset();
    // The point is shifted into the thumb image's own coordinates before the hit test.
    const bool onThumb =
        m_graphics.GetThumbDrawer().HitTest(Core::C2DPoint(point.x - thumb.x, point.y - thumb.y));
    if (!onThumb && !event.IsModifierDown(GUI::kAltModifier))
    {
        const CMultiBitmapLinearDrawer& track = m_graphics.GetTrackDrawer();
        const Core::C2DPoint origin = m_graphics.GetTrackOffset();
        const Core::C2DSize size = track.GetSize();
        const bool horizontal = track.IsHorizontal();
        // The track length excludes both margins. Example: a 200-pixel-wide horizontal track with
        // margins of 10 and 10 has a length of 180.
        const int length =
            (horizontal ? size.width : size.height) - track.GetMarginBefore() - track.GetMarginAfter();
        float position = 0.0f;
        // A length below 1 would divide by zero or flip the sign, so the position is then 0.
        if (length >= 1)
        {
            // Example (horizontal): x 100, before-margin 10, origin x 0 and length 180 give 90 /
            // 180 = 0.5. A vertical track subtracts the after-margin and the result is inverted,
            // so a larger y gives a lower value.
            const float along = horizontal ? static_cast<float>(point.x - track.GetMarginBefore() - origin.x)
                                           : static_cast<float>(point.y - track.GetMarginAfter() - origin.y);
            position = along / static_cast<float>(length);
            if (!horizontal)
            {
                position = 1.0f - position;
            }
        }
        // The jump opens the drag's gesture, which the drag then takes over.
        const bool began = ParamKnobInput::BeginOwnCapture(GetControl());
        GetControl().SetPosition(position);
        StartDragOrReset(event, began);
        // The early return keeps the base handler from running twice.
        CMouseTarget::OnLeftButtonDown(event);
        return;
    }
    StartDragOrReset(event);
    CMouseTarget::OnLeftButtonDown(event);
}

CSkinLinearParamSlider::CSkinLinearParamSlider(Controls::ICaptureParam& param) : m_control(param)
{
    // Every resize of the track recomputes the pixel range through UpdatePixelRange.
    m_graphics.GetTrackDrawer().GetSizeChangedEvent().Connect(m_pixelRangeCommand);
    SetAutoFocus(true);
    ConnectGraphicsEvents();
}

CSkinLinearParamSlider::~CSkinLinearParamSlider()
{
    DisconnectGraphicsEvents();
    // Disconnecting here means a later track resize can no longer call into this widget.
    m_graphics.GetTrackDrawer().GetSizeChangedEvent().Disconnect(m_pixelRangeCommand);
}

void CSkinLinearParamSlider::SetPixelRange(int pixels)
{
    // Mouse and keyboard share one range, so a drag and a key step work on the same scale.
    m_mouseControl.SetPixelRange(pixels);
    m_keyboardControl.SetPixelRange(pixels);
}

void CSkinLinearParamSlider::SetHorizontal(bool horizontal)
{
    m_graphics.GetTrackDrawer().SetHorizontal(horizontal);
    m_mouseControl.SetHorizontal(horizontal);
}

void CSkinLinearParamSlider::UpdatePixelRange()
{
    const CMultiBitmapLinearDrawer& track = m_graphics.GetTrackDrawer();
    const Core::C2DSize size = track.GetSize();
    // Example: a 150-pixel-high vertical track with margins of 5 and 5 gives a range of 140.
    const int length =
        (track.IsHorizontal() ? size.width : size.height) - track.GetMarginBefore() - track.GetMarginAfter();
    // Margins that leave no track would turn every drag around.
    SetPixelRange(std::max(length, 0));
}

} // namespace Zindel::DataModel::GUIWidgets
