// The XY zoom selector: a pad over a graph on which a dragged rectangle becomes the axes' zoom and offset.
#pragma once

#include "datamodel/controls/CParamControl.h"
#include "gui/CLightWidget.h"
#include "skin/widgets/CGUIXYZoomSelectorGraphics.h"
#include "skin/widgets/CMouseCoordinatesMouseControl.h"

namespace Zindel::DataModel::GUIWidgets
{

// Keeps the pointer tracking of the mouse-coordinates pad. A left drag shows the selection; its release
// sets the x and y zoom parameters so that the selection fills the area, and the offsets so that the new
// window is centred on it, reading the current zoom and offset from the x and y position controls'
// configurations. Option-click, and a right press with its release, reset the four zoom and offset
// parameters. The press opens one gesture on each of the four and its release ends them (only those it
// opened). The drawer and the controls are not owned and must outlive the mouse control.
class CGUIXYZoomSelectorMouseControl : public CMouseCoordinatesMouseControl
{
public:
    CGUIXYZoomSelectorMouseControl(GUI::IMouseTarget* delegate, CGUIXYZoomSelectorGraphics& graphics,
                                   Controls::IParamControl& x, Controls::IParamControl& y,
                                   Controls::IParamControl& xZoom, Controls::IParamControl& yZoom,
                                   Controls::IParamControl& xOffset, Controls::IParamControl& yOffset);
    CGUIXYZoomSelectorMouseControl(const CGUIXYZoomSelectorMouseControl&) = delete;
    CGUIXYZoomSelectorMouseControl& operator=(const CGUIXYZoomSelectorMouseControl&) = delete;
    // Ends the gestures it still holds.
    ~CGUIXYZoomSelectorMouseControl() override;

    bool IsSelecting() const { return m_selecting; }

    void OnLeftButtonDown(const GUI::IMouseEvent& event) override;
    void OnLeftButtonUp(const GUI::IMouseEvent& event) override;
    // Neither right-button handler passes the event on.
    void OnRightButtonDown(const GUI::IMouseEvent& event) override;
    void OnRightButtonUp(const GUI::IMouseEvent& event) override;
    void OnMouseDrag(const GUI::IMouseEvent& event) override;

private:
    static constexpr int kZoomControls = 4;

    void Begin();
    void Reset();
    void End();
    // The new zooms and offsets from the selection that ends at the point.
    void ApplySelection(const Core::C2DPoint& end);

    CGUIXYZoomSelectorGraphics& m_graphics;
    // x zoom, y zoom, x offset, y offset.
    Controls::IParamControl* m_zoomControls[kZoomControls];
    bool m_began[kZoomControls] = {false, false, false, false};
    Core::C2DPoint m_start;
    bool m_selecting = false;
};

// The six parameters are not owned: each must outlive the selector or be replaced through its control's
// Connect first. GUI thread only.
class CGUIXYZoomSelector : public GUI::CLightWidget
{
public:
    CGUIXYZoomSelector(Controls::ICaptureParam& x, Controls::ICaptureParam& y, Controls::ICaptureParam& xZoom,
                       Controls::ICaptureParam& yZoom, Controls::ICaptureParam& xOffset,
                       Controls::ICaptureParam& yOffset);
    CGUIXYZoomSelector(const CGUIXYZoomSelector&) = delete;
    CGUIXYZoomSelector& operator=(const CGUIXYZoomSelector&) = delete;
    ~CGUIXYZoomSelector() override;

    CGUIXYZoomSelectorGraphics& GetGraphics() override { return m_graphics; }
    using GUI::CLightWidget::GetGraphics;
    GUI::IMouseTarget& GetMouseTarget() override { return m_mouseControl; }

    Controls::CParamControl& GetXControl() { return m_x; }
    Controls::CParamControl& GetYControl() { return m_y; }
    Controls::CParamControl& GetXZoomControl() { return m_xZoom; }
    Controls::CParamControl& GetYZoomControl() { return m_yZoom; }
    Controls::CParamControl& GetXOffsetControl() { return m_xOffset; }
    Controls::CParamControl& GetYOffsetControl() { return m_yOffset; }
    CGUIXYZoomSelectorMouseControl& GetMouseControl() { return m_mouseControl; }

private:
    Controls::CParamControl m_x;
    Controls::CParamControl m_y;
    Controls::CParamControl m_xZoom;
    Controls::CParamControl m_yZoom;
    Controls::CParamControl m_xOffset;
    Controls::CParamControl m_yOffset;
    CGUIXYZoomSelectorGraphics m_graphics;
    CGUIXYZoomSelectorMouseControl m_mouseControl{
        &CLightWidget::GetMouseTarget(), m_graphics, m_x, m_y, m_xZoom, m_yZoom, m_xOffset, m_yOffset};
};

} // namespace Zindel::DataModel::GUIWidgets
