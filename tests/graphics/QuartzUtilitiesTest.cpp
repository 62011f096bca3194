// Tests of the Quartz, ImageIO and CoreText helpers: bitmap context formats, image loading and the
// conversion between font descriptions and native fonts.
#include "graphics/QuartzUtilities.h"
#include "graphics/CFontDescription.h"
#include "platform/ImageIO/CGImageSource.h"
#include "support/CFHolder.h"
#include "support/CTempFolder.h"

#include <gtest/gtest.h>
#include <png.h>

#include <climits>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

using namespace Zindel::Graphics;
using Zindel::Core::C2DSize;
using ZindelTesting::TCFHolder;

namespace
{

// Lets unique_ptr free each context through DestroyBitmapContext, so a context made before a
// failed ASSERT in the loop is still released when the test returns.
struct SContextDeleter
{
    void operator()(CGContext* context) const { DestroyBitmapContext(context); }
};
using TContext = std::unique_ptr<CGContext, SContextDeleter>;

// One row of the bitmap context table. A rowBytes of 0 expects CreateBitmapContext to return null,
// and the other expected fields are then ignored.
struct SContextCase
{
    int width;
    int height;
    int depth;
    size_t rowBytes; // 0: no context
    // The pixel size the context reports can differ from the requested depth: depths 1 and 8 both
    // report 8, and depth 24 reports 32.
    size_t bitsPerPixel;
};

TEST(BitmapContext, RowBytesAndPixelSizeFollowTheDepthAndBadSizesGiveNoContext)
{
    // The expected row widths are the pixel bytes padded up to a multiple of four. At width 5,
    // depth 8 needs 5 bytes and gets 8, depth 16 needs 10 and gets 12, and depth 24, stored at 32
    // bits, needs exactly 20. A zero or negative side, depth 12, a width of 32768 and INT_MAX by
    // INT_MAX each give no context.
    const SContextCase cases[] = {
        {5, 1, 8, 8, 8},    {5, 1, 1, 8, 8},   {5, 1, 16, 12, 16},  {5, 1, 24, 20, 32},
        {3, 2, 32, 12, 32}, {0, 10, 32, 0, 0}, {10, 0, 8, 0, 0},    {4, 4, 12, 0, 0},
        {-3, 4, 32, 0, 0},  {4, -1, 8, 0, 0},  {32768, 1, 8, 0, 0}, {INT_MAX, INT_MAX, 32, 0, 0},
    };
    for (const SContextCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at depth " << c.depth);
        TContext context(CreateBitmapContext(C2DSize(c.width, c.height), c.depth));
        if (c.rowBytes == 0)
        {
            EXPECT_EQ(context, nullptr);
            continue;
        }
        ASSERT_NE(context, nullptr);
        // Row bytes are read from Core Graphics directly, while pixel size and size go through the
        // library's accessors, so both views of the same context are checked against one case.
        EXPECT_EQ(CGBitmapContextGetBytesPerRow(context.get()), c.rowBytes);
        EXPECT_EQ(GetBitmapContextBitsPerPixel(context.get()), static_cast<int>(c.bitsPerPixel));
        EXPECT_EQ(GetBitmapContextSize(context.get()), C2DSize(c.width, c.height));
        const auto* pixels = static_cast<const uint8_t*>(GetBitmapContextData(context.get()));
        // Walks every byte of every row, padding included, so a buffer that is not zeroed on
        // creation fails. ASSERT ends the whole test at the first nonzero byte instead of
        // reporting each one.
        for (size_t i = 0; i < c.rowBytes * static_cast<size_t>(c.height); ++i)
        {
            ASSERT_EQ(pixels[i], 0);
        }
    }
}

TEST(BitmapContext, AccessorsAnswerNothingForNull)
{
    // Each accessor is given a null context or image and must answer null, zero or an empty size.
    // ReleaseNativeObject must accept null without failing.
    EXPECT_EQ(AsBitmapContext(nullptr), nullptr);
    EXPECT_EQ(GetBitmapContextData(nullptr), nullptr);
    EXPECT_EQ(GetBitmapContextBitsPerPixel(nullptr), 0);
    EXPECT_EQ(GetBitmapContextSize(nullptr), C2DSize(0, 0));
    EXPECT_EQ(GetImageSize(nullptr), C2DSize(0, 0));
    EXPECT_EQ(GetImageBitsPerPixel(nullptr), 0);
    ReleaseNativeObject(nullptr);
}

TEST(BitmapContext, FlippedContextDrawsTopDown)
{
    TContext context(CreateFlippedBitmapContext(C2DSize(4, 3), 32));
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(AsBitmapContext(context.get()), context.get());
    CGContextSetRGBFillColor(context.get(), 1, 0, 0, 1);
    // Fills only the one-pixel-high rectangle at y 0. In the flipped context that is the first row
    // in memory, so the first four words turn red and the last row, starting at word 2 * 4, stays
    // zero.
    CGContextFillRect(context.get(), CGRectMake(0, 0, 4, 1));
    const auto* pixels = static_cast<const uint32_t*>(GetBitmapContextData(context.get()));
    for (int x = 0; x < 4; ++x)
    {
        EXPECT_EQ(pixels[x], 0xFFFF0000u);
        EXPECT_EQ(pixels[2 * 4 + x], 0u);
    }
    // The text matrix is flipped as well, with its d term at -1.
    const CGAffineTransform text = CGContextGetTextMatrix(context.get());
    EXPECT_EQ(text.d, -1);
}

class ImageFile : public testing::Test
{
protected:
    // Every test writes into the temporary folder, so an empty folder path stops the test before
    // any file is written.
    void SetUp() override { ASSERT_FALSE(m_folder.GetPath().empty()); }

    // Writes a two by one PNG with libpng's simplified API and returns its path. The samples must
    // hold two pixels in the given format, and a row stride of 0 lets libpng derive the stride
    // from the width and format.
    std::string WritePNG(const char* name, png_uint_32 format, const uint8_t* samples) const
    {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = 2;
        image.height = 1;
        image.format = format;
        const std::string path = m_folder.Join(name);
        EXPECT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, samples, 0, nullptr));
        return path;
    }

    CTempFolder m_folder;
};

TEST_F(ImageFile, EmptyPathTouchesNoFile)
{
    // The decode counter shows whether an image source was decoded at all. An unchanged count
    // proves that empty and null paths are rejected before any decoding.
    const long decoded = ZindelCGImageSourceDecodeCount();
    EXPECT_EQ(LoadImageFile(""), nullptr);
    EXPECT_EQ(LoadImageFile(nullptr), nullptr);
    EXPECT_EQ(ZindelCGImageSourceDecodeCount(), decoded);
}

TEST_F(ImageFile, TwentyFourBitFileBecomesThirtyTwoBitImage)
{
    const uint8_t rgb[] = {255, 0, 0, 0, 0, 255};
    TCFHolder<CGImageRef> image(LoadImageFile(WritePNG("rgb.png", PNG_FORMAT_RGB, rgb).c_str()));
    ASSERT_NE(image.Get(), nullptr);
    // The RGB file stores 24 bits per pixel but loads as a 32-bit image, while the one-channel
    // grey file keeps 8 bits.
    EXPECT_EQ(GetImageBitsPerPixel(image), 32);
    EXPECT_EQ(GetImageSize(image), C2DSize(2, 1));

    const uint8_t grey[] = {10, 20};
    TCFHolder<CGImageRef> greyImage(LoadImageFile(WritePNG("grey.png", PNG_FORMAT_GRAY, grey).c_str()));
    ASSERT_NE(greyImage.Get(), nullptr);
    EXPECT_EQ(GetImageBitsPerPixel(greyImage), 8);
}

TEST_F(ImageFile, FilesThatAreNotPNGGiveNoImage)
{
    const std::string text = m_folder.Join("notes.png");
    // A text file with a PNG name, a path that does not exist and the folder itself each give
    // null.
    std::ofstream(text) << "not an image";
    EXPECT_EQ(LoadImageFile(text.c_str()), nullptr);
    EXPECT_EQ(LoadImageFile(m_folder.Join("missing.png").c_str()), nullptr);
    EXPECT_EQ(LoadImageFile(m_folder.GetPath().c_str()), nullptr);
}

// One native font case: the description fields to set, then the point size and the bold and italic
// traits expected from CreateNativeFont.
struct SNativeFontCase
{
    const char* face;
    int height;
    int weight;
    bool italic;
    double points;
    CTFontSymbolicTraits traits;
};

TEST(NativeFont, SizeIsThreeQuartersOfTheHeightAndOnlyWeight700IsBold)
{
    // Points are 0.75 of the height, so 16 gives 12 and 20 gives 15. Weight 600 gets no bold
    // trait. The last case, with height 0 and an empty face, still expects 12 points.
    const SNativeFontCase cases[] = {
        {"DejaVu Sans", 16, 400, false, 12, 0},
        {"DejaVu Sans", 16, 600, false, 12, 0},
        {"DejaVu Sans", 16, 700, false, 12, kCTFontBoldTrait},
        {"DejaVu Sans", 20, 400, true, 15, kCTFontItalicTrait},
        {"DejaVu Sans", 20, 700, true, 15, kCTFontBoldTrait | kCTFontItalicTrait},
        {"No Such Face", 16, 400, false, 12, 0},
        {"", 0, 400, false, 12, 0},
    };
    for (const SNativeFontCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "\"" << c.face << "\" " << c.height << " " << c.weight);
        CFontDescription description;
        description.SetFaceName(c.face);
        description.SetHeight(c.height);
        description.SetWeight(c.weight);
        description.SetItalic(c.italic);
        TCFHolder<CTFontRef> font(CreateNativeFont(description));
        ASSERT_NE(font.Get(), nullptr);
        EXPECT_DOUBLE_EQ(CTFontGetSize(font), c.points);
        // Only the bold and italic bits are compared, so other symbolic traits of the face do not
        // affect the result.
        EXPECT_EQ(CTFontGetSymbolicTraits(font) & (kCTFontBoldTrait | kCTFontItalicTrait), c.traits);
        // Unknown and empty names fall back to the interface face.
        CFontDescription filled;
        FillFontDescription(font, filled);
        EXPECT_STREQ(filled.GetFaceName(), "DejaVu Sans");
    }
}

TEST(NativeFont, FilledDescriptionTruncatesTheHeightAndResetsTheRest)
{
    // A 13-point font has no whole-number height: 13 / 0.75 is 17.33, which the filled description
    // truncates to 17.
    TCFHolder<CTFontRef> font(CTFontCreateWithName(CFSTR("DejaVu Sans"), 13, nullptr));
    // Makes a copy with the bold trait added. The ASSERT below stops the test if no bold copy
    // could be made.
    TCFHolder<CTFontRef> bold(
        CTFontCreateCopyWithSymbolicTraits(font, 0, nullptr, kCTFontBoldTrait, kCTFontBoldTrait));
    ASSERT_NE(bold.Get(), nullptr);
    CFontDescription description;
    // Underline, width and escapement are set beforehand so the test can see FillFontDescription
    // reset them to false and 0.
    description.SetUnderline(true);
    description.SetWidth(9);
    description.SetEscapement(45);
    FillFontDescription(bold, description);
    EXPECT_EQ(description.GetHeight(), 17);
    EXPECT_EQ(description.GetWeight(), 700);
    // A filled description reports quality 2, and weight 700 comes from the bold trait.
    EXPECT_EQ(description.GetQuality(), 2);
    EXPECT_FALSE(description.IsItalic());
    EXPECT_FALSE(description.IsUnderline());
    EXPECT_EQ(description.GetWidth(), 0);
    EXPECT_EQ(description.GetEscapement(), 0);
    EXPECT_STREQ(description.GetFaceName(), "DejaVu Sans");
}

TEST(NativeFont, InvalidFaceNameGivesNoFont)
{
    CFontDescription description;
    // This face name yields null, unlike the unknown and empty names above, which fall back to a
    // face.
    description.SetFaceName("\xC3");
    EXPECT_EQ(CreateNativeFont(description), nullptr);
}

} // namespace
