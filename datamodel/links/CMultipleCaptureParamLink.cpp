// The multiple parameter link: targets follow one value reduced from many source parameters.
#include "datamodel/links/CMultipleCaptureParamLink.h"

#include "datamodel/objects/ValueCurveFunctions.h"
#include "math/functions/FunctionsLibrary.h"
#include "math/functions/IFunction.h"

#include <cmath>

namespace Zindel::DataModel::Objects
{

namespace Library = Math::FunctionsLibrary;

namespace
{

// Used both for the values that are combined and for the trigger tests, so that in normalized mode
// both work on positions within each source's own range.
float PositionOf(float value, const IConstParamInfo& info)
{
    return Library::Normalize(value, info.GetMin(), info.GetMax());
}

} // namespace

// The sources' values in list order, or their positions in their own ranges; read as they are walked,
// so combining allocates nothing.
class CMultipleCaptureParamLink::CSourceValues : public Containers::TIConstValueIterator<float>
{
public:
    // Holds a reference to the link and reads each source only when asked, so it is valid only
    // while the link lives and its sources are unchanged.
    CSourceValues(const CMultipleCaptureParamLink& link, bool normalized)
        : m_link(link), m_normalized(normalized)
    {
    }

    // Index -1, after construction or Reset, counts as the end, so a mux must call First before it
    // reads. The source count is read again at each test.
    bool IsEnd() const override { return m_index < 0 || m_index >= m_link.GetSourceCount(); }
    void Reset() override { m_index = -1; }
    void First() override { m_index = 0; }
    void Next() override
    {
        if (!IsEnd())
        {
            ++m_index;
        }
    }
    float GetValue() const override
    {
        const TSource& source = m_link.GetSource(m_index);
        const float value = source.GetValue();
        return m_normalized ? PositionOf(value, source.GetConstInfo()) : value;
    }

private:
    const CMultipleCaptureParamLink& m_link;
    const bool m_normalized;
    int m_index = -1;
};

// The response function starts as the linear curve's forward function; its inverse is dropped.
CMultipleCaptureParamLink::CMultipleCaptureParamLink()
{
    const Math::IFunction* inverse = nullptr;
    GetValueCurveFunctions(kCurveLinear, m_responseFunction, inverse);
}

CMultipleCaptureParamLink::~CMultipleCaptureParamLink() = default;

void CMultipleCaptureParamLink::Apply(TSource* changedSource)
{
    // A null changedSource, as after a setter, passes the trigger. A changed source outside the
    // enabled bounds, an empty source list or a missing mux writes nothing.
    if (!PassesTrigger(changedSource) || GetSourceCount() == 0 || m_mux == nullptr)
    {
        return;
    }
    const float combined = ComputeValue();
    const bool bounded = m_triggerMinEnabled || m_triggerMaxEnabled;
    // By index: a target's listener may add or drop targets.
    for (int index = 0; index < GetTargetCount(); ++index)
    {
        TTarget& target = GetTarget(index);
        if (changedSource != nullptr)
        {
            // The source that changed is skipped when it is also a target, so its own value is not
            // written back into it.
            if (IsSameObject(target, changedSource))
            {
                continue;
            }
        }
        else if (bounded && PassesTrigger(&target))
        {
            // A target already within the bounds is left alone.
            continue;
        }
        float value = combined;
        if (m_normalized)
        {
            const IConstParamInfo& info = target.GetConstInfo();
            // In normalized mode the combined position is mapped into each target's own range, so
            // targets with different ranges receive different values.
            value = Library::Denormalize(combined, info.GetMin(), info.GetMax());
        }
        if (!std::isnan(value))
        {
            target.SetValue(value);
        }
    }
}

void CMultipleCaptureParamLink::SetReverse(bool reversed)
{
    if (reversed == m_reversed)
    {
        return;
    }
    m_reversed = reversed;
    ApplyAfterSetting();
    m_reverseChangedEvent.Notify();
}

bool CMultipleCaptureParamLink::IsReversed() const
{
    return m_reversed;
}

Core::IEventProvider& CMultipleCaptureParamLink::GetReverseChangedEvent()
{
    return m_reverseChangedEvent;
}

void CMultipleCaptureParamLink::SetMuxFunction(TMuxFunction mux)
{
    // Re-applies on every call, with no equality test; a null mux makes Apply write nothing.
    m_mux = mux;
    ApplyAfterSetting();
}

void CMultipleCaptureParamLink::SetNormalized(bool normalized)
{
    if (normalized == m_normalized)
    {
        return;
    }
    m_normalized = normalized;
    ApplyAfterSetting();
}

bool CMultipleCaptureParamLink::PassesTrigger(const TSource* object) const
{
    if (object == nullptr)
    {
        return true;
    }
    // The target or source is tested in the same space as the combined values: its raw value, or
    // its position when normalized.
    float x = object->GetValue();
    if (m_normalized)
    {
        x = PositionOf(x, object->GetConstInfo());
    }
    // Written so that NaN fails every enabled bound.
    const bool aboveMin = !m_triggerMinEnabled || m_triggerMin <= x;
    const bool belowMax = !m_triggerMaxEnabled || x <= m_triggerMax;
    return aboveMin && belowMax;
}

float CMultipleCaptureParamLink::ComputeValue() const
{
    CSourceValues values(*this, m_normalized);
    // The mux reduces the iterated values to one float, which the response function then maps.
    float y = m_responseFunction->GetValue(m_mux(values));
    if (m_normalized)
    {
        // Above 1 or NaN becomes 1, then below 0 becomes 0.
        if (!(y <= 1.0f))
        {
            y = 1.0f;
        }
        if (y < 0.0f)
        {
            y = 0.0f;
        }
    }
    if (m_reversed)
    {
        // Example: y = 1.3 is clamped to 1 and reversed gives 0; NaN also ends at 0. Unnormalized,
        // nothing is clamped, so y = 3 gives −2.
        y = 1.0f - y;
    }
    return y;
}

} // namespace Zindel::DataModel::Objects
