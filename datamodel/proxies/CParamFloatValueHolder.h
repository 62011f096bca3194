// How a parameter's multi-thread proxy keeps one value and hands it from the source's thread over.
#pragma once

#include <atomic>

namespace Zindel::DataModel::Objects
{

// A proxy has two holders, its cache and the value last taken from the source. The value is a lock-free
// atomic: the reading side reads its cache without a lock while the source's thread compares with it.
// A value that is not a number compares equal to everything, so it never counts as a change and is
// never cached.
class CParamFloatValueHolder
{
public:
    using TValue = float;

    CParamFloatValueHolder() = default;
    CParamFloatValueHolder(const CParamFloatValueHolder&) = delete;
    CParamFloatValueHolder& operator=(const CParamFloatValueHolder&) = delete;

    float Get() const { return m_value.load(); }

    // The connection, on the source's thread while the reading side waits: both take the source's value,
    // except that the cache keeps 0 rather than a NaN, which no later value could replace.
    static void Start(CParamFloatValueHolder& cached, CParamFloatValueHolder& pending, float value);
    // The source's thread: keeps the value as the pending one; true when it differs from the cache, so
    // that an update is due.
    static bool Receive(CParamFloatValueHolder& pending, const CParamFloatValueHolder& cached, float value);
    // The reading side: takes the pending value into the cache; true when the cache changed.
    static bool Deliver(CParamFloatValueHolder& cached, const CParamFloatValueHolder& pending);
    // The reading side: caches a written value; true when it differs from the cache.
    static bool Write(CParamFloatValueHolder& cached, float value);

private:
    static bool Differ(float cached, float value) { return cached < value || cached > value; }

    std::atomic<float> m_value{0.0f};
};

} // namespace Zindel::DataModel::Objects
