// The standard mapping between a parameter's values and normalised positions, following its description.
#include "datamodel/controls/CParamViewerConfig.h"

#include "math/functions/IFunction.h"

#include <climits>
#include <cmath>

namespace Zindel::DataModel::Controls
{

namespace
{

// Truncates toward zero, saturating at the ends of int; NaN gives -1, the continuous count.
int TruncateToInt(double value)
{
    // Checked first: every comparison with NaN is false.
    if (std::isnan(value))
    {
        return -1;
    }
    if (value >= static_cast<double>(INT_MAX))
    {
        return INT_MAX;
    }
    if (value <= static_cast<double>(INT_MIN))
    {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

} // namespace

CParamViewerConfig::CParamViewerConfig(const Objects::IConstParamInfo& info)
{
    // The configuration starts with the linear response functions; SetParamInfo then connects to
    // the description and computes the range.
    Objects::GetValueCurveFunctions(Objects::kCurveLinear, m_forward, m_inverse);
    SetParamInfo(info);
}

CParamViewerConfig::~CParamViewerConfig()
{
    m_info->GetChangedEvent().Disconnect(m_infoListener);
}

void CParamViewerConfig::SetParamInfo(const Objects::IConstParamInfo& info)
{
    if (m_info != nullptr)
    {
        m_info->GetChangedEvent().Disconnect(m_infoListener);
    }
    m_info = &info;
    m_info->GetChangedEvent().Connect(m_infoListener);
    // The range and step count are recomputed before the replaced event, so its listeners already
    // see the new mapping.
    RefreshRange();
    m_paramInfoReplacedEvent.Notify();
}

void CParamViewerConfig::SetReverse(bool reverse)
{
    if (reverse == m_reverse)
    {
        return;
    }
    m_reverse = reverse;
    m_reverseChangedEvent.Notify();
    m_changedEvent.Notify();
}

bool CParamViewerConfig::IsReversed() const
{
    return m_reverse;
}

Core::IEventProvider& CParamViewerConfig::GetReverseChangedEvent()
{
    return m_reverseChangedEvent;
}

const Objects::IConstParamInfo& CParamViewerConfig::GetParamInfo() const
{
    return *m_info;
}

void CParamViewerConfig::SetResponseCurve(Objects::EParamValueCurve curve)
{
    // No comparison with the current curve: every call notifies.
    Objects::GetValueCurveFunctions(curve, m_forward, m_inverse);
    m_changedEvent.Notify();
}

void CParamViewerConfig::SetResponseFunctions(const Math::IFunction* forward, const Math::IFunction* inverse)
{
    const Math::IFunction* identity = nullptr;
    const Math::IFunction* unused = nullptr;
    Objects::GetValueCurveFunctions(Objects::kCurveLinear, identity, unused);
    // A null function falls back to the linear curve's forward function, for either direction.
    m_forward = forward != nullptr ? forward : identity;
    m_inverse = inverse != nullptr ? inverse : identity;
    m_changedEvent.Notify();
}

void CParamViewerConfig::SetLogScale(bool logScale)
{
    if (logScale == m_logScale)
    {
        return;
    }
    m_logScale = logScale;
    m_changedEvent.Notify();
}

bool CParamViewerConfig::IsLogScale() const
{
    return m_logScale;
}

void CParamViewerConfig::SetZoom(float zoom)
{
    // A NaN or an equal request is ignored; a request of 0.5 while the zoom is 2 sets it to 1.
    if (std::isnan(zoom) || zoom == m_zoom)
    {
        return;
    }
    // A request below 1 while the zoom is 1 still counts as a change and notifies.
    m_zoom = zoom >= 1.0f ? zoom : 1.0f;
    RefreshZoom();
    m_zoomChangedEvent.Notify();
    m_changedEvent.Notify();
}

float CParamViewerConfig::GetZoom() const
{
    return m_zoom;
}

void CParamViewerConfig::SetZoomPosition(float position)
{
    if (std::isnan(position) || position == m_zoomPosition)
    {
        return;
    }
    m_zoomPosition = position;
    RefreshZoom();
    m_zoomPositionChangedEvent.Notify();
    m_changedEvent.Notify();
}

float CParamViewerConfig::GetZoomPosition() const
{
    return m_zoomPosition;
}

void CParamViewerConfig::SetFixedSteps(bool fixedSteps)
{
    if (fixedSteps == m_fixedSteps)
    {
        return;
    }
    m_fixedSteps = fixedSteps;
    m_changedEvent.Notify();
}

bool CParamViewerConfig::IsFixedSteps() const
{
    return m_fixedSteps;
}

void CParamViewerConfig::SetStepsCount(int count)
{
    const int before = m_stepsCount;
    // The count is first limited by ApplyStepsCount: for an integer parameter 0..7 a request of 20
    // becomes 8, and notifies nothing if 8 was already stored.
    ApplyStepsCount(count);
    if (m_stepsCount != before)
    {
        m_changedEvent.Notify();
    }
}

int CParamViewerConfig::GetStepsCount() const
{
    // With fixed steps the stored count is returned as is; otherwise it is scaled by the zoom, so
    // stored 11 at zoom 2 gives 10 * 2 + 1 = 21.
    if (m_fixedSteps)
    {
        return m_stepsCount;
    }
    // A continuous count grows more negative with the zoom; every negative count means continuous.
    return TruncateToInt(static_cast<float>(m_stepsCount - 1) * m_zoom + 1.0f);
}

float CParamViewerConfig::GetVisibleStepsCount() const
{
    if (m_stepsCount < 0)
    {
        return -1.0f;
    }
    // Undoes the zoom for unfixed steps (21 at zoom 2 shows 11) and divides fixed ones, so 11
    // fixed steps at zoom 2 show 6.
    return static_cast<float>(GetStepsCount() - 1) * m_inverseZoom + 1.0f;
}

void CParamViewerConfig::ResetStepsCount()
{
    SetStepsCount(GetNaturalStepsCount());
}

float CParamViewerConfig::GetDefaultPosition(bool clamp) const
{
    return ValueToPosition(clamp, m_info->GetDefault());
}

float CParamViewerConfig::GetStartPosition(bool clamp) const
{
    return ValueToPosition(clamp, m_reverse ? m_info->GetMax() : m_info->GetMin());
}

float CParamViewerConfig::GetEndPosition(bool clamp) const
{
    return ValueToPosition(clamp, m_reverse ? m_info->GetMin() : m_info->GetMax());
}

float CParamViewerConfig::ValueToPosition(bool clamp, float value) const
{
    float base = 0.0f;
    if (m_logScale)
    {
        // A log position is log(value / min) / log(max / min): for 20..20000 a value of 2000 gives
        // 2/3; a minimum of 0 maps every value to 0.
        base = m_min != 0.0f ? std::log(value / m_min) * m_inverseLogRatio : 0.0f;
    }
    else
    {
        base = (value - m_min) * m_inverseSpan;
    }
    const float curved = m_inverse->GetValue(base);
    float c = m_reverse ? 1.0f - curved : curved;
    // Only the continuous count -1 skips quantising; with 5 steps, c = 0.6 gives round(2.4) = 2 of
    // 4 intervals, so 0.5, and a single step gives 0.
    if (m_stepsCount != -1)
    {
        const int intervals = GetStepsCount() - 1;
        const float step = std::trunc(static_cast<float>(intervals) * c + 0.5f);
        c = intervals > 0 ? step / static_cast<float>(intervals) : step;
    }
    // At zoom 2 and zoom position 0.5 the offset is 0.5, so c = 0.5 stays at 0.5 and c = 0.25
    // moves to 0.
    float position = c * m_zoom - m_zoomOffset;
    if (clamp)
    {
        // Values below a log scale's range give -inf or NaN; both end at the start.
        if (!(position >= 0.0f))
        {
            position = 0.0f;
        }
        else if (position > 1.0f)
        {
            position = 1.0f;
        }
    }
    return position;
}

float CParamViewerConfig::PositionToValue(float position) const
{
    float q = (position + m_zoomOffset) * m_inverseZoom;
    const int steps = GetStepsCount();
    // With the zoom at least 1 a continuous count stays negative, so only real step counts round
    // here; with 5 steps, q = 0.3 gives 1.7, truncated to 1, so 0.25.
    if (steps > 1)
    {
        const float intervals = static_cast<float>(steps - 1);
        q = static_cast<float>(std::trunc(static_cast<double>(q * intervals) + 0.5) / intervals);
    }
    else if (steps == 1)
    {
        // One step always gives the start of the range, or its end when reversed.
        q = 0.0f;
    }
    const float c = m_forward->GetValue(m_reverse ? 1.0f - q : q);
    // The inverse of the log mapping: for 20..20000, c = 2/3 gives 1000^(2/3) * 20 = 2000.
    const float value = m_logScale ? std::pow(m_ratio, c) * m_min : (m_max - m_min) * c + m_min;
    return Snap(value);
}

Core::IEventProvider& CParamViewerConfig::GetChangedEvent()
{
    return m_changedEvent;
}

Core::IEventProvider& CParamViewerConfig::GetZoomChangedEvent()
{
    return m_zoomChangedEvent;
}

Core::IEventProvider& CParamViewerConfig::GetZoomPositionChangedEvent()
{
    return m_zoomPositionChangedEvent;
}

Core::IEventProvider& CParamViewerConfig::GetParamInfoReplacedEvent()
{
    return m_paramInfoReplacedEvent;
}

void CParamViewerConfig::ApplyStepsCount(int count)
{
    if (m_info->GetKind() != Objects::ParamKind::kReal)
    {
        // Non-real kinds never exceed their natural count, and a negative request takes it: for an
        // integer parameter 0..7, both 20 and -1 become 8.
        const int natural = GetNaturalStepsCount();
        if (count > natural || count < 0)
        {
            count = natural;
        }
    }
    // A count of 0 becomes one step; any negative becomes -1, the continuous count.
    if (count == 0)
    {
        count = 1;
    }
    else if (count < 0)
    {
        count = -1;
    }
    m_stepsCount = count;
}

int CParamViewerConfig::GetNaturalStepsCount() const
{
    switch (m_info->GetKind())
    {
    case Objects::ParamKind::kBoolean:
    case Objects::ParamKind::kTwoState:
        return 2;
    case Objects::ParamKind::kInteger:
    {
        // The range is counted inclusively in float, so 0..7 gives 8; a maximum below min - 1
        // gives a negative count, turned into -1.
        const int count = TruncateToInt(static_cast<double>(m_info->GetMax() + 1.0f - m_info->GetMin()));
        return count < 0 ? -1 : count;
    }
    default:
        return -1;
    }
}

void CParamViewerConfig::RefreshRange()
{
    const int natural = GetNaturalStepsCount();
    int count = m_stepsCount;
    // A continuous count takes the natural one, so an integer parameter becomes stepped and a real
    // one stays continuous.
    if (m_stepsCount == -1)
    {
        count = natural;
    }
    // A finite natural count below the stored one shrinks it: stored 8 for 0..7 becomes 4 when the
    // range turns into 0..3.
    if (natural < m_stepsCount && natural != -1)
    {
        count = natural;
    }
    ApplyStepsCount(count);

    m_min = m_info->GetMin();
    m_max = m_info->GetMax();
    m_inverseSpan = 0.0f;
    m_inverseLogRatio = 0.0f;
    // A zero span leaves the inverse at 0, so every linear value maps to 0 instead of dividing by
    // zero.
    if (m_max - m_min != 0.0f)
    {
        m_inverseSpan = 1.0f / (m_max - m_min);
    }
    // A minimum of 0 or a ratio of 1 leaves m_inverseLogRatio at 0.
    if (m_min != 0.0f)
    {
        m_ratio = m_max / m_min;
        if (m_ratio != 1.0f)
        {
            m_inverseLogRatio = 1.0f / std::log(m_ratio);
        }
    }
    // Notifies even when nothing moved.
    m_changedEvent.Notify();
}

void CParamViewerConfig::RefreshZoom()
{
    // The offset keeps the point at m_zoomPosition in place: zoom 2 at zoom position 1 gives
    // offset 1, so c = 1 stays at position 1.
    m_zoomOffset = (m_zoom - 1.0f) * m_zoomPosition;
    m_inverseZoom = 1.0f / m_zoom;
}

float CParamViewerConfig::Snap(float value) const
{
    switch (m_info->GetKind())
    {
    case Objects::ParamKind::kReal:
        return value;
    case Objects::ParamKind::kBoolean:
    case Objects::ParamKind::kTwoState:
    {
        // Compared with half the span, not with the middle of the range, as widgets have always snapped.
        const float min = m_info->GetMin();
        const float max = m_info->GetMax();
        // For 0..1, 0.6 snaps to 1 and 0.5 to 0.
        return value > (max - min) * 0.5f ? max : min;
    }
    default:
        // Other kinds round half away from zero: 2.5 gives 3, -2.5 gives -3.
        return value > 0.0f ? std::trunc(value + 0.5f) : std::trunc(value - 0.5f);
    }
}

} // namespace Zindel::DataModel::Controls
