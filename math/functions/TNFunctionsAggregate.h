// The object built from a list of operand functions whose length is set at run time.
#pragma once

#include "core/containers/IConstCount.h"
#include "core/containers/TDynamicVector.h"
#include "core/serialization/CTypeSerializer.h"
#include "core/serialization/IReadWriteDataStream.h"
#include "core/serialization/TRuntimeDeSerializer.h"
#include "core/serialization/TVectorSerializer.h"
#include "math/functions/OperandDeletion.h"

namespace Zindel::Math
{

// T is the operands' interface (IFunction). A slot may be null; subclasses say what a null slot means
// when they evaluate. The ownership flag (tested against 1) says whether the aggregate destroys its
// operands: when it is destroyed, when it reads new ones, and when a slot is overwritten or dropped.
template <class T>
class TNFunctionsAggregate : public virtual T, public virtual Containers::ICount
{
public:
    // count null slots.
    TNFunctionsAggregate(int count, int owned) : m_functions(count), m_owned(owned) {}

    TNFunctionsAggregate& operator=(const TNFunctionsAggregate&) = delete;

    // The object "functions": "itemCount", then "item<i>" per slot as a typed object ("isNull" true
    // for a null slot).
    bool Serialize(Serialization::IWriteDataStream& stream) const override
    {
        using CWriters = Core::TDynamicVector<Serialization::CTypeSerializer, Core::CStepGrowthStrategy,
                                              Core::TEqualOperatorCopier>;
        CWriters writers(GetCount());
        for (int index = 0; index < GetCount(); ++index)
        {
            writers[index].SetObject(m_functions[index]);
        }
        return stream.WriteObject("functions", Serialization::TVectorSerializer<CWriters>(writers, "item"));
    }

    ~TNFunctionsAggregate() override { DestroyFrom(0); }

    // Replaces the slots by the stored ones, a stored null as a null slot, and owns them afterwards.
    // When "functions" cannot be read, whatever it created is destroyed and the aggregate stays
    // empty.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override
    {
        DestroyFrom(0);
        m_functions.SetSize(0, true);
        m_owned = 1;
        using CReaders = Core::TDynamicVector<Serialization::TRuntimeDeSerializer<T>,
                                              Core::CStepGrowthStrategy, Core::TEqualOperatorCopier>;
        CReaders readers;
        Serialization::TDynamicVectorDeSerializer<CReaders> reader(readers, "item");
        const bool read = stream.ReadObject("functions", reader);
        if (!read)
        {
            for (int index = 0; index < readers.GetCount(); ++index)
            {
                delete readers[index].GetObject();
            }
            return false;
        }
        m_functions.SetSize(readers.GetCount(), true);
        for (int index = 0; index < readers.GetCount(); ++index)
        {
            m_functions[index] = readers[index].GetObject();
        }
        OperandsChanged();
        return true;
    }

    int GetCount() const override { return m_functions.GetCount(); }

    // Dropped slots lose their functions (destroyed when owned); added slots are null. A negative
    // count changes nothing.
    void SetCount(int count) override
    {
        const int oldCount = GetCount();
        if (count < 0 || count == oldCount)
        {
            return;
        }
        DestroyFrom(count);
        m_functions.SetSize(count, true);
        for (int index = oldCount; index < count; ++index)
        {
            m_functions[index] = nullptr;
        }
        OperandsChanged();
    }

    // A new aggregate of the same class whose slots hold clones of these (null stays null) and which
    // owns them; the caller owns it.
    virtual TNFunctionsAggregate* CloneAggregate() const = 0;

    // Puts the function into the slot; the function it held is destroyed when owned, unless it is the
    // one put back. An index outside the slots changes nothing and gives false: the function then stays
    // the caller's.
    bool SetFunction(int index, const T* function)
    {
        if (index < 0 || index >= GetCount())
        {
            return false;
        }
        const T* old = m_functions[index];
        if (m_owned == 1 && old != function)
        {
            DeleteOperand(old);
        }
        m_functions[index] = function;
        OperandsChanged();
        return true;
    }

protected:
    // The copy owns clones of the source's functions, whatever the source owns.
    TNFunctionsAggregate(const TNFunctionsAggregate& other)
        : T(other), m_functions(other.GetCount()), m_owned(1)
    {
        for (int index = 0; index < GetCount(); ++index)
        {
            const T* function = other.m_functions[index];
            m_functions[index] = function != nullptr ? function->Clone() : nullptr;
        }
    }

    // Called after the slots changed (a read, a count, a function put into a slot).
    virtual void OperandsChanged() {}

    using CSlots = Core::TDynamicVector<const T*, Core::CStepGrowthStrategy, Core::TEqualOperatorCopier>;

    CSlots m_functions;
    int m_owned;

private:
    // Empties the slots from the index on, destroying their functions when owned.
    void DestroyFrom(int first)
    {
        for (int index = first; index < GetCount(); ++index)
        {
            if (m_owned == 1)
            {
                DeleteOperand(m_functions[index]);
            }
            m_functions[index] = nullptr;
        }
    }
};

} // namespace Zindel::Math
