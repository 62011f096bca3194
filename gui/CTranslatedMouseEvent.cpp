// A mouse event seen from another widget's coordinates.
#include "gui/CTranslatedMouseEvent.h"

namespace Zindel::GUI::Private
{

Core::C2DPoint CTranslatedMouseEvent::GetPosition() const
{
    Core::C2DPoint position = m_event.GetPosition();
    position += offset;
    return position;
}

} // namespace Zindel::GUI::Private
