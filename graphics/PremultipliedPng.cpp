// Writing premultiplied ARGB pixels to a PNG file through libpng.
#include "graphics/PremultipliedPng.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <vector>

namespace Zindel::Graphics
{

namespace
{

// Divides the channel by alpha with rounding and caps it at 255, since a premultiplied channel
// above its alpha would overflow; for example, component 64 at alpha 128 gives (16320 + 64) / 128
// = 128. Alpha 0 gives 0.
uint8_t Unpremultiply(uint32_t component, uint32_t alpha)
{
    return alpha == 0 ? 0
                      : static_cast<uint8_t>(std::min<uint32_t>(255, (component * 255 + alpha / 2) / alpha));
}

// Closes the file when the write is over, also after libpng gave up.
struct SFile
{
    // A failed open leaves file null, which the caller checks before writing.
    explicit SFile(const std::string& path) : file(std::fopen(path.c_str(), "wb")) {}
    SFile(const SFile&) = delete;
    SFile& operator=(const SFile&) = delete;
    ~SFile()
    {
        if (file != nullptr)
        {
            std::fclose(file);
        }
    }
    FILE* file;
};

// Writes 8-bit RGBA rows, not interlaced, through libpng's default I/O on the open file. Returns
// false if libpng cannot be set up or reports an error.
bool WriteRows(FILE* file, std::vector<std::vector<png_byte>>& rows, int width, int height)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr)
    {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<png_bytep> pointers;
    for (auto& row : rows)
    {
        pointers.push_back(row.data());
    }
    // libpng reports its failures by a long jump back here; nothing above owns anything that needs
    // unwinding between the setjmp and the calls.
    if (setjmp(png_jmpbuf(png)) != 0)
    {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // libpng keeps this pointer array, so pointers and rows must stay alive until png_write_png
    // returns.
    png_set_rows(png, info, pointers.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool WritePremultipliedPng(const std::string& path, const uint32_t* pixels, int width, int height,
                           int rowWords)
{
    // A stride of at least the width keeps each row's words from running into the next row.
    if (pixels == nullptr || width <= 0 || height <= 0 || rowWords < width)
    {
        return false;
    }
    std::vector<std::vector<png_byte>> rows(static_cast<size_t>(height),
                                            std::vector<png_byte>(static_cast<size_t>(width) * 4));
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            // Indexing in size_t keeps y times rowWords from overflowing int on large images.
            const uint32_t word = pixels[static_cast<size_t>(y) * static_cast<size_t>(rowWords) + x];
            const uint32_t alpha = word >> 24;
            png_byte* out = &rows[static_cast<size_t>(y)][static_cast<size_t>(x) * 4];
            // The word is 0xAARRGGBB, so red, green and blue come from bits 16, 8 and 0, and alpha
            // is stored unchanged.
            out[0] = Unpremultiply((word >> 16) & 0xFF, alpha);
            out[1] = Unpremultiply((word >> 8) & 0xFF, alpha);
            out[2] = Unpremultiply(word & 0xFF, alpha);
            out[3] = static_cast<png_byte>(alpha);
        }
    }
    // Closes the file on every return below.
    const SFile file(path);
    if (file.file == nullptr || !WriteRows(file.file, rows, width, height))
    {
        return false;
    }
    // Flushing and checking the error flag turn buffered bytes that fail to reach the file into
    // false.
    return std::fflush(file.file) == 0 && std::ferror(file.file) == 0;
}

} // namespace Zindel::Graphics
