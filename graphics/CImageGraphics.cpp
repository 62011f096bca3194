// The image drawer: drawing at the origin, in tiles and stretched through its cache, and hit testing.
#include "graphics/CImageGraphics.h"

#include "graphics/ISimple2DRegion.h"

#include <algorithm>
#include <memory>

namespace Zindel::Graphics
{

using Zindel::Core::C2DPoint;
using Zindel::Core::C2DRectangle;
using Zindel::Core::C2DSize;

namespace
{

// The threshold of mask luminance above which a point hits.
constexpr float kHitThreshold = 0.2f;

// The offset into a tile of period `period` anchored at 0, also for positions left of or above the anchor.
int TileOffset(int position, int period)
{
    // For example, with a period of 10, -3 gives -3, which becomes 7, and 23 gives 3.
    const int offset = position % period;
    return offset < 0 ? offset + period : offset;
}

} // namespace

void CImageGraphics::SetImage(const ISharedImage& image, const IBitmap* mask)
{
    // The drawer always uses entry 0 of its catalog; marking the cache dirty makes stretched
    // drawing redraw it on next use.
    m_catalog.SetImage(0, image, mask);
    m_cacheDirty = true;
}

void CImageGraphics::SetAlphaImage(const ISharedImage& image, const IBitmap* mask, unsigned char opacity)
{
    m_catalog.SetAlphaImage(0, image, mask, opacity);
    m_cacheDirty = true;
}

void CImageGraphics::Draw(IDrawSurface& surface, const ISimple2DRegion* region)
{
    // Without a region, the whole drawer area is drawn.
    const C2DRectangle area = region ? region->GetBounds() : C2DRectangle(C2DPoint(0, 0), GetSize());
    const C2DPoint position(area.x, area.y);
    switch (m_drawMode)
    {
    case kAtOrigin:
        // The image is anchored at 0,0 and unscaled. Only the part under the area is taken, and it
        // is drawn at the area's own position.
        m_catalog.DrawImage(0, surface, area, position);
        break;
    case kTiled:
        DrawTiles(surface, area);
        break;
    case kStretched:
        UpdateStretchCache();
        // When the stretch cache has no native bitmap, nothing is drawn.
        if (!m_cache.GetNativeBitmap())
        {
            break;
        }
        // With an opacity the surface blends the cache's alpha instead of copying it.
        if (m_catalog.IsTransparent(0))
        {
            surface.DrawBitmap(m_cache, position, position, C2DSize(area.width, area.height), 255);
        }
        else
        {
            // The cache covers the whole drawer, so the area's part of it is copied at the same
            // position.
            surface.DrawBitmap(m_cache, position, position, C2DSize(area.width, area.height));
        }
        break;
    default:
        break;
    }
}

void CImageGraphics::DrawTiles(IDrawSurface& surface, const C2DRectangle& area) const
{
    const C2DSize image = GetImageSize();
    // An empty image or area draws nothing, which also keeps the loops below from running forever
    // on a zero step.
    if (image.width <= 0 || image.height <= 0 || area.height < 1 || area.width < 1)
    {
        return;
    }
    // The first tile of each row and of the first row starts partway into the image. For example,
    // with a 10×8 image and an area of (23, 5, 15, 6), the first row draws source (3, 5, 7, 3) at
    // (23, 5), then (0, 5, 8, 3) at (30, 5).
    const int firstX = TileOffset(area.x, image.width);
    int sourceY = TileOffset(area.y, image.height);
    int tileHeight = std::min(image.height - sourceY, area.height);
    int y = area.y;
    for (int remainingHeight = area.height; remainingHeight >= 1;)
    {
        int sourceX = firstX;
        int tileWidth = std::min(image.width - firstX, area.width);
        int x = area.x;
        for (int remainingWidth = area.width; remainingWidth > 0;)
        {
            m_catalog.DrawImage(0, surface, C2DRectangle(sourceX, sourceY, tileWidth, tileHeight),
                                C2DPoint(x, y));
            x += tileWidth;
            remainingWidth -= tileWidth;
            // Every tile after the first in a row starts at the image's left edge. The last tile
            // is cut to the width that remains.
            sourceX = 0;
            tileWidth = std::min(remainingWidth, image.width);
        }
        remainingHeight -= tileHeight;
        y += tileHeight;
        // Rows after the first start at the image's top. In the example, the second row is 3 high,
        // from source y 0 at y 8.
        sourceY = 0;
        tileHeight = std::min(remainingHeight, image.height);
    }
}

void CImageGraphics::UpdateStretchCache()
{
    const C2DSize size = GetSize();
    if (size != m_cache.GetSize())
    {
        // A new size needs a new stretched copy even when the image is unchanged.
        m_cache.Resize(size);
        m_cacheDirty = true;
    }
    if (!m_cacheDirty)
    {
        return;
    }
    if (const ISharedImage* image = m_catalog.GetImage(0))
    {
        // A new image with transparent parts must not show the previous one through them.
        m_cache.Clear();
        std::unique_ptr<IDrawSurface> surface(m_cache.CreateSurface());
        if (surface)
        {
            const C2DSize imageSize = image->GetSize();
            // The whole image is scaled to the cache's full size, so Draw can copy any area out of
            // it.
            surface->StretchImage(*image, C2DRectangle(0, 0, imageSize.width, imageSize.height),
                                  C2DRectangle(C2DPoint(0, 0), m_cache.GetSize()));
        }
    }
    // With no image, the cache is left as it is but still marked clean.
    m_cacheDirty = false;
}

bool CImageGraphics::HitTest(const C2DPoint& point)
{
    switch (m_drawMode)
    {
    case kAtOrigin:
        // The image is drawn anchored at 0,0, so the point is tested as it is.
        return m_catalog.HitTest(0, point, C2DPoint(0, 0), kHitThreshold);
    case kTiled:
    {
        const C2DSize image = GetImageSize();
        if (image.width <= 0 || image.height <= 0)
        {
            return false;
        }
        // The point is folded into the first tile with %. For example, (23, 5) with a 10×8 image
        // tests (3, 5).
        const C2DPoint inTile(point.x % image.width, point.y % image.height);
        return m_catalog.HitTest(0, inTile, C2DPoint(0, 0), kHitThreshold);
    }
    case kStretched:
        UpdateStretchCache();
        // In stretched mode, every point counts as a hit, whatever the image or mask.
        return true;
    default:
        return false;
    }
}

} // namespace Zindel::Graphics
