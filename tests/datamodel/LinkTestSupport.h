// Helpers of the link, connection and action tests: ranged parameters, a raw parameter and event logs.
#pragma once

#include "support/EventLog.h"

#include "core/capture/CCapture.h"
#include "core/events/CEventProvider.h"
#include "core/events/ICommand.h"
#include "datamodel/capture/TICaptureObject.h"
#include "datamodel/objects/CParamInfo.h"
#include "datamodel/params/CCaptureParam.h"

#include <functional>
#include <list>
#include <string>
#include <utility>

namespace LinkTestSupport
{

using Zindel::Core::ICommand;
using Zindel::Core::IEventProvider;
using Zindel::DataModel::Objects::CCaptureParam;
using Zindel::DataModel::Objects::CParamInfo;
using Zindel::DataModel::Objects::IConstParamInfo;

// A parameter object of the given range that holds the value.
class CRangedParam : public CCaptureParam
{
public:
    CRangedParam(float min, float max, float value)
    {
        GetParamInfo().SetMin(min);
        GetParamInfo().SetMax(max);
        SetValue(value);
    }
};

// A parameter that stores whatever it is given, NaN included, and notifies on every write: what a
// host-side adapter may do. It counts its writes.
class CRawParam : public Zindel::DataModel::TICaptureObject<float, IConstParamInfo>
{
public:
    explicit CRawParam(float value = 0.0f, float min = 0.0f, float max = 100.0f) : m_value(value)
    {
        m_info.SetMin(min);
        m_info.SetMax(max);
    }

    IEventProvider& GetValueChangedEvent() override { return m_valueChanged; }
    float GetValue() const override { return m_value; }
    const IConstParamInfo& GetInfo() const override { return m_info; }
    const IConstParamInfo& GetConstInfo() const override { return m_info; }
    IEventProvider& GetBeginCaptureEvent() override { return m_capture.GetBeginCaptureEvent(); }
    IEventProvider& GetEndCaptureEvent() override { return m_capture.GetEndCaptureEvent(); }
    bool IsCaptured() const override { return m_capture.IsCaptured(); }
    void SetValue(float value) override
    {
        ++writes;
        m_value = value;
        m_valueChanged.Notify();
    }
    void BeginCapture() override { m_capture.BeginCapture(); }
    void EndCapture() override { m_capture.EndCapture(); }

    int writes = 0;

private:
    CParamInfo m_info;
    float m_value;
    Zindel::Core::CEventProvider m_valueChanged;
    Zindel::Core::CCapture m_capture;
};

using ZindelTesting::CListener;

using ZindelTesting::CEventLog;

} // namespace LinkTestSupport
