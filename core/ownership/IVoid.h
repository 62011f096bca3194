// An untyped holder of one object pointer.
#pragma once

#include "core/ownership/IDestroy.h"

namespace Zindel::Core
{

class IVoid : public virtual IDestroy
{
public:
    virtual const void* GetConstPointer() const = 0;
    virtual void* GetPointer() = 0;
    ~IVoid() override = default;
};

} // namespace Zindel::Core
