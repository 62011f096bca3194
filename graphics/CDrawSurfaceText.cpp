// Text on the Quartz surface: CoreText lines placed at a position or aligned in an area, one line or a
// block of lines broken at line feeds and, when asked, between words.
#include "graphics/CDrawSurface.h"
#include "graphics/IFont.h"
#include "graphics/QuartzUtilities.h"
#include "platform/CoreFoundation/CFAttributedString.h"
#include "platform/CoreFoundation/CFNumber.h"
#include "platform/CoreText/CTLine.h"
#include "platform/CoreText/CTStringAttributes.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Zindel::Graphics
{

namespace
{

constexpr float kDegreeToHalfTurns = 0.0055555557f;

// One line of text and its typographic bounds; empty when any step of building it failed.
class CTextLine
{
public:
    CTextLine(const char* text, const IFont* font, const CColor* color)
    {
        if (!text || !font)
        {
            return;
        }
        CTFontRef nativeFont = font->GetNativeFont();
        CFStringRef string = CFStringCreateWithCString(kCFAllocatorDefault, text, kCFStringEncodingUTF8);
        if (!string || !nativeFont)
        {
            ReleaseNativeObject(string);
            return;
        }
        const void* keys[3] = {kCTFontAttributeName, nullptr, nullptr};
        const void* values[3] = {nativeFont, nullptr, nullptr};
        CFIndex count = 1;
        CGColorRef foreground = nullptr;
        CFNumberRef underline = nullptr;
        if (color)
        {
            foreground = CGColorCreateGenericRGB(color->r * kByteToUnit, color->g * kByteToUnit,
                                                 color->b * kByteToUnit, 1.0);
            const int style = font->IsUnderline() ? kCTUnderlineStyleSingle : kCTUnderlineStyleNone;
            underline = CFNumberCreate(kCFAllocatorDefault, kCFNumberIntType, &style);
            keys[1] = kCTForegroundColorAttributeName;
            values[1] = foreground;
            keys[2] = kCTUnderlineStyleAttributeName;
            values[2] = underline;
            count = 3;
        }
        CFDictionaryRef attributes =
            CFDictionaryCreate(kCFAllocatorDefault, keys, values, count, &kCFTypeDictionaryKeyCallBacks,
                               &kCFTypeDictionaryValueCallBacks);
        CFAttributedStringRef attributed =
            attributes ? CFAttributedStringCreate(kCFAllocatorDefault, string, attributes) : nullptr;
        m_line = attributed ? CTLineCreateWithAttributedString(attributed) : nullptr;
        if (m_line)
        {
            m_width = CTLineGetTypographicBounds(m_line, &m_ascent, &m_descent, nullptr);
        }
        ReleaseNativeObject(attributed);
        ReleaseNativeObject(attributes);
        ReleaseNativeObject(underline);
        ReleaseNativeObject(foreground);
        ReleaseNativeObject(string);
    }
    CTextLine(const CTextLine&) = delete;
    CTextLine& operator=(const CTextLine&) = delete;
    ~CTextLine() { ReleaseNativeObject(m_line); }

    CTLineRef Get() const { return m_line; }
    double Width() const { return m_width; }
    double Ascent() const { return m_ascent; }
    double Descent() const { return m_descent; }

private:
    CTLineRef m_line = nullptr;
    double m_width = 0;
    CGFloat m_ascent = 0;
    CGFloat m_descent = 0;
};

bool IsSingleLine(const int format[3])
{
    return format && (format[0] & 1) != 0;
}

bool BreaksWords(const int format[3])
{
    return format && (format[0] & 2) != 0;
}

double LineWidth(const std::string& text, const IFont* font)
{
    return CTextLine(text.c_str(), font, nullptr).Width();
}

// Appends the lines of one paragraph (a text without line feeds): the paragraph itself, or with a width
// limit above 0 as many words per line as fit in it; a word wider than the limit gets a line of its own.
void BreakParagraph(const std::string& paragraph, const IFont* font, double widthLimit,
                    std::vector<std::string>& lines)
{
    if (widthLimit <= 0 || LineWidth(paragraph, font) <= widthLimit)
    {
        lines.push_back(paragraph);
        return;
    }
    std::string line;
    size_t start = 0;
    while (start <= paragraph.size())
    {
        size_t end = paragraph.find(' ', start);
        if (end == std::string::npos)
        {
            end = paragraph.size();
        }
        const std::string word = paragraph.substr(start, end - start);
        if (line.empty())
        {
            line = word;
        }
        else if (LineWidth(line + " " + word, font) <= widthLimit)
        {
            line += " " + word;
        }
        else
        {
            lines.push_back(line);
            line = word;
        }
        start = end + 1;
    }
    lines.push_back(line);
}

// The lines of a text in a format without the single-line bit: one per line feed ("\r\n" counts as one),
// each broken between words at the width limit when the format asks for word breaks.
std::vector<std::string> BreakLines(const char* text, const int format[3], double widthLimit,
                                    const IFont* font)
{
    std::vector<std::string> lines;
    const std::string all(text);
    const double limit = BreaksWords(format) ? widthLimit : 0;
    size_t start = 0;
    while (true)
    {
        const size_t feed = all.find('\n', start);
        std::string paragraph =
            all.substr(start, feed == std::string::npos ? std::string::npos : feed - start);
        if (!paragraph.empty() && paragraph.back() == '\r')
        {
            paragraph.pop_back();
        }
        BreakParagraph(paragraph, font, limit, lines);
        if (feed == std::string::npos)
        {
            return lines;
        }
        start = feed + 1;
    }
}

// The size of the unrotated line of text in the font; 0 by 0 when it cannot be laid out.
Zindel::Core::C2DSize LineExtent(const char* text, const IFont* font)
{
    const CTextLine line(text, font, nullptr);
    if (!line.Get())
    {
        return {0, 0};
    }
    return {static_cast<int>(std::ceil(line.Width())),
            static_cast<int>(std::ceil(line.Ascent() + line.Descent()))};
}

struct SRotation
{
    float radians;
    float cosine; // absolute values
    float sine;
};

SRotation Rotation(float degrees)
{
    const float r = degrees * kDegreeToHalfTurns * static_cast<float>(M_PI);
    return {r, std::fabs(std::cos(r)), std::fabs(std::sin(r))};
}

} // namespace

void CDrawSurface::SetTextAntialiasing()
{
    CGContextSetShouldAntialias(m_context, m_font->GetQuality() != 3);
}

Zindel::Core::C2DSize CDrawSurface::GetTextExtent(const char* text)
{
    if (!m_context)
    {
        return {0, 0};
    }
    return LineExtent(text, m_font.get());
}

namespace
{

// The box of an extent turned by the font's escapement.
Zindel::Core::C2DSize Rotated(const Zindel::Core::C2DSize& extent, const IFont* font)
{
    if (!font || font->GetEscapement() == 0)
    {
        return extent;
    }
    const SRotation r = Rotation(font->GetEscapement());
    return {static_cast<int>(extent.width * r.cosine + extent.height * r.sine + 0.5f),
            static_cast<int>(extent.width * r.sine + extent.height * r.cosine + 0.5f)};
}

// The box of a text in a format without the single-line bit, its lines broken as drawn.
Zindel::Core::C2DSize BlockSize(const char* text, const int format[3], int widthLimit, const IFont* font)
{
    // The whole text is built once to check it and to take the font's line height.
    const CTextLine whole(text, font, nullptr);
    if (!whole.Get())
    {
        return {0, 0};
    }
    const std::vector<std::string> lines = BreakLines(text, format, widthLimit, font);
    double width = 0;
    for (const std::string& line : lines)
    {
        width = std::max(width, LineWidth(line, font));
    }
    // Lines stand a whole number of pixels apart, so a block is exactly as high as its lines measured alone.
    const int lineHeight = static_cast<int>(std::ceil(whole.Ascent() + whole.Descent()));
    return Rotated({static_cast<int>(std::ceil(width)), lineHeight * static_cast<int>(lines.size())}, font);
}

} // namespace

Zindel::Core::C2DSize CDrawSurface::GetTextSize(const char* text)
{
    return Rotated(GetTextExtent(text), m_font.get());
}

Zindel::Core::C2DSize CDrawSurface::GetTextSize(const char* text, const int format[3], int widthLimit)
{
    if (!format)
    {
        return {0, 0};
    }
    if (IsSingleLine(format))
    {
        return GetTextSize(text);
    }
    if (!m_context)
    {
        return {0, 0};
    }
    return BlockSize(text, format, widthLimit, m_font.get());
}

void CDrawSurface::DrawText(const char* text, const C2DPoint& position)
{
    if (!m_context)
    {
        return;
    }
    const CTextLine line(text, m_font.get(), &m_penColor);
    if (!line.Get())
    {
        return;
    }
    if (!m_transparentBackground)
    {
        FillRectangle(C2DRectangle(position.x, position.y, static_cast<int>(std::ceil(line.Width())),
                                   static_cast<int>(std::ceil(line.Ascent() + line.Descent()))));
    }
    SetTextAntialiasing();
    CGContextSetTextPosition(m_context, position.x, position.y + line.Ascent());
    CTLineDraw(line.Get(), m_context);
}

void CDrawSurface::DrawText(const char* text, const C2DRectangle& area, const int format[3])
{
    if (!m_context || !format)
    {
        return;
    }
    const CTextLine line(text, m_font.get(), &m_penColor);
    if (!line.Get())
    {
        return;
    }
    if (!m_transparentBackground)
    {
        FillRectangle(area);
    }
    CGContextSaveGState(m_context);
    CGContextTranslateCTM(m_context, area.x, area.y);
    double w = area.width;
    double h = area.height;
    const float angle = m_font->GetEscapement();
    if (angle != 0)
    {
        const SRotation r = Rotation(angle);
        const double c = r.cosine;
        const double s = r.sine;
        double rotatedWidth;
        double rotatedHeight;
        if (std::fabs(c - s) >= 0.000001)
        {
            rotatedWidth = (c * area.width - area.height * s) / (c * c - s * s);
            rotatedHeight = (c * area.height - area.width * s) / (c * c - s * s);
        }
        else
        {
            rotatedHeight = CTLineGetImageBounds(line.Get(), m_context).size.height;
            rotatedWidth = area.height / c - rotatedHeight;
        }
        const float m = std::fmod(angle + 360.0f, 360.0f);
        if (m <= 90)
        {
            CGContextTranslateCTM(m_context, 0, rotatedWidth * s);
        }
        else if (m <= 180)
        {
            CGContextTranslateCTM(m_context, rotatedWidth * c, area.height);
        }
        else if (m <= 270)
        {
            CGContextTranslateCTM(m_context, area.width, area.height - s * rotatedWidth);
        }
        else if (m <= 360)
        {
            CGContextTranslateCTM(m_context, area.width - rotatedWidth * c, 0);
        }
        CGContextRotateCTM(m_context, angle * -kDegreeToHalfTurns * static_cast<float>(M_PI));
        w = rotatedWidth;
        h = rotatedHeight;
    }
    const double ascent = line.Ascent();
    const double descent = line.Descent();
    SetTextAntialiasing();
    if (IsSingleLine(format))
    {
        const double y = format[1] == 0   ? ascent
                         : format[1] == 2 ? h - descent
                                          : (h - ascent - descent) * 0.5 + ascent;
        const double x = format[2] == 0 ? 0 : format[2] == 2 ? w - line.Width() : (w - line.Width()) * 0.5;
        CGContextTranslateCTM(m_context, x, y);
        CGContextSetTextPosition(m_context, 0, 0);
        CTLineDraw(line.Get(), m_context);
        CGContextRestoreGState(m_context);
        return;
    }
    // A block of lines, one font line height apart: the block is aligned vertically, each line across.
    const std::vector<std::string> lines = BreakLines(text, format, w, m_font.get());
    const double lineHeight = std::ceil(ascent + descent);
    const double blockHeight = lineHeight * static_cast<double>(lines.size());
    const double top = format[1] == 0 ? 0 : format[1] == 2 ? h - blockHeight : (h - blockHeight) * 0.5;
    for (size_t i = 0; i < lines.size(); ++i)
    {
        const CTextLine each(lines[i].c_str(), m_font.get(), &m_penColor);
        if (!each.Get())
        {
            continue;
        }
        const double x = format[2] == 0 ? 0 : format[2] == 2 ? w - each.Width() : (w - each.Width()) * 0.5;
        CGContextSetTextPosition(m_context, x, top + lineHeight * static_cast<double>(i) + ascent);
        CTLineDraw(each.Get(), m_context);
    }
    CGContextRestoreGState(m_context);
}

Zindel::Core::C2DSize MeasureText(const char* text, const int format[3], int widthLimit, const IFont* font,
                                  IDrawSurface* surface)
{
    if (!surface)
    {
        // What a fresh surface would measure with the font selected, without building one: the lines
        // depend on the font alone.
        if (!format)
        {
            return {0, 0};
        }
        return IsSingleLine(format) ? Rotated(LineExtent(text, font), font)
                                    : BlockSize(text, format, widthLimit, font);
    }
    surface->SaveState();
    if (font)
    {
        surface->SelectFont(*font);
    }
    const Zindel::Core::C2DSize size = surface->GetTextSize(text, format, widthLimit);
    surface->RestoreState();
    return size;
}

} // namespace Zindel::Graphics
