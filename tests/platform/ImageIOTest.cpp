// Tests of the ImageIO stand-in: PNG files of each colour type decoded into images, and the files that
// give none.
#include "platform/ImageIO/ImageIO.h"
#include "platform/CoreFoundation/CoreFoundation.h"
#include "platform/Quartz/CoreGraphics.h"
#include "support/BitmapContext.h"
#include "support/CFHolder.h"
#include "support/CTempFolder.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using ZindelTesting::CBitmapContext;
using ZindelTesting::kARGB32;
using ZindelTesting::TCFHolder;

namespace
{

// Fixture giving each test its own temporary folder, with helpers that write PNG files or raw
// bytes into it and open or decode them through CGImageSource.
class ImageSource : public testing::Test
{
protected:
    // Without a folder, every path built by Path would be meaningless, so the test stops before
    // writing anything.
    void SetUp() override { ASSERT_FALSE(m_folder.GetPath().empty()); }

    std::string Path(const char* name) const { return m_folder.Join(name); }

    // A PNG file of 2 x 2 pixels, given as 8-bit samples in the format's channel order.
    std::string WritePNG(const char* name, png_uint_32 format, const std::vector<uint8_t>& samples) const
    {
        // Zero-initialised, so the fields that the simplified libpng writer reads but this helper
        // does not set start clear.
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = 2;
        image.height = 2;
        image.format = format;
        const std::string path = Path(name);
        // A row stride of 0 lets libpng derive the stride from the width and format, so samples
        // must hold 2 x 2 pixels times the format's channel count: 16 bytes for RGBA, 12 for RGB,
        // 8 for grey-alpha and 4 for grey.
        EXPECT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, samples.data(), 0, nullptr));
        return path;
    }

    static std::vector<uint8_t> Bytes(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        // Reads the whole file in binary mode; the truncated cases below are cut from these bytes.
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    std::string WriteBytes(const char* name, const std::vector<uint8_t>& bytes) const
    {
        const std::string path = Path(name);
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before the path is returned.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    static CGImageSourceRef Open(const std::string& path)
    {
        // The string and URL holders release their objects when Open returns; the image source is
        // returned unheld, and the caller owns it.
        TCFHolder<CFStringRef> text(
            CFStringCreateWithCString(kCFAllocatorDefault, path.c_str(), kCFStringEncodingUTF8));
        TCFHolder<CFURLRef> url(
            CFURLCreateWithFileSystemPath(kCFAllocatorDefault, text, kCFURLPOSIXPathStyle, false));
        return CGImageSourceCreateWithURL(url, nullptr);
    }

    // The loader's options: cache and prefer 32 bits, both true.
    static CFDictionaryRef LoaderOptions(bool cache = true)
    {
        // The second key is made from its name with CFSTR rather than from a declared constant;
        // the dictionary retains both keys and values through the CFType callbacks.
        const void* keys[] = {kCGImageSourceShouldCache, CFSTR("kCGImageSourceShouldPreferRGB32")};
        const void* values[] = {cache ? kCFBooleanTrue : kCFBooleanFalse, kCFBooleanTrue};
        return CFDictionaryCreate(kCFAllocatorDefault, keys, values, 2, &kCFTypeDictionaryKeyCallBacks,
                                  &kCFTypeDictionaryValueCallBacks);
    }

    static CGImageRef Load(const std::string& path, bool cache = true)
    {
        // Source and options are released on return, so the returned image must stay valid without
        // its source; the caller owns it.
        TCFHolder<CGImageSourceRef> source(Open(path));
        TCFHolder<CFDictionaryRef> options(LoaderOptions(cache));
        return CGImageSourceCreateImageAtIndex(source, 0, options);
    }

private:
    CTempFolder m_folder;
};

} // namespace

TEST_F(ImageSource, DecodesEachColourTypeToItsDepthWithPremultipliedPixels)
{
    // Each case gives the sample bytes, the depth the decoded image must report, and the four
    // pixels read back after drawing into a 32-bit ARGB context, premultiplied by alpha. For
    // example, RGBA (200,100,50) with alpha 51 becomes 40, 20 and 10, giving 0x3328140A. A pixel
    // with alpha 0 becomes 0 in every channel. Grey 100 at alpha 128 becomes 50, giving
    // 0x80323232.
    struct
    {
        const char* name;
        png_uint_32 format;
        std::vector<uint8_t> samples;
        size_t bitsPerPixel;
        uint32_t pixels[4]; // top row first, as drawn into a 32-bit context
    } cases[] = {
        {"rgba.png",
         PNG_FORMAT_RGBA,
         {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 200, 100, 50, 51},
         32,
         {0xFFFF0000, 0x80008000, 0x00000000, 0x3328140A}},
        {"rgb.png",
         PNG_FORMAT_RGB,
         {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30},
         24,
         {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF0A141E}},
        {"grey.png", PNG_FORMAT_GRAY, {0, 85, 170, 255}, 8, {0xFF000000, 0xFF555555, 0xFFAAAAAA, 0xFFFFFFFF}},
        {"grey-alpha.png",
         PNG_FORMAT_GA,
         {255, 255, 255, 0, 100, 128, 0, 255},
         32,
         {0xFFFFFFFF, 0x00000000, 0x80323232, 0xFF000000}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const long decodes = ZindelCGImageSourceDecodeCount();
        TCFHolder<CGImageRef> image(Load(WritePNG(c.name, c.format, c.samples)));
        ASSERT_NE(image.Get(), nullptr);
        // Each load decodes exactly once.
        EXPECT_EQ(ZindelCGImageSourceDecodeCount(), decodes + 1);
        EXPECT_EQ(CFGetTypeID(image), CGImageGetTypeID());
        EXPECT_EQ(CGImageGetWidth(image), 2u);
        EXPECT_EQ(CGImageGetHeight(image), 2u);
        // Grey without alpha stays at 8 bits and RGB at 24, but grey with alpha is widened to 32
        // bits, like RGBA.
        EXPECT_EQ(CGImageGetBitsPerPixel(image), c.bitsPerPixel);
        CBitmapContext shown(kARGB32, 2, 2);
        CGContextDrawImage(shown.Context(), CGRectMake(0, 0, 2, 2), image);
        for (size_t i = 0; i < 4; ++i)
        {
            // Pixel index i maps to column i % 2 and row i / 2, matching the order of the expected
            // values.
            EXPECT_EQ(shown.Pixel(i % 2, i / 2), c.pixels[i]) << std::hex << "pixel " << i;
        }
    }
}

TEST_F(ImageSource, FilesThatAreNotWholePNGImagesGiveNoImage)
{
    // Sixteen bytes of 200 make an RGBA image of 2 x 2 pixels.
    const std::string good = WritePNG("good.png", PNG_FORMAT_RGBA, std::vector<uint8_t>(16, 200));
    const std::vector<uint8_t> bytes = Bytes(good);
    // Larger than 40 bytes, so cutting 20 off the end still leaves a file that starts like a PNG,
    // while the first 8 bytes alone are just the PNG signature.
    ASSERT_GT(bytes.size(), 40u);
    struct
    {
        const char* name;
        std::string path;
    } cases[] = {
        {"truncated", WriteBytes("truncated.png", std::vector<uint8_t>(bytes.begin(), bytes.end() - 20))},
        {"header only", WriteBytes("header.png", std::vector<uint8_t>(bytes.begin(), bytes.begin() + 8))},
        {"not a PNG", WriteBytes("text.png", std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'})},
        {"empty", WriteBytes("empty.png", {})},
    };
    // Taken after all the files are written; by the end of the loop every source holder has been
    // released, so an unchanged count shows that failed decodes leave no objects behind.
    const long before = ZindelCFLiveObjectCount();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TCFHolder<CGImageSourceRef> source(Open(c.path));
        // Opening succeeds for every one of these files, even the empty one; the failure shows
        // only when an image is asked for.
        ASSERT_NE(source.Get(), nullptr);
        EXPECT_EQ(CGImageSourceCreateImageAtIndex(source, 0, nullptr), nullptr);
    }
    EXPECT_EQ(ZindelCFLiveObjectCount(), before);
}

TEST_F(ImageSource, MissingFilesAndBadArgumentsGiveNothing)
{
    // A missing file and the folder's own path give no source at all, unlike the undecodable files
    // above.
    EXPECT_EQ(Open(Path("missing.png")), nullptr);
    EXPECT_EQ(Open(Path("")), nullptr); // the folder itself
    EXPECT_EQ(CGImageSourceCreateWithURL(nullptr, nullptr), nullptr);
    EXPECT_EQ(CGImageSourceCreateImageAtIndex(nullptr, 0, nullptr), nullptr);
    TCFHolder<CGImageSourceRef> source(Open(WritePNG("one.png", PNG_FORMAT_GRAY, {1, 2, 3, 4})));
    ASSERT_NE(source.Get(), nullptr);
    EXPECT_EQ(CFGetTypeID(source), CGImageSourceGetTypeID());
    // The file holds one image, so index 1 is past the end and gives null.
    EXPECT_EQ(CGImageSourceCreateImageAtIndex(source, 1, nullptr), nullptr);
}

TEST_F(ImageSource, CachingSourceHandsOutItsDecodedImageAgain)
{
    const std::string path = WritePNG("cached.png", PNG_FORMAT_GRAY, {1, 2, 3, 4});
    struct
    {
        bool cache;
        long decodes;
    } cases[] = {{true, 1}, {false, 2}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.cache);
        TCFHolder<CGImageSourceRef> source(Open(path));
        TCFHolder<CFDictionaryRef> options(LoaderOptions(c.cache));
        const long before = ZindelCGImageSourceDecodeCount();
        TCFHolder<CGImageRef> first(CGImageSourceCreateImageAtIndex(source, 0, options));
        TCFHolder<CGImageRef> second(CGImageSourceCreateImageAtIndex(source, 0, options));
        EXPECT_EQ(ZindelCGImageSourceDecodeCount(), before + c.decodes);
        EXPECT_EQ(first.Get() == second.Get(), c.cache);
    }
}

TEST_F(ImageSource, SourceReadsTheFileWhenMade)
{
    const std::string path = WritePNG("replaced.png", PNG_FORMAT_GRAY, {1, 2, 3, 4});
    TCFHolder<CGImageSourceRef> source(Open(path));
    // Deleting the file after the source is made does not stop the decode, so the source holds the
    // file's bytes from the moment it was made.
    std::filesystem::remove(path);
    TCFHolder<CGImageRef> image(CGImageSourceCreateImageAtIndex(source, 0, nullptr));
    EXPECT_NE(image.Get(), nullptr);
}
