// Tests of text on the drawing surfaces: formats, rotation, alignment, antialiasing and MeasureText.
#include "graphics/CBitmap.h"
#include "graphics/CDrawSurface.h"
#include "graphics/CFont.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

using namespace Zindel::Graphics;
using Zindel::Core::C2DPoint;
using Zindel::Core::C2DRectangle;
using Zindel::Core::C2DSize;

namespace
{

const int kLeftTop[3] = {1, 0, 0};
const int kRightTop[3] = {1, 0, 2};
const int kMultiLine[3] = {0, 0, 0};

CFontDescription Label(int height)
{
    CFontDescription description;
    description.SetFaceName("DejaVu Sans");
    description.SetHeight(height);
    return description;
}

// A 32-bit bitmap of 100 x 30 with a surface that has a 16-pixel font selected.
class Text : public testing::Test
{
protected:
    void SetUp() override
    {
        m_surface.reset(m_bitmap.CreateSurface());
        ASSERT_NE(m_surface, nullptr);
        m_surface->SelectFont(m_font);
    }

    // The leftmost and rightmost inked columns, or (-1, -1).
    std::pair<int, int> InkedColumns() const
    {
        std::pair<int, int> columns{-1, -1};
        const auto* pixels = static_cast<const uint32_t*>(m_bitmap.GetBits());
        for (int x = 0; x < 100; ++x)
        {
            for (int y = 0; y < 30; ++y)
            {
                if (pixels[y * 100 + x] != 0)
                {
                    if (columns.first < 0)
                    {
                        columns.first = x;
                    }
                    columns.second = x;
                }
            }
        }
        return columns;
    }

    CDIBBitmap m_bitmap{C2DSize(100, 30), 32};
    CFont m_font{Label(16)};
    std::unique_ptr<IDrawSurface> m_surface;
};

TEST_F(Text, SingleLineBitIsNeededOnEverySurface)
{
    for (int depth : {8, 16, 32})
    {
        SCOPED_TRACE(depth);
        CDIBBitmap bitmap(C2DSize(60, 20), depth);
        std::unique_ptr<IDrawSurface> surface(bitmap.CreateSurface());
        surface->SelectFont(m_font);
        surface->DrawText("Gain", C2DRectangle(0, 0, 60, 20), kMultiLine);
        EXPECT_EQ(surface->GetTextSize("Gain", kMultiLine, 100), C2DSize(0, 0));
        EXPECT_NE(surface->GetTextSize("Gain", kLeftTop, 100), C2DSize(0, 0));
        const auto* bytes = static_cast<const uint8_t*>(bitmap.GetBits());
        const size_t count = CGBitmapContextGetBytesPerRow(bitmap.GetNativeBitmap()) * 20;
        for (size_t i = 0; i < count; ++i)
        {
            ASSERT_EQ(bytes[i], 0) << i;
        }
    }
}

TEST_F(Text, BadTextsAndAMissingFontDrawAndMeasureNothing)
{
    CDIBBitmap bitmap(C2DSize(60, 20), 32);
    std::unique_ptr<IDrawSurface> fontless(bitmap.CreateSurface());
    fontless->DrawText("Gain", C2DPoint(0, 0));
    EXPECT_EQ(fontless->GetTextSize("Gain"), C2DSize(0, 0));
    const char* const texts[] = {nullptr, "Ga\xC3", "\xFF"};
    for (const char* text : texts)
    {
        m_surface->DrawText(text, C2DPoint(0, 0));
        m_surface->DrawText(text, C2DRectangle(0, 0, 100, 30), kLeftTop);
        EXPECT_EQ(m_surface->GetTextSize(text), C2DSize(0, 0));
    }
    EXPECT_EQ(InkedColumns(), std::make_pair(-1, -1));
    const auto* pixels = static_cast<const uint32_t*>(bitmap.GetBits());
    for (int i = 0; i < 60 * 20; ++i)
    {
        ASSERT_EQ(pixels[i], 0u);
    }
}

TEST_F(Text, EscapementRotatesTheMeasuredBox)
{
    const C2DSize extent = m_surface->GetTextSize("Frequency");
    ASSERT_GT(extent.width, extent.height);
    struct
    {
        float angle;
        C2DSize size;
    } const cases[] = {{0, extent},
                       {90, {extent.height, extent.width}},
                       {-90, {extent.height, extent.width}},
                       {180, extent}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.angle);
        CFont rotated(Label(16));
        rotated.SetEscapement(c.angle);
        m_surface->SelectFont(rotated);
        EXPECT_EQ(m_surface->GetTextSize("Frequency"), c.size);
    }
}

TEST_F(Text, RightAlignedTextInANarrowAreaStartsLeftOfItUnclipped)
{
    const C2DSize extent = m_surface->GetTextSize("Frequency");
    m_surface->DrawText("Frequency", C2DRectangle(80, 0, 10, 30), kRightTop);
    const auto columns = InkedColumns();
    EXPECT_LT(columns.first, 80 - extent.width / 2);
    EXPECT_LE(columns.second, 90);
    EXPECT_GE(columns.second, 85);
}

TEST_F(Text, QualityThreeTurnsAntialiasingOff)
{
    for (int quality : {1, 2, 3})
    {
        SCOPED_TRACE(quality);
        CFont font(Label(16));
        font.SetQuality(quality);
        m_surface->SelectFont(font);
        m_surface->DrawText("Q", C2DPoint(0, 0));
        EXPECT_EQ(ZindelCGLastDrawAntialiased(), quality != 3);
        m_surface->DrawText("Q", C2DRectangle(0, 0, 50, 30), kLeftTop);
        EXPECT_EQ(ZindelCGLastDrawAntialiased(), quality != 3);
    }
}

TEST_F(Text, OpaqueBackgroundFillsTheTextBox)
{
    m_surface->SetFillColor(CColor(0, 0, 255));
    m_surface->SetTransparentBackground(false);
    m_surface->DrawText("Mid", C2DPoint(10, 5));
    const C2DSize extent = m_surface->GetTextSize("Mid");
    const auto* pixels = static_cast<const uint32_t*>(m_bitmap.GetBits());
    EXPECT_EQ(pixels[5 * 100 + 10 + extent.width - 1], 0xFF0000FFu);
    EXPECT_EQ(pixels[5 * 100 + 10 + extent.width], 0u);
    EXPECT_EQ(pixels[4 * 100 + 10], 0u);
}

TEST_F(Text, MeasureTextLeavesTheFontSelectedAndRestoresThePen)
{
    CDIBBitmap bitmap(C2DSize(60, 30), 32);
    std::unique_ptr<IDrawSurface> surface(bitmap.CreateSurface());
    surface->SetPenColor(CColor(0, 0, 255));
    const CFont large(Label(24));
    const C2DSize measured = MeasureText("Gain", kLeftTop, 0, &large, surface.get());
    EXPECT_EQ(measured, MeasureText("Gain", kLeftTop, 0, &large, nullptr));
    EXPECT_EQ(surface->GetTextSize("Gain"), measured);
    EXPECT_GT(measured.height, m_surface->GetTextSize("Gain").height);
    surface->SetPixel(C2DPoint(1, 1));
    EXPECT_EQ(static_cast<const uint32_t*>(bitmap.GetBits())[61], 0xFF0000FFu);
    EXPECT_EQ(MeasureText("Gain", kMultiLine, 0, &large, nullptr), C2DSize(0, 0));
    EXPECT_EQ(MeasureText("Gain", kLeftTop, 0, nullptr, nullptr), C2DSize(0, 0));
}

TEST_F(Text, GlyphsStandUprightOnAFlippedBitmap)
{
    // A "T" has its widest row, the bar, at the top of its ink.
    m_surface->DrawText("T", C2DPoint(0, 0));
    const auto* pixels = static_cast<const uint32_t*>(m_bitmap.GetBits());
    int top = -1;
    int bottom = -1;
    int widestRow = -1;
    int widest = 0;
    for (int y = 0; y < 30; ++y)
    {
        int inked = 0;
        for (int x = 0; x < 100; ++x)
        {
            inked += (pixels[y * 100 + x] >> 24) > 128;
        }
        if (inked > 0)
        {
            top = top < 0 ? y : top;
            bottom = y;
        }
        if (inked > widest)
        {
            widest = inked;
            widestRow = y;
        }
    }
    ASSERT_GE(top, 0);
    EXPECT_GT(bottom - top, 5);
    EXPECT_LE(widestRow - top, 2);
}

} // namespace
