// The zoom selector's drawer: the outline of the selection being dragged.
#pragma once

#include "core/events/TArgCommand.h"
#include "graphics/C2DGraphicsBase.h"
#include "graphics/C2DRectangleGraphics.h"

namespace Zindel::DataModel::GUIWidgets
{

// Draws the rectangle drawer's outline at the selection's place; an empty selection draws nothing. It
// takes the mouse over its whole area. GUI thread only.
class CGUIXYZoomSelectorGraphics : public Graphics::C2DGraphicsBase
{
public:
    CGUIXYZoomSelectorGraphics();
    CGUIXYZoomSelectorGraphics(const CGUIXYZoomSelectorGraphics&) = delete;
    CGUIXYZoomSelectorGraphics& operator=(const CGUIXYZoomSelectorGraphics&) = delete;
    ~CGUIXYZoomSelectorGraphics() override;

    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) override;
    bool HitTest(const Core::C2DPoint&) override { return true; }
    bool IsTransparent() const override { return true; }

    // Moves and sizes the selection (negative extents become 0); when either changed, asks for a redraw of
    // the old selection and then of the new one.
    void SetSelection(const Core::C2DRectangle& selection);
    Core::C2DRectangle GetSelection() const;
    // The outline's drawer: its colour is the selection's colour.
    Graphics::C2DRectangleGraphics& GetRectangleDrawer() { return m_rectangle; }

private:
    // The outline's own requests are in its coordinates: moved to the selection's place.
    void ForwardRedraw(const Core::C2DRectangle& rectangle);

    Graphics::C2DRectangleGraphics m_rectangle;
    Core::TArgCommand<CGUIXYZoomSelectorGraphics, const Core::C2DRectangle&> m_forwardCommand{
        *this, &CGUIXYZoomSelectorGraphics::ForwardRedraw};
    Core::C2DPoint m_position;
};

} // namespace Zindel::DataModel::GUIWidgets
