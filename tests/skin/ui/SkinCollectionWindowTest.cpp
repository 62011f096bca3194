// Collections in an open skin window: knobs that come and go with a count written through a model link,
// bound to their items' parameters and brought back by a saved state, and the native widgets of items that
// go before the skin's widgets are created.
#include "SkinWindowFixture.h"

#include "datamodel/collections/ICollection.h"
#include "skin/ui/CGUISkinData.h"
#include "support/ObjCMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Zindel::SkinEngine
{
namespace
{

using ZindelTesting::CSkinWindowTest;

class SkinCollectionWindow : public CSkinWindowTest
{
protected:
    // The window's messages, one a line, for a failed load.
    std::string Log()
    {
        std::string text;
        for (const auto& message : window->GetLog().GetMessages())
        {
            text += std::string(message.text.GetCString()) + "\n";
        }
        for (size_t i = 0; i < ZindelAppKitShownAlertCount(); ++i)
        {
            ZindelAppKitShownAlert alert{};
            if (ZindelAppKitGetShownAlert(i, &alert))
            {
                text += std::string("alert: ") + alert.informativeText + "\n";
            }
        }
        return text;
    }
};

constexpr int kFrames = 11;
constexpr int kFrameSide = 16;
constexpr int kWidth = 200;
constexpr int kHeight = 150;

uint32_t FrameColor(int frame)
{
    return 0xFF000000u | static_cast<uint32_t>(0x10 * (frame + 1)) << 8 | 0x40u;
}

// The frame a pixel of the strip shows, or -1 for any other colour.
int FrameOf(uint32_t color)
{
    for (int frame = 0; frame < kFrames; ++frame)
    {
        if (FrameColor(frame) == color)
        {
            return frame;
        }
    }
    return -1;
}

struct CShownKnob
{
    NSPoint corner;
    int frame;
};

// The knobs on screen from left to right: squares of a frame colour, found by their first pixel.
std::vector<CShownKnob> ShownKnobs(const ZindelTesting::CWindowHarness& harness)
{
    const std::vector<uint32_t> pixels = harness.PixelsIn(NSRect{{0, 0}, {kWidth, kHeight}});
    const auto frameAt = [&pixels](int x, int y)
    { return x < 0 || y < 0 ? -1 : FrameOf(pixels[static_cast<size_t>(y * kWidth + x)]); };
    std::vector<CShownKnob> knobs;
    for (int y = 0; y < kHeight; ++y)
    {
        for (int x = 0; x < kWidth; ++x)
        {
            const int frame = frameAt(x, y);
            if (frame >= 0 && frameAt(x - 1, y) < 0 && frameAt(x, y - 1) < 0)
            {
                knobs.push_back(CShownKnob{NSPoint{double(x), double(y)}, frame});
            }
        }
    }
    std::sort(knobs.begin(), knobs.end(),
              [](const CShownKnob& a, const CShownKnob& b) { return a.corner.x < b.corner.x; });
    return knobs;
}

std::vector<int> Frames(const std::vector<CShownKnob>& knobs)
{
    std::vector<int> frames;
    for (const CShownKnob& knob : knobs)
    {
        frames.push_back(knob.frame);
    }
    return frames;
}

// A row of knobs, one per item, each in a cell wider than the knob so that neighbours never touch; the
// count follows "n" through a link.
const char* const kKnobRow = R"(<MODEL>
    <PARAM id="n" min="0" max="8" default="1" persistent="true"/>
    <PARAM_LINK from="n" to="knobs.count"/>
  </MODEL>
  <ROW><COLLECTION id="knobs" item_name="k" count="1" max_count="8" persistent="true">
    <MODEL><PARAM id="$k$.gain" min="-20" max="20" default="-20" persistent="true"/></MODEL>
    <CELL width="24"><IMAGE_PARAM_KNOB param_id="$k$.gain" image="knob.png" images_count="11"/></CELL>
  </COLLECTION></ROW>)";

TEST_F(SkinCollectionWindow, KnobsFollowALinkedCountBindToTheirItemsAndComeBackWithTheState)
{
    std::vector<uint32_t> strip;
    for (int frame = 0; frame < kFrames; ++frame)
    {
        strip.insert(strip.end(), kFrameSide * kFrameSide, FrameColor(frame));
    }
    ASSERT_TRUE(ZindelTesting::WritePremultipliedPng(folder.Join("knob.png"), strip, kFrameSide,
                                                     kFrameSide * kFrames));
    const std::string path = WriteSkin(kKnobRow, R"(width="200" height="80" background_color="#000000")");
    ASSERT_TRUE(Open(path)) << Log();
    ASSERT_TRUE(harness->RunCycle());
    EXPECT_EQ(Frames(ShownKnobs(*harness)), (std::vector<int>{0}));

    TParam* n = Param("n");
    ASSERT_NE(n, nullptr);
    n->SetValue(3);
    ASSERT_TRUE(harness->RunCycle());
    harness->DumpIfRequested("three");
    std::vector<CShownKnob> knobs = ShownKnobs(*harness);
    ASSERT_EQ(Frames(knobs), (std::vector<int>{0, 0, 0}));

    // A drag on the third knob moves the third item's parameter only.
    const NSPoint centre{knobs[2].corner.x + kFrameSide / 2, knobs[2].corner.y + kFrameSide / 2};
    ASSERT_TRUE(harness->DragFromTo(centre, NSPoint{centre.x, centre.y - 30}, 3));
    ASSERT_NE(Param("knobs[2].gain"), nullptr);
    EXPECT_FLOAT_EQ(Param("knobs[2].gain")->GetValue(), 0.0f);
    EXPECT_FLOAT_EQ(Param("knobs[0].gain")->GetValue(), -20.0f);
    EXPECT_FLOAT_EQ(Param("knobs[1].gain")->GetValue(), -20.0f);
    ASSERT_TRUE(harness->RunCycle());
    EXPECT_EQ(Frames(ShownKnobs(*harness)), (std::vector<int>{0, 0, 5}));

    // Shrinking drops the item and its parameter; growing again builds it afresh.
    n->SetValue(2);
    ASSERT_TRUE(harness->RunCycle());
    EXPECT_EQ(Frames(ShownKnobs(*harness)), (std::vector<int>{0, 0}));
    EXPECT_EQ(Param("knobs[2].gain"), nullptr);
    n->SetValue(3);
    ASSERT_NE(Param("knobs[2].gain"), nullptr);
    EXPECT_FLOAT_EQ(Param("knobs[2].gain")->GetValue(), -20.0f);
    // A value written to the new item's parameter shows on its knob: 8 is 70% of the range.
    Param("knobs[2].gain")->SetValue(8);
    ASSERT_TRUE(harness->RunCycle());
    EXPECT_EQ(Frames(ShownKnobs(*harness)), (std::vector<int>{0, 0, 7}));

    // Reopening links "n" again, then the saved state brings the count back before the items' values.
    window->DestroySystemObject();
    ASSERT_TRUE(Open(path));
    ASSERT_TRUE(harness->RunCycle());
    harness->DumpIfRequested("reopened");
    ASSERT_NE(Param("knobs.count"), nullptr);
    EXPECT_FLOAT_EQ(Param("knobs.count")->GetValue(), 3.0f);
    ASSERT_NE(Param("knobs[2].gain"), nullptr);
    EXPECT_FLOAT_EQ(Param("knobs[2].gain")->GetValue(), 8.0f);
    EXPECT_EQ(Frames(ShownKnobs(*harness)), (std::vector<int>{0, 0, 7}));
}

// Every view below the view, at any depth.
int CountDescendants(id view)
{
    const id subviews = ZindelTesting::Send<id>(view, "subviews");
    const auto count = ZindelTesting::Send<NSUInteger>(subviews, "count");
    int total = 0;
    for (NSUInteger i = 0; i < count; ++i)
    {
        total += 1 + CountDescendants(ZindelTesting::Send<id>(subviews, "objectAtIndex:", i));
    }
    return total;
}

TEST_F(SkinCollectionWindow, NativeWidgetsOfItemsGoneBeforeTheBuildAreNeverCreated)
{
    // The link runs after the count is set, so the second and third items are destroyed while their
    // native widgets still wait for the skin's build: only the first item's widget may be created.
    struct SCase
    {
        const char* what;
        const char* model;
        const char* count;
    } const cases[] = {
        {"one item", "", "1"},
        {"three items linked down to one", R"(<PARAM id="n" min="0" max="3" default="1"/>
            <PARAM_LINK from="n" to="c.count"/>)",
         "3"},
    };
    std::vector<int> views;
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string path = WriteSkin(
            std::string("<MODEL>") + c.model + R"(</MODEL><COLUMN><COLLECTION id="c" count=")" + c.count +
            R"("><GRID system_widget="true" width="10" height="10"/></COLLECTION></COLUMN>)");
        ASSERT_TRUE(Open(path));
        ASSERT_TRUE(harness->RunCycle());
        const auto* collection =
            GetTypedObject<DataModel::IConstCollection>(Model().GetObjectsDictionary(), "c", false);
        ASSERT_NE(collection, nullptr);
        EXPECT_EQ(collection->GetCount(), 1);
        views.push_back(CountDescendants(harness->ContentView()));
        window->DestroySystemObject();
    }
    EXPECT_EQ(views[0], views[1]);
    EXPECT_GT(views[0], 0);
}

} // namespace
} // namespace Zindel::SkinEngine
