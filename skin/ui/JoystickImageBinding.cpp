// The joystick's cursor images bound from a skin, one per pushable state.
#include "skin/ui/ImageBinding.h"
#include "skin/widgets/CImageJoystickGraphics.h"

namespace Zindel::SkinEngine
{

template bool BindImage<DataModel::GUIWidgets::CImageJoystickGraphics>(
    ISkinBuildContext&, DataModel::GUIWidgets::CImageJoystickGraphics&,
    const Containers::IConstNamedAttributes&, const CNameParts&, int);

} // namespace Zindel::SkinEngine
