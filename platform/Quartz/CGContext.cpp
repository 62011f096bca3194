// Bitmap contexts over Cairo: the caller's memory, the graphics state, and the drawing calls.
#include "platform/Quartz/CGContext.h"
#include "platform/Quartz/CGObjects.h"
#include "platform/Quartz/CGPrivate.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <new>

using Zindel::Platform::CF::As;
using Zindel::Platform::CF::AsMutable;

namespace
{

constexpr size_t kMaxSide = 32767; // Cairo's limit.

// Process-wide counters read by the test hooks at the end. Relaxed ordering is enough because
// nothing else is synchronised through them.
std::atomic<long> g_imageDraws{0};
std::atomic<bool> g_lastAntialias{true};
std::atomic<long> g_strokedSegments{0};
// The last segment handed to a stroke; only tests on one thread read it.
CGPoint g_lastSegment[2]{};

// Rejects NaN and both infinities, so such input is dropped before it reaches Cairo.
bool Finite(CGFloat value)
{
    return std::isfinite(value);
}

bool Finite(const CGRect& rect)
{
    return Finite(rect.origin.x) && Finite(rect.origin.y) && Finite(rect.size.width) &&
           Finite(rect.size.height);
}

// NaN and negatives give 0, and values above 1 give 1.
CGFloat Clamp01(CGFloat value)
{
    return value > 0 ? std::min<CGFloat>(value, 1) : 0;
}

// The caller's pixel formats and the shadow's 0xAARRGGBB words. Grey and 5-5-5 pixels are opaque.
uint32_t GreyToARGB(uint8_t grey)
{
    // Multiplying by 0x010101 copies the grey byte into red, green and blue, so 0x80 becomes
    // 0xFF808080.
    return 0xFF000000u | grey * 0x010101u;
}

uint8_t ARGBToGrey(uint32_t word)
{
    // Weights are (R + 2G + B) / 4, and alpha is dropped. For 0xFF204060 this is (32 + 128 + 96)
    // >> 2 = 64. The maximum, (255 + 510 + 255) >> 2, is 255, so the result fits a byte.
    return static_cast<uint8_t>((((word >> 16) & 255) + 2 * ((word >> 8) & 255) + (word & 255)) >> 2);
}

uint32_t Expand5(uint32_t value)
{
    // Widens 5 bits to 8 by repeating the top bits in the low three: 31 gives 248 | 7 = 255, 16
    // gives 132, 0 gives 0.
    return (value << 3) | (value >> 2);
}

uint32_t RGB555ToARGB(uint16_t word)
{
    // Bit 15 of the word is ignored, and the pixel is made opaque.
    return 0xFF000000u | Expand5((word >> 10) & 31) << 16 | Expand5((word >> 5) & 31) << 8 |
           Expand5(word & 31);
}

uint16_t ARGBToRGB555(uint32_t word)
{
    // Keeps the top 5 bits of each channel and drops alpha, leaving bit 15 clear. 255 round-trips
    // to 255, but 130 becomes 16 and reads back as 132.
    return static_cast<uint16_t>((((word >> 16) & 255) >> 3) << 10 | (((word >> 8) & 255) >> 3) << 5 |
                                 ((word & 255) >> 3));
}

// The caller's memory in 0xAARRGGBB words, `width` per row.
void ReadPixels(const CGContext& context, uint32_t* words)
{
    // The source steps by bytesPerRow, while the word buffer is packed at `width` words per row.
    // The 16-bit word is assembled from its two bytes, so the host's byte order does not matter
    // there. The ARGB32 copy keeps bytes as stored.
    for (size_t y = 0; y < context.height; ++y)
    {
        const uint8_t* row = context.data + y * context.bytesPerRow;
        uint32_t* out = words + y * context.width;
        switch (context.format)
        {
        case CGContext::EFormat::Grey8:
            for (size_t x = 0; x < context.width; ++x)
            {
                out[x] = GreyToARGB(row[x]);
            }
            break;
        case CGContext::EFormat::RGB555:
            for (size_t x = 0; x < context.width; ++x)
            {
                out[x] = RGB555ToARGB(static_cast<uint16_t>(row[2 * x] | row[2 * x + 1] << 8));
            }
            break;
        case CGContext::EFormat::ARGB32:
            std::memcpy(out, row, context.width * 4);
            break;
        }
    }
}

// The inverse of ReadPixels. For grey and 5-5-5 targets, alpha and low bits are lost on every
// write-back.
void WritePixels(CGContext& context, const uint32_t* words)
{
    for (size_t y = 0; y < context.height; ++y)
    {
        uint8_t* row = context.data + y * context.bytesPerRow;
        const uint32_t* in = words + y * context.width;
        switch (context.format)
        {
        case CGContext::EFormat::Grey8:
            for (size_t x = 0; x < context.width; ++x)
            {
                row[x] = ARGBToGrey(in[x]);
            }
            break;
        case CGContext::EFormat::RGB555:
            for (size_t x = 0; x < context.width; ++x)
            {
                const uint16_t word = ARGBToRGB555(in[x]);
                row[2 * x] = static_cast<uint8_t>(word & 255);
                row[2 * x + 1] = static_cast<uint8_t>(word >> 8);
            }
            break;
        case CGContext::EFormat::ARGB32:
            std::memcpy(row, in, context.width * 4);
            break;
        }
    }
}

// Cairo can draw straight into the caller's memory only for the 32-bit format, with a 4-byte
// aligned pointer and stride, and a stride that fits Cairo's int. Every other context draws
// through the shadow buffer.
bool DrawsInPlace(CGContext::EFormat format, const uint8_t* data, size_t bytesPerRow)
{
    return format == CGContext::EFormat::ARGB32 && reinterpret_cast<uintptr_t>(data) % 4 == 0 &&
           bytesPerRow % 4 == 0 && bytesPerRow <= 0x7FFFFFFF;
}

// Identity transform, opaque black for both colours, alpha 1 and antialiasing on.
const CGContext::SState kInitialState = {{1, 0, 0, 1, 0, 0}, {0, 0, 0, 1}, {0, 0, 0, 1}, 1.0, true};

void SetSource(cairo_t* cairo, const CGFloat (&color)[4], CGFloat alpha)
{
    // The context alpha multiplies the colour's own alpha: colour alpha 0.5 under context alpha
    // 0.5 paints at 0.25.
    cairo_set_source_rgba(cairo, color[0], color[1], color[2], color[3] * alpha);
}

} // namespace

// `ownData` keeps memory the context allocated alive for the context's lifetime. Caller-supplied
// memory must outlive the context.
CGContext::CGContext(EFormat format, size_t width, size_t height, size_t bytesPerRow, uint8_t* data,
                     std::unique_ptr<uint8_t[]> ownData)
    : CObject(kTypeID), format(format), width(width), height(height), bytesPerRow(bytesPerRow), data(data),
      ownData(std::move(ownData)), state(kInitialState), textMatrix(CGAffineTransformIdentity)
{
    // CGBitmapContextCreate caps both sides at kMaxSide, so they fit in int.
    const int w = static_cast<int>(width);
    const int h = static_cast<int>(height);
    if (DrawsInPlace(format, data, bytesPerRow))
    {
        surface = cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, w, h,
                                                      static_cast<int>(bytesPerRow));
    }
    else
    {
        // The shadow holds one 0xAARRGGBB word per pixel, filled from the caller's memory. Cairo
        // draws into it with a packed stride of w * 4.
        shadow.resize(width * height);
        ReadPixels(*this, shadow.data());
        surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(shadow.data()),
                                                      CAIRO_FORMAT_ARGB32, w, h, w * 4);
    }
    // One cairo_t serves the context's whole life, and its save stack runs in step with `saved`.
    cairo = cairo_create(surface);
}

CGContext::~CGContext()
{
    // The cairo_t is destroyed before the surface it draws on.
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
}

size_t CGContext::BitsPerPixel() const
{
    switch (format)
    {
    case EFormat::Grey8:
        return 8;
    case EFormat::RGB555:
        return 16;
    case EFormat::ARGB32:
        break;
    }
    return 32;
}

size_t CGContext::BitsPerComponent() const
{
    return format == EFormat::RGB555 ? 5 : 8;
}

// Composes the CTM with a flip to Cairo's top-down rows. For height 100 and an identity CTM, user
// (10, 0) maps to Cairo (10, 100), the bottom edge. Cairo puts a cairo_t into a sticky error state
// when given a non-invertible matrix, so singular or non-finite transforms are refused here. In
// that case the previous matrix stays and false is returned.
bool CGContext::SetUserSpace()
{
    // Device space has y up; Cairo's rows run top down.
    const CGAffineTransform toDevice = CGAffineTransformConcat(
        state.ctm, CGAffineTransformMake(1, 0, 0, -1, 0, static_cast<CGFloat>(height)));
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, toDevice.a, toDevice.b, toDevice.c, toDevice.d, toDevice.tx, toDevice.ty);
    cairo_matrix_t inverse = matrix;
    const double determinant = toDevice.a * toDevice.d - toDevice.b * toDevice.c;
    if (!std::isfinite(determinant) || determinant == 0 || !Finite(toDevice.tx) || !Finite(toDevice.ty) ||
        cairo_matrix_invert(&inverse) != CAIRO_STATUS_SUCCESS)
    {
        return false;
    }
    cairo_set_matrix(cairo, &matrix);
    return true;
}

// Runs before every drawing call. In place, mark_dirty tells Cairo the caller may have written the
// memory since the last call. Otherwise the shadow is reloaded so outside writes are seen. A null
// return means the transform cannot be used and nothing should be drawn.
cairo_t* CGContext::Begin()
{
    if (shadow.empty())
    {
        cairo_surface_mark_dirty(surface);
    }
    else
    {
        ReadPixels(*this, shadow.data());
    }
    if (!SetUserSpace())
    {
        return nullptr;
    }
    // Antialiasing is applied from the current state on each call, since it is stored only in
    // `state`.
    cairo_set_antialias(cairo, state.antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    Zindel::Platform::CG::NoteAntialias(state.antialias);
    return cairo;
}

void CGContext::End()
{
    // Flushes Cairo's pending work into memory before the shadow is converted back into the
    // caller's format.
    cairo_surface_flush(surface);
    if (!shadow.empty())
    {
        WritePixels(*this, shadow.data());
    }
}

namespace Zindel::Platform::CG
{

void NoteAntialias(bool antialias)
{
    g_lastAntialias.store(antialias, std::memory_order_relaxed);
}

// Brackets one drawing call with Begin and End. End still runs when Begin returned null, and then
// writes back the pixels it just read.
CDrawing::CDrawing(CGContextRef context) : m_context(AsMutable<CGContext>(context))
{
    if (m_context)
    {
        m_cairo = m_context->Begin();
    }
}

CDrawing::~CDrawing()
{
    if (m_context)
    {
        m_context->End();
    }
}

bool CDrawing::Antialias() const
{
    return m_context && m_context->state.antialias;
}

CGFloat CDrawing::Alpha() const
{
    return m_context ? m_context->state.alpha : 0;
}

} // namespace Zindel::Platform::CG

using Zindel::Platform::CG::CDrawing;

CFTypeID CGContextGetTypeID()
{
    return CGContext::kTypeID;
}

CGContextRef CGBitmapContextCreate(void* data, size_t width, size_t height, size_t bitsPerComponent,
                                   size_t bytesPerRow, CGColorSpaceRef space, CGBitmapInfo bitmapInfo)
{
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide)
    {
        return nullptr;
    }
    const CGColorSpaceModel model = CGColorSpaceGetModel(space);
    CGContext::EFormat format;
    size_t bytesPerPixel;
    // Only these three exact combinations of model, component size and bitmap info are accepted.
    if (model == kCGColorSpaceModelMonochrome && bitsPerComponent == 8 && bitmapInfo == kCGImageAlphaNone)
    {
        format = CGContext::EFormat::Grey8;
        bytesPerPixel = 1;
    }
    else if (model == kCGColorSpaceModelRGB && bitsPerComponent == 5 &&
             bitmapInfo == (kCGBitmapByteOrder16Little | kCGImageAlphaNoneSkipFirst))
    {
        format = CGContext::EFormat::RGB555;
        bytesPerPixel = 2;
    }
    else if (model == kCGColorSpaceModelRGB && bitsPerComponent == 8 &&
             bitmapInfo == (kCGBitmapByteOrder32Little | kCGImageAlphaPremultipliedFirst))
    {
        format = CGContext::EFormat::ARGB32;
        bytesPerPixel = 4;
    }
    else
    {
        return nullptr;
    }
    // For example, width 3 in grey needs 3 bytes, which the computed stride rounds up to 4. Width
    // 10 in 5-5-5 needs 20 bytes, which stays 20.
    const size_t minimumRow = width * bytesPerPixel;
    if (!data && bytesPerRow == 0)
    {
        // Computed only when the context allocates its own memory. With caller data, a row size of
        // 0 fails the next check.
        bytesPerRow = (minimumRow + 3) / 4 * 4;
    }
    // Cairo counts row bytes in an int; a negative number taken as a size lands above that too.
    if (bytesPerRow < minimumRow || bytesPerRow > 0x7FFFFFFF)
    {
        return nullptr;
    }
    std::unique_ptr<uint8_t[]> own;
    if (!data)
    {
        // Zero-filled, and allocated with nothrow, so running out of memory yields a null context
        // instead of an exception.
        own.reset(new (std::nothrow) uint8_t[bytesPerRow * height]());
        if (!own)
        {
            return nullptr;
        }
        data = own.get();
    }
    return new CGContext(format, width, height, bytesPerRow, static_cast<uint8_t*>(data), std::move(own));
}

void* CGBitmapContextGetData(CGContextRef context)
{
    // Always the caller's memory, never the shadow, which is written back after each drawing call.
    CGContext* object = AsMutable<CGContext>(context);
    return object ? object->data : nullptr;
}

size_t CGBitmapContextGetWidth(CGContextRef context)
{
    const CGContext* object = As<CGContext>(context);
    return object ? object->width : 0;
}

size_t CGBitmapContextGetHeight(CGContextRef context)
{
    const CGContext* object = As<CGContext>(context);
    return object ? object->height : 0;
}

size_t CGBitmapContextGetBitsPerPixel(CGContextRef context)
{
    const CGContext* object = As<CGContext>(context);
    return object ? object->BitsPerPixel() : 0;
}

size_t CGBitmapContextGetBitsPerComponent(CGContextRef context)
{
    const CGContext* object = As<CGContext>(context);
    return object ? object->BitsPerComponent() : 0;
}

size_t CGBitmapContextGetBytesPerRow(CGContextRef context)
{
    const CGContext* object = As<CGContext>(context);
    return object ? object->bytesPerRow : 0;
}

CGImageRef CGBitmapContextCreateImage(CGContextRef context)
{
    const CGContext* object = As<CGContext>(context);
    if (!object)
    {
        return nullptr;
    }
    // From the caller's memory, which is what the context shows, whoever wrote it.
    std::vector<uint32_t> pixels(object->width * object->height);
    // The pixels are 0xAARRGGBB words whatever the context's format. Only the reported bits per
    // pixel differ.
    ReadPixels(*object, pixels.data());
    return Zindel::Platform::CG::CreateImage(object->width, object->height, object->BitsPerPixel(),
                                             std::move(pixels));
}

void CGContextRelease(CGContextRef context)
{
    if (context)
    {
        CFRelease(context);
    }
}

void CGContextSaveGState(CGContextRef context)
{
    CGContext* object = AsMutable<CGContext>(context);
    if (!object)
    {
        return;
    }
    // The clip lives only in Cairo's state, so Cairo's stack is pushed together with `saved`.
    object->saved.push_back(object->state);
    cairo_save(object->cairo);
}

void CGContextRestoreGState(CGContextRef context)
{
    CGContext* object = AsMutable<CGContext>(context);
    // Without a saved state, neither stack is popped, which keeps the two stacks the same depth.
    if (!object || object->saved.empty())
    {
        return;
    }
    object->state = object->saved.back();
    object->saved.pop_back();
    cairo_restore(object->cairo);
}

namespace
{

// Non-finite steps are ignored. The step is applied before the current CTM. With CTM translate(10,
// 0), a scale by 2 makes user (1, 1) go to (2, 2) and then to (12, 2).
void ChangeCTM(CGContextRef context, const CGAffineTransform& step)
{
    CGContext* object = AsMutable<CGContext>(context);
    if (object && Finite(step.a) && Finite(step.b) && Finite(step.c) && Finite(step.d) && Finite(step.tx) &&
        Finite(step.ty))
    {
        object->state.ctm = CGAffineTransformConcat(step, object->state.ctm);
    }
}

} // namespace

void CGContextTranslateCTM(CGContextRef context, CGFloat tx, CGFloat ty)
{
    ChangeCTM(context, CGAffineTransformMake(1, 0, 0, 1, tx, ty));
}

void CGContextScaleCTM(CGContextRef context, CGFloat sx, CGFloat sy)
{
    ChangeCTM(context, CGAffineTransformMake(sx, 0, 0, sy, 0, 0));
}

void CGContextRotateCTM(CGContextRef context, CGFloat angle)
{
    ChangeCTM(context, CGAffineTransformRotate(CGAffineTransformIdentity, angle));
}

void CGContextConcatCTM(CGContextRef context, CGAffineTransform transform)
{
    ChangeCTM(context, transform);
}

CGAffineTransform CGContextGetCTM(CGContextRef context)
{
    const CGContext* object = As<CGContext>(context);
    return object ? object->state.ctm : CGAffineTransformIdentity;
}

void CGContextClipToRect(CGContextRef context, CGRect rect)
{
    CGContextClipToRects(context, &rect, 1);
}

void CGContextClipToRects(CGContextRef context, const CGRect* rects, size_t count)
{
    CGContext* object = AsMutable<CGContext>(context);
    if (!object)
    {
        return;
    }
    // A single non-finite rectangle cancels the whole call.
    const bool finite =
        rects == nullptr || std::all_of(rects, rects + count, [](const CGRect& r) { return Finite(r); });
    if (!finite)
    {
        return;
    }
    // The rectangles are in user space because SetUserSpace has just installed the CTM. cairo_clip
    // intersects them with the existing clip.
    if (!object->SetUserSpace())
    {
        // Nothing of user space reaches the device: nothing can be drawn any more.
        cairo_identity_matrix(object->cairo);
        cairo_rectangle(object->cairo, 0, 0, 0, 0);
    }
    else if (rects == nullptr || count == 0)
    {
        cairo_rectangle(object->cairo, 0, 0, 0, 0);
    }
    else
    {
        // Winding fill: overlapping rectangles add up instead of cancelling.
        cairo_set_fill_rule(object->cairo, CAIRO_FILL_RULE_WINDING);
        for (size_t i = 0; i < count; ++i)
        {
            // Standardising turns negative sizes into positive ones before they reach Cairo.
            const CGRect rect = CGRectStandardize(rects[i]);
            cairo_rectangle(object->cairo, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
        }
    }
    cairo_clip(object->cairo);
}

CGRect CGContextGetClipBoundingBox(CGContextRef context)
{
    CGContext* object = AsMutable<CGContext>(context);
    if (!object || !object->SetUserSpace())
    {
        return CGRectZero;
    }
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // Reported in user space, because the matrix is set. With no clip, an identity CTM and a
    // 100×50 context, this gives (0, 0, 100, 50).
    cairo_clip_extents(object->cairo, &x1, &y1, &x2, &y2);
    return CGRectMake(x1, y1, std::max(0.0, x2 - x1), std::max(0.0, y2 - y1));
}

void CGContextSetAlpha(CGContextRef context, CGFloat alpha)
{
    if (CGContext* object = AsMutable<CGContext>(context))
    {
        object->state.alpha = Clamp01(alpha);
    }
}

void CGContextSetShouldAntialias(CGContextRef context, bool shouldAntialias)
{
    if (CGContext* object = AsMutable<CGContext>(context))
    {
        object->state.antialias = shouldAntialias;
    }
}

void CGContextSetTextMatrix(CGContextRef context, CGAffineTransform matrix)
{
    if (CGContext* object = AsMutable<CGContext>(context))
    {
        // The text matrix sits outside `state`, so CGContextRestoreGState never reverts it.
        object->textMatrix = matrix;
    }
}

CGAffineTransform CGContextGetTextMatrix(CGContextRef context)
{
    const CGContext* object = As<CGContext>(context);
    return object ? object->textMatrix : CGAffineTransformIdentity;
}

void CGContextSetTextPosition(CGContextRef context, CGFloat x, CGFloat y)
{
    if (CGContext* object = AsMutable<CGContext>(context))
    {
        // Changes only the translation; the matrix's a, b, c and d are kept.
        object->textMatrix.tx = x;
        object->textMatrix.ty = y;
    }
}

CGPoint CGContextGetTextPosition(CGContextRef context)
{
    const CGContext* object = As<CGContext>(context);
    return object ? CGPointMake(object->textMatrix.tx, object->textMatrix.ty) : CGPointMake(0, 0);
}

namespace
{

void SetColor(CGFloat (&color)[4], CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha)
{
    color[0] = Clamp01(red);
    color[1] = Clamp01(green);
    color[2] = Clamp01(blue);
    color[3] = Clamp01(alpha);
}

} // namespace

void CGContextSetRGBStrokeColor(CGContextRef context, CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha)
{
    if (CGContext* object = AsMutable<CGContext>(context))
    {
        SetColor(object->state.stroke, red, green, blue, alpha);
    }
}

void CGContextSetRGBFillColor(CGContextRef context, CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha)
{
    if (CGContext* object = AsMutable<CGContext>(context))
    {
        SetColor(object->state.fill, red, green, blue, alpha);
    }
}

void CGContextStrokeLineSegments(CGContextRef context, const CGPoint* points, size_t count)
{
    const CGContext* object = As<CGContext>(context);
    if (!object || !points || count < 2)
    {
        return;
    }
    CDrawing drawing(context);
    cairo_t* cairo = drawing.Cairo();
    if (!cairo)
    {
        return;
    }
    // Counted and recorded before non-finite segments are skipped, and only once drawing could
    // begin. For count 5, two segments are counted and the last one recorded is points[2] to
    // points[3].
    g_strokedSegments.fetch_add(static_cast<long>(count / 2), std::memory_order_relaxed);
    g_lastSegment[0] = points[count / 2 * 2 - 2];
    g_lastSegment[1] = points[count / 2 * 2 - 1];
    for (size_t i = 0; i + 1 < count; i += 2)
    {
        const CGPoint& from = points[i];
        const CGPoint& to = points[i + 1];
        if (!Finite(from.x) || !Finite(from.y) || !Finite(to.x) || !Finite(to.y))
        {
            continue;
        }
        cairo_move_to(cairo, from.x, from.y);
        cairo_line_to(cairo, to.x, to.y);
    }
    // The width is in user space, so it scales with the CTM.
    cairo_set_line_width(cairo, 1.0);
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_BUTT);
    SetSource(cairo, object->state.stroke, object->state.alpha);
    cairo_stroke(cairo);
}

void CGContextFillRect(CGContextRef context, CGRect rect)
{
    const CGContext* object = As<CGContext>(context);
    if (!object || !Finite(rect))
    {
        return;
    }
    CDrawing drawing(context);
    cairo_t* cairo = drawing.Cairo();
    if (!cairo)
    {
        return;
    }
    rect = CGRectStandardize(rect);
    cairo_rectangle(cairo, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
    SetSource(cairo, object->state.fill, object->state.alpha);
    cairo_fill(cairo);
}

void CGContextDrawImage(CGContextRef context, CGRect rect, CGImageRef image)
{
    const CGContext* object = As<CGContext>(context);
    const CGImage* picture = As<CGImage>(image);
    if (!object || !picture || !Finite(rect))
    {
        return;
    }
    rect = CGRectStandardize(rect);
    if (rect.size.width == 0 || rect.size.height == 0)
    {
        return;
    }
    CDrawing drawing(context);
    cairo_t* cairo = drawing.Cairo();
    if (!cairo)
    {
        return;
    }
    g_imageDraws.fetch_add(1, std::memory_order_relaxed);
    // The save and restore keep this call's clip and image transform out of the context's state.
    cairo_save(cairo);
    cairo_rectangle(cairo, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
    cairo_clip(cairo);
    // The image's top row goes to the rectangle's top, which has the largest y.
    cairo_translate(cairo, rect.origin.x, rect.origin.y + rect.size.height);
    // Maps the image's pixel grid onto the rectangle, with the negative y scale flipping rows. For
    // a 10×20 image in rectangle (0, 0, 30, 40), the scale is 3 by -2, and row 0 lands at y 40.
    cairo_scale(cairo, rect.size.width / static_cast<double>(picture->width),
                -rect.size.height / static_cast<double>(picture->height));
    cairo_set_source_surface(cairo, picture->surface, 0, 0);
    // Edges stay sharp when the image is scaled.
    cairo_pattern_set_extend(cairo_get_source(cairo), CAIRO_EXTEND_PAD);
    cairo_paint_with_alpha(cairo, object->state.alpha);
    cairo_restore(cairo);
}

// Layer drawing does nothing: no drawing call is made and no counter changes.
void CGContextDrawLayerAtPoint(CGContextRef, CGPoint, CGLayerRef) {}

void CGContextDrawLayerInRect(CGContextRef, CGRect, CGLayerRef) {}

long ZindelCGImageDrawCount()
{
    return g_imageDraws.load(std::memory_order_relaxed);
}

long ZindelCGStrokedSegmentCount()
{
    return g_strokedSegments.load(std::memory_order_relaxed);
}

CGPoint ZindelCGLastStrokedSegmentPoint(int end)
{
    // Any end other than 0 gives the segment's second point.
    return g_lastSegment[end == 0 ? 0 : 1];
}

bool ZindelCGLastDrawAntialiased()
{
    return g_lastAntialias.load(std::memory_order_relaxed);
}
