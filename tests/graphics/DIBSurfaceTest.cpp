// Tests of the bitmap surfaces' integer rasteriser: clipping, Bresenham, pen formats and the origin.
#include "graphics/CBitmap.h"
#include "graphics/CBitmapSurface.h"
#include "graphics/QuartzUtilities.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

using namespace Zindel::Graphics;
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
    void Make(int depth)
    {
        m_surface.reset();
        m_bitmap = std::make_unique<CDIBBitmap>(C2DSize(10, 10), depth);
        m_surface.reset(m_bitmap->CreateSurface());
        ASSERT_NE(m_surface, nullptr);
    }

    uint32_t Pixel(int x, int y) const
    {
        const int bytes = m_bitmap->GetBitsPerPixel() / 8;
        const auto* row = static_cast<const uint8_t*>(m_bitmap->GetBits()) +
                          y * CGBitmapContextGetBytesPerRow(m_bitmap->GetNativeBitmap());
        uint32_t value = 0;
        std::memcpy(&value, row + x * bytes, static_cast<size_t>(bytes));
        return value;
    }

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

    static TPixels Row(int y, int from, int to)
    {
        TPixels row;
        for (int x = from; x <= to; ++x)
        {
            row.emplace_back(x, y);
        }
        return row;
    }

    std::unique_ptr<CDIBBitmap> m_bitmap;
    std::unique_ptr<IDrawSurface> m_surface;
};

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
        m_bitmap->Clear();
        m_surface->SetPenColor(CColor(1, 2, 3));
        m_surface->DrawLine(c.from, c.to);
        EXPECT_EQ(Written(), c.written);
    }
    EXPECT_EQ(Pixel(0, 0), 0xFF010203u);
}

TEST_F(DIBSurface, PolylinesAndPixelsNeedEnoughPoints)
{
    Make(32);
    const C2DPoint points[] = {{1, 1}, {4, 1}, {4, 3}};
    m_surface->DrawPolyline(points, 1);
    m_surface->SetPixels(points, 0);
    m_surface->SetPixels(points, -1);
    EXPECT_EQ(Written(), TPixels());
    m_surface->DrawPolyline(points, 3);
    EXPECT_EQ(Written(), (TPixels{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 2}, {4, 3}}));
}

TEST_F(DIBSurface, TranslationMovesPixelsAndTheOrigin)
{
    Make(32);
    m_surface->Translate(C2DPoint(3, 4));
    EXPECT_EQ(m_surface->GetOrigin(), C2DPoint(3, 4));
    m_surface->SetPixel(C2DPoint(0, 0));
    EXPECT_EQ(Written(), (TPixels{{3, 4}}));
}

TEST_F(DIBSurface, ClipLimitsLinesAndPixels)
{
    Make(32);
    m_surface->ClipToRectangle(C2DRectangle(2, 2, 3, 3));
    m_surface->DrawLine(C2DPoint(0, 3), C2DPoint(9, 3));
    m_surface->SetPixel(C2DPoint(8, 8));
    EXPECT_EQ(Written(), Row(3, 2, 4));
}

struct SPenCase
{
    int depth;
    CColor pen;
    uint32_t stored;
};

TEST_F(DIBSurface, PenIsWrittenInTheBitmapFormatByEveryOperation)
{
    const SPenCase cases[] = {
        {8, {255, 255, 255}, 255},
        {8, {100, 0, 0}, 25},
        {16, {255, 128, 8}, 0x7E01},
        {32, {255, 128, 8}, 0xFFFF8008u},
    };
    for (const SPenCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "depth " << c.depth);
        Make(c.depth);
        m_surface->SetPenColor(c.pen);
        const C2DPoint polyline[] = {{0, 2}, {1, 2}};
        m_surface->DrawLine(C2DPoint(0, 0), C2DPoint(0, 0));
        m_surface->DrawPolyline(polyline, 2);
        m_surface->SetPixel(C2DPoint(9, 9));
        EXPECT_EQ(Pixel(0, 0), c.stored);
        EXPECT_EQ(Pixel(1, 2), c.stored);
        EXPECT_EQ(Pixel(9, 9), c.stored);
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
    EXPECT_EQ(Pixel(0, 0), 0xFF0000FFu);
    // Without a saved state the pen stays.
    m_surface->RestoreState();
    m_surface->SetPixel(C2DPoint(5, 5));
    EXPECT_EQ(Pixel(5, 5), 0xFF0000FFu);
}

TEST_F(DIBSurface, DetachedSurfaceWritesNothing)
{
    Make(32);
    auto* adapted = dynamic_cast<IAdaptedDrawSurface*>(m_surface.get());
    ASSERT_NE(adapted, nullptr);
    CGContextRef context = adapted->DetachNativeContext();
    ASSERT_NE(context, nullptr);
    m_surface->DrawLine(C2DPoint(0, 0), C2DPoint(9, 9));
    m_surface->SetPixel(C2DPoint(1, 1));
    const C2DPoint points[] = {{0, 0}, {5, 0}};
    m_surface->DrawPolyline(points, 2);
    EXPECT_EQ(Written(), TPixels());
    CGContextRelease(context);
}

TEST_F(DIBSurface, FactoryChoosesBySurfaceDepthAndRefusesContextsWithoutMemory)
{
    EXPECT_EQ(CreateBitmapSurface(nullptr), nullptr);
    EXPECT_EQ(CreateDrawSurface(nullptr), nullptr);
    for (int depth : {8, 16, 32})
    {
        SCOPED_TRACE(depth);
        CGContextRef context = CreateFlippedBitmapContext(C2DSize(2, 2), depth);
        void* memory = GetBitmapContextData(context);
        {
            std::unique_ptr<IAdaptedDrawSurface> surface(CreateDrawSurface(context));
            ASSERT_NE(surface, nullptr);
            EXPECT_NE(dynamic_cast<CBitmapSurface*>(surface.get()), nullptr);
            EXPECT_EQ(surface->GetBitmap(), surface->GetBitmap());
            EXPECT_EQ(surface->GetBitmap()->GetBits(), memory);
        }
        delete[] static_cast<uint8_t*>(memory);
    }
}

} // namespace
