// The read-only curve that follows a thread-safe curve factory, copying its function on a timer.
#include "datamodel/curves/CConstCaptureCurveTimerProxy.h"

#include "math/constants/CConstantFunction.h"

namespace Zindel::DataModel::Objects
{

CConstCaptureCurveTimerProxy::CConstCaptureCurveTimerProxy(IConstCaptureCurveFactory& source,
                                                           System::ITimerProvider& timers)
    : CTimerProxyBase(timers), m_source(source)
{
    // The first copy is in place before a tick can run; a change announced until the base follows the
    // factory is caught by the start listener and delivered at the first tick.
    m_source.GetChangedEvent().Connect(m_startListener);
    m_function = TakeCopy();
    Start(m_source.GetChangedEvent(), m_source.GetBeginCaptureEvent(), m_source.GetEndCaptureEvent(),
          m_source.IsCaptured());
    m_source.GetChangedEvent().Disconnect(m_startListener);
}

CConstCaptureCurveTimerProxy::~CConstCaptureCurveTimerProxy()
{
    Stop();
}

const Math::IFunction& CConstCaptureCurveTimerProxy::GetValue() const
{
    return *m_function;
}

const IConstCurveInfo& CConstCaptureCurveTimerProxy::GetInfo() const
{
    return m_source.GetConstInfo();
}

const IConstCurveInfo& CConstCaptureCurveTimerProxy::GetConstInfo() const
{
    return m_source.GetConstInfo();
}

void CConstCaptureCurveTimerProxy::Update()
{
    // The flags are cleared before the copy: a change announced meanwhile is in the copy or marks the
    // proxy dirty again.
    const bool dirty = TakeDirty();
    const bool missed = m_changedWhileStarting.exchange(false, std::memory_order_acquire);
    if (!dirty && !missed)
    {
        return;
    }
    m_function = TakeCopy();
    NotifyValueChanged();
}

std::unique_ptr<const Math::IFunction> CConstCaptureCurveTimerProxy::TakeCopy() const
{
    std::unique_ptr<const Math::IFunction> copy(m_source.CreateFunction());
    if (!copy)
    {
        copy = std::make_unique<Math::CConstantFunction>(0.0f);
    }
    return copy;
}

void CConstCaptureCurveTimerProxy::OnChangedWhileStarting()
{
    m_changedWhileStarting.store(true, std::memory_order_release);
}

} // namespace Zindel::DataModel::Objects
