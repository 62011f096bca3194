// The hash and the equality of CCharString keys in hash maps.
#pragma once

#include "core/string/CCharString.h"

#include <cstddef>

namespace Zindel::CoreUtilities
{

// h = 5h + c over the bytes, in unsigned arithmetic.
struct CCharStringHash
{
    std::size_t operator()(const Core::CCharString& key) const
    {
        std::size_t hash = 0;
        for (const char* c = key.GetCString(); *c != '\0'; ++c)
        {
            hash = 5 * hash + static_cast<unsigned char>(*c);
        }
        return hash;
    }
};

struct CCharStringEquals
{
    bool operator()(const Core::CCharString& a, const Core::CCharString& b) const { return a == b; }
};

} // namespace Zindel::CoreUtilities
