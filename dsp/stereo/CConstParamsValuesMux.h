// A read-only vector of values that shows two vectors one after the other.
#pragma once

#include "core/containers/TIConstValueVector.h"

namespace Zindel::Audio::DSP
{

// Owns neither source and asks both for their counts on every call. A null source counts as empty;
// an index outside both gives 0.
class CConstParamsValuesMux : public virtual Containers::TIConstValueVector<float>
{
public:
    using ISource = Containers::TIConstValueVector<float>;

    CConstParamsValuesMux(const ISource* first, const ISource* second) : m_first(first), m_second(second) {}

    int GetCount() const override { return CountOf(m_first) + CountOf(m_second); }
    ~CConstParamsValuesMux() override = default;
    float GetValue(int index) const override
    {
        const int firstCount = CountOf(m_first);
        if (index < 0)
        {
            return 0.0f;
        }
        if (index < firstCount)
        {
            return m_first->GetValue(index);
        }
        return index - firstCount < CountOf(m_second) ? m_second->GetValue(index - firstCount) : 0.0f;
    }

    void SetSources(const ISource* first, const ISource* second)
    {
        m_first = first;
        m_second = second;
    }

private:
    static int CountOf(const ISource* source) { return source != nullptr ? source->GetCount() : 0; }

    const ISource* m_first;
    const ISource* m_second;
};

} // namespace Zindel::Audio::DSP
