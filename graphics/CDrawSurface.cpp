// The Quartz drawing surface: lines through pixel centres, pictures flipped upright, and the state stack.
#include "graphics/CDrawSurface.h"

#include "graphics/CBitmap.h"
#include "graphics/CBitmapSurface.h"
#include "graphics/CFontDescription.h"
#include "graphics/IFont.h"
#include "graphics/IImage.h"
#include "graphics/QuartzUtilities.h"

#include <cstdint>
#include <utility>

namespace Zindel::Graphics
{

namespace
{

CGFloat Unit(unsigned char c)
{
    // Scales a byte by kByteToUnit into a CGFloat component for Quartz's colour and alpha calls.
    return static_cast<CGFloat>(c * kByteToUnit);
}

// The memory of a bitmap context, as [first, last) bytes; empty for any other context.
std::pair<const uint8_t*, const uint8_t*> MemoryOf(CGContextRef context)
{
    // Bytes per row times height also covers the padding at the end of each row; a context that is
    // not a bitmap context gives null data, so both pointers are null.
    const auto* first = static_cast<const uint8_t*>(CGBitmapContextGetData(context));
    return {first, first ? first + CGBitmapContextGetBytesPerRow(context) * CGBitmapContextGetHeight(context)
                         : nullptr};
}

// The bitmap's pixels as an image for one drawing into `target`, owned by the caller; null without a native
// bitmap. A 32-bit bitmap is read where it is, without a copy of a window's worth of pixels per drawing;
// other depths, and a bitmap whose memory the target itself writes, are copied.
CGImageRef CreateSnapshot(const IBitmap& bitmap, CGContextRef target)
{
    CGContextRef context = bitmap.GetNativeBitmap();
    if (!context)
    {
        return nullptr;
    }
    const auto source = MemoryOf(context);
    const auto written = MemoryOf(target);
    // Two half-open ranges overlap when each starts before the other ends; a target without memory
    // never overlaps.
    const bool overlaps = written.first && source.first < written.second && written.first < source.second;
    if (CGBitmapContextGetBitsPerPixel(context) == 32 && !overlaps)
    {
        const size_t rowBytes = CGBitmapContextGetBytesPerRow(context);
        // The provider has no release callback, so the image only borrows the bitmap's memory and
        // is valid only while the bitmap exists; callers release it right after drawing.
        CGDataProviderRef provider = CGDataProviderCreateWithData(
            nullptr, source.first, static_cast<size_t>(source.second - source.first), nullptr);
        CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
        // The 32-bit pixels are read as 32-bit little-endian words with premultiplied alpha first.
        CGImageRef image =
            CGImageCreate(CGBitmapContextGetWidth(context), CGBitmapContextGetHeight(context), 8, 32,
                          rowBytes, space, kCGBitmapByteOrder32Little | kCGImageAlphaPremultipliedFirst,
                          provider, nullptr, false, kCGRenderingIntentDefault);
        // The image holds its own references to the space and the provider, so these are dropped
        // at once.
        CGColorSpaceRelease(space);
        CGDataProviderRelease(provider);
        if (image)
        {
            return image;
        }
    }
    // Used for other depths, for overlapping memory, or when CGImageCreate fails: Quartz takes a
    // snapshot of the pixels.
    return CGBitmapContextCreateImage(context);
}

} // namespace

IAdaptedDrawSurface* CreateDrawSurface(CGContextRef context)
{
    if (!context)
    {
        return nullptr;
    }
    if (AsBitmapContext(context))
    {
        // Bitmap contexts get a surface that can write pixels directly; any other non-null context
        // gets this Quartz surface, which takes it over.
        return CreateBitmapSurface(context);
    }
    return new CDrawSurface(context);
}

CDrawSurface::CDrawSurface(CGContextRef context) : m_context(context) {}

CDrawSurface::~CDrawSurface()
{
    // The view is detached before the release, so it never releases the context itself.
    DropBitmapView();
    if (m_context)
    {
        CGContextRelease(m_context);
    }
}

void CDrawSurface::DropBitmapView() const
{
    if (m_bitmapView)
    {
        m_bitmapView->DetachNativeBitmap();
        m_bitmapView.reset();
    }
}

void CDrawSurface::AttachNativeContext(CGContextRef context)
{
    // The view borrows the old context, so it is dropped before that context is released.
    DropBitmapView();
    if (m_context)
    {
        CGContextRelease(m_context);
    }
    m_context = context;
}

CGContextRef CDrawSurface::DetachNativeContext()
{
    CGContextRef context = m_context;
    m_context = nullptr;
    // The caller now owns the context, and the view is dropped so nothing here refers to it any
    // more.
    DropBitmapView();
    return context;
}

CGContextRef CDrawSurface::GetNativeContext()
{
    return m_context;
}

void CDrawSurface::SetPenColor(const CColor& color)
{
    // Alpha is always 1 here; partial opacity comes only from WithOpacity.
    CGContextSetRGBStrokeColor(m_context, Unit(color.r), Unit(color.g), Unit(color.b), 1.0);
    // Kept for GetPenColor and for the state stack, which saves and restores it beside Quartz's
    // own state.
    m_penColor = color;
}

// Pen styles are ignored by this surface, so its lines are solid.
void CDrawSurface::SetPenStyle(int) {}

void CDrawSurface::DrawLine(const C2DPoint& from, const C2DPoint& to)
{
    // Adding 0.5 runs the stroke through pixel centres, so a one-unit line covers whole pixels
    // rather than halves of two rows.
    const CGPoint points[] = {{from.x + 0.5, from.y + 0.5}, {to.x + 0.5, to.y + 0.5}};
    CGContextStrokeLineSegments(m_context, points, 2);
}

void CDrawSurface::DrawPolyline(const C2DPoint* points, int count)
{
    for (int i = 0; points && i + 1 < count; ++i)
    {
        DrawLine(points[i], points[i + 1]);
    }
}

void CDrawSurface::SetPixel(const C2DPoint& point)
{
    // A point becomes a half-pixel segment from the pixel's centre to its right edge, so the
    // stroke puts ink on that pixel.
    const CGPoint points[] = {{point.x + 1.0, point.y + 0.5}, {point.x + 0.5, point.y + 0.5}};
    CGContextStrokeLineSegments(m_context, points, 2);
}

void CDrawSurface::SetPixels(const C2DPoint* points, int count)
{
    for (int i = 0; points && i < count; ++i)
    {
        DrawLine(points[i], points[i]);
    }
}

void CDrawSurface::DrawRectangle(const C2DRectangle& r)
{
    // Empty rectangles draw nothing. Otherwise the outline runs on the first and last rows and
    // columns: (0, 0, 4, 3) gives corners (0,0), (3,0), (3,2), (0,2).
    if (r.width == 0 || r.height == 0)
    {
        return;
    }
    const C2DPoint topLeft(r.x, r.y);
    const C2DPoint topRight(r.x + r.width - 1, r.y);
    const C2DPoint bottomRight(r.x + r.width - 1, r.y + r.height - 1);
    const C2DPoint bottomLeft(r.x, r.y + r.height - 1);
    DrawLine(topLeft, topRight);
    DrawLine(topRight, bottomRight);
    DrawLine(bottomRight, bottomLeft);
    DrawLine(bottomLeft, topLeft);
}

void CDrawSurface::DrawLine(const C2DFloatPoint& from, const C2DFloatPoint& to)
{
    const CGPoint points[] = {{double{from.x} + 0.5, double{from.y} + 0.5},
                              {double{to.x} + 0.5, double{to.y} + 0.5}};
    CGContextStrokeLineSegments(m_context, points, 2);
}

void CDrawSurface::DrawPolyline(const C2DFloatPoint* points, int count)
{
    for (int i = 0; points && i + 1 < count; ++i)
    {
        DrawLine(points[i], points[i + 1]);
    }
}

void CDrawSurface::SetPixel(const C2DFloatPoint& point)
{
    const double x = point.x;
    const double y = point.y;
    const CGPoint points[] = {{x + 1.0, y + 0.5}, {x + 0.5, y + 0.5}};
    CGContextStrokeLineSegments(m_context, points, 2);
}

void CDrawSurface::SetPixels(const C2DFloatPoint* points, int count)
{
    for (int i = 0; points && i < count; ++i)
    {
        SetPixel(points[i]);
    }
}

void CDrawSurface::SetFillColor(const CColor& color)
{
    CGContextSetRGBFillColor(m_context, Unit(color.r), Unit(color.g), Unit(color.b), 1.0);
}

void CDrawSurface::FillRectangle(const C2DRectangle& r)
{
    // Unlike lines, fills use the rectangle's edges as given, with no half-pixel shift.
    CGContextFillRect(m_context, CGRectMake(r.x, r.y, r.width, r.height));
}

void CDrawSurface::DrawPicture(CGImageRef image, const C2DPoint& source, const C2DPoint& destination,
                               const C2DSize& size)
{
    StretchPicture(image, C2DRectangle(source.x, source.y, size.width, size.height),
                   C2DRectangle(destination.x, destination.y, size.width, size.height));
}

void CDrawSurface::StretchPicture(CGImageRef image, const C2DRectangle& source,
                                  const C2DRectangle& destination)
{
    if (!image || !m_context)
    {
        return;
    }
    // Cropping is skipped when the whole picture is drawn.
    const C2DSize sourceSize(source.width, source.height);
    CGImageRef part = source.x == 0 && source.y == 0 && sourceSize == GetImageSize(image)
                          ? CGImageRetain(image)
                          : CGImageCreateWithImageInRect(
                                image, CGRectMake(source.x, source.y, source.width, source.height));
    // Either branch gives a reference that this method owns and releases at the end; a crop that
    // misses the picture gives null and nothing is drawn.
    if (!part)
    {
        return;
    }
    CGContextSaveGState(m_context);
    // Quartz draws images bottom-up. Example: destination y 10, height 20: translate by 30 and
    // flip, so the image's rows 0 to 20 land from 30 up to 10, upright.
    CGContextTranslateCTM(m_context, 0, destination.y + destination.height);
    CGContextScaleCTM(m_context, 1, -1);
    // The flip leaves x alone, so it is used as given; y is 0 because the translation already
    // carries it.
    CGContextDrawImage(m_context, CGRectMake(destination.x, 0, destination.width, destination.height), part);
    // Restoring takes the flip back off, so later drawing is not affected.
    CGContextRestoreGState(m_context);
    CGImageRelease(part);
}

void CDrawSurface::DrawImage(const IImage& image, const C2DPoint& source, const C2DPoint& destination,
                             const C2DSize& size)
{
    DrawPicture(image.GetNativeImage(), source, destination, size);
}

template <class TDraw>
void CDrawSurface::WithOpacity(unsigned char opacity, TDraw draw)
{
    SaveState();
    // The alpha is part of the saved Quartz state, so RestoreState removes it; draw must leave
    // saves and restores balanced.
    CGContextSetAlpha(m_context, Unit(opacity));
    draw();
    RestoreState();
}

void CDrawSurface::DrawImage(const IImage& image, const C2DPoint& source, const C2DPoint& destination,
                             const C2DSize& size, unsigned char opacity)
{
    WithOpacity(opacity, [&] { DrawImage(image, source, destination, size); });
}

void CDrawSurface::StretchImage(const IImage& image, const C2DRectangle& source,
                                const C2DRectangle& destination)
{
    StretchPicture(image.GetNativeImage(), source, destination);
}

void CDrawSurface::DrawBitmap(const IBitmap& bitmap, const C2DPoint& source, const C2DPoint& destination,
                              const C2DSize& size)
{
    // The snapshot may borrow the bitmap's memory, so it is released right after drawing, while
    // the bitmap still exists; a null snapshot draws nothing.
    CGImageRef image = CreateSnapshot(bitmap, m_context);
    DrawPicture(image, source, destination, size);
    ReleaseNativeObject(image);
}

void CDrawSurface::DrawBitmap(const IBitmap& bitmap, const C2DPoint& source, const C2DPoint& destination,
                              const C2DSize& size, unsigned char opacity)
{
    WithOpacity(opacity, [&] { DrawBitmap(bitmap, source, destination, size); });
}

void CDrawSurface::StretchBitmap(const IBitmap& bitmap, const C2DRectangle& source,
                                 const C2DRectangle& destination)
{
    CGImageRef image = CreateSnapshot(bitmap, m_context);
    StretchPicture(image, source, destination);
    ReleaseNativeObject(image);
}

void CDrawSurface::DrawLayer(const ILayer& layer, const C2DPoint& destination)
{
    if (!m_context)
    {
        return;
    }
    CGContextSaveGState(m_context);
    // The same flip as in StretchPicture, with the layer's own height as the height drawn.
    CGContextTranslateCTM(m_context, 0, destination.y + layer.GetSize().height);
    CGContextScaleCTM(m_context, 1, -1);
    CGContextDrawLayerAtPoint(m_context, CGPointMake(destination.x, 0), layer.GetNativeLayer());
    CGContextRestoreGState(m_context);
}

void CDrawSurface::DrawLayer(const ILayer& layer, const C2DPoint& destination, unsigned char opacity)
{
    WithOpacity(opacity, [&] { DrawLayer(layer, destination); });
}

void CDrawSurface::StretchLayer(const ILayer& layer, const C2DRectangle& d)
{
    // Drawn straight into the rectangle, without the flip that DrawLayer applies.
    CGContextDrawLayerInRect(m_context, CGRectMake(d.x, d.y, d.width, d.height), layer.GetNativeLayer());
}

namespace
{

bool IsSameDescription(const IFontDescription& a, const IFontDescription& b)
{
    // Two descriptions count as the same only when the font and all four of these settings agree;
    // a change in any of them makes SelectFont take a new copy.
    return CFontDescription::IsSameFont(a, b) && a.GetWidth() == b.GetWidth() &&
           a.GetQuality() == b.GetQuality() && a.IsUnderline() == b.IsUnderline() &&
           a.IsStrikeOut() == b.IsStrikeOut();
}

} // namespace

void CDrawSurface::SelectFont(const IFont& font)
{
    CTFontRef nativeFont = font.GetNativeFont();
    // A font that draws as the one selected keeps the copy already held: text drawn label after label in
    // one font would otherwise borrow and give back the same native font for each.
    if (m_font && nativeFont && m_font->GetNativeFont() == nativeFont && IsSameDescription(*m_font, font))
    {
        return;
    }
    // The surface owns what Clone returns, held until a font that differs is selected or the
    // surface is destroyed.
    m_font.reset(font.Clone());
}

void CDrawSurface::SetTransparentBackground(bool transparent)
{
    m_transparentBackground = transparent;
}

void CDrawSurface::Translate(const C2DPoint& offset)
{
    CGContextTranslateCTM(m_context, offset.x, offset.y);
}

Zindel::Core::C2DPoint CDrawSurface::GetOrigin()
{
    const CGAffineTransform t = CGContextGetCTM(m_context);
    // The translation is negated after rounding to whole pixels: tx 12.4 gives x -12. Unlike
    // CBitmapSurface, y is not measured against a height.
    return {-static_cast<int>(t.tx + 0.5), -static_cast<int>(t.ty + 0.5)};
}

Zindel::Core::C2DRectangle CDrawSurface::GetClipBox()
{
    const CGRect box = CGContextGetClipBoundingBox(m_context);
    // The origin is truncated but the size is rounded: a box at x 0.5 with width 9.6 gives x 0 and
    // width 10.
    return {static_cast<int>(box.origin.x), static_cast<int>(box.origin.y),
            static_cast<int>(box.size.width + 0.5), static_cast<int>(box.size.height + 0.5)};
}

void CDrawSurface::ClipToRectangle(const C2DRectangle& r)
{
    CGContextClipToRect(m_context, CGRectMake(r.x, r.y, r.width, r.height));
}

void CDrawSurface::SaveState()
{
    CGContextSaveGState(m_context);
    // One pen colour is stacked per save, beside Quartz's own state.
    m_savedPenColors.push_back(m_penColor);
}

void CDrawSurface::RestoreState()
{
    CGContextRestoreGState(m_context);
    // A restore without a matching save leaves the pen colour unchanged.
    if (!m_savedPenColors.empty())
    {
        m_penColor = m_savedPenColors.back();
        m_savedPenColors.pop_back();
    }
}

IBitmap* CDrawSurface::GetBitmap()
{
    return const_cast<IBitmap*>(static_cast<const CDrawSurface*>(this)->GetBitmap());
}

const IBitmap* CDrawSurface::GetBitmap() const
{
    // Only contexts with pixel memory get a view.
    if (!GetBitmapContextData(m_context))
    {
        return nullptr;
    }
    // A view made for an earlier context is detached and then rebuilt for the current one.
    if (m_bitmapView && m_bitmapView->GetNativeBitmap() != m_context)
    {
        DropBitmapView();
    }
    if (!m_bitmapView)
    {
        // Made on first use and then reused; it borrows m_context, and DropBitmapView always
        // detaches it before it is destroyed.
        m_bitmapView = std::make_unique<CBitmapAdapter>(m_context);
    }
    return m_bitmapView.get();
}

} // namespace Zindel::Graphics
