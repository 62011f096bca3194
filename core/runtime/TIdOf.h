// The id by which a class or an interface is asked for from the object factory.
#pragma once

#include <type_traits>

namespace Zindel::Runtime
{

// A concrete class carries `static constexpr const char* kClassId`, an interface
// `static constexpr const char* kInterfaceId` (a derived interface declares its own). Asking for a
// class as itself uses its class id; asking for an interface uses the interface id. Interfaces that
// cannot carry a member (template instances) specialise this trait.
template <class T, class = void>
struct TIdOf
{
    static constexpr const char* kId = T::kInterfaceId;
};

template <class T>
struct TIdOf<T, std::void_t<decltype(T::kClassId)>>
{
    static constexpr const char* kId = T::kClassId;
};

} // namespace Zindel::Runtime
