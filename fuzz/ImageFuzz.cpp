// Fuzzes the image files a skin names, through the skin's own path: the resource cache's loader (a plain
// image, an image with a mask file, the file as another image's mask, the file as a mouse mask), then
// the image catalog and the film-strip and image drawers drawing and hit-testing it.
#include "FuzzSupport.h"

#include "graphics/CBitmap.h"
#include "graphics/CGraphicResourcesManager.h"
#include "graphics/CMultiImageDrawer.h"
#include "graphics/PremultipliedPng.h"
#include "support/CTempFolder.h"

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace Zindel::Graphics;
using Zindel::Core::C2DPoint;
using Zindel::Core::C2DSize;

namespace
{

// The input's file and a valid image beside it, in a folder that lives as long as the process.
const CTempFolder& Folder()
{
    static const CTempFolder folder;
    return folder;
}

std::string FixedImage()
{
    static const std::string path = []
    {
        std::vector<uint32_t> pixels(8 * 6);
        for (size_t index = 0; index < pixels.size(); ++index)
        {
            pixels[index] = 0xFF000000u | static_cast<uint32_t>(index * 0x050301u);
        }
        const std::string file = Folder().Join("fixed.png");
        WritePremultipliedPng(file, pixels.data(), 8, 6, 8);
        return file;
    }();
    return path;
}

template <class T>
std::unique_ptr<T> Owned(T* reference)
{
    return std::unique_ptr<T>(reference);
}

// Draws the drawer on a small bitmap and hit-tests it at a few points, inside and outside.
template <class TDrawer>
void DrawAndHit(TDrawer& drawer)
{
    CDIBBitmap target(C2DSize(40, 40), 32);
    const std::unique_ptr<IDrawSurface> surface(target.CreateSurface());
    FuzzSupport::Check(surface != nullptr, "a bitmap gives a surface");
    drawer.Draw(*surface, nullptr);
    for (const C2DPoint& point : {C2DPoint(0, 0), C2DPoint(3, 2), C2DPoint(39, 39), C2DPoint(-1, -5)})
    {
        drawer.HitTest(point);
    }
}

void Show(ISharedImage* image, ISharedImage* masked, ISharedBitmap* mouseMask, uint8_t frames)
{
    if (image != nullptr)
    {
        const C2DSize size = image->GetSize();
        FuzzSupport::Check(size.width > 0 && size.height > 0, "a loaded image has pixels");
    }
    CMultiFilmStripDrawer strip;
    strip.GetCatalog().SetCount(3);
    if (image != nullptr)
    {
        strip.GetCatalog().SetImage(0, *image, mouseMask);
    }
    if (masked != nullptr)
    {
        strip.GetCatalog().SetAlphaImage(1, *masked, nullptr, 128);
    }
    for (const int count : {1, 1 + frames % 9, 1000})
    {
        strip.SetFrameCount(count);
        for (const bool vertical : {true, false})
        {
            strip.SetVertical(vertical);
            for (const int index : {0, 1, 2})
            {
                strip.SetImageIndex(index);
                strip.SetFrame(frames % count);
                strip.FitSizeToFrame();
                DrawAndHit(strip);
            }
        }
    }
    CMultiImageDrawer whole;
    whole.GetCatalog().SetCount(2);
    if (image != nullptr)
    {
        whole.GetCatalog().SetImage(0, *image, mouseMask);
    }
    if (masked != nullptr)
    {
        whole.GetCatalog().SetImage(1, *masked, mouseMask);
    }
    whole.FitSizeToImages();
    for (const int index : {0, 1})
    {
        whole.SetImageIndex(index);
        DrawAndHit(whole);
    }
}

int Target(const uint8_t* data, size_t size)
{
    const std::string input = Folder().Join("input.png");
    {
        std::ofstream file(input, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const uint8_t frames = size > 0 ? data[size - 1] : 0;
    // A cache per input: it keeps what it loaded by path.
    CGraphicResourcesManager cache;
    const auto image = Owned(cache.GetImage(input.c_str()));
    const auto withMask = Owned(cache.GetImage(input.c_str(), FixedImage().c_str()));
    const auto asMask = Owned(cache.GetImage(FixedImage().c_str(), input.c_str()));
    const auto mouseMask = Owned(cache.GetBitmap(input.c_str()));
    FuzzSupport::Check(asMask != nullptr, "a mask that cannot be read leaves the plain image");
    if (image == nullptr)
    {
        FuzzSupport::Check(mouseMask == nullptr, "a file that is no image makes no mouse mask");
    }
    Show(image.get(), withMask.get(), mouseMask.get(), frames);
    Show(asMask.get(), withMask.get(), nullptr, frames);
    cache.Purge(false);
    cache.Purge(true);
    return 0;
}

// PNG files of the colour types and depths a skin's images may have, written here so the seeds need no
// tool: stored (uncompressed) deflate blocks, filter type 0 on every row.
uint32_t Crc(const std::string& bytes)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes)
    {
        crc ^= static_cast<uint8_t>(c);
        for (int bit = 0; bit < 8; ++bit)
        {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return crc ^ 0xFFFFFFFFu;
}

void Put32(std::string& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
    {
        out += static_cast<char>((value >> shift) & 0xFF);
    }
}

void Chunk(std::string& png, const char* type, const std::string& body)
{
    Put32(png, static_cast<uint32_t>(body.size()));
    const std::string typed = std::string(type) + body;
    png += typed;
    Put32(png, Crc(typed));
}

std::string Deflated(const std::string& raw)
{
    std::string out = "\x78\x01";
    size_t position = 0;
    do
    {
        const size_t length = std::min<size_t>(raw.size() - position, 65535);
        const bool last = position + length == raw.size();
        out += static_cast<char>(last ? 1 : 0);
        out += static_cast<char>(length & 0xFF);
        out += static_cast<char>(length >> 8);
        out += static_cast<char>(~length & 0xFF);
        out += static_cast<char>((~length >> 8) & 0xFF);
        out.append(raw, position, length);
        position += length;
    } while (position < raw.size());
    uint32_t a = 1, b = 0;
    for (const char c : raw)
    {
        a = (a + static_cast<uint8_t>(c)) % 65521;
        b = (b + a) % 65521;
    }
    Put32(out, b << 16 | a);
    return out;
}

// colourType and depth as the PNG header gives them; the pixel bytes are a pattern. `rows` lets a file
// claim more rows than its data holds.
std::string Png(uint32_t width, uint32_t height, int depth, int colourType, uint32_t rows,
                bool palette = false)
{
    const int channels = colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
    const size_t rowBytes = (static_cast<size_t>(width) * channels * depth + 7) / 8;
    std::string raw;
    for (uint32_t row = 0; row < rows; ++row)
    {
        raw += '\0';
        for (size_t byte = 0; byte < rowBytes; ++byte)
        {
            raw += static_cast<char>((row * 37 + byte * 11) & 0xFF);
        }
    }
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    Put32(header, width);
    Put32(header, height);
    header += static_cast<char>(depth);
    header += static_cast<char>(colourType);
    header += std::string(3, '\0');
    Chunk(png, "IHDR", header);
    if (palette)
    {
        std::string entries;
        for (int index = 0; index < (1 << depth); ++index)
        {
            entries += static_cast<char>(index * 40);
            entries += static_cast<char>(255 - index * 20);
            entries += static_cast<char>(index * 7);
        }
        Chunk(png, "PLTE", entries);
        Chunk(png, "tRNS", std::string("\x00\x80\xff", 3));
    }
    Chunk(png, "IDAT", Deflated(raw));
    Chunk(png, "IEND", "");
    return png;
}

std::vector<std::string> Seeds()
{
    std::vector<std::string> seeds;
    // Our own writer, as screenshots and generated images come out of it.
    const auto written = [&seeds](int width, int height)
    {
        std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
        for (size_t index = 0; index < pixels.size(); ++index)
        {
            pixels[index] = static_cast<uint32_t>(index * 0x01030507u) | 0x40000000u;
        }
        const std::string path = Folder().Join("seed.png");
        WritePremultipliedPng(path, pixels.data(), width, height, width);
        std::ifstream file(path, std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    };
    written(1, 1);
    written(8, 6);
    written(3, 40);
    written(64, 1);
    seeds.push_back(Png(5, 4, 8, 0, 4));
    seeds.push_back(Png(9, 3, 1, 0, 3));
    seeds.push_back(Png(4, 4, 16, 0, 4));
    seeds.push_back(Png(6, 2, 8, 2, 2));
    seeds.push_back(Png(3, 3, 16, 2, 3));
    seeds.push_back(Png(7, 5, 4, 3, 5, true));
    seeds.push_back(Png(2, 8, 8, 4, 8));
    seeds.push_back(Png(4, 12, 16, 6, 12));
    return seeds;
}

} // namespace

ZINDEL_FUZZ_TARGET(Target, Seeds)
