// A fixed-size vector of parameter values.
#pragma once

#include "core/containers/TIValueVector.h"

#include <memory>

namespace Zindel::Audio::DSP
{

// Holds no storage for a count of 0 (a negative count counts as 0). Reads outside the values give 0
// and writes outside them are ignored.
class CParamsValues : public virtual Containers::TIValueVector<float>
{
public:
    // count values copied from values, or zeros when values is null.
    explicit CParamsValues(int count, const float* values = nullptr);
    explicit CParamsValues(const Containers::TIConstValueVector<float>& source);
    CParamsValues(const CParamsValues& source);
    CParamsValues& operator=(const CParamsValues&) = delete;

    int GetCount() const override { return m_count; }
    ~CParamsValues() override = default;
    float GetValue(int index) const override;
    void SetValue(int index, float value) override;

private:
    std::unique_ptr<float[]> m_values;
    int m_count;
};

} // namespace Zindel::Audio::DSP
