// The function of one variable that folds the values of any number of functions with one library function.
#pragma once

#include "math/functions/FunctionsLibrary.h"
#include "math/functions/IFunction.h"
#include "math/functions/LibraryFunctionIds.h"
#include "math/functions/TNFunctionsAggregate.h"

#include <cstddef>
#include <iterator>

namespace Zindel::Math
{

// F is Sum, Difference, Product or Division of the library. The fold runs left to right over the
// slots: a difference [f, g, h] gives (f(x) - g(x)) - h(x). A null slot is skipped, except that a null
// first slot starts the fold at 0; no slot at all gives 0.
template <BinaryLibraryFunction F>
class TFunctionsOperation : public TNFunctionsAggregate<IFunction>
{
    static constexpr std::size_t kIndex = LibraryFunctionIds::IndexIn<F, LibraryFunctionIds::kOperations>();
    static_assert(kIndex < std::size(LibraryFunctionIds::kOperations), "every operation has a class id");

public:
    static constexpr const char* kClassId = LibraryFunctionIds::kOperations[kIndex].classId;

    // count null slots; owned is tested against 1.
    explicit TFunctionsOperation(int count = 0, int owned = 0) : TNFunctionsAggregate<IFunction>(count, owned)
    {
    }
    TFunctionsOperation(const TFunctionsOperation& other) = default;

    ~TFunctionsOperation() override = default;
    const char* GetTypeId() const override { return kClassId; }
    float GetValue(float x) const override
    {
        const int count = m_functions.GetCount();
        if (count == 0)
        {
            return 0.0f;
        }
        const IFunction* const* slots = m_functions.GetData();
        float value = slots[0] != nullptr ? slots[0]->GetValue(x) : 0.0f;
        for (int index = 1; index < count; ++index)
        {
            if (slots[index] != nullptr)
            {
                value = F(value, slots[index]->GetValue(x));
            }
        }
        return value;
    }
    IFunction* Clone() const override { return CloneAggregate(); }
    TFunctionsOperation* CloneAggregate() const override { return new TFunctionsOperation(*this); }
};

} // namespace Zindel::Math
