// The data model's plain float parameter, kept inside the range of its own description.
#pragma once

#include "core/events/CEventProvider.h"
#include "datamodel/capture/TICaptureObject.h"
#include "datamodel/objects/CParamInfo.h"

#include <memory>

namespace Zindel::DataModel::Objects
{

// Starts with the empty description (range [0, 0]) and the value 0; the owner configures the
// description through GetParamInfo and then sets the initial value. Listeners and links must be
// disconnected before the object goes; destroying it notifies nothing.
class CCaptureParam : public virtual TICaptureObject<float, IConstParamInfo>
{
public:
    CCaptureParam() = default;
    CCaptureParam(const CCaptureParam&) = delete;
    CCaptureParam& operator=(const CCaptureParam&) = delete;

    Core::IEventProvider& GetValueChangedEvent() override;
    ~CCaptureParam() override = default;
    float GetValue() const override;
    const IConstParamInfo& GetInfo() const override;
    const IConstParamInfo& GetConstInfo() const override;
    // Nothing happens when the value equals the stored one (compared before clamping) or either is NaN.
    // Otherwise the value is stored, clamped to the description's current range (the maximum tested
    // first), and the value-changed event is notified, then the value-set event.
    void SetValue(float value) override;
    void BeginCapture() override;
    void EndCapture() override;
    Core::IEventProvider& GetBeginCaptureEvent() override;
    Core::IEventProvider& GetEndCaptureEvent() override;
    bool IsCaptured() const override;

    // Notified right after the value-changed event of the same SetValue.
    Core::IEventProvider& GetValueSetEvent();
    // The description, for the owner to configure. A new range applies from the next SetValue.
    CParamInfo& GetParamInfo();

private:
    // The events that few listen to, made when a listener first asks for one: a model files many
    // parameters whose captures and sets nobody watches apart from their value changes.
    struct SRareEvents
    {
        Core::CEventProvider beginCapture;
        Core::CEventProvider endCapture;
        Core::CEventProvider valueSet;
    };
    SRareEvents& RareEvents();

    // Declared first, so it goes after the events.
    CParamInfo m_info;
    float m_value = 0.0f;
    bool m_captured = false;
    Core::CEventProvider m_valueChangedEvent;
    std::unique_ptr<SRareEvents> m_rareEvents;
};

} // namespace Zindel::DataModel::Objects
