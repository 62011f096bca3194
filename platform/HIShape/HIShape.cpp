// Shapes as lists of disjoint rectangles.
#include "platform/HIShape/HIShape.h"
#include "platform/CoreFoundation/CFRuntime.h"

#include <cmath>
#include <vector>

using Zindel::Platform::CF::As;
using Zindel::Platform::CF::AsMutable;
using Zindel::Platform::CF::CObject;

// The CF object behind both shape refs; creation, intersection, union and offset each keep rects
// disjoint, standardized and with area, so an empty list means an empty shape.
struct HIShape final : CObject
{
    static constexpr CFTypeID kTypeID = Zindel::Platform::CF::kShapeTypeID;

    explicit HIShape(std::vector<CGRect> rects) : CObject(kTypeID), rects(std::move(rects)) {}

    // Disjoint, standardized and each with area.
    std::vector<CGRect> rects;
};

namespace
{

// Zero, negative or NaN sizes fail, since any comparison with NaN is false.
bool HasArea(const CGRect& rect)
{
    return rect.size.width > 0 && rect.size.height > 0;
}

// Adds the parts of `piece` outside `hole` to `out`: a band above, one below, and the two sides between.
void Subtract(const CGRect& piece, const CGRect& hole, std::vector<CGRect>& out)
{
    // An overlap that is null or only an edge or a corner leaves the piece whole.
    const CGRect common = CGRectIntersection(piece, hole);
    if (CGRectIsNull(common) || !HasArea(common))
    {
        out.push_back(piece);
        return;
    }
    const CGFloat left = piece.origin.x, right = piece.origin.x + piece.size.width;
    const CGFloat top = piece.origin.y, bottom = piece.origin.y + piece.size.height;
    const CGFloat innerTop = common.origin.y, innerBottom = common.origin.y + common.size.height;
    const CGFloat innerLeft = common.origin.x, innerRight = common.origin.x + common.size.width;
    // Example: piece (0,0,10,10) less hole (4,4,2,2) gives top (0,0,10,4), bottom (0,6,10,4), left
    // (0,4,4,2) and right (6,4,4,2), which do not overlap and cover 96 of the 100 units.
    const CGRect parts[] = {
        CGRectMake(left, top, right - left, innerTop - top),
        CGRectMake(left, innerBottom, right - left, bottom - innerBottom),
        CGRectMake(left, innerTop, innerLeft - left, innerBottom - innerTop),
        CGRectMake(innerRight, innerTop, right - innerRight, innerBottom - innerTop),
    };
    for (const CGRect& part : parts)
    {
        // Bands where the hole reaches the piece's edge have zero height or width and are dropped.
        if (HasArea(part))
        {
            out.push_back(part);
        }
    }
}

// The shapes of a combination; false when any of them is missing. The result may be an operand.
bool GetOperands(HIShapeRef a, HIShapeRef b, HIMutableShapeRef result, const HIShape*& first,
                 const HIShape*& second, HIShape*& out)
{
    // Each operation builds its new list apart and assigns it to out only at the end, so result
    // may be a or b.
    first = As<HIShape>(a);
    second = As<HIShape>(b);
    out = AsMutable<HIShape>(result);
    return first && second && out;
}

} // namespace

CFTypeID HIShapeGetTypeID()
{
    return HIShape::kTypeID;
}

HIMutableShapeRef HIShapeCreateMutableWithRect(const CGRect* rect)
{
    // Infinite or NaN fields are refused; a finite rectangle of zero size gives an empty shape
    // rather than null.
    if (!rect || CGRectIsNull(*rect) || !std::isfinite(rect->origin.x) || !std::isfinite(rect->origin.y) ||
        !std::isfinite(rect->size.width) || !std::isfinite(rect->size.height))
    {
        return nullptr;
    }
    // Standardizing moves the origin to make sizes positive: (10,0,-4,3) becomes (6,0,4,3).
    const CGRect area = CGRectStandardize(*rect);
    return new HIShape(HasArea(area) ? std::vector<CGRect>{area} : std::vector<CGRect>{});
}

HIMutableShapeRef HIShapeCreateMutableCopy(HIShapeRef shape)
{
    const HIShape* object = As<HIShape>(shape);
    return object ? new HIShape(object->rects) : nullptr;
}

CGRect* HIShapeGetBounds(HIShapeRef shape, CGRect* bounds)
{
    const HIShape* object = As<HIShape>(shape);
    if (!object || !bounds)
    {
        return nullptr;
    }
    // Starting from CGRectNull lets the first union take the first rectangle as is; an empty shape
    // stays null and is reported as CGRectZero.
    CGRect all = CGRectNull;
    for (const CGRect& rect : object->rects)
    {
        all = CGRectUnion(all, rect);
    }
    *bounds = CGRectIsNull(all) ? CGRectZero : all;
    return bounds;
}

Boolean HIShapeIsEmpty(HIShapeRef shape)
{
    const HIShape* object = As<HIShape>(shape);
    // A null shape counts as empty too.
    return !object || object->rects.empty();
}

OSStatus HIShapeIntersect(HIShapeRef a, HIShapeRef b, HIMutableShapeRef result)
{
    const HIShape *first, *second;
    HIShape* out;
    if (!GetOperands(a, b, result, first, second, out))
    {
        return paramErr;
    }
    std::vector<CGRect> rects;
    // Intersections of disjoint rectangles are disjoint too, so nothing is subtracted here; the
    // result can hold up to the product of the two counts.
    for (const CGRect& x : first->rects)
    {
        for (const CGRect& y : second->rects)
        {
            const CGRect common = CGRectIntersection(x, y);
            if (!CGRectIsNull(common) && HasArea(common))
            {
                rects.push_back(common);
            }
        }
    }
    out->rects = std::move(rects);
    return noErr;
}

OSStatus HIShapeUnion(HIShapeRef a, HIShapeRef b, HIMutableShapeRef result)
{
    const HIShape *first, *second;
    HIShape* out;
    if (!GetOperands(a, b, result, first, second, out))
    {
        return paramErr;
    }
    std::vector<CGRect> rects = first->rects;
    for (const CGRect& added : second->rects)
    {
        // Only the parts of the new rectangle that no rectangle holds yet, so the list stays disjoint.
        std::vector<CGRect> pieces{added};
        // Each added rectangle is cut against everything already in the list, earlier pieces of b
        // included. Example: a {(0,0,4,4)} with b {(2,0,4,4)} leaves only (4,0,2,4) to add.
        for (size_t i = 0, kept = rects.size(); i < kept; ++i)
        {
            std::vector<CGRect> rest;
            for (const CGRect& piece : pieces)
            {
                Subtract(piece, rects[i], rest);
            }
            pieces = std::move(rest);
        }
        // Pieces are never merged, so touching rectangles stay separate and the count can grow
        // with each union.
        rects.insert(rects.end(), pieces.begin(), pieces.end());
    }
    out->rects = std::move(rects);
    return noErr;
}

OSStatus HIShapeOffset(HIMutableShapeRef shape, CGFloat dx, CGFloat dy)
{
    HIShape* object = AsMutable<HIShape>(shape);
    // Infinite or NaN offsets are refused, so every rectangle stays finite.
    if (!object || !std::isfinite(dx) || !std::isfinite(dy))
    {
        return paramErr;
    }
    for (CGRect& rect : object->rects)
    {
        // Moving every rectangle by the same amount keeps them disjoint and keeps their sizes.
        rect = CGRectOffset(rect, dx, dy);
    }
    return noErr;
}
