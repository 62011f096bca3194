// The conversions between a wrapped property's own type and the float of a parameter.
#pragma once

#include "core/utilities/TEnumRange.h"

#include <cmath>
#include <limits>
#include <type_traits>

namespace Zindel::DataModel::CaptureValueConversions
{

// Truncates toward zero; out-of-range numbers and infinities saturate, NaN gives 0.
inline int TruncateToInt(float value)
{
    // 2^31 is exact in a float; every float below it and above -2^31 - 1 truncates into the range.
    constexpr float kLimit = 2147483648.0f;
    if (std::isnan(value))
    {
        return 0;
    }
    if (value >= kLimit)
    {
        return std::numeric_limits<int>::max();
    }
    if (value < -kLimit)
    {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

// A property value as the parameter shows it: bool as 0 or 1, numbers and enumerators as their number.
template <class T>
float ToFloat(T value)
{
    if constexpr (std::is_same_v<T, bool>)
    {
        return value ? 1.0f : 0.0f;
    }
    else if constexpr (std::is_enum_v<T>)
    {
        return static_cast<float>(static_cast<std::underlying_type_t<T>>(value));
    }
    else
    {
        return static_cast<float>(value);
    }
}

// A written float as the property takes it, through T2 (the type the float passes first): float as it
// is; bool true for any number but 0 and NaN; int and enumerations truncated, enumerations then
// clamped to their enumerators (TEnumRange) so that the property never holds a value it does not name.
template <class T, class T2>
T FromFloat(float value)
{
    if constexpr (std::is_same_v<T2, bool>)
    {
        return static_cast<T>(value != 0.0f && !std::isnan(value));
    }
    else if constexpr (std::is_same_v<T2, int>)
    {
        const int number = TruncateToInt(value);
        if constexpr (std::is_enum_v<T>)
        {
            using TRange = Core::TEnumRange<T>;
            using TUnderlying = std::underlying_type_t<T>;
            const auto first = static_cast<long long>(static_cast<TUnderlying>(TRange::kFirst));
            const auto last = static_cast<long long>(static_cast<TUnderlying>(TRange::kLast));
            const long long clamped = number < first ? first : (number > last ? last : number);
            return static_cast<T>(static_cast<TUnderlying>(clamped));
        }
        else
        {
            return static_cast<T>(number);
        }
    }
    else
    {
        static_assert(std::is_same_v<T2, float>, "a written float passes through float, int or bool");
        return static_cast<T>(value);
    }
}

} // namespace Zindel::DataModel::CaptureValueConversions
