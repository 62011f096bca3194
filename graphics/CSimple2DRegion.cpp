// Regions over platform shapes, and the conversion of their bounds to whole pixels.
#include "graphics/CSimple2DRegion.h"

#include <cmath>
#include <limits>

namespace Zindel::Graphics
{

namespace
{

using Zindel::Core::C2DRectangle;

CGRect ToCGRect(const C2DRectangle& r)
{
    // Integer fields widen to CGFloat without loss.
    return CGRectMake(r.x, r.y, r.width, r.height);
}

// Truncates toward zero; shapes moved or joined far away saturate at the int range instead of overflowing.
int ToInt(double value)
{
    // A NaN bound yields 0 instead of undefined behaviour in the cast.
    if (std::isnan(value))
    {
        return 0;
    }
    // The comparisons in double saturate before the cast, which would be undefined outside the int
    // range.
    if (value <= std::numeric_limits<int>::min())
    {
        return std::numeric_limits<int>::min();
    }
    if (value >= std::numeric_limits<int>::max())
    {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(value);
}

C2DRectangle BoundsOf(HIShapeRef shape)
{
    CGRect bounds = CGRectZero;
    HIShapeGetBounds(shape, &bounds);
    // Sizes round to nearest while origins truncate, so width 10.4 gives 10 and width 10.6 gives
    // 11.
    return C2DRectangle(ToInt(bounds.origin.x), ToInt(bounds.origin.y), ToInt(bounds.size.width + 0.5),
                        ToInt(bounds.size.height + 0.5));
}

// Runs `combine` (intersection or union) with the shape as first operand and as result.
template <class TCombine>
void CombineWith(HIMutableShapeRef shape, const C2DRectangle& rectangle, TCombine combine)
{
    // A null shape is left as it is.
    if (!shape)
    {
        return;
    }
    const CGRect rect = ToCGRect(rectangle);
    HIMutableShapeRef other = HIShapeCreateMutableWithRect(&rect);
    combine(shape, other, shape);
    if (other)
    {
        // The temporary rectangle shape is released once it has been combined.
        CFRelease(other);
    }
}

} // namespace

CSimple2DRegion::CSimple2DRegion(const C2DRectangle& rectangle) : m_owned(true)
{
    const CGRect rect = ToCGRect(rectangle);
    // The created shape is owned by this region and released in the destructor.
    m_shape = HIShapeCreateMutableWithRect(&rect);
}

CSimple2DRegion::~CSimple2DRegion()
{
    // Borrowed shapes (not owned) are left to their owner.
    if (m_shape && m_owned)
    {
        CFRelease(m_shape);
    }
}

C2DRectangle CSimple2DRegion::GetBounds() const
{
    return m_shape ? BoundsOf(m_shape) : C2DRectangle();
}

bool CSimple2DRegion::IsEmpty() const
{
    return !m_shape || HIShapeIsEmpty(m_shape);
}

ISimple2DRegion* CSimple2DRegion::Clone() const
{
    if (!m_shape)
    {
        // A null shape clones to a region built from a default rectangle.
        return new CSimple2DRegion(C2DRectangle());
    }
    // The copy is owned by the new region.
    return new CSimple2DRegion(HIShapeCreateMutableCopy(m_shape), true);
}

void CSimple2DRegion::Intersect(const C2DRectangle& rectangle)
{
    CombineWith(m_shape, rectangle, HIShapeIntersect);
}

void CSimple2DRegion::Union(const C2DRectangle& rectangle)
{
    CombineWith(m_shape, rectangle, HIShapeUnion);
}

void CSimple2DRegion::Offset(const Zindel::Core::C2DPoint& offset)
{
    if (m_shape)
    {
        HIShapeOffset(m_shape, offset.x, offset.y);
    }
}

C2DRectangle CSimple2DRegion::GetIntersectionBounds(const C2DRectangle& rectangle) const
{
    if (!m_shape)
    {
        return C2DRectangle();
    }
    const CGRect rect = ToCGRect(rectangle);
    HIMutableShapeRef common = HIShapeCreateMutableWithRect(&rect);
    if (!common)
    {
        return C2DRectangle();
    }
    // The temporary is the result operand, so this region's shape stays unchanged, as const
    // requires.
    HIShapeIntersect(common, m_shape, common);
    const C2DRectangle bounds = BoundsOf(common);
    // Bounds are read before the temporary is released.
    CFRelease(common);
    return bounds;
}

} // namespace Zindel::Graphics
