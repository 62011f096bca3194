// The default skin's geometry and the drawing of its images: the panel, the knobs' film strip and the
// Bypass button's strip.
#pragma once

#include "core/geometry/C2DRectangle.h"

#include <string>

namespace ZindelExt::DefaultSkin
{

// The controls of "dsp.input0" to "dsp.input6" stand in one row under the title band, each under its text
// label and one frame of its strip large: the Bypass button first, then a knob per equaliser parameter.
// default.xml places them with the same numbers: each label is as wide as a control and the gap after it,
// centred over the control.
constexpr int kKnobCount = 7;
constexpr int kKnobSize = 48;
constexpr int kKnobFrames = 81;
constexpr int kButtonFrames = 2;
constexpr int kKnobSpacing = 28;
constexpr int kMarginLeft = 24;
constexpr int kTitleHeight = 36;
constexpr int kLabelTop = kTitleHeight + 12;
constexpr int kLabelHeight = 14;
constexpr int kLabelGap = 4;
constexpr int kMarginTop = kLabelTop + kLabelHeight + kLabelGap;
constexpr int kSkinWidth = 2 * kMarginLeft + kKnobCount * kKnobSize + (kKnobCount - 1) * kKnobSpacing;
constexpr int kSkinHeight = 140;

// The rectangle of control `index` (0 the Bypass button) in the skin, from its top-left corner.
inline Zindel::Core::C2DRectangle KnobRectangle(int index)
{
    return Zindel::Core::C2DRectangle(kMarginLeft + index * (kKnobSize + kKnobSpacing), kMarginTop, kKnobSize,
                                      kKnobSize);
}

// The rectangle of the text label over control `index`.
inline Zindel::Core::C2DRectangle LabelRectangle(int index)
{
    return Zindel::Core::C2DRectangle(kMarginLeft - kKnobSpacing / 2 + index * (kKnobSize + kKnobSpacing),
                                      kLabelTop, kKnobSize + kKnobSpacing, kLabelHeight);
}

// Each writes one PNG file; false when it cannot.
bool DrawBackground(const std::string& path);
bool DrawKnobStrip(const std::string& path);
// Two frames, off then on.
bool DrawButtonStrip(const std::string& path);

} // namespace ZindelExt::DefaultSkin
