// The first and last enumerators of an enumeration, for code that turns numbers into enumerators.
#pragma once

namespace Zindel::Core
{

// Specialise it beside an enumeration whose enumerators run from kFirst to kLast without gaps:
//   template <> struct TEnumRange<EShape> { static constexpr EShape kFirst = kSquare, kLast = kCircle; };
// It is left undefined, so converting a number to an enumeration without a range does not compile.
template <class E>
struct TEnumRange;

} // namespace Zindel::Core
