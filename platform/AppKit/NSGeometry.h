// The geometry types of the Cocoa messages and the point-in-rectangle tests.
#pragma once

#include "platform/Foundation/Foundation.h"
#include "platform/Quartz/CGGeometry.h"

extern "C"
{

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
