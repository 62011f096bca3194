// The composition of a function of one variable with a function of two.
#include "math/functions/CBinaryFunctionComposition.h"

#include "core/runtime/TObjectFactory.h"
#include "math/functions/OperandDeletion.h"
#include "math/functions/TBinaryFunction.h"
#include "math/functions/TFunction.h"
#include "math/functions/TypedOperands.h"

#include <memory>

namespace Zindel::Math
{

namespace
{

[[maybe_unused]] const bool kBinaryFunctionCompositionRegistered =
    Runtime::RegisterObjectClass<CBinaryFunctionComposition, IBinaryFunction>();

} // namespace

// Both defaults are shared and flagged 0, so a default object deletes nothing. It evaluates to the
// identity of the mean of x and y.
CBinaryFunctionComposition::CBinaryFunctionComposition()
    : CBinaryFunctionComposition(SharedIdentity(), SharedAverage(), 0)
{
}

CBinaryFunctionComposition::CBinaryFunctionComposition(const IFunction* function,
                                                       const IBinaryFunction* binaryFunction, int owned)
    : m_function(function, owned), m_binaryFunction(binaryFunction, owned)
{
    // Only the function of two variables goes to AddOperand, because it is the one operand that
    // NextOperand hands out.
    AddOperand(m_binaryFunction.Get());
}

CBinaryFunctionComposition::~CBinaryFunctionComposition()
{
    DeleteHeldOperand(m_binaryFunction);
    DeleteHeldOperand(m_function);
}

bool CBinaryFunctionComposition::NextOperand(TEvaluationFrame<IBinaryFunction>& frame, float last,
                                             const IBinaryFunction*& operand,
                                             CEvaluationArguments& arguments) const
{
    // The first step evaluates the function of two variables at the same (x, y), and the next step
    // applies the function of one variable to that result. With the mean, (1, 3) gives 2, and the
    // frame ends holding function(2).
    if (frame.requested == 0)
    {
        operand = m_binaryFunction.Get();
        arguments = frame.arguments;
        return true;
    }
    frame.value = m_function.Get()->GetValue(last);
    return false;
}

bool CBinaryFunctionComposition::Serialize(Serialization::IWriteDataStream& stream) const
{
    // Both writes run before their results are joined, so a failed first write does not skip the
    // second.
    const bool function = WriteOperand(stream, "function", m_function.Get());
    const bool binaryFunction = WriteOperand(stream, "binaryFunction", m_binaryFunction.Get());
    return function && binaryFunction;
}

IBinaryFunction* CBinaryFunctionComposition::Clone() const
{
    return new CBinaryFunctionComposition(*this);
}

bool CBinaryFunctionComposition::DeSerialize(const Serialization::IReadDataStream& stream)
{
    std::unique_ptr<IFunction> function = ReadOperand<IFunction>(stream, "function");
    const bool functionRead = function != nullptr;
    if (functionRead)
    {
        m_function.Reset(function.release(), 1);
    }
    else
    {
        m_function.Reset(SharedIdentity(), 0);
    }
    // The second part is read even when the first failed, so each part ends up either read and
    // owned, or as its shared default.
    std::unique_ptr<IBinaryFunction> binaryFunction = ReadOperand<IBinaryFunction>(stream, "binaryFunction");
    const bool binaryFunctionRead = binaryFunction != nullptr;
    if (binaryFunctionRead)
    {
        m_binaryFunction.Reset(binaryFunction.release(), 1);
    }
    else
    {
        m_binaryFunction.Reset(SharedAverage(), 0);
    }
    // The function given to AddOperand before may have been replaced, so the height is reset
    // before the current one is added.
    ResetHeight();
    AddOperand(m_binaryFunction.Get());
    return functionRead && binaryFunctionRead;
}

} // namespace Zindel::Math
