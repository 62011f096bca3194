// The hash and the equality of CCharString keys in hash maps.
#pragma once

#include "core/string/CCharString.h"

#include <cstddef>

namespace Zindel::CoreUtilities
{

// h = 5h + c over the bytes, in unsigned arithmetic; a null text hashes as "".
struct CCharHash
{
    std::size_t operator()(const char* key) const
    {
        std::size_t hash = 0;
        for (const char* c = key; c != nullptr && *c != '\0'; ++c)
        {
            hash = 5 * hash + static_cast<unsigned char>(*c);
        }
        return hash;
    }
};

struct CCharStringHash
{
    std::size_t operator()(const Core::CCharString& key) const { return CCharHash()(key.GetCString()); }
};

struct CCharStringEquals
{
    bool operator()(const Core::CCharString& a, const Core::CCharString& b) const { return a == b; }
};

} // namespace Zindel::CoreUtilities
