// The framework's growable arrays, their growth strategies and their element copiers.
#pragma once

#include <algorithm>
#include <cassert>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>

namespace Zindel::Core
{

// Grows by half the capacity and keeps capacities at multiples of 4; shrinks only below two thirds.
class CExpGrowthStrategy
{
public:
    // The capacity a vector of the given capacity must have to hold count elements.
    int GetCapacity(int count, int capacity, bool allowShrink) const
    {
        if (count > capacity)
        {
            const int64_t target = std::max<int64_t>(count, int64_t{capacity} * 3 / 2);
            return static_cast<int>(std::max<int64_t>(count, std::min<int64_t>(RoundUp(target), INT_MAX)));
        }
        if (count >= int64_t{capacity} * 2 / 3)
        {
            return capacity;
        }
        const int rounded = static_cast<int>(RoundUp(count));
        if (rounded > capacity || (rounded < capacity && allowShrink))
        {
            return rounded;
        }
        return capacity;
    }

private:
    static int64_t RoundUp(int64_t n) { return n <= 0 ? 0 : ((n - 1) / 4) * 4 + 4; }
};

// Grows by at least a fixed step; shrinks to the exact count once the count is a step below the capacity.
class CStepGrowthStrategy
{
public:
    explicit CStepGrowthStrategy(int step = 1) : m_step(step) {}

    int GetStep() const { return m_step; }

    int GetCapacity(int count, int capacity, bool allowShrink) const
    {
        if (count > capacity)
        {
            return static_cast<int>(
                std::max<int64_t>(count, std::min<int64_t>(int64_t{capacity} + m_step, INT_MAX)));
        }
        if (count >= int64_t{capacity} - m_step || !allowShrink)
        {
            return capacity;
        }
        return count;
    }

private:
    int m_step;
};

// Keeps elements across a reallocation by copying their bytes.
template <class T>
struct TMemoryCopier
{
    static_assert(std::is_trivially_copyable_v<T>, "TMemoryCopier copies bytes: use TEqualOperatorCopier");

    static void Copy(T* target, const T* source, int count)
    {
        if (count > 0)
        {
            std::memcpy(target, source, sizeof(T) * static_cast<size_t>(count));
        }
    }
};

// Keeps elements across a reallocation with the element type's assignment operator.
template <class T>
struct TEqualOperatorCopier
{
    static void Copy(T* target, const T* source, int count)
    {
        std::copy(source, source + std::max(count, 0), target);
    }
};

// An owned array with a count and a capacity; reallocation does not keep the elements.
template <class T, class TGrowth>
class TNCDynamicVector
{
public:
    explicit TNCDynamicVector(const TGrowth& growth = TGrowth()) : m_growth(growth) {}

    // count and capacity n, n elements allocated.
    explicit TNCDynamicVector(int count, const TGrowth& growth = TGrowth()) : m_growth(growth)
    {
        if (count > 0)
        {
            m_data = std::make_unique<T[]>(static_cast<size_t>(count));
            m_count = m_capacity = count;
        }
    }

    TNCDynamicVector(const TNCDynamicVector&) = delete;
    TNCDynamicVector& operator=(const TNCDynamicVector&) = delete;

    virtual ~TNCDynamicVector()
    {
        m_data.reset();
        m_count = m_capacity = 0;
    }

    // Sets the count (a negative one counts as 0) and adjusts the capacity by the growth strategy.
    virtual void SetSize(int count, bool allowShrink)
    {
        Resize(count, allowShrink, [](T*, const T*, int) {});
    }

    int GetCount() const { return m_count; }
    int GetCapacity() const { return m_capacity; }
    T* GetData() { return m_data.get(); }
    const T* GetData() const { return m_data.get(); }
    // index from 0 to below the count, checked only in debug builds: callers check numbers from outside.
    T& operator[](int index)
    {
        assert(index >= 0 && index < m_count);
        return m_data[index];
    }
    const T& operator[](int index) const
    {
        assert(index >= 0 && index < m_count);
        return m_data[index];
    }

protected:
    // copy(target, source, n) carries the first n elements into a new array.
    template <class TCopy>
    void Resize(int count, bool allowShrink, TCopy copy)
    {
        count = std::max(count, 0);
        const int capacity = m_growth.GetCapacity(count, m_capacity, allowShrink);
        if (capacity != m_capacity)
        {
            // Value-initialised, so that no element (a pointer, a float) is ever read uninitialised.
            std::unique_ptr<T[]> data =
                capacity > 0 ? std::make_unique<T[]>(static_cast<size_t>(capacity)) : nullptr;
            copy(data.get(), m_data.get(), std::min(m_count, capacity));
            m_data = std::move(data);
            m_capacity = capacity;
        }
        m_count = count;
    }

    std::unique_ptr<T[]> m_data;
    int m_count = 0;
    int m_capacity = 0;
    TGrowth m_growth;
};

// The same array, whose reallocation keeps the first min(old count, new capacity) elements.
template <class T, class TGrowth, template <class> class TCopier>
class TDynamicVector : public TNCDynamicVector<T, TGrowth>
{
    using TBase = TNCDynamicVector<T, TGrowth>;

public:
    explicit TDynamicVector(const TGrowth& growth = TGrowth()) : TBase(growth) {}
    explicit TDynamicVector(int count, const TGrowth& growth = TGrowth()) : TBase(count, growth) {}

    TDynamicVector(const TDynamicVector& other) : TBase(other.m_growth) { CopyFrom(other); }

    TDynamicVector& operator=(const TDynamicVector& other)
    {
        if (this != &other)
        {
            CopyFrom(other);
        }
        return *this;
    }

    void SetSize(int count, bool allowShrink) override
    {
        this->Resize(count, allowShrink, &TCopier<T>::Copy);
    }

private:
    // The old elements are overwritten, so the storage is resized without keeping them.
    void CopyFrom(const TDynamicVector& other)
    {
        TBase::SetSize(other.m_count, true);
        TCopier<T>::Copy(this->m_data.get(), other.m_data.get(), other.m_count);
    }
};

} // namespace Zindel::Core
