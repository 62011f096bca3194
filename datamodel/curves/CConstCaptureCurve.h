// A curve that holds one function, owned or not, with a description of its own.
#pragma once

#include "core/events/CEventProvider.h"
#include "core/ownership/TOwnershipWithClone.h"
#include "datamodel/curves/ICaptureCurve.h"
#include "datamodel/objects/CCurveInfo.h"

namespace Zindel::DataModel::Objects
{

// Never without a function: given none, it holds its own copy of the identity. Used on one thread; the
// capture flag and events are here for the writable curve and for derived curves that capture.
class CConstCaptureCurve : public virtual IConstCaptureCurve
{
public:
    CConstCaptureCurve(const Math::IFunction* function, bool owned);
    CConstCaptureCurve(const CConstCaptureCurve&) = delete;
    CConstCaptureCurve& operator=(const CConstCaptureCurve&) = delete;

    Core::IEventProvider& GetValueChangedEvent() override;
    ~CConstCaptureCurve() override;
    const Math::IFunction& GetValue() const override;
    const IConstCurveInfo& GetInfo() const override;
    const IConstCurveInfo& GetConstInfo() const override;
    Core::IEventProvider& GetBeginCaptureEvent() override;
    Core::IEventProvider& GetEndCaptureEvent() override;
    bool IsCaptured() const override;

    // The description, for the owner to configure.
    CCurveInfo& GetCurveInfo();

protected:
    // Holds an owned clone of the function and notifies the value-changed event, every time.
    void StoreClone(const Math::IFunction& function);
    void SetCaptured(bool captured);
    // For derived objects whose value or gesture follows other objects: notify without touching the
    // function or the flag.
    void NotifyValueChanged() const;
    void NotifyBeginCapture() const;
    void NotifyEndCapture() const;

private:
    CCurveInfo m_info;
    Core::TOwnershipWithClone<const Math::IFunction> m_function;
    Core::CEventProvider m_valueChangedEvent;
    Core::CEventProvider m_beginCaptureEvent;
    Core::CEventProvider m_endCaptureEvent;
    bool m_captured = false;
};

} // namespace Zindel::DataModel::Objects
