// The fixed-size parameter values.
#include "dsp/CParamsValues.h"

#include <algorithm>

namespace Zindel::Audio::DSP
{

// Clamping first keeps make_unique from a negative size; make_unique<float[]> zero-fills, which
// gives the zeros when values is null, and a given array is read for exactly m_count floats.
CParamsValues::CParamsValues(int count, const float* values) : m_count(std::max(count, 0))
{
    if (m_count > 0)
    {
        m_values = std::make_unique<float[]>(static_cast<size_t>(m_count));
        if (values != nullptr)
        {
            std::copy(values, values + m_count, m_values.get());
        }
    }
}

// Delegates for zeroed storage of the source's count, then reads each value through the interface,
// so any vector of floats can be copied.
CParamsValues::CParamsValues(const Containers::TIConstValueVector<float>& source)
    : CParamsValues(source.GetCount())
{
    for (int index = 0; index < m_count; ++index)
    {
        m_values[index] = source.GetValue(index);
    }
}

// The cast picks the interface constructor instead of recursing into this one, so a copy gets its
// own storage.
CParamsValues::CParamsValues(const CParamsValues& source)
    : CParamsValues(static_cast<const Containers::TIConstValueVector<float>&>(source))
{
}

float CParamsValues::GetValue(int index) const
{
    return m_values != nullptr && index >= 0 && index < m_count ? m_values[index] : 0.0f;
}

void CParamsValues::SetValue(int index, float value)
{
    if (m_values != nullptr && index >= 0 && index < m_count)
    {
        m_values[index] = value;
    }
}

} // namespace Zindel::Audio::DSP
