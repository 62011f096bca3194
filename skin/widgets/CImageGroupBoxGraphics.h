// The drawer of a nine-part frame: four corners at their own size, four edges and a centre tiled between.
#pragma once

#include "graphics/C2DGraphicsBase.h"
#include "graphics/CImageGraphics.h"

#include <array>

namespace Zindel::DataModel::GUIWidgets
{

// Part indexes: corners 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right; edges 4 top, 5 left,
// 6 right, 7 bottom; 8 the centre. The corners keep the natural size of their images; each edge takes its
// thickness from its own image and the centre fills what lies between the left and right edges and the
// top and bottom edges. The part rectangles follow the images only at the next SetSize. GUI thread only.
class CImageGroupBoxGraphics : public Graphics::C2DGraphicsBase
{
public:
    static constexpr int kPartsCount = 9;

    CImageGroupBoxGraphics();

    // The parts in index order, corners first and centre last, so overlapping corners of a box smaller
    // than them cover one another in that order.
    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) override;
    // A point of the box hits when it lies inside a part's rectangle and that part's image hits it there,
    // in the part's own coordinates.
    bool HitTest(const Core::C2DPoint& point) override;
    // Opaque only when nothing shows through: every part has an opaque image, or only the centre has one
    // (it then covers the whole box).
    bool IsTransparent() const override;
    void SetSize(const Core::C2DSize& size) override;

    // An opaque image with its optional mask, or one drawn at a constant opacity; the whole box is asked
    // to redraw. Indexes outside 0..8 are ignored.
    void SetImage(int index, const Graphics::ISharedImage& image, const Graphics::IBitmap* mask);
    void SetAlphaImage(int index, const Graphics::ISharedImage& image, const Graphics::IBitmap* mask,
                       unsigned char alpha);

private:
    bool IsPartEmpty(int index) const;

    std::array<Graphics::CImageGraphics, kPartsCount> m_parts;
    std::array<Core::C2DPoint, kPartsCount> m_positions{};
    std::array<Core::C2DSize, kPartsCount> m_areas{};
};

} // namespace Zindel::DataModel::GUIWidgets
