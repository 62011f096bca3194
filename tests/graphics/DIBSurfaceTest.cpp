// Tests of the bitmap surfaces' rasterisers: integer clipping, Bresenham, pen formats and the origin, and
// drawing with coverage at float positions.
#include "graphics/CBitmap.h"
#include "graphics/CBitmapSurface.h"
#include "graphics/DIBCoverage.h"
#include "graphics/QuartzUtilities.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <utility>
#include <vector>

using namespace Zindel::Graphics;
using Zindel::Core::C2DFloatPoint;
using Zindel::Core::C2DPoint;
using Zindel::Core::C2DRectangle;
using Zindel::Core::C2DSize;

namespace
{

using TPixels = std::vector<std::pair<int, int>>;

// A 10 x 10 bitmap of one depth with a surface over it, and the pixels that drawing changed.
class DIBSurface : public testing::Test
{
protected:
    // Releases the old surface before the bitmap it was made from is replaced, so no surface is
    // left over a destroyed bitmap; ASSERT_NE returns only from this helper, and the test goes on.
    void Make(int depth)
    {
        m_surface.reset();
        m_bitmap = std::make_unique<CDIBBitmap>(C2DSize(10, 10), depth);
        m_surface.reset(m_bitmap->CreateSurface());
        ASSERT_NE(m_surface, nullptr);
    }

    // Reads GetBitsPerPixel / 8 bytes (1, 2 or 4) into a zeroed word, so 8- and 16-bit values sit
    // in the low bytes and compare as plain numbers in host byte order; rows are stepped by the
    // context's bytes per row, which may be more than 10 times the pixel size.
    uint32_t Pixel(int x, int y) const
    {
        const int bytes = m_bitmap->GetBitsPerPixel() / 8;
        const auto* row = static_cast<const uint8_t*>(m_bitmap->GetBits()) +
                          y * CGBitmapContextGetBytesPerRow(m_bitmap->GetNativeBitmap());
        uint32_t value = 0;
        std::memcpy(&value, row + x * bytes, static_cast<size_t>(bytes));
        return value;
    }

    // Scans row by row, so the pairs come out sorted by row and then column, the order every
    // expected list uses; a pixel whose value is still 0 counts as unwritten.
    TPixels Written() const
    {
        TPixels written;
        for (int y = 0; y < 10; ++y)
        {
            for (int x = 0; x < 10; ++x)
            {
                if (Pixel(x, y) != 0)
                {
                    written.emplace_back(x, y);
                }
            }
        }
        return written;
    }

    // Both ends are included: Row(5, 0, 9) gives ten pixels.
    static TPixels Row(int y, int from, int to)
    {
        TPixels row;
        for (int x = from; x <= to; ++x)
        {
            row.emplace_back(x, y);
        }
        return row;
    }

    // Declared before the surface, so members are destroyed in reverse order and the surface goes
    // first.
    std::unique_ptr<CDIBBitmap> m_bitmap;
    std::unique_ptr<IDrawSurface> m_surface;
};

// The expected pixels are listed in the row-major order that Written returns.
struct SLineCase
{
    const char* name;
    C2DPoint from;
    C2DPoint to;
    TPixels written;
};

TEST_F(DIBSurface, LinesAreClippedAndRasterised)
{
    TPixels diagonal;
    for (int i = 0; i < 10; ++i)
    {
        diagonal.emplace_back(i, i);
    }
    // Reversed ends must give the same pixels, and ends beyond the bitmap, including INT_MIN and
    // INT_MAX, must be clipped to the 10 x 10 area without their differences overflowing. For
    // example, the diagonal from INT_MIN to INT_MAX still lands exactly on (0, 0) through (9, 9).
    const SLineCase cases[] = {
        {"a point", {2, 2}, {2, 2}, {{2, 2}}},
        {"shallow", {0, 0}, {3, 1}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {"shallow reversed", {3, 1}, {0, 0}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {"steep", {0, 0}, {1, 3}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
        {"row 0", {0, 0}, {9, 0}, Row(0, 0, 9)},
        {"row 5 beyond both sides", {-5, 5}, {20, 5}, Row(5, 0, 9)},
        {"above the top", {0, -3}, {9, -1}, {}},
        {"left of the bitmap", {-9, 0}, {-1, 9}, {}},
        {"diagonal near the int limits", {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, diagonal},
        {"row near the int limits", {INT_MIN, 7}, {INT_MAX, 7}, Row(7, 0, 9)},
        {"far diagonal", {-1000000000, -1000000000}, {1000000000, 1000000000}, diagonal},
    };
    Make(32);
    for (const SLineCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so Written shows only the pixels of that case.
        m_bitmap->Clear();
        m_surface->SetPenColor(CColor(1, 2, 3));
        m_surface->DrawLine(c.from, c.to);
        EXPECT_EQ(Written(), c.written);
    }
    // The last case drew (0, 0). The pen (1, 2, 3) is stored as opaque alpha 0xFF followed by red,
    // green and blue, from the high byte down.
    EXPECT_EQ(Pixel(0, 0), 0xFF010203u);
}

TEST_F(DIBSurface, PolylinesAndPixelsNeedEnoughPoints)
{
    Make(32);
    const C2DPoint points[] = {{1, 1}, {4, 1}, {4, 3}};
    // One point gives no segment, and a count of 0 or a negative count writes nothing.
    m_surface->DrawPolyline(points, 1);
    m_surface->SetPixels(points, 0);
    m_surface->SetPixels(points, -1);
    EXPECT_EQ(Written(), TPixels());
    // Two segments meet at (4, 1), which shows once in the row-major list.
    m_surface->DrawPolyline(points, 3);
    EXPECT_EQ(Written(), (TPixels{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 2}, {4, 3}}));
}

TEST_F(DIBSurface, TranslationMovesPixelsAndTheOrigin)
{
    Make(32);
    // After Translate(3, 4), surface point (0, 0) lands on bitmap pixel (3, 4).
    m_surface->Translate(C2DPoint(3, 4));
    EXPECT_EQ(m_surface->GetOrigin(), C2DPoint(3, 4));
    m_surface->SetPixel(C2DPoint(0, 0));
    EXPECT_EQ(Written(), (TPixels{{3, 4}}));
}

TEST_F(DIBSurface, ClipLimitsLinesAndPixels)
{
    Make(32);
    // The clip covers columns and rows 2 to 4, so the row-3 line keeps only columns 2 to 4 and (8,
    // 8) is dropped.
    m_surface->ClipToRectangle(C2DRectangle(2, 2, 3, 3));
    m_surface->DrawLine(C2DPoint(0, 3), C2DPoint(9, 3));
    m_surface->SetPixel(C2DPoint(8, 8));
    EXPECT_EQ(Written(), Row(3, 2, 4));
}

struct SPenCase
{
    int depth;
    CColor pen;
    // The raw value that Pixel reads back for this pen at this depth.
    uint32_t stored;
};

TEST_F(DIBSurface, PenIsWrittenInTheBitmapFormatByEveryOperation)
{
    // In the 32-bit case the pen (255, 128, 8) becomes 0xFF, 0xFF, 0x80, 0x08 from the high byte
    // down, the same layout as (1, 2, 3) in the line test.
    const SPenCase cases[] = {
        {8, {255, 255, 255}, 255},
        {8, {100, 0, 0}, 25},
        {16, {255, 128, 8}, 0x7E01},
        {32, {255, 128, 8}, 0xFFFF8008u},
    };
    for (const SPenCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "depth " << c.depth);
        // Each depth gets a fresh bitmap and surface, so no pixel carries over from the last case.
        Make(c.depth);
        m_surface->SetPenColor(c.pen);
        const C2DPoint polyline[] = {{0, 2}, {1, 2}};
        m_surface->DrawLine(C2DPoint(0, 0), C2DPoint(0, 0));
        m_surface->DrawPolyline(polyline, 2);
        m_surface->SetPixel(C2DPoint(9, 9));
        EXPECT_EQ(Pixel(0, 0), c.stored);
        EXPECT_EQ(Pixel(1, 2), c.stored);
        EXPECT_EQ(Pixel(9, 9), c.stored);
        // The point (0, 0), the two polyline pixels and (9, 9) make four, so none of the three
        // calls wrote anything past its own pixels.
        EXPECT_EQ(Written().size(), 4u);
    }
}

TEST_F(DIBSurface, RestoreStateBringsBackThePen)
{
    Make(32);
    m_surface->SetPenColor(CColor(0, 0, 255));
    m_surface->SaveState();
    m_surface->SetPenColor(CColor(255, 0, 0));
    m_surface->RestoreState();
    m_surface->DrawLine(C2DPoint(0, 0), C2DPoint(1, 0));
    // 0xFF0000FF is the saved blue pen, not the red pen set after SaveState.
    EXPECT_EQ(Pixel(0, 0), 0xFF0000FFu);
    // Without a saved state the pen stays.
    m_surface->RestoreState();
    m_surface->SetPixel(C2DPoint(5, 5));
    EXPECT_EQ(Pixel(5, 5), 0xFF0000FFu);
}

TEST_F(DIBSurface, DetachedSurfaceWritesNothing)
{
    Make(32);
    // DetachNativeContext is reached through the adapted interface. The caller then holds the
    // context, and this test releases it at the end.
    auto* adapted = dynamic_cast<IAdaptedDrawSurface*>(m_surface.get());
    ASSERT_NE(adapted, nullptr);
    CGContextRef context = adapted->DetachNativeContext();
    ASSERT_NE(context, nullptr);
    // Every integer and float drawing call after detaching must leave the bitmap untouched.
    m_surface->DrawLine(C2DPoint(0, 0), C2DPoint(9, 9));
    m_surface->SetPixel(C2DPoint(1, 1));
    const C2DPoint points[] = {{0, 0}, {5, 0}};
    m_surface->DrawPolyline(points, 2);
    const C2DFloatPoint floatPoints[] = {{0.5f, 0.5f}, {5.5f, 3.5f}};
    m_surface->DrawLine(floatPoints[0], floatPoints[1]);
    m_surface->DrawPolyline(floatPoints, 2);
    m_surface->SetPixel(floatPoints[1]);
    m_surface->SetPixels(floatPoints, 2);
    EXPECT_EQ(Written(), TPixels());
    CGContextRelease(context);
}

TEST_F(DIBSurface, FactoryChoosesBySurfaceDepthAndRefusesContextsWithoutMemory)
{
    // A null context gives no surface from either factory.
    EXPECT_EQ(CreateBitmapSurface(nullptr), nullptr);
    EXPECT_EQ(CreateDrawSurface(nullptr), nullptr);
    for (int depth : {8, 16, 32})
    {
        SCOPED_TRACE(depth);
        CGContextRef context = CreateFlippedBitmapContext(C2DSize(2, 2), depth);
        // The pixel memory is taken before the surface is made so that the bitmap view can be
        // checked against it.
        void* memory = GetBitmapContextData(context);
        {
            std::unique_ptr<IAdaptedDrawSurface> surface(CreateDrawSurface(context));
            ASSERT_NE(surface, nullptr);
            EXPECT_NE(dynamic_cast<CBitmapSurface*>(surface.get()), nullptr);
            // GetBitmap must hand back the same object on each call, and that object's bits must
            // be the context's own memory.
            EXPECT_EQ(surface->GetBitmap(), surface->GetBitmap());
            EXPECT_EQ(surface->GetBitmap()->GetBits(), memory);
        }
        delete[] static_cast<uint8_t*>(memory);
    }
}

// Pixel values that differ from 0, by (column, row).
using TPixelValues = std::map<std::pair<int, int>, uint32_t>;

// Float drawing on a 10 x 10 32-bit surface cleared to 0 with the pen (255, 0, 0), whose value is 0xFFFF0000.
class DIBFloatDrawing : public DIBSurface
{
protected:
    // Red after blending 0 toward 255 with these coverages in turn.
    static constexpr uint32_t kRed127 = 0xFF7E0000u;
    // 255 × 128 / 256 = 127.5 truncates to 127 (0x7F), 63 gives 62 (0x3E) and 255 gives 254
    // (0xFE), so even a full-coverage blend stops one short of the pen.
    static constexpr uint32_t kRed128 = 0xFF7F0000u;
    static constexpr uint32_t kRed63 = 0xFF3E0000u;
    static constexpr uint32_t kRed255 = 0xFFFE0000u;
    // Coverage 0 leaves red at 0 but still makes the pixel opaque, so Values lists pixels that the
    // writer touched with no coverage.
    static constexpr uint32_t kCovered0 = 0xFF000000u;
    // Written unblended where a line covers a pixel fully, as inside the "on a row" case.
    static constexpr uint32_t kPen = 0xFFFF0000u;

    void SetUp() override
    {
        Make(32);
        m_surface->SetPenColor(CColor(255, 0, 0));
    }

    // Keyed by (column, row), holding only the pixels that differ from 0, so an expected map lists
    // exactly the touched pixels.
    TPixelValues Values() const
    {
        TPixelValues values;
        for (int y = 0; y < 10; ++y)
        {
            for (int x = 0; x < 10; ++x)
            {
                if (Pixel(x, y) != 0)
                {
                    values[{x, y}] = Pixel(x, y);
                }
            }
        }
        return values;
    }

    static TPixelValues RowValues(int y, int from, int to, uint32_t value)
    {
        TPixelValues values;
        for (int x = from; x <= to; ++x)
        {
            values[{x, y}] = value;
        }
        return values;
    }

    // Swaps column and row in each key, turning a horizontal case's result into that of the
    // matching vertical line.
    static TPixelValues Transposed(const TPixelValues& values)
    {
        TPixelValues transposed;
        for (const auto& [at, value] : values)
        {
            transposed[{at.second, at.first}] = value;
        }
        return transposed;
    }
};

struct SFloatPointCase
{
    const char* name;
    C2DFloatPoint point;
    TPixelValues values;
};

TEST_F(DIBFloatDrawing, PointSpreadsOverFourPixelsInsideTheClipBorder)
{
    // A point touches its own pixel and the pixels to the right, below and below-right. These
    // cases show column 0, column 9 and row 9 dropped. For example, at (8.5, 8.5) only (8, 8) is
    // left, with coverage 63. A NaN, infinite or huge coordinate writes nothing.
    const SFloatPointCase cases[] = {
        {"whole",
         {5.0f, 5.0f},
         {{{5, 5}, kRed255}, {{6, 5}, kCovered0}, {{5, 6}, kCovered0}, {{6, 6}, kCovered0}}},
        {"half way across",
         {5.5f, 5.0f},
         {{{5, 5}, kRed127}, {{6, 5}, kRed127}, {{5, 6}, kCovered0}, {{6, 6}, kCovered0}}},
        {"on the first column", {0.0f, 4.0f}, {{{1, 4}, kCovered0}, {{1, 5}, kCovered0}}},
        {"before the last column and row", {8.5f, 8.5f}, {{{8, 8}, kRed63}}},
        {"NaN", {std::nanf(""), 5.0f}, {}},
        {"infinite", {5.0f, std::numeric_limits<float>::infinity()}, {}},
        {"huge", {-3e38f, 3e38f}, {}},
    };
    for (const SFloatPointCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_bitmap->Clear();
        m_surface->SetPixel(c.point);
        EXPECT_EQ(Values(), c.values);
    }
}

TEST_F(DIBFloatDrawing, PointsFollowTheOriginAndNeedACount)
{
    const C2DFloatPoint points[] = {{1.0f, 1.0f}, {2.0f, 4.0f}};
    // Counts of 0 and below write nothing.
    m_surface->SetPixels(points, 0);
    m_surface->SetPixels(points, -3);
    EXPECT_EQ(Values(), TPixelValues());
    // After the translation the points land on (4, 5) and (5, 8). The first touches four pixels;
    // the second keeps only (5, 8) and (6, 8), which gives the six counted below.
    m_surface->Translate(C2DPoint(3, 4));
    m_surface->SetPixels(points, 2);
    EXPECT_EQ(Pixel(4, 5), kRed255);
    EXPECT_EQ(Pixel(5, 8), kRed255);
    // The second point reaches the last row, where points never write.
    EXPECT_EQ(Values().size(), 6u);
}

struct SFloatLineCase
{
    const char* name;
    C2DFloatPoint from;
    C2DFloatPoint to;
    TPixelValues values;
};

TEST_F(DIBFloatDrawing, LinesAreAntiAliasedWithEachEndHandledAlone)
{
    // Drawn exactly on a row, the inner pixels get the pen itself, and each end pixel, at columns
    // 0 and 9, gets coverage 127.
    TPixelValues onRow = RowValues(5, 0, 9, kPen);
    onRow[{0, 5}] = kRed127;
    onRow[{9, 5}] = kRed127;
    // At y = 5.5 the line is split between rows 5 and 6, with coverages 128 and 127.
    TPixelValues betweenRows = RowValues(5, 0, 9, kRed128);
    for (const auto& [at, value] : RowValues(6, 0, 9, kRed127))
    {
        betweenRows[at] = value;
    }
    // The four end pixels, at both ends in both rows, get coverage 63 instead.
    for (const std::pair<int, int>& end : {std::pair{0, 5}, {0, 6}, {9, 5}, {9, 6}})
    {
        betweenRows[end] = kRed63;
    }
    // The diagonal's inner pixels get a blend at coverage 255 (red 0xFE), not the pen itself,
    // while its ends get 127.
    const TPixelValues diagonal = {
        {{0, 0}, kRed127}, {{1, 1}, kRed255}, {{2, 2}, kRed255}, {{3, 3}, kRed255}, {{4, 4}, kRed127}};
    // Each end blends the column: coverages 35 then 142 in row 2, 15 then 61 in row 3.
    const TPixelValues point = {{{2, 2}, 0xFF9C0000u}, {{2, 3}, 0xFF470000u}};
    // Ends far beyond the bitmap, even near the float limits, are clipped to the same result as
    // the row from 0 to 9. A NaN or infinite end, or a line whose whole length lies outside,
    // writes nothing.
    const SFloatLineCase cases[] = {
        {"on a row", {0.0f, 5.0f}, {9.0f, 5.0f}, onRow},
        {"on a row, reversed", {9.0f, 5.0f}, {0.0f, 5.0f}, onRow},
        {"on a column", {5.0f, 0.0f}, {5.0f, 9.0f}, Transposed(onRow)},
        {"between two rows", {0.0f, 5.5f}, {9.0f, 5.5f}, betweenRows},
        {"diagonal", {0.0f, 0.0f}, {4.0f, 4.0f}, diagonal},
        {"diagonal, reversed", {4.0f, 4.0f}, {0.0f, 0.0f}, diagonal},
        {"zero length", {2.3f, 2.3f}, {2.3f, 2.3f}, point},
        {"across from far away", {-1e30f, 5.0f}, {1e30f, 5.0f}, onRow},
        {"beyond the float range's ends", {-3e38f, 5.0f}, {3e38f, 5.0f}, onRow},
        {"far outside", {-1e6f, -1e6f}, {-1e6f + 5, 1e6f}, {}},
        {"NaN end", {std::nanf(""), 5.0f}, {9.0f, 5.0f}, {}},
        {"infinite end", {0.0f, 5.0f}, {std::numeric_limits<float>::infinity(), 5.0f}, {}},
    };
    for (const SFloatLineCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Cleared per case, so each expected map shows only that line.
        m_bitmap->Clear();
        m_surface->DrawLine(c.from, c.to);
        EXPECT_EQ(Values(), c.values);
    }
}

TEST_F(DIBFloatDrawing, PolylineBlendsSharedPointsOncePerSegment)
{
    const C2DFloatPoint points[] = {{1.0f, 5.0f}, {5.0f, 5.0f}, {8.0f, 5.0f}};
    // A single point is no segment and writes nothing.
    m_surface->DrawPolyline(points, 1);
    EXPECT_EQ(Values(), TPixelValues());
    m_surface->DrawPolyline(points, 3);
    TPixelValues expected = RowValues(5, 1, 8, kPen);
    expected[{1, 5}] = kRed127;
    expected[{8, 5}] = kRed127;
    // 127 twice: 0 -> 126 -> 189.
    expected[{5, 5}] = 0xFFBD0000u;
    EXPECT_EQ(Values(), expected);
}

TEST_F(DIBFloatDrawing, CoverageBeyondFullIsClampedNotCarriedIntoTheNextChannel)
{
    // The first end lies past the clipped line's own end, where the minor position is -0.2: taken as is,
    // row 0 would get coverage 306 and row 1 a negative one.
    m_surface->DrawLine(C2DFloatPoint(0.5f, 0.05f), C2DFloatPoint(0.6f, 0.0f));
    // Only (1, 0) is written, at the clamped coverage 255 (red 0xFE). Green stays 0 and row 1 is
    // untouched.
    EXPECT_EQ(Values(), (TPixelValues{{{1, 0}, kRed255}}));
}

TEST_F(DIBFloatDrawing, NothingIsWrittenOutsideTheClip)
{
    // The clip allows columns and rows 2 to 7.
    const C2DRectangle clip(2, 2, 6, 6);
    m_surface->ClipToRectangle(clip);
    // Rounding the first end puts its minor position at 1.92, above the clip's first row.
    m_surface->DrawLine(C2DFloatPoint(3.3f, 2.0f), C2DFloatPoint(7.0f, 3.0f));
    // A fixed seed keeps the 3000 random cases the same on every run. Coordinates from −15 to 25
    // reach past every side of the 10 x 10 bitmap.
    std::mt19937 random(37);
    std::uniform_real_distribution<float> coordinate(-15.0f, 25.0f);
    for (int i = 0; i < 3000; ++i)
    {
        const C2DFloatPoint points[] = {{coordinate(random), coordinate(random)},
                                        {coordinate(random), coordinate(random)},
                                        {coordinate(random), coordinate(random)}};
        m_surface->DrawPolyline(points, 3);
        m_surface->SetPixels(points, 3);
        // Short segments, whose rounded ends reach furthest past the line.
        const C2DFloatPoint near(points[0].x + coordinate(random) / 40,
                                 points[0].y + coordinate(random) / 40);
        m_surface->DrawLine(points[0], near);
    }
    for (const auto& [at, value] : Values())
    {
        const auto [x, y] = at;
        EXPECT_TRUE(x >= clip.x && y >= clip.y && x < clip.x + clip.width && y < clip.y + clip.height)
            << x << ", " << y;
        // Every blend leaves the pixel opaque.
        EXPECT_EQ(value >> 24, 0xFFu) << x << ", " << y;
    }
    // Something must have been drawn, or the bounds checks above would pass with no pixels to
    // check.
    EXPECT_FALSE(Values().empty());
}

// Blending 0 toward a white pen with coverage 127 in each format, through the writer over plain memory
// (the 24-bit format has no bitmap context to draw on).
template <class TIterator>
std::vector<uint8_t> BlendWhiteAt127(std::vector<uint8_t> pixel)
{
    // A 3 x 3 clip puts pixel (1, 1) inside the border that points skip.
    const C2DRectangle clip(0, 0, 3, 3);
    // Three rows of Stride(3) units each, sized in bytes from the iterator's unit type.
    std::vector<uint8_t> memory(static_cast<size_t>(TIterator::Stride(3) * 3) *
                                sizeof(typename TIterator::TUnit));
    // Seeds pixel (1, 1) with the given bytes before the writer draws over it.
    std::memcpy(PixelAddress<TIterator>(memory.data(), 3, 1, 1), pixel.data(), pixel.size());
    // A point at x = 1.5 is split evenly between columns 1 and 2, giving coverage 127 on (1, 1),
    // as in the "half way across" point case.
    TDIBCoverageWriter<TIterator>(memory.data(), 3, clip, TIterator::Encode(CColor(255, 255, 255)))
        .Point(1.5f, 1.0f);
    std::memcpy(pixel.data(), PixelAddress<TIterator>(memory.data(), 3, 1, 1), pixel.size());
    return pixel;
}

TEST(DIBCoverage, EveryFormatMovesEachChannelTowardThePen)
{
    // 8 bits: 255 x 127 / 256 = 126; 5-bit fields: 31 x 127 / 256 = 15, and bit 15 is cleared.
    EXPECT_EQ(BlendWhiteAt127<CDIB8MonoIterator>({0}), std::vector<uint8_t>({126}));
    // Read as a little-endian word, 0x8000 has only bit 15 set. The result 0x3DEF is 15 << 10 | 15
    // << 5 | 15, with bit 15 cleared.
    EXPECT_EQ(BlendWhiteAt127<CDIB16BGRIterator>({0x00, 0x80}), std::vector<uint8_t>({0xEF, 0x3D}));
    // 100 + (255 − 100) × 127 / 256 = 100 + 76 = 176, and 255 is already at the pen.
    EXPECT_EQ(BlendWhiteAt127<CDIB24BGRIterator>({0, 100, 255}), std::vector<uint8_t>({126, 176, 255}));
    // The fourth byte goes from 0 to 255 instead of being blended, so the pixel ends up opaque.
    EXPECT_EQ(BlendWhiteAt127<CDIB32BGRIterator>({0, 100, 255, 0}),
              std::vector<uint8_t>({126, 176, 255, 255}));
}

TEST_F(DIBSurface, FloatPointOnAGreySurfaceBlendsTheGreyLevel)
{
    Make(8);
    m_surface->SetPenColor(CColor(255, 255, 255));
    // On an 8-bit surface the grey level blends like the mono iterator: 255 × 127 / 256 = 126 in
    // both columns.
    m_surface->SetPixel(C2DFloatPoint(5.5f, 5.0f));
    EXPECT_EQ(Pixel(5, 5), 126u);
    EXPECT_EQ(Pixel(6, 5), 126u);
}

} // namespace
