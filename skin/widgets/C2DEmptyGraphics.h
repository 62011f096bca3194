// The drawer of invisible widgets: it draws nothing and, when asked, takes the mouse over its whole area.
#pragma once

#include "graphics/C2DGraphicsBase.h"

namespace Zindel::Graphics
{

// Its size starts at (0, 0), so nothing is hit until the layout gives it one. It never asks for a redraw:
// nothing it could change shows. GUI thread only.
class C2DEmptyGraphics : public C2DGraphicsBase
{
public:
    C2DEmptyGraphics(bool transparent, bool hitWholeArea)
        : m_transparent(transparent), m_hitWholeArea(hitWholeArea)
    {
    }

    void Draw(IDrawSurface& /*surface*/, const ISimple2DRegion* /*region*/) override {}
    // Inside the current size, (0, 0) included and the width and height excluded.
    bool HitTest(const Zindel::Core::C2DPoint& point) override;
    bool IsTransparent() const override { return m_transparent; }

private:
    bool m_transparent;
    bool m_hitWholeArea;
};

} // namespace Zindel::Graphics
