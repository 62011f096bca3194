// A parameter stand-in for the proxy tests: a clamped float that may be written from another thread.
#pragma once

#include "core/capture/CCapture.h"
#include "core/events/CEventProvider.h"
#include "core/runtime/CObjectInfo.h"
#include "datamodel/capture/TICaptureObject.h"
#include "datamodel/objects/IConstParamInfo.h"

#include <algorithm>
#include <atomic>

namespace DataModelTests
{

class CFakeParamInfo : public Zindel::DataModel::CObjectInfo,
                       public virtual Zindel::DataModel::Objects::IConstParamInfo
{
public:
    CFakeParamInfo(float min, float max) : m_min(min), m_max(max) {}

    int GetKind() const override { return Zindel::DataModel::Objects::ParamKind::kReal; }
    const char* GetUnit() const override { return ""; }
    Zindel::DataModel::Objects::IParamValueToText* GetValueToText() const override { return nullptr; }
    float GetMin() const override { return m_min; }
    float GetDefault() const override { return m_min; }
    float GetMax() const override { return m_max; }

private:
    float m_min;
    float m_max;
};

// Like a real parameter it stores and notifies only a value that differs (NaN never does) and
// clamps to its range. The value is atomic because the proxy thread reads it while a source
// thread writes; events and gestures belong to whichever thread drives the source.
class CFakeParam
    : public Zindel::DataModel::TICaptureObject<float, Zindel::DataModel::Objects::IConstParamInfo>
{
public:
    explicit CFakeParam(float min = 0.0f, float max = 100.0f) : m_info(min, max) {}

    Zindel::Core::IEventProvider& GetValueChangedEvent() override { return m_valueChanged; }
    float GetValue() const override { return m_value.load(std::memory_order_relaxed); }
    const Zindel::DataModel::Objects::IConstParamInfo& GetInfo() const override { return m_info; }
    const Zindel::DataModel::Objects::IConstParamInfo& GetConstInfo() const override { return m_info; }
    Zindel::Core::IEventProvider& GetBeginCaptureEvent() override { return m_capture.GetBeginCaptureEvent(); }
    Zindel::Core::IEventProvider& GetEndCaptureEvent() override { return m_capture.GetEndCaptureEvent(); }
    bool IsCaptured() const override { return m_capture.IsCaptured(); }

    void SetValue(float value) override
    {
        ++setCalls;
        const float held = GetValue();
        if (!(value < held || value > held))
        {
            return;
        }
        m_value.store(std::clamp(value, m_info.GetMin(), m_info.GetMax()), std::memory_order_relaxed);
        m_valueChanged.Notify();
    }

    void BeginCapture() override
    {
        ++beginCalls;
        m_capture.BeginCapture();
    }

    void EndCapture() override
    {
        ++endCalls;
        m_capture.EndCapture();
    }

    int setCalls = 0;
    int beginCalls = 0;
    int endCalls = 0;

private:
    CFakeParamInfo m_info;
    std::atomic<float> m_value{0.0f};
    Zindel::Core::CEventProvider m_valueChanged;
    Zindel::Core::CCapture m_capture;
};

} // namespace DataModelTests
