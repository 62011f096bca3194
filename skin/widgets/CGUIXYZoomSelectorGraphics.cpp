// The zoom selector's drawer: the selection's place, size and outline.
#include "skin/widgets/CGUIXYZoomSelectorGraphics.h"

#include "graphics/IDrawSurface.h"

#include <algorithm>

namespace Zindel::DataModel::GUIWidgets
{

CGUIXYZoomSelectorGraphics::CGUIXYZoomSelectorGraphics()
{
    // The outline's redraw requests go through ForwardRedraw; the destructor disconnects because
    // m_forwardCommand, declared after m_rectangle, is destroyed before it.
    m_rectangle.GetRedrawRequestEvent().Connect(m_forwardCommand);
}

CGUIXYZoomSelectorGraphics::~CGUIXYZoomSelectorGraphics()
{
    m_rectangle.GetRedrawRequestEvent().Disconnect(m_forwardCommand);
}

Core::C2DRectangle CGUIXYZoomSelectorGraphics::GetSelection() const
{
    return Core::C2DRectangle(m_position, m_rectangle.GetSize());
}

void CGUIXYZoomSelectorGraphics::SetSelection(const Core::C2DRectangle& selection)
{
    // Taken before the change so that the place the selection leaves is redrawn too.
    const Core::C2DRectangle old = GetSelection();
    const Core::C2DPoint position(selection.x, selection.y);
    const Core::C2DSize size(std::max(selection.width, 0), std::max(selection.height, 0));
    const bool moved = position != m_position;
    const bool resized = size != m_rectangle.GetSize();
    if (!moved && !resized)
    {
        return;
    }
    m_position = position;
    if (resized)
    {
        m_rectangle.SetSize(size);
    }
    // Moving (0,0,10,10) to (5,5,10,10) asks for a redraw of both rectangles.
    GetRedrawRequestNotifier().Notify(old);
    GetRedrawRequestNotifier().Notify(GetSelection());
}

void CGUIXYZoomSelectorGraphics::ForwardRedraw(const Core::C2DRectangle& rectangle)
{
    // An outline request (0,0,10,1) with the selection at (20,30) becomes (20,30,10,1).
    GetRedrawRequestNotifier().Notify(Core::C2DRectangle(
        rectangle.x + m_position.x, rectangle.y + m_position.y, rectangle.width, rectangle.height));
}

void CGUIXYZoomSelectorGraphics::Draw(Graphics::IDrawSurface& surface,
                                      const Graphics::ISimple2DRegion* region)
{
    surface.SaveState();
    // The outline draws in its own coordinates; SaveState and RestoreState undo the shift for
    // whatever draws after.
    surface.Translate(m_position);
    m_rectangle.Draw(surface, region);
    surface.RestoreState();
}

} // namespace Zindel::DataModel::GUIWidgets
