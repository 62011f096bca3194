// The load-time registration of the function objects of one variable.
#include "math/functions/TFunction.h"

#include "core/runtime/TObjectFactory.h"

#include <iterator>
#include <utility>

namespace Zindel::Math
{

namespace
{

// Registers every instance in the order of the id table, each as itself and as an IFunction.
template <std::size_t... I>
bool RegisterUnaryFunctions(std::index_sequence<I...>)
{
    bool all = true;
    ((all = Runtime::RegisterObjectClass<TFunction<LibraryFunctionIds::kUnary[I].function>, IFunction>() &&
            all),
     ...);
    return all;
}

[[maybe_unused]] const bool kFunctionRegistered =
    RegisterUnaryFunctions(std::make_index_sequence<std::size(LibraryFunctionIds::kUnary)>());

} // namespace

} // namespace Zindel::Math
