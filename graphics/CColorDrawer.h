// The colour drawer: a solid fill with a fixed answer to hit tests.
#pragma once

#include "core/graphics/CColor.h"
#include "graphics/C2DGraphicsBase.h"

namespace Zindel::Graphics
{

class CColorDrawer : public C2DGraphicsBase
{
public:
    CColorDrawer(const CColor& color, bool hit) : m_color(color), m_hit(hit) {}

    // Fills the region's bounds when a region is given, even beyond the drawer's size; else its area.
    void Draw(IDrawSurface& surface, const ISimple2DRegion* region) override;
    bool HitTest(const Zindel::Core::C2DPoint&) override { return m_hit; }
    bool IsTransparent() const override { return false; }

    void SetColor(const CColor& color) { SetAndRedraw(m_color, color); }

private:
    CColor m_color;
    bool m_hit;
};

} // namespace Zindel::Graphics
