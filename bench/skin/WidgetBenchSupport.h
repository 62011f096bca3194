// The parameters of a real range that the widget benchmarks drive their widgets with.
#pragma once

#include "datamodel/params/CCaptureParam.h"

namespace SkinBench
{

// Gives the parameter a real range of [min, max] with a default, a name and a unit.
inline void MakeReal(Zindel::DataModel::Objects::CCaptureParam& param, const char* name, const char* unit,
                     float min, float max, float defaultValue)
{
    using Zindel::DataModel::Objects::CParamInfo;
    param.GetParamInfo().CopyFrom(CParamInfo(Zindel::DataModel::Objects::ParamKind::kReal, name, unit, "",
                                             nullptr, min, max, defaultValue, true));
}

// A real parameter "p" of [0, max] without a unit, 0 by default.
inline void MakeReal(Zindel::DataModel::Objects::CCaptureParam& param, float max = 1.0f)
{
    MakeReal(param, "p", "", 0.0f, max, 0.0f);
}

} // namespace SkinBench
