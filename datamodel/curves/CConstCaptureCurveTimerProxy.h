// The read-only curve that follows a thread-safe curve factory, copying its function on a timer.
#pragma once

#include "core/events/TCommand.h"
#include "datamodel/curves/ICaptureCurve.h"
#include "datamodel/curves/ICurveFactory.h"
#include "datamodel/proxies/CTimerProxyBase.h"
#include "datamodel/proxies/TICaptureObjectTimerProxy.h"

#include <atomic>
#include <memory>

namespace Zindel::DataModel::Objects
{

// The factory's listeners only raise flags; the copy is taken on the timer provider's thread at the
// first tick after a change, so an idle curve costs one flag test per tick. The factory and the timer
// provider must outlive the proxy.
class CConstCaptureCurveTimerProxy : public virtual TIConstCaptureObjectTimerProxy<IConstCaptureCurve>,
                                     public CTimerProxyBase
{
public:
    CConstCaptureCurveTimerProxy(IConstCaptureCurveFactory& source, System::ITimerProvider& timers);
    ~CConstCaptureCurveTimerProxy() override;

    // The proxy's own copy, valid until the next tick that brings a change.
    const Math::IFunction& GetValue() const override;
    // The factory's description; the proxy has none of its own.
    const IConstCurveInfo& GetInfo() const override;
    const IConstCurveInfo& GetConstInfo() const override;
    // When the factory changed since the last copy: takes a new copy, then notifies value-changed.
    void Update() override;

private:
    // Never null: a factory that hands out nothing gives the constant 0.
    std::unique_ptr<const Math::IFunction> TakeCopy() const;
    void OnChangedWhileStarting();

    IConstCaptureCurveFactory& m_source;
    std::unique_ptr<const Math::IFunction> m_function;
    // Catches a change that falls between the first copy and the moment the base follows the factory.
    std::atomic<bool> m_changedWhileStarting{false};
    Core::TCommand<CConstCaptureCurveTimerProxy> m_startListener{
        *this, &CConstCaptureCurveTimerProxy::OnChangedWhileStarting};
};

} // namespace Zindel::DataModel::Objects
