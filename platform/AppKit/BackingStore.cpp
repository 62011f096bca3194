// Windows' backing stores: their pixels, Quartz contexts over them, a layer laid over them at an opacity,
// the window's background filled in, and the pixels following the frame's size.
#include "platform/AppKit/AppKitPrivate.h"
#include "platform/AppKit/ControlLook.h"
#include "platform/AppKit/DisplayPrivate.h"
#include "platform/AppKit/ZindelAppKitHooks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Zindel::Platform::AppKit::Display
{

// A new context (one reference, the caller's) over premultiplied pixels of the window's size, user space
// in base coordinates.
CGContextRef NewPixelContext(uint32_t* pixels, NSUInteger width, NSUInteger height)
{
    const CGColorSpaceRef rgb = CGColorSpaceCreateDeviceRGB();
    const CGContextRef context =
        CGBitmapContextCreate(pixels, width, height, 8, width * 4, rgb,
                              kCGBitmapByteOrder32Little | kCGImageAlphaPremultipliedFirst);
    CGColorSpaceRelease(rgb);
    return context;
}

// A new context (one reference, the caller's) over the window's pixels.
CGContextRef NewBackingContext(CWindowDisplay& display)
{
    return display.pixels.empty() ? nullptr
                                  : NewPixelContext(display.pixels.data(), display.width, display.height);
}

// Lays the premultiplied pixels of `layer` over the window's inside the rectangles (whole pixels, base
// coordinates), at the given opacity.
void Composite(CWindowDisplay& display, const std::vector<uint32_t>& layer, const std::vector<NSRect>& rects,
               CGFloat alpha)
{
    const auto scale = static_cast<uint32_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 256));
    for (const NSRect& rect : rects)
    {
        const auto left = static_cast<NSUInteger>(std::clamp(rect.origin.x, 0.0, double(display.width)));
        const auto right =
            static_cast<NSUInteger>(std::clamp(rect.origin.x + rect.size.width, 0.0, double(display.width)));
        const auto bottom = std::clamp(rect.origin.y, 0.0, double(display.height));
        const auto top = std::clamp(rect.origin.y + rect.size.height, 0.0, double(display.height));
        const auto firstRow = static_cast<NSUInteger>(display.height - top);
        const auto endRow = static_cast<NSUInteger>(display.height - bottom);
        for (NSUInteger row = firstRow; row < endRow; ++row)
        {
            for (NSUInteger x = left; x < right; ++x)
            {
                const uint32_t source = layer[row * display.width + x];
                if (source == 0)
                {
                    continue;
                }
                uint32_t& target = display.pixels[row * display.width + x];
                const uint32_t a = ((source >> 24) * scale) >> 8;
                uint32_t mixed = 0;
                for (int shift = 0; shift < 32; shift += 8)
                {
                    const uint32_t s = (((source >> shift) & 0xff) * scale) >> 8;
                    const uint32_t d = (target >> shift) & 0xff;
                    mixed |= std::min<uint32_t>(255, s + d * (255 - a) / 255) << shift;
                }
                target = mixed;
            }
        }
    }
}

void FillBackground(CWindowDisplay& display, const std::vector<NSRect>& rects)
{
    if (rects.empty())
    {
        return;
    }
    const CGContextRef context = NewBackingContext(display);
    const Look::SColor grey = Look::kWindowBackground;
    CGContextSetRGBFillColor(context, grey.r, grey.g, grey.b, grey.a);
    for (const NSRect& rect : rects)
    {
        CGContextFillRect(context, rect);
    }
    CGContextRelease(context);
}

} // namespace Zindel::Platform::AppKit::Display

namespace Zindel::Platform::AppKit
{

void SizeBackingStore(id window, id rootView, NSSize size)
{
    CWindowDisplay* display = WindowDisplay(window);
    if (display == nullptr)
    {
        return;
    }
    // The views of a running pass draw into the pixels held: a new size waits for its end.
    if (display->inPass)
    {
        display->resizePending = true;
        display->pendingSize = size;
        return;
    }
    // Beyond what a bitmap context can hold the window keeps no pixels, as one without area.
    constexpr CGFloat kMaxSide = ZindelAppKitMaxPixelsSide;
    const auto side = [](CGFloat length)
    { return std::isfinite(length) && length >= 1 ? std::min(std::round(length), kMaxSide + 1) : 0.0; };
    CGFloat width = side(size.width);
    CGFloat height = side(size.height);
    if (width > kMaxSide || height > kMaxSide)
    {
        width = height = 0;
    }
    const auto w = static_cast<NSUInteger>(width);
    const auto h = static_cast<NSUInteger>(height);
    if (w == display->width && h == display->height)
    {
        return;
    }
    display->width = w;
    display->height = h;
    display->pixels.assign(w * h, 0);
    display->pixels.shrink_to_fit();
    ZindelSend<void>(rootView, Sel("setNeedsDisplay:"), YES);
}

} // namespace Zindel::Platform::AppKit

using namespace Zindel::Platform::AppKit;

const uint32_t* ZindelAppKitWindowPixels(id window, NSUInteger* width, NSUInteger* height)
{
    const CWindowDisplay* display = WindowDisplay(window);
    const bool has = display != nullptr && !display->pixels.empty();
    if (width != nullptr)
    {
        *width = has ? display->width : 0;
    }
    if (height != nullptr)
    {
        *height = has ? display->height : 0;
    }
    return has ? display->pixels.data() : nullptr;
}
