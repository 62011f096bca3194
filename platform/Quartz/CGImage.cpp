// Image objects, cropping, and images made from pixels.
#include "platform/Quartz/CGImage.h"
#include "platform/Quartz/CGObjects.h"
#include "platform/Quartz/CGPrivate.h"

#include <atomic>
#include <cmath>
#include <cstdint>

using Zindel::Platform::CF::As;

namespace
{

// Counts the crops that CGImageCreateWithImageInRect makes, for the test hook. Relaxed order is
// enough because the value is only a tally that is read on its own.
std::atomic<long> g_crops{0};

} // namespace

namespace
{

// Wraps the given words without copying them, and Cairo reads that memory for the surface's whole
// life. The stride is in bytes, four per word. The int casts rely on the callers' caps: a width of
// at most 32767 and row bytes of at most 0x7FFFFFFF.
cairo_surface_t* SurfaceOver(const uint32_t* pixels, size_t width, size_t height, size_t wordsPerRow)
{
    return cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(pixels)), CAIRO_FORMAT_ARGB32,
        static_cast<int>(width), static_cast<int>(height), static_cast<int>(wordsPerRow * 4));
}

} // namespace

CGDataProvider::CGDataProvider(void* info, const void* data, size_t size,
                               CGDataProviderReleaseDataCallback releaseData)
    : CObject(kTypeID), info(info), data(data), size(size), releaseData(releaseData)
{
}

CGDataProvider::~CGDataProvider()
{
    if (releaseData)
    {
        releaseData(info, data, size);
    }
}

// ownPixels is declared before pixels, and pixels before surface. By member order, the vector is
// therefore moved in before its data pointer is taken, and the surface is made over that pointer.
// Rows are packed, so wordsPerRow equals width.
CGImage::CGImage(size_t width, size_t height, size_t bitsPerPixel, std::vector<uint32_t> pixelWords)
    : CObject(kTypeID), width(width), height(height), bitsPerPixel(bitsPerPixel), wordsPerRow(width),
      ownPixels(std::move(pixelWords)), provider(nullptr), pixels(ownPixels.data()),
      surface(SurfaceOver(pixels, width, height, wordsPerRow))
{
}

// Retains the provider so that its memory stays alive as long as this image, or any crop over it,
// reads from it.
CGImage::CGImage(size_t width, size_t height, size_t wordsPerRow, CGDataProviderRef provider,
                 const uint32_t* first)
    : CObject(kTypeID), width(width), height(height), bitsPerPixel(32), wordsPerRow(wordsPerRow),
      provider(CGDataProviderRetain(provider)), pixels(first),
      surface(SurfaceOver(pixels, width, height, wordsPerRow))
{
}

CGImage::~CGImage()
{
    // The surface is destroyed first because it reads the provider's memory, and releasing the
    // provider may run its release callback.
    cairo_surface_destroy(surface);
    CGDataProviderRelease(provider);
}

namespace Zindel::Platform::CG
{

CGImageRef CreateImage(size_t width, size_t height, size_t bitsPerPixel, std::vector<uint32_t> pixels)
{
    // The caps keep width * height at or below 32767 * 32767 = 1,073,676,289, and they keep the
    // stride within Cairo's int.
    if (width == 0 || height == 0 || width > 32767 || height > 32767 || pixels.size() < width * height)
    {
        return nullptr;
    }
    return new CGImage(width, height, bitsPerPixel, std::move(pixels));
}

} // namespace Zindel::Platform::CG

CFTypeID CGDataProviderGetTypeID()
{
    return CGDataProvider::kTypeID;
}

CGDataProviderRef CGDataProviderCreateWithData(void* info, const void* data, size_t size,
                                               CGDataProviderReleaseDataCallback releaseData)
{
    // A null data pointer gives no provider, which CGImageCreate then refuses.
    return data ? new CGDataProvider(info, data, size, releaseData) : nullptr;
}

CGDataProviderRef CGDataProviderRetain(CGDataProviderRef provider)
{
    if (provider)
    {
        CFRetain(provider);
    }
    return provider;
}

void CGDataProviderRelease(CGDataProviderRef provider)
{
    if (provider)
    {
        CFRelease(provider);
    }
}

CGImageRef CGImageCreate(size_t width, size_t height, size_t bitsPerComponent, size_t bitsPerPixel,
                         size_t bytesPerRow, CGColorSpaceRef space, CGBitmapInfo bitmapInfo,
                         CGDataProviderRef provider, const CGFloat* decode, bool, CGColorRenderingIntent)
{
    const CGDataProvider* source = As<CGDataProvider>(provider);
    if (!source || decode || width == 0 || height == 0 || width > 32767 || height > 32767 ||
        bitsPerComponent != 8 || bitsPerPixel != 32 || CGColorSpaceGetModel(space) != kCGColorSpaceModelRGB ||
        bitmapInfo != (kCGBitmapByteOrder32Little | kCGImageAlphaPremultipliedFirst))
    {
        return nullptr;
    }
    // Cairo counts row bytes in an int and reads whole words.
    if (bytesPerRow < width * 4 || bytesPerRow % 4 != 0 || bytesPerRow > 0x7FFFFFFF ||
        reinterpret_cast<uintptr_t>(source->data) % 4 != 0 || source->size / bytesPerRow < height - 1 ||
        source->size - bytesPerRow * (height - 1) < width * 4)
    {
        return nullptr;
    }
    // The stride is passed in words. The checks above guarantee 4-byte alignment.
    return new CGImage(width, height, bytesPerRow / 4, provider, static_cast<const uint32_t*>(source->data));
}

CFTypeID CGImageGetTypeID()
{
    return CGImage::kTypeID;
}

size_t CGImageGetWidth(CGImageRef image)
{
    const CGImage* object = As<CGImage>(image);
    return object ? object->width : 0;
}

size_t CGImageGetHeight(CGImageRef image)
{
    const CGImage* object = As<CGImage>(image);
    return object ? object->height : 0;
}

size_t CGImageGetBitsPerPixel(CGImageRef image)
{
    const CGImage* object = As<CGImage>(image);
    return object ? object->bitsPerPixel : 0;
}

CGImageRef CGImageCreateWithImageInRect(CGImageRef image, CGRect rect)
{
    const CGImage* object = As<CGImage>(image);
    // Refusing non-finite input keeps NaN and infinities away from the size_t casts below.
    if (!object || !std::isfinite(rect.origin.x) || !std::isfinite(rect.origin.y) ||
        !std::isfinite(rect.size.width) || !std::isfinite(rect.size.height))
    {
        return nullptr;
    }
    const CGRect whole =
        CGRectMake(0, 0, static_cast<CGFloat>(object->width), static_cast<CGFloat>(object->height));
    // For a 100x50 image, (10.5, -3, 20, 10) becomes (10, -3, 21, 10) when made integral, and then
    // (10, 0, 21, 7) when cut to the image.
    const CGRect part = CGRectIntersection(CGRectIntegral(rect), whole);
    if (CGRectIsEmpty(part))
    {
        return nullptr;
    }
    // A rectangle that covers the whole image returns the same object, retained, and is not
    // counted as a crop.
    if (CGRectEqualToRect(part, whole))
    {
        return CGImageRetain(image);
    }
    const auto left = static_cast<size_t>(part.origin.x);
    const auto top = static_cast<size_t>(part.origin.y);
    const auto width = static_cast<size_t>(part.size.width);
    const auto height = static_cast<size_t>(part.size.height);
    g_crops.fetch_add(1, std::memory_order_relaxed);
    // This is the part's first pixel. Its rows keep the parent's stride.
    const uint32_t* first = object->pixels + top * object->wordsPerRow + left;
    // A part of memory read in place is read in place too.
    if (object->provider)
    {
        // The crop reads the same provider memory with the same stride, so writes there show in
        // both images.
        return new CGImage(width, height, object->wordsPerRow, object->provider, first);
    }
    // An image with its own pixels gets a packed copy, width words per row, as that constructor
    // expects.
    std::vector<uint32_t> pixels(width * height);
    for (size_t y = 0; y < height; ++y)
    {
        const uint32_t* row = first + y * object->wordsPerRow;
        std::copy(row, row + width, pixels.begin() + static_cast<std::ptrdiff_t>(y * width));
    }
    return new CGImage(width, height, object->bitsPerPixel, std::move(pixels));
}

CGImageRef CGImageRetain(CGImageRef image)
{
    if (image)
    {
        CFRetain(image);
    }
    return image;
}

void CGImageRelease(CGImageRef image)
{
    if (image)
    {
        CFRelease(image);
    }
}

long ZindelCGImageCropCount()
{
    return g_crops.load(std::memory_order_relaxed);
}
