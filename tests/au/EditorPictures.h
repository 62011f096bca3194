// Reading the default skin's controls back from a picture of the editor: which frame of its strip each
// control shows, compared pixel by pixel with the strips the component's data folder holds.
#pragma once

#include "EffectHostSupport.h"
#include "components/skin/SkinImages.h"
#include "graphics/QuartzUtilities.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace EffectTests
{

namespace Skin = ZindelExt::DefaultSkin;

// A PNG file's pixels as premultiplied 0xAARRGGBB words, rows top first.
struct SPixels
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> words;

    uint32_t At(int x, int y) const { return words[static_cast<size_t>(y) * width + x]; }
};

inline SPixels LoadPixels(const std::string& path)
{
    SPixels pixels;
    CGImageRef image = Zindel::Graphics::LoadImageFile(path.c_str());
    if (image == nullptr)
    {
        ADD_FAILURE() << "cannot read " << path;
        return pixels;
    }
    const Zindel::Core::C2DSize size = Zindel::Graphics::GetImageSize(image);
    CGContextRef context = Zindel::Graphics::CreateBitmapContext(size, 32);
    CGContextDrawImage(context, CGRectMake(0, 0, size.width, size.height), image);
    pixels.width = static_cast<int>(size.width);
    pixels.height = static_cast<int>(size.height);
    const auto* data = static_cast<const uint32_t*>(Zindel::Graphics::GetBitmapContextData(context));
    pixels.words.assign(data, data + static_cast<size_t>(pixels.width) * pixels.height);
    Zindel::Graphics::DestroyBitmapContext(context);
    Zindel::Graphics::ReleaseNativeObject(image);
    return pixels;
}

// The row of the whole chain's response curve in column `x` of the graph, to a fraction of a pixel: the
// centre of the pixels drawn near the text colour, weighted by how light they are (the grid and the
// sections' curves all have a channel darker than the threshold; an anti-aliased line between two rows
// lights both half), -1 when there is none.
inline double CurveRowAt(const SPixels& picture, int x)
{
    constexpr int kThreshold = 100;
    const Zindel::Core::C2DRectangle graph = Skin::GraphRectangle();
    double weights = 0;
    double rows = 0;
    for (int y = graph.y; y < graph.y + graph.height; ++y)
    {
        const uint32_t pixel = picture.At(x, y);
        const int darkest =
            static_cast<int>(std::min({(pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF}));
        if (darkest > kThreshold)
        {
            weights += darkest - kThreshold;
            rows += (darkest - kThreshold) * static_cast<double>(y);
        }
    }
    return weights > 0 ? rows / weights : -1.0;
}

// The default skin's folder in the data folder of the component at `componentPath`.
inline std::string SkinFolder(const std::string& componentPath = kStereoPath)
{
    const std::filesystem::path component(componentPath);
    return component.parent_path().string() + "/" + component.stem().string() + " data/Skins/";
}

// Channel by channel, how far control `index` of the editor's picture is from `frame` of its strip drawn
// over the panel.
inline double Distance(const SPixels& editor, const SPixels& panel, const SPixels& strip, int index,
                       int frame)
{
    const Zindel::Core::C2DRectangle rectangle = Skin::KnobRectangle(index);
    const int left = rectangle.x;
    const int top = rectangle.y;
    double sum = 0;
    for (int y = 0; y < Skin::kKnobSize; ++y)
    {
        for (int x = 0; x < Skin::kKnobSize; ++x)
        {
            const uint32_t over = strip.At(x, frame * Skin::kKnobSize + y);
            const uint32_t under = panel.At(left + x, top + y);
            const uint32_t shown = editor.At(left + x, top + y);
            const double alpha = (over >> 24) / 255.0;
            for (const int shift : {0, 8, 16})
            {
                const double expected = ((over >> shift) & 0xFF) + (1.0 - alpha) * ((under >> shift) & 0xFF);
                sum += std::abs(expected - ((shown >> shift) & 0xFF));
            }
        }
    }
    return sum / (Skin::kKnobSize * Skin::kKnobSize * 3);
}

// The strip frame that control `index` shows: the closest one of `frames`, and how close it is.
inline std::pair<int, double> ShownFrame(const SPixels& editor, const SPixels& panel, const SPixels& strip,
                                         int index, int frames)
{
    std::pair<int, double> best{-1, std::numeric_limits<double>::max()};
    for (int frame = 0; frame < frames; ++frame)
    {
        const double distance = Distance(editor, panel, strip, index, frame);
        if (distance < best.second)
        {
            best = {frame, distance};
        }
    }
    return best;
}

// The line "halvex-host gui" prints for an editor of the default skin's size.
inline std::string DefaultEditorLine()
{
    return "editor     " + std::to_string(Skin::kSkinWidth) + " x " + std::to_string(Skin::kSkinHeight) +
           "\n";
}

// The knob frame of a value in a range.
inline int FrameOf(double value, double minimum, double maximum)
{
    return static_cast<int>(std::lround((value - minimum) / (maximum - minimum) * (Skin::kKnobFrames - 1)));
}

// The knob frame of a value on a logarithmic knob over a range.
inline int FrameOfLog(double value, double minimum, double maximum)
{
    return static_cast<int>(
        std::lround(std::log(value / minimum) / std::log(maximum / minimum) * (Skin::kKnobFrames - 1)));
}

// For each control, the frame it shows in the picture `png`: the Bypass button's of its two, each knob's
// of its strip.
inline std::vector<int> ShownFrames(const std::string& png, const std::string& componentPath = kStereoPath)
{
    const SPixels editor = LoadPixels(png);
    const SPixels panel = LoadPixels(SkinFolder(componentPath) + "background.png");
    const SPixels knob = LoadPixels(SkinFolder(componentPath) + "knob.png");
    const SPixels button = LoadPixels(SkinFolder(componentPath) + "bypass.png");
    std::vector<int> frames;
    if (editor.width != Skin::kSkinWidth || editor.height != Skin::kSkinHeight ||
        panel.width != Skin::kSkinWidth || knob.height != Skin::kKnobSize * Skin::kKnobFrames ||
        button.height != Skin::kKnobSize * Skin::kButtonFrames)
    {
        ADD_FAILURE() << "unexpected picture sizes: editor " << editor.width << " x " << editor.height;
        return frames;
    }
    for (int index = 0; index < Skin::kKnobCount; ++index)
    {
        const auto [frame, distance] = index == 0
                                           ? ShownFrame(editor, panel, button, index, Skin::kButtonFrames)
                                           : ShownFrame(editor, panel, knob, index, Skin::kKnobFrames);
        // A frame drawn where the skin says, up to the rounding of the blending.
        EXPECT_LT(distance, 2.0) << "control " << index;
        frames.push_back(frame);
    }
    return frames;
}

} // namespace EffectTests
