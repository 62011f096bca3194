// A surface that holds one function of two variables, owned or not, with a description of its own.
#pragma once

#include "core/events/CEventProvider.h"
#include "core/ownership/TOwnershipWithClone.h"
#include "datamodel/objects/CSurfaceInfo.h"
#include "datamodel/surfaces/ICaptureSurface.h"

namespace Zindel::DataModel::Objects
{

// Never without a function: given none, it holds its own copy of the average (x + y) / 2. Used on one
// thread; the capture flag and events are here for the writable surface and for derived surfaces.
class CConstCaptureSurface : public virtual IConstCaptureSurface
{
public:
    CConstCaptureSurface(const Math::IBinaryFunction* function, bool owned);
    CConstCaptureSurface(const CConstCaptureSurface&) = delete;
    CConstCaptureSurface& operator=(const CConstCaptureSurface&) = delete;

    Core::IEventProvider& GetValueChangedEvent() override;
    ~CConstCaptureSurface() override;
    const Math::IBinaryFunction& GetValue() const override;
    const IConstSurfaceInfo& GetInfo() const override;
    const IConstSurfaceInfo& GetConstInfo() const override;
    Core::IEventProvider& GetBeginCaptureEvent() override;
    Core::IEventProvider& GetEndCaptureEvent() override;
    bool IsCaptured() const override;

    // The description, for the owner to configure.
    CSurfaceInfo& GetSurfaceInfo();

protected:
    // Holds an owned clone of the function and notifies the value-changed event, every time.
    void StoreClone(const Math::IBinaryFunction& function);
    void SetCaptured(bool captured);
    // For derived objects whose value or gesture follows other objects: notify without touching the
    // function or the flag.
    void NotifyValueChanged() const;
    void NotifyBeginCapture() const;
    void NotifyEndCapture() const;

private:
    CSurfaceInfo m_info;
    Core::TOwnershipWithClone<const Math::IBinaryFunction> m_function;
    Core::CEventProvider m_valueChangedEvent;
    Core::CEventProvider m_beginCaptureEvent;
    Core::CEventProvider m_endCaptureEvent;
    bool m_captured = false;
};

} // namespace Zindel::DataModel::Objects
