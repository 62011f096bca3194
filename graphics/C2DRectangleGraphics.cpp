// The rectangle drawer.
#include "graphics/C2DRectangleGraphics.h"

#include "graphics/IDrawSurface.h"

namespace Zindel::Graphics
{

using Zindel::Core::C2DPoint;
using Zindel::Core::C2DRectangle;

void C2DRectangleGraphics::Draw(IDrawSurface& surface, const ISimple2DRegion*)
{
    const Zindel::Core::C2DSize size = GetSize();
    // Only a size of 0 by 0 returns here; a size with just one side at 0 is still passed on to the
    // surface.
    if (size.width == 0 && size.height == 0)
    {
        return;
    }
    surface.SetTransparentBackground(true);
    surface.SetPenColor(m_color);
    surface.SetPenStyle(m_penStyle);
    // The outline starts at the drawer's own (0, 0), so the surface's current translation decides
    // where it lands.
    surface.DrawRectangle(C2DRectangle(C2DPoint(0, 0), size));
}

} // namespace Zindel::Graphics
