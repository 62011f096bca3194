// Tests of the CoreText stand-in: fonts found by name and traits, lines measured by the font's metrics and
// drawn upright through the text matrix and the transform, checked by geometry.
#include "platform/CoreText/CoreText.h"
#include "platform/CoreFoundation/CoreFoundation.h"
#include "platform/ImageIO/ImageIO.h"
#include "platform/Quartz/CoreGraphics.h"
#include "support/BitmapContext.h"
#include "support/CFHolder.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

using ZindelTesting::CBitmapContext;
using ZindelTesting::kARGB32;
using ZindelTesting::TCFHolder;

namespace
{

using CFont = TCFHolder<CTFontRef>;
using CLine = TCFHolder<CTLineRef>;

// Builds a CFString from the UTF-8 name and returns a font the caller owns. The caller must hold
// or release it, as the object-count test does by hand. The string is dropped through its holder
// once the font exists.
CTFontRef MakeFont(const char* name, CGFloat size)
{
    TCFHolder<CFStringRef> text(CFStringCreateWithCString(kCFAllocatorDefault, name, kCFStringEncodingUTF8));
    return CTFontCreateWithName(text, size, nullptr);
}

std::string FamilyOf(CTFontRef font)
{
    // The copied name is held so it is released. A string with no direct UTF-8 pointer yields an
    // empty family, so a comparison fails instead of reading null.
    TCFHolder<CFStringRef> family(CTFontCopyFamilyName(font));
    const char* text = CFStringGetCStringPtr(family, kCFStringEncodingUTF8);
    return text ? text : "";
}

struct SStyle
{
    // A null colour adds no foreground attribute, so the line draws in the context's fill colour,
    // as the reference-image test relies on.
    CGColorRef color = nullptr;
    bool underline = false;
};

CTLineRef MakeLine(const std::string& text, CTFontRef font, const SStyle& style = {})
{
    TCFHolder<CFStringRef> string(
        CFStringCreateWithCString(kCFAllocatorDefault, text.c_str(), kCFStringEncodingUTF8));
    // Kept as an int because the CFNumber is created with kCFNumberIntType and reads an int
    // through the pointer.
    const int underline = style.underline ? kCTUnderlineStyleSingle : kCTUnderlineStyleNone;
    TCFHolder<CFNumberRef> number(CFNumberCreate(kCFAllocatorDefault, kCFNumberIntType, &underline));
    // Capacity 3 covers the only keys ever set: font, colour and underline. The CFType callbacks
    // retain the values, so the local holders may release theirs after the line is made.
    CFMutableDictionaryRef attributes = CFDictionaryCreateMutable(
        kCFAllocatorDefault, 3, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    TCFHolder<CFMutableDictionaryRef> attributesHolder(attributes);
    // With no font the key is left out, and the line falls back to DejaVu Sans at 12 points, as
    // the no-font test checks.
    if (font)
    {
        CFDictionarySetValue(attributes, kCTFontAttributeName, font);
    }
    if (style.color)
    {
        CFDictionarySetValue(attributes, kCTForegroundColorAttributeName, style.color);
    }
    // Underline is always set, to single or none, so every line carries this attribute.
    CFDictionarySetValue(attributes, kCTUnderlineStyleAttributeName, number);
    TCFHolder<CFAttributedStringRef> attributed(
        CFAttributedStringCreate(kCFAllocatorDefault, string, attributes));
    // Text that is not valid UTF-8 gives a null string, and the chain ends in a null line rather
    // than a line of partial text.
    return CTLineCreateWithAttributedString(attributed);
}

double Width(CTLineRef line)
{
    // Null outputs skip ascent, descent and leading; only the width is returned.
    return CTLineGetTypographicBounds(line, nullptr, nullptr, nullptr);
}

// The box of pixels with any ink, in memory rows (top first) and columns.
struct SInkBox
{
    // Starts empty: left and top at the largest long so the first inked pixel wins each min, and
    // right and bottom at -1. Any() can test right alone because every inked pixel sets all four
    // at once.
    long left = std::numeric_limits<long>::max(), top = std::numeric_limits<long>::max(), right = -1,
         bottom = -1;
    bool Any() const { return right >= 0; }
};

SInkBox InkOf(const CBitmapContext& bitmap)
{
    SInkBox ink;
    for (size_t y = 0; y < bitmap.Height(); ++y)
    {
        for (size_t x = 0; x < bitmap.Width(); ++x)
        {
            // The top byte of an ARGB32 pixel is alpha, so any nonzero coverage counts. Example:
            // ink at (3,5) and (7,9) gives left 3, right 7, top 5, bottom 9.
            if (bitmap.Pixel(x, y) >> 24)
            {
                ink.left = std::min(ink.left, static_cast<long>(x));
                ink.right = std::max(ink.right, static_cast<long>(x));
                ink.top = std::min(ink.top, static_cast<long>(y));
                ink.bottom = std::max(ink.bottom, static_cast<long>(y));
            }
        }
    }
    return ink;
}

// Pixels of the row with at least `alpha`.
long InkInRow(const CBitmapContext& bitmap, long y, uint32_t alpha = 129)
{
    // Faint antialiased edge pixels below the threshold are left out. Callers pass rows taken from
    // a non-empty ink box, so y is never negative before the size_t cast.
    long count = 0;
    for (size_t x = 0; x < bitmap.Width(); ++x)
    {
        count += (bitmap.Pixel(x, static_cast<size_t>(y)) >> 24) >= alpha ? 1 : 0;
    }
    return count;
}

// A context whose user space has y down over rows top first, and whose text matrix keeps glyphs upright:
// the way the graphics layer prepares every context.
void Flip(CGContextRef context, size_t height)
{
    // Translate before scale maps user (x, y) to device (x, height - y). With height 40, user y 30
    // lands at device y 10, which is row 30 from the top.
    CGContextTranslateCTM(context, 0, static_cast<CGFloat>(height));
    CGContextScaleCTM(context, 1, -1);
    // The flipped CTM would turn glyphs upside down; the text matrix's -1 in d flips them back.
    CGContextSetTextMatrix(context, CGAffineTransformMake(1, 0, 0, -1, 0, 0));
}

} // namespace

TEST(CoreTextFont, NamesFindTheirFaceAndUnknownNamesGiveTheInterfaceFace)
{
    struct
    {
        const char* name;
        const char* family;
        CTFontSymbolicTraits traits;
    } cases[] = {
        {"DejaVu Serif", "DejaVu Serif", 0},
        {"dejavu sans mono", "DejaVu Sans Mono", 0},
        {"DejaVuSans-BoldOblique", "DejaVu Sans", kCTFontBoldTrait | kCTFontItalicTrait},
        {"DejaVu Serif Bold", "DejaVu Serif", kCTFontBoldTrait},
        {"DejaVu Sans", "DejaVu Sans", 0},
        {"", "DejaVu Sans", 0},
        {"No Such Face", "DejaVu Sans", 0},
    };
    // ASSERT_NE ends the test at the first null font, so later lookups never run on null.
    // SCOPED_TRACE tags each failure with the name tried. Lowercase and PostScript-style names
    // still match, and the PostScript name also carries its traits.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CFont font(MakeFont(c.name, 10));
        ASSERT_NE(font.Get(), nullptr);
        EXPECT_EQ(FamilyOf(font), c.family);
        EXPECT_EQ(CTFontGetSymbolicTraits(font), c.traits);
        EXPECT_EQ(CTFontGetSize(font), 10);
    }
    // A null name cannot be passed through MakeFont, so it is tried directly and must also fall
    // back.
    CFont unnamed(CTFontCreateWithName(nullptr, 10, nullptr));
    EXPECT_EQ(FamilyOf(unnamed), "DejaVu Sans");
}

TEST(CoreTextFont, SizeZeroIsTwelvePointsAndSizesBelowOrNotFiniteGiveNoFont)
{
    CFont zero(MakeFont("DejaVu Sans", 0));
    EXPECT_EQ(CTFontGetSize(zero), 12);
    // Since -0.0001 is already refused, zero itself is the boundary that turns into 12 points.
    for (CGFloat size : {-1.0, -0.0001, std::nan(""), std::numeric_limits<CGFloat>::infinity()})
    {
        SCOPED_TRACE(size);
        EXPECT_EQ(MakeFont("DejaVu Sans", size), nullptr);
    }
}

TEST(CoreTextFont, SymbolicTraitsPickAnotherFaceOfTheSameFamily)
{
    struct
    {
        const char* name;
        // traits is the requested bit set and mask picks which bits may change. A size of 0 keeps
        // the source size of 9; any other valid size replaces it.
        CTFontSymbolicTraits traits, mask;
        CGFloat size;
        bool found;
        CTFontSymbolicTraits result;
        CGFloat resultSize;
    } cases[] = {
        {"DejaVu Sans", kCTFontBoldTrait, kCTFontBoldTrait, 0, true, kCTFontBoldTrait, 9},
        {"DejaVu Sans", kCTFontItalicTrait, kCTFontItalicTrait, 20, true, kCTFontItalicTrait, 20},
        {"DejaVu Sans Mono", 3, 3, 0, true, 3, 9},
        {"DejaVuSans-Bold", 0, kCTFontBoldTrait, 0, true, 0, 9},
        {"DejaVuSans-Bold", kCTFontItalicTrait, kCTFontItalicTrait, 0, true, 3, 9},
        {"DejaVu Serif", 0, 0, 0, true, 0, 9},
        {"DejaVu Math TeX Gyre", kCTFontBoldTrait, kCTFontBoldTrait, 0, false, 0, 0},
        {"DejaVu Sans", kCTFontBoldTrait, kCTFontBoldTrait, -2, false, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.traits));
        CFont font(MakeFont(c.name, 9));
        CFont styled(CTFontCreateCopyWithSymbolicTraits(font, c.size, nullptr, c.traits, c.mask));
        // Absent results stop here, because the loop skips to the next case for them.
        ASSERT_EQ(styled.Get() != nullptr, c.found);
        if (!c.found)
        {
            continue;
        }
        // A trait change never switches to another family.
        EXPECT_EQ(FamilyOf(styled), FamilyOf(font));
        EXPECT_EQ(CTFontGetSymbolicTraits(styled), c.result);
        EXPECT_EQ(CTFontGetSize(styled), c.resultSize);
    }
}

TEST(CoreTextFont, InterfaceFontIsDejaVuSansAtThirteenPoints)
{
    CFont font(CTFontCreateUIFontForLanguage(kCTFontUIFontSystem, 0, nullptr));
    EXPECT_EQ(FamilyOf(font), "DejaVu Sans");
    // A zero size gives 13 points here, unlike the 12 points a named font gets at size 0.
    EXPECT_EQ(CTFontGetSize(font), 13);
    EXPECT_EQ(CTFontGetSymbolicTraits(font), 0u);
    CFont larger(CTFontCreateUIFontForLanguage(kCTFontUIFontSystem, 20, nullptr));
    EXPECT_EQ(CTFontGetSize(larger), 20);
}

TEST(CoreTextLine, TypographicBoundsComeFromTheFontAndScaleWithItsSize)
{
    CFont small(MakeFont("DejaVu Sans", 12));
    CFont large(MakeFont("DejaVu Sans", 24));
    CLine smallLine(MakeLine("Pre-gain 0.0 dB", small));
    CLine largeLine(MakeLine("Pre-gain 0.0 dB", large));
    // Leading starts at -1, so the EXPECT_GE below shows the call wrote it.
    CGFloat ascent = 0, descent = 0, leading = -1;
    const double width = CTLineGetTypographicBounds(smallLine, &ascent, &descent, &leading);
    EXPECT_GT(ascent, 0.8 * 12);
    EXPECT_GT(descent, 0.1 * 12);
    // The sum bounds the line height relative to the size with a tolerance of 0.05 em.
    EXPECT_NEAR(ascent + descent, 1.16 * 12, 0.05 * 12);
    EXPECT_GE(leading, 0);
    EXPECT_GT(width, 5 * 12);
    // No hinting: metrics are exactly proportional to the size.
    CGFloat largeAscent = 0;
    // 24 is twice 12, so the width and ascent must double to within 1e-9.
    EXPECT_NEAR(CTLineGetTypographicBounds(largeLine, &largeAscent, nullptr, nullptr), 2 * width, 1e-9);
    EXPECT_NEAR(largeAscent, 2 * ascent, 1e-9);

    CLine narrow(MakeLine("iii", small)), wide(MakeLine("WWW", small));
    // Proportional advances make "iii" narrower than "WWW"; equal fixed advances would fail this.
    EXPECT_LT(Width(narrow), Width(wide));
}

TEST(CoreTextLine, EmptyAndMissingTextMeasureNothing)
{
    CFont font(MakeFont("DejaVu Sans", 12));
    CLine empty(MakeLine("", font));
    ASSERT_NE(empty.Get(), nullptr);
    // Outputs start at -1, so any left unwritten would make the sum nonzero.
    CGFloat ascent = -1, descent = -1, leading = -1;
    EXPECT_EQ(CTLineGetTypographicBounds(empty, &ascent, &descent, &leading), 0);
    EXPECT_EQ(ascent + descent + leading, 0);
    EXPECT_TRUE(CGRectEqualToRect(CTLineGetImageBounds(empty, nullptr), CGRectZero));
    // Text that is not valid UTF-8 makes no string, so no attributed string and no line.
    EXPECT_EQ(MakeLine("a\xFF", font), nullptr);
    // A null attributed string gives a null line rather than a crash.
    EXPECT_EQ(CTLineCreateWithAttributedString(nullptr), nullptr);
}

TEST(CoreTextLine, WithoutAFontTheLineUsesTheInterfaceFaceAtTwelvePoints)
{
    CFont font(MakeFont("DejaVu Sans", 12));
    CLine withFont(MakeLine("Gain", font));
    CLine without(MakeLine("Gain", nullptr));
    // Equal widths show the fallback face is DejaVu Sans at 12 points, not the 13-point interface
    // size.
    EXPECT_EQ(Width(without), Width(withFont));
}

TEST(CoreTextLine, VeryLongLineMeasuresAndDrawsItsWholeText)
{
    CFont font(MakeFont("DejaVu Sans", 12));
    CLine one(MakeLine("a", font));
    CLine many(MakeLine(std::string(10000, 'a'), font));
    // The tolerance is relative, 1e-6 of the total width, since the absolute sum error grows with
    // 10000 advances.
    EXPECT_NEAR(Width(many), 10000 * Width(one), 1e-6 * Width(many));
    CBitmapContext bitmap(kARGB32, 64, 16);
    // Starting far left of the 64-pixel bitmap means only glyphs well into the line can reach it.
    // Ink therefore shows the whole text is laid out, and the guard must still hold after drawing
    // mostly off the bitmap.
    CGContextSetTextPosition(bitmap.Context(), -20000, 4);
    CTLineDraw(many, bitmap.Context());
    EXPECT_TRUE(InkOf(bitmap).Any());
    EXPECT_TRUE(bitmap.GuardIntact());
}

TEST(CoreTextLine, ImageBoundsHoldTheInkInsideTheTypographicBox)
{
    CFont font(MakeFont("DejaVu Sans", 20));
    CLine line(MakeLine("xg", font));
    CGFloat ascent = 0, descent = 0;
    const double width = CTLineGetTypographicBounds(line, &ascent, &descent, nullptr);
    // With a null context the bounds are relative to the line origin on the baseline.
    const CGRect ink = CTLineGetImageBounds(line, nullptr);
    EXPECT_GE(ink.origin.x, 0);
    EXPECT_LE(ink.origin.x + ink.size.width, width);
    // "g" goes below the baseline, "x" stays under the ascent.
    EXPECT_LT(ink.origin.y, 0);
    EXPECT_GE(ink.origin.y, -descent);
    EXPECT_LT(ink.origin.y + ink.size.height, ascent);

    // Nothing is drawn; the context only supplies its text position, so its size does not matter.
    CBitmapContext bitmap(kARGB32, 4, 4);
    CGContextSetTextPosition(bitmap.Context(), 10, 20);
    // Bounds shift by the text position (10, 20): for example, an ink origin x of 1 becomes 11.
    // The size is unchanged.
    const CGRect moved = CTLineGetImageBounds(line, bitmap.Context());
    EXPECT_DOUBLE_EQ(moved.origin.x, ink.origin.x + 10);
    EXPECT_DOUBLE_EQ(moved.origin.y, ink.origin.y + 20);
    EXPECT_EQ(moved.size.width, ink.size.width);
}

TEST(CoreTextDraw, GlyphsStandUprightAtTheBaselineInFlippedAndUnflippedContexts)
{
    CFont font(MakeFont("DejaVu Sans", 20));
    CLine line(MakeLine("L", font));
    CGFloat ascent = 0;
    CTLineGetTypographicBounds(line, &ascent, nullptr, nullptr);
    // Both put the baseline at row 30 from the top, column 10.
    CBitmapContext flipped(kARGB32, 40, 40);
    // In the flipped context user (10, 30) maps to device y 10. The plain context sets device y 10
    // directly, so both baselines sit 30 rows from the top.
    Flip(flipped.Context(), 40);
    CGContextSetTextPosition(flipped.Context(), 10, 30);
    CTLineDraw(line, flipped.Context());
    CBitmapContext plain(kARGB32, 40, 40);
    CGContextSetTextPosition(plain.Context(), 10, 10);
    CTLineDraw(line, plain.Context());

    for (const CBitmapContext* bitmap : {&flipped, &plain})
    {
        const SInkBox ink = InkOf(*bitmap);
        ASSERT_TRUE(ink.Any());
        EXPECT_GE(ink.left, 10);
        EXPECT_LE(ink.right, 10 + 20);
        // The foot of the "L" rests on the baseline, so the lowest inked row is 29, just above row
        // 30.
        EXPECT_EQ(ink.bottom, 29);
        // The top may reach no higher than one ascent above the baseline, rounded up.
        EXPECT_GE(ink.top, 30 - std::ceil(ascent));
        // An upright "L": its foot, the bottom row, is wider than its top.
        EXPECT_GT(InkInRow(*bitmap, ink.bottom), 2 * InkInRow(*bitmap, ink.top));
        EXPECT_TRUE(bitmap->GuardIntact());
    }
    // Identical pixels show that the flip plus the text matrix reproduces unflipped drawing
    // exactly.
    for (size_t y = 0; y < 40; ++y)
    {
        for (size_t x = 0; x < 40; ++x)
        {
            ASSERT_EQ(flipped.Pixel(x, y), plain.Pixel(x, y)) << x << ", " << y;
        }
    }
}

TEST(CoreTextDraw, TextFollowsTheTransform)
{
    CFont font(MakeFont("DejaVu Sans", 10));
    CLine line(MakeLine("H", font));
    CBitmapContext once(kARGB32, 64, 64), twice(kARGB32, 64, 64);
    Flip(once.Context(), 64);
    Flip(twice.Context(), 64);
    // Scaling after the flip doubles user space. The baseline at user y 20 lands 40 rows from the
    // top, so the lowest ink is row 39.
    CGContextScaleCTM(twice.Context(), 2, 2);
    CGContextSetTextPosition(once.Context(), 4, 20);
    CGContextSetTextPosition(twice.Context(), 4, 20);
    CTLineDraw(line, once.Context());
    CTLineDraw(line, twice.Context());
    const SInkBox small = InkOf(once), large = InkOf(twice);
    ASSERT_TRUE(small.Any());
    ASSERT_TRUE(large.Any());
    EXPECT_EQ(large.bottom, 39);
    // Edge rounding can shift each doubled extent by up to 2 pixels.
    EXPECT_NEAR(large.right - large.left + 1, 2 * (small.right - small.left + 1), 2);
    EXPECT_NEAR(large.bottom - large.top + 1, 2 * (small.bottom - small.top + 1), 2);
}

TEST(CoreTextDraw, ColourAlphaAndUnderlineAreDrawn)
{
    CFont font(MakeFont("DejaVu Sans", 16));
    TCFHolder<CGColorRef> red(CGColorCreateGenericRGB(1, 0, 0, 1));
    CLine plain(MakeLine("ab", font, {red, false}));
    CLine underlined(MakeLine("ab", font, {red, true}));

    CBitmapContext first(kARGB32, 40, 30), second(kARGB32, 40, 30);
    for (CBitmapContext* bitmap : {&first, &second})
    {
        Flip(bitmap->Context(), 30);
        CGContextSetTextPosition(bitmap->Context(), 2, 18);
        // Half alpha applies to the text, so the strongest pixel alpha should be about 255 × 0.5 ≈
        // 128.
        CGContextSetAlpha(bitmap->Context(), 0.5);
    }
    CTLineDraw(plain, first.Context());
    CTLineDraw(underlined, second.Context());

    uint32_t strongest = 0;
    for (size_t y = 0; y < 30; ++y)
    {
        for (size_t x = 0; x < 40; ++x)
        {
            const uint32_t pixel = first.Pixel(x, y);
            // The mask keeps the green and blue bytes.
            EXPECT_EQ(pixel & 0xFFFF, 0u);               // no green or blue
            // The pixels are premultiplied, so pure red at any coverage has a red byte equal to
            // its alpha.
            EXPECT_EQ((pixel >> 16) & 255, pixel >> 24); // premultiplied pure red
            strongest = std::max(strongest, pixel >> 24);
        }
    }
    EXPECT_NEAR(static_cast<int>(strongest), 128, 2);

    // The underline: a row below the baseline inked across the whole width of the line.
    const SInkBox plainInk = InkOf(first), underlinedInk = InkOf(second);
    EXPECT_GT(underlinedInk.bottom, plainInk.bottom);
    // The baseline is row 18 from the top, and the underline lies on or below it.
    EXPECT_GE(underlinedInk.bottom, 18);
    // The threshold is 32 because at half alpha no pixel reaches the default 129. The row above is
    // also tried since the underline may straddle two rows. One pixel is allowed for the truncated
    // width.
    const long lineWidth = static_cast<long>(Width(underlined));
    EXPECT_GE(
        std::max(InkInRow(second, underlinedInk.bottom, 32), InkInRow(second, underlinedInk.bottom - 1, 32)),
        lineWidth - 1);
}

TEST(CoreTextDraw, AntialiasingOffGivesOnlyWholePixels)
{
    CFont font(MakeFont("DejaVu Sans", 13));
    CLine line(MakeLine("Smooth edges?", font));
    struct
    {
        bool antialias;
        bool partial;
    } cases[] = {{true, true}, {false, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.antialias);
        CBitmapContext bitmap(kARGB32, 120, 20);
        Flip(bitmap.Context(), 20);
        CGContextSetShouldAntialias(bitmap.Context(), c.antialias);
        CGContextSetTextPosition(bitmap.Context(), 1, 14);
        CTLineDraw(line, bitmap.Context());
        // Reports how the most recent draw was done, so it is read right after CTLineDraw.
        EXPECT_EQ(ZindelCGLastDrawAntialiased(), c.antialias);
        EXPECT_EQ(bitmap.HasPartialCoverage(), c.partial);
        EXPECT_TRUE(InkOf(bitmap).Any());
    }
}

TEST(CoreTextLine, RepeatedTextIsFoundInTheGlyphCache)
{
    CFont font(MakeFont("DejaVu Serif", 11));
    CLine first(MakeLine("cache me", font));
    // The snapshot is taken after the first line, so hits from its repeated "e" and from other
    // tests are excluded. The eight characters of "cache me", space included, each add one hit the
    // second time.
    const long hits = ZindelCTGlyphCacheHitCount();
    CLine second(MakeLine("cache me", font));
    EXPECT_EQ(ZindelCTGlyphCacheHitCount(), hits + 8);
    EXPECT_EQ(Width(first), Width(second));
}

TEST(CoreTextObjects, FontsAndLinesAreCountedObjectsOfTheirOwnTypes)
{
    const long before = ZindelCFLiveObjectCount();
    // Only the font and line stay alive. MakeLine's string, number, dictionary and attributed
    // string are gone when it returns, so the count rises by exactly 2.
    CTFontRef font = MakeFont("DejaVu Sans", 12);
    CTLineRef line = MakeLine("x", font);
    EXPECT_EQ(CFGetTypeID(font), CTFontGetTypeID());
    EXPECT_EQ(CFGetTypeID(line), CTLineGetTypeID());
    EXPECT_NE(CTFontGetTypeID(), CTLineGetTypeID());
    EXPECT_EQ(ZindelCFLiveObjectCount(), before + 2);
    // The line keeps its font.
    CFRelease(font);
    // Releasing the font leaves the count unchanged because the line retains it; releasing the
    // line then frees both.
    EXPECT_EQ(ZindelCFLiveObjectCount(), before + 2);
    CFRelease(line);
    EXPECT_EQ(ZindelCFLiveObjectCount(), before);
}

TEST(CoreTextObjects, NullAndForeignObjectsDoNothingAndAnswerZero)
{
    TCFHolder<CGColorRef> foreign(CGColorCreateGenericRGB(0, 0, 0, 1));
    // A null reference and a colour object of another type go through every font and line call.
    // Each must answer zero or null and draw nothing.
    for (CFTypeRef object : {static_cast<CFTypeRef>(nullptr), static_cast<CFTypeRef>(foreign.Get())})
    {
        auto font = static_cast<CTFontRef>(object);
        auto line = static_cast<CTLineRef>(object);
        EXPECT_EQ(CTFontCopyFamilyName(font), nullptr);
        EXPECT_EQ(CTFontGetSize(font), 0);
        EXPECT_EQ(CTFontGetSymbolicTraits(font), 0u);
        EXPECT_EQ(CTFontCreateCopyWithSymbolicTraits(font, 0, nullptr, 2, 2), nullptr);
        CGFloat ascent = -1;
        EXPECT_EQ(CTLineGetTypographicBounds(line, &ascent, nullptr, nullptr), 0);
        EXPECT_EQ(ascent, 0);
        EXPECT_TRUE(CGRectEqualToRect(CTLineGetImageBounds(line, nullptr), CGRectZero));
        CTLineDraw(line, nullptr);
    }
    CFont font(MakeFont("DejaVu Sans", 12));
    CLine line(MakeLine("x", font));
    // A valid line drawn into a null context, or into a colour passed as a context, must return
    // without drawing.
    CTLineDraw(line, nullptr);
    CTLineDraw(line, reinterpret_cast<CGContextRef>(foreign.Get()));
}

TEST(CoreTextDraw, LabelMatchesTheReferenceImageWithinATolerance)
{
    // Antialiased glyphs may differ by a few levels between FreeType builds; a wrong face, size, position,
    // hinting or antialiasing differs by far more. ZINDEL_WRITE_REFERENCE_IMAGES=1 writes the reference anew.
    const char* data = std::getenv("ZINDEL_TEST_DATA");
    // The test is skipped rather than failed when the data directory is unknown.
    if (!data)
    {
        GTEST_SKIP() << "ZINDEL_TEST_DATA is not set (ctest sets it)";
    }
    const std::string path = std::string(data) + "/platform/label-reference.png";
    constexpr size_t kWidth = 120, kHeight = 20;

    CFont font(CTFontCreateUIFontForLanguage(kCTFontUIFontSystem, 0, nullptr));
    CLine line(MakeLine("Pre-gain 0.0 dB", font, {nullptr, true}));
    CBitmapContext drawn(ZindelTesting::kGrey8, kWidth, kHeight);
    CGContextSetRGBFillColor(drawn.Context(), 1, 1, 1, 1);
    // The fill comes before the flip, but the rect covers the whole bitmap in either space, so the
    // background is white throughout.
    CGContextFillRect(drawn.Context(), CGRectMake(0, 0, kWidth, kHeight));
    Flip(drawn.Context(), kHeight);
    CGContextSetTextPosition(drawn.Context(), 3, 15);
    CTLineDraw(line, drawn.Context());

    const char* write = std::getenv("ZINDEL_WRITE_REFERENCE_IMAGES");
    // The reference is rewritten before it is read, so a writing run compares against its own
    // output and passes.
    if (write && std::string(write) == "1")
    {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = kWidth;
        image.height = kHeight;
        image.format = PNG_FORMAT_GRAY;
        // A row stride of 0 tells libpng to take width × channels, so the grey rows from Data()
        // must be packed at kWidth bytes each.
        ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, drawn.Data(), 0, nullptr));
    }

    TCFHolder<CFStringRef> text(
        CFStringCreateWithCString(kCFAllocatorDefault, path.c_str(), kCFStringEncodingUTF8));
    TCFHolder<CFURLRef> url(
        CFURLCreateWithFileSystemPath(kCFAllocatorDefault, text, kCFURLPOSIXPathStyle, false));
    // The path becomes a POSIX file URL. The first image of the file is drawn into a grey bitmap
    // of the same size, so both are compared pixel by pixel.
    TCFHolder<CGImageSourceRef> source(CGImageSourceCreateWithURL(url, nullptr));
    TCFHolder<CGImageRef> reference(CGImageSourceCreateImageAtIndex(source, 0, nullptr));
    ASSERT_NE(reference.Get(), nullptr) << path;
    ASSERT_EQ(CGImageGetWidth(reference), kWidth);
    ASSERT_EQ(CGImageGetHeight(reference), kHeight);
    CBitmapContext expected(ZindelTesting::kGrey8, kWidth, kHeight);
    CGContextDrawImage(expected.Context(), CGRectMake(0, 0, kWidth, kHeight), reference);

    long total = 0, inked = 0;
    int worst = 0;
    for (size_t y = 0; y < kHeight; ++y)
    {
        for (size_t x = 0; x < kWidth; ++x)
        {
            const int difference =
                std::abs(static_cast<int>(drawn.Pixel(x, y)) - static_cast<int>(expected.Pixel(x, y)));
            worst = std::max(worst, difference);
            total += difference;
            // Pixels darker than mid-grey in the reference count as ink.
            inked += expected.Pixel(x, y) < 128 ? 1 : 0;
        }
    }
    EXPECT_GT(inked, 100); // the reference shows a label
    // The worst pixel may differ by 24 levels. The mean difference over the 2400 pixels must be at
    // most one level, so the total stays at or below 2400.
    EXPECT_LE(worst, 24);
    EXPECT_LE(static_cast<double>(total) / (kWidth * kHeight), 1.0);
}
