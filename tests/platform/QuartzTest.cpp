// Tests of the Quartz stand-in by the platform's documented behaviour: the three bitmap formats over the
// caller's memory, the graphics state, and exact fills, lines and image copies.
#include "platform/Quartz/CoreGraphics.h"
#include "support/BitmapContext.h"
#include "support/CFHolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using ZindelTesting::CBitmapContext;
using ZindelTesting::kARGB32;
using ZindelTesting::kGrey8;
using ZindelTesting::kRGB555;
using ZindelTesting::SPixelFormat;
using ZindelTesting::StoredColor;
using ZindelTesting::TCFHolder;

namespace
{

// These are the three formats the context accepts (IsMadeOnlyInTheThreeFormats). Tests that loop
// over them expect the same pixels from each.
const SPixelFormat kFormats[] = {kGrey8, kRGB555, kARGB32};

// Colour bytes that Cairo reproduces exactly from their fractions of 255.
constexpr uint32_t kR = 51, kG = 102, kB = 204;

// Takes bytes from 0 to 255 and passes their fractions of 255 as an opaque fill colour, so kR, kG
// and kB come back as the same bytes.
void SetFill(CGContextRef context, uint32_t r, uint32_t g, uint32_t b)
{
    CGContextSetRGBFillColor(context, r / 255.0, g / 255.0, b / 255.0, 1.0);
}

// The rectangle of rows and columns (top-first rows) that hold `value`; the rest must hold `other`.
void ExpectBlock(const CBitmapContext& bitmap, size_t left, size_t top, size_t width, size_t height,
                 uint32_t value, uint32_t other)
{
    // ASSERT_EQ in this void helper returns from it at the first wrong pixel, so a failure reports
    // one position rather than the whole bitmap. A block of width or height 0 requires every pixel
    // to be `other`, which Layers and BadInput use to check that nothing was drawn.
    for (size_t y = 0; y < bitmap.Height(); ++y)
    {
        for (size_t x = 0; x < bitmap.Width(); ++x)
        {
            const bool inside = x >= left && x < left + width && y >= top && y < top + height;
            ASSERT_EQ(bitmap.Pixel(x, y), inside ? value : other) << "at column " << x << ", row " << y;
        }
    }
    EXPECT_TRUE(bitmap.GuardIntact());
}

// `words` holds width * height ARGB words, top row first. The source context is destroyed on
// return, so the returned image must hold its own pixels, as
// ContextImageIsACopyOfItsPixelsAtItsDepth checks. The caller releases the image.
CGImageRef MakeImage(const uint32_t* words, size_t width, size_t height)
{
    CBitmapContext source(kARGB32, width, height);
    for (size_t y = 0; y < height; ++y)
    {
        for (size_t x = 0; x < width; ++x)
        {
            source.SetPixel(x, y, words[y * width + x]);
        }
    }
    return CGBitmapContextCreateImage(source.Context());
}

} // namespace

TEST(BitmapContext, IsMadeOnlyInTheThreeFormats)
{
    struct
    {
        const char* name;
        CGColorSpaceModel model;
        size_t bitsPerComponent;
        CGBitmapInfo info;
        size_t bitsPerPixel; // 0: refused
    } cases[] = {
        {"grey", kCGColorSpaceModelMonochrome, 8, 0, 8},
        {"5-5-5", kCGColorSpaceModelRGB, 5, 0x1006, 16},
        {"32-bit premultiplied", kCGColorSpaceModelRGB, 8, 0x2002, 32},
        {"grey with alpha info", kCGColorSpaceModelMonochrome, 8, 0x2002, 0},
        {"RGB without alpha", kCGColorSpaceModelRGB, 8, 0, 0},
        {"32-bit skipping alpha", kCGColorSpaceModelRGB, 8, 0x2006, 0},
        {"32-bit big-endian", kCGColorSpaceModelRGB, 8, 0x4002, 0},
        {"5 bits without byte order", kCGColorSpaceModelRGB, 5, 6, 0},
        {"5-5-5 in grey", kCGColorSpaceModelMonochrome, 5, 0x1006, 0},
        {"16 bits per component", kCGColorSpaceModelRGB, 16, 0x2002, 0},
        {"no colour space", kCGColorSpaceModelUnknown, 8, 0x2002, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TCFHolder<CGColorSpaceRef> space(
            c.model == kCGColorSpaceModelUnknown ? nullptr : ZindelTesting::CreateColorSpace(c.model));
        // 64 bytes hold four rows of 16, the row bytes every case passes, which is enough for four
        // 32-bit pixels per row.
        std::vector<uint8_t> memory(4 * 4 * 4);
        TCFHolder<CGContextRef> context(
            CGBitmapContextCreate(memory.data(), 4, 4, c.bitsPerComponent, 16, space, c.info));
        // A refused context is null, and the bits-per-pixel getter answers 0 for null, so both
        // checks agree on the refused cases.
        EXPECT_EQ(context.Get() != nullptr, c.bitsPerPixel != 0);
        EXPECT_EQ(CGBitmapContextGetBitsPerPixel(context), c.bitsPerPixel);
    }
}

TEST(BitmapContext, RefusesSizesAndRowsThatDoNotFit)
{
    struct
    {
        const char* name;
        const SPixelFormat& format;
        size_t width, height, rowBytes;
        bool withData;
    } cases[] = {
        {"width 0", kARGB32, 0, 4, 16, true},
        {"height 0", kARGB32, 4, 0, 16, true},
        {"negative width", kARGB32, static_cast<size_t>(-4), 4, 16, true},
        {"negative height", kGrey8, 4, static_cast<size_t>(-4), 16, true},
        {"too wide for Cairo", kARGB32, 40000, 1, 160000, true},
        {"negative row bytes", kARGB32, 4, 4, static_cast<size_t>(-16), true},
        {"32-bit rows too short", kARGB32, 4, 4, 15, true},
        {"5-5-5 rows too short", kRGB555, 4, 4, 7, true},
        {"grey rows too short", kGrey8, 4, 4, 3, true},
        {"row bytes 0 with memory", kGrey8, 4, 4, 0, true},
    };
    std::vector<uint8_t> memory(1024);
    const long before = ZindelCFLiveObjectCount();
    // Four pixels need 16 row bytes at 32 bits, 8 at 5-5-5 and 4 in grey, so 15, 7 and 3 are each
    // one byte short. Row bytes of 0 are refused when memory is supplied, unlike the null-memory
    // case in MakesZeroedMemoryOfItsOwnWhenGivenNone.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TCFHolder<CGColorSpaceRef> space(ZindelTesting::CreateColorSpace(c.format.model));
        EXPECT_EQ(CGBitmapContextCreate(c.withData ? memory.data() : nullptr, c.width, c.height,
                                        c.format.bitsPerComponent, c.rowBytes, space, c.format.info),
                  nullptr);
    }
    // Refused creations must leave no objects behind. The colour spaces are released by their
    // holders on each pass.
    EXPECT_EQ(ZindelCFLiveObjectCount(), before);
}

TEST(BitmapContext, ReportsTheCallersMemoryAndGeometry)
{
    // Row bytes of 12 exceed the 10 that five 16-bit pixels need. The context must report the
    // caller's padded value and the caller's pointer.
    CBitmapContext bitmap(kRGB555, 5, 3, 0, 12);
    ASSERT_NE(bitmap.Context(), nullptr);
    EXPECT_EQ(CGBitmapContextGetData(bitmap.Context()), bitmap.Data());
    EXPECT_EQ(CGBitmapContextGetWidth(bitmap.Context()), 5u);
    EXPECT_EQ(CGBitmapContextGetHeight(bitmap.Context()), 3u);
    EXPECT_EQ(CGBitmapContextGetBitsPerPixel(bitmap.Context()), 16u);
    EXPECT_EQ(CGBitmapContextGetBitsPerComponent(bitmap.Context()), 5u);
    EXPECT_EQ(CGBitmapContextGetBytesPerRow(bitmap.Context()), 12u);
}

TEST(BitmapContext, MakesZeroedMemoryOfItsOwnWhenGivenNone)
{
    TCFHolder<CGColorSpaceRef> space(CGColorSpaceCreateDeviceGray());
    TCFHolder<CGContextRef> context(CGBitmapContextCreate(nullptr, 5, 2, 8, 0, space, kCGImageAlphaNone));
    ASSERT_NE(context.Get(), nullptr);
    // When the context picks the row bytes itself, five grey bytes per row become 8, so the two
    // rows take 16 bytes.
    EXPECT_EQ(CGBitmapContextGetBytesPerRow(context), 8u);
    const auto* data = static_cast<const uint8_t*>(CGBitmapContextGetData(context));
    ASSERT_NE(data, nullptr);
    SetFill(context, 255, 255, 255);
    CGContextFillRect(context, CGRectMake(0, 0, 1, 1));
    // Row 1 is the bottom row; the fill reached its first pixel only.
    EXPECT_EQ(data[8], 255);
    // Byte 8 is the first byte of the second row. Each of the other 15 bytes stays 0, showing that
    // the context's own memory starts zeroed.
    EXPECT_EQ(std::count(data, data + 16, 0), 15);
}

TEST(BitmapContext, FillsIntegerRectanglesExactlyInEveryFormatWithRowZeroOnTop)
{
    for (const SPixelFormat& format : kFormats)
    {
        SCOPED_TRACE(format.name);
        CBitmapContext bitmap(format, 7, 5);
        ASSERT_NE(bitmap.Context(), nullptr);
        SetFill(bitmap.Context(), kR, kG, kB);
        // Device y points up: y 1 to 3 are rows 3 and 2 from the top of 5.
        CGContextFillRect(bitmap.Context(), CGRectMake(2, 1, 3, 2));
        // Every pixel outside the block must still read 0, as it did before the fill.
        ExpectBlock(bitmap, 2, 2, 3, 2, StoredColor(format, kR, kG, kB), 0);
    }
}

TEST(BitmapContext, KeepsWhatOthersWroteIntoItsMemory)
{
    // The rasteriser of the bitmaps writes pixels straight into the memory between drawing calls; a later
    // call must draw over them, not over an older copy.
    for (const SPixelFormat& format : kFormats)
    {
        SCOPED_TRACE(format.name);
        const uint32_t before = StoredColor(format, 255, 255, 255);
        CBitmapContext bitmap(format, 4, 4);
        // The top-left pixel is written straight into the memory before any drawing.
        bitmap.SetPixel(0, 0, before);
        SetFill(bitmap.Context(), kR, kG, kB);
        // Device rectangle (2, 0, 2, 2) covers columns 2 and 3 of the bottom two rows, which are
        // rows 2 and 3 from the top of 4.
        CGContextFillRect(bitmap.Context(), CGRectMake(2, 0, 2, 2));
        // This pixel is written between two draws, so the next fill must not overwrite it with an
        // older copy of the memory.
        bitmap.SetPixel(1, 1, before);
        // Device rectangle (3, 3, 1, 1) is column 3 of the top row. Pixel(3, 0) therefore comes
        // from this fill and Pixel(2, 3) from the first one.
        CGContextFillRect(bitmap.Context(), CGRectMake(3, 3, 1, 1));
        EXPECT_EQ(bitmap.Pixel(0, 0), before);
        EXPECT_EQ(bitmap.Pixel(1, 1), before);
        EXPECT_EQ(bitmap.Pixel(3, 0), StoredColor(format, kR, kG, kB));
        EXPECT_EQ(bitmap.Pixel(2, 3), StoredColor(format, kR, kG, kB));
        // Never touched, so this pixel keeps its starting 0.
        EXPECT_EQ(bitmap.Pixel(0, 3), 0u);
    }
}

TEST(BitmapContext, DrawsIntoMemoryThatIsNotAlignedForCairo)
{
    // Row bytes of 13 are not a multiple of four, so rows of 32-bit pixels start off word
    // boundaries. The context must still hand back the caller's own pointer and draw into that
    // memory.
    CBitmapContext bitmap(kARGB32, 3, 3, 0, 13, 1);
    ASSERT_NE(bitmap.Context(), nullptr);
    EXPECT_EQ(CGBitmapContextGetData(bitmap.Context()), bitmap.Data());
    SetFill(bitmap.Context(), kR, kG, kB);
    CGContextFillRect(bitmap.Context(), CGRectMake(1, 1, 2, 2));
    // Device y 1 to 3 in a bitmap three high are rows 0 and 1 from the top, at columns 1 and 2.
    ExpectBlock(bitmap, 1, 0, 2, 2, StoredColor(kARGB32, kR, kG, kB), 0);
}

TEST(GraphicsState, TransformsComposeBeforeTheCurrentOne)
{
    CBitmapContext bitmap(kARGB32, 8, 8);
    CGContextRef context = bitmap.Context();
    CGContextTranslateCTM(context, 10, 20);
    // Each call composes onto the user-space side of the current transform. After translating by
    // (10, 20) and then scaling by (2, 3), a point is scaled first and translated afterwards,
    // giving a = 2, d = 3, tx = 10 and ty = 20.
    CGContextScaleCTM(context, 2, 3);
    const CGAffineTransform scaled = CGContextGetCTM(context);
    EXPECT_EQ(scaled.a, 2);
    EXPECT_EQ(scaled.d, 3);
    EXPECT_EQ(scaled.tx, 10);
    EXPECT_EQ(scaled.ty, 20);
    CGContextRotateCTM(context, M_PI / 2);
    // (1, 0) turned a quarter is (0, 1), scaled to (0, 3) and translated to (10, 23). EXPECT_NEAR
    // allows for cos(pi/2) not being exactly 0 in floating point.
    const CGPoint p = CGPointApplyAffineTransform(CGPointMake(1, 0), CGContextGetCTM(context));
    EXPECT_NEAR(p.x, 10, 1e-12);
    EXPECT_NEAR(p.y, 23, 1e-12);
}

TEST(GraphicsState, RestoreBringsBackTransformClipColoursAndAlphaButNotTheTextMatrix)
{
    CBitmapContext bitmap(kARGB32, 6, 6);
    CGContextRef context = bitmap.Context();
    SetFill(context, kR, kG, kB);
    CGContextSaveGState(context);
    CGContextTranslateCTM(context, 1, 1);
    CGContextClipToRect(context, CGRectMake(0, 0, 1, 1));
    SetFill(context, 255, 0, 0);
    CGContextSetAlpha(context, 0.25);
    CGContextSetShouldAntialias(context, false);
    CGContextSetTextMatrix(context, CGAffineTransformMake(1, 0, 0, -1, 0, 0));
    // This restore undoes everything set after the save except the text matrix, which the checks
    // below show keeps d = -1.
    CGContextRestoreGState(context);
    // A restore without a save changes nothing.
    CGContextRestoreGState(context);

    const CGAffineTransform ctm = CGContextGetCTM(context);
    EXPECT_EQ(ctm.tx, 0);
    EXPECT_EQ(ctm.ty, 0);
    EXPECT_EQ(CGContextGetTextMatrix(context).d, -1);
    // A full-size fill checks the rest at once. The colour must be back to kR, kG, kB at alpha 1,
    // the clip back to the whole bitmap, and antialiasing back on.
    CGContextFillRect(context, CGRectMake(0, 0, 6, 6));
    EXPECT_TRUE(ZindelCGLastDrawAntialiased());
    ExpectBlock(bitmap, 0, 0, 6, 6, StoredColor(kARGB32, kR, kG, kB), 0);
}

TEST(GraphicsState, ClipLimitsDrawingAndReportsItsBoxInUserSpace)
{
    CBitmapContext bitmap(kARGB32, 8, 6);
    CGContextRef context = bitmap.Context();
    const CGRect whole = CGContextGetClipBoundingBox(context);
    // With no clip set, the box is the whole bitmap in user space.
    EXPECT_TRUE(CGRectEqualToRect(whole, CGRectMake(0, 0, 8, 6)));

    CGContextTranslateCTM(context, 2, 1);
    CGContextClipToRect(context, CGRectMake(0, 0, 3, 2));
    // The box is reported in the current user space, so after the translation the clip set as (0,
    // 0, 3, 2) reads back unchanged.
    EXPECT_TRUE(CGRectEqualToRect(CGContextGetClipBoundingBox(context), CGRectMake(0, 0, 3, 2)));
    CGContextScaleCTM(context, 0.5, 0.5);
    // Scaling user space by 0.5 makes the same 3 by 2 device area read as 6 by 4 units.
    EXPECT_TRUE(CGRectEqualToRect(CGContextGetClipBoundingBox(context), CGRectMake(0, 0, 6, 4)));

    SetFill(context, kR, kG, kB);
    // Only the clip limits this oversized rectangle.
    CGContextFillRect(context, CGRectMake(-100, -100, 200, 200));
    // Device columns 2 to 4, device rows 1 and 2 from the bottom: rows 3 and 4 from the top of 6.
    ExpectBlock(bitmap, 2, 3, 3, 2, StoredColor(kARGB32, kR, kG, kB), 0);

    // Clipping to a rectangle outside the clip leaves nothing, reported as a finite empty box that callers
    // can convert to integers.
    CGContextClipToRect(context, CGRectMake(100, 100, 2, 2));
    const CGRect none = CGContextGetClipBoundingBox(context);
    EXPECT_TRUE(std::isfinite(none.origin.x) && std::isfinite(none.origin.y));
    EXPECT_TRUE(CGRectIsEmpty(none));
}

TEST(GraphicsState, AlphaMultipliesWhatIsDrawn)
{
    CBitmapContext bitmap(kGrey8, 2, 1);
    CGContextSetAlpha(bitmap.Context(), 0.5);
    SetFill(bitmap.Context(), 255, 255, 255);
    CGContextFillRect(bitmap.Context(), CGRectMake(0, 0, 1, 1));
    // Half of 255 is 127.5, and the tolerance of 1 accepts either rounding.
    EXPECT_NEAR(static_cast<int>(bitmap.Pixel(0, 0)), 128, 1);
    EXPECT_EQ(bitmap.Pixel(1, 0), 0u);
}

TEST(GraphicsState, AntialiasingCanBeTurnedOff)
{
    struct
    {
        bool antialias;
        bool partialPixels;
    } cases[] = {{true, true}, {false, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.antialias);
        CBitmapContext bitmap(kARGB32, 8, 8);
        CGContextSetShouldAntialias(bitmap.Context(), c.antialias);
        // The left edge at 0.5 and the bottom and top at 0.25 and 6.75 cut through pixels. Only an
        // antialiased fill therefore leaves partly covered pixels; without antialiasing, each
        // pixel is either drawn or left alone.
        CGContextFillRect(bitmap.Context(), CGRectMake(0.5, 0.25, 5.5, 6.5));
        // ZindelCGLastDrawAntialiased reports the setting used by the most recent fill.
        EXPECT_EQ(ZindelCGLastDrawAntialiased(), c.antialias);
        EXPECT_EQ(bitmap.HasPartialCoverage(), c.partialPixels);
    }
}

TEST(GraphicsState, TextPositionIsTheTextMatrixTranslation)
{
    CBitmapContext bitmap(kARGB32, 2, 2);
    CGContextSetTextMatrix(bitmap.Context(), CGAffineTransformMake(1, 0, 0, -1, 3, 4));
    // Setting the position replaces only tx and ty of the text matrix. Its d of -1 stays, and the
    // position reads back as that translation.
    CGContextSetTextPosition(bitmap.Context(), 7, 9);
    const CGAffineTransform matrix = CGContextGetTextMatrix(bitmap.Context());
    EXPECT_EQ(matrix.d, -1);
    EXPECT_EQ(matrix.tx, 7);
    EXPECT_EQ(matrix.ty, 9);
    EXPECT_EQ(CGContextGetTextPosition(bitmap.Context()).x, 7);
}

TEST(Strokes, LineSegmentsAreOneUnitWideWithButtCaps)
{
    CBitmapContext bitmap(kARGB32, 8, 5);
    CGContextRef context = bitmap.Context();
    CGContextSetRGBStrokeColor(context, kR / 255.0, kG / 255.0, kB / 255.0, 1);
    // Through pixel centres: a horizontal pair, a zero-length one, and an odd last point that is ignored.
    const CGPoint points[] = {{1, 3.5}, {6, 3.5}, {2.5, 0.5}, {2.5, 0.5}, {0, 0}};
    // The pair at y 3.5 covers device y 3 to 4, which is row 1 from the top of 5. Butt caps end it
    // exactly at x 1 and 6, so it fills columns 1 to 5. The zero-length pair covers nothing, and
    // the fifth point has no partner, so a count of 5 draws two segments.
    CGContextStrokeLineSegments(context, points, 5);
    ExpectBlock(bitmap, 1, 1, 5, 1, StoredColor(kARGB32, kR, kG, kB), 0);
}

TEST(Images, ContextImageIsACopyOfItsPixelsAtItsDepth)
{
    for (const SPixelFormat& format : kFormats)
    {
        SCOPED_TRACE(format.name);
        CBitmapContext bitmap(format, 3, 2);
        SetFill(bitmap.Context(), kR, kG, kB);
        // Device rectangle (0, 1, 1, 1) in a bitmap two high is column 0 of the top row.
        CGContextFillRect(bitmap.Context(), CGRectMake(0, 1, 1, 1));
        TCFHolder<CGImageRef> image(CGBitmapContextCreateImage(bitmap.Context()));
        ASSERT_NE(image.Get(), nullptr);
        EXPECT_EQ(CGImageGetWidth(image), 3u);
        EXPECT_EQ(CGImageGetHeight(image), 2u);
        // The image keeps the context's depth: 8, 16 or 32 bits for the three formats.
        EXPECT_EQ(CGImageGetBitsPerPixel(image), format.bytesPerPixel * 8);
        // Drawing after the copy does not change it.
        CGContextFillRect(bitmap.Context(), CGRectMake(0, 0, 3, 2));

        CBitmapContext shown(format, 3, 2);
        CGContextDrawImage(shown.Context(), CGRectMake(0, 0, 3, 2), image);
        // Only the top-left pixel may be coloured; the later full fill of the source must not
        // show.
        ExpectBlock(shown, 0, 0, 1, 1, StoredColor(format, kR, kG, kB), 0);
    }
}

TEST(Images, UnscaledDrawCopiesPixelsExactlyAndUpright)
{
    // Premultiplied words, with partial alpha, that a copy must keep bit for bit.
    const uint32_t words[] = {0xFF102030, 0x80402010, 0x00000000, 0xFFFFFFFF, 0x40203010, 0xFF000000};
    TCFHolder<CGImageRef> image(MakeImage(words, 3, 2));
    const long draws = ZindelCGImageDrawCount();
    CBitmapContext bitmap(kARGB32, 6, 5);
    // Its top-left corner at column 2, row 1 from the top: device y from 2 to 4.
    CGContextDrawImage(bitmap.Context(), CGRectMake(2, 2, 3, 2), image);
    // The single draw call is counted exactly once.
    EXPECT_EQ(ZindelCGImageDrawCount(), draws + 1);
    for (size_t y = 0; y < 5; ++y)
    {
        for (size_t x = 0; x < 6; ++x)
        {
            const bool inside = x >= 2 && x < 5 && y >= 1 && y < 3;
            // (y - 1) * 3 + (x - 2) maps bitmap row y and column x back to the image's own
            // top-first index. For example, column 3 of row 2 is words[1 * 3 + 1], which is
            // words[4].
            EXPECT_EQ(bitmap.Pixel(x, y), inside ? words[(y - 1) * 3 + (x - 2)] : 0u) << x << ", " << y;
        }
    }
    EXPECT_TRUE(bitmap.GuardIntact());
}

TEST(Images, ScaledDrawFillsTheRectangleExactly)
{
    const uint32_t words[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    TCFHolder<CGImageRef> image(MakeImage(words, 2, 2));
    CBitmapContext bitmap(kARGB32, 12, 10);
    // The 2 by 2 image is stretched to 8 by 8 at device y 1 to 9. That is rows 1 to 8 from the top
    // of 10 and columns 2 to 9, so each source pixel becomes a 4 by 4 block.
    CGContextDrawImage(bitmap.Context(), CGRectMake(2, 1, 8, 8), image);
    for (size_t y = 0; y < 10; ++y)
    {
        for (size_t x = 0; x < 12; ++x)
        {
            const bool inside = x >= 2 && x < 10 && y >= 1 && y < 9;
            // Alpha must be 255 over the whole rectangle and 0 beyond it, so the edges carry no
            // partly covered pixels.
            EXPECT_EQ(bitmap.Pixel(x, y) >> 24, inside ? 255u : 0u) << x << ", " << y;
        }
    }
    // The middle of each quarter keeps its pixel's colour, upright.
    EXPECT_EQ(bitmap.Pixel(3, 2), words[0]);
    EXPECT_EQ(bitmap.Pixel(8, 2), words[1]);
    EXPECT_EQ(bitmap.Pixel(3, 7), words[2]);
    EXPECT_EQ(bitmap.Pixel(8, 7), words[3]);
}

TEST(Images, CropGivesTheSameImageForItsWholeRectangleAndCutsToTheImage)
{
    uint32_t words[12];
    for (uint32_t i = 0; i < 12; ++i)
    {
        // Each pixel's low bits hold its position plus one, row by row, so the first pixel of a
        // part tells where it was cut. For example, row 1, column 1 holds 1 * 4 + 1 + 1 = 6.
        words[i] = 0xFF000000u | (i + 1);
    }
    TCFHolder<CGImageRef> image(MakeImage(words, 4, 3));
    struct
    {
        const char* name;
        CGRect rect;
        size_t width, height; // 0: no image
        uint32_t first;
        bool same;
    } cases[] = {
        {"whole", CGRectMake(0, 0, 4, 3), 4, 3, 1, true},
        {"larger than the image", CGRectMake(-2, -2, 10, 10), 4, 3, 1, true},
        {"inside", CGRectMake(1, 1, 2, 2), 2, 2, 6, false},
        {"fractional, made integral", CGRectMake(1.5, 0.5, 1, 1), 2, 2, 2, false},
        {"partly outside", CGRectMake(3, 2, 5, 5), 1, 1, 12, false},
        {"negative size", CGRectMake(2, 2, -1, -2), 1, 2, 2, false},
        {"wholly outside", CGRectMake(4, 0, 2, 2), 0, 0, 0, false},
        {"empty", CGRectMake(1, 1, 0, 0), 0, 0, 0, false},
        {"not finite", CGRectMake(std::numeric_limits<CGFloat>::quiet_NaN(), 0, 1, 1), 0, 0, 0, false},
    };
    // Rectangles are in image space with row 0 on top. (1.5, 0.5, 1, 1) widens to whole pixels (1,
    // 0, 2, 2), whose first value is 2. (3, 2, 5, 5) is cut to the single pixel at column 3, row
    // 2, which holds 12. The negative size (2, 2, -1, -2) is taken as (1, 0, 1, 2), whose first
    // value is 2. A rectangle covering the whole image gives back the image itself.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const long crops = ZindelCGImageCropCount();
        TCFHolder<CGImageRef> part(CGImageCreateWithImageInRect(image, c.rect));
        EXPECT_EQ(CGImageGetWidth(part), c.width);
        EXPECT_EQ(CGImageGetHeight(part), c.height);
        EXPECT_EQ(part.Get() == image.Get(), c.same);
        // Only a new, non-empty part counts as a crop; returning the whole image or null does not.
        EXPECT_EQ(ZindelCGImageCropCount(), crops + (c.width && !c.same ? 1 : 0));
        if (!part.Get())
        {
            continue;
        }
        EXPECT_EQ(CGImageGetBitsPerPixel(part), 32u);
        CBitmapContext shown(kARGB32, c.width, c.height);
        CGContextDrawImage(shown.Context(), CGRectMake(0, 0, c.width, c.height), part);
        EXPECT_EQ(shown.Pixel(0, 0), 0xFF000000u | c.first);
    }
    // Each part, and the image handed back for the whole and larger cases, was released by its
    // holder, so only the test's own reference remains.
    EXPECT_EQ(CFGetRetainCount(image), 1);
}

namespace
{

// What a provider's release callback saw.
struct SReleased
{
    int calls = 0;
    const void* data = nullptr;
    size_t size = 0;
};

// Counts the calls and keeps the last data pointer and size, so a test can check that the callback
// ran once with the provider's own memory.
void NoteRelease(void* info, const void* data, size_t size)
{
    auto* released = static_cast<SReleased*>(info);
    ++released->calls;
    released->data = data;
    released->size = size;
}

// The layout the provider tests build their images in. The refusal test shows that other byte
// orders and alpha layouts are turned away over provided memory.
constexpr CGBitmapInfo kPremultipliedARGB = kCGBitmapByteOrder32Little | kCGImageAlphaPremultipliedFirst;

} // namespace

TEST(Images, ProvidedMemoryIsReadInPlaceAtEachDrawUntilTheLastImageLetsItGo)
{
    // Two rows of three pixels, five words apart; the words between rows are never read.
    uint32_t words[10] = {0xFF102030, 0x80402010, 0xFF0000FF, 0xDEADBEEF, 0xDEADBEEF,
                          0xFFFFFFFF, 0x40203010, 0xFF000000, 0xDEADBEEF, 0xDEADBEEF};
    SReleased released;
    // sizeof words is 40 bytes, and the callback must later receive exactly this pointer and size.
    CGDataProviderRef provider = CGDataProviderCreateWithData(&released, words, sizeof words, NoteRelease);
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(CFGetTypeID(provider), CGDataProviderGetTypeID());
    EXPECT_NE(CGDataProviderGetTypeID(), CGImageGetTypeID());
    TCFHolder<CGColorSpaceRef> rgb(CGColorSpaceCreateDeviceRGB());
    // 20 row bytes are five words, which matches the two padding words at the end of each row of
    // `words`.
    CGImageRef image = CGImageCreate(3, 2, 8, 32, 20, rgb, kPremultipliedARGB, provider, nullptr, false,
                                     kCGRenderingIntentDefault);
    // Releasing the provider at once does not call NoteRelease, so the image holds the provider.
    CGDataProviderRelease(provider);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(CGImageGetBitsPerPixel(image), 32u);
    EXPECT_EQ(released.calls, 0);

    const auto expectShown = [&](const uint32_t(&expected)[6])
    {
        CBitmapContext shown(kARGB32, 3, 2);
        CGContextDrawImage(shown.Context(), CGRectMake(0, 0, 3, 2), image);
        for (size_t y = 0; y < 2; ++y)
        {
            for (size_t x = 0; x < 3; ++x)
            {
                EXPECT_EQ(shown.Pixel(x, y), expected[y * 3 + x]) << x << ", " << y;
            }
        }
    };
    expectShown({0xFF102030, 0x80402010, 0xFF0000FF, 0xFFFFFFFF, 0x40203010, 0xFF000000});
    // words[6] is row 1, column 1, since row 1 starts at word 5. The next draw shows the change,
    // so the image reads the memory at each draw rather than copying it when made.
    words[6] = 0xFF00FF00;
    expectShown({0xFF102030, 0x80402010, 0xFF0000FF, 0xFFFFFFFF, 0xFF00FF00, 0xFF000000});

    // A part reads the same memory, and keeps it until it goes too.
    const long crops = ZindelCGImageCropCount();
    // The part covers columns 1 and 2 of both rows, which are words 1, 2, 6 and 7.
    CGImageRef part = CGImageCreateWithImageInRect(image, CGRectMake(1, 0, 2, 2));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(ZindelCGImageCropCount(), crops + 1);
    // The image goes first, but the part still holds the memory, so no release callback runs yet.
    CGImageRelease(image);
    EXPECT_EQ(released.calls, 0);
    words[2] = 0xFFFF0000;
    CBitmapContext shown(kARGB32, 2, 2);
    CGContextDrawImage(shown.Context(), CGRectMake(0, 0, 2, 2), part);
    EXPECT_EQ(shown.Pixel(0, 0), 0x80402010u);
    EXPECT_EQ(shown.Pixel(1, 0), 0xFFFF0000u);
    EXPECT_EQ(shown.Pixel(0, 1), 0xFF00FF00u);
    EXPECT_EQ(shown.Pixel(1, 1), 0xFF000000u);
    CGImageRelease(part);
    // The callback runs only when the last image using the memory goes. It runs once, with the
    // original pointer and size.
    EXPECT_EQ(released.calls, 1);
    EXPECT_EQ(released.data, words);
    EXPECT_EQ(released.size, sizeof words);
}

TEST(Images, ProvidedMemoryIsRefusedInAnyOtherFormatOrWhenTooSmall)
{
    // The array has 49 bytes on a word boundary, so bytes + 1 is off a word while still having 48
    // bytes after it.
    alignas(4) uint8_t bytes[4 * 4 * 3 + 1] = {};
    TCFHolder<CGColorSpaceRef> rgb(CGColorSpaceCreateDeviceRGB());
    TCFHolder<CGColorSpaceRef> grey(CGColorSpaceCreateDeviceGray());
    TCFHolder<CGDataProviderRef> provider(CGDataProviderCreateWithData(nullptr, bytes, 48, nullptr));
    TCFHolder<CGDataProviderRef> misaligned(CGDataProviderCreateWithData(nullptr, bytes + 1, 48, nullptr));
    const CGFloat decode[] = {1, 0, 1, 0, 1, 0};
    TCFHolder<CGColorRef> foreign(CGColorCreateGenericRGB(0, 0, 0, 1));
    struct
    {
        const char* name;
        size_t width, height, bitsPerComponent, bitsPerPixel, bytesPerRow;
        CGColorSpaceRef space;
        CGBitmapInfo info;
        CGDataProviderRef provider;
        const CGFloat* decode;
        bool made;
    } const cases[] = {
        {"three rows of four", 4, 3, 8, 32, 16, rgb, kPremultipliedARGB, provider, nullptr, true},
        {"last row shorter than the row bytes", 3, 3, 8, 32, 16, rgb, kPremultipliedARGB, provider, nullptr,
         true},
        {"one row too many", 4, 4, 8, 32, 16, rgb, kPremultipliedARGB, provider, nullptr, false},
        {"last row past the end", 4, 3, 8, 32, 20, rgb, kPremultipliedARGB, provider, nullptr, false},
        {"row bytes below the width's", 4, 1, 8, 32, 12, rgb, kPremultipliedARGB, provider, nullptr, false},
        {"row bytes not whole words", 3, 1, 8, 32, 14, rgb, kPremultipliedARGB, provider, nullptr, false},
        {"memory not on a word", 4, 1, 8, 32, 16, rgb, kPremultipliedARGB, misaligned, nullptr, false},
        {"no width", 0, 1, 8, 32, 16, rgb, kPremultipliedARGB, provider, nullptr, false},
        {"no height", 4, 0, 8, 32, 16, rgb, kPremultipliedARGB, provider, nullptr, false},
        {"grey", 4, 1, 8, 32, 16, grey, kPremultipliedARGB, provider, nullptr, false},
        {"16 bits per pixel", 4, 1, 5, 16, 16, rgb, kCGBitmapByteOrder16Little | kCGImageAlphaNoneSkipFirst,
         provider, nullptr, false},
        {"alpha not premultiplied first", 4, 1, 8, 32, 16, rgb, kCGBitmapByteOrder32Little, provider, nullptr,
         false},
        {"a decode array", 4, 1, 8, 32, 16, rgb, kPremultipliedARGB, provider, decode, false},
        {"no provider", 4, 1, 8, 32, 16, rgb, kPremultipliedARGB, nullptr, nullptr, false},
        {"not a provider", 4, 1, 8, 32, 16, rgb, kPremultipliedARGB,
         reinterpret_cast<CGDataProviderRef>(foreign.Get()), nullptr, false},
    };
    // The provider holds 48 bytes, and three rows of 16 fill it exactly. With three pixels per row
    // the last row needs only 12 bytes, for 16 + 16 + 12 = 44 in all. Four rows need 64, and rows
    // 20 apart need 20 + 20 + 16 = 56. 12 row bytes fall below the 16 that four pixels need, and
    // 14 is not a multiple of four.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TCFHolder<CGImageRef> image(CGImageCreate(c.width, c.height, c.bitsPerComponent, c.bitsPerPixel,
                                                  c.bytesPerRow, c.space, c.info, c.provider, c.decode, true,
                                                  kCGRenderingIntentPerceptual));
        EXPECT_EQ(image.Get() != nullptr, c.made);
    }
    // Null memory is refused even when a non-zero size is given.
    EXPECT_EQ(CGDataProviderCreateWithData(nullptr, nullptr, 4, nullptr), nullptr);
    CGDataProviderRelease(nullptr);
    // Every image made in the loop was released by its holder, so the provider is left with only
    // its own holder's reference.
    EXPECT_EQ(CFGetRetainCount(provider), 1);
}

TEST(Layers, DrawNothing)
{
    CBitmapContext bitmap(kARGB32, 2, 2);
    // Neither a null layer nor an object that is not a layer draws anything, and the check below
    // requires all four pixels to stay 0.
    CGContextDrawLayerAtPoint(bitmap.Context(), CGPointMake(0, 0), nullptr);
    CGContextDrawLayerInRect(bitmap.Context(), CGRectMake(0, 0, 2, 2), reinterpret_cast<CGLayerRef>(&bitmap));
    ExpectBlock(bitmap, 0, 0, 0, 0, 0, 0);
}

TEST(Colors, HoldClampedRGBAComponents)
{
    // Components are clamped to the range 0 to 1 and NaN becomes 0. So 2.0 gives 1, -1.0 gives 0,
    // and the NaN alpha gives 0.
    TCFHolder<CGColorRef> color(CGColorCreateGenericRGB(0.25, 2.0, -1.0, std::nan("")));
    ASSERT_EQ(CGColorGetNumberOfComponents(color), 4u);
    const CGFloat* components = CGColorGetComponents(color);
    EXPECT_EQ(components[0], 0.25);
    EXPECT_EQ(components[1], 1.0);
    EXPECT_EQ(components[2], 0.0);
    EXPECT_EQ(components[3], 0.0);
    EXPECT_EQ(CGColorGetNumberOfComponents(nullptr), 0u);
    EXPECT_EQ(CGColorGetComponents(nullptr), nullptr);
    EXPECT_EQ(CGColorSpaceGetModel(nullptr), kCGColorSpaceModelUnknown);
}

TEST(BadInput, NullAndForeignObjectsDoNothingAndAnswerZero)
{
    // Any object of another kind is treated as null.
    TCFHolder<CGColorRef> foreign(CGColorCreateGenericRGB(0, 0, 0, 1));
    // A colour passed as a context is handled like null. Each call below returns without effect,
    // and the getters answer 0, null, an empty clip box and the identity transform.
    for (CGContextRef context :
         {static_cast<CGContextRef>(nullptr), reinterpret_cast<CGContextRef>(foreign.Get())})
    {
        const CGPoint points[] = {{0, 0}, {1, 1}};
        CGContextSaveGState(context);
        CGContextRestoreGState(context);
        CGContextTranslateCTM(context, 1, 1);
        CGContextScaleCTM(context, 2, 2);
        CGContextRotateCTM(context, 1);
        CGContextClipToRect(context, CGRectMake(0, 0, 1, 1));
        CGContextSetAlpha(context, 0.5);
        CGContextSetShouldAntialias(context, false);
        CGContextSetTextMatrix(context, CGAffineTransformIdentity);
        CGContextSetTextPosition(context, 1, 1);
        CGContextSetRGBFillColor(context, 1, 1, 1, 1);
        CGContextSetRGBStrokeColor(context, 1, 1, 1, 1);
        CGContextStrokeLineSegments(context, points, 2);
        CGContextFillRect(context, CGRectMake(0, 0, 1, 1));
        CGContextDrawImage(context, CGRectMake(0, 0, 1, 1), nullptr);
        CGContextDrawLayerAtPoint(context, CGPointMake(0, 0), nullptr);
        EXPECT_EQ(CGBitmapContextGetData(context), nullptr);
        EXPECT_EQ(CGBitmapContextGetWidth(context), 0u);
        EXPECT_EQ(CGBitmapContextGetHeight(context), 0u);
        EXPECT_EQ(CGBitmapContextGetBitsPerPixel(context), 0u);
        EXPECT_EQ(CGBitmapContextCreateImage(context), nullptr);
        EXPECT_TRUE(CGRectEqualToRect(CGContextGetClipBoundingBox(context), CGRectZero));
        const CGAffineTransform ctm = CGContextGetCTM(context);
        EXPECT_EQ(ctm.a, 1);
        EXPECT_EQ(ctm.tx, 0);
    }
    CGContextRelease(nullptr);
    CGImageRelease(nullptr);
    CGColorRelease(nullptr);
    CGColorSpaceRelease(nullptr);
    EXPECT_EQ(CGImageGetWidth(nullptr), 0u);
    // The image getter answers 0 for a colour passed as an image, as it does for null.
    EXPECT_EQ(CGImageGetBitsPerPixel(reinterpret_cast<CGImageRef>(foreign.Get())), 0u);
    EXPECT_EQ(CGImageCreateWithImageInRect(nullptr, CGRectMake(0, 0, 1, 1)), nullptr);
}

TEST(BadInput, TransformsAndRectanglesThatAreNotFiniteDrawNothing)
{
    CBitmapContext bitmap(kARGB32, 4, 4);
    CGContextRef context = bitmap.Context();
    const CGFloat nan = std::numeric_limits<CGFloat>::quiet_NaN();
    const CGFloat inf = std::numeric_limits<CGFloat>::infinity();
    // A NaN origin and an infinite width each make the fill draw nothing.
    CGContextFillRect(context, CGRectMake(nan, 0, 2, 2));
    CGContextFillRect(context, CGRectMake(0, 0, inf, 2));
    CGContextTranslateCTM(context, nan, 0);
    // A translation by NaN is ignored, so the transform keeps tx at 0.
    EXPECT_EQ(CGContextGetCTM(context).tx, 0);
    // A transform that flattens everything draws nothing, and the context keeps working after it.
    CGContextSaveGState(context);
    // A zero x scale flattens user space. The fill and the clip made under it do nothing, and the
    // restore brings back a working transform.
    CGContextScaleCTM(context, 0, 1);
    CGContextFillRect(context, CGRectMake(0, 0, 2, 2));
    CGContextClipToRect(context, CGRectMake(0, 0, 2, 2));
    CGContextRestoreGState(context);
    ExpectBlock(bitmap, 0, 0, 0, 0, 0, 0);
    SetFill(context, kR, kG, kB);
    CGContextFillRect(context, CGRectMake(0, 0, 1, 1));
    // Device rectangle (0, 0, 1, 1) is the bottom-left pixel, column 0 of row 3 from the top of 4.
    EXPECT_EQ(bitmap.Pixel(0, 3), StoredColor(kARGB32, kR, kG, kB));
}

TEST(QuartzObjects, AreCountedObjectsOfTheirOwnTypesThatCFReleaseDestroys)
{
    const long before = ZindelCFLiveObjectCount();
    CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
    CGContextRef context = CGBitmapContextCreate(
        nullptr, 2, 2, 8, 0, space, kCGBitmapByteOrder32Little | kCGImageAlphaPremultipliedFirst);
    CGImageRef image = CGBitmapContextCreateImage(context);
    CGColorRef color = CGColorCreateGenericRGB(1, 1, 1, 1);
    const CFTypeRef objects[] = {space, context, image, color};
    const CFTypeID types[] = {CGColorSpaceGetTypeID(), CGContextGetTypeID(), CGImageGetTypeID(),
                              CGColorGetTypeID()};
    // The four creations add exactly four live objects; the context is given null memory and 0 row
    // bytes, so it makes its own memory.
    EXPECT_EQ(ZindelCFLiveObjectCount(), before + 4);
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(CFGetTypeID(objects[i]), types[i]);
        for (size_t j = 0; j < i; ++j)
        {
            EXPECT_NE(types[i], types[j]);
        }
        // Releasing each object through the generic CFRelease destroys it, so the count returns to
        // `before`. The inner loop checks that each type ID differs from every earlier one.
        CFRelease(objects[i]);
    }
    EXPECT_EQ(ZindelCFLiveObjectCount(), before);
}
