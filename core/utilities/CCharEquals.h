// The equality of C-string keys in hash maps.
#pragma once

#include <cstring>

namespace Zindel::CoreUtilities
{

struct CCharEquals
{
    // A null text counts as the empty text.
    bool operator()(const char* a, const char* b) const { return std::strcmp(a ? a : "", b ? b : "") == 0; }
};

} // namespace Zindel::CoreUtilities
