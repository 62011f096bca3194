// An RGB colour of three bytes.
#pragma once

namespace Zindel::Graphics
{

// Kept in the foundation so that attribute readers can produce colours for the drawing layers.
class CColor
{
public:
    CColor() = default;
    CColor(unsigned char red, unsigned char green, unsigned char blue) : r(red), g(green), b(blue) {}

    bool operator==(const CColor& other) const { return r == other.r && g == other.g && b == other.b; }
    bool operator!=(const CColor& other) const { return !(*this == other); }

    unsigned char r = 0;
    unsigned char g = 0;
    unsigned char b = 0;
};

} // namespace Zindel::Graphics
