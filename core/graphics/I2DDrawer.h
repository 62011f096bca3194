// An object that paints one thing into an area of a drawing surface and tells whether a point hits it.
#pragma once

#include "core/geometry/C2DPoint.h"

namespace Zindel::Graphics
{

// Declared by the graphics library; the foundation only passes them on.
class IDrawSurface;
class ISimple2DRegion;

// Coordinates are relative to the drawer's own area, whose top-left corner is (0, 0): the owner moves the
// surface's origin there before drawing.
class I2DDrawer
{
public:
    // `region` is the part of the area that needs painting (a drawer may paint more); null means all of it.
    virtual void Draw(IDrawSurface& surface, const ISimple2DRegion* region) = 0;
    virtual bool HitTest(const Zindel::Core::C2DPoint& point) = 0;
    virtual ~I2DDrawer() = default;
};

} // namespace Zindel::Graphics
