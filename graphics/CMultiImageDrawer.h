// Drawers that show one entry of an image catalog, whole or as one frame of a film strip.
#pragma once

#include "graphics/C2DGraphicsBase.h"
#include "graphics/CImageCatalog.h"

#include <cstdint>

namespace Zindel::Graphics
{

// The owner fills the catalog and chooses the entry; an empty or missing entry draws and hits nothing.
class CMultiImageDrawer : public C2DGraphicsBase
{
public:
    CMultiImageDrawer() = default;

    // The entry drawn with its top-left corner at the drawer's origin, limited to the region's bounds.
    void Draw(IDrawSurface& surface, const ISimple2DRegion* region) override;
    bool HitTest(const Zindel::Core::C2DPoint& point) override;
    bool IsTransparent() const override { return m_catalog.IsTransparent(m_imageIndex); }

    CDynamicImageCatalog& GetCatalog() { return m_catalog; }
    const CDynamicImageCatalog& GetCatalog() const { return m_catalog; }
    void SetImageIndex(int index) { SetAndRedraw(m_imageIndex, index); }
    int GetImageIndex() const { return m_imageIndex; }
    // The largest width and the largest height over all entries, each on its own; empty entries count 0 x 0.
    Zindel::Core::C2DSize GetMaxImageSize() const;
    void FitSizeToImages() { SetSize(GetMaxImageSize()); }

private:
    CDynamicImageCatalog m_catalog{0};
    int m_imageIndex = 0;
};

// The catalog's entries are strips of frames stacked from the top (vertical) or laid side by side from the
// left; the drawer shows the current frame of the current strip at its origin.
class CMultiFilmStripDrawer : public C2DGraphicsBase
{
public:
    CMultiFilmStripDrawer() = default;

    void Draw(IDrawSurface& surface, const ISimple2DRegion* region) override;
    bool HitTest(const Zindel::Core::C2DPoint& point) override;
    bool IsTransparent() const override { return m_catalog.IsTransparent(m_stripIndex); }

    CDynamicImageCatalog& GetCatalog() { return m_catalog; }
    const CDynamicImageCatalog& GetCatalog() const { return m_catalog; }
    // Read at every draw and hit test, so the owner changes them without a redraw. A count below 1 counts
    // as 1, since the frame's place divides by it.
    void SetFrameCount(int count) { m_frameCount = count < 1 ? 1 : count; }
    int GetFrameCount() const { return m_frameCount; }
    void SetVertical(bool vertical) { m_vertical = vertical; }
    bool IsVertical() const { return m_vertical; }
    // Switching between entries that share one native image only changes what the next paint shows.
    void SetImageIndex(int index);
    int GetImageIndex() const { return m_stripIndex; }
    void SetFrame(int frame) { SetAndRedraw(m_frame, frame); }
    int GetFrame() const { return m_frame; }
    // Where the current frame starts in the strip: length x frame / count along the strip, truncated.
    Zindel::Core::C2DPoint GetFrameOffset() const;
    // The largest entry with its length along the strip divided by the frame count.
    void FitSizeToFrame();

private:
    // The offset in 64 bits: a frame far past the strip must not wrap around into it.
    void FrameOffset(int64_t& dx, int64_t& dy) const;

    CDynamicImageCatalog m_catalog{0};
    int m_frameCount = 1;
    bool m_vertical = true;
    int m_stripIndex = 0;
    int m_frame = 0;
};

// The largest width and the largest height over the catalog's entries, each on its own.
Zindel::Core::C2DSize GetMaxImageSize(const CImageCatalog& catalog);

// The luminance a mask pixel needs for a point on it to hit.
inline constexpr float kImageHitThreshold = 0.2f;

} // namespace Zindel::Graphics
