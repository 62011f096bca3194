// The empty drawer's hit test.
#include "skin/widgets/C2DEmptyGraphics.h"

namespace Zindel::Graphics
{

bool C2DEmptyGraphics::HitTest(const Zindel::Core::C2DPoint& point)
{
    // Without hit-whole-area the drawer never takes the mouse, whatever its size.
    if (!m_hitWholeArea)
    {
        return false;
    }
    const Zindel::Core::C2DSize size = GetSize();
    // With size 10 × 5, (9, 4) hits and (10, 0) misses.
    return point.x >= 0 && point.y >= 0 && point.x < size.width && point.y < size.height;
}

} // namespace Zindel::Graphics
