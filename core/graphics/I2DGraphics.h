// The interface of a drawer with a size that asks its owner for a redraw when its look changes.
#pragma once

#include "core/events/TIArgEventProvider.h"
#include "core/geometry/C2DRectangle.h"
#include "core/graphics/I2DDrawer.h"
#include "core/graphics/I2DSize.h"

namespace Zindel::Graphics
{

// Lives in the foundation, with the surface and region only declared, so that holders such as an
// action's description can keep a drawer without depending on the graphics library.
class I2DGraphics : public virtual I2DDrawer, public virtual I2DSize
{
public:
    // Listeners receive the rectangle to repaint, in the drawer's own coordinates.
    virtual Zindel::Core::TIArgEventProvider<const Zindel::Core::C2DRectangle&>& GetRedrawRequestEvent() = 0;
    // True when the drawer leaves some pixel of its area uncovered, so what lies behind is painted first.
    virtual bool IsTransparent() const = 0;
    ~I2DGraphics() override = default;
};

} // namespace Zindel::Graphics
