// The colour drawer.
#include "graphics/CColorDrawer.h"

#include "graphics/IDrawSurface.h"
#include "graphics/ISimple2DRegion.h"

namespace Zindel::Graphics
{

using Zindel::Core::C2DPoint;
using Zindel::Core::C2DRectangle;

void CColorDrawer::Draw(IDrawSurface& surface, const ISimple2DRegion* region)
{
    // With a region, only its bounding box is filled, not the region's exact shape; without one,
    // the whole area from (0, 0) to the current size.
    const C2DRectangle area = region ? region->GetBounds() : C2DRectangle(C2DPoint(0, 0), GetSize());
    surface.SetFillColor(m_color);
    surface.FillRectangle(area);
}

} // namespace Zindel::Graphics
