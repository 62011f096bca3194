// Tests of the drawers over image catalogs: one whole entry, one frame of a film strip, and the two-look bar.
#include "graphics/CMultiBitmapLinearDrawer.h"
#include "graphics/CMultiImageDrawer.h"
#include "graphics/CSimple2DRegion.h"
#include "support/DrawerTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

using namespace Zindel::Graphics;
using Zindel::Core::C2DPoint;
using Zindel::Core::C2DRectangle;
using Zindel::Core::C2DSize;
using Zindel::DataModel::GUIWidgets::CMultiBitmapLinearDrawer;
using ZindelTesting::CDrawerEvents;
using ZindelTesting::CDrawingTarget;
using ZindelTesting::MakeImage;
using ZindelTesting::MakeMask;
using ZindelTesting::TRectangleFields;

namespace
{

// Every pixel tells where in its image it comes from: blue is the column, green the row (both below 256).
uint32_t WherePixel(int x, int y)
{
    // Column in the lowest byte, row in the next, full alpha: (3, 7) gives 0xFF000703. Even (0, 0)
    // gives 0xFF000000, so it differs from an untouched pixel.
    return 0xFF000000u | static_cast<uint32_t>(y) << 8 | static_cast<uint32_t>(x);
}

std::unique_ptr<ISharedImage> MakeWhereImage(const C2DSize& size)
{
    return MakeImage(size, WherePixel);
}

// The number of target pixels in the rectangle that differ from where-pixels moved by the offset.
int WrongPixels(const CDrawingTarget& target, const C2DRectangle& area, const C2DPoint& offset)
{
    int wrong = 0;
    for (int y = area.y; y < area.y + area.height; ++y)
    {
        for (int x = area.x; x < area.x + area.width; ++x)
        {
            // The offset is where in the image target (0, 0) comes from. Frame 3 of a 160-high
            // strip gives (0, 120), so target (5, 5) must show image pixel (5, 125).
            wrong += target.Pixel(x, y) != WherePixel(x + offset.x, y + offset.y);
        }
    }
    return wrong;
}

TEST(MultiImageDrawer, DrawsTheChosenEntryAtItsOriginWithinTheRegion)
{
    std::unique_ptr<ISharedImage> small = MakeWhereImage(C2DSize(30, 10));
    std::unique_ptr<ISharedImage> tall = MakeWhereImage(C2DSize(10, 50));
    CMultiImageDrawer drawer;
    // Entry 1 stays empty.
    drawer.GetCatalog().SetCount(3);
    drawer.GetCatalog().SetImage(0, *small, nullptr);
    drawer.GetCatalog().SetImage(2, *tall, nullptr);
    drawer.FitSizeToImages();
    // Each dimension on its own, the empty entry counting 0 x 0.
    EXPECT_EQ(drawer.GetSize(), C2DSize(30, 50));

    CDrawingTarget whole(C2DSize(40, 60));
    drawer.Draw(whole.Surface(), nullptr);
    // Index 0 is the default, and only its 30 x 10 is painted, not the fitted 30 x 50.
    EXPECT_EQ(whole.PaintedBounds(), (TRectangleFields{0, 0, 30, 10}));
    EXPECT_EQ(WrongPixels(whole, C2DRectangle(0, 0, 30, 10), C2DPoint(0, 0)), 0);

    drawer.SetImageIndex(2);
    CDrawingTarget part(C2DSize(40, 60));
    const CSimple2DRegion region(C2DRectangle(2, 20, 30, 10));
    drawer.Draw(part.Surface(), &region);
    // The region (2, 20, 30, 10) is cut to the 10-wide image, leaving x 2 to 9: 8 columns over all
    // 10 rows.
    EXPECT_EQ(part.PaintedBounds(), (TRectangleFields{2, 20, 8, 10}));
    EXPECT_EQ(WrongPixels(part, C2DRectangle(2, 20, 8, 10), C2DPoint(0, 0)), 0);
}

TEST(MultiImageDrawer, MissingEntriesDrawAndHitNothing)
{
    std::unique_ptr<ISharedImage> image = MakeWhereImage(C2DSize(10, 10));
    CMultiImageDrawer drawer;
    // With an empty catalog, the largest size is 0 x 0.
    EXPECT_EQ(drawer.GetMaxImageSize(), C2DSize(0, 0));
    drawer.GetCatalog().SetCount(2);
    drawer.GetCatalog().SetImage(0, *image, nullptr);
    drawer.SetSize(C2DSize(10, 10));
    // 1 is an empty entry, 2 is one past the count, and the negative ones are out of range,
    // INT_MIN included.
    for (const int index : {1, 2, -1, std::numeric_limits<int>::min()})
    {
        SCOPED_TRACE(index);
        drawer.SetImageIndex(index);
        CDrawingTarget target(C2DSize(10, 10));
        drawer.Draw(target.Surface(), nullptr);
        EXPECT_EQ(target.PaintedBounds(), (TRectangleFields{0, 0, 0, 0}));
        EXPECT_FALSE(drawer.HitTest(C2DPoint(5, 5)));
        EXPECT_TRUE(drawer.IsTransparent());
    }
    drawer.SetImageIndex(0);
    EXPECT_TRUE(drawer.HitTest(C2DPoint(5, 5)));
    EXPECT_FALSE(drawer.IsTransparent());
}

TEST(MultiImageDrawer, AChangedIndexAsksOnceForTheWholeArea)
{
    CMultiImageDrawer drawer;
    drawer.SetSize(C2DSize(12, 7));
    CDrawerEvents events(drawer);
    drawer.SetImageIndex(0);
    // Index 0 is already current, so there is no redraw, even though the catalog has no entries.
    EXPECT_TRUE(events.redraws.empty());
    drawer.SetImageIndex(3);
    drawer.SetImageIndex(3);
    // Index 3 does not exist in the empty catalog, yet changing to it asks once for the whole 12 x
    // 7 area; the repeat asks for nothing.
    EXPECT_EQ(events.redraws, (std::vector<TRectangleFields>{{0, 0, 12, 7}}));
}

// A catalog of one strip of the size, whose pixels tell where in the strip they are.
struct SStrip
{
    // The strip is entry 0 of a one-entry catalog. Frames divide its height when vertical and its
    // width otherwise.
    SStrip(const C2DSize& size, int frames, bool vertical) : image(MakeWhereImage(size))
    {
        drawer.GetCatalog().SetCount(1);
        drawer.GetCatalog().SetImage(0, *image, nullptr);
        drawer.SetFrameCount(frames);
        drawer.SetVertical(vertical);
    }

    std::unique_ptr<ISharedImage> image;
    CMultiFilmStripDrawer drawer;
};

TEST(MultiFilmStripDrawer, ShowsTheCurrentFramesPartOfTheStrip)
{
    const struct
    {
        const char* name;
        C2DSize strip;
        bool vertical;
        int frame;
        C2DSize fitted;
        C2DPoint offset;
    } cases[] = {
        {"stacked, last of 4", C2DSize(40, 160), true, 3, C2DSize(40, 40), C2DPoint(0, 120)},
        {"side by side, third of 4", C2DSize(160, 40), false, 2, C2DSize(40, 40), C2DPoint(80, 0)},
        {"first frame", C2DSize(40, 160), true, 0, C2DSize(40, 40), C2DPoint(0, 0)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each frame is 160 / 4 = 40 long, so frame 3 starts at 120 and frame 2 of the
        // side-by-side strip at 80.
        SStrip strip(c.strip, 4, c.vertical);
        strip.drawer.SetFrame(c.frame);
        strip.drawer.FitSizeToFrame();
        EXPECT_EQ(strip.drawer.GetSize(), c.fitted);
        EXPECT_EQ(strip.drawer.GetFrameOffset(), c.offset);
        CDrawingTarget target(C2DSize(60, 60));
        strip.drawer.Draw(target.Surface(), nullptr);
        EXPECT_EQ(target.PaintedBounds(), (TRectangleFields{0, 0, c.fitted.width, c.fitted.height}));
        // Every fitted pixel must show the strip pixel moved by the frame's offset.
        EXPECT_EQ(WrongPixels(target, C2DRectangle(C2DPoint(0, 0), c.fitted), c.offset), 0);
    }
}

TEST(MultiFilmStripDrawer, FrameOffsetsTruncateAndBadFrameCountsCountAsOne)
{
    const struct
    {
        const char* name;
        C2DSize strip;
        bool vertical;
        int frames;
        int frame;
        C2DPoint offset;
        C2DSize fitted;
    } cases[] = {
        {"100 high, 3 frames, frame 1", C2DSize(8, 100), true, 3, 1, C2DPoint(0, 33), C2DSize(8, 33)},
        {"100 high, 3 frames, frame 2", C2DSize(8, 100), true, 3, 2, C2DPoint(0, 66), C2DSize(8, 33)},
        {"100 wide, 3 frames, frame 2", C2DSize(100, 8), false, 3, 2, C2DPoint(66, 0), C2DSize(33, 8)},
        {"0 frames", C2DSize(8, 100), true, 0, 1, C2DPoint(0, 100), C2DSize(8, 100)},
        {"-3 frames", C2DSize(100, 8), false, -3, 1, C2DPoint(100, 0), C2DSize(100, 8)},
        {"strip lower than one frame", C2DSize(8, 3), true, 4, 3, C2DPoint(0, 2), C2DSize(8, 0)},
        {"negative frame", C2DSize(8, 100), true, 4, -1, C2DPoint(0, -25), C2DSize(8, 25)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SStrip strip(c.strip, c.frames, c.vertical);
        // Whatever count was set, the drawer never reports fewer than one frame.
        EXPECT_GE(strip.drawer.GetFrameCount(), 1);
        strip.drawer.SetFrame(c.frame);
        // The offset is frame × length / frames, with the fraction dropped after multiplying: 2 ×
        // 100 / 3 = 66, and frame 3 of a 3-high strip in 4 frames gives 9 / 4 = 2, though each
        // frame fits as 3 / 4 = 0 high. Counts of 0 or -3 act as 1, so frame 1 starts at the full
        // length of 100.
        EXPECT_EQ(strip.drawer.GetFrameOffset(), c.offset);
        strip.drawer.FitSizeToFrame();
        EXPECT_EQ(strip.drawer.GetSize(), c.fitted);
    }
}

TEST(MultiFilmStripDrawer, FramesOutsideTheStripDrawAndHitNothing)
{
    // The frame past the end, before the start, and so far out that its offset leaves int.
    for (const int frame : {4, -1, std::numeric_limits<int>::max()})
    {
        SCOPED_TRACE(frame);
        // Frame 4 starts at 160, the strip's end, and frame -1 at -40, before its start.
        SStrip strip(C2DSize(40, 160), 4, true);
        strip.drawer.SetSize(C2DSize(40, 40));
        strip.drawer.SetFrame(frame);
        CDrawingTarget target(C2DSize(40, 40));
        strip.drawer.Draw(target.Surface(), nullptr);
        // None of them may draw or hit, even with a 40 x 40 size set.
        EXPECT_EQ(target.PaintedBounds(), (TRectangleFields{0, 0, 0, 0}));
        EXPECT_FALSE(strip.drawer.HitTest(C2DPoint(5, 5)));
    }
}

TEST(MultiFilmStripDrawer, HitTestsLookAtTheCurrentFrame)
{
    // Only the last frame of the strip's mask hits.
    SStrip strip(C2DSize(40, 160), 4, true);
    // The mask is white only on rows 120 to 159, the last frame.
    const std::unique_ptr<CDIBBitmap> mask = MakeMask(C2DSize(40, 160), C2DRectangle(0, 120, 40, 40));
    strip.drawer.GetCatalog().SetImage(0, *strip.image, mask.get());
    // Frame 0 is current, and the mask hits nowhere there.
    EXPECT_FALSE(strip.drawer.HitTest(C2DPoint(20, 20)));
    strip.drawer.SetFrame(3);
    EXPECT_TRUE(strip.drawer.HitTest(C2DPoint(20, 20)));
    // Row 45 of frame 3 lies past the frame's 40 rows and past the strip's 160.
    EXPECT_FALSE(strip.drawer.HitTest(C2DPoint(20, 45)));
}

TEST(MultiFilmStripDrawer, SwitchingBetweenEntriesOfOneImageAsksForNoRedraw)
{
    // Entries 0 and 1 share one image, 1 with a mask that hits nowhere; entry 2 has an image of its own.
    std::unique_ptr<ISharedImage> shared = MakeWhereImage(C2DSize(20, 20));
    std::unique_ptr<ISharedImage> other = MakeWhereImage(C2DSize(20, 20));
    const std::unique_ptr<CDIBBitmap> nowhere = MakeMask(C2DSize(20, 20), C2DRectangle(0, 0, 0, 0));
    CMultiFilmStripDrawer drawer;
    drawer.GetCatalog().SetCount(3);
    drawer.GetCatalog().SetImage(0, *shared, nullptr);
    drawer.GetCatalog().SetImage(1, *shared, nowhere.get());
    drawer.GetCatalog().SetImage(2, *other, nullptr);
    drawer.SetSize(C2DSize(20, 20));
    CDrawerEvents events(drawer);

    // Entry 1 shows the same image as entry 0, so there is no redraw, although its mask changes
    // the hit tests.
    drawer.SetImageIndex(1);
    EXPECT_TRUE(events.redraws.empty());
    EXPECT_EQ(drawer.GetImageIndex(), 1);
    EXPECT_FALSE(drawer.HitTest(C2DPoint(5, 5)));

    drawer.SetImageIndex(2);
    drawer.SetImageIndex(2);
    // Frame 0 is already current, so this adds no redraw.
    drawer.SetFrame(0);
    EXPECT_EQ(events.redraws, (std::vector<TRectangleFields>{{0, 0, 20, 20}}));
    // An empty entry shares no image with anything.
    drawer.SetImageIndex(-1);
    // Going from entry 2 to -1 adds the second redraw.
    EXPECT_EQ(events.redraws.size(), 2u);
}

// Two bars of images larger than the drawer, so that a part drawn beyond the bar shows. The empty look has
// red 0, the filled look red 255; both tell in blue and green where in the image a pixel comes from.
class MultiBitmapLinearDrawer : public ::testing::Test
{
protected:
    // Set only in the filled look. Where-pixels leave the red byte at 0, since every coordinate
    // stays below 256.
    static constexpr uint32_t kFilledRed = 0x00FF0000u;

    MultiBitmapLinearDrawer()
    {
        // The images are 140 wide, larger than the 100 the tests set as size, so anything drawn
        // past the bar shows in columns 100 to 139.
        const C2DSize size(140, 140);
        m_empty = MakeImage(size, WherePixel);
        m_filled = MakeImage(size, [](int x, int y) { return WherePixel(x, y) | kFilledRed; });
        // Each catalog holds one entry: the empty look in the first, the filled look in the
        // second.
        drawer.GetFirstCatalog().SetCount(1);
        drawer.GetSecondCatalog().SetCount(1);
        drawer.GetFirstCatalog().SetImage(0, *m_empty, nullptr);
        drawer.GetSecondCatalog().SetImage(0, *m_filled, nullptr);
    }

    // The pixels along the bar and past it, as runs: "F50E50-40" is 50 filled, 50 empty and 40 untouched
    // pixels. '?' is a pixel that shows another place of the image than its own.
    std::string Runs()
    {
        // The target is as big as the images, so every pixel the drawer could draw lands on it.
        CDrawingTarget target(C2DSize(140, 140));
        drawer.Draw(target.Surface(), nullptr);
        const bool horizontal = drawer.IsHorizontal();
        std::string runs;
        char last = 0;
        int count = 0;
        for (int i = 0; i < 140; ++i)
        {
            // Row 5 for a horizontal bar and column 5 for a vertical one; both cross the whole bar
            // and the 40 pixels past it.
            const int x = horizontal ? i : 5;
            const int y = horizontal ? 5 : i;
            const uint32_t pixel = target.Pixel(x, y);
            char kind = '?';
            if (pixel == 0)
            {
                kind = '-';
            }
            else if ((pixel & ~kFilledRed) == WherePixel(x, y))
            {
                // A pixel that matches its own where-pixel once red is masked off is 'F' if red is
                // set and 'E' if not; anything else stays '?'.
                kind = (pixel & kFilledRed) != 0 ? 'F' : 'E';
            }
            // When the kind changes, the previous run's letter and length are appended and
            // counting restarts. The last run is appended at the return, so the 140 pixels always
            // give at least one run.
            if (kind != last && count > 0)
            {
                runs += last + std::to_string(count);
                count = 0;
            }
            last = kind;
            ++count;
        }
        return runs + last + std::to_string(count);
    }

    CMultiBitmapLinearDrawer drawer;

private:
    std::unique_ptr<ISharedImage> m_empty;
    std::unique_ptr<ISharedImage> m_filled;
};

TEST_F(MultiBitmapLinearDrawer, FillsFromTheStartToThePositionAndNeverBeyondTheBar)
{
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const struct
    {
        const char* name;
        bool horizontal;
        bool reversed;
        float position;
        const char* runs;
    } cases[] = {
        // Horizontal: start margin, filled part, empty part, end margin, from the left.
        {"half", true, false, 0.5f, "F50E50-40"},
        {"full: the end margin fills", true, false, 1.0f, "F100-40"},
        {"empty: the start margin empties", true, false, 0.0f, "E100-40"},
        {"reversed half", true, true, 0.5f, "E50F50-40"},
        {"1.5 fills the bar but not the end margin", true, false, 1.5f, "F90E10-40"},
        {"below 0 fills only the start margin", true, false, -0.5f, "F10E90-40"},
        {"not a number draws empty", true, false, std::nanf(""), "E100-40"},
        {"infinite fills the bar", true, false, kInf, "F90E10-40"},
        {"minus infinite", true, false, -kInf, "F10E90-40"},
        // Vertical, from the top: end margin, empty part, filled part, start margin.
        {"vertical half", false, false, 0.5f, "E50F50-40"},
        {"vertical full", false, false, 1.0f, "F100-40"},
        {"vertical 1.5 stays below the end margin", false, false, 1.5f, "E10F90-40"},
        {"vertical not a number", false, false, std::nanf(""), "E100-40"},
    };
    // A 100 bar with 10-pixel margins leaves an 80-long movable part from 10 to 90, so 0.5 fills
    // 10 + 0.5 × 80 = 50 pixels.
    drawer.SetSize(C2DSize(100, 100));
    drawer.SetMarginBefore(10);
    drawer.SetMarginAfter(10);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        drawer.SetHorizontal(c.horizontal);
        drawer.SetReversed(c.reversed);
        drawer.SetPosition(c.position);
        // Only exactly 1 fills the end margin, and only exactly 0 empties the start margin. 1.5
        // and infinity stop at 90, -0.5 and minus infinity at 10, and not a number draws all
        // empty.
        EXPECT_EQ(Runs(), c.runs);
    }
}

TEST_F(MultiBitmapLinearDrawer, MarginsBeyondTheBarDrawNothingOutsideIt)
{
    const struct
    {
        int before;
        int after;
        const char* runs;
    } cases[] = {
        {60, 60, "F40E60-40"},
        {-20, 0, "F50E50-40"},
        {std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), "E100-40"},
    };
    // Margins that are too large, negative, or overflow int when added: whatever they are, pixels
    // 100 to 139 must stay untouched.
    drawer.SetHorizontal(true);
    drawer.SetSize(C2DSize(100, 100));
    drawer.SetPosition(0.5f);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.before);
        drawer.SetMarginBefore(c.before);
        drawer.SetMarginAfter(c.after);
        // -20 draws as no margin would, 0.5 of 100 filling 50; with INT_MAX margins, the whole bar
        // draws empty.
        EXPECT_EQ(Runs(), c.runs);
    }
}

TEST_F(MultiBitmapLinearDrawer, HitTestsTheLookOnThePointsSideOfThePosition)
{
    // Only the filled look hits.
    const std::unique_ptr<CDIBBitmap> nowhere = MakeMask(C2DSize(140, 140), C2DRectangle(0, 0, 0, 0));
    const std::unique_ptr<ISharedImage> image = MakeWhereImage(C2DSize(100, 100));
    // Both catalogs now show one 100 x 100 image, so only which look a point falls in decides the
    // answer.
    drawer.GetFirstCatalog().SetImage(0, *image, nowhere.get());
    drawer.GetSecondCatalog().SetImage(0, *image, nullptr);
    drawer.SetMarginBefore(30);
    drawer.SetReversed(true);
    const struct
    {
        bool horizontal;
        float position;
        C2DPoint point;
        bool hits;
    } cases[] = {
        {true, 0.3f, C2DPoint(29, 50), true},
        {true, 0.3f, C2DPoint(30, 50), false},
        {false, 0.3f, C2DPoint(50, 29), false},
        {false, 0.3f, C2DPoint(50, 30), true},
        {true, std::nanf(""), C2DPoint(0, 50), false},
        {true, std::numeric_limits<float>::infinity(), C2DPoint(99, 50), true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << c.horizontal << " " << c.position << " " << c.point.x << "," << c.point.y);
        drawer.SetHorizontal(c.horizontal);
        drawer.SetPosition(c.position);
        // Reversed, at 0.3, x 29 falls on the filled side and x 30 on the empty side, while a
        // vertical bar is filled from y 30 on. Not a number counts as empty, and infinity as
        // filled up to x 99.
        EXPECT_EQ(drawer.HitTest(c.point), c.hits);
    }
}

TEST_F(MultiBitmapLinearDrawer, SettersAskForARedrawOnlyOnAChange)
{
    drawer.SetSize(C2DSize(100, 20));
    CDrawerEvents events(drawer);
    // By the rule this test checks, none of these may ask for a redraw, as each repeats a value
    // the drawer already holds.
    drawer.SetPosition(0.0f);
    drawer.SetHorizontal(false);
    drawer.SetReversed(false);
    drawer.SetImageIndex(0);
    drawer.SetMarginBefore(0);
    drawer.SetMarginAfter(0);
    EXPECT_TRUE(events.redraws.empty());

    drawer.SetPosition(1.5f);
    drawer.SetPosition(1.5f);
    // The position is kept as set, not clamped to 1.
    EXPECT_EQ(drawer.GetPosition(), 1.5f);
    drawer.SetPosition(std::nanf(""));
    // The second NaN counts as no change, though NaN != NaN. The first 1.5, the first NaN and the
    // margin change make 3 redraws, the last of them the whole 100 x 20 area.
    drawer.SetPosition(std::nanf(""));
    drawer.SetMarginAfter(4);
    EXPECT_EQ(events.redraws.size(), 3u);
    EXPECT_EQ(events.redraws.back(), (TRectangleFields{0, 0, 100, 20}));
}

TEST_F(MultiBitmapLinearDrawer, FitsBothCatalogsAndIsTransparentWhenEitherLookIs)
{
    const std::unique_ptr<ISharedImage> wide = MakeWhereImage(C2DSize(200, 10));
    drawer.GetSecondCatalog().SetCount(2);
    drawer.GetSecondCatalog().SetImage(1, *wide, nullptr);
    drawer.FitSizeToImages();
    // Width 200 comes from entry 1 of the second catalog, height 140 from the 140 x 140 looks:
    // each dimension is the largest across both catalogs.
    EXPECT_EQ(drawer.GetSize(), C2DSize(200, 140));

    EXPECT_FALSE(drawer.IsTransparent());
    drawer.GetFirstCatalog().SetAlphaImage(0, *wide, nullptr, 255);
    // Either look being transparent makes the whole drawer transparent.
    EXPECT_TRUE(drawer.IsTransparent());
    // Entry 1 is missing from the first catalog.
    drawer.GetFirstCatalog().SetImage(0, *wide, nullptr);
    drawer.SetImageIndex(1);
    // At index 1 the first catalog has no entry, and a missing entry counts as transparent, as in
    // the catalog tests.
    EXPECT_TRUE(drawer.IsTransparent());
}

} // namespace
