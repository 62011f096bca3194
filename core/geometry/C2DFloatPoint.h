// A point with float coordinates, for drawing surfaces and widgets that place things between pixels.
#pragma once

namespace Zindel::Core
{

class C2DFloatPoint
{
public:
    C2DFloatPoint() = default;
    C2DFloatPoint(float x_, float y_) : x(x_), y(y_) {}

    void Set(float x_, float y_)
    {
        x = x_;
        y = y_;
    }

    float x = 0.0f;
    float y = 0.0f;
};

} // namespace Zindel::Core
