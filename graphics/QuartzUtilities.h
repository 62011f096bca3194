// Free functions over the Quartz, ImageIO and CoreText calls that the graphics classes share.
#pragma once

#include "core/geometry/C2DSize.h"
#include "platform/CoreText/CTFont.h"
#include "platform/Quartz/CGContext.h"

namespace Zindel::Graphics
{

// One colour byte as a Quartz component (1/255).
constexpr float kByteToUnit = 0.003921569f;

class IFontDescription;

void ReleaseNativeObject(CFTypeRef object);

// The context itself when it is a bitmap context with pixel memory, null otherwise.
CGContextRef AsBitmapContext(CGContextRef context);
void* GetBitmapContextData(CGContextRef context);
int GetBitmapContextBitsPerPixel(CGContextRef context);
Zindel::Core::C2DSize GetBitmapContextSize(CGContextRef context);
Zindel::Core::C2DSize GetImageSize(CGImageRef image);
int GetImageBitsPerPixel(CGImageRef image);

// Bytes of one row of a bitmap of that width and depth (1, 8, 16, 24 or 32); 0 for a width of 0 or less,
// an unknown depth or a row too long to count in an int.
int GetBitmapRowBytes(int width, int depth);

// A bitmap context over new zeroed memory (a byte array from new[]) that the caller frees with
// DestroyBitmapContext; null for sizes of 0 or less, an unknown depth or a byte count that overflows.
CGContextRef CreateBitmapContext(const Zindel::Core::C2DSize& size, int depth);
// The same with user space turned so that the origin is the top-left corner, y points down and text
// stands upright.
CGContextRef CreateFlippedBitmapContext(const Zindel::Core::C2DSize& size, int depth);
// Releases a context made by CreateBitmapContext and frees its pixel memory; nothing for null.
void DestroyBitmapContext(CGContextRef context);

// The image of a file (UTF-8 path), owned by the caller; 24-bit images come back as 32-bit ones.
CGImageRef LoadImageFile(const char* path);

// A CoreText font for a description, owned by the caller, or null.
CTFontRef CreateNativeFont(const IFontDescription& description);
// Sets the description's values from a native font.
void FillFontDescription(CTFontRef font, IFontDescription& description);

} // namespace Zindel::Graphics
