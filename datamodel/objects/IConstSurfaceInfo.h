// The read-only description of a surface: name, comment and the x-, y- and z-axis descriptions.
#pragma once

#include "core/runtime/CObjectInfo.h"
#include "datamodel/objects/IConstParamInfo.h"

namespace Zindel::DataModel::Objects
{

// x and y describe the surface's two variables, z its values. A change of any axis is announced once by the
// surface description's changed event.
class IConstSurfaceInfo : public virtual IConstObjectInfo
{
public:
    ~IConstSurfaceInfo() override = default;
    virtual const IConstParamInfo& GetXAxisInfo() const = 0;
    virtual const IConstParamInfo& GetYAxisInfo() const = 0;
    virtual const IConstParamInfo& GetZAxisInfo() const = 0;
};

} // namespace Zindel::DataModel::Objects
