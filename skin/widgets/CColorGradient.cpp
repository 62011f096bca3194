// The mapping of values in [0, 1] to colours between a low and a high colour, interpolated in hue,
// saturation and value.
#include "skin/widgets/CColorGradient.h"

#include <algorithm>
#include <cmath>

namespace Zindel::DataModel::GUIWidgets
{

namespace
{

float ClampUnit(float t)
{
    if (!(t >= 0.0f))
    {
        return 0.0f; // also a NaN
    }
    return std::min(t, 1.0f);
}

} // namespace

CColorGradient::SHSV CColorGradient::ToHSV(const Graphics::CColor& color)
{
    const float r = color.r;
    const float g = color.g;
    const float b = color.b;
    const float maximum = std::max({r, g, b});
    const float minimum = std::min({r, g, b});
    SHSV hsv;
    if (maximum == 0.0f)
    {
        return hsv;
    }
    hsv.value = maximum;
    const float range = maximum - minimum;
    hsv.saturation = range / maximum;
    if (range == 0.0f)
    {
        return hsv;
    }
    if (maximum == r)
    {
        hsv.hue = (g - b) / range;
    }
    else if (maximum == g)
    {
        hsv.hue = (b - r) / range + 2.0f;
    }
    else
    {
        hsv.hue = (r - g) / range + 4.0f;
    }
    if (hsv.hue < 0.0f)
    {
        hsv.hue += 6.0f;
    }
    return hsv;
}

void CColorGradient::SetLowColor(const Graphics::CColor& color)
{
    m_low = ToHSV(color);
}

void CColorGradient::SetHighColor(const Graphics::CColor& color)
{
    m_high = ToHSV(color);
}

SFloatColor CColorGradient::Interpolate(float t, float valueScale) const
{
    t = ClampUnit(t);
    const float s = m_low.saturation + (m_high.saturation - m_low.saturation) * t;
    float v = m_low.value + (m_high.value - m_low.value) * t;
    v *= valueScale;
    if (s == 0.0f)
    {
        return {v, v, v};
    }
    const float h = m_low.hue + (m_high.hue - m_low.hue) * t;
    const float e = (1.0f - s) * v;
    const float f = v - e;
    // Rounding may leave h a hair outside [0, 6); the outer sextants take it.
    const int sector = std::clamp(static_cast<int>(h), 0, 5);
    switch (sector)
    {
    case 0:
        return {v, f * h + e, e};
    case 1:
        return {f * (2.0f - h) + e, v, e};
    case 2:
        return {e, v, f * (h - 2.0f) + e};
    case 3:
        return {e, f * (4.0f - h) + e, v};
    case 4:
        return {f * (h - 4.0f) + e, e, v};
    default:
        return {v, e, f * (6.0f - h) + e};
    }
}

Graphics::CColor CColorGradient::GetColor(float t) const
{
    const SFloatColor c = Interpolate(t, 1.0f);
    // Components lie in [0, 255] up to rounding; the clamp keeps a hair of overshoot from wrapping.
    const auto toByte = [](float component)
    { return static_cast<unsigned char>(std::clamp(static_cast<int>(component), 0, 255)); };
    return Graphics::CColor(toByte(c.r), toByte(c.g), toByte(c.b));
}

SFloatColor CColorGradient::GetColorFloat(float t) const
{
    return Interpolate(t, static_cast<float>(1.0 / 255.0));
}

} // namespace Zindel::DataModel::GUIWidgets
