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
    // The pixel test of mouse locations. A mouse location is the lower-left corner of the pixel the pointer
    // is on, as the toolkit reads it (row y of a window's content, from its top, is at height - 1 - y in
    // base coordinates); seen from a flipped view that corner is the pixel's larger y. So as NSPointInRect
    // when not flipped, else y in (minY, maxY]: a rectangle's first and last rows of pixels hold the
    // pointer, the rows beside them do not.
    ZINDEL_PLATFORM_API BOOL NSMouseInRect(NSPoint point, NSRect rect, BOOL flipped);

} // extern "C"
