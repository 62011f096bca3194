// The image drawer: one image drawn at its origin, tiled over its area, or stretched to it.
#pragma once

#include "graphics/C2DGraphicsBase.h"
#include "graphics/CBitmap.h"
#include "graphics/CImageCatalog.h"

namespace Zindel::Graphics
{

// Stretching goes through a 32-bit cache of the drawer's size (keeping the image's alpha), computed once
// per change of image or size on the next paint or hit test, then copied.
class CImageGraphics : public C2DGraphicsBase
{
public:
    enum EDrawMode : int
    {
        kAtOrigin = 0,
        kTiled = 1,
        kStretched = 2,
    };

    CImageGraphics() = default;

    void Draw(IDrawSurface& surface, const ISimple2DRegion* region) override;
    // Points hit the image (or its mask) where it is drawn; a stretched image is hit everywhere.
    bool HitTest(const Zindel::Core::C2DPoint& point) override;
    // True without an image and for an image drawn with an opacity.
    bool IsTransparent() const override { return m_catalog.IsTransparent(0); }

    // The owner asks for the redraw after a change of image.
    void SetImage(const ISharedImage& image, const IBitmap* mask);
    void SetAlphaImage(const ISharedImage& image, const IBitmap* mask, unsigned char opacity);
    void SetDrawMode(int mode) { SetAndRedraw(m_drawMode, mode); }
    Zindel::Core::C2DSize GetImageSize() const { return m_catalog.GetImageSize(0); }
    void FitSizeToImage() { SetSize(GetImageSize()); }

private:
    void DrawTiles(IDrawSurface& surface, const Zindel::Core::C2DRectangle& area) const;
    void UpdateStretchCache();

    CImageCatalog m_catalog{1};
    int m_drawMode = kAtOrigin;
    CDIBBitmap m_cache{Zindel::Core::C2DSize(0, 0), 32};
    bool m_cacheDirty = false;
};

} // namespace Zindel::Graphics
