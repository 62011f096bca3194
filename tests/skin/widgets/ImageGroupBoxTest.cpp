// Tests of the image group box: where each of the nine parts lands for a size, what a late image changes,
// when the box is opaque, what its pixels hit, and the widget around the drawer.
#include "skin/widgets/CGUIImageGroupBox.h"
#include "skin/widgets/CImageGroupBoxGraphics.h"

#include "support/DrawerTestSupport.h"
#include "support/FakeLightHost.h"

#include "graphics/CSimple2DRegion.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace ZindelTesting;
using Zindel::Core::C2DPoint;
using Zindel::Core::C2DRectangle;
using Zindel::Core::C2DSize;
using Zindel::DataModel::GUIWidgets::CGUIImageGroupBox;
using Zindel::DataModel::GUIWidgets::CImageGroupBoxGraphics;
using Zindel::Graphics::ISharedImage;

namespace
{

// The part count comes from the drawer class, and every array below is sized by it. The case
// tables list nine entries per array, and the centre is index 8.
constexpr int kParts = CImageGroupBoxGraphics::kPartsCount;

// Sets the high byte and puts part + 1 into bits 4 to 7. Part 0 gives 0xFF000010 and part 8 gives
// 0xFF000090, so every part differs and none is 0. ExpectedPixel uses 0 for pixels that nothing
// should paint.
uint32_t BaseColor(int part)
{
    return 0xFF000000u | static_cast<uint32_t>(part + 1) << 4;
}

// Each image's top-left pixel is marked, so the pixels show where every copy of a tile starts.
uint32_t MarkerColor(int part)
{
    // Bits 16 to 23 are never set by BaseColor, so a marker can never equal any part's base
    // colour.
    return BaseColor(part) | 0x00FF0000u;
}

// Only an image's own (0, 0) carries the marker. Once an image is tiled, each tile's origin shows
// it, so a tile that starts one pixel off gives wrong pixels all along its edge.
uint32_t PartPixel(int part, int x, int y)
{
    return x == 0 && y == 0 ? MarkerColor(part) : BaseColor(part);
}

// Nine marked images of the given sizes (an empty size leaves the part without an image), kept alive
// for the drawer.
class CNineImages
{
public:
    // Each image is painted through a lambda that captures i by value, so it carries its own
    // part's colours. Each image goes to the box with a null mask. The box only gets a reference,
    // so `images` must stay alive while the box draws.
    void SetOn(CImageGroupBoxGraphics& box, const std::array<C2DSize, kParts>& sizes)
    {
        for (int i = 0; i < kParts; ++i)
        {
            // A zero or negative side skips the part entirely, so it keeps no image. The hit test
            // uses this to leave the centre empty.
            if (sizes[i].width > 0 && sizes[i].height > 0)
            {
                images[i] = MakeImage(sizes[i], [i](int x, int y) { return PartPixel(i, x, y); });
                box.SetImage(i, *images[i], nullptr);
            }
        }
    }

    // Slots for skipped parts stay null.
    std::array<std::unique_ptr<ISharedImage>, kParts> images;
};

// For example, AllOfSize(10) gives nine 10 x 10 images, so every corner is 10 x 10 and every edge
// is 10 thick.
std::array<C2DSize, kParts> AllOfSize(int side)
{
    std::array<C2DSize, kParts> sizes;
    sizes.fill(C2DSize(side, side));
    return sizes;
}

// What the box must show at a point: the last part in drawing order whose rectangle holds the point, its
// image anchored on the rectangle's top-left corner and repeated from there; 0 outside every rectangle
// and outside the repainted area.
uint32_t ExpectedPixel(const std::array<TRectangleFields, kParts>& rectangles,
                       const std::array<C2DSize, kParts>& sizes, const TRectangleFields& area, int x, int y)
{
    // Fields are read as x, y, width, height. The area check comes first, so a pixel outside the
    // repainted region is expected to be 0 even if some part's rectangle covers it.
    if (x < area[0] || y < area[1] || x >= area[0] + area[2] || y >= area[1] + area[3])
    {
        return 0;
    }
    // Walking from the highest index down finds the part drawn last. Overlapping rectangles
    // therefore resolve with the higher index on top, as in the 15 x 15 case.
    for (int i = kParts - 1; i >= 0; --i)
    {
        const TRectangleFields& r = rectangles[i];
        // The bounds are half-open, so a rectangle of zero width or height holds no point and an
        // empty edge never wins.
        if (x >= r[0] && y >= r[1] && x < r[0] + r[2] && y < r[1] + r[3])
        {
            // The offset from the rectangle's corner, taken modulo the image size, gives the
            // tile-local pixel. For the top edge at x = 10 in the first case, x = 25 maps to 5,
            // and x = 20 maps to 0, which shows a marker.
            return PartPixel(i, (x - r[0]) % sizes[i].width, (y - r[1]) % sizes[i].height);
        }
    }
    return 0;
}

TEST(ImageGroupBox, EachPartFillsItsOwnRectangleWithTilesAnchoredOnItsCorner)
{
    // Parts 0 to 3 are the corners, 4 to 7 the edges and 8 the centre. In the second case each
    // edge runs between the corners' sizes and is as thick as its own image. The top edge spans x
    // 10 to 88 at height 6. The centre spans x 4 to 100 - 8 = 92 and y 6 to 60 - 5 = 55, giving
    // {4, 6, 88, 49}.
    const std::array<C2DSize, kParts> ownThickness = {C2DSize(10, 10), C2DSize(12, 8), C2DSize(6, 11),
                                                      C2DSize(9, 7),   C2DSize(7, 6),  C2DSize(4, 9),
                                                      C2DSize(8, 3),   C2DSize(5, 5),  C2DSize(3, 3)};
    // The four 10 x 10 corners of a 100 x 60 box, in index order: top-left, top-right,
    // bottom-left, bottom-right.
    const TRectangleFields corners10[4] = {
        {0, 0, 10, 10}, {90, 0, 10, 10}, {0, 50, 10, 10}, {90, 50, 10, 10}};

    // Rectangles are given by index: 0 to 3 are the corners, 4 the top edge, 5 the left, 6 the
    // right, 7 the bottom and 8 the centre. In the 15 x 15 case the corners overlap by 5 pixels.
    // Each edge's far end falls before its start and comes out with zero width or height.
    const struct
    {
        const char* name;
        C2DSize box;
        std::array<C2DSize, kParts> sizes;
        // The part rectangles, by index.
        std::array<TRectangleFields, kParts> rectangles;
        // The region passed to Draw; none draws the whole box.
        std::optional<TRectangleFields> region;
    } cases[] = {
        {"all parts 10 in 100 x 60",
         C2DSize(100, 60),
         AllOfSize(10),
         {corners10[0], corners10[1], corners10[2], corners10[3], TRectangleFields{10, 0, 80, 10},
          TRectangleFields{0, 10, 10, 40}, TRectangleFields{90, 10, 10, 40}, TRectangleFields{10, 50, 80, 10},
          TRectangleFields{10, 10, 80, 40}},
         std::nullopt},
        {"corners of their own sizes, edges and centre placed by the edges' own thickness",
         C2DSize(100, 60),
         ownThickness,
         {TRectangleFields{0, 0, 10, 10}, TRectangleFields{88, 0, 12, 8}, TRectangleFields{0, 49, 6, 11},
          TRectangleFields{91, 53, 9, 7}, TRectangleFields{10, 0, 78, 6}, TRectangleFields{0, 10, 4, 39},
          TRectangleFields{92, 8, 8, 45}, TRectangleFields{6, 55, 85, 5}, TRectangleFields{4, 6, 88, 49}},
         std::nullopt},
        {"a box smaller than its corners: empty edges, corners over one another in index order",
         C2DSize(15, 15),
         AllOfSize(10),
         {TRectangleFields{0, 0, 10, 10}, TRectangleFields{5, 0, 10, 10}, TRectangleFields{0, 5, 10, 10},
          TRectangleFields{5, 5, 10, 10}, TRectangleFields{10, 0, 0, 10}, TRectangleFields{0, 10, 10, 0},
          TRectangleFields{5, 10, 10, 0}, TRectangleFields{10, 5, 0, 10}, TRectangleFields{10, 10, 0, 0}},
         std::nullopt},
        {"a region repaints only its part of the box",
         C2DSize(100, 60),
         AllOfSize(10),
         {corners10[0], corners10[1], corners10[2], corners10[3], TRectangleFields{10, 0, 80, 10},
          TRectangleFields{0, 10, 10, 40}, TRectangleFields{90, 10, 10, 40}, TRectangleFields{10, 50, 80, 10},
          TRectangleFields{10, 10, 80, 40}},
         TRectangleFields{5, 7, 30, 50}},
    };
    // Each case uses a fresh box and a fresh image set, so nothing carries over between cases.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CImageGroupBoxGraphics box;
        CNineImages images;
        images.SetOn(box, c.sizes);
        // The size is set after the images because layout is worked out at SetSize. The late-image
        // test shows that images set afterwards are not laid out.
        box.SetSize(c.box);
        // An ASSERT failing here ends the whole test, not just this case, since every expected
        // pixel depends on the box size.
        ASSERT_EQ(TRectangleFields({0, 0, c.box.width, c.box.height}),
                  Fields(C2DRectangle(C2DPoint(0, 0), box.GetSize())));

        // Room beyond the box shows anything drawn outside it.
        CDrawingTarget target(C2DSize(c.box.width + 20, c.box.height + 20));
        // The unique_ptr keeps the region alive across Draw. It stays null when the case has no
        // region, so Draw gets nullptr.
        std::unique_ptr<Zindel::Graphics::CSimple2DRegion> region;
        if (c.region)
        {
            const TRectangleFields& r = *c.region;
            region =
                std::make_unique<Zindel::Graphics::CSimple2DRegion>(C2DRectangle(r[0], r[1], r[2], r[3]));
        }
        box.Draw(target.Surface(), region.get());

        // In the region case the area is {5, 7, 30, 50}. Pixel (4, 7) lies inside corner 0 but is
        // still expected to be 0.
        const TRectangleFields area =
            c.region ? *c.region : TRectangleFields{0, 0, c.box.width, c.box.height};
        // Every mismatch is counted, but only the first five are printed. The final EXPECT_EQ
        // still fails on the total.
        int wrong = 0;
        // The scan runs 20 pixels past the box on both axes, so anything painted outside the box
        // shows as a mismatch there.
        for (int y = 0; y < c.box.height + 20; ++y)
        {
            for (int x = 0; x < c.box.width + 20; ++x)
            {
                const uint32_t expected = ExpectedPixel(c.rectangles, c.sizes, area, x, y);
                if (target.Pixel(x, y) != expected && ++wrong <= 5)
                {
                    ADD_FAILURE() << "at (" << x << ", " << y << ") " << std::hex << target.Pixel(x, y)
                                  << " instead of " << expected;
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(ImageGroupBox, BoxesOfNoSizeDrawNothing)
{
    // Both a zero size and a negative side count as no size.
    for (const C2DSize size : {C2DSize(0, 0), C2DSize(-5, 40), C2DSize(40, -5)})
    {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        CImageGroupBoxGraphics box;
        CNineImages images;
        images.SetOn(box, AllOfSize(10));
        box.SetSize(size);
        CDrawingTarget target(C2DSize(60, 60));
        box.Draw(target.Surface(), nullptr);
        // An all-zero rectangle from PaintedBounds means no pixel was touched.
        EXPECT_EQ(target.PaintedBounds(), (TRectangleFields{0, 0, 0, 0}));
        // The origin would be covered by corner 0 at any real size, so a miss here comes from the
        // size alone.
        EXPECT_FALSE(box.HitTest(C2DPoint(0, 0)));
    }
}

TEST(ImageGroupBox, AnImageSetAfterTheSizeRedrawsTheWholeBoxButShowsOnlyAfterTheNextSize)
{
    CImageGroupBoxGraphics box;
    // The size is set before any image, so layout gives every part no area.
    box.SetSize(C2DSize(100, 60));
    // Events are recorded from here on, so the SetSize above is not counted.
    CDrawerEvents events(box);
    const auto corner = MakeImage(C2DSize(10, 10), [](int x, int y) { return PartPixel(0, x, y); });
    const auto edge = MakeImage(C2DSize(10, 10), [](int x, int y) { return PartPixel(4, x, y); });

    box.SetImage(0, *corner, nullptr);
    box.SetAlphaImage(4, *edge, nullptr, 128);
    // Each image call asks for one redraw of the whole box, whatever part it touched.
    EXPECT_EQ(events.redraws, (std::vector<TRectangleFields>{{0, 0, 100, 60}, {0, 0, 100, 60}}));
    {
        CDrawingTarget target(C2DSize(100, 60));
        box.Draw(target.Surface(), nullptr);
        EXPECT_EQ(target.PaintedBounds(), (TRectangleFields{0, 0, 0, 0})) << "the parts still have no area";
    }

    // The same size again lays the parts out for their new images.
    box.SetSize(C2DSize(100, 60));
    // Setting the same size reports no size change, yet it still lays the parts out again.
    EXPECT_EQ(events.sizeChanges, 0);
    CDrawingTarget target(C2DSize(100, 60));
    box.Draw(target.Surface(), nullptr);
    // The marker at the origin shows corner 0's first tile starting exactly at the box corner.
    EXPECT_EQ(target.Pixel(0, 0), MarkerColor(0));
    EXPECT_EQ(target.PaintedBounds(), (TRectangleFields{0, 0, 100, 10}))
        << "the corner, then the top edge to the right end, as there is no top-right corner";
    // (50, 5) lies inside the top edge, which was set through SetAlphaImage at 128 and still
    // paints there.
    EXPECT_NE(target.Pixel(50, 5), 0u);
}

TEST(ImageGroupBox, IsOpaqueOnlyWhenEveryPartOrTheCentreAloneHasAnOpaqueImage)
{
    // One image serves every part. The cases where it is used alone at full strength report not
    // transparent.
    const auto image = MakeImage(C2DSize(4, 4), [](int, int) { return 0xFF336699u; });
    const struct
    {
        const char* name;
        std::vector<int> parts;
        // A part drawn at an opacity, or -1.
        int translucent;
        bool transparent;
    } cases[] = {
        {"no image", {}, -1, true},
        {"all nine", {0, 1, 2, 3, 4, 5, 6, 7, 8}, -1, false},
        {"all nine, one at an opacity", {0, 1, 2, 3, 4, 5, 6, 7, 8}, 6, true},
        {"the centre alone", {8}, -1, false},
        {"the centre alone at an opacity", {8}, 8, true},
        {"a frame without a centre", {0, 1, 2, 3, 4, 5, 6, 7}, -1, true},
        {"the top row alone", {0, 4, 1}, -1, true},
        {"the middle column alone", {4, 8, 7}, -1, true},
        {"one corner alone", {3}, -1, true},
    };
    // The middle-column case has an opaque centre and is still transparent. Once some but not all
    // other parts have images, the centre alone no longer decides.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CImageGroupBoxGraphics box;
        for (const int part : c.parts)
        {
            if (part == c.translucent)
            {
                // Opacity 200 is below full, and that alone makes the box transparent in these
                // cases.
                box.SetAlphaImage(part, *image, nullptr, 200);
            }
            else
            {
                box.SetImage(part, *image, nullptr);
            }
        }
        // IsTransparent is read after SetSize, once the images have been laid out.
        box.SetSize(C2DSize(40, 30));
        EXPECT_EQ(box.IsTransparent(), c.transparent);
    }
}

TEST(ImageGroupBox, APointHitsWhereAPartsImageIsDrawnThere)
{
    CImageGroupBoxGraphics box;
    CNineImages images;
    std::array<C2DSize, kParts> sizes = AllOfSize(10);
    // A 0 x 0 size makes SetOn skip the centre, so it has no image.
    sizes[8] = C2DSize(0, 0);
    images.SetOn(box, sizes);
    // The bottom-right corner hits only in its own top-left quarter.
    const auto mask = MakeMask(C2DSize(10, 10), C2DRectangle(0, 0, 5, 5));
    // This sets part 3 a second time with the same image plus a mask, replacing the unmasked
    // setting made by SetOn.
    box.SetImage(3, *images.images[3], mask.get());
    // The size comes last so that the layout uses the masked corner.
    box.SetSize(C2DSize(100, 60));

    // Corner 3 sits at (90, 50). (92, 52) is local (2, 2), inside the 5 x 5 hitting quarter, while
    // (97, 57) is local (7, 7). (100, 30) is just past the half-open right side.
    const struct
    {
        C2DPoint point;
        bool hit;
    } cases[] = {
        {C2DPoint(2, 2), true},    // top-left corner
        {C2DPoint(95, 5), true},   // top-right corner, away from the origin
        {C2DPoint(50, 3), true},   // top edge, beyond its first tile
        {C2DPoint(95, 30), true},  // right edge
        {C2DPoint(92, 52), true},  // the masked corner's hitting quarter
        {C2DPoint(97, 57), false}, // and its masked-out rest
        {C2DPoint(50, 30), false}, // the centre has no image
        {C2DPoint(100, 30), false}, {C2DPoint(-1, 5), false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(box.HitTest(c.point), c.hit) << c.point.x << ", " << c.point.y;
    }
}

TEST(ImageGroupBox, IndexesOutsideTheNinePartsAreIgnored)
{
    CImageGroupBoxGraphics box;
    // The size is set before the recorder starts, so only the out-of-range calls could add
    // redraws.
    box.SetSize(C2DSize(40, 30));
    CDrawerEvents events(box);
    const auto image = MakeImage(C2DSize(40, 30), [](int, int) { return 0xFF336699u; });
    // The indexes are just below and above 0 to 8, plus large values of both signs.
    for (const int index : {-1, 9, 1 << 30, -(1 << 30)})
    {
        box.SetImage(index, *image, nullptr);
        box.SetAlphaImage(index, *image, nullptr, 255);
    }
    // Laying the parts out again after the calls shows that none of them took the image: still
    // transparent, nothing drawn.
    box.SetSize(C2DSize(40, 30));
    EXPECT_TRUE(events.redraws.empty());
    EXPECT_TRUE(box.IsTransparent());
    CDrawingTarget target(C2DSize(40, 30));
    box.Draw(target.Surface(), nullptr);
    EXPECT_EQ(target.PaintedBounds(), (TRectangleFields{0, 0, 0, 0}));
}

TEST(ImageGroupBox, TheWidgetRepaintsItsAreaForANewImageAndLetsTheMouseThrough)
{
    CFakeLightHost host;
    CFakeInputManager manager;
    CGUIImageGroupBox widget;
    // Both arguments are detached again at the end with SetHost(nullptr, nullptr).
    widget.SetHost(&host, &manager);
    widget.SetSize(C2DSize(40, 30));
    // The widget's size passes through to its drawer.
    EXPECT_EQ(Fields(C2DRectangle(C2DPoint(0, 0), widget.GetGraphics().GetSize())),
              (TRectangleFields{0, 0, 40, 30}));
    // The invalidations from SetSize are cleared, so only those caused by the image are checked.
    host.invalidated.clear();

    const auto image = MakeImage(C2DSize(4, 4), [](int, int) { return 0xFF336699u; });
    // The image is set on the drawer, not the widget, yet the host still hears of it.
    widget.GetGraphics().SetImage(8, *image, nullptr);
    ASSERT_FALSE(host.invalidated.empty());
    // Only the last invalidation is checked; it must cover the whole 40 x 30 widget.
    EXPECT_EQ(Fields(host.invalidated.back()), (TRectangleFields{0, 0, 40, 30}));
    EXPECT_FALSE(widget.IsMouseSensitive());
    widget.SetHost(nullptr, nullptr);
}

} // namespace
