// Text of a floating-point number, independent of the process locale.
#pragma once

#include "core/string/CCharString.h"

namespace Zindel::Core
{

// Replaces the text with the value written as printf's "%.11g" writes it in the "C" locale ("1.5",
// "0.33333334327", "1e+20", "inf", "nan"), except that negative zero is written "0".
void FloatToString(double value, CCharString& text);

} // namespace Zindel::Core
