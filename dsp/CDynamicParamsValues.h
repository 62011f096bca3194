// A resizable vector of parameter values: one order of a block's parameter variations.
#pragma once

#include "core/containers/TDynamicVector.h"
#include "core/containers/TIValueVector.h"

namespace Zindel::Audio::DSP
{

// Resizing follows the step strategy (step 1) and keeps the leading values. Reads outside the values
// give 0 and writes outside them are ignored, so a reader that trusts another order's count never
// leaves the storage. Assignment takes the other's count and values.
class CDynamicParamsValues : public virtual Containers::TIValueVector<float>
{
public:
    // count values copied from values; without values they are 0 until written.
    explicit CDynamicParamsValues(int count = 0, const float* values = nullptr)
    {
        m_values.SetSize(count, false);
        for (int index = 0; values != nullptr && index < m_values.GetCount(); ++index)
        {
            m_values[index] = values[index];
        }
    }
    CDynamicParamsValues(const CDynamicParamsValues& other) = default;
    CDynamicParamsValues& operator=(const CDynamicParamsValues& other) = default;

    int GetCount() const override { return m_values.GetCount(); }
    ~CDynamicParamsValues() override = default;
    float GetValue(int index) const override
    {
        return index >= 0 && index < m_values.GetCount() ? m_values[index] : 0.0f;
    }
    void SetValue(int index, float value) override
    {
        if (index >= 0 && index < m_values.GetCount())
        {
            m_values[index] = value;
        }
    }

    void SetSize(int count, bool allowShrink) { m_values.SetSize(count, allowShrink); }
    int GetCapacity() const { return m_values.GetCapacity(); }

private:
    Core::TDynamicVector<float, Core::CStepGrowthStrategy, Core::TMemoryCopier> m_values;
};

} // namespace Zindel::Audio::DSP
