// Writing premultiplied ARGB pixels, as bitmaps and window backing stores hold them, to a PNG file.
#pragma once

#include <cstdint>
#include <string>

namespace Zindel::Graphics
{

// Writes `width` x `height` premultiplied 0xAARRGGBB words, rows top first and `rowWords` words apart, to a
// PNG file as straight RGBA. False for no pixels, a row shorter than the width, or a file that cannot be
// written completely.
bool WritePremultipliedPng(const std::string& path, const uint32_t* pixels, int width, int height,
                           int rowWords);

} // namespace Zindel::Graphics
