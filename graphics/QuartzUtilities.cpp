// Quartz, ImageIO and CoreText helpers shared by bitmaps, fonts and images.
#include "graphics/QuartzUtilities.h"

#include "graphics/IFont.h"
#include "platform/CoreFoundation/CFDictionary.h"
#include "platform/CoreFoundation/CFNumber.h"
#include "platform/CoreFoundation/CFString.h"
#include "platform/CoreFoundation/CFURL.h"
#include "platform/ImageIO/CGImageSource.h"

#include <climits>
#include <cstdint>
#include <memory>

namespace Zindel::Graphics
{

namespace
{

// How a bitmap depth maps to a Quartz pixel format: grey or RGB colour space, bits per colour
// component, and the alpha and byte-order flags.
struct SContextFormat
{
    bool grey;
    size_t bitsPerComponent;
    CGBitmapInfo info;
};

constexpr int kMaxSide = 32767;

// Depths 1 and 8 both get one 8-bit grey byte per pixel. Depth 16 gets 5-bit RGB in 2
// little-endian bytes, skipping the first bit. Depths 24 and 32 both get 4 little-endian bytes
// with premultiplied alpha first, so a 24-bit context stores 32 bits per pixel. Any other depth
// returns false and leaves the format unchanged.
bool GetContextFormat(int depth, SContextFormat& format)
{
    switch (depth)
    {
    case 1:
    case 8:
        format = {true, 8, kCGImageAlphaNone};
        return true;
    case 16:
        format = {false, 5, kCGBitmapByteOrder16Little | kCGImageAlphaNoneSkipFirst};
        return true;
    case 24:
    case 32:
        format = {false, 8, kCGBitmapByteOrder32Little | kCGImageAlphaPremultipliedFirst};
        return true;
    default:
        return false;
    }
}

// Holds one reference of a CoreFoundation object for the length of a function.
template <class T>
class TReleaser
{
public:
    // Takes over the reference it is given, so the object must be one the caller would otherwise
    // release; null is allowed because ReleaseNativeObject skips it.
    explicit TReleaser(T object) : m_object(object) {}
    // Copying is deleted so that the reference is released exactly once.
    TReleaser(const TReleaser&) = delete;
    TReleaser& operator=(const TReleaser&) = delete;
    ~TReleaser() { ReleaseNativeObject(m_object); }
    T Get() const { return m_object; }

private:
    T m_object;
};

// Consumes the caller's reference to the image. On success it redraws the image into a depth-24
// context, which stores 4 bytes per pixel, releases the old image and returns the context's new
// image. If the context cannot be made, the old image is returned as it is.
CGImageRef ConvertTo32Bits(CGImageRef image)
{
    const Zindel::Core::C2DSize size = GetImageSize(image);
    CGContextRef context = CreateBitmapContext(size, 24);
    if (!context)
    {
        return image;
    }
    CGContextDrawImage(context, CGRectMake(0, 0, size.width, size.height), image);
    CGImageRelease(image);
    CGImageRef converted = CGBitmapContextCreateImage(context);
    DestroyBitmapContext(context);
    return converted;
}

} // namespace

// CFRelease must not be given null, so null is skipped here.
void ReleaseNativeObject(CFTypeRef object)
{
    if (object)
    {
        CFRelease(object);
    }
}

// Bitmap data is null for a context that is not a bitmap context, so the data check tells bitmap
// contexts apart from the others.
CGContextRef AsBitmapContext(CGContextRef context)
{
    return context && CGBitmapContextGetData(context) ? context : nullptr;
}

void* GetBitmapContextData(CGContextRef context)
{
    return context ? CGBitmapContextGetData(context) : nullptr;
}

int GetBitmapContextBitsPerPixel(CGContextRef context)
{
    return context ? static_cast<int>(CGBitmapContextGetBitsPerPixel(context)) : 0;
}

Zindel::Core::C2DSize GetBitmapContextSize(CGContextRef context)
{
    if (!context)
    {
        return {0, 0};
    }
    return {static_cast<int>(CGBitmapContextGetWidth(context)),
            static_cast<int>(CGBitmapContextGetHeight(context))};
}

Zindel::Core::C2DSize GetImageSize(CGImageRef image)
{
    if (!image)
    {
        return {0, 0};
    }
    return {static_cast<int>(static_cast<float>(CGImageGetWidth(image)) + 0.5f),
            static_cast<int>(static_cast<float>(CGImageGetHeight(image)) + 0.5f)};
}

int GetImageBitsPerPixel(CGImageRef image)
{
    return image ? static_cast<int>(CGImageGetBitsPerPixel(image)) : 0;
}

// Every row length is a multiple of 4 bytes. Depths 1 and 8 use one byte per pixel, so width 5
// gives 8. Depth 16 uses two bytes per pixel with the width rounded up to even, so width 3 gives
// 8. Depths 24 and 32 use four bytes, so width 3 gives 12.
int GetBitmapRowBytes(int width, int depth)
{
    if (width <= 0)
    {
        return 0;
    }
    // Computed in 64 bits so that a large width cannot overflow before the INT_MAX check.
    const int64_t w = width;
    int64_t rowBytes = 0;
    switch (depth)
    {
    case 1:
    case 8:
        rowBytes = (w + 3) / 4 * 4;
        break;
    case 16:
        rowBytes = 2 * ((w + 1) / 2 * 2);
        break;
    case 24:
    case 32:
        rowBytes = 4 * w;
        break;
    default:
        return 0;
    }
    return rowBytes <= INT_MAX ? static_cast<int>(rowBytes) : 0;
}

CGContextRef CreateBitmapContext(const Zindel::Core::C2DSize& size, int depth)
{
    SContextFormat format{};
    if (size.width <= 0 || size.height <= 0 || !GetContextFormat(depth, format))
    {
        return nullptr;
    }
    const int rowBytes = GetBitmapRowBytes(size.width, depth);
    // Compares the row bytes with SIZE_MAX divided by the height before multiplying, so the byte
    // count below cannot wrap.
    if (rowBytes == 0 || static_cast<uint64_t>(rowBytes) > SIZE_MAX / static_cast<uint64_t>(size.height))
    {
        return nullptr;
    }
    const size_t byteCount = static_cast<size_t>(rowBytes) * static_cast<size_t>(size.height);
    // Quartz refuses sides above 32767; refusing them first keeps a huge request from allocating at all.
    if (size.width > kMaxSide || size.height > kMaxSide)
    {
        return nullptr;
    }
    CGColorSpaceRef space = format.grey ? CGColorSpaceCreateDeviceGray() : CGColorSpaceCreateDeviceRGB();
    // The () zero-fills the memory, so a new context starts all zero. With nothrow, a failed
    // allocation gives a null pointer and then a null context instead of an exception.
    std::unique_ptr<uint8_t[]> memory(new (std::nothrow) uint8_t[byteCount]());
    CGContextRef context = memory
                               ? CGBitmapContextCreate(memory.get(), size.width, size.height,
                                                       format.bitsPerComponent, rowBytes, space, format.info)
                               : nullptr;
    // The context keeps its own reference to the colour space, so this one is released whether or
    // not the context was made.
    CGColorSpaceRelease(space);
    // Once the context exists, the memory is handed over and DestroyBitmapContext later frees it
    // with delete[]; on failure the unique_ptr frees it here.
    if (context)
    {
        memory.release();
    }
    return context;
}

CGContextRef CreateFlippedBitmapContext(const Zindel::Core::C2DSize& size, int depth)
{
    CGContextRef context = CreateBitmapContext(size, depth);
    if (context)
    {
        // With y mirrored by the CTM, glyphs would come out mirrored too; the text matrix mirrors
        // them back.
        CGContextSetTextMatrix(context, CGAffineTransformMake(1, 0, 0, -1, 0, 0));
        // Translating and then scaling maps a point (x, y) to (x, height - y). For height 100, y =
        // 10 lands 90 units up from the bottom, so y = 0 is the top row.
        CGContextTranslateCTM(context, 0, size.height);
        CGContextScaleCTM(context, 1, -1);
    }
    return context;
}

void DestroyBitmapContext(CGContextRef context)
{
    if (!context)
    {
        return;
    }
    // The data pointer is read before the release, while the context can still be asked for it; it
    // is the array CreateBitmapContext allocated with new[].
    auto* memory = static_cast<uint8_t*>(CGBitmapContextGetData(context));
    CGContextRelease(context);
    delete[] memory;
}

CGImageRef LoadImageFile(const char* path)
{
    // A null or empty path fails without any CoreFoundation call.
    if (!path || !*path)
    {
        return nullptr;
    }
    TReleaser<CFStringRef> string(
        CFStringCreateWithCString(kCFAllocatorDefault, path, kCFStringEncodingUTF8));
    if (!string.Get())
    {
        return nullptr;
    }
    TReleaser<CFURLRef> url(
        CFURLCreateWithFileSystemPath(kCFAllocatorDefault, string.Get(), kCFURLPOSIXPathStyle, false));
    if (!url.Get())
    {
        return nullptr;
    }
    // Each TReleaser frees its object on whichever return the function takes, so the early returns
    // leak nothing.
    TReleaser<CGImageSourceRef> source(CGImageSourceCreateWithURL(url.Get(), nullptr));
    if (!source.Get())
    {
        return nullptr;
    }
    const void* keys[] = {kCGImageSourceShouldCache, CFSTR("kCGImageSourceShouldPreferRGB32")};
    const void* values[] = {kCFBooleanTrue, kCFBooleanTrue};
    TReleaser<CFDictionaryRef> options(CFDictionaryCreate(kCFAllocatorDefault, keys, values, 2,
                                                          &kCFTypeDictionaryKeyCallBacks,
                                                          &kCFTypeDictionaryValueCallBacks));
    // Only the first image, at index 0, of a multi-image file is decoded.
    CGImageRef image = CGImageSourceCreateImageAtIndex(source.Get(), 0, options.Get());
    // Only exactly 24 bits per pixel is widened; images at 8, 16 or 32 bits are returned as
    // decoded.
    if (image && CGImageGetBitsPerPixel(image) == 24)
    {
        image = ConvertTo32Bits(image);
    }
    return image;
}

CTFontRef CreateNativeFont(const IFontDescription& description)
{
    // The face name is read as UTF-8; a name that does not convert gives no string and therefore
    // no font.
    TReleaser<CFStringRef> name(
        CFStringCreateWithCString(kCFAllocatorDefault, description.GetFaceName(), kCFStringEncodingUTF8));
    if (!name.Get())
    {
        return nullptr;
    }
    // The description's height is scaled by 0.75 to give the point size, so height 16 asks for 12
    // points; FillFontDescription applies the inverse factor.
    CTFontRef font = CTFontCreateWithName(name.Get(), description.GetHeight() * 0.75, nullptr);
    // Only a weight of exactly 700 counts as bold, so 600 or 800 give a regular face.
    if (font && (description.IsItalic() || description.IsUnderline() || description.GetWeight() == 700))
    {
        CTFontSymbolicTraits traits = 0;
        if (description.GetWeight() == 700)
        {
            traits |= kCTFontBoldTrait;
        }
        if (description.IsItalic())
        {
            traits |= kCTFontItalicTrait;
        }
        // Passing the traits as both value and mask changes only bold and italic. If no face has
        // them, the call returns null and the plain font is kept.
        CTFontRef styled = CTFontCreateCopyWithSymbolicTraits(font, 0, nullptr, traits, traits);
        if (styled)
        {
            // The plain font is released only when the styled copy replaces it, so one font
            // reference reaches the caller.
            CFRelease(font);
            font = styled;
        }
    }
    return font;
}

void FillFontDescription(CTFontRef font, IFontDescription& description)
{
    // Fields with no counterpart in the font are reset first. The face name is emptied so that a
    // failed name lookup does not leave the previous name behind.
    description.SetUnderline(false);
    description.SetStrikeOut(false);
    description.SetQuality(2);
    description.SetEscapement(0);
    description.SetWidth(0);
    description.SetFaceName("");
    TReleaser<CFStringRef> family(CTFontCopyFamilyName(font));
    if (family.Get())
    {
        // The fast path returns the name without copying, but it may return null even for ASCII
        // names, hence the copy below.
        if (const char* ascii = CFStringGetCStringPtr(family.Get(), kCFStringEncodingASCII))
        {
            description.SetFaceName(ascii);
        }
        else
        {
            const CFIndex length = CFStringGetLength(family.Get());
            // In ASCII, one char per UTF-16 unit plus the terminator is enough. A family name with
            // non-ASCII characters fails the conversion and leaves the face name empty.
            std::unique_ptr<char[]> buffer(new char[static_cast<size_t>(length) + 1]);
            if (CFStringGetCString(family.Get(), buffer.get(), length + 1, kCFStringEncodingASCII))
            {
                description.SetFaceName(buffer.get());
            }
        }
    }
    // Multiplies by 4/3 and truncates toward zero, so 10 points gives a height of 13.
    description.SetHeight(static_cast<int>(CTFontGetSize(font) * 1.3333333333333333));
    const CTFontSymbolicTraits traits = CTFontGetSymbolicTraits(font);
    description.SetItalic((traits & kCTFontItalicTrait) != 0);
    // Any face without the bold trait reads back as 400, so a weight such as 600 does not survive
    // the round trip.
    description.SetWeight((traits & kCTFontBoldTrait) ? 700 : 400);
}

} // namespace Zindel::Graphics
