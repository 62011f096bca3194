// A walk over the names that a compiled formula uses, kind by kind.
#pragma once

#include "formula/TIParametrizedFunction.h"

#include <memory>

namespace Zindel::SkinEngine
{

enum class EFormulaNameKind
{
    kParam,
    kCurve,
    kSurface,
};

// Calls function (kind, name) for every value name, then every curve name, then every surface name,
// each kind in the order of first use in the formula.
template <class I, class F>
void ForEachFormulaName(const Math::TIParametrizedFunction<I>& formula, F function)
{
    const std::unique_ptr<Containers::TIConstValueIterator<const char*>> lists[] = {
        std::unique_ptr<Containers::TIConstValueIterator<const char*>>(formula.CreateParamsIterator()),
        std::unique_ptr<Containers::TIConstValueIterator<const char*>>(formula.CreateCurveParamsIterator()),
        std::unique_ptr<Containers::TIConstValueIterator<const char*>>(formula.CreateSurfaceParamsIterator()),
    };
    const EFormulaNameKind kinds[] = {EFormulaNameKind::kParam, EFormulaNameKind::kCurve,
                                      EFormulaNameKind::kSurface};
    for (int index = 0; index < 3; ++index)
    {
        for (lists[index]->First(); !lists[index]->IsEnd(); lists[index]->Next())
        {
            function(kinds[index], lists[index]->GetValue());
        }
    }
}

} // namespace Zindel::SkinEngine
