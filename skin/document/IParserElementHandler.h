// The receiver of element events: the skin parser, fed by the XML reader and by the template player.
#pragma once

#include "core/attributes/INamedAttributes.h"

namespace Zindel::SkinEngine
{

class IParserElementHandler
{
public:
    // The receiver may complete and change the attribute set.
    virtual bool StartElement(const char* name, Containers::INamedAttributes& attributes) = 0;
    virtual bool EndElement(const char* name) = 0;
    virtual ~IParserElementHandler() = default;
};

} // namespace Zindel::SkinEngine
