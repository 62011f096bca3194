// A parameter and a string for the skin widget tests that log what the widgets ask of them, and a log of
// what a host hears from an edited object.
#pragma once

#include "core/events/TCommand.h"
#include "datamodel/objects/CCaptureString.h"
#include "datamodel/params/CCaptureParam.h"

#include <cstdio>
#include <string>
#include <vector>

namespace SkinWidgetsTests
{

// A parameter (real unless told otherwise) that logs every gesture edge and every write it receives,
// changed or not.
class CRecordingParam : public Zindel::DataModel::Objects::CCaptureParam
{
public:
    CRecordingParam(float min, float max, float value, const char* unit = "",
                    int kind = Zindel::DataModel::Objects::ParamKind::kReal, const char* name = "p")
    {
        GetParamInfo().CopyFrom(
            Zindel::DataModel::Objects::CParamInfo(kind, name, unit, "", nullptr, min, max, min, true));
        CCaptureParam::SetValue(value);
    }

    void SetValue(float value) override
    {
        char text[32];
        std::snprintf(text, sizeof(text), "set %g", static_cast<double>(value));
        log.emplace_back(text);
        CCaptureParam::SetValue(value);
    }
    void BeginCapture() override
    {
        log.emplace_back("begin");
        CCaptureParam::BeginCapture();
    }
    void EndCapture() override
    {
        log.emplace_back("end");
        CCaptureParam::EndCapture();
    }

    std::vector<std::string> log;
};

// A string that logs every write it receives.
class CRecordingString : public Zindel::DataModel::Objects::CCaptureString
{
public:
    explicit CRecordingString(const char* name, const char* text = "")
    {
        GetStringInfo().SetName(name);
        CCaptureString::SetValue(text);
    }

    void SetValue(const char* text) override
    {
        writes.emplace_back(text != nullptr ? text : "<null>");
        CCaptureString::SetValue(text);
    }

    std::vector<std::string> writes;
};

// What a host of an edited object hears: "begin", "end", and "value <text>" for each announced change,
// the text made by the given reader. Disconnects itself before it goes; the object must outlive it.
template <class TObject>
class TGestureLog
{
public:
    using TReader = std::string (*)(const TObject&);

    TGestureLog(TObject& object, TReader reader) : m_object(object), m_reader(reader)
    {
        m_object.GetBeginCaptureEvent().Connect(m_begin);
        m_object.GetEndCaptureEvent().Connect(m_end);
        m_object.GetValueChangedEvent().Connect(m_value);
    }
    TGestureLog(const TGestureLog&) = delete;
    TGestureLog& operator=(const TGestureLog&) = delete;
    ~TGestureLog()
    {
        m_object.GetBeginCaptureEvent().Disconnect(m_begin);
        m_object.GetEndCaptureEvent().Disconnect(m_end);
        m_object.GetValueChangedEvent().Disconnect(m_value);
    }

    std::vector<std::string> heard;

private:
    void OnBegin() { heard.emplace_back("begin"); }
    void OnEnd() { heard.emplace_back("end"); }
    void OnValue() { heard.emplace_back("value " + m_reader(m_object)); }

    TObject& m_object;
    TReader m_reader;
    Zindel::Core::TCommand<TGestureLog> m_begin{*this, &TGestureLog::OnBegin};
    Zindel::Core::TCommand<TGestureLog> m_end{*this, &TGestureLog::OnEnd};
    Zindel::Core::TCommand<TGestureLog> m_value{*this, &TGestureLog::OnValue};
};

} // namespace SkinWidgetsTests
