// A surface that holds one function of two variables, owned or not, with a description of its own.
#include "datamodel/surfaces/CConstCaptureSurface.h"

#include "math/functions/TBinaryFunction.h"

namespace Zindel::DataModel::Objects
{

namespace
{

const Math::IBinaryFunction* CloneOfAverage()
{
    // A clone, so the surface owns its own average rather than the shared instance.
    return Math::TBinaryFunction<&Math::FunctionsLibrary::Average>::GetInstance()->Clone();
}

} // namespace

// The ownership flag is 1 when the surface made the clone itself or owned is true, and 0 when the
// function is held but not owned.
CConstCaptureSurface::CConstCaptureSurface(const Math::IBinaryFunction* function, bool owned)
    : m_function(function != nullptr ? function : CloneOfAverage(), function == nullptr || owned ? 1 : 0)
{
}

CConstCaptureSurface::~CConstCaptureSurface() = default;

Core::IEventProvider& CConstCaptureSurface::GetValueChangedEvent()
{
    return m_valueChangedEvent;
}

const Math::IBinaryFunction& CConstCaptureSurface::GetValue() const
{
    // Never null: the constructor substitutes the average, and StoreClone always stores a clone.
    return *m_function.Get();
}

const IConstSurfaceInfo& CConstCaptureSurface::GetInfo() const
{
    return m_info;
}

const IConstSurfaceInfo& CConstCaptureSurface::GetConstInfo() const
{
    return m_info;
}

Core::IEventProvider& CConstCaptureSurface::GetBeginCaptureEvent()
{
    return m_beginCaptureEvent;
}

Core::IEventProvider& CConstCaptureSurface::GetEndCaptureEvent()
{
    return m_endCaptureEvent;
}

bool CConstCaptureSurface::IsCaptured() const
{
    return m_captured;
}

CSurfaceInfo& CConstCaptureSurface::GetSurfaceInfo()
{
    return m_info;
}

void CConstCaptureSurface::StoreClone(const Math::IBinaryFunction& function)
{
    // The clone is taken first: the given function may be the one held now.
    m_function.Reset(function.Clone(), 1);
    m_valueChangedEvent.Notify();
}

void CConstCaptureSurface::SetCaptured(bool captured)
{
    // A redundant begin or end returns here, so each event fires only on a real change of the
    // flag.
    if (captured == m_captured)
    {
        return;
    }
    m_captured = captured;
    (captured ? m_beginCaptureEvent : m_endCaptureEvent).Notify();
}

void CConstCaptureSurface::NotifyValueChanged() const
{
    m_valueChangedEvent.Notify();
}

void CConstCaptureSurface::NotifyBeginCapture() const
{
    m_beginCaptureEvent.Notify();
}

void CConstCaptureSurface::NotifyEndCapture() const
{
    m_endCaptureEvent.Notify();
}

} // namespace Zindel::DataModel::Objects
