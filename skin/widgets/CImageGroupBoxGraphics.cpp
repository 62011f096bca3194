// The nine-part frame drawer: laying the parts out for a size, drawing them clipped to their rectangles,
// hit testing and the opacity rule.
#include "skin/widgets/CImageGroupBoxGraphics.h"

#include "graphics/CSimple2DRegion.h"
#include "graphics/IDrawSurface.h"

#include <algorithm>
#include <memory>

namespace Zindel::DataModel::GUIWidgets
{

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;

namespace
{

// Index of the centre part, the last of the nine; SetSize places it between the edges, and the
// opacity rule checks it on its own.
constexpr int kCenter = 8;
// Parts from this index up (the four edges and the centre) are switched to tiled drawing; the
// corners 0 to 3 keep the draw mode CImageGraphics starts with.
constexpr int kFirstTiledPart = 4;

// The rows and columns of the 3 x 3 grid, by part index.
constexpr int kLines[6][3] = {
    {0, 4, 1}, {5, 8, 6}, {2, 7, 3}, {0, 5, 2}, {4, 8, 7}, {1, 6, 3},
};

// Only the public setters use this guard; IsPartEmpty indexes m_parts without it, so its callers
// must pass 0 to 8.
bool IsValidIndex(int index)
{
    return index >= 0 && index < CImageGroupBoxGraphics::kPartsCount;
}

} // namespace

CImageGroupBoxGraphics::CImageGroupBoxGraphics()
{
    // The mode is set once here, and neither setter changes it afterwards.
    for (int i = kFirstTiledPart; i < kPartsCount; ++i)
    {
        m_parts[i].SetDrawMode(Graphics::CImageGraphics::kTiled);
    }
}

void CImageGroupBoxGraphics::SetImage(int index, const Graphics::ISharedImage& image,
                                      const Graphics::IBitmap* mask)
{
    // An index such as 9 or -1 is dropped with no redraw.
    if (!IsValidIndex(index))
    {
        return;
    }
    m_parts[index].SetImage(image, mask);
    // The part's new image size reaches the layout only at the next SetSize; this call only asks
    // for a redraw.
    RequestRedraw();
}

void CImageGroupBoxGraphics::SetAlphaImage(int index, const Graphics::ISharedImage& image,
                                           const Graphics::IBitmap* mask, unsigned char alpha)
{
    if (!IsValidIndex(index))
    {
        return;
    }
    m_parts[index].SetAlphaImage(image, mask, alpha);
    RequestRedraw();
}

void CImageGroupBoxGraphics::SetSize(const C2DSize& size)
{
    // Laid out before the size is announced, so a listener that draws at once sees the new parts.
    const int W = std::max(0, size.width);
    const int H = std::max(0, size.height);
    std::array<C2DSize, kPartsCount> natural;
    // Each part's own size becomes its image's natural size; the place it covers in the box is
    // kept separately, in m_positions and m_areas. Negative box sizes were taken as 0 just above.
    for (int i = 0; i < kPartsCount; ++i)
    {
        natural[i] = m_parts[i].GetImageSize();
        m_parts[i].SetSize(natural[i]);
    }
    const auto w = [&natural](int i) { return natural[i].width; };
    const auto h = [&natural](int i) { return natural[i].height; };
    // A negative width or height, as in a box smaller than its corners, is stored as 0, so Draw
    // and HitTest skip that part.
    const auto place = [this](int i, int x, int y, int width, int height)
    {
        m_positions[i] = C2DPoint(x, y);
        m_areas[i] = C2DSize(std::max(0, width), std::max(0, height));
    };
    place(0, 0, 0, w(0), h(0));
    // The right and bottom corners are anchored to the far side: with W = 100 and a top-right
    // image 16 wide, part 1 starts at x = 84.
    place(1, W - w(1), 0, w(1), h(1));
    place(2, 0, H - h(2), w(2), h(2));
    place(3, W - w(3), H - h(3), w(3), h(3));
    // The top edge runs between the two top corners: with W = 100, w(0) = 10 and w(1) = 16, it
    // starts at x = 10 and is 74 wide, at its own image's height.
    place(4, w(0), 0, W - w(0) - w(1), h(4));
    place(5, 0, h(0), w(5), H - h(0) - h(2));
    place(6, W - w(6), h(1), w(6), H - h(1) - h(3));
    place(7, w(2), H - h(7), W - w(2) - w(3), h(7));
    // The centre is bounded by the edges, not the corners: with W = 100, a left edge 8 wide and a
    // right edge 6 wide, it starts at x = 8 and is 86 wide.
    place(kCenter, w(5), h(4), W - w(5) - w(6), H - h(4) - h(7));

    C2DGraphicsBase::SetSize(size);
}

void CImageGroupBoxGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region)
{
    std::unique_ptr<Graphics::ISimple2DRegion> update;
    // With no region given, the whole box at its current size is the area to draw.
    if (region != nullptr)
    {
        update.reset(region->Clone());
    }
    else
    {
        update = std::make_unique<Graphics::CSimple2DRegion>(C2DRectangle(C2DPoint(0, 0), GetSize()));
    }
    for (int i = 0; i < kPartsCount; ++i)
    {
        const C2DPoint position = m_positions[i];
        // Each part works on its own copy, because Intersect changes the region in place, and the
        // next part still needs the whole update area.
        const std::unique_ptr<Graphics::ISimple2DRegion> part(update->Clone());
        part->Intersect(C2DRectangle(position, m_areas[i]));
        if (part->IsEmpty())
        {
            continue;
        }
        // The region and the surface are both moved into the part's coordinates, so the part draws
        // as if it sat at (0, 0). The translate is undone afterwards, so the next part starts from
        // the box's origin.
        part->Offset(C2DPoint(-position.x, -position.y));
        surface.Translate(position);
        m_parts[i].Draw(surface, part.get());
        surface.Translate(C2DPoint(-position.x, -position.y));
    }
}

bool CImageGroupBoxGraphics::HitTest(const C2DPoint& point)
{
    // Parts reaching beyond a box smaller than its corners are not drawn there, so they are not hit there.
    const C2DSize size = GetSize();
    if (point.x < 0 || point.y < 0 || point.x >= size.width || point.y >= size.height)
    {
        return false;
    }
    for (int i = 0; i < kPartsCount; ++i)
    {
        const C2DPoint position = m_positions[i];
        const C2DSize area = m_areas[i];
        const int x = point.x - position.x;
        const int y = point.y - position.y;
        // The point is checked against the part's rectangle first, so a part is asked only about
        // points inside its own area. The first part that hits wins.
        if (x >= 0 && y >= 0 && x < area.width && y < area.height && m_parts[i].HitTest(C2DPoint(x, y)))
        {
            return true;
        }
    }
    return false;
}

bool CImageGroupBoxGraphics::IsPartEmpty(int index) const
{
    // A part counts as empty when its image has no width or no height, for example before any
    // image has been set.
    const C2DSize size = m_parts[index].GetImageSize();
    return size.width <= 0 || size.height <= 0;
}

bool CImageGroupBoxGraphics::IsTransparent() const
{
    // An image drawer without an image calls itself transparent; only the parts that show something say
    // whether they let the background through.
    int emptyCount = 0;
    for (int i = 0; i < kPartsCount; ++i)
    {
        // Empty parts are only counted; any shown part that lets the background through makes the
        // whole box transparent at once.
        if (IsPartEmpty(i))
        {
            ++emptyCount;
        }
        else if (m_parts[i].IsTransparent())
        {
            return true;
        }
    }
    // With no image at all, nothing is drawn, so everything shows through.
    if (emptyCount == kPartsCount)
    {
        return true;
    }
    // With every other part empty, w(5), h(4), w(6) and h(7) are all 0. SetSize then places the
    // centre at (0, 0) with the box's full size, and it has already been found opaque.
    if (emptyCount == kPartsCount - 1 && !IsPartEmpty(kCenter))
    {
        return false;
    }
    // In any other case, the box is transparent when some row or column of the grid mixes empty
    // and shown parts, which leaves a gap. A top row with both corners but no top edge is one
    // example. Rows or columns that are all shown or all empty pass.
    return std::any_of(std::begin(kLines), std::end(kLines),
                       [this](const int(&line)[3])
                       {
                           const bool first = IsPartEmpty(line[0]);
                           return IsPartEmpty(line[1]) != first || IsPartEmpty(line[2]) != first;
                       });
}

} // namespace Zindel::DataModel::GUIWidgets
