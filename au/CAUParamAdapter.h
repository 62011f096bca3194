// One host parameter seen as a capture object of float whose value lives in the host's parameter store.
#pragma once

#include "core/containers/TIVector.h"
#include "core/events/CMTEventProvider.h"
#include "datamodel/capture/TICaptureObject.h"
#include "datamodel/objects/IConstParamInfo.h"
#include "platform/AudioToolbox/AudioUnitUtilities.h"

#include <atomic>

namespace ZindelExt::AUPlugin
{

// Holds no value: every read and write goes through the component to the host's store, so any thread
// may read or write. Writes are clamped to the description's range. A gesture (capture) sends the host
// its begin and end events, and each write while it is open a value-change event, so that the host
// records automation between them. The host's writes reach the value-changed listeners through the
// effect (NotifyValueChanged), on the writing thread.
class CAUParamAdapter
    : public virtual Zindel::DataModel::TICaptureObject<float, Zindel::DataModel::Objects::IConstParamInfo>
{
public:
    using IConstParamInfo = Zindel::DataModel::Objects::IConstParamInfo;
    using IConstParamsInfo = Zindel::Containers::TIConstVector<IConstParamInfo>;

    // Unbound until Bind: reads give the default of an empty description and writes go nowhere.
    CAUParamAdapter() = default;
    CAUParamAdapter(const CAUParamAdapter&) = delete;
    CAUParamAdapter& operator=(const CAUParamAdapter&) = delete;

    // The adapter of parameter `id` of the unit's scope and element, described by descriptions[index];
    // the descriptions are not owned and must outlive the adapter.
    void Bind(const IConstParamsInfo& descriptions, int index, AudioUnit unit, AudioUnitScope scope,
              AudioUnitElement element, AudioUnitParameterID id);

    Zindel::Core::IEventProvider& GetValueChangedEvent() override { return m_valueChangedEvent; }
    ~CAUParamAdapter() override = default;
    // The store's value; the description's default when the store cannot be read.
    float GetValue() const override;
    // An unbound adapter answers a shared empty description.
    const IConstParamInfo& GetInfo() const override;
    const IConstParamInfo& GetConstInfo() const override { return GetInfo(); }
    // A value above the maximum or NaN writes the maximum, then one below the minimum the minimum.
    void SetValue(float value) override;
    // Opening an open gesture, or closing a closed one, does nothing.
    void BeginCapture() override;
    void EndCapture() override;
    bool IsCaptured() const override { return m_captured.load(std::memory_order_relaxed); }
    Zindel::Core::IEventProvider& GetBeginCaptureEvent() override { return m_beginCaptureEvent; }
    Zindel::Core::IEventProvider& GetEndCaptureEvent() override { return m_endCaptureEvent; }

    void NotifyValueChanged() { m_valueChangedEvent.Notify(); }
    // While off, writes during a gesture send no value-change event (on at first).
    bool GetAutomationNotify() const { return m_automationNotify.load(std::memory_order_relaxed); }
    void SetAutomationNotify(bool on) { m_automationNotify.store(on, std::memory_order_relaxed); }
    AudioUnitParameterID GetParameterID() const { return m_id; }

private:
    void SendEvent(AudioUnitEventType type) const;

    std::atomic<bool> m_automationNotify{true};
    AudioUnitParameterID m_id = 0;
    int m_index = 0;
    AudioUnit m_unit = nullptr;
    AudioUnitScope m_scope = kAudioUnitScope_Global;
    AudioUnitElement m_element = 0;
    const IConstParamsInfo* m_descriptions = nullptr;
    Zindel::System::CMTEventProvider m_valueChangedEvent;
    Zindel::System::CMTEventProvider m_beginCaptureEvent;
    Zindel::System::CMTEventProvider m_endCaptureEvent;
    std::atomic<bool> m_captured{false};
};

} // namespace ZindelExt::AUPlugin
