// The multi-image and film-strip drawers: drawing and hit testing one catalog entry or one of its frames.
#include "graphics/CMultiImageDrawer.h"

#include "graphics/ISimple2DRegion.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace Zindel::Graphics
{

using Zindel::Core::C2DPoint;
using Zindel::Core::C2DRectangle;
using Zindel::Core::C2DSize;

namespace
{

C2DRectangle DrawnArea(const ISimple2DRegion* region, const C2DSize& size)
{
    // Without a region, the whole drawer is drawn.
    return region ? region->GetBounds() : C2DRectangle(C2DPoint(0, 0), size);
}

// length x frame / count without overflow; a frame far outside the strip lands far outside it.
int64_t FramePosition(int length, int frame, int count)
{
    // The multiplication is done in 64 bits, so a length near INT_MAX times a large frame cannot
    // overflow. For example, length 300, frame 2 and count 3 give 200. Division truncates toward
    // zero, so frame -1 of a 10-pixel strip in 3 frames gives -3.
    return static_cast<int64_t>(length) * frame / count;
}

int ClampToInt(int64_t value)
{
    return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

// A point moved by a frame's offset; false when it leaves the coordinates, and so every strip.
bool MoveIntoStrip(const C2DPoint& point, int64_t dx, int64_t dy, C2DPoint& moved)
{
    const int64_t x = point.x + dx;
    const int64_t y = point.y + dy;
    // A moved coordinate outside the int range makes the caller draw nothing and report no hit,
    // rather than wrap around.
    if (x != ClampToInt(x) || y != ClampToInt(y))
    {
        return false;
    }
    moved = C2DPoint(static_cast<int>(x), static_cast<int>(y));
    return true;
}

} // namespace

C2DSize GetMaxImageSize(const CImageCatalog& catalog)
{
    C2DSize largest(0, 0);
    // An empty catalog yields 0 x 0.
    for (int i = 0; i < catalog.GetCount(); ++i)
    {
        const C2DSize size = catalog.GetImageSize(i);
        largest.width = std::max(largest.width, size.width);
        largest.height = std::max(largest.height, size.height);
    }
    return largest;
}

void CMultiImageDrawer::Draw(IDrawSurface& surface, const ISimple2DRegion* region)
{
    const C2DRectangle area = DrawnArea(region, GetSize());
    // The source point equals the destination, so each drawn pixel comes from the same position in
    // the image.
    m_catalog.DrawImage(m_imageIndex, surface, area, C2DPoint(area.x, area.y));
}

bool CMultiImageDrawer::HitTest(const C2DPoint& point)
{
    // Frames play no part here, so the point is tested unshifted.
    return m_catalog.HitTest(m_imageIndex, point, C2DPoint(0, 0), kImageHitThreshold);
}

C2DSize CMultiImageDrawer::GetMaxImageSize() const
{
    return Graphics::GetMaxImageSize(m_catalog);
}

C2DPoint CMultiFilmStripDrawer::GetFrameOffset() const
{
    int64_t dx = 0;
    int64_t dy = 0;
    FrameOffset(dx, dy);
    // Saturated to int only for callers; drawing and hit testing keep the 64-bit offset.
    return C2DPoint(ClampToInt(dx), ClampToInt(dy));
}

void CMultiFilmStripDrawer::FrameOffset(int64_t& dx, int64_t& dy) const
{
    const C2DSize strip = m_catalog.GetImageSize(m_stripIndex);
    // A horizontal strip moves along its width; a vertical strip moves along its height.
    dx = m_vertical ? 0 : FramePosition(strip.width, m_frame, m_frameCount);
    dy = m_vertical ? FramePosition(strip.height, m_frame, m_frameCount) : 0;
}

void CMultiFilmStripDrawer::Draw(IDrawSurface& surface, const ISimple2DRegion* region)
{
    const C2DRectangle area = DrawnArea(region, GetSize());
    int64_t dx = 0;
    int64_t dy = 0;
    FrameOffset(dx, dy);
    C2DPoint source;
    // For example, a vertical strip 300 high with 3 frames at frame 1 gives dy 100. An area at
    // (0,0) then reads the strip from (0,100).
    if (MoveIntoStrip(C2DPoint(area.x, area.y), dx, dy, source))
    {
        m_catalog.DrawImage(m_stripIndex, surface, C2DRectangle(source.x, source.y, area.width, area.height),
                            C2DPoint(area.x, area.y));
    }
}

bool CMultiFilmStripDrawer::HitTest(const C2DPoint& point)
{
    int64_t dx = 0;
    int64_t dy = 0;
    FrameOffset(dx, dy);
    C2DPoint inStrip;
    // The catalog is consulted only when the moved point exists.
    return MoveIntoStrip(point, dx, dy, inStrip) &&
           m_catalog.HitTest(m_stripIndex, inStrip, C2DPoint(0, 0), kImageHitThreshold);
}

void CMultiFilmStripDrawer::SetImageIndex(int index)
{
    if (index == m_stripIndex)
    {
        return;
    }
    // Entries sharing one native image show the same pixels, so the index is stored without asking
    // for a redraw.
    if (m_catalog.IsSameImage(m_stripIndex, index))
    {
        m_stripIndex = index;
        return;
    }
    SetAndRedraw(m_stripIndex, index);
}

void CMultiFilmStripDrawer::FitSizeToFrame()
{
    C2DSize size = Graphics::GetMaxImageSize(m_catalog);
    if (m_vertical)
    {
        // Integer division truncates, so height 301 over 3 frames gives 100.
        size.height /= m_frameCount;
    }
    else
    {
        size.width /= m_frameCount;
    }
    SetSize(size);
}

} // namespace Zindel::Graphics
