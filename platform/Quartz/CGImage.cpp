// Image objects, cropping, and images made from pixels.
#include "platform/Quartz/CGImage.h"
#include "platform/Quartz/CGObjects.h"
#include "platform/Quartz/CGPrivate.h"

#include <atomic>
#include <cmath>

using Zindel::Platform::CF::As;

namespace
{

std::atomic<long> g_crops{0};

} // namespace

CGImage::CGImage(size_t width, size_t height, size_t bitsPerPixel, std::vector<uint32_t> pixelWords)
    : CObject(kTypeID), width(width), height(height), bitsPerPixel(bitsPerPixel),
      pixels(std::move(pixelWords)),
      surface(cairo_image_surface_create_for_data(
          reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(pixels.data())), CAIRO_FORMAT_ARGB32,
          static_cast<int>(width), static_cast<int>(height), static_cast<int>(width * 4)))
{
}

CGImage::~CGImage()
{
    cairo_surface_destroy(surface);
}

namespace Zindel::Platform::CG
{

CGImageRef CreateImage(size_t width, size_t height, size_t bitsPerPixel, std::vector<uint32_t> pixels)
{
    if (width == 0 || height == 0 || width > 32767 || height > 32767 || pixels.size() < width * height)
    {
        return nullptr;
    }
    return new CGImage(width, height, bitsPerPixel, std::move(pixels));
}

} // namespace Zindel::Platform::CG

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
    if (!object || !std::isfinite(rect.origin.x) || !std::isfinite(rect.origin.y) ||
        !std::isfinite(rect.size.width) || !std::isfinite(rect.size.height))
    {
        return nullptr;
    }
    const CGRect whole =
        CGRectMake(0, 0, static_cast<CGFloat>(object->width), static_cast<CGFloat>(object->height));
    const CGRect part = CGRectIntersection(CGRectIntegral(rect), whole);
    if (CGRectIsEmpty(part))
    {
        return nullptr;
    }
    if (CGRectEqualToRect(part, whole))
    {
        return CGImageRetain(image);
    }
    const auto left = static_cast<size_t>(part.origin.x);
    const auto top = static_cast<size_t>(part.origin.y);
    const auto width = static_cast<size_t>(part.size.width);
    const auto height = static_cast<size_t>(part.size.height);
    std::vector<uint32_t> pixels(width * height);
    for (size_t y = 0; y < height; ++y)
    {
        const uint32_t* row = object->pixels.data() + (top + y) * object->width + left;
        std::copy(row, row + width, pixels.begin() + static_cast<std::ptrdiff_t>(y * width));
    }
    g_crops.fetch_add(1, std::memory_order_relaxed);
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
