// Decimal text of an int.
#include "core/string/IntToString.h"

#include <charconv>

namespace Zindel::Core
{

void IntToString(const int& value, CCharString& text, bool allowShrink)
{
    // Sign and ten digits of a 32-bit int, plus the terminator.
    char digits[16] = {};
    const auto [end, error] = std::to_chars(digits, digits + sizeof(digits) - 1, value);
    if (error != std::errc())
    {
        return;
    }
    *end = '\0';
    text.Assign(digits, allowShrink);
}

} // namespace Zindel::Core
