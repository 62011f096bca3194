// What the widget benchmarks drive their widgets with: parameters of a real range and a pressed pointer.
#pragma once

#include "support/NoNativeEvent.h"

#include "core/geometry/C2DPoint.h"
#include "datamodel/params/CCaptureParam.h"
#include "gui/IEvent.h"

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

// A left-button mouse event at a point, without modifiers.
class CPointerEvent : public Zindel::GUI::IMouseEvent
{
public:
    Zindel::GUI::INativeEvent& GetNativeEvent() const override { return m_native; }
    Zindel::Core::C2DPoint GetPosition() const override { return point; }
    bool IsModifierDown(int) const override { return false; }
    bool IsButtonDown(int button) const override { return button == Zindel::GUI::kLeftButton; }
    bool IsAnyButtonDown() const override { return true; }

    Zindel::Core::C2DPoint point;

private:
    mutable ZindelTesting::CNoNativeEvent m_native;
};

} // namespace SkinBench
