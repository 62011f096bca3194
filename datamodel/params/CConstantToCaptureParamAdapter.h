// A constant value object seen as a read-only parameter.
#pragma once

#include "core/events/CEventProvider.h"
#include "core/ownership/TOwnershipWithClone.h"
#include "datamodel/capture/TICaptureObject.h"
#include "datamodel/objects/CParamInfo.h"
#include "math/constants/IConstant.h"

namespace Zindel::DataModel::Objects
{

// The value is the constant's, read at each call and not clamped to the description's range. The
// adapter never notifies its events and is never captured: derived classes notify when what the
// constant depends on changes.
class CConstantToCaptureParamAdapter : public virtual TIConstCaptureObject<float, IConstParamInfo>
{
public:
    // owned: the adapter deletes the constant when it goes. A null constant reads 0.
    CConstantToCaptureParamAdapter(const Math::IConstant* constant, bool owned);
    CConstantToCaptureParamAdapter(const CConstantToCaptureParamAdapter&) = delete;
    CConstantToCaptureParamAdapter& operator=(const CConstantToCaptureParamAdapter&) = delete;

    Core::IEventProvider& GetValueChangedEvent() override;
    ~CConstantToCaptureParamAdapter() override = default;
    float GetValue() const override;
    const IConstParamInfo& GetInfo() const override;
    const IConstParamInfo& GetConstInfo() const override;
    Core::IEventProvider& GetBeginCaptureEvent() override;
    Core::IEventProvider& GetEndCaptureEvent() override;
    bool IsCaptured() const override;

    // The description, for the owner to configure.
    CParamInfo& GetParamInfo();

protected:
    void NotifyValueChanged() const;
    void NotifyBeginCapture() const;
    void NotifyEndCapture() const;

private:
    // Declared first, so it goes after the constant.
    CParamInfo m_info;
    Core::TOwnershipWithClone<const Math::IConstant> m_constant;
    bool m_captured = false;
    Core::CEventProvider m_valueChangedEvent;
    Core::CEventProvider m_beginCaptureEvent;
    Core::CEventProvider m_endCaptureEvent;
};

} // namespace Zindel::DataModel::Objects
