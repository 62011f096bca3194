// Lines of text laid out in one font, measured and drawn into contexts.
#pragma once

#include "platform/CoreFoundation/CFAttributedString.h"
#include "platform/Quartz/CGContext.h"

extern "C"
{

    struct CTLine;
    using CTLineRef = const CTLine*;

    ZINDEL_PLATFORM_API CFTypeID CTLineGetTypeID();
    // Lays out the text with the attributes of its first character; null for null.
    ZINDEL_PLATFORM_API CTLineRef CTLineCreateWithAttributedString(CFAttributedStringRef string);
    // The width; ascent, descent (both positive) and leading where asked. All 0 for null or an empty line.
    ZINDEL_PLATFORM_API double CTLineGetTypographicBounds(CTLineRef line, CGFloat* ascent, CGFloat* descent,
                                                          CGFloat* leading);
    // The box of the glyphs' ink in text space (y up, origin on the baseline at the line's start), moved by
    // the context's text position when a context is given. CGRectZero for null or a line without ink.
    ZINDEL_PLATFORM_API CGRect CTLineGetImageBounds(CTLineRef line, CGContextRef context);
    // Draws the line with its baseline origin at the text position, through the text matrix and the
    // current transform, in the line's colour times the context's alpha, with its underline.
    ZINDEL_PLATFORM_API void CTLineDraw(CTLineRef line, CGContextRef context);

} // extern "C"
