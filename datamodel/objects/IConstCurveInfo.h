// The read-only description of a curve: name, comment, x- and y-axis descriptions, default function.
#pragma once

#include "core/runtime/CObjectInfo.h"
#include "datamodel/objects/IConstParamInfo.h"

namespace Zindel::Math
{
class IFunction;
} // namespace Zindel::Math

namespace Zindel::DataModel::Objects
{

// The x axis describes the curve's variable, the y axis its values. Each pair of axis getters returns
// the same object. A change of either axis is announced once by the curve description's changed event.
class IConstCurveInfo : public virtual IConstObjectInfo
{
public:
    ~IConstCurveInfo() override = default;
    virtual const IConstParamInfo& GetXInfo() const = 0;
    virtual const IConstParamInfo& GetConstXInfo() const = 0;
    virtual const IConstParamInfo& GetYInfo() const = 0;
    virtual const IConstParamInfo& GetConstYInfo() const = 0;
    // Never absent; the description owns it, and it is valid until the description next changes.
    virtual const Math::IFunction& GetDefaultFunction() const = 0;
};

} // namespace Zindel::DataModel::Objects
