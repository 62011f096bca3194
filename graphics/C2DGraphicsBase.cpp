// The drawer base: size changes and redraw requests.
#include "graphics/C2DGraphicsBase.h"

#include <algorithm>

namespace Zindel::Graphics
{

void C2DGraphicsBase::SetSize(const Zindel::Core::C2DSize& size)
{
    if (size == m_size)
    {
        return;
    }
    m_size = Zindel::Core::C2DSize(std::max(size.width, 0), std::max(size.height, 0));
    m_sizeChangedEvent.Notify();
}

void C2DGraphicsBase::RequestRedraw() const
{
    m_redrawRequestEvent.Notify(Zindel::Core::C2DRectangle(0, 0, m_size.width, m_size.height));
}

} // namespace Zindel::Graphics
