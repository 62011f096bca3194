// The scalar and geometry types of the Cocoa messages (64-bit sizes) and the point-in-rectangle tests.
#pragma once

#include "platform/Quartz/CGGeometry.h"
#include "platform/objc/objc.h"

extern "C"
{

    using NSInteger = long;
    using NSUInteger = unsigned long;
    using unichar = unsigned short;

    using NSPoint = CGPoint;
    using NSSize = CGSize;
    using NSRect = CGRect;

    inline NSPoint NSMakePoint(CGFloat x, CGFloat y)
    {
        return NSPoint{x, y};
    }
    inline NSSize NSMakeSize(CGFloat width, CGFloat height)
    {
        return NSSize{width, height};
    }
    inline NSRect NSMakeRect(CGFloat x, CGFloat y, CGFloat width, CGFloat height)
    {
        return NSRect{{x, y}, {width, height}};
    }

    // x in [minX, maxX) and y in [minY, maxY); a rectangle without area holds no point.
    ZINDEL_PLATFORM_API BOOL NSPointInRect(NSPoint point, NSRect rect);
    // The pixel test of mouse locations: as NSPointInRect when flipped, else y in (minY, maxY].
    ZINDEL_PLATFORM_API BOOL NSMouseInRect(NSPoint point, NSRect rect, BOOL flipped);

} // extern "C"
