// The default skin's geometry and the drawing of its images: the panel, the knobs' film strip, the Bypass
// button's strip and the menu button.
#pragma once

#include "core/geometry/C2DRectangle.h"

#include <string>

namespace ZindelExt::DefaultSkin
{

// The controls of "dsp.input0" to "dsp.input6" stand in one row under the title band, each under its text
// label and over its value text, and one frame of its strip large: the Bypass button first, then a knob
// per equaliser parameter. default.xml places them with the same numbers: each label and value text is as
// wide as a control and the gap after it, centred on the control.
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
// Under each control, its value as text, as tall as a label.
constexpr int kValueTop = kMarginTop + kKnobSize + kLabelGap;
// The drag that sweeps a knob's whole range, in pixels (ten times as many with Shift).
constexpr int kKnobPixelRange = 200;
constexpr int kSkinWidth = 2 * kMarginLeft + kKnobCount * kKnobSize + (kKnobCount - 1) * kKnobSpacing;

// The menu button stands at the right end of the title band, vertically centred in it.
constexpr int kMenuButtonWidth = 32;
constexpr int kMenuButtonHeight = 20;
constexpr int kMenuButtonLeft = kSkinWidth - kMarginLeft - kMenuButtonWidth;
constexpr int kMenuButtonTop = (kTitleHeight - kMenuButtonHeight) / 2;

// Under the knobs, the response curves over their grid, the decibel scale on the left and the frequency
// scale below; the graph's right edge lines up with the last knob's. Each scale reaches half a label
// beyond the graph at both ends, so that the labels at the ends are centred on the graph's edges.
constexpr int kCurvesGap = 16;
constexpr int kYScaleWidth = 40;
constexpr int kScaleOverhang = kLabelHeight / 2;
constexpr int kXScaleOverhang = 24;
constexpr int kGraphLeft = kMarginLeft + kYScaleWidth;
constexpr int kGraphTop = kValueTop + kLabelHeight + kCurvesGap;
constexpr int kGraphWidth = kSkinWidth - kMarginLeft - kGraphLeft;
constexpr int kGraphHeight = 128;
constexpr int kXScaleHeight = 16;
constexpr int kXScaleTop = kGraphTop + kGraphHeight + kScaleOverhang;
constexpr int kMarginBottom = 8;
constexpr int kSkinHeight = kXScaleTop + kXScaleHeight + kMarginBottom;

// The range the curves are drawn over: decibels up the graph, hertz along it on a logarithmic scale.
constexpr double kGraphMinimumDecibels = -40.0;
constexpr double kGraphMaximumDecibels = 40.0;
constexpr double kGraphMinimumHertz = 20.0;
constexpr double kGraphMaximumHertz = 22000.0;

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

// The rectangle of the value text under control `index`.
inline Zindel::Core::C2DRectangle ValueRectangle(int index)
{
    const Zindel::Core::C2DRectangle label = LabelRectangle(index);
    return Zindel::Core::C2DRectangle(label.x, kValueTop, label.width, label.height);
}

inline Zindel::Core::C2DRectangle MenuButtonRectangle()
{
    return Zindel::Core::C2DRectangle(kMenuButtonLeft, kMenuButtonTop, kMenuButtonWidth, kMenuButtonHeight);
}

inline Zindel::Core::C2DRectangle GraphRectangle()
{
    return Zindel::Core::C2DRectangle(kGraphLeft, kGraphTop, kGraphWidth, kGraphHeight);
}

// Each writes one PNG file; false when it cannot.
bool DrawBackground(const std::string& path);
bool DrawKnobStrip(const std::string& path);
// Two frames, off then on.
bool DrawButtonStrip(const std::string& path);
bool DrawMenuButton(const std::string& path);

} // namespace ZindelExt::DefaultSkin
