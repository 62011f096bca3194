// Tests of the image drawer: tiles anchored at its origin, the stretch cache, hit tests and its setters.
#include "graphics/CImageGraphics.h"
#include "graphics/CSimple2DRegion.h"
#include "support/DrawerTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

using namespace Zindel::Graphics;
using Zindel::Core::C2DPoint;
using Zindel::Core::C2DRectangle;
using Zindel::Core::C2DSize;
using ZindelTesting::CDrawerEvents;
using ZindelTesting::CDrawingTarget;
using ZindelTesting::MakeImage;
using ZindelTesting::TRectangleFields;

namespace
{

// Every pixel of a 10 x 10 picture tells where it comes from: blue is the column + 1, green the row + 1.
uint32_t PicturePixel(int x, int y)
{
    // Green holds the row + 1 in the second byte and blue the column + 1 in the lowest, with full
    // alpha: (2, 3) gives 0xFF000403. Untouched target pixels stay 0, so no drawn pixel can be
    // mistaken for one.
    return 0xFF000000u | static_cast<uint32_t>(y + 1) << 8 | static_cast<uint32_t>(x + 1);
}

std::unique_ptr<ISharedImage> MakePicture()
{
    return MakeImage(C2DSize(10, 10), PicturePixel);
}

int FloorMod(int value, int period)
{
    // A remainder that is never negative, for mapping points left of or above the origin into a
    // tile: -3 gives (-3 + 10) % 10 = 7.
    return ((value % period) + period) % period;
}

struct STileCase
{
    const char* name;
    std::optional<C2DRectangle> region;
};

TEST(ImageGraphics, TilesAreAnchoredAtTheDrawersOrigin)
{
    // The drawer's origin sits at (5, 5) of the target, so parts left of and above it show too.
    const STileCase cases[] = {
        {"whole area: three tiles a row, the last 5 wide", std::nullopt},
        {"region from x 12: source x 2 first", C2DRectangle(12, 0, 8, 10)},
        {"region from y 4 beyond the area", C2DRectangle(3, 4, 20, 12)},
        {"region left of and above the origin", C2DRectangle(-3, -5, 9, 7)},
        {"empty region", C2DRectangle(3, 3, 0, 5)},
    };
    std::unique_ptr<ISharedImage> picture = MakePicture();
    CImageGraphics drawer;
    drawer.SetImage(*picture, nullptr);
    drawer.SetSize(C2DSize(25, 10));
    drawer.SetDrawMode(CImageGraphics::kTiled);
    for (const STileCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh target per case, so pixels left by one case never count against the next.
        CDrawingTarget target(C2DSize(40, 25));
        target.Surface().Translate(C2DPoint(5, 5));
        // With no region, the expected area is the drawer's whole 25 x 10. With a region, it is
        // the region alone, even past the drawer's size, as in the case from y 4 that reaches row
        // 15.
        const C2DRectangle area = c.region.value_or(C2DRectangle(0, 0, 25, 10));
        std::optional<CSimple2DRegion> region;
        if (c.region)
        {
            region.emplace(*c.region);
        }
        drawer.Draw(target.Surface(), region ? &*region : nullptr);
        int wrong = 0;
        for (int y = 0; y < 25; ++y)
        {
            for (int x = 0; x < 40; ++x)
            {
                // dx and dy place each target pixel in drawer coordinates. Inside the area it must
                // show tile pixel (dx mod 10, dy mod 10): target x 2 is dx -3 and shows column 7.
                // Outside, it must stay 0.
                const int dx = x - 5;
                const int dy = y - 5;
                const bool inside =
                    dx >= area.x && dx < area.x + area.width && dy >= area.y && dy < area.y + area.height;
                const uint32_t expected = inside ? PicturePixel(FloorMod(dx, 10), FloorMod(dy, 10)) : 0;
                wrong += target.Pixel(x, y) != expected;
            }
        }
        // Counting wrong pixels, rather than expecting each one, keeps a failing case to one
        // message.
        EXPECT_EQ(wrong, 0);
    }
}

TEST(ImageGraphics, AtTheOriginDrawsNothingBeyondTheImage)
{
    std::unique_ptr<ISharedImage> picture = MakePicture();
    CImageGraphics drawer;
    drawer.SetImage(*picture, nullptr);
    drawer.SetSize(C2DSize(25, 25));
    CDrawingTarget target(C2DSize(30, 30));
    const CSimple2DRegion region(C2DRectangle(4, 6, 20, 20));
    drawer.Draw(target.Surface(), &region);
    // In the default mode a single copy is drawn: the region (4, 6, 20, 20) is cut to the 10 x 10
    // image, leaving x 4 to 9 and y 6 to 9, though the drawer is 25 x 25.
    EXPECT_EQ(target.PaintedBounds(), (TRectangleFields{4, 6, 6, 4}));
    EXPECT_EQ(target.Pixel(4, 6), PicturePixel(4, 6));
    // Without a mask, the image's own 10 x 10 area hits; (10, 3) is one past its right edge.
    EXPECT_TRUE(drawer.HitTest(C2DPoint(9, 9)));
    EXPECT_FALSE(drawer.HitTest(C2DPoint(10, 3)));
    EXPECT_FALSE(drawer.HitTest(C2DPoint(-1, 3)));
}

TEST(ImageGraphics, TiledHitTestsWrapIntoTheImage)
{
    // The mask lets only the picture's left half hit.
    std::unique_ptr<ISharedImage> picture = MakePicture();
    CDIBBitmap mask(C2DSize(10, 10), 32);
    std::unique_ptr<IDrawSurface> maskSurface(mask.CreateSurface());
    maskSurface->SetFillColor(CColor(255, 255, 255));
    // White covers columns 0 to 4 in every row; the hit tests below expect columns 5 to 9 not to
    // hit.
    maskSurface->FillRectangle(C2DRectangle(0, 0, 5, 10));
    CImageGraphics drawer;
    drawer.SetSize(C2DSize(25, 10));
    drawer.SetDrawMode(CImageGraphics::kTiled);
    drawer.SetImage(*picture, &mask);
    EXPECT_TRUE(drawer.HitTest(C2DPoint(3, 3)));
    // (23, 14) wraps to (3, 4) and hits, though row 14 lies past the drawer's height of 10. (17,
    // 4) wraps to column 7, in the right half.
    EXPECT_TRUE(drawer.HitTest(C2DPoint(23, 14)));
    EXPECT_FALSE(drawer.HitTest(C2DPoint(17, 4)));
    EXPECT_FALSE(drawer.HitTest(C2DPoint(7, 4)));
}

TEST(ImageGraphics, EmptyEntryDrawsNothingInAnyMode)
{
    const struct
    {
        int mode;
        bool hits;
    } cases[] = {{CImageGraphics::kAtOrigin, false},
                 {CImageGraphics::kTiled, false},
                 {CImageGraphics::kStretched, true}};
    // With no image set, nothing draws in any mode, yet stretched mode answers hit tests with
    // true, as it does in the tests below at any point and size.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mode);
        CImageGraphics drawer;
        drawer.SetSize(C2DSize(20, 20));
        drawer.SetDrawMode(c.mode);
        CDrawingTarget target(C2DSize(20, 20));
        drawer.Draw(target.Surface(), nullptr);
        EXPECT_EQ(target.PaintedBounds(), (TRectangleFields{0, 0, 0, 0}));
        EXPECT_EQ(drawer.HitTest(C2DPoint(1, 1)), c.hits);
        EXPECT_TRUE(drawer.IsTransparent());
        EXPECT_EQ(drawer.GetImageSize(), C2DSize(0, 0));
    }
}

// An image that counts how often its picture is read, shared with every share of it: each stretch reads
// it once, and in stretch mode nothing else does.
class CCountingImage : public ISharedImage
{
public:
    // Takes ownership of image, which the destructor deletes. reads is shared by every copy made
    // through Share, so their reads add up in one count.
    CCountingImage(ISharedImage* image, std::shared_ptr<int> reads)
        : m_image(image), m_reads(std::move(reads))
    {
    }
    ~CCountingImage() override { delete m_image; }

    // The only place that counts. The non-const overload forwards here, so a read through either
    // one counts once.
    CGImageRef GetNativeImage() const override
    {
        ++*m_reads;
        return m_image->GetNativeImage();
    }
    // std::as_const picks the const overload; calling GetNativeImage on *this unchanged would pick
    // this overload again and recurse without end.
    CGImageRef GetNativeImage() override { return std::as_const(*this).GetNativeImage(); }
    C2DSize GetSize() const override { return m_image->GetSize(); }
    int GetBitsPerPixel() const override { return m_image->GetBitsPerPixel(); }
    ISharedImage* Share() override { return std::as_const(*this).Share(); }
    // Each share wraps a share of the inner image and keeps the same counter, so reads through any
    // share count too.
    ISharedImage* Share() const override { return new CCountingImage(m_image->Share(), m_reads); }
    int GetShareCount() const override { return m_image->GetShareCount(); }

private:
    ISharedImage* m_image;
    std::shared_ptr<int> m_reads;
};

TEST(ImageGraphics, StretchesOncePerImageOrSizeChange)
{
    auto stretches = std::make_shared<int>(0);
    // The picture MakePicture returns is destroyed at the end of this line; the counting image
    // keeps only the share it was given.
    CCountingImage picture(MakePicture()->Share(), stretches);
    CImageGraphics drawer;
    drawer.SetImage(picture, nullptr);
    drawer.SetSize(C2DSize(20, 30));
    drawer.SetDrawMode(CImageGraphics::kStretched);
    // Setting image, size and mode reads nothing; the stretch waits for the first draw.
    EXPECT_EQ(*stretches, 0);
    CDrawingTarget target(C2DSize(40, 40));
    drawer.Draw(target.Surface(), nullptr);
    drawer.Draw(target.Surface(), nullptr);
    // Stretched mode hits even at (100, -7), outside the 20 x 30 size. Neither the second draw nor
    // the hit test stretches again, so the count is still 1.
    EXPECT_TRUE(drawer.HitTest(C2DPoint(100, -7)));
    EXPECT_EQ(*stretches, 1);
    EXPECT_EQ(target.PaintedBounds(), (TRectangleFields{0, 0, 20, 30}));
    EXPECT_EQ(target.Pixel(0, 0), PicturePixel(0, 0));
    // The 10 x 10 picture stretched to 20 x 30 maps corner (19, 29) to source (9, 9).
    EXPECT_EQ(target.Pixel(19, 29), PicturePixel(9, 9));

    // A new size drops the stretched copy. The hit test after it reads nothing; the next draw
    // reads, giving 2.
    drawer.SetSize(C2DSize(10, 10));
    EXPECT_TRUE(drawer.HitTest(C2DPoint(3, 3)));
    drawer.Draw(target.Surface(), nullptr);
    EXPECT_EQ(*stretches, 2);
    // Setting the same picture again still counts as a new image and stretches once more.
    drawer.SetImage(picture, nullptr);
    drawer.Draw(target.Surface(), nullptr);
    EXPECT_EQ(*stretches, 3);
}

TEST(ImageGraphics, StretchingANewImageStartsFromAClearCache)
{
    std::unique_ptr<ISharedImage> opaque = MakePicture();
    std::unique_ptr<ISharedImage> clear = MakeImage(C2DSize(10, 10), [](int, int) { return 0u; });
    CImageGraphics drawer;
    drawer.SetSize(C2DSize(20, 20));
    drawer.SetDrawMode(CImageGraphics::kStretched);
    drawer.SetAlphaImage(*opaque, nullptr, 255);
    CDrawingTarget first(C2DSize(20, 20));
    drawer.Draw(first.Surface(), nullptr);
    EXPECT_EQ(first.PaintedBounds(), (TRectangleFields{0, 0, 20, 20}));
    drawer.SetAlphaImage(*clear, nullptr, 255);
    CDrawingTarget second(C2DSize(20, 20));
    drawer.Draw(second.Surface(), nullptr);
    // The fully clear picture must leave the target untouched; opaque pixels kept from the earlier
    // stretch would show here.
    EXPECT_EQ(second.PaintedBounds(), (TRectangleFields{0, 0, 0, 0}));
}

TEST(ImageGraphics, ZeroSizedStretchDrawsNothingAndStillHits)
{
    std::unique_ptr<ISharedImage> picture = MakePicture();
    CImageGraphics drawer;
    drawer.SetImage(*picture, nullptr);
    drawer.SetDrawMode(CImageGraphics::kStretched);
    CDrawingTarget target(C2DSize(10, 10));
    // Zero and negative widths: none may draw, yet each still hits at (0, 0). The painted bounds
    // are checked once, on the shared target, after all three.
    for (const C2DSize size : {C2DSize(0, 0), C2DSize(0, 8), C2DSize(-4, 8)})
    {
        drawer.SetSize(size);
        drawer.Draw(target.Surface(), nullptr);
        EXPECT_TRUE(drawer.HitTest(C2DPoint(0, 0)));
    }
    EXPECT_EQ(target.PaintedBounds(), (TRectangleFields{0, 0, 0, 0}));
}

TEST(ImageGraphics, OnlyADifferentDrawModeAsksForARedraw)
{
    std::unique_ptr<ISharedImage> picture = MakePicture();
    CImageGraphics drawer;
    drawer.SetSize(C2DSize(25, 10));
    // The recorder is attached after SetSize, so only what follows is recorded.
    CDrawerEvents events(drawer);
    drawer.SetDrawMode(CImageGraphics::kAtOrigin);
    drawer.SetImage(*picture, nullptr);
    drawer.SetAlphaImage(*picture, nullptr, 100);
    // By the rule this test checks, at-origin is already the mode, and setting an image or alpha
    // image asks for no redraw.
    EXPECT_TRUE(events.redraws.empty());
    drawer.SetDrawMode(CImageGraphics::kTiled);
    drawer.SetDrawMode(CImageGraphics::kTiled);
    // Two calls with kTiled give one redraw, of the whole 25 x 10 area.
    EXPECT_EQ(events.redraws, (std::vector<TRectangleFields>{{0, 0, 25, 10}}));
}

TEST(ImageGraphics, FitsItsSizeToTheImageAndReportsTransparency)
{
    std::unique_ptr<ISharedImage> picture = MakePicture();
    CImageGraphics drawer;
    CDrawerEvents events(drawer);
    drawer.SetImage(*picture, nullptr);
    EXPECT_FALSE(drawer.IsTransparent());
    drawer.FitSizeToImage();
    // The second fit finds the size already 10 x 10 and raises no size change.
    drawer.FitSizeToImage();
    EXPECT_EQ(drawer.GetSize(), C2DSize(10, 10));
    EXPECT_EQ(events.sizeChanges, 1);
    // An alpha image counts as transparent even with 255, while the same picture set through
    // SetImage did not.
    drawer.SetAlphaImage(*picture, nullptr, 255);
    EXPECT_TRUE(drawer.IsTransparent());
}

} // namespace
