// The object built from two operands of one interface and a function of two variables that joins them.
#pragma once

#include "math/functions/ComposedEvaluation.h"
#include "math/functions/FunctionsLibrary.h"
#include "math/functions/IBinaryFunction.h"
#include "math/functions/OperandDeletion.h"
#include "math/functions/TBinaryFunction.h"
#include "math/functions/TypedOperands.h"

#include <memory>

namespace Zindel::Math
{

// T is the operands' interface: IFunction, IBinaryFunction or IConstant. The value is
// combineFunction(func1, func2), always func1 first; subclasses evaluate it with EvaluateComposed and
// make the default operand. One ownership flag
// (tested against 1) covers all three parts. The operands are never null: constructors take real
// objects, and reading puts defaults in place of what it cannot read.
template <class T>
class TNFunctionsCombination : public virtual T, public IEvaluationSteps<T>
{
public:
    TNFunctionsCombination(const T* func1, const T* func2, const IBinaryFunction* combineFunction, int owned)
        : m_func1(func1), m_func2(func2), m_combineFunction(combineFunction), m_owned(owned)
    {
        FindHeight();
    }

    TNFunctionsCombination& operator=(const TNFunctionsCombination&) = delete;

    // "func1", "func2", "combineFunction" as typed objects; every write is attempted.
    bool Serialize(Serialization::IWriteDataStream& stream) const override
    {
        const bool first = WriteOperand(stream, "func1", m_func1);
        const bool second = WriteOperand(stream, "func2", m_func2);
        const bool combine = WriteOperand(stream, "combineFunction", m_combineFunction);
        return first && second && combine;
    }

    ~TNFunctionsCombination() override { DestroyOperands(); }

    // Replaces the three parts by what is stored; a part that cannot be read (or was stored as no
    // object) becomes a fresh default. Afterwards the combination owns all three; true only when all
    // three were read.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override
    {
        DestroyOperands();
        std::unique_ptr<T> func1 = ReadOperand<T>(stream, "func1");
        std::unique_ptr<T> func2 = ReadOperand<T>(stream, "func2");
        std::unique_ptr<IBinaryFunction> combineFunction =
            ReadOperand<IBinaryFunction>(stream, "combineFunction");
        const bool read = func1 != nullptr && func2 != nullptr && combineFunction != nullptr;
        m_func1 = func1 != nullptr ? func1.release() : CreateDefaultFunction();
        m_func2 = func2 != nullptr ? func2.release() : CreateDefaultFunction();
        m_combineFunction =
            combineFunction != nullptr ? combineFunction.release() : DefaultCombineFunction()->Clone();
        m_owned = 1;
        FindHeight();
        return read;
    }

    // A new default operand, owned by the caller.
    virtual T* CreateDefaultFunction() const = 0;

    const IEvaluationSteps<T>* GetEvaluationSteps() const override { return this; }
    bool NextOperand(TEvaluationFrame<T>& frame, float last, const T*& operand,
                     CEvaluationArguments& arguments) const override
    {
        switch (frame.requested)
        {
        case 0:
            operand = m_func1;
            arguments = frame.arguments;
            return true;
        case 1:
            frame.value = last;
            operand = m_func2;
            arguments = frame.arguments;
            return true;
        default:
            frame.value = m_combineFunction->GetValue(frame.value, last);
            return false;
        }
    }

protected:
    // The copy owns clones of the three parts, whatever the source owns.
    TNFunctionsCombination(const TNFunctionsCombination& other)
        : T(other), IEvaluationSteps<T>(other), m_func1(CloneOf(other.m_func1)),
          m_func2(CloneOf(other.m_func2)), m_combineFunction(CloneOf(other.m_combineFunction)), m_owned(1)
    {
    }

    // The process-wide mean of two values, the combining function that nothing else was given.
    static const IBinaryFunction* DefaultCombineFunction()
    {
        return TBinaryFunction<&FunctionsLibrary::Average>::GetInstance();
    }

    const T* m_func1;
    const T* m_func2;
    const IBinaryFunction* m_combineFunction;
    int m_owned;

private:
    template <class I>
    static const I* CloneOf(const I* operand)
    {
        return operand != nullptr ? operand->Clone() : nullptr;
    }

    void FindHeight()
    {
        this->ResetHeight();
        this->AddOperand(m_func1);
        this->AddOperand(m_func2);
    }

    void DestroyOperands()
    {
        if (m_owned == 1)
        {
            DeleteOperand(m_func1);
            DeleteOperand(m_func2);
            DeleteOperand(m_combineFunction);
        }
        m_func1 = nullptr;
        m_func2 = nullptr;
        m_combineFunction = nullptr;
    }
};

} // namespace Zindel::Math
