// Text of a floating-point number in the "C" locale.
#include "core/string/FloatToString.h"

#include <charconv>
#include <cmath>

namespace Zindel::Core
{

void FloatToString(double value, CCharString& text)
{
    // to_chars ignores the locale; for finite values its general format at a precision is "%.Ng".
    // Infinities and NaN are written as printf writes them, without a sign for NaN.
    if (std::isnan(value))
    {
        text = "nan";
        return;
    }
    // Negative zero is written "0", as zero.
    if (value == 0.0)
    {
        value = 0.0;
    }
    // Sign, 11 digits, point, exponent "e-308" and the terminator fit with room to spare.
    char digits[40] = {};
    const auto [end, error] =
        std::to_chars(digits, digits + sizeof(digits) - 1, value, std::chars_format::general, 11);
    if (error != std::errc())
    {
        return;
    }
    *end = '\0';
    text = digits;
}

} // namespace Zindel::Core
