// The object a run of left-associative operators builds: ((a op1 b) op2 c) ..., held flat.
#pragma once

#include "core/containers/TDynamicVector.h"
#include "core/serialization/CTypeSerializer.h"
#include "core/serialization/IReadWriteDataStream.h"
#include "core/serialization/TRuntimeDeSerializer.h"
#include "core/serialization/TVectorSerializer.h"
#include "math/constants/IConstant.h"
#include "math/functions/ComposedEvaluation.h"
#include "math/functions/IBinaryFunction.h"
#include "math/functions/IFunction.h"
#include "math/functions/OperandDeletion.h"

#include <memory>
#include <utility>
#include <vector>

namespace Zindel::Math
{

// T is the operands' interface: IConstant, IFunction or IBinaryFunction. The value is the left fold of
// the operands by the functions: v = operand 0, then v = function i(v, operand i + 1) for each function,
// each operand evaluated after the value so far. That is what the nested combinations of the same run
// compute, step for step and bit for bit, but evaluating, copying and destroying a run of any length
// takes a loop instead of one stack frame per operator; operands that are composed themselves are
// evaluated and destroyed without a stack frame per level either. The chain owns every part. An empty chain
// (made by the object factory, or left by a failed read) evaluates to 0.
template <class T>
class TCombinationChain : public virtual T, public IEvaluationSteps<T>
{
public:
    TCombinationChain() = default;
    TCombinationChain& operator=(const TCombinationChain&) = delete;
    ~TCombinationChain() override
    {
        for (auto& operand : m_operands)
        {
            DeleteOperand(operand.release());
        }
        for (auto& function : m_functions)
        {
            DeleteOperand(function.release());
        }
    }

    // The first operand; a new chain has none.
    void Start(std::unique_ptr<T> first)
    {
        m_operands.clear();
        m_functions.clear();
        m_operands.push_back(std::move(first));
        this->ResetHeight();
        this->AddOperand(m_operands.back().get());
    }

    // Makes room for that many functions and their operands.
    void Reserve(size_t length)
    {
        m_functions.reserve(length);
        m_operands.reserve(length + 1);
    }

    // Joins the value so far and the operand by the function. When there is no room for both, neither
    // is kept (the exception passes on and both are freed).
    void Append(std::unique_ptr<IBinaryFunction> function, std::unique_ptr<T> operand)
    {
        m_functions.push_back(std::move(function));
        try
        {
            m_operands.push_back(std::move(operand));
        }
        catch (...)
        {
            m_functions.pop_back();
            throw;
        }
        this->AddOperand(m_operands.back().get());
    }

    // The number of functions: one less than the operands.
    int GetLength() const { return static_cast<int>(m_functions.size()); }

    // The objects "operands" and "functions", each "itemCount" then "item<i>" in the typed-object form.
    bool Serialize(Serialization::IWriteDataStream& stream) const override
    {
        const bool operands = Write(stream, "operands", m_operands);
        const bool functions = Write(stream, "functions", m_functions);
        return operands && functions;
    }

    // Replaces the parts by the stored ones. Anything that cannot be read, a stored null, or counts
    // that do not make a chain (one more operand than functions) leave the chain empty and give false.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override
    {
        m_operands.clear();
        m_functions.clear();
        this->ResetHeight();
        std::vector<std::unique_ptr<T>> operands;
        std::vector<std::unique_ptr<IBinaryFunction>> functions;
        if (!Read(stream, "operands", operands) || !Read(stream, "functions", functions) ||
            operands.size() != functions.size() + 1)
        {
            return false;
        }
        m_operands = std::move(operands);
        m_functions = std::move(functions);
        this->ResetHeight();
        for (const auto& operand : m_operands)
        {
            this->AddOperand(operand.get());
        }
        return true;
    }

protected:
    // The copy owns clones of every part.
    TCombinationChain(const TCombinationChain& other) : T(other), IEvaluationSteps<T>(other)
    {
        m_operands.reserve(other.m_operands.size());
        for (const auto& operand : other.m_operands)
        {
            m_operands.emplace_back(operand->Clone());
        }
        m_functions.reserve(other.m_functions.size());
        for (const auto& function : other.m_functions)
        {
            m_functions.emplace_back(function->Clone());
        }
    }

    // The fold at the arguments of T's GetValue (none, x, or x and y), each operand called directly.
    template <class... TArguments>
    float Fold(TArguments... arguments) const
    {
        if (!this->IsLow())
        {
            return EvaluateComposed<T>(*this, CEvaluationArguments{arguments...});
        }
        if (m_operands.empty())
        {
            return 0.0f;
        }
        float value = m_operands[0]->GetValue(arguments...);
        for (size_t index = 0; index < m_functions.size(); ++index)
        {
            const float operand = m_operands[index + 1]->GetValue(arguments...);
            value = m_functions[index]->GetValue(value, operand);
        }
        return value;
    }

    const IEvaluationSteps<T>* GetEvaluationSteps() const override { return this; }
    // The fold: operand i is asked for at step i, and joined to the value so far at the next step.
    bool NextOperand(TEvaluationFrame<T>& frame, float last, const T*& operand,
                     CEvaluationArguments& arguments) const override
    {
        const size_t step = static_cast<size_t>(frame.requested);
        if (step == 1)
        {
            frame.value = last;
        }
        else if (step > 1)
        {
            frame.value = m_functions[step - 2]->GetValue(frame.value, last);
        }
        if (step >= m_operands.size())
        {
            return false;
        }
        operand = m_operands[step].get();
        arguments = frame.arguments;
        return true;
    }

private:
    template <class I>
    using CParts = std::vector<std::unique_ptr<I>>;

    template <class I>
    static bool Write(Serialization::IWriteDataStream& stream, const char* name, const CParts<I>& parts)
    {
        using CWriters = Core::TDynamicVector<Serialization::CTypeSerializer, Core::CStepGrowthStrategy,
                                              Core::TEqualOperatorCopier>;
        CWriters writers(static_cast<int>(parts.size()));
        for (int index = 0; index < writers.GetCount(); ++index)
        {
            writers[index].SetObject(parts[static_cast<size_t>(index)].get());
        }
        return stream.WriteObject(name, Serialization::TVectorSerializer<CWriters>(writers, "item"));
    }

    // Every part read, or false with nothing kept.
    template <class I>
    static bool Read(const Serialization::IReadDataStream& stream, const char* name, CParts<I>& parts)
    {
        using CReaders = Core::TDynamicVector<Serialization::TRuntimeDeSerializer<I>,
                                              Core::CStepGrowthStrategy, Core::TEqualOperatorCopier>;
        CReaders readers;
        Serialization::TDynamicVectorDeSerializer<CReaders> reader(readers, "item");
        const bool read = stream.ReadObject(name, reader);
        // Take every object created on the way, so that none leaks whatever the outcome.
        parts.clear();
        parts.reserve(static_cast<size_t>(readers.GetCount()));
        bool complete = read;
        for (int index = 0; index < readers.GetCount(); ++index)
        {
            parts.emplace_back(readers[index].GetObject());
            complete = complete && parts.back() != nullptr;
        }
        if (!complete)
        {
            parts.clear();
        }
        return complete;
    }

    CParts<T> m_operands;
    CParts<IBinaryFunction> m_functions;
};

class CConstantsChain : public TCombinationChain<IConstant>
{
public:
    static constexpr const char* kClassId = "{86A41708-65DC-49CC-8F76-A230CB6A05E7}";

    CConstantsChain() = default;
    const char* GetTypeId() const override { return kClassId; }
    float GetValue() const override { return Fold(); }
    IConstant* Clone() const override;

private:
    CConstantsChain(const CConstantsChain&) = default;
};

class CFunctionsChain : public TCombinationChain<IFunction>
{
public:
    static constexpr const char* kClassId = "{3AC9ADCB-43DB-493E-8EF0-B1DCD0304B12}";

    CFunctionsChain() = default;
    const char* GetTypeId() const override { return kClassId; }
    float GetValue(float x) const override { return Fold(x); }
    IFunction* Clone() const override;

private:
    CFunctionsChain(const CFunctionsChain&) = default;
};

class CBinaryFunctionsChain : public TCombinationChain<IBinaryFunction>
{
public:
    static constexpr const char* kClassId = "{5E675BCB-D2D3-415F-9C95-DBD0C73937F0}";

    CBinaryFunctionsChain() = default;
    const char* GetTypeId() const override { return kClassId; }
    float GetValue(float x, float y) const override { return Fold(x, y); }
    IBinaryFunction* Clone() const override;

private:
    CBinaryFunctionsChain(const CBinaryFunctionsChain&) = default;
};

} // namespace Zindel::Math
