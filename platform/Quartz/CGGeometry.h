// Points, sizes, rectangles and affine transforms of the drawing frameworks.
#pragma once

#include "platform/CoreFoundation/CFBase.h"

extern "C"
{

    using CGFloat = double;

    struct CGPoint
    {
        CGFloat x;
        CGFloat y;
    };
    struct CGSize
    {
        CGFloat width;
        CGFloat height;
    };
    struct CGRect
    {
        CGPoint origin;
        CGSize size;
    };

    // x' = a x + c y + tx, y' = b x + d y + ty.
    struct CGAffineTransform
    {
        CGFloat a, b, c, d;
        CGFloat tx, ty;
    };

    inline CGPoint CGPointMake(CGFloat x, CGFloat y)
    {
        return CGPoint{x, y};
    }
    inline CGSize CGSizeMake(CGFloat width, CGFloat height)
    {
        return CGSize{width, height};
    }
    inline CGRect CGRectMake(CGFloat x, CGFloat y, CGFloat width, CGFloat height)
    {
        return CGRect{{x, y}, {width, height}};
    }
    inline CGAffineTransform CGAffineTransformMake(CGFloat a, CGFloat b, CGFloat c, CGFloat d, CGFloat tx,
                                                   CGFloat ty)
    {
        return CGAffineTransform{a, b, c, d, tx, ty};
    }

    // The null rectangle: what an intersection of disjoint rectangles gives. Its origin is infinite.
    ZINDEL_PLATFORM_API extern const CGRect CGRectNull;
    ZINDEL_PLATFORM_API extern const CGRect CGRectZero;
    ZINDEL_PLATFORM_API extern const CGAffineTransform CGAffineTransformIdentity;

    // The rectangle with its width and height made non-negative, covering the same area.
    ZINDEL_PLATFORM_API CGRect CGRectStandardize(CGRect rect);
    ZINDEL_PLATFORM_API bool CGRectIsNull(CGRect rect);
    // True for the null rectangle and for rectangles without area.
    ZINDEL_PLATFORM_API bool CGRectIsEmpty(CGRect rect);
    ZINDEL_PLATFORM_API bool CGRectEqualToRect(CGRect a, CGRect b);
    // The smallest rectangle of whole numbers that holds the rectangle; null stays null.
    ZINDEL_PLATFORM_API CGRect CGRectIntegral(CGRect rect);
    // CGRectNull when the rectangles do not overlap.
    ZINDEL_PLATFORM_API CGRect CGRectIntersection(CGRect a, CGRect b);
    // The smallest rectangle holding both; a null rectangle adds nothing.
    ZINDEL_PLATFORM_API CGRect CGRectUnion(CGRect a, CGRect b);
    ZINDEL_PLATFORM_API CGRect CGRectOffset(CGRect rect, CGFloat dx, CGFloat dy);

    // `first` applied first, then `second`.
    ZINDEL_PLATFORM_API CGAffineTransform CGAffineTransformConcat(CGAffineTransform first,
                                                                  CGAffineTransform second);
    // Each applies the new step before the given transform.
    ZINDEL_PLATFORM_API CGAffineTransform CGAffineTransformTranslate(CGAffineTransform t, CGFloat tx,
                                                                     CGFloat ty);
    ZINDEL_PLATFORM_API CGAffineTransform CGAffineTransformScale(CGAffineTransform t, CGFloat sx, CGFloat sy);
    // A positive angle (radians) turns counter-clockwise in a space with y up.
    ZINDEL_PLATFORM_API CGAffineTransform CGAffineTransformRotate(CGAffineTransform t, CGFloat angle);
    ZINDEL_PLATFORM_API CGPoint CGPointApplyAffineTransform(CGPoint point, CGAffineTransform t);
    // The bounding box of the transformed rectangle.
    ZINDEL_PLATFORM_API CGRect CGRectApplyAffineTransform(CGRect rect, CGAffineTransform t);

} // extern "C"
