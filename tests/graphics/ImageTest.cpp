// Tests of shared images, image catalogs, their hit tests and the masking functions.
#include "graphics/CBitmap.h"
#include "graphics/CImage.h"
#include "graphics/CImageCatalog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

using namespace Zindel::Graphics;
using Zindel::Core::C2DPoint;
using Zindel::Core::C2DRectangle;
using Zindel::Core::C2DSize;

namespace
{

// An opaque image of one colour.
std::unique_ptr<ISharedImage> MakeFilledImage(C2DSize size, uint32_t word)
{
    // Writes width × height 32-bit words from the start of the bits, six words for 3 x 2, then
    // turns the bitmap into a shared image.
    CDIBBitmap bitmap(size, 32);
    auto* pixels = static_cast<uint32_t*>(bitmap.GetBits());
    for (int i = 0; i < size.width * size.height; ++i)
    {
        pixels[i] = word;
    }
    return std::unique_ptr<ISharedImage>(bitmap.CreateImage());
}

TEST(SharedImage, SharesCountAndKeepTheNativeImage)
{
    auto image = MakeFilledImage(C2DSize(3, 2), 0xFF102030u);
    EXPECT_EQ(image->GetSize(), C2DSize(3, 2));
    EXPECT_EQ(image->GetBitsPerPixel(), 32);
    std::unique_ptr<ISharedImage> share(image->Share());
    // Original and share report the same count and return one native image.
    EXPECT_EQ(share->GetShareCount(), 2);
    EXPECT_EQ(share->GetNativeImage(), image->GetNativeImage());
    image.reset();
    // Destroying the original leaves the share working on its own, with a count of 1.
    EXPECT_EQ(share->GetShareCount(), 1);
    EXPECT_EQ(share->GetSize(), C2DSize(3, 2));
}

TEST(ImageCatalog, SetImageOnlyAtValidIndexesAndReplacingGivesTheShareBack)
{
    auto image = MakeFilledImage(C2DSize(10, 10), 0xFF000000u);
    CImageCatalog catalog(2);
    // Indexes 2, 3 and -1 lie outside a catalog of 2, so both setters ignore them and take no
    // share.
    for (int index : {2, 3, -1})
    {
        catalog.SetImage(index, *image, nullptr);
        catalog.SetAlphaImage(index, *image, nullptr, 128);
    }
    EXPECT_EQ(image->GetShareCount(), 1);
    catalog.SetImage(0, *image, nullptr);
    // A valid entry holds one share of the image.
    EXPECT_EQ(image->GetShareCount(), 2);
    catalog.SetAlphaImage(0, *image, nullptr, 128);
    // Replacing entry 0 gives its old share back as it takes the new one, so the count stays 2.
    EXPECT_EQ(image->GetShareCount(), 2);
    EXPECT_TRUE(catalog.IsTransparent(0));
    catalog.SetImage(1, *image, nullptr);
    EXPECT_FALSE(catalog.IsTransparent(1));
    // Entries 0 and 1 hold shares of one image, so they count as the same image, though only one
    // of them is alpha.
    EXPECT_TRUE(catalog.IsSameImage(0, 1));
}

TEST(ImageCatalog, InvalidAndEmptyEntriesAreHarmless)
{
    auto image = MakeFilledImage(C2DSize(4, 4), 0xFF000000u);
    CImageCatalog catalog(2);
    catalog.SetImage(0, *image, nullptr);
    CDIBBitmap target(C2DSize(4, 4), 32);
    std::unique_ptr<IDrawSurface> surface(target.CreateSurface());
    // Index 1 is valid but empty and the others are out of range; all four must act as if they had
    // no image.
    for (int index : {1, 2, -1, -1000})
    {
        SCOPED_TRACE(index);
        EXPECT_EQ(catalog.GetImage(index), nullptr);
        EXPECT_EQ(catalog.GetImageSize(index), C2DSize(0, 0));
        EXPECT_TRUE(catalog.IsTransparent(index));
        EXPECT_FALSE(catalog.IsSameImage(0, index));
        EXPECT_FALSE(catalog.HitTest(index, C2DPoint(0, 0), C2DPoint(0, 0), 0.2f));
        catalog.DrawImage(index, *surface, C2DRectangle(0, 0, 4, 4), C2DPoint(0, 0));
    }
    // After every draw above, the target's first pixel is still 0.
    EXPECT_EQ(*static_cast<const uint32_t*>(target.GetBits()), 0u);
    // Entry 0 does draw; with the rectangle at (-2, -2), only partly inside the target, the first
    // pixel is still expected to be painted.
    catalog.DrawImage(0, *surface, C2DRectangle(-2, -2, 4, 4), C2DPoint(0, 0));
    EXPECT_EQ(*static_cast<const uint32_t*>(target.GetBits()), 0xFF000000u);
}

TEST(ImageCatalog, SetCountDeletesTheElementsBeyondAndAddsEmptyEntries)
{
    auto image = MakeFilledImage(C2DSize(2, 2), 0xFF000000u);
    CDynamicImageCatalog catalog(4);
    for (int i = 0; i < 4; ++i)
    {
        catalog.SetImage(i, *image, nullptr);
    }
    // Four entries hold one share each, plus the test's own: 5.
    EXPECT_EQ(image->GetShareCount(), 5);
    // Shrinking to 2 gives back the shares of entries 2 and 3.
    catalog.SetCount(2);
    EXPECT_EQ(image->GetShareCount(), 3);
    // Growing again adds empty entries, not the old images.
    catalog.SetCount(4);
    EXPECT_EQ(catalog.GetCount(), 4);
    EXPECT_EQ(catalog.GetImage(3), nullptr);
    EXPECT_EQ(catalog.GetImageSize(2), C2DSize(0, 0));
    EXPECT_TRUE(catalog.IsTransparent(3));
    // A negative count is treated as 0 and gives back every share the catalog still held.
    catalog.SetCount(-3);
    EXPECT_EQ(catalog.GetCount(), 0);
    EXPECT_EQ(image->GetShareCount(), 1);
}

TEST(ImageCatalog, HitTestWithoutAMaskCoversTheImage)
{
    auto image = MakeFilledImage(C2DSize(10, 10), 0xFF000000u);
    CImageCatalog catalog(1);
    catalog.SetImage(0, *image, nullptr);
    struct
    {
        C2DPoint point;
        bool hit;
    } const cases[] = {{{9, 9}, true}, {{0, 0}, true}, {{10, 9}, false}, {{9, 10}, false}, {{-1, 0}, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
        EXPECT_EQ(catalog.HitTest(0, c.point, C2DPoint(0, 0), 0.2f), c.hit);
        // The third argument is where the image sits: moving both the point and the origin by (5,
        // 7) gives the same answer.
        EXPECT_EQ(catalog.HitTest(0, C2DPoint(c.point.x + 5, c.point.y + 7), C2DPoint(5, 7), 0.2f), c.hit);
    }
}

TEST(ImageCatalog, HitTestWithAMaskNeedsLuminanceAboveTheThreshold)
{
    auto image = MakeFilledImage(C2DSize(4, 1), 0xFF000000u);
    // An 8-bit grey mask one pixel narrower than the image.
    CDIBBitmap mask(C2DSize(3, 1), 8);
    std::unique_ptr<IRGBPixelAccess> access(mask.CreatePixelAccess());
    access->SetPixel(C2DPoint(0, 0), CColor(50, 50, 50));
    access->SetPixel(C2DPoint(1, 0), CColor(51, 51, 51));
    access->SetPixel(C2DPoint(2, 0), CColor(255, 255, 255));
    CImageCatalog catalog(1);
    catalog.SetImage(0, *image, &mask);
    // The catalog keeps a share of the mask as well.
    EXPECT_EQ(mask.GetShareCount(), 2);
    EXPECT_FALSE(catalog.HitTest(0, C2DPoint(0, 0), C2DPoint(0, 0), 0.2f));
    // The 0.2 threshold lies between grey 50, about 0.196 of 255, which misses, and grey 51, 0.2,
    // which hits.
    EXPECT_TRUE(catalog.HitTest(0, C2DPoint(1, 0), C2DPoint(0, 0), 0.2f));
    EXPECT_TRUE(catalog.HitTest(0, C2DPoint(2, 0), C2DPoint(0, 0), 0.2f));
    // The mask decides the extent, even where the image is wider.
    EXPECT_FALSE(catalog.HitTest(0, C2DPoint(3, 0), C2DPoint(0, 0), 0.2f));
    EXPECT_FALSE(catalog.HitTest(0, C2DPoint(-1, 0), C2DPoint(0, 0), 0.2f));
}

TEST(MaskedImage, MaskLuminanceBecomesTheAlpha)
{
    auto image = MakeFilledImage(C2DSize(2, 2), 0xFF804020u);
    struct
    {
        uint32_t mask;
        uint32_t result;
    } const cases[] = {{0xFFFFFFFFu, 0xFF804020u}, {0xFF000000u, 0u}, {0xFF808080u, 0x80402010u}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.mask);
        auto mask = MakeFilledImage(C2DSize(2, 2), c.mask);
        std::unique_ptr<ISharedImage> masked(CreateMaskedImage(*image, *mask));
        ASSERT_NE(masked, nullptr);
        CDIBBitmap result(C2DSize(2, 2), 32);
        DrawImageToBitmap(*masked, result, C2DPoint(0, 0));
        // Index 3 is the last pixel of the 2 x 2 result.
        EXPECT_EQ(static_cast<const uint32_t*>(result.GetBits())[3], c.result);
    }
}

TEST(MaskedImage, MasksOfAnotherSizeOrDepthAreRefused)
{
    CDIBBitmap colours(C2DSize(2, 2), 32);
    CDIBBitmap smaller(C2DSize(1, 2), 32);
    CDIBBitmap grey(C2DSize(2, 2), 8);
    CDIBBitmap empty(C2DSize(0, 0), 32);
    // Refused: a mask of another size, a mask of another depth, an 8-bit image, and empty bitmaps.
    EXPECT_EQ(ApplyMask(colours, smaller), nullptr);
    EXPECT_EQ(ApplyMask(colours, grey), nullptr);
    EXPECT_EQ(ApplyMask(grey, grey), nullptr);
    EXPECT_EQ(ApplyMask(empty, empty), nullptr);
    // Same size and depth is enough, even with one bitmap as both image and mask.
    std::unique_ptr<IBitmap> same(ApplyMask(colours, colours));
    EXPECT_NE(same, nullptr);
}

TEST(MaskedImage, DrawImageToBitmapFillsIt)
{
    auto grey = MakeFilledImage(C2DSize(3, 3), 0xFF808080u);
    CDIBBitmap bitmap(C2DSize(3, 3), 32);
    DrawImageToBitmap(*grey, bitmap, C2DPoint(0, 0));
    const auto* pixels = static_cast<const uint32_t*>(bitmap.GetBits());
    for (int i = 0; i < 9; ++i)
    {
        EXPECT_EQ(pixels[i], 0xFF808080u);
    }
    EXPECT_EQ(GetBitmapPixel(bitmap, C2DPoint(2, 2)), CColor(128, 128, 128));
    // (3, 0) lies past the 3-wide bitmap and reads as black.
    EXPECT_EQ(GetBitmapPixel(bitmap, C2DPoint(3, 0)), CColor(0, 0, 0));
}

} // namespace
