// Drawing helpers of the controls' look: shapes through Cairo in the port's user space, text lines in
// the interface font through CoreText.
#include "platform/AppKit/ControlLook.h"
#include "platform/AppKit/AppKitPrivate.h"
#include "platform/CoreFoundation/CFAttributedString.h"
#include "platform/CoreFoundation/CFDictionary.h"
#include "platform/CoreText/CTFont.h"
#include "platform/CoreText/CTLine.h"
#include "platform/CoreText/CTStringAttributes.h"
#include "platform/Quartz/CGColor.h"
#include "platform/Quartz/CGPrivate.h"

#include <algorithm>
#include <cmath>

namespace Zindel::Platform::AppKit::Look
{

namespace
{

// Pi, a half turn in radians; cairo_arc takes radians, with angles growing from +x toward +y.
constexpr double kHalfTurn = 3.141592653589793;

void SetSource(const CG::CDrawing& drawing, SColor color)
{
    cairo_set_source_rgba(drawing.Cairo(), color.r, color.g, color.b, color.a * drawing.Alpha());
}

// The radius is clamped to between 0 and half the shorter side, so corners never overlap: a 20×10
// rectangle asked for radius 8 gets 5, and its short ends become half circles.
void RoundedPath(cairo_t* cairo, NSRect rect, CGFloat radius)
{
    const double r = std::max(0.0, std::min<double>({radius, rect.size.width / 2, rect.size.height / 2}));
    const double x0 = rect.origin.x;
    const double y0 = rect.origin.y;
    const double x1 = x0 + rect.size.width;
    const double y1 = y0 + rect.size.height;
    // A new sub-path leaves no current point, so the first arc starts clean; each later cairo_arc
    // adds a straight segment from the previous arc's end, and those segments are the four sides.
    cairo_new_sub_path(cairo);
    cairo_arc(cairo, x1 - r, y0 + r, r, -kHalfTurn / 2, 0);
    cairo_arc(cairo, x1 - r, y1 - r, r, 0, kHalfTurn / 2);
    cairo_arc(cairo, x0 + r, y1 - r, r, kHalfTurn / 2, kHalfTurn);
    cairo_arc(cairo, x0 + r, y0 + r, r, kHalfTurn, kHalfTurn * 1.5);
    cairo_close_path(cairo);
}

// Width and height stop at 0, but the origin still moves: a 6-wide rectangle inset by 4 becomes 0
// wide at x + 4.
NSRect Inset(NSRect rect, CGFloat by)
{
    return NSRect{{rect.origin.x + by, rect.origin.y + by},
                  {std::max(0.0, rect.size.width - 2 * by), std::max(0.0, rect.size.height - 2 * by)}};
}

// A line of text in one font and colour; null when the text is empty or cannot be laid out.
CTLineRef NewLine(const std::string& text, CFTypeRef font, const SColor* color)
{
    if (text.empty() || font == nullptr)
    {
        return nullptr;
    }
    // Text that is not valid UTF-8 fails here and yields no line.
    const CFStringRef string =
        CFStringCreateWithCString(kCFAllocatorDefault, text.c_str(), kCFStringEncodingUTF8);
    if (string == nullptr)
    {
        return nullptr;
    }
    // Measuring passes no colour; the dictionary then gets a count of 1, so only the font pair is
    // used.
    CGColorRef foreground =
        color != nullptr ? CGColorCreateGenericRGB(color->r, color->g, color->b, color->a) : nullptr;
    const void* keys[2] = {kCTFontAttributeName, kCTForegroundColorAttributeName};
    const void* values[2] = {font, foreground};
    const CFDictionaryRef attributes =
        CFDictionaryCreate(kCFAllocatorDefault, keys, values, foreground != nullptr ? 2 : 1,
                           &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    const CFAttributedStringRef attributed =
        attributes != nullptr ? CFAttributedStringCreate(kCFAllocatorDefault, string, attributes) : nullptr;
    const CTLineRef line = attributed != nullptr ? CTLineCreateWithAttributedString(attributed) : nullptr;
    // Every object created on the way is released; only the returned line remains, and the caller
    // releases it.
    for (CFTypeRef object : {static_cast<CFTypeRef>(attributed), static_cast<CFTypeRef>(attributes),
                             static_cast<CFTypeRef>(foreground), static_cast<CFTypeRef>(string)})
    {
        if (object != nullptr)
        {
            CFRelease(object);
        }
    }
    return line;
}

} // namespace

bool HasFocus(id view)
{
    // A nil view, or one in no window, never has focus.
    const id window = view != nullptr ? ZindelSend<id>(view, Sel("window")) : nullptr;
    return window != nullptr && ZindelSend<id>(window, Sel("firstResponder")) == view;
}

CGContextRef CurrentPort()
{
    const id current = ZindelSend<id>(objc_getClass("NSGraphicsContext"), Sel("currentContext"));
    // No reference is taken on the port returned.
    return current != nullptr ? static_cast<CGContextRef>(ZindelSend<void*>(current, Sel("graphicsPort")))
                              : nullptr;
}

CUpright::CUpright(CGContextRef port, id view) : m_port(port)
{
    // The state is saved here and restored by the destructor, so the transform below lasts exactly
    // as long as this object.
    const NSRect bounds = ZindelSend<NSRect>(view, Sel("bounds"));
    m_size = bounds.size;
    CGContextSaveGState(m_port);
    if (ZindelSend<BOOL>(view, Sel("isFlipped")) != NO)
    {
        // For flipped bounds {0, 0, 100, 30}, the translation is (0, 30) and y is then negated, so
        // user point (0, 0) lands on the bounds' bottom-left corner.
        CGContextTranslateCTM(m_port, bounds.origin.x, bounds.origin.y + bounds.size.height);
        CGContextScaleCTM(m_port, 1, -1);
    }
    else
    {
        // Unflipped views already have y up; only the bounds' origin moves to (0, 0).
        CGContextTranslateCTM(m_port, bounds.origin.x, bounds.origin.y);
    }
}

CUpright::~CUpright()
{
    // Restoring pops the state saved in the constructor, so other save/restore pairs on the port
    // must nest inside this object's life.
    CGContextRestoreGState(m_port);
}

void FillRect(CGContextRef port, NSRect rect, SColor color)
{
    const CG::CDrawing drawing(port);
    // A port with no Cairo drawing behind it draws nothing.
    if (drawing.Cairo() == nullptr)
    {
        return;
    }
    cairo_rectangle(drawing.Cairo(), rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
    SetSource(drawing, color);
    cairo_fill(drawing.Cairo());
}

void FrameRect(CGContextRef port, NSRect rect, SColor color, CGFloat width)
{
    const CG::CDrawing drawing(port);
    if (drawing.Cairo() == nullptr)
    {
        return;
    }
    cairo_t* cairo = drawing.Cairo();
    const NSRect inner = Inset(rect, width);
    cairo_rectangle(cairo, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
    cairo_rectangle(cairo, inner.origin.x, inner.origin.y, inner.size.width, inner.size.height);
    // Filled even-odd, the outer and inner rectangles paint only the ring between them: 10×10 at
    // width 1 leaves an 8×8 hole at +1, and a width of half the side or more fills the whole
    // rectangle.
    cairo_set_fill_rule(cairo, CAIRO_FILL_RULE_EVEN_ODD);
    SetSource(drawing, color);
    cairo_fill(cairo);
    // The fill rule goes back to winding, the rule the other fills here rely on.
    cairo_set_fill_rule(cairo, CAIRO_FILL_RULE_WINDING);
}

void FillRoundedRect(CGContextRef port, NSRect rect, CGFloat radius, SColor color)
{
    const CG::CDrawing drawing(port);
    if (drawing.Cairo() == nullptr)
    {
        return;
    }
    RoundedPath(drawing.Cairo(), rect, radius);
    SetSource(drawing, color);
    cairo_fill(drawing.Cairo());
}

void FrameRoundedRect(CGContextRef port, NSRect rect, CGFloat radius, SColor color, CGFloat width)
{
    const CG::CDrawing drawing(port);
    if (drawing.Cairo() == nullptr)
    {
        return;
    }
    // The stroke is centred on its path, so the path is inset by half the width and the radius
    // shrinks to match: for a 0..100 rectangle at width 2, the path runs 1..99 and the stroke
    // covers 0..100.
    RoundedPath(drawing.Cairo(), Inset(rect, width / 2), std::max(0.0, radius - width / 2));
    cairo_set_line_width(drawing.Cairo(), width);
    SetSource(drawing, color);
    cairo_stroke(drawing.Cairo());
}

void FillCircle(CGContextRef port, NSPoint center, CGFloat radius, SColor color)
{
    const CG::CDrawing drawing(port);
    if (drawing.Cairo() == nullptr)
    {
        return;
    }
    // Clearing the path drops any current point, which would otherwise add a line into the arc's
    // start.
    cairo_new_path(drawing.Cairo());
    cairo_arc(drawing.Cairo(), center.x, center.y, radius, 0, 2 * kHalfTurn);
    SetSource(drawing, color);
    cairo_fill(drawing.Cairo());
}

void FrameCircle(CGContextRef port, NSPoint center, CGFloat radius, SColor color, CGFloat width)
{
    const CG::CDrawing drawing(port);
    if (drawing.Cairo() == nullptr)
    {
        return;
    }
    cairo_new_path(drawing.Cairo());
    // The radius shrinks by half the width, so the stroke's outer edge lies on the given radius.
    cairo_arc(drawing.Cairo(), center.x, center.y, std::max(0.0, radius - width / 2), 0, 2 * kHalfTurn);
    cairo_set_line_width(drawing.Cairo(), width);
    SetSource(drawing, color);
    cairo_stroke(drawing.Cairo());
}

void StrokeLines(CGContextRef port, const std::vector<NSPoint>& points, SColor color, CGFloat width)
{
    const CG::CDrawing drawing(port);
    // Fewer than two points make no line, so nothing is drawn.
    if (drawing.Cairo() == nullptr || points.size() < 2)
    {
        return;
    }
    cairo_t* cairo = drawing.Cairo();
    cairo_new_path(cairo);
    cairo_move_to(cairo, points.front().x, points.front().y);
    for (size_t i = 1; i < points.size(); ++i)
    {
        cairo_line_to(cairo, points[i].x, points[i].y);
    }
    cairo_set_line_width(cairo, width);
    // Round caps and joins smooth the ends and corners of marks such as ticks; afterwards Cairo's
    // defaults, butt and miter, are set back.
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    SetSource(drawing, color);
    cairo_stroke(cairo);
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_MITER);
}

void FillTriangle(CGContextRef port, NSPoint a, NSPoint b, NSPoint c, SColor color)
{
    const CG::CDrawing drawing(port);
    if (drawing.Cairo() == nullptr)
    {
        return;
    }
    cairo_t* cairo = drawing.Cairo();
    cairo_new_path(cairo);
    cairo_move_to(cairo, a.x, a.y);
    cairo_line_to(cairo, b.x, b.y);
    cairo_line_to(cairo, c.x, c.y);
    cairo_close_path(cairo);
    SetSource(drawing, color);
    cairo_fill(cairo);
}

CFTypeRef CopyFont(id given, bool bold)
{
    // A given font is retained, so the caller releases the result in every case.
    if (given != nullptr && CFGetTypeID(given) == CTFontGetTypeID())
    {
        CFRetain(given);
        return given;
    }
    const CTFontRef font = CTFontCreateUIFontForLanguage(kCTFontUIFontSystem, kFontSize, nullptr);
    if (!bold || font == nullptr)
    {
        return font;
    }
    const CTFontRef boldFont =
        CTFontCreateCopyWithSymbolicTraits(font, 0, nullptr, kCTFontBoldTrait, kCTFontBoldTrait);
    if (boldFont == nullptr)
    {
        return font;
    }
    CFRelease(font);
    return boldFont;
}

SLineSize MeasureLine(const std::string& text, CFTypeRef font)
{
    SLineSize size;
    // Empty text is measured as a single space so ascent and descent still come from the font,
    // while its width is reported as 0; if no line can be made, every measure stays 0.
    if (const CTLineRef line = NewLine(text.empty() ? std::string(" ") : text, font, nullptr))
    {
        const double width = CTLineGetTypographicBounds(line, &size.ascent, &size.descent, nullptr);
        size.width = text.empty() ? 0 : width;
        CFRelease(line);
    }
    return size;
}

void DrawLine(CGContextRef port, const std::string& text, CFTypeRef font, NSPoint baseline, SColor color)
{
    const CTLineRef line = NewLine(text, font, &color);
    if (line == nullptr)
    {
        return;
    }
    // The text matrix is reset so that no matrix left on the port by earlier drawing scales or
    // shifts the line.
    CGContextSetTextMatrix(port, CGAffineTransformIdentity);
    CGContextSetTextPosition(port, baseline.x, baseline.y);
    CTLineDraw(line, port);
    CFRelease(line);
}

void DrawLineIn(CGContextRef port, const std::string& text, CFTypeRef font, NSRect rect, SColor color,
                EAlign align)
{
    if (text.empty())
    {
        return;
    }
    const SLineSize size = MeasureLine(text, font);
    CGFloat x = rect.origin.x + kTextInset;
    if (align == EAlign::Center)
    {
        // Centred text starts on a whole point and never left of the rectangle; right-aligned text
        // wider than the space starts left of it, and the clip trims it.
        x = rect.origin.x + std::max<CGFloat>(0, std::round((rect.size.width - size.width) / 2));
    }
    else if (align == EAlign::Right)
    {
        x = rect.origin.x + rect.size.width - kTextInset - size.width;
    }
    // The line's box (ascent over descent) is centred, its baseline on a whole point.
    const CGFloat baseline =
        std::round(rect.origin.y + (rect.size.height - (size.ascent + size.descent)) / 2 + size.descent);
    // The clip is set inside a save/restore so it ends with this call.
    CGContextSaveGState(port);
    CGContextClipToRect(port, rect);
    DrawLine(port, text, font, NSPoint{x, baseline}, color);
    CGContextRestoreGState(port);
}

std::vector<std::string> BreakLines(const std::string& text, CFTypeRef font, CGFloat maxWidth)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (true)
    {
        const size_t end = text.find('\n', start);
        // With no line feed left, npos takes the rest of the text; a text ending in a line feed
        // therefore adds an empty last line, and empty text gives one empty line.
        const std::string paragraph = text.substr(start, end == std::string::npos ? end : end - start);
        if (maxWidth <= 0 || MeasureLine(paragraph, font).width <= maxWidth)
        {
            lines.push_back(paragraph);
        }
        else
        {
            std::string line;
            size_t from = 0;
            while (from <= paragraph.size())
            {
                // Words are split at single spaces, so runs of spaces give empty words, which are
                // rejoined with their spaces.
                size_t space = paragraph.find(' ', from);
                const std::string word =
                    paragraph.substr(from, space == std::string::npos ? space : space - from);
                const std::string longer = line.empty() ? word : line + " " + word;
                // The first word of a line is always taken, so a word wider than maxWidth stays
                // whole on a line of its own.
                if (!line.empty() && MeasureLine(longer, font).width > maxWidth)
                {
                    lines.push_back(line);
                    line = word;
                }
                else
                {
                    line = longer;
                }
                if (space == std::string::npos)
                {
                    break;
                }
                from = space + 1;
            }
            // The line being built when the words run out is pushed, even when it is empty.
            lines.push_back(line);
        }
        if (end == std::string::npos)
        {
            break;
        }
        start = end + 1;
    }
    return lines;
}

CGFloat LineHeight(CFTypeRef font)
{
    const SLineSize size = MeasureLine(std::string(), font);
    // Empty text is measured as a space, giving the font's own ascent and descent; 12.1 + 3.2 =
    // 15.3 rounds up to 16.
    return std::ceil(size.ascent + size.descent);
}

} // namespace Zindel::Platform::AppKit::Look
