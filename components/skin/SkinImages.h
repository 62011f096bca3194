// The default skin's geometry and the drawing of its images: the panel and the knobs' film strip.
#pragma once

#include "core/geometry/C2DRectangle.h"

#include <string>

namespace ZindelExt::DefaultSkin
{

// The knobs of "dsp.input0" to "dsp.input6" stand in one row under the title band, each one frame of the
// strip large. default.xml places them with the same numbers.
constexpr int kKnobCount = 7;
constexpr int kKnobSize = 48;
constexpr int kKnobFrames = 81;
constexpr int kKnobSpacing = 28;
constexpr int kMarginLeft = 24;
constexpr int kTitleHeight = 36;
constexpr int kMarginTop = kTitleHeight + 18;
constexpr int kSkinWidth = 2 * kMarginLeft + kKnobCount * kKnobSize + (kKnobCount - 1) * kKnobSpacing;
constexpr int kSkinHeight = 140;

// The rectangle of knob `index` in the skin, from its top-left corner.
inline Zindel::Core::C2DRectangle KnobRectangle(int index)
{
    return Zindel::Core::C2DRectangle(kMarginLeft + index * (kKnobSize + kKnobSpacing), kMarginTop, kKnobSize,
                                      kKnobSize);
}

// Each writes one PNG file; false when it cannot.
bool DrawBackground(const std::string& path);
bool DrawKnobStrip(const std::string& path);

} // namespace ZindelExt::DefaultSkin
