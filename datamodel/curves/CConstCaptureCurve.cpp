// A curve that holds one function, owned or not, with a description of its own.
#include "datamodel/curves/CConstCaptureCurve.h"

#include "math/functions/TFunction.h"

namespace Zindel::DataModel::Objects
{

namespace
{

// A fresh clone of the shared identity instance, so that the curve owns and deletes it like any
// function given to it.
const Math::IFunction* CloneOfIdentity()
{
    return Math::TFunction<&Math::FunctionsLibrary::Identity>::GetInstance()->Clone();
}

} // namespace

CConstCaptureCurve::CConstCaptureCurve(const Math::IFunction* function, bool owned)
    : m_function(function != nullptr ? function : CloneOfIdentity(), function == nullptr || owned ? 1 : 0)
{
}

CConstCaptureCurve::~CConstCaptureCurve() = default;

Core::IEventProvider& CConstCaptureCurve::GetValueChangedEvent()
{
    return m_valueChangedEvent;
}

const Math::IFunction& CConstCaptureCurve::GetValue() const
{
    // m_function is never null: the constructor falls back to the identity, and StoreClone always
    // stores a clone.
    return *m_function.Get();
}

const IConstCurveInfo& CConstCaptureCurve::GetInfo() const
{
    return m_info;
}

const IConstCurveInfo& CConstCaptureCurve::GetConstInfo() const
{
    return m_info;
}

Core::IEventProvider& CConstCaptureCurve::GetBeginCaptureEvent()
{
    return m_beginCaptureEvent;
}

Core::IEventProvider& CConstCaptureCurve::GetEndCaptureEvent()
{
    return m_endCaptureEvent;
}

bool CConstCaptureCurve::IsCaptured() const
{
    return m_captured;
}

CCurveInfo& CConstCaptureCurve::GetCurveInfo()
{
    return m_info;
}

void CConstCaptureCurve::StoreClone(const Math::IFunction& function)
{
    // The clone is taken first: the given function may be the one held now.
    m_function.Reset(function.Clone(), 1);
    // The event is raised after the new function is in place, so a listener that calls GetValue
    // sees it.
    m_valueChangedEvent.Notify();
}

void CConstCaptureCurve::SetCaptured(bool captured)
{
    // A repeated call raises nothing. Two SetCaptured(true) calls give one begin event, and
    // SetCaptured(false) before any begin gives no end event.
    if (captured == m_captured)
    {
        return;
    }
    m_captured = captured;
    (captured ? m_beginCaptureEvent : m_endCaptureEvent).Notify();
}

void CConstCaptureCurve::NotifyValueChanged() const
{
    // These raise the events without touching m_captured. A derived curve that uses them keeps its
    // own capture state.
    m_valueChangedEvent.Notify();
}

void CConstCaptureCurve::NotifyBeginCapture() const
{
    m_beginCaptureEvent.Notify();
}

void CConstCaptureCurve::NotifyEndCapture() const
{
    m_endCaptureEvent.Notify();
}

} // namespace Zindel::DataModel::Objects
