// Line objects: glyphs and advances in one font, measured with FreeType's metrics and drawn with Cairo.
#include "platform/CoreText/CTLine.h"
#include "platform/CoreFoundation/CFNumber.h"
#include "platform/CoreText/CTObjects.h"
#include "platform/CoreText/CTStringAttributes.h"
#include "platform/Quartz/CGPrivate.h"

#include <cmath>
#include <cstring>
#include <vector>

using Zindel::Platform::CF::As;
using Zindel::Platform::CF::CObject;

// An immutable laid-out line. All fields are set once at creation, so drawing and measuring need
// no lock.
struct CTLine final : CObject
{
    static constexpr CFTypeID kTypeID = Zindel::Platform::CF::kLineTypeID;

    CTLine(CTFontRef font, std::vector<cairo_glyph_t> glyphs, double width, const CGFloat (&color)[4],
           bool underline)
        : CObject(kTypeID), font(As<CTFont>(font)), glyphs(std::move(glyphs)), width(width),
          color{color[0], color[1], color[2], color[3]}, underline(underline)
    {
    }
    // Releases the single font reference that CTLineCreateWithAttributedString leaves for the
    // line.
    ~CTLine() override { CFRelease(font); }

    // Retained.
    const CTFont* const font;
    // Positions in text space at a font size of 1, y up: scaled by the font size when drawn.
    const std::vector<cairo_glyph_t> glyphs;
    // The sum of all advances in ems. The measuring and drawing functions multiply it by the font
    // size.
    const double width;
    // RGBA in 0..1, copied from the colour's components. It defaults to opaque black.
    const CGFloat color[4];
    const bool underline;
};

namespace
{

// The code points of a text that is known to be valid UTF-8.
std::vector<uint32_t> CodePoints(const char* text)
{
    std::vector<uint32_t> points;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p)
    {
        // The lead byte's high bits give the sequence length and payload mask. For C3 A9 the
        // payload is 0xC3 & 0x1F = 3, and 3 << 6 | 0x29 = 0xE9. A non-continuation byte ends the
        // sequence early and keeps the bits gathered so far.
        uint32_t code = *p;
        int extra = 0;
        if (code >= 0xF0)
        {
            code &= 0x07;
            extra = 3;
        }
        else if (code >= 0xE0)
        {
            code &= 0x0F;
            extra = 2;
        }
        else if (code >= 0xC0)
        {
            code &= 0x1F;
            extra = 1;
        }
        ++p;
        for (; extra > 0 && (*p & 0xC0) == 0x80; --extra, ++p)
        {
            code = code << 6 | (*p & 0x3F);
        }
        points.push_back(code);
    }
    return points;
}

// A scaled font of the line's face at its size, with the fixed options: for ink extents.
cairo_scaled_font_t* ScaledFont(const CTLine& line, bool antialias)
{
    cairo_matrix_t fontMatrix, identity;
    // The font matrix scales by the font size, and the device matrix is identity. Extents
    // therefore come back in text-space units at that size.
    cairo_matrix_init_scale(&fontMatrix, line.font->size, line.font->size);
    cairo_matrix_init_identity(&identity);
    return cairo_scaled_font_create(line.font->face.CairoFace(), &fontMatrix, &identity,
                                    Zindel::Platform::CT::FontOptions(antialias));
}

} // namespace

CFTypeID CTLineGetTypeID()
{
    return CTLine::kTypeID;
}

CTLineRef CTLineCreateWithAttributedString(CFAttributedStringRef string)
{
    const char* text = CFStringGetCStringPtr(CFAttributedStringGetString(string), kCFStringEncodingUTF8);
    if (!text)
    {
        return nullptr;
    }
    // Only the attributes at index 0 are read, and they apply to the whole text.
    CFDictionaryRef attributes = CFAttributedStringGetAttributes(string, 0, nullptr);

    CTFontRef font = static_cast<CTFontRef>(CFDictionaryGetValue(attributes, kCTFontAttributeName));
    // A valid font is retained. Otherwise the interface face at 12 points is created, already
    // owned. Either way, exactly one reference passes to the line.
    if (As<CTFont>(font))
    {
        CFRetain(font);
    }
    else
    {
        font = CTFontCreateWithName(nullptr, 0, nullptr);
    }
    if (!font)
    {
        return nullptr;
    }

    CGFloat color[4] = {0, 0, 0, 1};
    auto colorObject = static_cast<CGColorRef>(
        const_cast<void*>(CFDictionaryGetValue(attributes, kCTForegroundColorAttributeName)));
    if (const CGFloat* components = CGColorGetComponents(colorObject))
    {
        std::memcpy(color, components, sizeof color);
    }

    int underlineStyle = kCTUnderlineStyleNone;
    // A missing number leaves the style at none. Any value above 0 turns the underline on.
    CFNumberGetValue(
        static_cast<CFNumberRef>(CFDictionaryGetValue(attributes, kCTUnderlineStyleAttributeName)),
        kCFNumberIntType, &underlineStyle);

    std::vector<Zindel::Platform::CT::SGlyph> found;
    As<CTFont>(font)->face.GetGlyphs(CodePoints(text), found);
    std::vector<cairo_glyph_t> glyphs;
    glyphs.reserve(found.size());
    // The pen advances in ems along the baseline, y 0. Example: advances 0.5 and 0.6 put glyphs at
    // x 0 and 0.5 and give width 1.1.
    double x = 0;
    for (const auto& glyph : found)
    {
        glyphs.push_back(cairo_glyph_t{glyph.index, x, 0});
        x += glyph.advance;
    }
    return new CTLine(font, std::move(glyphs), x, color, underlineStyle > 0);
}

double CTLineGetTypographicBounds(CTLineRef line, CGFloat* ascent, CGFloat* descent, CGFloat* leading)
{
    const CTLine* object = As<CTLine>(line);
    const bool measured = object && !object->glyphs.empty();
    // Em values are scaled by the font size, so ascent 0.8 at 12 points gives 9.6. A null or empty
    // line reports 0 for everything.
    const CGFloat size = measured ? object->font->size : 0;
    if (ascent)
    {
        *ascent = measured ? object->font->face.Ascent() * size : 0;
    }
    if (descent)
    {
        *descent = measured ? object->font->face.Descent() * size : 0;
    }
    if (leading)
    {
        *leading = measured ? object->font->face.Leading() * size : 0;
    }
    return measured ? object->width * size : 0;
}

CGRect CTLineGetImageBounds(CTLineRef line, CGContextRef context)
{
    const CTLine* object = As<CTLine>(line);
    if (!object || object->glyphs.empty())
    {
        return CGRectZero;
    }
    const CGFloat size = object->font->size;
    // Positions are scaled from ems to points on a copy, because the stored glyphs are const and y
    // stays 0.
    std::vector<cairo_glyph_t> placed(object->glyphs);
    for (auto& glyph : placed)
    {
        glyph.x *= size;
    }
    // The antialiased options are used for extents whatever the context draws with.
    cairo_scaled_font_t* font = ScaledFont(*object, true);
    cairo_text_extents_t extents{};
    cairo_scaled_font_glyph_extents(font, placed.data(), static_cast<int>(placed.size()), &extents);
    cairo_scaled_font_destroy(font);
    // Text with no ink, such as only spaces, gives CGRectZero.
    if (extents.width <= 0 || extents.height <= 0)
    {
        return CGRectZero;
    }
    // Cairo's glyph space has y down; text space has y up.
    const CGPoint position = context ? CGContextGetTextPosition(context) : CGPointMake(0, 0);
    // Cairo's y_bearing is negative above the baseline. For y_bearing −7 and height 9, the rect
    // starts at y −2 and reaches 7 above the baseline.
    return CGRectMake(position.x + extents.x_bearing, position.y - (extents.y_bearing + extents.height),
                      extents.width, extents.height);
}

void CTLineDraw(CTLineRef line, CGContextRef context)
{
    const CTLine* object = As<CTLine>(line);
    if (!object || object->glyphs.empty())
    {
        return;
    }
    Zindel::Platform::CG::CDrawing drawing(context);
    cairo_t* cairo = drawing.Cairo();
    if (!cairo)
    {
        return;
    }
    const CGAffineTransform text = CGContextGetTextMatrix(context);
    cairo_matrix_t textMatrix;
    cairo_matrix_init(&textMatrix, text.a, text.b, text.c, text.d, text.tx, text.ty);
    // A singular text matrix draws nothing. The inversion runs on a copy because
    // cairo_matrix_invert overwrites its argument.
    cairo_matrix_t check = textMatrix;
    if (cairo_matrix_invert(&check) != CAIRO_STATUS_SUCCESS)
    {
        return;
    }
    // Saving the state keeps the transform, font and source set below from carrying into the
    // context's later drawing.
    cairo_save(cairo);
    cairo_transform(cairo, &textMatrix);
    const CGFloat size = object->font->size;
    // Glyph outlines have y down in Cairo; text space has y up.
    cairo_matrix_t fontMatrix;
    cairo_matrix_init(&fontMatrix, size, 0, 0, -size, 0, 0);
    cairo_set_font_face(cairo, object->font->face.CairoFace());
    cairo_set_font_matrix(cairo, &fontMatrix);
    cairo_set_font_options(cairo, Zindel::Platform::CT::FontOptions(drawing.Antialias()));
    cairo_set_source_rgba(cairo, object->color[0], object->color[1], object->color[2],
                          object->color[3] * drawing.Alpha());
    std::vector<cairo_glyph_t> placed(object->glyphs);
    for (auto& glyph : placed)
    {
        glyph.x *= size;
    }
    cairo_show_glyphs(cairo, placed.data(), static_cast<int>(placed.size()));
    if (object->underline)
    {
        const double thickness = object->font->face.UnderlineThickness() * size;
        const double position = object->font->face.UnderlinePosition() * size;
        // The bar is centred on the underline position and spans the line's full width. At size
        // 10, position −0.1 and thickness 0.05, it covers y −1.25 to −0.75.
        cairo_rectangle(cairo, 0, position - thickness / 2, object->width * size, thickness);
        cairo_fill(cairo);
    }
    cairo_restore(cairo);
}
