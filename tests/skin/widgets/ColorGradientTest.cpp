// Tests of the colour gradient: its hue, saturation and value interpolation and the ends it keeps.
#include "skin/widgets/CColorGradient.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

using Zindel::DataModel::GUIWidgets::CColorGradient;
using Zindel::DataModel::GUIWidgets::SFloatColor;
using Zindel::Graphics::CColor;

namespace Zindel::Graphics
{
// Found by argument-dependent lookup, so failures print the components.
void PrintTo(const CColor& c, std::ostream* out)
{
    *out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}
} // namespace Zindel::Graphics

namespace
{

// An end left unset keeps its default. The cases show the defaults as black for low and white for
// high.
CColorGradient Gradient(std::optional<CColor> low, std::optional<CColor> high)
{
    CColorGradient gradient;
    if (low)
    {
        gradient.SetLowColor(*low);
    }
    if (high)
    {
        gradient.SetHighColor(*high);
    }
    return gradient;
}

} // namespace

// Interpolation follows hue, so red to blue passes yellow at 0.25 and green at 0.5 rather than
// purple. The default grey halfway is 127, not 128, because 127.5 is truncated. NaN and values
// below 0 give the low end, while values above 1 and infinity give the high end.
TEST(ColorGradient, InterpolatesHueSaturationAndValueBetweenTheEnds)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const CColor red(255, 0, 0), blue(0, 0, 255), white(255, 255, 255), black(0, 0, 0);
    struct SCase
    {
        const char* name;
        std::optional<CColor> low, high;
        float t;
        CColor expected;
    } const cases[] = {
        {"new gradient starts black", {}, {}, 0.0f, black},
        {"new gradient is grey halfway", {}, {}, 0.5f, CColor(127, 127, 127)},
        {"new gradient ends white", {}, {}, 1.0f, white},
        {"red to blue passes green, not purple", red, blue, 0.5f, CColor(0, 255, 0)},
        {"red to blue passes yellow", red, blue, 0.25f, CColor(255, 255, 0)},
        {"red to blue ends blue", red, blue, 1.0f, blue},
        {"white to blue starts white", white, blue, 0.0f, white},
        {"white to blue gains saturation along the hues", white, blue, 0.5f, CColor(127, 255, 127)},
        {"black to blue brightens through green", black, blue, 0.5f, CColor(63, 127, 63)},
        {"black to blue starts from red hues", black, blue, 0.25f, CColor(63, 63, 47)},
        {"NaN gives the low colour", red, blue, nan, red},
        {"below 0 gives the low colour", red, blue, -3.0f, red},
        {"minus infinity gives the low colour", red, blue, -inf, red},
        {"above 1 gives the high colour", red, blue, 7.0f, blue},
        {"infinity gives the high colour", white, black, inf, black},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Gradient(c.low, c.high).GetColor(c.t), c.expected);
    }
}

// With both ends the same colour, every t must give that colour back within one step per
// component. This covers all six hue sextants, a grey and a near-black.
TEST(ColorGradient, AColorGivenAsBothEndsComesBackFromEverySextant)
{
    // One colour per sextant of the hue circle, and a grey, so every branch of the conversion and of the
    // interpolation is taken; truncation may lose at most one step per component.
    const CColor colors[] = {{200, 100, 50}, {100, 200, 50}, {50, 200, 100}, {50, 100, 200},
                             {100, 50, 200}, {255, 0, 128},  {90, 90, 90},   {0, 0, 1}};
    for (const CColor& color : colors)
    {
        for (const float t : {0.0f, 0.3f, 1.0f})
        {
            const CColor back = Gradient(color, color).GetColor(t);
            SCOPED_TRACE(::testing::Message() << "colour " << ::testing::PrintToString(color) << " at " << t
                                              << " gave " << ::testing::PrintToString(back));
            EXPECT_LE(std::abs(back.r - color.r), 1);
            EXPECT_LE(std::abs(back.g - color.g), 1);
            EXPECT_LE(std::abs(back.b - color.b), 1);
        }
    }
}

// Each float component times 255 matches the byte colour within one step.
TEST(ColorGradient, FloatColourIsTheByteColourOverAUnitRange)
{
    const CColorGradient gradient = Gradient(CColor(255, 0, 0), CColor(0, 0, 255));
    for (const float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.8f, 1.0f})
    {
        SCOPED_TRACE(t);
        const SFloatColor f = gradient.GetColorFloat(t);
        const CColor b = gradient.GetColor(t);
        EXPECT_NEAR(f.r * 255.0f, b.r, 1.0f);
        EXPECT_NEAR(f.g * 255.0f, b.g, 1.0f);
        EXPECT_NEAR(f.b * 255.0f, b.b, 1.0f);
    }
    const SFloatColor green = gradient.GetColorFloat(0.5f);
    EXPECT_FLOAT_EQ(green.g, 1.0f);
    EXPECT_FLOAT_EQ(green.r, 0.0f);
    EXPECT_FLOAT_EQ(CColorGradient().GetColorFloat(1.0f).b, 1.0f);
    // A default gradient's low end is black, so NaN gives a blue of 0, while t = 1 gives the white
    // end's blue of 1.
    EXPECT_FLOAT_EQ(CColorGradient().GetColorFloat(std::numeric_limits<float>::quiet_NaN()).b, 0.0f);
}
