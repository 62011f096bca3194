// The load-time registration of the four function operations.
#include "math/functions/TFunctionsOperation.h"

#include "core/runtime/TObjectFactory.h"

#include <iterator>
#include <utility>

namespace Zindel::Math
{

namespace
{

// Registers every operation in the order of the id table, each as itself and as an IFunction.
template <std::size_t... I>
bool RegisterOperations(std::index_sequence<I...>)
{
    bool all = true;
    ((all = Runtime::RegisterObjectClass<TFunctionsOperation<LibraryFunctionIds::kOperations[I].function>,
                                         IFunction>() &&
            all),
     ...);
    return all;
}

[[maybe_unused]] const bool kFunctionsOperationRegistered =
    RegisterOperations(std::make_index_sequence<std::size(LibraryFunctionIds::kOperations)>());

} // namespace

} // namespace Zindel::Math
