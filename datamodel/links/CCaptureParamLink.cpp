// The parameter link: a target parameter follows a source through a response function.
#include "datamodel/links/CCaptureParamLink.h"

#include "datamodel/links/ParamLinkMapping.h"
#include "datamodel/objects/ValueCurveFunctions.h"
#include "math/functions/FunctionsLibrary.h"
#include "math/functions/TFunction.h"

#include <cmath>

namespace Zindel::DataModel::Objects
{

namespace
{

// Every fallback to the identity comes from here, and it is always stored with owned 0, so the
// link never deletes it.
const Math::IFunction* Identity()
{
    return Math::TFunction<&Math::FunctionsLibrary::Identity>::GetInstance();
}

} // namespace

CCaptureParamLink::CCaptureParamLink(TSource* source, TTarget* target)
    : TCaptureObjectLink(source, target), m_function(Identity(), 0)
{
}

CCaptureParamLink::~CCaptureParamLink() = default;

void CCaptureParamLink::Apply()
{
    TSource* source = GetSource();
    if (source == nullptr)
    {
        return;
    }
    // The last value is stored before any early return, so a NaN, an unchanged value or a missing
    // target still becomes the last value. In difference mode, the source values 0.5, NaN, 0.7
    // write nothing at 0.7 because the last value is NaN. A following 0.9 then moves the target by
    // mapped(0.9) − mapped(0.7).
    const float x = source->GetValue();
    const float last = m_lastSourceValue;
    m_lastSourceValue = x;
    if (std::isnan(x) || (IsTriggerOnModify() && x == last))
    {
        return;
    }
    TTarget* target = GetTarget();
    // A difference needs a last value to start from.
    if (target == nullptr || (m_diffMode && std::isnan(last)))
    {
        return;
    }
    const Math::IFunction& f = *m_function.Get();
    const IConstParamInfo& from = source->GetConstInfo();
    const IConstParamInfo& to = target->GetConstInfo();
    // Difference example with the identity: the target holds 0.3, the last value is 0.2 and x is
    // 0.5. The target receives (0.3 + 0.5) − 0.2 = 0.6, so its offset of 0.1 above the source
    // stays.
    const float mapped = MapLinkedParamValue(x, f, m_normalized, m_reversed, from, to);
    // In that order, in float, so that the target keeps exactly its own offset.
    const float value = m_diffMode ? (target->GetValue() + mapped) -
                                         MapLinkedParamValue(last, f, m_normalized, m_reversed, from, to)
                                   : mapped;
    // A NaN result, for instance from a target holding NaN in difference mode, leaves the target
    // as it is.
    if (!std::isnan(value))
    {
        target->SetValue(value);
    }
}

void CCaptureParamLink::SetReverse(bool reversed)
{
    if (reversed == m_reversed)
    {
        return;
    }
    m_reversed = reversed;
    // The link is re-applied before the event fires, so listeners already see the target written
    // with the new reversal.
    ApplyUnlessTriggerOnModify();
    m_reverseChangedEvent.Notify();
}

bool CCaptureParamLink::IsReversed() const
{
    return m_reversed;
}

Core::IEventProvider& CCaptureParamLink::GetReverseChangedEvent()
{
    return m_reverseChangedEvent;
}

void CCaptureParamLink::SetResponseFunction(const Math::IFunction* function, int owned)
{
    if (function == nullptr)
    {
        m_function.Reset(Identity(), 0);
    }
    else
    {
        m_function.Reset(function, owned);
    }
    ApplyUnlessTriggerOnModify();
}

void CCaptureParamLink::SetResponseCurve(int kind)
{
    const Math::IFunction* forward = nullptr;
    const Math::IFunction* inverse = nullptr;
    // Only the forward function is kept; the inverse is dropped, and the curve's function is
    // stored with owned 0.
    GetValueCurveFunctions(kind, forward, inverse);
    m_function.Reset(forward, 0);
    ApplyUnlessTriggerOnModify();
}

void CCaptureParamLink::SetNormalized(bool normalized)
{
    if (normalized == m_normalized)
    {
        return;
    }
    m_normalized = normalized;
    ApplyUnlessTriggerOnModify();
}

void CCaptureParamLink::SetDiffMode(bool diffMode)
{
    if (diffMode == m_diffMode)
    {
        return;
    }
    m_diffMode = diffMode;
    // Entering difference mode writes nothing; the next source change moves the target from
    // m_lastSourceValue.
    if (!diffMode)
    {
        ApplyUnlessTriggerOnModify();
    }
}

bool CCaptureParamLink::IsDiffMode() const
{
    return m_diffMode;
}

void CCaptureParamLink::OnActivate()
{
    if (TSource* source = GetSource())
    {
        // Without a source, the last value keeps whatever it held before.
        m_lastSourceValue = source->GetValue();
    }
}

void CCaptureParamLink::ApplyUnlessTriggerOnModify()
{
    if (!IsTriggerOnModify())
    {
        Apply();
    }
}

} // namespace Zindel::DataModel::Objects
