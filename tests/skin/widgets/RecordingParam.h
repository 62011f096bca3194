// A parameter for the skin widget tests that logs what the widgets ask of it.
#pragma once

#include "datamodel/params/CCaptureParam.h"

#include <cstdio>
#include <string>
#include <vector>

namespace SkinWidgetsTests
{

// A real-valued parameter that logs every gesture edge and every write it receives, changed or not.
class CRecordingParam : public Zindel::DataModel::Objects::CCaptureParam
{
public:
    CRecordingParam(float min, float max, float value, const char* unit = "")
    {
        GetParamInfo().CopyFrom(Zindel::DataModel::Objects::CParamInfo(
            Zindel::DataModel::Objects::ParamKind::kReal, "p", unit, "", nullptr, min, max, min, true));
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

} // namespace SkinWidgetsTests
