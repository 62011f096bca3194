// Image elements (an image, an optional mouse mask and a way of drawing) and indexed catalogs of them.
#pragma once

#include "core/containers/TDynamicVector.h"
#include "core/geometry/C2DRectangle.h"
#include "graphics/IBitmap.h"
#include "graphics/IDrawSurface.h"
#include "graphics/IImage.h"

namespace Zindel::Graphics
{

class CImageElement
{
public:
    // Takes one reference of the image and the mask (may be null) over.
    CImageElement(ISharedImage* image, IBitmap* mask) : m_image(image), m_mask(mask) {}
    CImageElement(const CImageElement&) = delete;
    CImageElement& operator=(const CImageElement&) = delete;
    virtual ~CImageElement();
    virtual void Draw(IDrawSurface& surface, const Zindel::Core::C2DPoint& destination) const = 0;
    virtual void DrawPart(IDrawSurface& surface, const Zindel::Core::C2DRectangle& source,
                          const Zindel::Core::C2DPoint& destination) const = 0;
    virtual bool IsTransparent() const = 0;

    ISharedImage* GetImage() const { return m_image; }
    const IBitmap* GetMask() const { return m_mask; }

protected:
    // The part of the image inside the source rectangle.
    Zindel::Core::C2DRectangle ClipToImage(const Zindel::Core::C2DRectangle& source) const;

private:
    ISharedImage* m_image;
    IBitmap* m_mask;
};

class CNormalImageElement : public CImageElement
{
public:
    using CImageElement::CImageElement;
    void Draw(IDrawSurface& surface, const Zindel::Core::C2DPoint& destination) const override;
    void DrawPart(IDrawSurface& surface, const Zindel::Core::C2DRectangle& source,
                  const Zindel::Core::C2DPoint& destination) const override;
    bool IsTransparent() const override { return false; }
};

class CAlphaImageElement : public CImageElement
{
public:
    CAlphaImageElement(ISharedImage* image, IBitmap* mask, unsigned char opacity)
        : CImageElement(image, mask), m_opacity(opacity)
    {
    }
    void Draw(IDrawSurface& surface, const Zindel::Core::C2DPoint& destination) const override;
    void DrawPart(IDrawSurface& surface, const Zindel::Core::C2DRectangle& source,
                  const Zindel::Core::C2DPoint& destination) const override;
    bool IsTransparent() const override { return true; }

private:
    unsigned char m_opacity;
};

// Entries may be empty. An index below 0 or at or past the count is never an error: it acts as an empty
// entry past the end.
class CImageCatalog
{
public:
    explicit CImageCatalog(int count);
    CImageCatalog(const CImageCatalog&) = delete;
    CImageCatalog& operator=(const CImageCatalog&) = delete;
    virtual ~CImageCatalog();

    int GetCount() const { return m_elements.GetCount(); }
    // The element holds shares of the image and of the mask (which must then be an ISharedBitmap).
    void SetImage(int index, const ISharedImage& image, const IBitmap* mask);
    void SetAlphaImage(int index, const ISharedImage& image, const IBitmap* mask, unsigned char opacity);
    // Null for an invalid index or an empty entry.
    ISharedImage* GetImage(int index) const;
    Zindel::Core::C2DSize GetImageSize(int index) const;
    bool IsTransparent(int index) const;
    void DrawImage(int index, IDrawSurface& surface, const Zindel::Core::C2DRectangle& source,
                   const Zindel::Core::C2DPoint& destination) const;
    bool IsSameImage(int i, int j) const;
    // Whether the point hits the entry drawn at the origin: inside its mask where the mask's luminance is
    // above the threshold, or inside the image without a mask.
    bool HitTest(int index, const Zindel::Core::C2DPoint& point, const Zindel::Core::C2DPoint& origin,
                 float threshold) const;

protected:
    CImageElement* GetElement(int index) const;
    void Replace(int index, CImageElement* element);

    Zindel::Core::TDynamicVector<CImageElement*, Zindel::Core::CStepGrowthStrategy,
                                 Zindel::Core::TEqualOperatorCopier>
        m_elements;
};

class CDynamicImageCatalog : public CImageCatalog
{
public:
    explicit CDynamicImageCatalog(int count) : CImageCatalog(count) {}
    // Deletes the elements at n and above; new entries are empty. A negative count counts as 0.
    void SetCount(int count);
};

// The colour at the point through the bitmap's pixel access; black outside the bitmap or without access.
CColor GetBitmapPixel(const IBitmap& bitmap, const Zindel::Core::C2DPoint& point);
void DrawImageToBitmap(const IImage& image, IBitmap& bitmap, const Zindel::Core::C2DPoint& destination);
// A new 32-bit bitmap: the bitmap's colours premultiplied by the mask's luminance, which becomes the alpha.
// Null unless both are 32-bit and of the same size.
IBitmap* ApplyMask(const IBitmap& bitmap, const IBitmap& mask);
// A new image: the image with the mask image's luminance as its alpha; null when either is missing.
ISharedImage* CreateMaskedImage(const IImage& image, const IImage& mask);

} // namespace Zindel::Graphics
