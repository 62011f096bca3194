// The load-time registration of the function objects of two variables.
#include "math/functions/TBinaryFunction.h"

#include "core/runtime/TObjectFactory.h"

#include <iterator>
#include <utility>

namespace Zindel::Math
{

namespace
{

// Registers every instance in the order of the id table, each as itself and as an IBinaryFunction.
template <std::size_t... I>
bool RegisterBinaryFunctions(std::index_sequence<I...>)
{
    bool all = true;
    ((all = Runtime::RegisterObjectClass<TBinaryFunction<LibraryFunctionIds::kBinary[I].function>,
                                         IBinaryFunction>() &&
            all),
     ...);
    return all;
}

[[maybe_unused]] const bool kBinaryFunctionRegistered =
    RegisterBinaryFunctions(std::make_index_sequence<std::size(LibraryFunctionIds::kBinary)>());

} // namespace

} // namespace Zindel::Math
