// The one look of the stand-in's controls (colours and metrics, chosen here only) and the drawing helpers
// that every control's drawRect: uses: shapes through Cairo, text through CoreText in the interface font.
#pragma once

#include "platform/AppKit/NSGeometry.h"
#include "platform/Quartz/CGContext.h"

#include <string>
#include <vector>

namespace Zindel::Platform::AppKit::Look
{

struct SColor
{
    CGFloat r;
    CGFloat g;
    CGFloat b;
    CGFloat a = 1;
};

constexpr SColor Grey(int level)
{
    return SColor{level / 255.0, level / 255.0, level / 255.0, 1};
}

// Colours.
// The window's background, under views that paint nothing (the display cycle fills it).
constexpr SColor kWindowBackground = Grey(236);
// Title bars of titled windows and the strip of a tab view behind its tabs.
constexpr SColor kTitleBar = Grey(218);
// Faces of push buttons, pop-up buttons, check boxes and unselected tabs.
constexpr SColor kFace = Grey(250);
constexpr SColor kDisabledFace = Grey(238);
// Edges of controls and frames.
constexpr SColor kEdge = Grey(150);
constexpr SColor kDisabledEdge = Grey(195);
constexpr SColor kText = Grey(26);
constexpr SColor kDisabledText = Grey(160);
// The mark colour: default button ring, checked boxes and radio dots, the chosen tab's bar, the caret.
constexpr SColor kAccent{40 / 255.0, 100 / 255.0, 200 / 255.0, 1};
// The ring of the control that has the keyboard focus (a list, a button).
constexpr SColor kFocusRing{70 / 255.0, 150 / 255.0, 245 / 255.0, 1};
// Selected text's background.
constexpr SColor kSelection{178 / 255.0, 208 / 255.0, 245 / 255.0, 1};
// Scroll bars.
constexpr SColor kTrack = Grey(228);
constexpr SColor kKnob = Grey(165);
// The face of editable text fields without a colour of their own, and the tick of checked boxes.
constexpr SColor kFieldBackground = Grey(255);
// The area of a tab view below its tabs (the chosen tab's face too) and the faces of the other tabs.
constexpr SColor kTabBody = Grey(244);
constexpr SColor kTabBack = Grey(226);
// The content of alerts, file panels and menus shown as windows.
constexpr SColor kPanelBackground = Grey(242);
// Separator lines: between menu items, and along a scroller's track.
constexpr SColor kSeparator = Grey(205);
// The face of a tooltip window (framed with kEdge, its text in kText).
constexpr SColor kToolTipBackground{255 / 255.0, 251 / 255.0, 222 / 255.0, 1};
// A window's standard buttons in its title bar, enabled and not.
constexpr SColor kLight = Grey(190);
constexpr SColor kLightEdge = Grey(140);
constexpr SColor kDisabledLight = Grey(226);
constexpr SColor kDisabledLightEdge = Grey(200);

// Metrics, in points.
constexpr CGFloat kFontSize = 13;
constexpr CGFloat kCornerRadius = 4;
// The width of the default button's ring, drawn inside its frame.
constexpr CGFloat kDefaultRing = 2;
// The width of the focus ring, drawn inside the control's frame (a default button's inside its ring).
constexpr CGFloat kFocusRingWidth = 2;
// Check boxes and radio buttons: the box, and the gap before the title.
constexpr CGFloat kBoxSize = 14;
constexpr CGFloat kBoxGap = 5;
// Padding between a control's edge and its text.
constexpr CGFloat kTextInset = 4;
// Pop-up buttons: the width of the arrow part at the right.
constexpr CGFloat kArrowWidth = 18;
// Tab views: the strip's height, each tab's padding on either side of its label, and the inset of the
// item's view from the frame around it.
constexpr CGFloat kTabHeight = 24;
constexpr CGFloat kTabPadding = 12;
constexpr CGFloat kTabContentInsetX = 7;
constexpr CGFloat kTabContentInsetY = 3;
// The thickness of the chosen tab's bar.
constexpr CGFloat kTabMark = 3;
// Scroll bars: the knob's margin in its track and its least length.
constexpr CGFloat kKnobMargin = 3;
constexpr CGFloat kKnobMinLength = 20;
constexpr CGFloat kCaretWidth = 1;
// Alerts and file panels: the margin around their content, the widest text line, the buttons' size and gap.
constexpr CGFloat kPanelMargin = 16;
constexpr CGFloat kPanelTextWidth = 420;
constexpr CGFloat kPanelButtonWidth = 84;
constexpr CGFloat kPanelButtonHeight = 25;
constexpr CGFloat kPanelButtonGap = 8;
// Tooltips: the padding around their text, the widest line, and how far below the pointer they open.
constexpr CGFloat kToolTipPaddingX = 6;
constexpr CGFloat kToolTipPaddingY = 3;
constexpr CGFloat kToolTipTextWidth = 300;
constexpr CGFloat kToolTipBelowPointer = 20;

// The current drawing context's port; null outside drawing.
CGContextRef CurrentPort();

// Whether the view is its window's first responder, the control that keys go to, which shows it with a
// ring (a text field with its caret or selection).
bool HasFocus(id view);

// Draws with the view's y up whatever its flipping: while it lives the port's user space has its origin
// at the bounds' bottom-left corner, y up.
class CUpright
{
public:
    CUpright(CGContextRef port, id view);
    CUpright(const CUpright&) = delete;
    CUpright& operator=(const CUpright&) = delete;
    ~CUpright();

    // The bounds' size.
    NSSize Size() const { return m_size; }

private:
    CGContextRef m_port;
    NSSize m_size{};
};

// Shapes in the port's user space, in the port's alpha times the colour's.
void FillRect(CGContextRef port, NSRect rect, SColor color);
// A frame of the given width inside the rectangle.
void FrameRect(CGContextRef port, NSRect rect, SColor color, CGFloat width = 1);
void FillRoundedRect(CGContextRef port, NSRect rect, CGFloat radius, SColor color);
// A line of the given width inside the rounded rectangle.
void FrameRoundedRect(CGContextRef port, NSRect rect, CGFloat radius, SColor color, CGFloat width = 1);
void FillCircle(CGContextRef port, NSPoint center, CGFloat radius, SColor color);
void FrameCircle(CGContextRef port, NSPoint center, CGFloat radius, SColor color, CGFloat width = 1);
// A polyline through the points.
void StrokeLines(CGContextRef port, const std::vector<NSPoint>& points, SColor color, CGFloat width);
// A filled triangle.
void FillTriangle(CGContextRef port, NSPoint a, NSPoint b, NSPoint c, SColor color);

// A font for a control: the one it was given (a CoreText font) or, for nil or anything else, the interface
// font; `bold` asks for the bold face of the interface font. The caller releases it.
CFTypeRef CopyFont(id given, bool bold = false);

// One line's measures in a font.
struct SLineSize
{
    CGFloat width = 0;
    CGFloat ascent = 0;
    CGFloat descent = 0;
};
SLineSize MeasureLine(const std::string& text, CFTypeRef font);
// Draws one line with its baseline's left end at the point; nothing for empty text.
void DrawLine(CGContextRef port, const std::string& text, CFTypeRef font, NSPoint baseline, SColor color);
// Draws one line centred vertically in the rectangle, at its left (plus the inset), centred or at its
// right (minus the inset), clipped to the rectangle.
enum class EAlign
{
    Left,
    Center,
    Right,
};
void DrawLineIn(CGContextRef port, const std::string& text, CFTypeRef font, NSRect rect, SColor color,
                EAlign align);

// The text broken into lines: at line feeds, and between words where a line would be wider than
// `maxWidth` (no limit when 0 or less).
std::vector<std::string> BreakLines(const std::string& text, CFTypeRef font, CGFloat maxWidth);
// The height of one line of the font (ascent plus descent, rounded up).
CGFloat LineHeight(CFTypeRef font);

} // namespace Zindel::Platform::AppKit::Look
