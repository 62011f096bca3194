// Tests of text on the drawing surfaces: formats, rotation, alignment, antialiasing and MeasureText.
#include "graphics/CBitmap.h"
#include "graphics/CDrawSurface.h"
#include "graphics/CFont.h"
#include "graphics/CFontManager.h"
#include "graphics/CSharedFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>

using namespace Zindel::Graphics;
using Zindel::Core::C2DPoint;
using Zindel::Core::C2DRectangle;
using Zindel::Core::C2DSize;

namespace
{

// Format arrays are {flags, vertical, horizontal}; in these tests 0 means top or left, 1 means
// centre and 2 means bottom or right, and a first element of 1 is the single-line form.
const int kLeftTop[3] = {1, 0, 0};
const int kRightTop[3] = {1, 0, 2};
// All zero: multi-line top-left without word break, so lines end only at line feeds.
const int kMultiLine[3] = {0, 0, 0};

// Builds a description of a fixed face at the given height; tests build their own fonts from it,
// so edits never touch the fixture's m_font.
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
    // m_surface is declared after m_bitmap and m_font, so it is destroyed before the font it
    // selected and the bitmap it draws on.
    void SetUp() override
    {
        m_surface.reset(m_bitmap.CreateSurface());
        // An ASSERT in SetUp ends the test before its body runs if the bitmap yields no surface.
        ASSERT_NE(m_surface, nullptr);
        m_surface->SelectFont(m_font);
    }

    // The leftmost and rightmost inked columns, or (-1, -1).
    std::pair<int, int> InkedColumns() const
    {
        // Scans column by column, so the first inked column found is the leftmost and the last one
        // assigned is the rightmost; any nonzero pixel counts, faint edge pixels included. The 100
        // x 30 bounds match m_bitmap.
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

// At each bit depth, a one-line text must both draw and measure byte for byte the same in the
// multi-line format as in the single-line one.
TEST_F(Text, AOneLineTextIsAlikeInTheMultiLineFormatOnEverySurface)
{
    for (int depth : {8, 16, 32})
    {
        SCOPED_TRACE(depth);
        CDIBBitmap multi(C2DSize(60, 20), depth);
        CDIBBitmap single(C2DSize(60, 20), depth);
        std::unique_ptr<IDrawSurface> multiSurface(multi.CreateSurface());
        std::unique_ptr<IDrawSurface> singleSurface(single.CreateSurface());
        multiSurface->SelectFont(m_font);
        singleSurface->SelectFont(m_font);
        // Both surfaces get the same font and pen, so the format is the only difference between
        // the two draws.
        multiSurface->SetPenColor(CColor(255, 255, 255));
        singleSurface->SetPenColor(CColor(255, 255, 255));
        multiSurface->DrawText("Gain", C2DRectangle(0, 0, 60, 20), kMultiLine);
        singleSurface->DrawText("Gain", C2DRectangle(0, 0, 60, 20), kLeftTop);
        EXPECT_EQ(multiSurface->GetTextSize("Gain", kMultiLine, 100),
                  singleSurface->GetTextSize("Gain", kLeftTop, 100));
        EXPECT_NE(multiSurface->GetTextSize("Gain", kMultiLine, 100), C2DSize(0, 0));
        const auto* multiBytes = static_cast<const uint8_t*>(multi.GetBits());
        const auto* singleBytes = static_cast<const uint8_t*>(single.GetBits());
        // Compares whole rows as the native context lays them out, padding included, for all 20
        // rows; using bytes per row rather than 60 times the pixel size keeps the count right at
        // 8, 16 and 32 bits.
        const size_t count = CGBitmapContextGetBytesPerRow(multi.GetNativeBitmap()) * 20;
        size_t inked = 0;
        for (size_t i = 0; i < count; ++i)
        {
            ASSERT_EQ(multiBytes[i], singleBytes[i]) << i;
            // Counts inked bytes so that two equally blank bitmaps cannot pass the test.
            inked += multiBytes[i] != 0;
        }
        EXPECT_GT(inked, 0u);
    }
}

// Lines break at line feeds, and with the word-break bit between words at the width limit; the block is
// as wide as its widest line and one font line high per line.
TEST_F(Text, MultiLineTextMeasuresItsLines)
{
    // Word break is the value 2 in the first element, here without the single-line flag.
    const int kWordBreak[3] = {2, 0, 0};
    const C2DSize gain = m_surface->GetTextSize("Gain");
    const C2DSize frequency = m_surface->GetTextSize("Frequency");
    const C2DSize gainMid = m_surface->GetTextSize("Gain Mid");
    const C2DSize all = m_surface->GetTextSize("Gain Mid Frequency");
    // With the limit at the width of "Gain Mid", the lines are "Gain Mid" and "Frequency", so the
    // block is as wide as the wider of those two.
    const int widest = std::max(frequency.width, gainMid.width);
    struct SCase
    {
        const char* text;
        const int* format;
        int widthLimit;
        C2DSize size;
    } const cases[] = {
        {"Gain\nFrequency", kMultiLine, 0, {frequency.width, 2 * gain.height}},
        {"Gain\r\nFrequency", kMultiLine, 0, {frequency.width, 2 * gain.height}},
        {"Gain\n\nFrequency\n", kMultiLine, 0, {frequency.width, 4 * gain.height}},
        // Without the word-break bit the width limit changes nothing.
        {"Gain Mid Frequency", kMultiLine, gainMid.width, all},
        {"Gain Mid Frequency", kWordBreak, 0, all},
        {"Gain Mid Frequency", kWordBreak, gainMid.width, {widest, 2 * gain.height}},
        {"Gain Mid Frequency", kWordBreak, gainMid.width - 1, {frequency.width, 3 * gain.height}},
        // A word wider than the limit keeps a line of its own.
        {"Gain Frequency", kWordBreak, gain.width, {frequency.width, 2 * gain.height}},
        {"Gain\nMid Frequency", kWordBreak, frequency.width, {frequency.width, 3 * gain.height}},
    };
    // In the table, "Gain\n\nFrequency\n" is four lines high because the empty line and the line
    // after the final line feed each count; a limit one pixel below the width of "Gain Mid" no
    // longer fits both words, so that case becomes three lines, headed by the width of
    // "Frequency".
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.text << " / " << c.format[0] << " / " << c.widthLimit);
        EXPECT_EQ(m_surface->GetTextSize(c.text, c.format, c.widthLimit), c.size);
        // MeasureText with a font and no surface must agree with the surface's own measurement in
        // every case.
        EXPECT_EQ(MeasureText(c.text, c.format, c.widthLimit, &m_font, nullptr), c.size);
    }
    // Rotated by 90, the box of the two-line block turns: its width is the two lines' height and
    // its height is the width of "Frequency".
    CFont rotated(Label(16));
    rotated.SetEscapement(90);
    m_surface->SelectFont(rotated);
    EXPECT_EQ(m_surface->GetTextSize("Gain\nFrequency", kMultiLine, 0),
              C2DSize(2 * gain.height, frequency.width));
    // Texts that measure to nothing on one line measure to nothing in the multi-line path as well.
    for (const char* bad : {static_cast<const char*>(nullptr), "Ga\xC3\nMid"})
    {
        EXPECT_EQ(m_surface->GetTextSize(bad, kMultiLine, 0), C2DSize(0, 0));
    }
}

// The inked rows and columns of a 32-bit bitmap: {top, bottom, left, right}, -1 when nothing is inked.
struct SInk
{
    int top = -1;
    int bottom = -1;
    int left = -1;
    int right = -1;
};

// Scans rows from fromRow up to, but not including, toRow, where a negative toRow means the full
// height; a pixel is ink when its alpha, the top byte, exceeds 64, which drops faint edge pixels.
// Rows step by size.width pixels, so size must match the bitmap.
SInk InkOf(const CDIBBitmap& bitmap, C2DSize size, int fromRow = 0, int toRow = -1)
{
    SInk ink;
    const auto* pixels = static_cast<const uint32_t*>(bitmap.GetBits());
    const int rows = toRow < 0 ? size.height : toRow;
    for (int y = fromRow; y < rows; ++y)
    {
        for (int x = 0; x < size.width; ++x)
        {
            if ((pixels[y * size.width + x] >> 24) > 64)
            {
                // Rows ascend, so the first inked row is the top; left takes the minimum because a
                // later row can start further left.
                ink.top = ink.top < 0 ? y : ink.top;
                ink.bottom = y;
                ink.left = ink.left < 0 ? x : std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
            }
        }
    }
    return ink;
}

// Each line is drawn one line height below the last, aligned across on its own; the block is aligned
// vertically as a whole.
TEST_F(Text, MultiLineTextDrawsItsLinesInTheArea)
{
    const C2DSize area(120, 80);
    const C2DSize gain = m_surface->GetTextSize("Gain");
    const C2DSize frequency = m_surface->GetTextSize("Frequency");
    struct SCase
    {
        int format[3];
        int blockTop;
    } const cases[] = {
        {{0, 0, 0}, 0},
        {{0, 2, 2}, area.height - 2 * gain.height},
        {{0, 1, 1}, (area.height - 2 * gain.height) / 2},
    };
    // For bottom alignment the block starts at 80 - 2h for a line height h, and centred at half
    // that: with h = 19, at 42 and at 21.
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.format[1] << c.format[2]);
        CDIBBitmap bitmap(area, 32);
        std::unique_ptr<IDrawSurface> surface(bitmap.CreateSurface());
        surface->SelectFont(m_font);
        surface->DrawText("Gain\nFrequency", C2DRectangle(0, 0, area.width, area.height), c.format);
        // The rows are split at the block's top plus one line height: the first call scans
        // everything above that row, the second everything from it down.
        const SInk first = InkOf(bitmap, area, 0, c.blockTop + gain.height);
        const SInk second = InkOf(bitmap, area, c.blockTop + gain.height);
        // These ASSERTs stop the case when no ink lies where the block should be, since the width
        // checks below would then mean nothing.
        ASSERT_GE(first.top, c.blockTop);
        ASSERT_GE(second.top, c.blockTop + gain.height);
        EXPECT_LE(second.bottom, c.blockTop + 2 * gain.height);
        const int firstWidth = first.right - first.left + 1;
        const int secondWidth = second.right - second.left + 1;
        EXPECT_LE(firstWidth, gain.width);
        // "Frequency" is wider than "Gain", which tells the second line apart from the first.
        EXPECT_GT(secondWidth, gain.width);
        EXPECT_LE(secondWidth, frequency.width);
        // Centred lines share their middle; right-aligned ones their right end; left-aligned their start.
        switch (c.format[2])
        {
        case 0:
            EXPECT_NEAR(first.left, second.left, 2);
            break;
        case 1:
            // Comparing left plus right compares twice each line's middle, so the tolerance is
            // doubled to 4.
            EXPECT_NEAR(first.left + first.right, second.left + second.right, 4);
            break;
        default:
            EXPECT_NEAR(first.right, second.right, 2);
            // Right-aligned lines also end at the area's last column.
            EXPECT_NEAR(second.right, area.width - 1, 2);
        }
    }

    // With word break the lines break at the area's width.
    CDIBBitmap bitmap(area, 32);
    std::unique_ptr<IDrawSurface> surface(bitmap.CreateSurface());
    surface->SelectFont(m_font);
    const int kWordBreak[3] = {2, 0, 0};
    // The rectangle is only two pixels wider than "Gain", so each word takes a line of its own;
    // the ink must end within the third line.
    surface->DrawText("Gain Mid Frequency", C2DRectangle(0, 0, gain.width + 2, area.height), kWordBreak);
    const SInk ink = InkOf(bitmap, area);
    EXPECT_GT(ink.bottom, 2 * gain.height);
    EXPECT_LE(ink.bottom, 3 * gain.height);
    EXPECT_LE(ink.right, frequency.width);
}

TEST_F(Text, BadTextsAndAMissingFontDrawAndMeasureNothing)
{
    CDIBBitmap bitmap(C2DSize(60, 20), 32);
    // No font is selected on this surface, so both drawing and measuring give nothing.
    std::unique_ptr<IDrawSurface> fontless(bitmap.CreateSurface());
    fontless->DrawText("Gain", C2DPoint(0, 0));
    EXPECT_EQ(fontless->GetTextSize("Gain"), C2DSize(0, 0));
    const char* const texts[] = {nullptr, "Ga\xC3", "\xFF"};
    for (const char* text : texts)
    {
        // Both DrawText overloads and GetTextSize are tried with each bad text on the fixture
        // surface.
        m_surface->DrawText(text, C2DPoint(0, 0));
        m_surface->DrawText(text, C2DRectangle(0, 0, 100, 30), kLeftTop);
        EXPECT_EQ(m_surface->GetTextSize(text), C2DSize(0, 0));
    }
    // The fixture's bitmap stays blank, and the bitmap of the fontless surface is checked pixel by
    // pixel below.
    EXPECT_EQ(InkedColumns(), std::make_pair(-1, -1));
    const auto* pixels = static_cast<const uint32_t*>(bitmap.GetBits());
    for (int i = 0; i < 60 * 20; ++i)
    {
        ASSERT_EQ(pixels[i], 0u);
    }
}

// Only the box's orientation counts: at 90 and -90 the width and height swap, and at 180 they stay
// as they are.
TEST_F(Text, EscapementRotatesTheMeasuredBox)
{
    const C2DSize extent = m_surface->GetTextSize("Frequency");
    // The sides must differ, or the 90-degree cases could not show a swap.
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

// The area is 10 pixels wide at x = 80; right alignment keeps the text's right end near 90, so a
// wider text starts well to the left of the area and is drawn there rather than clipped.
TEST_F(Text, RightAlignedTextInANarrowAreaStartsLeftOfItUnclipped)
{
    const C2DSize extent = m_surface->GetTextSize("Frequency");
    m_surface->DrawText("Frequency", C2DRectangle(80, 0, 10, 30), kRightTop);
    const auto columns = InkedColumns();
    // The ink starts more than half the text's width left of the area.
    EXPECT_LT(columns.first, 80 - extent.width / 2);
    EXPECT_LE(columns.second, 90);
    EXPECT_GE(columns.second, 85);
}

// ZindelCGLastDrawAntialiased reports the setting used by the last draw: qualities 1 and 2 draw
// antialiased, quality 3 does not, for both DrawText overloads.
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

// Shared fonts of one description borrow one native font, so a shared font edited between two selections
// gives the same native font: the edit must still reach the drawing.
TEST_F(Text, ReselectingAnEditedSharedFontDrawsTheEdit)
{
    CSharedFont font(CFontManager::GetProcessManager(), Label(16));
    m_surface->SelectFont(font);
    m_surface->DrawText("Q", C2DPoint(0, 0));
    EXPECT_TRUE(ZindelCGLastDrawAntialiased());
    // The native handle is kept so the edit can be shown to leave it unchanged.
    const CTFontRef before = font.GetNativeFont();
    font.SetQuality(3);
    // Because the handle is the same, the surface cannot tell the font changed by comparing
    // handles; selecting it again must still apply quality 3 and turn antialiasing off.
    ASSERT_EQ(font.GetNativeFont(), before);
    m_surface->SelectFont(font);
    m_surface->DrawText("Q", C2DPoint(0, 0));
    EXPECT_FALSE(ZindelCGLastDrawAntialiased());
}

TEST_F(Text, OpaqueBackgroundFillsTheTextBox)
{
    // With an opaque background, drawing text fills the text's box with the fill colour as well.
    m_surface->SetFillColor(CColor(0, 0, 255));
    m_surface->SetTransparentBackground(false);
    m_surface->DrawText("Mid", C2DPoint(10, 5));
    const C2DSize extent = m_surface->GetTextSize("Mid");
    const auto* pixels = static_cast<const uint32_t*>(m_bitmap.GetBits());
    // The box's last column in row 5 is opaque blue (blue is the low byte); the column just past
    // the box and the row above it stay 0.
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
    // Measuring with a surface must give the same size as measuring with no surface.
    const C2DSize measured = MeasureText("Gain", kLeftTop, 0, &large, surface.get());
    EXPECT_EQ(measured, MeasureText("Gain", kLeftTop, 0, &large, nullptr));
    // The 24-pixel font stays selected on the surface after measuring.
    EXPECT_EQ(surface->GetTextSize("Gain"), measured);
    EXPECT_GT(measured.height, m_surface->GetTextSize("Gain").height);
    // SetPixel paints with the pen; at (1, 1) in a 60-wide bitmap that is index 61, which must
    // still be blue, so MeasureText left the pen as it was.
    surface->SetPixel(C2DPoint(1, 1));
    EXPECT_EQ(static_cast<const uint32_t*>(bitmap.GetBits())[61], 0xFF0000FFu);
    // For a one-line text the multi-line and single-line formats measure the same.
    EXPECT_EQ(MeasureText("Gain", kMultiLine, 0, &large, nullptr), measured);
    // Without a font there is nothing to measure, so the size is 0 x 0.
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
            // A pixel counts toward its row when its alpha exceeds 128.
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
    // The ink must be at least six rows tall, so the bar and the stem are separate rows.
    EXPECT_GT(bottom - top, 5);
    // The widest row lies within two rows of the top, which only an upright "T" gives; an
    // upside-down one would have its bar at the bottom.
    EXPECT_LE(widestRow - top, 2);
}

} // namespace
