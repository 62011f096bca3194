// Text on the Quartz surface: one CoreText line per call, placed at a position or aligned in an area.
#include "graphics/CBitmap.h"
#include "graphics/CDrawSurface.h"
#include "graphics/IFont.h"
#include "graphics/QuartzUtilities.h"
#include "platform/CoreFoundation/CFAttributedString.h"
#include "platform/CoreFoundation/CFNumber.h"
#include "platform/CoreText/CTLine.h"
#include "platform/CoreText/CTStringAttributes.h"

#include <cmath>
#include <memory>

namespace Zindel::Graphics
{

namespace
{

constexpr float kByteToUnit = 0.003921569f;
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
    const CTextLine line(text, m_font.get(), nullptr);
    if (!line.Get())
    {
        return {0, 0};
    }
    return {static_cast<int>(std::ceil(line.Width())),
            static_cast<int>(std::ceil(line.Ascent() + line.Descent()))};
}

Zindel::Core::C2DSize CDrawSurface::GetTextSize(const char* text)
{
    const C2DSize extent = GetTextExtent(text);
    if (!m_font || m_font->GetEscapement() == 0)
    {
        return extent;
    }
    const SRotation r = Rotation(m_font->GetEscapement());
    return {static_cast<int>(extent.width * r.cosine + extent.height * r.sine + 0.5f),
            static_cast<int>(extent.width * r.sine + extent.height * r.cosine + 0.5f)};
}

Zindel::Core::C2DSize CDrawSurface::GetTextSize(const char* text, const int format[3], int)
{
    return IsSingleLine(format) ? GetTextSize(text) : C2DSize(0, 0);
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
    if (!m_context || !IsSingleLine(format))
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
    const double y = format[1] == 0   ? ascent
                     : format[1] == 2 ? h - descent
                                      : (h - ascent - descent) * 0.5 + ascent;
    const double x = format[2] == 0 ? 0 : format[2] == 2 ? w - line.Width() : (w - line.Width()) * 0.5;
    CGContextTranslateCTM(m_context, x, y);
    SetTextAntialiasing();
    CGContextSetTextPosition(m_context, 0, 0);
    CTLineDraw(line.Get(), m_context);
    CGContextRestoreGState(m_context);
}

Zindel::Core::C2DSize MeasureText(const char* text, const int format[3], int widthLimit, const IFont* font,
                                  IDrawSurface* surface)
{
    std::unique_ptr<CDIBBitmap> scratch;
    std::unique_ptr<IDrawSurface> scratchSurface;
    if (!surface)
    {
        scratch = std::make_unique<CDIBBitmap>(Zindel::Core::C2DSize(2, 2), 32);
        scratchSurface.reset(scratch->CreateSurface());
        surface = scratchSurface.get();
        if (!surface)
        {
            return {0, 0};
        }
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
