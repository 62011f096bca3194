// Decimal text of an int, independent of the process locale.
#pragma once

#include "core/string/CCharString.h"

namespace Zindel::Core
{

// Replaces the text with the value in decimal ("C" locale: a leading minus sign, no grouping),
// passing the shrink flag to the assignment; the text is left as it was if formatting fails.
void IntToString(const int& value, CCharString& text, bool allowShrink = true);

} // namespace Zindel::Core
