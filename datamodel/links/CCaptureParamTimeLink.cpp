// The timed parameter link: the target parameter glides in a straight line to the source's value.
#include "datamodel/links/CCaptureParamTimeLink.h"

#include <cmath>

namespace Zindel::DataModel::Objects
{

CCaptureParamTimeLink::CCaptureParamTimeLink(System::ITimerProvider& timers, TSource* source, TTarget* target,
                                             const System::IHostClock& clock)
    : TCaptureObjectTimeLink(timers, source, target, clock)
{
}

bool CCaptureParamTimeLink::StartTransition()
{
    TSource* source = GetSource();
    TTarget* target = GetTarget();
    if (source == nullptr || target == nullptr)
    {
        return false;
    }
    float end = source->GetValue();
    if (std::isnan(end))
    {
        return false;
    }
    const IConstParamInfo& info = target->GetConstInfo();
    if (end > info.GetMax())
    {
        end = info.GetMax();
    }
    if (end < info.GetMin())
    {
        end = info.GetMin();
    }
    m_endValue = end;
    m_startValue = target->GetValue();
    // There is no line from NaN: the first step writes the end value.
    if (std::isnan(m_startValue))
    {
        m_startValue = m_endValue;
        return true;
    }
    return m_endValue != m_startValue;
}

bool CCaptureParamTimeLink::StepTransition(double fraction)
{
    TTarget* target = GetTarget();
    if (target == nullptr)
    {
        return true;
    }
    if (target->GetValue() == m_endValue)
    {
        return false;
    }
    // The last step writes the end value itself, free of rounding.
    const double start = m_startValue;
    target->SetValue(fraction >= 1.0 ? m_endValue
                                     : static_cast<float>(start + fraction * (m_endValue - start)));
    return true;
}

} // namespace Zindel::DataModel::Objects
