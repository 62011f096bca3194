// The registration of the pad and parameter text elements.
#pragma once

namespace Zindel::SkinEngine
{

class CSkinUIElementsHandler;

// XY_ZOOM_SELECT_PAD, XY_PARAM_PAD, XYZ_IMAGE_PARAM_JOYSTICK, XYZ_PARAM_SCRATCH_PAD, PARAM_TEXT_CONTROL
// and PARAM_TEXT, each ending with the common widget end.
void RegisterPadElements(CSkinUIElementsHandler& builder);

} // namespace Zindel::SkinEngine
