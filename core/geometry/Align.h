// Horizontal and vertical alignment values, held as int wherever they are stored.
#pragma once

#include "core/utilities/TEnumRange.h"

namespace Zindel::Core::Align
{

// Any other value places at the coordinate 0 of its axis.
enum EHAlign : int
{
    kHLeft = 0,
    kHCenter = 1,
    kHRight = 2,
};

enum EVAlign : int
{
    kVTop = 0,
    kVCenter = 1,
    kVBottom = 2,
};

} // namespace Zindel::Core::Align

namespace Zindel::Core
{

template <>
struct TEnumRange<Align::EHAlign>
{
    static constexpr auto kFirst = Align::kHLeft;
    static constexpr auto kLast = Align::kHRight;
};

template <>
struct TEnumRange<Align::EVAlign>
{
    static constexpr auto kFirst = Align::kVTop;
    static constexpr auto kLast = Align::kVBottom;
};

} // namespace Zindel::Core
