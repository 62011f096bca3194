// Regions of the plane as lists of rectangles: made from a rectangle, copied, combined and moved.
#pragma once

#include "platform/Quartz/CGGeometry.h"

extern "C"
{

    struct HIShape;
    using HIShapeRef = const HIShape*;
    using HIMutableShapeRef = HIShape*;

    constexpr OSStatus paramErr = -50;

    ZINDEL_PLATFORM_API CFTypeID HIShapeGetTypeID();
    // The area of the rectangle (standardized); null for a null rectangle or one that is not finite.
    ZINDEL_PLATFORM_API HIMutableShapeRef HIShapeCreateMutableWithRect(const CGRect* rect);
    // Null for null.
    ZINDEL_PLATFORM_API HIMutableShapeRef HIShapeCreateMutableCopy(HIShapeRef shape);
    // Writes the smallest rectangle holding the shape (CGRectZero when it is empty) and returns `bounds`;
    // null, writing nothing, when either argument is null.
    ZINDEL_PLATFORM_API CGRect* HIShapeGetBounds(HIShapeRef shape, CGRect* bounds);
    // True for null and for shapes without area.
    ZINDEL_PLATFORM_API Boolean HIShapeIsEmpty(HIShapeRef shape);
    // `result` becomes the intersection or the union of the two shapes; it may be one of them.
    // paramErr, changing nothing, when any argument is null.
    ZINDEL_PLATFORM_API OSStatus HIShapeIntersect(HIShapeRef a, HIShapeRef b, HIMutableShapeRef result);
    ZINDEL_PLATFORM_API OSStatus HIShapeUnion(HIShapeRef a, HIShapeRef b, HIMutableShapeRef result);
    ZINDEL_PLATFORM_API OSStatus HIShapeOffset(HIMutableShapeRef shape, CGFloat dx, CGFloat dy);

} // extern "C"
