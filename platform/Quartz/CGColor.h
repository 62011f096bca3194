// Colour spaces (device grey and device RGB) and RGB colours with alpha.
#pragma once

#include "platform/Quartz/CGGeometry.h"

extern "C"
{

    struct CGColorSpace;
    using CGColorSpaceRef = CGColorSpace*;
    struct CGColor;
    using CGColorRef = CGColor*;

    using CGColorSpaceModel = int32_t;
    enum : CGColorSpaceModel
    {
        kCGColorSpaceModelUnknown = -1,
        kCGColorSpaceModelMonochrome = 0,
        kCGColorSpaceModelRGB = 1,
    };

    ZINDEL_PLATFORM_API CFTypeID CGColorSpaceGetTypeID();
    ZINDEL_PLATFORM_API CGColorSpaceRef CGColorSpaceCreateDeviceGray();
    ZINDEL_PLATFORM_API CGColorSpaceRef CGColorSpaceCreateDeviceRGB();
    // kCGColorSpaceModelUnknown for null.
    ZINDEL_PLATFORM_API CGColorSpaceModel CGColorSpaceGetModel(CGColorSpaceRef space);
    // Null is ignored, as by every release call of the drawing frameworks.
    ZINDEL_PLATFORM_API void CGColorSpaceRelease(CGColorSpaceRef space);

    ZINDEL_PLATFORM_API CFTypeID CGColorGetTypeID();
    // Components are clamped to [0, 1].
    ZINDEL_PLATFORM_API CGColorRef CGColorCreateGenericRGB(CGFloat red, CGFloat green, CGFloat blue,
                                                           CGFloat alpha);
    // 4 for a colour (red, green, blue, alpha), 0 for null.
    ZINDEL_PLATFORM_API size_t CGColorGetNumberOfComponents(CGColorRef color);
    // The components, valid while the colour lives; null for null.
    ZINDEL_PLATFORM_API const CGFloat* CGColorGetComponents(CGColorRef color);
    ZINDEL_PLATFORM_API void CGColorRelease(CGColorRef color);

} // extern "C"
