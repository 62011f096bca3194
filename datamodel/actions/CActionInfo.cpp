// The standard description of an action, which may own the graphics shown for it.
#include "datamodel/actions/CActionInfo.h"

namespace Zindel::DataModel::Objects
{

CActionInfo::CActionInfo(const char* name, const char* comment, const Graphics::I2DGraphics* graphics,
                         int owned)
    : CObjectInfo(name, comment), m_graphics(graphics, owned)
{
}

const Graphics::I2DGraphics* CActionInfo::GetGraphics() const
{
    return m_graphics.Get();
}

void CActionInfo::SetGraphics(const Graphics::I2DGraphics* graphics, int owned)
{
    m_graphics.Reset(graphics, owned);
}

} // namespace Zindel::DataModel::Objects
