// Image elements, catalogs and the functions that combine images with masks.
#include "graphics/CImageCatalog.h"

#include "graphics/CBitmap.h"

#include <cstdint>
#include <memory>

namespace Zindel::Graphics
{

using Zindel::Core::C2DPoint;
using Zindel::Core::C2DRectangle;
using Zindel::Core::C2DSize;

CImageElement::~CImageElement()
{
    // The element owns one reference to each of the image and the mask; deleting them gives the
    // references back, and null ones are skipped.
    delete m_image;
    delete m_mask;
}

C2DRectangle CImageElement::ClipToImage(const C2DRectangle& source) const
{
    const C2DSize size = m_image ? m_image->GetSize() : C2DSize(0, 0);
    // For example, a 10×8 image and a source of (5, 5, 10, 10) give (5, 5, 5, 3).
    return C2DRectangle(0, 0, size.width, size.height).GetIntersection(source);
}

void CNormalImageElement::Draw(IDrawSurface& surface, const C2DPoint& destination) const
{
    if (GetImage())
    {
        // The whole image is drawn from its top-left corner at the destination, at its own size.
        surface.DrawImage(*GetImage(), C2DPoint(0, 0), destination, GetImage()->GetSize());
    }
}

void CNormalImageElement::DrawPart(IDrawSurface& surface, const C2DRectangle& source,
                                   const C2DPoint& destination) const
{
    const C2DRectangle part = ClipToImage(source);
    if (GetImage())
    {
        // Only the clipped part is drawn, taken from the part's corner in the image and placed at
        // the destination unchanged.
        surface.DrawImage(*GetImage(), C2DPoint(part.x, part.y), destination,
                          C2DSize(part.width, part.height));
    }
}

void CAlphaImageElement::Draw(IDrawSurface& surface, const C2DPoint& destination) const
{
    if (GetImage())
    {
        // This is the same as the normal element but blended with the stored opacity.
        surface.DrawImage(*GetImage(), C2DPoint(0, 0), destination, GetImage()->GetSize(), m_opacity);
    }
}

void CAlphaImageElement::DrawPart(IDrawSurface& surface, const C2DRectangle& source,
                                  const C2DPoint& destination) const
{
    const C2DRectangle part = ClipToImage(source);
    if (GetImage())
    {
        surface.DrawImage(*GetImage(), C2DPoint(part.x, part.y), destination,
                          C2DSize(part.width, part.height), m_opacity);
    }
}

namespace
{

IBitmap* ShareMask(const IBitmap* mask)
{
    // Only an ISharedBitmap can be shared. Any other mask, or a null one, leaves the element
    // without a mask.
    const auto* shared = dynamic_cast<const ISharedBitmap*>(mask);
    return shared ? shared->Share() : nullptr;
}

} // namespace

CImageCatalog::CImageCatalog(int count)
    : m_elements(count > 0 ? count : 0, Zindel::Core::CStepGrowthStrategy(1))
{
}

CImageCatalog::~CImageCatalog()
{
    for (int i = 0; i < m_elements.GetCount(); ++i)
    {
        // Deleting each element gives back its image and mask shares.
        delete m_elements[i];
    }
}

CImageElement* CImageCatalog::GetElement(int index) const
{
    return index >= 0 && index < m_elements.GetCount() ? m_elements[index] : nullptr;
}

void CImageCatalog::Replace(int index, CImageElement* element)
{
    // There is no range check here, so callers check the index first. The old element, which may
    // be null, is deleted before the new one is stored, giving its shares back.
    delete m_elements[index];
    m_elements[index] = element;
}

void CImageCatalog::SetImage(int index, const ISharedImage& image, const IBitmap* mask)
{
    // An index out of range changes nothing and takes no share of the image or mask.
    if (index >= 0 && index < m_elements.GetCount())
    {
        Replace(index, new CNormalImageElement(image.Share(), ShareMask(mask)));
    }
}

void CImageCatalog::SetAlphaImage(int index, const ISharedImage& image, const IBitmap* mask,
                                  unsigned char opacity)
{
    if (index >= 0 && index < m_elements.GetCount())
    {
        Replace(index, new CAlphaImageElement(image.Share(), ShareMask(mask), opacity));
    }
}

ISharedImage* CImageCatalog::GetImage(int index) const
{
    const CImageElement* element = GetElement(index);
    return element ? element->GetImage() : nullptr;
}

C2DSize CImageCatalog::GetImageSize(int index) const
{
    const ISharedImage* image = GetImage(index);
    return image ? image->GetSize() : C2DSize(0, 0);
}

bool CImageCatalog::IsTransparent(int index) const
{
    const CImageElement* element = GetElement(index);
    // Empty entries and invalid indices count as transparent.
    return !element || element->IsTransparent();
}

void CImageCatalog::DrawImage(int index, IDrawSurface& surface, const C2DRectangle& source,
                              const C2DPoint& destination) const
{
    if (const CImageElement* element = GetElement(index))
    {
        element->DrawPart(surface, source, destination);
    }
}

bool CImageCatalog::IsSameImage(int i, int j) const
{
    const ISharedImage* first = GetImage(i);
    const ISharedImage* second = GetImage(j);
    // The native images are compared, so two shares of one record match. An empty entry never
    // matches, not even another empty one.
    return first && second && first->GetNativeImage() == second->GetNativeImage();
}

bool CImageCatalog::HitTest(int index, const C2DPoint& point, const C2DPoint& origin, float threshold) const
{
    const CImageElement* element = GetElement(index);
    if (!element)
    {
        return false;
    }
    // The point is made relative to where the entry is drawn.
    const C2DPoint p(point.x - origin.x, point.y - origin.y);
    if (const IBitmap* mask = element->GetMask())
    {
        const C2DSize size = mask->GetSize();
        // Outside the mask's bounds is never a hit, even where the image is larger.
        if (p.x < 0 || p.y < 0 || p.x >= size.width || p.y >= size.height)
        {
            return false;
        }
        const CColor c = GetBitmapPixel(*mask, p);
        // Green counts twice and the sum is divided by 4, then scaled by about 1/255 to 0..1. For
        // example, r=100, g=200, b=60 gives (100 + 400 + 60) / 4 = 140, and 140 × 0.0039 ≈ 0.55,
        // which is a hit at a threshold of 0.2.
        const int luminance = (c.r + 2 * c.g + c.b) / 4;
        return luminance * 0.003921569f > threshold;
    }
    const C2DSize size = element->GetImage() ? element->GetImage()->GetSize() : C2DSize(0, 0);
    // Without a mask, any point inside the image's rectangle hits, and an empty entry is never
    // hit.
    return p.x >= 0 && p.y >= 0 && p.x < size.width && p.y < size.height;
}

void CDynamicImageCatalog::SetCount(int count)
{
    count = count > 0 ? count : 0;
    const int old = m_elements.GetCount();
    // The vector may keep its storage when it shrinks, so entries are cleared on both sides of a resize.
    for (int i = count; i < old; ++i)
    {
        // Replace deletes the element and leaves a null entry before the vector shrinks.
        Replace(i, nullptr);
    }
    m_elements.SetSize(count, true);
    for (int i = old; i < count; ++i)
    {
        // New slots are set to null so the destructor and Replace delete nothing stale.
        m_elements[i] = nullptr;
    }
}

CColor GetBitmapPixel(const IBitmap& bitmap, const C2DPoint& point)
{
    const C2DSize size = bitmap.GetSize();
    if (point.x < 0 || point.y < 0 || point.x >= size.width || point.y >= size.height)
    {
        return CColor(0, 0, 0);
    }
    // A pixel access is created for each call and freed by the unique_ptr.
    std::unique_ptr<IRGBPixelAccess> access(bitmap.CreatePixelAccess());
    return access ? access->GetPixel(point) : CColor(0, 0, 0);
}

void DrawImageToBitmap(const IImage& image, IBitmap& bitmap, const C2DPoint& destination)
{
    std::unique_ptr<IDrawSurface> surface(bitmap.CreateSurface());
    if (surface)
    {
        // Without a surface nothing is drawn, and the bitmap keeps its previous contents.
        surface->DrawImage(image, C2DPoint(0, 0), destination, image.GetSize());
    }
}

IBitmap* ApplyMask(const IBitmap& bitmap, const IBitmap& mask)
{
    const C2DSize size = bitmap.GetSize();
    if (bitmap.GetBitsPerPixel() != 32 || mask.GetBitsPerPixel() != 32 || mask.GetSize() != size)
    {
        return nullptr;
    }
    auto result = std::make_unique<CDIBBitmap>(size, 32);
    const auto* colours = static_cast<const uint32_t*>(bitmap.GetBits());
    const auto* masks = static_cast<const uint32_t*>(mask.GetBits());
    auto* out = static_cast<uint32_t*>(result->GetBits());
    if (!colours || !masks || !out)
    {
        return nullptr;
    }
    // The product is taken in size_t so that large bitmaps do not overflow int.
    const size_t count = static_cast<size_t>(size.width) * static_cast<size_t>(size.height);
    for (size_t i = 0; i < count; ++i)
    {
        const uint32_t m = masks[i];
        const uint32_t a = colours[i];
        // The mask's luminance is (R + 2G + B) / 4 from bytes 16, 8 and 0. It becomes the new
        // alpha, and the colour's own alpha byte is dropped.
        const uint32_t l = (((m >> 16) & 255) + (m & 255) + 2 * ((m >> 8) & 255)) / 4;
        // Each colour byte is premultiplied by the luminance. For example, 200 with l=128 gives
        // 200 × 128 / 255 = 100; l=0 gives a fully transparent black pixel.
        const uint32_t c0 = (a & 255) * l / 255;
        const uint32_t c1 = ((a >> 8) & 255) * l / 255;
        const uint32_t c2 = ((a >> 16) & 255) * l / 255;
        out[i] = l << 24 | c2 << 16 | c1 << 8 | c0;
    }
    return result.release();
}

ISharedImage* CreateMaskedImage(const IImage& image, const IImage& mask)
{
    const C2DSize size = image.GetSize();
    // Both are drawn into 32-bit bitmaps of the image's size, so ApplyMask's size check always
    // passes. The mask is drawn at its own size from the origin.
    CDIBBitmap colours(size, 32);
    CDIBBitmap luminance(size, 32);
    DrawImageToBitmap(image, colours, C2DPoint(0, 0));
    DrawImageToBitmap(mask, luminance, C2DPoint(0, 0));
    std::unique_ptr<IBitmap> masked(ApplyMask(colours, luminance));
    // The intermediate bitmaps are freed here, and the new image from CreateImage goes to the
    // caller.
    return masked ? masked->CreateImage() : nullptr;
}

} // namespace Zindel::Graphics
