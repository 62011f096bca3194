// Tests of bitmaps: formats by requested depth, resizing, sharing, clearing and per-pixel access.
#include "graphics/CBitmap.h"
#include "graphics/IDrawSurface.h"
#include "graphics/IImage.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>

using namespace Zindel::Graphics;
using Zindel::Core::C2DPoint;
using Zindel::Core::C2DSize;

namespace
{

struct SFormatCase
{
    C2DSize size;
    int depth;
    // Whether the bitmap is expected to end up with no pixels.
    bool empty;
    // Empty cases still report the depth that was requested.
    int bitsPerPixel;
    // Expected bytes per row of the native context; not checked for empty cases.
    size_t rowBytes;
};

TEST(Bitmap, RequestedDepthChoosesTheFormatAndBadRequestsLeaveItEmpty)
{
    // A 24-bit request gives 32 bits, 3 * 4 = 12 bytes. Depth 1 gives 8 bits, with 5 bytes padded
    // to 8. Depth 16 gives 10 bytes padded to 12. Depth 12, a zero or negative side, or an
    // overflowing size leaves the bitmap empty.
    const SFormatCase cases[] = {
        {{0, 10}, 32, true, 32, 0}, {{3, 2}, 24, false, 32, 12},
        {{5, 1}, 1, false, 8, 8},   {{5, 1}, 16, false, 16, 12},
        {{4, 4}, 12, true, 12, 0},  {{-4, 4}, 32, true, 32, 0},
        {{4, -4}, 8, true, 8, 0},   {{INT_MAX, INT_MAX}, 32, true, 32, 0},
    };
    for (const SFormatCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.size.width << " x " << c.size.height << " at " << c.depth);
        CDIBBitmap bitmap(c.size, c.depth);
        EXPECT_EQ(bitmap.GetBitsPerPixel(), c.bitsPerPixel);
        std::unique_ptr<IDrawSurface> surface(bitmap.CreateSurface());
        std::unique_ptr<IRGBPixelAccess> access(bitmap.CreatePixelAccess());
        if (c.empty)
        {
            EXPECT_EQ(bitmap.GetSize(), C2DSize(0, 0));
            EXPECT_EQ(bitmap.GetBits(), nullptr);
            EXPECT_EQ(surface, nullptr);
            EXPECT_EQ(access, nullptr);
            EXPECT_EQ(std::unique_ptr<ISharedImage>(bitmap.CreateImage()), nullptr);
            // Clear on an empty bitmap must be harmless.
            bitmap.Clear();
            continue;
        }
        EXPECT_EQ(bitmap.GetSize(), c.size);
        EXPECT_EQ(CGBitmapContextGetBytesPerRow(bitmap.GetNativeBitmap()), c.rowBytes);
        EXPECT_NE(surface, nullptr);
        EXPECT_NE(access, nullptr);
    }
}

TEST(Bitmap, TwentyFourBitRequestGivesTheThirtyTwoBitAccess)
{
    CDIBBitmap bitmap(C2DSize(3, 2), 24);
    std::unique_ptr<IRGBPixelAccess> access(bitmap.CreatePixelAccess());
    ASSERT_NE(access, nullptr);
    access->SetPixel(C2DPoint(2, 1), CColor(1, 2, 3));
    // Pixel (2, 1) of a 3-wide row is word 1 * 3 + 2 = 5. Alpha 0xFF sits above the 01 02 03
    // colour bytes.
    EXPECT_EQ(static_cast<const uint32_t*>(bitmap.GetBits())[5], 0xFF010203u);
}

TEST(Bitmap, ResizeToTheCurrentOrANonPositiveSizeLeavesItEmpty)
{
    CDIBBitmap bitmap(C2DSize(4, 4), 32);
    // Resizing to the current size leaves the bitmap empty, without a native context.
    bitmap.Resize(C2DSize(4, 4));
    EXPECT_EQ(bitmap.GetNativeBitmap(), nullptr);
    bitmap.Resize(C2DSize(6, 2));
    EXPECT_EQ(bitmap.GetSize(), C2DSize(6, 2));
    EXPECT_EQ(bitmap.GetBitsPerPixel(), 32);
    // A zero width empties it and resets the size to 0 x 0.
    bitmap.Resize(C2DSize(0, 5));
    EXPECT_EQ(bitmap.GetNativeBitmap(), nullptr);
    EXPECT_EQ(bitmap.GetSize(), C2DSize(0, 0));
}

TEST(Bitmap, ShareCountsAndKeepsThePixelsAlive)
{
    auto bitmap = std::make_unique<CDIBBitmap>(C2DSize(2, 2), 32);
    static_cast<uint32_t*>(bitmap->GetBits())[3] = 0xFF123456u;
    std::unique_ptr<ISharedBitmap> share(bitmap->Share());
    // Both holders report two sharers, and both see the same pixel buffer.
    EXPECT_EQ(bitmap->GetShareCount(), 2);
    EXPECT_EQ(share->GetShareCount(), 2);
    EXPECT_EQ(share->GetBits(), bitmap->GetBits());
    bitmap.reset();
    // Deleting the original leaves one holder, which keeps the pixels alive.
    EXPECT_EQ(share->GetShareCount(), 1);
    // Read under the address sanitizer: freed pixels would be reported here.
    EXPECT_EQ(static_cast<const uint32_t*>(share->GetBits())[3], 0xFF123456u);
}

TEST(Bitmap, ClearZeroesEveryPixelByte)
{
    CDIBBitmap bitmap(C2DSize(3, 3), 32);
    // A 3-wide 32-bit row is 12 bytes with no padding, so 3 * 3 * 4 covers the whole buffer.
    std::memset(bitmap.GetBits(), 0x7F, 3 * 3 * 4);
    bitmap.Clear();
    const auto* words = static_cast<const uint32_t*>(bitmap.GetBits());
    for (int i = 0; i < 9; ++i)
    {
        EXPECT_EQ(words[i], 0u);
    }
}

struct SPixelCase
{
    int depth;
    CColor written;
    uint32_t stored;
    CColor read;
};

TEST(Bitmap, PixelAccessStoresAndReadsEachFormat)
{
    const SPixelCase cases[] = {
        {32, {1, 2, 3}, 0xFF010203u, {1, 2, 3}},
        {8, {10, 20, 30}, 20, {20, 20, 20}},
        {16, {255, 128, 8}, 0x7E01, {248, 128, 8}},
    };
    for (const SPixelCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "depth " << c.depth);
        // Width 3 pads the grey and 5-5-5 rows, so a wrong stride shows on the second row.
        CDIBBitmap bitmap(C2DSize(3, 2), c.depth);
        std::unique_ptr<IRGBPixelAccess> access(bitmap.CreatePixelAccess());
        ASSERT_NE(access, nullptr);
        access->SetPixel(C2DPoint(1, 1), c.written);
        // Steps one row in by the context's own row stride, not by width times bytes per pixel.
        const auto* row = static_cast<const uint8_t*>(bitmap.GetBits()) +
                          CGBitmapContextGetBytesPerRow(bitmap.GetNativeBitmap());
        const int bytes = bitmap.GetBitsPerPixel() / 8;
        uint32_t stored = 0;
        // Copies only the pixel's own bytes into a zeroed word, for 1, 2 or 4 bytes per pixel.
        std::memcpy(&stored, row + bytes, static_cast<size_t>(bytes));
        EXPECT_EQ(stored, c.stored);
        EXPECT_EQ(access->GetPixel(C2DPoint(1, 1)), c.read);
    }
}

TEST(Bitmap, AdapterDetachedFromItsContextFreesNothing)
{
    CDIBBitmap owner(C2DSize(2, 2), 32);
    {
        CBitmapAdapter view(owner.GetNativeBitmap());
        EXPECT_EQ(view.GetBits(), owner.GetBits());
        // Detaching hands the context back, so the adapter's destruction at the end of this scope
        // releases nothing.
        EXPECT_EQ(view.DetachNativeBitmap(), owner.GetNativeBitmap());
        EXPECT_EQ(view.GetNativeBitmap(), nullptr);
    }
    static_cast<uint32_t*>(owner.GetBits())[0] = 1;
    // The owner's context still has one retain and is still writable after the adapter is gone.
    EXPECT_EQ(CFGetRetainCount(owner.GetNativeBitmap()), 1);
}

TEST(Bitmap, ImageIsASnapshot)
{
    CDIBBitmap bitmap(C2DSize(1, 1), 32);
    *static_cast<uint32_t*>(bitmap.GetBits()) = 0xFFFF0000u;
    std::unique_ptr<ISharedImage> image(bitmap.CreateImage());
    ASSERT_NE(image, nullptr);
    *static_cast<uint32_t*>(bitmap.GetBits()) = 0;
    CDIBBitmap copy(C2DSize(1, 1), 32);
    std::unique_ptr<IDrawSurface> surface(copy.CreateSurface());
    surface->DrawImage(*image, C2DPoint(0, 0), C2DPoint(0, 0), C2DSize(1, 1));
    // The image was taken before the pixel was zeroed, so drawing it still copies the old red
    // value.
    EXPECT_EQ(*static_cast<const uint32_t*>(copy.GetBits()), 0xFFFF0000u);
}

} // namespace
