// The description of an action: a name, a comment and the graphics shown for it.
#pragma once

#include "core/graphics/I2DGraphics.h"
#include "core/runtime/CObjectInfo.h"

namespace Zindel::DataModel::Objects
{

class IConstActionInfo : public virtual IConstObjectInfo
{
public:
    // Null when the action has none; the description keeps it.
    virtual const Graphics::I2DGraphics* GetGraphics() const = 0;
    ~IConstActionInfo() override = default;
};

class IActionInfo : public virtual IConstActionInfo, public virtual IObjectInfo
{
public:
    // owned 1: the description destroys the graphics when it is replaced or the description goes.
    virtual void SetGraphics(const Graphics::I2DGraphics* graphics, int owned) = 0;
    ~IActionInfo() override = default;
};

} // namespace Zindel::DataModel::Objects
