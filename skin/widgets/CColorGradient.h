// The mapping of values in [0, 1] to colours between a low and a high colour, interpolated in hue,
// saturation and value.
#pragma once

#include "core/graphics/CColor.h"

namespace Zindel::DataModel::GUIWidgets
{

// A colour with components in [0, 1], as the 3D views hand it to OpenGL.
struct SFloatColor
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
};

// A plain value type. The hue runs straight from the low to the high hue (no wrap-around), so a gradient
// between two colours passes through the hues between them rather than mixing them.
class CColorGradient
{
public:
    // Black to white.
    CColorGradient() = default;

    void SetLowColor(const Graphics::CColor& color);
    void SetHighColor(const Graphics::CColor& color);

    // t is clamped to [0, 1] (a NaN counts as 0), so every value maps to a colour between the two ends.
    Graphics::CColor GetColor(float t) const;
    SFloatColor GetColorFloat(float t) const;

private:
    // Hue in sextants [0, 6) (0 red, 2 green, 4 blue), saturation in [0, 1], value in [0, 255].
    struct SHSV
    {
        float hue = 0.0f;
        float saturation = 0.0f;
        float value = 0.0f;
    };

    static SHSV ToHSV(const Graphics::CColor& color);
    // The interpolated colour with components in [0, value scale].
    SFloatColor Interpolate(float t, float valueScale) const;

    SHSV m_low;
    SHSV m_high{0.0f, 0.0f, 255.0f};
};

} // namespace Zindel::DataModel::GUIWidgets
