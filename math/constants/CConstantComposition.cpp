// The composition of a function with a constant.
#include "math/constants/CConstantComposition.h"

#include "core/runtime/TObjectFactory.h"
#include "math/constants/CConstant.h"
#include "math/functions/OperandDeletion.h"
#include "math/functions/TFunction.h"
#include "math/functions/TypedOperands.h"

#include <memory>

namespace Zindel::Math
{

namespace
{

[[maybe_unused]] const bool kConstantCompositionRegistered =
    Runtime::RegisterObjectClass<CConstantComposition, IConstant>();

using CIdentity = TFunction<&FunctionsLibrary::Identity>;

} // namespace

// The identity is cloned and owned, so the destructor deletes the clone and never the shared
// instance; the new composition evaluates to identity(0) = 0.
CConstantComposition::CConstantComposition()
    : m_function(CIdentity::GetInstance()->Clone(), 1), m_constFunction(new CConstant(0.0f), 1)
{
    // Only the constant goes to AddOperand: it is the one operand NextOperand hands out, while the
    // function is applied straight to that operand's result.
    AddOperand(m_constFunction.Get());
}

CConstantComposition::CConstantComposition(const IFunction* function, const IConstant* constFunction,
                                           int owned)
    : m_function(function, owned), m_constFunction(constFunction, owned)
{
    AddOperand(m_constFunction.Get());
}

CConstantComposition::~CConstantComposition()
{
    DeleteHeldOperand(m_constFunction);
    DeleteHeldOperand(m_function);
}

bool CConstantComposition::NextOperand(TEvaluationFrame<IConstant>& frame, float last,
                                       const IConstant*& operand, CEvaluationArguments& arguments) const
{
    // The first step asks for the constant with the caller's arguments, and the next step receives
    // its value as last. With a constant 2, the frame ends holding function(2), and false ends the
    // steps.
    if (frame.requested == 0)
    {
        operand = m_constFunction.Get();
        arguments = frame.arguments;
        return true;
    }
    frame.value = m_function.Get()->GetValue(last);
    return false;
}

bool CConstantComposition::Serialize(Serialization::IWriteDataStream& stream) const
{
    // Both writes are made before their results are joined, so a failed function write does not
    // skip the constant.
    const bool function = WriteOperand(stream, "function", m_function.Get());
    const bool constFunction = WriteOperand(stream, "constFunction", m_constFunction.Get());
    return function && constFunction;
}

IConstant* CConstantComposition::Clone() const
{
    return new CConstantComposition(*this);
}

bool CConstantComposition::DeSerialize(const Serialization::IReadDataStream& stream)
{
    std::unique_ptr<IFunction> function = ReadOperand<IFunction>(stream, "function");
    const bool functionRead = function != nullptr;
    if (functionRead)
    {
        m_function.Reset(function.release(), 1);
    }
    else
    {
        // The shared identity is held with flag 0, so the destructor leaves it alone.
        m_function.Reset(CIdentity::GetInstance(), 0);
    }
    std::unique_ptr<IConstant> constFunction = ReadOperand<IConstant>(stream, "constFunction");
    const bool constFunctionRead = constFunction != nullptr;
    m_constFunction.Reset(constFunctionRead ? constFunction.release() : new CConstant(0.0f), 1);
    // The constant given to AddOperand before has been replaced, so the height is reset before the
    // new constant is added.
    ResetHeight();
    AddOperand(m_constFunction.Get());
    // Both parts are replaced even when the read fails, so the object stays usable after a failed
    // read.
    return functionRead && constFunctionRead;
}

} // namespace Zindel::Math
