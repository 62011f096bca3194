// A region of the plane held as a platform shape: built from rectangles, combined with them and moved.
#pragma once

#include "graphics/ISimple2DRegion.h"
#include "platform/HIShape/HIShape.h"

namespace Zindel::Graphics
{

// Bounds are whole pixels: positions truncate, sizes round to the nearest integer.
class CSimple2DRegion : public virtual ISimple2DRegion
{
public:
    // The area of the rectangle.
    explicit CSimple2DRegion(const Zindel::Core::C2DRectangle& rectangle);
    // Releases the shape when destroyed only when `owned`; the shape may be null (an empty region).
    CSimple2DRegion(HIMutableShapeRef shape, bool owned) : m_shape(shape), m_owned(owned) {}
    CSimple2DRegion(const CSimple2DRegion&) = delete;
    CSimple2DRegion& operator=(const CSimple2DRegion&) = delete;

    Zindel::Core::C2DRectangle GetBounds() const override;
    bool IsEmpty() const override;
    ISimple2DRegion* Clone() const override;
    void Intersect(const Zindel::Core::C2DRectangle& rectangle) override;
    void Offset(const Zindel::Core::C2DPoint& offset) override;
    Zindel::Core::C2DRectangle
    GetIntersectionBounds(const Zindel::Core::C2DRectangle& rectangle) const override;
    ~CSimple2DRegion() override;

    void Union(const Zindel::Core::C2DRectangle& rectangle);

private:
    HIMutableShapeRef m_shape;
    bool m_owned;
};

} // namespace Zindel::Graphics
