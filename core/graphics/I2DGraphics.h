// The interface of a drawable graphics object, in the least form that the data model needs to hold one.
#pragma once

namespace Zindel::Graphics
{

// The graphics library completes this interface with its drawing operations; holders such as an
// action's description only keep one and destroy it through this destructor.
class I2DGraphics
{
public:
    virtual ~I2DGraphics() = default;
};

} // namespace Zindel::Graphics
