// The read-only vector of curves that shows two vectors of curves as one, the first one's curves first.
#pragma once

#include "core/containers/TIConstValueVector.h"
#include "math/functions/IFunction.h"

namespace Zindel::Math
{

// Reads its sources at every call and owns neither. A null source counts as empty; an index outside
// the joined vector gives a shared constant 0 curve.
class CConstFunctionValuesMux : public virtual Containers::TIConstValueVector<const IFunction&>
{
public:
    using ISource = Containers::TIConstValueVector<const IFunction&>;

    CConstFunctionValuesMux(const ISource* first, const ISource* second) : m_first(first), m_second(second) {}

    int GetCount() const override { return CountOf(m_first) + CountOf(m_second); }
    ~CConstFunctionValuesMux() override = default;
    const IFunction& GetValue(int index) const override;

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

} // namespace Zindel::Math
