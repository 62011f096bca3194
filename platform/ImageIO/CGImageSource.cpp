// Image sources over libpng.
#include "platform/ImageIO/CGImageSource.h"
#include "platform/CoreFoundation/CFNumber.h"
#include "platform/CoreFoundation/CFRuntime.h"
#include "platform/Quartz/CGPrivate.h"

#include <png.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <vector>

using Zindel::Platform::CF::AsMutable;
using Zindel::Platform::CF::CObject;

const CFStringRef kCGImageSourceShouldCache = CFSTR("kCGImageSourceShouldCache");

// Keeps the whole file in memory and decodes it on request; cached holds one decoded image when
// caching is on, released with the source.
struct CGImageSource final : CObject
{
    static constexpr CFTypeID kTypeID = Zindel::Platform::CF::kImageSourceTypeID;

    CGImageSource(std::vector<uint8_t> bytes, bool shouldCache)
        : CObject(kTypeID), bytes(std::move(bytes)), shouldCache(shouldCache)
    {
    }
    ~CGImageSource() override { CGImageRelease(cached); }

    const std::vector<uint8_t> bytes;
    // The creation option, used when a decode call's options do not name the key.
    const bool shouldCache;
    CGImageRef cached = nullptr;
};

namespace
{

// Counts successful decodes, read by ZindelCGImageSourceDecodeCount, so a caller can tell whether
// the cache spared a decode.
std::atomic<long> g_decodes{0};

// 2^26 = 67,108,864 pixels, which is 256 MiB as 32-bit words.
constexpr size_t kMaxPixels = size_t{1} << 26;

// The option's value, or `fallback` when the options do not name it.
bool BooleanOption(CFDictionaryRef options, CFStringRef key, bool fallback)
{
    const void* value = nullptr;
    if (!CFDictionaryGetValueIfPresent(options, key, &value))
    {
        return fallback;
    }
    return CFBooleanGetValue(static_cast<CFBooleanRef>(value));
}

bool ReadFile(const char* path, std::vector<uint8_t>& bytes)
{
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path, "rb"), &std::fclose);
    if (!file)
    {
        return false;
    }
    uint8_t block[65536];
    size_t got = 0;
    // Reads 64 KiB blocks until fread returns 0 at end of file or on error; ferror tells the two
    // apart, so a read error fails the whole read instead of giving truncated bytes.
    while ((got = std::fread(block, 1, sizeof block, file.get())) > 0)
    {
        bytes.insert(bytes.end(), block, block + got);
    }
    return !std::ferror(file.get());
}

uint32_t Premultiply(uint8_t value, uint8_t alpha)
{
    // Rounds to nearest: value 200 with alpha 128 gives (25600+127)/255 = 100; alpha 255 leaves
    // the value as it is and alpha 0 gives 0.
    return (value * alpha + 127) / 255;
}

CGImageRef DecodePNG(const std::vector<uint8_t>& bytes)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
    {
        return nullptr;
    }
    // The depth the file's colour type stands for; the pixels are always read as 8-bit RGBA.
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    const bool color = (image.format & PNG_FORMAT_FLAG_COLOR) != 0;
    // Only the reported depth follows the colour type: 32 with alpha, 24 for colour without, 8 for
    // grey.
    const size_t bitsPerPixel = alpha ? 32 : color ? 24 : 8;
    image.format = PNG_FORMAT_RGBA;
    const size_t width = image.width, height = image.height;
    // A header may claim any size; the pixels are only allocated for sizes a picture of ours can have.
    if (width == 0 || height == 0 || width > 32767 || height > 32767 || width * height > kMaxPixels)
    {
        png_image_free(&image);
        return nullptr;
    }
    // With the format now RGBA this is width * height * 4 bytes.
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr))
    {
        png_image_free(&image);
        return nullptr;
    }
    std::vector<uint32_t> words(width * height);
    for (size_t i = 0; i < words.size(); ++i)
    {
        const uint8_t* p = &rgba[4 * i];
        const uint8_t a = p[3];
        // Alpha goes in the top byte, then premultiplied red, green and blue, so an opaque pure
        // red pixel becomes 0xFFFF0000.
        words[i] =
            uint32_t{a} << 24 | Premultiply(p[0], a) << 16 | Premultiply(p[1], a) << 8 | Premultiply(p[2], a);
    }
    g_decodes.fetch_add(1, std::memory_order_relaxed);
    return Zindel::Platform::CG::CreateImage(width, height, bitsPerPixel, std::move(words));
}

} // namespace

CFTypeID CGImageSourceGetTypeID()
{
    return CGImageSource::kTypeID;
}

CGImageSourceRef CGImageSourceCreateWithURL(CFURLRef url, CFDictionaryRef options)
{
    // A path that does not fit the 4096-byte buffer makes the conversion fail, and then no source
    // is made.
    UInt8 path[4096];
    if (!CFURLGetFileSystemRepresentation(url, true, path, sizeof path))
    {
        return nullptr;
    }
    std::vector<uint8_t> bytes;
    if (!ReadFile(reinterpret_cast<const char*>(path), bytes))
    {
        return nullptr;
    }
    // Caching is on unless the options name the key with false.
    return new CGImageSource(std::move(bytes), BooleanOption(options, kCGImageSourceShouldCache, true));
}

CGImageRef CGImageSourceCreateImageAtIndex(CGImageSourceRef source, size_t index, CFDictionaryRef options)
{
    CGImageSource* object = AsMutable<CGImageSource>(source);
    // Only index 0 is answered; any other index gives null.
    if (!object || index != 0)
    {
        return nullptr;
    }
    if (object->cached)
    {
        // The caller gets its own reference to the cached image, whatever this call's options say.
        return CGImageRetain(object->cached);
    }
    CGImageRef image = DecodePNG(object->bytes);
    // This call's option, falling back to the creation option, decides whether the decode is kept;
    // a failed decode is never cached, so it is tried again on the next call.
    if (image && BooleanOption(options, kCGImageSourceShouldCache, object->shouldCache))
    {
        object->cached = CGImageRetain(image);
    }
    return image;
}

long ZindelCGImageSourceDecodeCount()
{
    return g_decodes.load(std::memory_order_relaxed);
}
