// Sample buffers with guard values around them, to catch a write outside the samples.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

namespace ZindelTesting
{

class CGuardedSamples
{
public:
    // A value no processing produces.
    static constexpr float kGuard = -12345.678f;
    static constexpr size_t kGuardCount = 16;

    // Built run by run rather than as one sum of sizes, which could wrap around: a size too large throws.
    explicit CGuardedSamples(size_t size, float fill = 0.0f) : m_storage(kGuardCount, kGuard)
    {
        m_storage.insert(m_storage.end(), size, fill);
        m_storage.insert(m_storage.end(), kGuardCount, kGuard);
    }

    float* Data() { return m_storage.data() + kGuardCount; }
    const float* Data() const { return m_storage.data() + kGuardCount; }
    size_t Size() const { return m_storage.size() - 2 * kGuardCount; }
    float& operator[](size_t i) { return Data()[i]; }
    float operator[](size_t i) const { return Data()[i]; }

    // Compared bit for bit, so that no write of any value, NaN included, passes for a guard.
    ::testing::AssertionResult GuardsIntact() const
    {
        for (size_t i = 0; i < kGuardCount; ++i)
        {
            if (!IsGuard(m_storage[i]) || !IsGuard(m_storage[m_storage.size() - 1 - i]))
            {
                return ::testing::AssertionFailure()
                       << "a guard value " << (IsGuard(m_storage[i]) ? "after" : "before")
                       << " the samples was "
                       << "overwritten";
            }
        }
        return ::testing::AssertionSuccess();
    }

    // Whether no sample was written since it was filled with guard values, and no guard either.
    bool Untouched() const
    {
        for (const float value : m_storage)
        {
            if (!IsGuard(value))
            {
                return false;
            }
        }
        return true;
    }

    static bool IsGuard(float value) { return std::memcmp(&value, &kGuard, sizeof value) == 0; }

private:
    std::vector<float> m_storage;
};

} // namespace ZindelTesting
