// Rectangle and transform arithmetic.
#include "platform/Quartz/CGGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Null is marked by an infinite origin with a zero size. CGRectIsNull tests only the origin, so
// any rectangle with an infinite x or y counts as null, and the zero size keeps the null rectangle
// empty as well.
const CGRect CGRectNull = {
    {std::numeric_limits<CGFloat>::infinity(), std::numeric_limits<CGFloat>::infinity()}, {0, 0}};
const CGRect CGRectZero = {{0, 0}, {0, 0}};
const CGAffineTransform CGAffineTransformIdentity = {1, 0, 0, 1, 0, 0};

CGRect CGRectStandardize(CGRect rect)
{
    // For example, (10, 5, -4, 3) becomes (6, 5, 4, 3): the origin moves to the other edge, so the
    // covered span from 6 to 10 stays the same.
    if (rect.size.width < 0)
    {
        rect.origin.x += rect.size.width;
        rect.size.width = -rect.size.width;
    }
    if (rect.size.height < 0)
    {
        rect.origin.y += rect.size.height;
        rect.size.height = -rect.size.height;
    }
    return rect;
}

bool CGRectIsNull(CGRect rect)
{
    return std::isinf(rect.origin.x) || std::isinf(rect.origin.y);
}

bool CGRectIsEmpty(CGRect rect)
{
    return CGRectIsNull(rect) || rect.size.width == 0 || rect.size.height == 0;
}

bool CGRectEqualToRect(CGRect a, CGRect b)
{
    // Null rectangles equal only each other. Standardizing first makes (6, 5, 4, 3) equal to (10,
    // 5, -4, 3).
    if (CGRectIsNull(a) || CGRectIsNull(b))
    {
        return CGRectIsNull(a) && CGRectIsNull(b);
    }
    a = CGRectStandardize(a);
    b = CGRectStandardize(b);
    return a.origin.x == b.origin.x && a.origin.y == b.origin.y && a.size.width == b.size.width &&
           a.size.height == b.size.height;
}

CGRect CGRectIntegral(CGRect rect)
{
    if (CGRectIsNull(rect))
    {
        return rect;
    }
    rect = CGRectStandardize(rect);
    // The near edges are floored and the far edges ceiled, so the result never shrinks. For
    // example, (1.5, 2.2, 3, 1) gives left 1, right ceil(4.5) = 5, top 2 and bottom ceil(3.2) = 4,
    // which is (1, 2, 4, 2).
    const CGFloat left = std::floor(rect.origin.x);
    const CGFloat top = std::floor(rect.origin.y);
    const CGFloat right = std::ceil(rect.origin.x + rect.size.width);
    const CGFloat bottom = std::ceil(rect.origin.y + rect.size.height);
    return CGRectMake(left, top, right - left, bottom - top);
}

CGRect CGRectIntersection(CGRect a, CGRect b)
{
    if (CGRectIsNull(a) || CGRectIsNull(b))
    {
        return CGRectNull;
    }
    a = CGRectStandardize(a);
    b = CGRectStandardize(b);
    const CGFloat left = std::max(a.origin.x, b.origin.x);
    const CGFloat top = std::max(a.origin.y, b.origin.y);
    const CGFloat right = std::min(a.origin.x + a.size.width, b.origin.x + b.size.width);
    const CGFloat bottom = std::min(a.origin.y + a.size.height, b.origin.y + b.size.height);
    // Rectangles that only touch (right == left) pass this test: they give a zero-width rectangle,
    // which is empty but not null.
    if (right < left || bottom < top)
    {
        return CGRectNull;
    }
    return CGRectMake(left, top, right - left, bottom - top);
}

CGRect CGRectUnion(CGRect a, CGRect b)
{
    // Null adds nothing to a union. The other operand is still standardized, so the result always
    // has a non-negative size.
    if (CGRectIsNull(a))
    {
        return CGRectStandardize(b);
    }
    if (CGRectIsNull(b))
    {
        return CGRectStandardize(a);
    }
    a = CGRectStandardize(a);
    b = CGRectStandardize(b);
    const CGFloat left = std::min(a.origin.x, b.origin.x);
    const CGFloat top = std::min(a.origin.y, b.origin.y);
    const CGFloat right = std::max(a.origin.x + a.size.width, b.origin.x + b.size.width);
    const CGFloat bottom = std::max(a.origin.y + a.size.height, b.origin.y + b.size.height);
    return CGRectMake(left, top, right - left, bottom - top);
}

CGRect CGRectOffset(CGRect rect, CGFloat dx, CGFloat dy)
{
    if (CGRectIsNull(rect))
    {
        return rect;
    }
    // The rectangle is standardized before it moves, so the result's size is never negative.
    rect = CGRectStandardize(rect);
    rect.origin.x += dx;
    rect.origin.y += dy;
    return rect;
}

CGAffineTransform CGAffineTransformConcat(CGAffineTransform t1, CGAffineTransform t2)
{
    // This is the row-vector product t1·t2, so a point goes through t1 and then through t2. For
    // example, Concat(translate by (5, 0), scale by 2) maps (1, 0) to (6, 0) and then to (12, 0).
    return CGAffineTransform{t1.a * t2.a + t1.b * t2.c,           t1.a * t2.b + t1.b * t2.d,
                             t1.c * t2.a + t1.d * t2.c,           t1.c * t2.b + t1.d * t2.d,
                             t1.tx * t2.a + t1.ty * t2.c + t2.tx, t1.tx * t2.b + t1.ty * t2.d + t2.ty};
}

CGAffineTransform CGAffineTransformTranslate(CGAffineTransform t, CGFloat tx, CGFloat ty)
{
    // The translation is the first operand, so it acts in the given transform's input space.
    // Translate(scale by 2, 5, 0) maps (1, 0) to (12, 0).
    return CGAffineTransformConcat(CGAffineTransformMake(1, 0, 0, 1, tx, ty), t);
}

CGAffineTransform CGAffineTransformScale(CGAffineTransform t, CGFloat sx, CGFloat sy)
{
    return CGAffineTransformConcat(CGAffineTransformMake(sx, 0, 0, sy, 0, 0), t);
}

CGAffineTransform CGAffineTransformRotate(CGAffineTransform t, CGFloat angle)
{
    const CGFloat c = std::cos(angle);
    const CGFloat s = std::sin(angle);
    // This gives x' = c x - s y and y' = s x + c y, so a quarter turn maps (1, 0) to (0, 1).
    return CGAffineTransformConcat(CGAffineTransformMake(c, s, -s, c, 0, 0), t);
}

CGPoint CGPointApplyAffineTransform(CGPoint p, CGAffineTransform t)
{
    return CGPointMake(t.a * p.x + t.c * p.y + t.tx, t.b * p.x + t.d * p.y + t.ty);
}

CGRect CGRectApplyAffineTransform(CGRect rect, CGAffineTransform t)
{
    if (CGRectIsNull(rect))
    {
        return rect;
    }
    rect = CGRectStandardize(rect);
    // All four corners are needed because a rotation or shear can put any of them at an extreme. A
    // quarter turn of (0, 0, 2, 1) gives the corners (0,0), (0,2), (-1,0) and (-1,2), so the box
    // is (-1, 0, 1, 2).
    const CGPoint corners[] = {
        CGPointApplyAffineTransform(rect.origin, t),
        CGPointApplyAffineTransform(CGPointMake(rect.origin.x + rect.size.width, rect.origin.y), t),
        CGPointApplyAffineTransform(CGPointMake(rect.origin.x, rect.origin.y + rect.size.height), t),
        CGPointApplyAffineTransform(
            CGPointMake(rect.origin.x + rect.size.width, rect.origin.y + rect.size.height), t)};
    // The extremes start from a real corner rather than from infinities.
    CGFloat left = corners[0].x, right = corners[0].x, top = corners[0].y, bottom = corners[0].y;
    for (const CGPoint& p : corners)
    {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    return CGRectMake(left, top, right - left, bottom - top);
}
