// Tests of the Quartz drawing surface: what reaches Quartz for lines and pictures, the state stack, the
// origin and clip box, the bitmap view and the context's ownership.
#include "graphics/CBitmap.h"
#include "graphics/CDrawSurface.h"
#include "graphics/CFont.h"
#include "graphics/CImage.h"
#include "graphics/QuartzUtilities.h"
#include "support/BitmapContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>

using namespace Zindel::Graphics;
using Zindel::Core::C2DPoint;
using Zindel::Core::C2DRectangle;
using Zindel::Core::C2DSize;
using ZindelTesting::CBitmapContext;
using ZindelTesting::kARGB32;

namespace
{

// A Quartz surface over a test bitmap of 40 x 30, flipped as views are.
class DrawSurface : public testing::Test
{
protected:
    // The surface is given a reference of its own, and m_memory keeps the other. The text matrix
    // flips glyphs back upright under the flipped CTM. Translating by 30 and scaling y by −1 puts
    // user y = 0 on the bitmap's top row.
    void SetUp() override
    {
        CGContextRef context = m_memory.Context();
        CFRetain(context);
        CGContextSetTextMatrix(context, CGAffineTransformMake(1, 0, 0, -1, 0, 0));
        CGContextTranslateCTM(context, 0, 30);
        CGContextScaleCTM(context, 1, -1);
        m_surface = std::make_unique<CDrawSurface>(context);
    }

    // Declared before the surface, so the surface is destroyed first.
    CBitmapContext m_memory{kARGB32, 40, 30};
    std::unique_ptr<CDrawSurface> m_surface;
};

TEST_F(DrawSurface, RectangleStrokesFourSegmentsThroughCornerPixels)
{
    // Counts are taken as differences, so strokes from earlier tests don't matter.
    const long before = ZindelCGStrokedSegmentCount();
    // A rectangle with a zero width or height strokes nothing.
    m_surface->DrawRectangle(C2DRectangle(10, 20, 0, 5));
    m_surface->DrawRectangle(C2DRectangle(10, 20, 5, 0));
    EXPECT_EQ(ZindelCGStrokedSegmentCount(), before);
    m_surface->DrawRectangle(C2DRectangle(10, 20, 1, 1));
    EXPECT_EQ(ZindelCGStrokedSegmentCount(), before + 4);
    // Both ends of the last segment lie at the centre of pixel (10, 20), so a 1 x 1 rectangle
    // strokes through that single pixel.
    for (int end : {0, 1})
    {
        const CGPoint point = ZindelCGLastStrokedSegmentPoint(end);
        EXPECT_EQ(point.x, 10.5);
        EXPECT_EQ(point.y, 20.5);
    }
}

TEST_F(DrawSurface, PolylineStrokesOneSegmentFewerThanItsPoints)
{
    const C2DPoint points[] = {{0, 0}, {5, 0}, {5, 5}, {0, 5}};
    const Zindel::Core::C2DFloatPoint floats[] = {{0, 0}, {5, 0}, {5, 5}, {0, 5}};
    for (int count = 0; count <= 4; ++count)
    {
        SCOPED_TRACE(count);
        const long before = ZindelCGStrokedSegmentCount();
        m_surface->DrawPolyline(points, count);
        m_surface->DrawPolyline(floats, count);
        // Each of the two calls strokes count − 1 segments once it has two points. For example,
        // count 4 gives 2 × 3 = 6.
        EXPECT_EQ(ZindelCGStrokedSegmentCount() - before, count < 2 ? 0 : 2 * (count - 1));
    }
}

TEST_F(DrawSurface, FullSizePictureIsDrawnUncroppedAndAnyOtherSourceIsCropped)
{
    CDIBBitmap source(C2DSize(4, 4), 32);
    CSharedImage image(CGBitmapContextCreateImage(source.GetNativeBitmap()));
    struct
    {
        C2DPoint from;
        C2DSize size;
        long crops;
    } const cases[] = {{{0, 0}, {4, 4}, 0}, {{1, 0}, {3, 4}, 1}, {{0, 0}, {2, 2}, 1}};
    for (const auto& c : cases)
    {
        const long crops = ZindelCGImageCropCount();
        const long draws = ZindelCGImageDrawCount();
        m_surface->DrawImage(image, c.from, C2DPoint(1, 1), c.size);
        m_surface->DrawBitmap(source, c.from, C2DPoint(1, 1), c.size);
        EXPECT_EQ(ZindelCGImageCropCount() - crops, 2 * c.crops);
        EXPECT_EQ(ZindelCGImageDrawCount() - draws, 2);
    }
}

TEST_F(DrawSurface, PicturesAreDrawnUpright)
{
    CDIBBitmap source(C2DSize(1, 2), 32);
    // Word 0 is the top row's pixel; the bottom row stays 0.
    static_cast<uint32_t*>(source.GetBits())[0] = 0xFFFF0000u; // top row red
    m_surface->DrawBitmap(source, C2DPoint(0, 0), C2DPoint(3, 5), C2DSize(1, 2));
    EXPECT_EQ(m_memory.Pixel(3, 5), 0xFFFF0000u);
    // The bottom row is 0, so the pixel below stays clear. Red on top shows the picture was not
    // turned upside down by the flipped context.
    EXPECT_EQ(m_memory.Pixel(3, 6), 0u);
    // Stretched to 2 x 4, the red half lands on rows 10 and 11 and the clear half on rows 12 and
    // 13.
    m_surface->StretchBitmap(source, C2DRectangle(0, 0, 1, 2), C2DRectangle(10, 10, 2, 4));
    EXPECT_EQ(m_memory.Pixel(10, 10), 0xFFFF0000u);
    EXPECT_EQ(m_memory.Pixel(10, 13), 0u);
}

TEST_F(DrawSurface, BitmapIsDrawnWithThePixelsItHoldsAtEachDrawing)
{
    CDIBBitmap source(C2DSize(3, 2), 32);
    auto* bits = static_cast<uint32_t*>(source.GetBits());
    const uint32_t words[] = {0xFF102030, 0x80402010, 0x00000000, 0xFFFFFFFF, 0x40203010, 0xFF000000};
    std::copy(std::begin(words), std::end(words), bits);
    for (int drawing = 0; drawing < 2; ++drawing)
    {
        SCOPED_TRACE(drawing);
        // Each drawing onto clear pixels, so translucent ones are not composited over the last.
        const int left = 5 + 10 * drawing;
        m_surface->DrawBitmap(source, C2DPoint(0, 0), C2DPoint(left, 6), C2DSize(3, 2));
        for (size_t y = 0; y < 2; ++y)
        {
            for (size_t x = 0; x < 3; ++x)
            {
                // Expected values are read from bits when checked, so the second drawing must show
                // the changed bits[4].
                EXPECT_EQ(m_memory.Pixel(left + x, 6 + y), bits[y * 3 + x]) << x << ", " << y;
            }
        }
        // Changes one source pixel between drawings.
        bits[4] = 0xFF00FF00u;
    }
}

TEST_F(DrawSurface, BitmapDrawnOverItselfMovesAsAWhole)
{
    // The low byte holds x and the next byte holds y, so every pixel has its own value.
    const auto original = [](size_t x, size_t y) { return 0xFF000000u | static_cast<uint32_t>(y << 8 | x); };
    struct
    {
        const char* name;
        C2DPoint from, to;
        C2DSize size;
        int dx, dy; // where each drawn pixel came from, relative to it
    } const cases[] = {
        {"down a row", {0, 0}, {0, 1}, {40, 29}, 0, -1},
        {"up a row", {0, 1}, {0, 0}, {40, 29}, 0, 1},
        {"right a column", {0, 0}, {1, 0}, {39, 30}, -1, 0},
        {"left a column", {1, 0}, {0, 0}, {39, 30}, 1, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (size_t y = 0; y < 30; ++y)
        {
            for (size_t x = 0; x < 40; ++x)
            {
                m_memory.SetPixel(x, y, original(x, y));
            }
        }
        IBitmap* own = m_surface->GetBitmap();
        ASSERT_NE(own, nullptr);
        // Source and destination are the same memory and overlap. The checks expect every drawn
        // pixel to hold the value from before the drawing began, as if the whole source were read
        // before any pixel was written.
        m_surface->DrawBitmap(*own, c.from, c.to, c.size);
        for (int y = 0; y < 30; ++y)
        {
            for (int x = 0; x < 40; ++x)
            {
                const bool drawn =
                    x >= c.to.x && x < c.to.x + c.size.width && y >= c.to.y && y < c.to.y + c.size.height;
                const uint32_t expected = drawn ? original(x + c.dx, y + c.dy) : original(x, y);
                // ASSERT stops at the first mismatch instead of reporting up to 1200 of them.
                ASSERT_EQ(m_memory.Pixel(x, y), expected) << x << ", " << y;
            }
        }
    }
}

TEST_F(DrawSurface, FillIsPinnedToTheRectangle)
{
    m_surface->SetFillColor(CColor(0, 255, 0));
    // Columns 2 and 3 of row 3 only; neither neighbouring row nor column 4 is touched.
    m_surface->FillRectangle(C2DRectangle(2, 3, 2, 1));
    EXPECT_EQ(m_memory.Pixel(2, 3), 0xFF00FF00u);
    EXPECT_EQ(m_memory.Pixel(3, 3), 0xFF00FF00u);
    EXPECT_EQ(m_memory.Pixel(4, 3), 0u);
    EXPECT_EQ(m_memory.Pixel(2, 4), 0u);
}

TEST_F(DrawSurface, OriginAndClipBoxTruncate)
{
    // A separate, unflipped context.
    CBitmapContext memory(kARGB32, 20, 20);
    CGContextRef context = memory.Context();
    CFRetain(context);
    CDrawSurface surface(context);
    CGContextTranslateCTM(context, 2.4, -2.6);
    // The translation (2.4, −2.6) is reported negated and truncated toward zero: (−2, 2).
    EXPECT_EQ(surface.GetOrigin(), C2DPoint(-2, 2));
    // The two translations now total (0.4, 0.4). The clip (1, 1, 2, 2) maps through 0.4 + 0.8 × 1
    // = 1.2 and 0.4 + 0.8 × 3 = 2.8 in device space before Quartz widens it to whole pixels.
    CGContextTranslateCTM(context, -2.0, 3.0);
    // Quartz bounds the clip by whole device pixels: here (0.75, 0.75) to (3.25, 3.25) in user space.
    CGContextScaleCTM(context, 0.8, 0.8);
    CGContextClipToRect(context, CGRectMake(1, 1, 2, 2));
    const C2DRectangle box = surface.GetClipBox();
    // The box edges 0.75 and 3.25 are truncated to 0 and 3, giving a width of 3.
    EXPECT_EQ(box.x, 0);
    EXPECT_EQ(box.y, 0);
    EXPECT_EQ(box.width, 3);
    EXPECT_EQ(box.height, 3);
}

TEST_F(DrawSurface, BitmapViewExistsOnlyWithPixelMemory)
{
    // A surface with no context has no bitmap view.
    CDrawSurface empty(nullptr);
    EXPECT_EQ(empty.GetBitmap(), nullptr);
    IBitmap* view = m_surface->GetBitmap();
    ASSERT_NE(view, nullptr);
    // The view is made once and returned again, over the memory's own pixel data.
    EXPECT_EQ(m_surface->GetBitmap(), view);
    EXPECT_EQ(view->GetBits(), m_memory.Data());
}

TEST_F(DrawSurface, DetachedContextOutlivesTheSurface)
{
    CGContextRef context = m_memory.Context();
    // The view is made first, so any reference it holds is already in the count.
    m_surface->GetBitmap();
    const CFIndex count = CFGetRetainCount(context);
    EXPECT_EQ(m_surface->DetachNativeContext(), context);
    EXPECT_EQ(m_surface->GetNativeContext(), nullptr);
    // With the context detached, destroying the surface leaves the count unchanged. The reference
    // it held now belongs to the caller, who releases it below.
    m_surface.reset();
    EXPECT_EQ(CFGetRetainCount(context), count);
    CGContextRelease(context);
}

TEST_F(DrawSurface, StateStackRestoresThePenForText)
{
    CFont font(CFont::GetDefaultFontDescription());
    m_surface->SelectFont(font);
    m_surface->SetPenColor(CColor(0, 0, 255));
    m_surface->SaveState();
    m_surface->SetPenColor(CColor(255, 0, 0));
    m_surface->RestoreState();
    m_surface->RestoreState(); // without a save: the pen stays
    m_surface->DrawText("WWW", C2DPoint(0, 0));
    bool inked = false;
    for (size_t y = 0; y < 30; ++y)
    {
        for (size_t x = 0; x < 40; ++x)
        {
            const uint32_t pixel = m_memory.Pixel(x, y);
            // No pixel may carry red, in bits 16 to 23. At least one must carry blue, in the low
            // byte, showing that the text used the restored blue pen.
            EXPECT_EQ((pixel >> 16) & 255, 0u) << x << ", " << y;
            inked |= (pixel & 255) != 0;
        }
    }
    EXPECT_TRUE(inked);
}

} // namespace
