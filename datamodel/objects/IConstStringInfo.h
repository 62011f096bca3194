// The description of a string object: a name, a comment and a default text.
#pragma once

#include "core/runtime/CObjectInfo.h"

namespace Zindel::DataModel::Objects
{

class IConstStringInfo : public virtual IConstObjectInfo
{
public:
    ~IConstStringInfo() override = default;
    // Never null ("" when empty); valid until the default text changes.
    virtual const char* GetDefault() const = 0;
};

} // namespace Zindel::DataModel::Objects
