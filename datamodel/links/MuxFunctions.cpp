// The reduce functions by which a multiple parameter link combines its sources' values into one.
#include "datamodel/links/MuxFunctions.h"

#include <cstring>

namespace Zindel::DataModel::Objects
{

namespace
{

using CValues = Containers::TIConstValueIterator<float>;

// Keeps the first value, then each later one that `better` prefers; comparisons with NaN are false,
// so a NaN is never taken after the first.
template <class TBetter>
float Extreme(CValues& values, TBetter better)
{
    values.First();
    if (values.IsEnd())
    {
        return 0.0f;
    }
    float result = values.GetValue();
    // The loop starts at the first value again, so it is compared with itself; neither `>` nor `<`
    // holds for equal values, so that comparison never changes the result.
    for (; !values.IsEnd(); values.Next())
    {
        const float x = values.GetValue();
        if (better(x, result))
        {
            result = x;
        }
    }
    return result;
}

// Whether every neighbouring pair passes the test; stops at the first pair that fails.
template <class TPasses>
float EveryPair(CValues& values, TPasses passes)
{
    values.First();
    if (values.IsEnd())
    {
        return 1.0f;
    }
    // Pairs are (v0, v1), (v1, v2) and so on; for 1, 2, 2 the "<" test fails at (2, 2) and gives
    // 0, while "<=" gives 1.
    float a = values.GetValue();
    for (values.Next(); !values.IsEnd(); values.Next())
    {
        const float b = values.GetValue();
        if (!passes(a, b))
        {
            return 0.0f;
        }
        // Each value is kept as the left side of the next pair, so every neighbour is compared
        // exactly once.
        a = b;
    }
    return 1.0f;
}

} // namespace

float MuxMax(CValues& values)
{
    return Extreme(values, [](float x, float r) { return x > r; });
}

float MuxMin(CValues& values)
{
    return Extreme(values, [](float x, float r) { return x < r; });
}

float MuxMean(CValues& values)
{
    float sum = 0.0f;
    int count = 0;
    for (values.First(); !values.IsEnd(); values.Next())
    {
        sum += values.GetValue();
        ++count;
    }
    // The count guard keeps an empty list at 0 rather than 0/0; for example, 1, 2 and 6 sum to 9
    // and give 9 / 3 = 3.
    return count > 0 ? sum / static_cast<float>(count) : 0.0f;
}

float MuxNegMax(CValues& values)
{
    // Negating 0 for an empty list gives -0.0f, which still compares equal to 0.
    return -MuxMax(values);
}

float MuxNegMin(CValues& values)
{
    return -MuxMin(values);
}

float MuxNegMean(CValues& values)
{
    return -MuxMean(values);
}

float MuxLess(CValues& values)
{
    // Written as a negation so that a pair holding NaN passes, as "<=" and "=" also do.
    return EveryPair(values, [](float a, float b) { return !(a >= b); });
}

float MuxLessEqual(CValues& values)
{
    return EveryPair(values, [](float a, float b) { return !(a > b); });
}

float MuxGreater(CValues& values)
{
    return EveryPair(values, [](float a, float b) { return a > b; });
}

float MuxGreaterEqual(CValues& values)
{
    return EveryPair(values, [](float a, float b) { return a >= b; });
}

float MuxEqual(CValues& values)
{
    return EveryPair(values, [](float a, float b) { return !(a < b) && !(a > b); });
}

TMuxFunction FindMuxFunction(const char* name)
{
    struct SNamed
    {
        const char* name;
        TMuxFunction function;
    };
    static constexpr SNamed kFunctions[] = {
        {"max", &MuxMax},     {"min", &MuxMin},         {"mean", &MuxMean}, {"-max", &MuxNegMax},
        {"-min", &MuxNegMin}, {"-mean", &MuxNegMean},   {"<", &MuxLess},    {"<=", &MuxLessEqual},
        {">", &MuxGreater},   {">=", &MuxGreaterEqual}, {"=", &MuxEqual},
    };
    // Null is rejected before strcmp, which needs a valid string on both sides.
    if (name == nullptr)
    {
        return nullptr;
    }
    for (const SNamed& entry : kFunctions)
    {
        // Matching is exact and case-sensitive, and the first entry that matches wins.
        if (std::strcmp(entry.name, name) == 0)
        {
            return entry.function;
        }
    }
    return nullptr;
}

} // namespace Zindel::DataModel::Objects
