// A skin window with a knob over a parameter of the skin's model, dragged through the harness: one gesture
// that moves the parameter, and the new frame in the window's pixels.
#include "SkinWindowFixture.h"

#include "skin/ui/CGUISkinData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace Zindel::SkinEngine
{
namespace
{

using ZindelTesting::CSkinWindowTest;

using SkinKnobWindow = CSkinWindowTest;

constexpr int kKnobFrames = 11;
constexpr int kKnobFrameSide = 16;

// Frame f of the strip is filled with this colour.
uint32_t KnobFrameColor(int frame)
{
    return 0xFF000000u | static_cast<uint32_t>(0x10 * (frame + 1)) << 8 | 0x40u;
}

// Where the first pixel of the colour lies in the content area, or (-1, -1).
NSPoint Find(const ZindelTesting::CWindowHarness& harness, uint32_t color)
{
    const std::vector<uint32_t> pixels = harness.PixelsIn(NSRect{{0, 0}, {200, 150}});
    for (size_t i = 0; i < pixels.size(); ++i)
    {
        if (pixels[i] == color)
        {
            return NSPoint{double(i % 200), double(i / 200)};
        }
    }
    return NSPoint{-1, -1};
}

TEST_F(SkinKnobWindow, ADragOfThirtyPixelsMovesTheParameterByHalfItsRangeInOneGesture)
{
    std::vector<uint32_t> strip;
    for (int frame = 0; frame < kKnobFrames; ++frame)
    {
        strip.insert(strip.end(), kKnobFrameSide * kKnobFrameSide, KnobFrameColor(frame));
    }
    ASSERT_TRUE(ZindelTesting::WritePremultipliedPng(folder.Join("knob.png"), strip, kKnobFrameSide,
                                                     kKnobFrameSide * kKnobFrames));
    const std::string path = WriteSkin(
        R"(<MODEL><PARAM id="gain" min="-20" max="20" default="-20"/></MODEL>
           <IMAGE_PARAM_KNOB param_id="gain" image="knob.png" images_count="11"/>)",
        R"(width="100" height="80" background_color="#000000")");
    ASSERT_TRUE(Open(path));
    ASSERT_TRUE(harness->RunCycle());
    harness->DumpIfRequested("opened");
    TParam* gain = Param("gain");
    ASSERT_NE(gain, nullptr);
    const NSPoint corner = Find(*harness, KnobFrameColor(0));
    ASSERT_GE(corner.x, 0.0) << "the knob's first frame is not shown";

    ZindelTesting::CEventCount gestures(window->GetSkinData().GetBeginCaptureEvent());
    ZindelTesting::CEventCount paramGestures(gain->GetBeginCaptureEvent());
    const NSPoint centre{corner.x + kKnobFrameSide / 2, corner.y + kKnobFrameSide / 2};
    ASSERT_TRUE(harness->DragFromTo(centre, NSPoint{centre.x, centre.y - 30}, 3));
    EXPECT_FLOAT_EQ(gain->GetValue(), 0.0f);
    EXPECT_EQ(gestures.count, 1);
    EXPECT_EQ(paramGestures.count, 1);
    EXPECT_FALSE(window->GetSkinData().IsCaptured());

    ASSERT_TRUE(harness->RunCycle());
    harness->DumpIfRequested("dragged");
    EXPECT_EQ(harness->Pixel(centre), KnobFrameColor(5));
    EXPECT_EQ(harness->Pixel(corner), KnobFrameColor(5));
}

} // namespace
} // namespace Zindel::SkinEngine
