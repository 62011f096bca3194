// Fonts: a face of an installed family at a size in points.
#pragma once

#include "platform/CoreFoundation/CFString.h"
#include "platform/Quartz/CGGeometry.h"

extern "C"
{

    struct CTFont;
    using CTFontRef = const CTFont*;

    using CTFontSymbolicTraits = uint32_t;
    enum : CTFontSymbolicTraits
    {
        kCTFontItalicTrait = 1u << 0,
        kCTFontBoldTrait = 1u << 1,
    };

    using CTFontUIFontType = uint32_t;
    enum : CTFontUIFontType
    {
        kCTFontUIFontSystem = 2,
    };

    ZINDEL_PLATFORM_API CFTypeID CTFontGetTypeID();
    // The face with that PostScript name, full name or family name (the family's regular face); an empty or
    // unknown name gives the interface face, DejaVu Sans. A size of 0 gives 12 points; a negative size or one
    // that is not finite gives null. The matrix is ignored.
    ZINDEL_PLATFORM_API CTFontRef CTFontCreateWithName(CFStringRef name, CGFloat size,
                                                       const CGAffineTransform* matrix);
    // The face of the same family whose traits are the font's with the bits of `mask` taken from `traits`
    // (bold and italic); null when the family has no such face. A size of 0 keeps the font's size.
    ZINDEL_PLATFORM_API CTFontRef CTFontCreateCopyWithSymbolicTraits(CTFontRef font, CGFloat size,
                                                                     const CGAffineTransform* matrix,
                                                                     CTFontSymbolicTraits traits,
                                                                     CTFontSymbolicTraits mask);
    // The interface font, DejaVu Sans at 13 points unless a size above 0 is given, whatever the kind and
    // language.
    ZINDEL_PLATFORM_API CTFontRef CTFontCreateUIFontForLanguage(CTFontUIFontType type, CGFloat size,
                                                                CFStringRef language);
    // A new string; null for null.
    ZINDEL_PLATFORM_API CFStringRef CTFontCopyFamilyName(CTFontRef font);
    // 0 for null.
    ZINDEL_PLATFORM_API CGFloat CTFontGetSize(CTFontRef font);
    ZINDEL_PLATFORM_API CTFontSymbolicTraits CTFontGetSymbolicTraits(CTFontRef font);

    // Test hook: glyphs found in the fonts' glyph caches since the process started.
    ZINDEL_PLATFORM_API long ZindelCTGlyphCacheHitCount();

} // extern "C"
