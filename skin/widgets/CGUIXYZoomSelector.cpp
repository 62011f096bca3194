// The XY zoom selector: selecting, the zoom and offsets a selection gives, and resets.
#include "skin/widgets/CGUIXYZoomSelector.h"

#include "skin/widgets/ParamKnobInput.h"

#include <algorithm>
#include <cmath>

namespace Zindel::DataModel::GUIWidgets
{

namespace
{

// The rectangle from a to b, both included, whichever way round they lie.
Core::C2DRectangle Spanned(const Core::C2DPoint& a, const Core::C2DPoint& b)
{
    Core::C2DRectangle rectangle;
    rectangle.SetCorners(a, b);
    rectangle.Normalize();
    return rectangle;
}

int Round(double value)
{
    // Halves round up on non-negative input (2.5 gives 3); a negative value moves toward zero
    // after the shift (-1.7 gives -1).
    return static_cast<int>(std::trunc(value + 0.5));
}

// The parameter takes the value inside its range; a result that is not a number is not written.
void Write(Controls::IParamControl& control, double value)
{
    // Infinities are skipped as well as NaN.
    if (std::isfinite(value))
    {
        control.GetControlledParam().SetValue(static_cast<float>(value));
    }
}

} // namespace

CGUIXYZoomSelectorMouseControl::CGUIXYZoomSelectorMouseControl(
    GUI::IMouseTarget* delegate, CGUIXYZoomSelectorGraphics& graphics, Controls::IParamControl& x,
    Controls::IParamControl& y, Controls::IParamControl& xZoom, Controls::IParamControl& yZoom,
    Controls::IParamControl& xOffset, Controls::IParamControl& yOffset)
    : CMouseCoordinatesMouseControl(delegate, graphics, x, y), m_graphics(graphics),
      m_zoomControls{&xZoom, &yZoom, &xOffset, &yOffset}
{
}

CGUIXYZoomSelectorMouseControl::~CGUIXYZoomSelectorMouseControl()
{
    End();
}

void CGUIXYZoomSelectorMouseControl::Begin()
{
    for (int i = 0; i < kZoomControls; ++i)
    {
        // The call stays on the left so it runs on every press; the flag stays true for a gesture
        // that an earlier press opened and no release has ended yet, so End still closes it.
        m_began[i] = ParamKnobInput::BeginOwnCapture(*m_zoomControls[i]) || m_began[i];
    }
}

void CGUIXYZoomSelectorMouseControl::Reset()
{
    for (Controls::IParamControl* control : m_zoomControls)
    {
        control->ResetToDefault();
    }
}

void CGUIXYZoomSelectorMouseControl::End()
{
    for (int i = 0; i < kZoomControls; ++i)
    {
        if (m_began[i])
        {
            // Clearing the flag makes each gesture end once: the destructor's End after a release
            // ends nothing.
            m_began[i] = false;
            m_zoomControls[i]->EndCapture();
        }
    }
}

void CGUIXYZoomSelectorMouseControl::OnLeftButtonDown(const GUI::IMouseEvent& event)
{
    // Option-click resets inside a gesture of its own, which opens and ends on this press.
    if (event.IsModifierDown(GUI::kAltModifier))
    {
        Begin();
        Reset();
        End();
    }
    else
    {
        m_selecting = true;
        m_start = event.GetPosition();
        m_graphics.SetSelection(Spanned(m_start, m_start));
        Begin();
    }
    // Calls CMouseTarget's handler directly, skipping the mouse-coordinates base's press handling.
    CMouseTarget::OnLeftButtonDown(event);
}

void CGUIXYZoomSelectorMouseControl::OnMouseDrag(const GUI::IMouseEvent& event)
{
    if (m_selecting)
    {
        m_graphics.SetSelection(Spanned(m_start, event.GetPosition()));
    }
    // The drag goes to the base's move handler, so x and y keep following the pointer while
    // selecting.
    CMouseCoordinatesMouseControl::OnMouseMove(event);
}

void CGUIXYZoomSelectorMouseControl::ApplySelection(const Core::C2DPoint& end)
{
    const Core::C2DSize size = m_graphics.GetSize();
    const double w = size.width;
    const double h = size.height;
    const Controls::IParamViewerConfig& xConfig = GetXControl();
    const Controls::IParamViewerConfig& yConfig = GetYControl();
    const double zx = xConfig.GetZoom();
    const double ox = xConfig.GetZoomPosition();
    const double zy = yConfig.GetZoom();
    const double oy = yConfig.GetZoomPosition();

    // The release point is kept on the pixels that the whole range covers at the current zoom.
    const int left = Round((w - 1.0) * (1.0 - zx) * ox);
    // Example: w 101, zoom 0.5 and offset 0.5 give left 25 and right 75, so a release at x 90 is
    // taken as 75.
    const int right = Round((w - 1.0) * ((1.0 - zx) * ox + zx));
    const int top = Round((h - 1.0) * (1.0 - zy) * (1.0 - oy));
    const int bottom = Round((h - 1.0) * ((1.0 - zy) * (1.0 - oy) + zy));
    // min after max, so a range whose ends cross ends at its right (bottom) end.
    const Core::C2DPoint clamped(std::min(std::max(end.x, left), right),
                                 std::min(std::max(end.y, top), bottom));
    const Core::C2DRectangle selection = Spanned(m_start, clamped);
    m_graphics.SetSelection(selection);

    // A selection 1 pixel wide or less leaves that zoom as it is; otherwise a 25-pixel-wide
    // selection in a 100-pixel area multiplies the zoom by 4.
    const double fx = selection.width > 1 ? w / selection.width : 1.0;
    const double fy = selection.height > 1 ? h / selection.height : 1.0;
    Controls::IParamControl& xZoom = *m_zoomControls[0];
    Controls::IParamControl& yZoom = *m_zoomControls[1];
    Write(xZoom, zx * fx);
    Write(yZoom, zy * fy);
    // Read back because the parameter keeps the written zoom inside its range, and the offsets
    // must use the zoom it took.
    const double nzx = xZoom.GetControlledParam().GetValue();
    const double nzy = yZoom.GetControlledParam().GetValue();
    // At a zoom of exactly 1 the offset formula would divide by zero, so the offset is left as it
    // is.
    if (nzx != 1.0)
    {
        const double centre =
            (static_cast<double>(selection.x) + selection.width + selection.x) * 0.5 / (w - 1.0);
        // Puts the selection's centre in the middle of the area: w 101, zoom 1, selection x 20 and
        // width 20 give centre 0.3; with a new zoom of 5 the offset is (0.3 × 5 − 0.5) / 4 = 0.25.
        Write(*m_zoomControls[2], ((((zx - 1.0) * ox + centre) / zx) * nzx - 0.5) / (nzx - 1.0));
    }
    if (nzy != 1.0)
    {
        // Measured upwards: the top row is 1.
        const double centre =
            (static_cast<double>(selection.y) + selection.height + selection.y) * 0.5 / (1.0 - h) + 1.0;
        Write(*m_zoomControls[3], ((((zy - 1.0) * oy + centre) / zy) * nzy - 0.5) / (nzy - 1.0));
    }
}

void CGUIXYZoomSelectorMouseControl::OnLeftButtonUp(const GUI::IMouseEvent& event)
{
    if (m_selecting)
    {
        m_selecting = false;
        const Core::C2DSize size = m_graphics.GetSize();
        // ApplySelection divides by w − 1 and h − 1, so an area 1 pixel wide or high changes
        // nothing; the gestures still end.
        if (size.width > 1 && size.height > 1)
        {
            ApplySelection(event.GetPosition());
        }
        End();
        // A zero-size selection at the release point, which draws nothing.
        m_graphics.SetSelection(Core::C2DRectangle(event.GetPosition(), Core::C2DSize(0, 0)));
    }
    CMouseTarget::OnLeftButtonUp(event);
}

void CGUIXYZoomSelectorMouseControl::OnRightButtonDown(const GUI::IMouseEvent&)
{
    // Opens the gestures in which the release's reset is made.
    Begin();
}

void CGUIXYZoomSelectorMouseControl::OnRightButtonUp(const GUI::IMouseEvent&)
{
    Reset();
    End();
}

CGUIXYZoomSelector::CGUIXYZoomSelector(Controls::ICaptureParam& x, Controls::ICaptureParam& y,
                                       Controls::ICaptureParam& xZoom, Controls::ICaptureParam& yZoom,
                                       Controls::ICaptureParam& xOffset, Controls::ICaptureParam& yOffset)
    : m_x(x), m_y(y), m_xZoom(xZoom), m_yZoom(yZoom), m_xOffset(xOffset), m_yOffset(yOffset)
{
    // The selection is redrawn as it is dragged.
    ConnectGraphicsEvents();
}

CGUIXYZoomSelector::~CGUIXYZoomSelector()
{
    DisconnectGraphicsEvents();
}

} // namespace Zindel::DataModel::GUIWidgets
