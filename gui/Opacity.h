// The opacity rule shared by native widgets and windows: values are clamped to 0..1 and a NaN changes
// nothing.
#pragma once

#include <algorithm>
#include <cmath>

namespace Zindel::GUI
{

// A NaN would compare unequal to every stored value and reach the native alpha, so it keeps the current one.
inline float ClampOpacity(float opacity, float current)
{
    if (std::isnan(opacity))
    {
        return current;
    }
    return std::clamp(opacity, 0.0f, 1.0f);
}

} // namespace Zindel::GUI
