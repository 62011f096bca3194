// The set of pixels a drawing pass must repaint, as the drawers read it.
#pragma once

#include "core/geometry/C2DPoint.h"
#include "core/geometry/C2DRectangle.h"

namespace Zindel::Graphics
{

class ISimple2DRegion
{
public:
    // The smallest rectangle holding the region; (0, 0, 0, 0) when it holds nothing.
    virtual Zindel::Core::C2DRectangle GetBounds() const = 0;
    virtual bool IsEmpty() const = 0;
    // A new region owned by the caller.
    virtual ISimple2DRegion* Clone() const = 0;
    virtual void Intersect(const Zindel::Core::C2DRectangle& rectangle) = 0;
    virtual void Offset(const Zindel::Core::C2DPoint& offset) = 0;
    // The bounds of the region's intersection with the rectangle; the region is not changed.
    virtual Zindel::Core::C2DRectangle
    GetIntersectionBounds(const Zindel::Core::C2DRectangle& rectangle) const = 0;
    virtual ~ISimple2DRegion() = default;
};

} // namespace Zindel::Graphics
