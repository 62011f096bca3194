// Font objects over the installed faces.
#include "platform/CoreText/CTFont.h"
#include "platform/CoreText/CTObjects.h"

#include <cmath>

using Zindel::Platform::CF::As;
using Zindel::Platform::CT::CFace;

namespace
{

// The size CTFontCreateWithName uses when it is asked for size 0.
constexpr CGFloat kDefaultSize = 12;
// The size CTFontCreateUIFontForLanguage uses when the size given is not finite or not above 0.
constexpr CGFloat kInterfaceSize = 13;

// A null face gives a null font, so a failed lookup reaches the caller as null. The font keeps
// only a reference to the face, which lives for the process.
CTFontRef MakeFont(const CFace* face, CGFloat size)
{
    return face ? new CTFont(*face, size) : nullptr;
}

} // namespace

CFTypeID CTFontGetTypeID()
{
    return CTFont::kTypeID;
}

CTFontRef CTFontCreateWithName(CFStringRef name, CGFloat size, const CGAffineTransform*)
{
    if (!std::isfinite(size) || size < 0)
    {
        return nullptr;
    }
    const char* text = CFStringGetCStringPtr(name, kCFStringEncodingUTF8);
    // With no UTF-8 pointer or an unknown name, the interface face is used. Null then comes back
    // only for a bad size or an empty catalogue.
    const CFace* face = text ? Zindel::Platform::CT::FindFace(text) : nullptr;
    return MakeFont(face ? face : Zindel::Platform::CT::InterfaceFace(), size == 0 ? kDefaultSize : size);
}

CTFontRef CTFontCreateCopyWithSymbolicTraits(CTFontRef font, CGFloat size, const CGAffineTransform*,
                                             CTFontSymbolicTraits traits, CTFontSymbolicTraits mask)
{
    const CTFont* object = As<CTFont>(font);
    if (!object || !std::isfinite(size) || size < 0)
    {
        return nullptr;
    }
    // Bits inside the mask come from traits, the rest from the font. Example: a bold italic font
    // (3), traits 0, mask bold (2): (3 & ~2) | (0 & 2) = 1, so italic only.
    const CTFontSymbolicTraits wanted = (CTFontGetSymbolicTraits(font) & ~mask) | (traits & mask);
    return MakeFont(Zindel::Platform::CT::FindStyledFace(object->face, (wanted & kCTFontBoldTrait) != 0,
                                                         (wanted & kCTFontItalicTrait) != 0),
                    size == 0 ? object->size : size);
}

CTFontRef CTFontCreateUIFontForLanguage(CTFontUIFontType, CGFloat size, CFStringRef)
{
    // The kind and language are ignored. Any size that is not finite or not above 0 becomes 13
    // points.
    return MakeFont(Zindel::Platform::CT::InterfaceFace(),
                    std::isfinite(size) && size > 0 ? size : kInterfaceSize);
}

CFStringRef CTFontCopyFamilyName(CTFontRef font)
{
    const CTFont* object = As<CTFont>(font);
    return object ? CFStringCreateWithCString(kCFAllocatorDefault, object->face.Family().c_str(),
                                              kCFStringEncodingUTF8)
                  : nullptr;
}

CGFloat CTFontGetSize(CTFontRef font)
{
    const CTFont* object = As<CTFont>(font);
    return object ? object->size : 0;
}

CTFontSymbolicTraits CTFontGetSymbolicTraits(CTFontRef font)
{
    const CTFont* object = As<CTFont>(font);
    if (!object)
    {
        return 0;
    }
    // Traits reflect only the face's bold and italic flags. No other trait bit is ever set.
    CTFontSymbolicTraits traits = 0;
    if (object->face.IsItalic())
    {
        traits |= kCTFontItalicTrait;
    }
    if (object->face.IsBold())
    {
        traits |= kCTFontBoldTrait;
    }
    return traits;
}

long ZindelCTGlyphCacheHitCount()
{
    return Zindel::Platform::CT::g_glyphCacheHits.load(std::memory_order_relaxed);
}
