// The registration of the text, image, edit-box and tooltip elements, and the text sizing they share with
// the parameter texts.
#pragma once

#include "core/attributes/INamedAttributes.h"
#include "core/geometry/C2DSize.h"

namespace Zindel::Graphics
{
class CTextDrawer;
}

namespace Zindel::SkinEngine
{

// Sizes a text drawer from the element's `width` and `height` (-1 when missing) and returns the size:
// the text measured within `width` (without a limit when it is missing), each given value replacing the
// measured one. Without `width` words are never broken; the drawer sizes itself again in each direction
// whose attribute is missing.
Core::C2DSize SizeTextToElement(Graphics::CTextDrawer& drawer,
                                const Containers::IConstNamedAttributes& attributes);

} // namespace Zindel::SkinEngine
