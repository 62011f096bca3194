// The description of a float parameter: read-only and writable views.
#pragma once

#include "core/runtime/CObjectInfo.h"
#include "core/runtime/InterfaceIds.h"
#include "datamodel/objects/IParamValueToText.h"

namespace Zindel::DataModel::Objects
{

// A parameter's kind decides its default text format, its number of positions and how widgets snap
// its values. Any other int is accepted and treated like a real, with integer snapping.
namespace ParamKind
{
inline constexpr int kBoolean = 0;
// An integer, also an enumeration shown through CEnumToText.
inline constexpr int kInteger = 1;
inline constexpr int kReal = 2;
// A second two-state kind, treated exactly like kBoolean.
inline constexpr int kTwoState = 3;
} // namespace ParamKind

// Everything about a parameter but its value. Texts may be null and stay valid until the same property
// is set again or the description goes. Nothing checks the range: the minimum may exceed the maximum
// and the default may lie outside; consumers clamp where they need to. Every change of a property is
// announced through the changed event of IConstObjectInfo.
class IConstParamInfo : public virtual IConstObjectInfo
{
public:
    static constexpr const char* kInterfaceId = Runtime::InterfaceIds::kConstParamInfo;

    virtual int GetKind() const = 0;
    virtual const char* GetUnit() const = 0;
    // Never null for a CParamInfo; the caller does not own it.
    virtual IParamValueToText* GetValueToText() const = 0;
    virtual float GetMin() const = 0;
    virtual float GetDefault() const = 0;
    virtual float GetMax() const = 0;
    ~IConstParamInfo() override = default;
};

// SetName and SetComment are those of IObjectInfo. Number setters notify only on a change (NaN on
// either side is never one); text setters, SetValueToText and CopyFrom always notify, CopyFrom once.
class IParamInfo : public virtual IConstParamInfo, public virtual IObjectInfo
{
public:
    virtual void SetKind(int kind) = 0;
    virtual void SetUnit(const char* unit) = 0;
    virtual void SetMin(float min) = 0;
    virtual void SetDefault(float value) = 0;
    virtual void SetMax(float max) = 0;
    // owned: the description deletes the object when it is replaced or the description goes.
    virtual void SetValueToText(IParamValueToText* valueToText, bool owned) = 0;
    // Takes every property of the source, the value-to-text as an owned clone, then notifies once.
    virtual void CopyFrom(const IConstParamInfo& source) = 0;
    ~IParamInfo() override = default;
};

} // namespace Zindel::DataModel::Objects
