// Tests of the text drawer: automatic sizing from its text, painting with and without background, setters.
#include "graphics/CDrawSurface.h"
#include "graphics/CFont.h"
#include "graphics/CTextDrawer.h"
#include "support/DrawerTestSupport.h"

#include "core/events/CEventProvider.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Zindel::Graphics;
using Zindel::Core::C2DPoint;
using Zindel::Core::C2DSize;
using ZindelTesting::CDrawerEvents;
using ZindelTesting::CDrawingTarget;
using ZindelTesting::TRectangleFields;

namespace
{

// An event provider that counts its listeners.
class CCountedEvent : public Zindel::Core::CEventProvider
{
public:
    // Forwards to the base provider first and only then counts, so `listeners` tracks how many
    // commands are attached; CText::Listeners reads this count in the test of a destroyed drawer.
    void Connect(Zindel::Core::ICommand& command) override
    {
        CEventProvider::Connect(command);
        ++listeners;
    }
    // Counts down on each disconnect, so a drawer that is destroyed without disconnecting leaves
    // the count above zero.
    void Disconnect(Zindel::Core::ICommand& command) override
    {
        CEventProvider::Disconnect(command);
        --listeners;
    }
    using CEventProvider::Connect;

    int listeners = 0;
};

// A text value that may be null and notifies every set.
class CText : public Zindel::Core::TIConstValue<const char*>
{
public:
    // Construction goes through Set, so the change event fires once before any drawer can connect,
    // and a null pointer is recorded as null rather than as empty text.
    explicit CText(const char* text) { Set(text); }
    // Returns nullptr only when the last Set received null; an empty string still yields a pointer
    // to an empty string, so null and empty stay distinct.
    const char* GetValue() const override { return m_null ? nullptr : m_text.c_str(); }
    Zindel::Core::IEventProvider& GetValueChangedEvent() override { return m_changed; }
    // Copies the characters into m_text, so a caller's buffer such as longText may go away
    // afterwards; every call notifies, even when the text is unchanged.
    void Set(const char* text)
    {
        m_null = text == nullptr;
        m_text = text ? text : "";
        m_changed.Notify();
    }
    int Listeners() const { return m_changed.listeners; }

private:
    std::string m_text;
    bool m_null = false;
    CCountedEvent m_changed;
};

// The text's extent as a surface with the default font measures it.
C2DSize Extent(const char* text)
{
    // Only a surface with the default font selected is needed to measure, so a 2 x 2 bitmap
    // serves; the tests compare against this helper rather than against fixed sizes.
    CDIBBitmap bitmap(C2DSize(2, 2), 32);
    std::unique_ptr<IDrawSurface> surface(bitmap.CreateSurface());
    surface->SelectFont(CFont::GetDefaultFont());
    return surface->GetTextSize(text);
}

// Checks the size straight after construction, with no change of text, for each case; the null
// case is also compared with Extent(nullptr), which the last line pins to 0 x 0.
TEST(TextDrawer, AutomaticSizeIsTheTextsExtentFromConstructionOn)
{
    // 5000 characters give an extent far wider than any bitmap used in these tests.
    const std::string longText(5000, 'W');
    const struct
    {
        const char* name;
        const char* text;
    } cases[] = {{"word", "Gain"}, {"empty", ""}, {"null", nullptr}, {"very long", longText.c_str()}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CText text(c.text);
        CTextDrawer drawer(text);
        EXPECT_EQ(drawer.GetSize(), Extent(c.text));
    }
    // The equality checks above would also pass if both the drawer and Extent returned zero, so a
    // real word must measure to a non-empty size.
    CText gain("Gain");
    CTextDrawer drawer(gain);
    EXPECT_GT(drawer.GetSize().width, 0);
    EXPECT_GT(drawer.GetSize().height, 0);
    CText none(nullptr);
    EXPECT_EQ(CTextDrawer(none).GetSize(), C2DSize(0, 0));
}

TEST(TextDrawer, ALongerTextGrowsTheDrawerAfterOneRequestForItsOldArea)
{
    CText text("Gain");
    CTextDrawer drawer(text);
    const C2DSize before = drawer.GetSize();
    // Events are recorded only from here on, so the measurement made at construction is not
    // counted.
    CDrawerEvents events(drawer);
    text.Set("Gain and frequency");
    // Exactly one redraw, of the old rectangle from the origin with the size from before the
    // change, and one size change after it.
    EXPECT_EQ(events.redraws, (std::vector<TRectangleFields>{{0, 0, before.width, before.height}}));
    EXPECT_EQ(events.sizeChanges, 1);
    EXPECT_EQ(drawer.GetSize(), Extent("Gain and frequency"));
    EXPECT_GT(drawer.GetSize().width, before.width);
}

TEST(TextDrawer, OnlyTheAutomaticDimensionsFollowTheText)
{
    const struct
    {
        const char* name;
        bool width;
        bool height;
        // Laid out as passed to SetTextFormat; {1, 1, 1} keeps the text on one line, while the {2,
        // 1, 1} used below is the form without the single-line flag.
        int format[3];
        bool widthFromText;
        bool heightFromText;
    } cases[] = {
        {"automatic width", true, false, {1, 1, 1}, true, false},
        {"automatic height", false, true, {1, 1, 1}, false, true},
        {"neither", false, false, {1, 1, 1}, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CText text("Gain");
        CTextDrawer drawer(text);
        // Auto size is chosen before SetSize, so the fixed 70 x 40 survives in the dimensions that
        // no longer follow the text; for "automatic width" the expected size is
        // (Extent("Frequency").width, 40).
        drawer.SetAutoSize(c.width, c.height);
        drawer.SetSize(C2DSize(70, 40));
        text.Set("Frequency");
        const C2DSize extent = Extent("Frequency");
        EXPECT_EQ(drawer.GetSize(),
                  C2DSize(c.widthFromText ? extent.width : 70, c.heightFromText ? extent.height : 40));
    }

    // Turning both back on measures at once; a format without the single-line flag measures the lines
    // the text breaks into at the drawer's width ("Gain" fits on one).
    CText text("Gain");
    CTextDrawer drawer(text);
    // With one argument both dimensions are turned off, so the 70 x 40 set next stays in place
    // until automatic sizing returns.
    drawer.SetAutoSize(false);
    drawer.SetSize(C2DSize(70, 40));
    // Turning automatic sizing back on measures at once, without waiting for a change of text.
    drawer.SetAutoSize(true);
    EXPECT_EQ(drawer.GetSize(), Extent("Gain"));
    // Only the height follows the text from here on, so the width stays at Extent("Gain").width,
    // and lines are broken at that width.
    drawer.SetAutoSize(false, true);
    const int multiLine[3] = {2, 1, 1};
    // Setting the format measures again, but "Gain" still fits on one line, so the size does not
    // change.
    drawer.SetTextFormat(multiLine);
    EXPECT_EQ(drawer.GetSize(), Extent("Gain"));
    // "Gain Frequency" is wider than the fixed width of Extent("Gain").width, so the word-break
    // format splits it into two lines; the height doubles while the width stays fixed.
    text.Set("Gain Frequency");
    EXPECT_EQ(drawer.GetSize(), C2DSize(Extent("Gain").width, 2 * Extent("Gain").height));
}

TEST(TextDrawer, AnOpaqueDrawerFillsItsAreaATransparentOnePaintsOnlyTheGlyphs)
{
    // Blue text on a red background, in an area smaller than the target.
    CText text("Gain");
    CTextDrawer drawer(text);
    // A fixed 80 x 30 area inside a 100 x 50 target, so any paint outside the drawer's area would
    // show in PaintedBounds.
    drawer.SetAutoSize(false);
    drawer.SetSize(C2DSize(80, 30));
    drawer.SetTextColor(CColor(0, 0, 255));
    drawer.SetBackgroundColor(CColor(255, 0, 0));

    CDrawingTarget opaque(C2DSize(100, 50));
    drawer.Draw(opaque.Surface(), nullptr);
    // The fields read as {left, top, width, height}: the fill covers exactly the 80 x 30 area and
    // nothing beyond it.
    EXPECT_EQ(opaque.PaintedBounds(), (TRectangleFields{0, 0, 80, 30}));
    // The pixel holds alpha in the top byte and red below it, so 0xFFFF0000 is opaque red;
    // checking both opposite corners shows the fill reaches every edge of the area.
    EXPECT_EQ(opaque.Pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(opaque.Pixel(79, 29), 0xFFFF0000u);

    // In transparent mode no background is painted, so only glyph pixels should change in the
    // fresh target.
    drawer.SetTransparent(true);
    CDrawingTarget glyphs(C2DSize(100, 50));
    drawer.Draw(glyphs.Surface(), nullptr);
    const TRectangleFields painted = glyphs.PaintedBounds();
    const C2DSize extent = Extent("Gain");
    // The glyphs, centred, inside the text's extent and nothing else.
    EXPECT_GT(painted[2], extent.width / 2);
    EXPECT_LE(painted[2], extent.width);
    // Centring in 80 pixels puts the text between (80 - w) / 2 and (80 + w) / 2 for an extent
    // width w; for w = 30 the ink must start at 25 or later and end by 56, the extra 1 allowing
    // for rounding.
    EXPECT_GE(painted[0], (80 - extent.width) / 2);
    EXPECT_LE(painted[0] + painted[2], (80 + extent.width) / 2 + 1);
    // Counts every pixel with any red component; the text is blue and the background red, so any
    // nonzero count means background was painted.
    int red = 0;
    for (int y = 0; y < 50; ++y)
    {
        for (int x = 0; x < 100; ++x)
        {
            red += (glyphs.Pixel(x, y) & 0x00FF0000u) != 0;
        }
    }
    EXPECT_EQ(red, 0);

    // Drawing leaves the surface's own state as it was.
    CDrawingTarget after(C2DSize(10, 10));
    // The fill colour is set before Draw and used after it; if Draw left its red background as the
    // surface's fill colour, this pixel would not come out green (0xFF00FF00).
    after.Surface().SetFillColor(CColor(0, 255, 0));
    drawer.Draw(after.Surface(), nullptr);
    after.Surface().FillRectangle(Zindel::Core::C2DRectangle(0, 0, 1, 1));
    EXPECT_EQ(after.Pixel(0, 0), 0xFF00FF00u);
}

TEST(TextDrawer, ColoursRedrawOnAChangeFontAndFormatAlways)
{
    CText text("Gain");
    CTextDrawer drawer(text);
    const C2DSize size = drawer.GetSize();
    CDrawerEvents events(drawer);
    // The test expects each of these four values to equal the drawer's state after construction,
    // so none of them may request a redraw.
    drawer.SetTextColor(CColor(0, 0, 0));
    drawer.SetBackgroundColor(CColor(0, 0, 0));
    drawer.SetTransparent(false);
    drawer.SetAutoSize(true);
    EXPECT_TRUE(events.redraws.empty());

    drawer.SetTextColor(CColor(1, 2, 3));
    // GetTextColor holds red in the low byte, then green, then blue: (1, 2, 3) gives 1 + 512 +
    // 196608 = 197121.
    EXPECT_EQ(drawer.GetTextColor(), 1u + 2u * 256u + 3u * 65536u);
    // The same colour a second time must not redraw, so the count stays at one.
    drawer.SetTextColor(CColor(1, 2, 3));
    EXPECT_EQ(events.redraws.size(), 1u);
    // The drawer's own font and format, set again.
    drawer.SetFont(drawer.GetFont());
    drawer.SetTextFormat(drawer.GetTextFormat());
    EXPECT_EQ(events.redraws,
              (std::vector<TRectangleFields>(3, TRectangleFields{0, 0, size.width, size.height})));
    // The same font and format measure to the same size, so no size change is reported.
    EXPECT_EQ(drawer.GetSize(), size);
    EXPECT_EQ(events.sizeChanges, 0);
}

TEST(TextDrawer, ANewFontIsClonedAndMeasured)
{
    CText text("Gain");
    CTextDrawer drawer(text);
    const C2DSize small = drawer.GetSize();
    {
        // The font exists only inside this block, so after the block the drawer can measure and
        // paint only with its own copy.
        auto large = std::make_unique<CFont>(CFont::GetDefaultFontDescription());
        large->SetHeight(40);
        drawer.SetFont(*large);
    }
    // The caller's font is gone; the drawer measures and paints with its clone.
    EXPECT_GT(drawer.GetSize().height, small.height);
    EXPECT_EQ(drawer.GetFont().GetHeight(), 40);
    CDrawingTarget target(drawer.GetSize());
    // Draw runs after the caller's font is destroyed; the test checks no pixels, only that
    // painting with the clone completes.
    drawer.Draw(target.Surface(), nullptr);
}

TEST(TextDrawer, AGoneDrawerNoLongerListensToTheText)
{
    CText text("Gain");
    {
        CTextDrawer drawer(text);
        // The drawer connects once to the text's change event on construction.
        EXPECT_EQ(text.Listeners(), 1);
    }
    // Destroying the drawer disconnects it, which brings the count back to zero.
    EXPECT_EQ(text.Listeners(), 0);
    // Under the address sanitizer a notification reaching the gone drawer stops here.
    text.Set("Frequency");
}

} // namespace
