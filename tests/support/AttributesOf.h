// Named attributes as an element of a skin would carry them, written inline in a test.
#pragma once

#include "core/attributes/CNamedAttributes.h"

#include <utility>
#include <vector>

namespace ZindelTesting
{

using TAttributeValues = std::vector<std::pair<const char*, const char*>>;

// The attributes in the given order; a later pair of the same name replaces the earlier value.
inline Zindel::Containers::CNamedAttributes Attributes(const TAttributeValues& values)
{
    Zindel::Containers::CNamedAttributes attributes;
    for (const auto& [name, value] : values)
    {
        attributes.SetValue(name, value);
    }
    return attributes;
}

} // namespace ZindelTesting
