// The rectangle drawer: a one-pixel outline of its whole area.
#pragma once

#include "core/graphics/CColor.h"
#include "graphics/C2DGraphicsBase.h"

namespace Zindel::Graphics
{

class C2DRectangleGraphics : public C2DGraphicsBase
{
public:
    // The region is not used: the outline is always drawn whole. The surface's pen, pen style and
    // background mode are left as the drawing set them.
    void Draw(IDrawSurface& surface, const ISimple2DRegion* region) override;
    bool HitTest(const Zindel::Core::C2DPoint&) override { return false; }
    bool IsTransparent() const override { return true; }

    void SetColor(const CColor& color) { SetAndRedraw(m_color, color); }

private:
    CColor m_color{255, 255, 255};
    int m_penStyle = 0;
};

} // namespace Zindel::Graphics
