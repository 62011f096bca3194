// Drawing the default skin's images (the panel, the knobs' film strip, the Bypass button's strip and the
// menu button) with our graphics library, as PNG files.
#include "components/skin/SkinImages.h"
#include "graphics/CBitmap.h"
#include "graphics/CFont.h"
#include "graphics/IDrawSurface.h"
#include "graphics/PremultipliedPng.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace ZindelExt::DefaultSkin
{

namespace
{

using Zindel::Core::C2DFloatPoint;
using Zindel::Core::C2DRectangle;
using Zindel::Core::C2DSize;
using Zindel::Graphics::CColor;
using Zindel::Graphics::CDIBBitmap;

// Shared by every image: kTitleBand is also the ground the menu button is mixed over, so its
// corners blend into the band that DrawBackground paints, and kArc has the same channels as
// kTitleText.
const CColor kPanel(0x2B, 0x2E, 0x33);
const CColor kTitleBand(0x1E, 0x20, 0x24);
const CColor kTitleText(0xE8, 0xA3, 0x3D);
const CColor kLabelText(0xC8, 0xCC, 0xD2);
const CColor kRule(0x44, 0x48, 0x4F);
const CColor kKnobBody(0x4A, 0x4F, 0x57);
const CColor kKnobRim(0x5F, 0x65, 0x6E);
const CColor kTrack(0x3A, 0x3E, 0x44);
const CColor kArc(0xE8, 0xA3, 0x3D);
const CColor kPointer(0xF2, 0xF2, 0xF2);
const CColor kLampOff(0x33, 0x36, 0x3B);
// The Bypass button lit: a warning red, apart from the knobs' amber, since the knobs then do nothing.
const CColor kBypassed(0xD8, 0x4A, 0x3F);

constexpr double kPi = 3.14159265358979323846;
// The pointer turns through 270 degrees, from lower left (minimum) over the top to lower right.
constexpr double kStartAngle = -135.0 * kPi / 180.0;
constexpr double kSweep = 270.0 * kPi / 180.0;
// Each pixel is tested at 4 by 4 sub-samples, so every coverage is a multiple of 1/16.
constexpr int kSamples = 4;

// Blends each channel linearly and rounds it; the difference is taken in int, so a darker `over`
// works too. For example 0x2B (43) towards 0xE8 (232) at 0.5 gives 43 + 94.5, rounded to 138.
CColor Mix(const CColor& under, const CColor& over, double amount)
{
    const auto channel = [amount](unsigned char a, unsigned char b)
    { return static_cast<unsigned char>(std::lround(a + (b - a) * std::clamp(amount, 0.0, 1.0))); };
    return CColor(channel(under.r, over.r), channel(under.g, over.g), channel(under.b, over.b));
}

// The share of a pixel's sub-samples inside a shape, for edges without steps.
template <class TInside>
double Coverage(int x, int y, const TInside& inside)
{
    // Samples sit at the centres of the sub-cells (x + 0.125, 0.375, 0.625, 0.875); 12 hits of 16
    // give 0.75.
    int hits = 0;
    for (int sy = 0; sy < kSamples; ++sy)
    {
        for (int sx = 0; sx < kSamples; ++sx)
        {
            hits += inside(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples) ? 1 : 0;
        }
    }
    return static_cast<double>(hits) / (kSamples * kSamples);
}

// The angle of a point around the centre, 0 straight up and growing clockwise, in (-pi, pi].
double ClockAngle(double dx, double dy)
{
    // Rows grow downward, so a point above the centre (dy < 0) gives atan2(0, positive) = 0, and
    // one to the right gives pi/2.
    return std::atan2(dx, -dy);
}

// One frame at `top` of the strip: the body, the value arc from the minimum to `position`, the pointer.
void DrawKnobFrame(CDIBBitmap& strip, Zindel::Graphics::IRGBPixelAccess& pixels, int top, double position)
{
    // With kKnobSize 48: centre 24, ring from radius 19 to 23, rim edge at 17 and body at 16.
    const double centre = kKnobSize / 2.0;
    const double outer = centre - 1.0;
    const double track = outer - 4.0;
    const double body = track - 3.0;
    const double end = kStartAngle + kSweep * position;
    for (int y = 0; y < kKnobSize; ++y)
    {
        for (int x = 0; x < kKnobSize; ++x)
        {
            // Angles beyond ±135 degrees fall in the gap at the bottom, so the scale ring is open
            // there; valueOnly cuts it at the value's angle as well.
            const auto ring = [&](double px, double py, bool valueOnly)
            {
                const double dx = px - centre;
                const double dy = py - centre;
                const double r = std::sqrt(dx * dx + dy * dy);
                if (r > outer || r < track)
                {
                    return false;
                }
                const double angle = ClockAngle(dx, dy);
                const bool onScale = angle >= kStartAngle && angle <= kStartAngle + kSweep;
                return onScale && (!valueOnly || angle <= end);
            };
            // Each pixel takes 64 sub-sample tests in all, 16 per shape, and each coverage is
            // computed on its own, independent of the others.
            const double scale = Coverage(x, y, [&](double px, double py) { return ring(px, py, false); });
            const double value = Coverage(x, y, [&](double px, double py) { return ring(px, py, true); });
            const double rim = Coverage(x, y,
                                        [&](double px, double py)
                                        { return std::hypot(px - centre, py - centre) <= body + 1.0; });
            const double disc = Coverage(
                x, y, [&](double px, double py) { return std::hypot(px - centre, py - centre) <= body; });
            // Layers are mixed in order, so a later shape hides an earlier one where it covers
            // fully: the body disc hides the rim except for a one-pixel ring between radius 16 and
            // 17.
            CColor colour = Mix(kPanel, kTrack, scale);
            colour = Mix(colour, kArc, value);
            colour = Mix(colour, kKnobRim, rim);
            colour = Mix(colour, kKnobBody, disc);
            pixels.SetPixel(Zindel::Core::C2DPoint(x, top + y), colour);
        }
    }
    // The pointer, anti-aliased by the surface's float lines.
    const std::unique_ptr<Zindel::Graphics::IDrawSurface> surface(strip.CreateSurface());
    if (surface == nullptr)
    {
        return;
    }
    surface->SetPenColor(kPointer);
    // The unit vector of angle `end` in the same convention as ClockAngle: for end 0 it is (0,
    // -1), straight up.
    const double dx = std::sin(end);
    const double dy = -std::cos(end);
    // Three parallel lines half a pixel apart along the normal (nx, ny) give the pointer a width
    // of about two pixels.
    for (double offset : {-0.5, 0.0, 0.5})
    {
        const double nx = -dy * offset;
        const double ny = dx * offset;
        // The pointer runs from a quarter of the body radius (4 pixels) to 2 pixels inside its
        // edge (14 pixels), offset by `top` to this frame.
        surface->DrawLine(C2DFloatPoint(static_cast<float>(centre + nx + dx * body * 0.25),
                                        static_cast<float>(top + centre + ny + dy * body * 0.25)),
                          C2DFloatPoint(static_cast<float>(centre + nx + dx * (body - 2.0)),
                                        static_cast<float>(top + centre + ny + dy * (body - 2.0))));
    }
}

// One frame of the Bypass button at `top` of its strip: the body inside a full ring and a lamp in the
// middle, both lit when the effect is bypassed.
void DrawButtonFrame(Zindel::Graphics::IRGBPixelAccess& pixels, int top, bool on)
{
    // The same radii as a knob, so the button lines up with the knobs in the row; the lamp's
    // radius is 16 * 0.3 = 4.8.
    const double centre = kKnobSize / 2.0;
    const double outer = centre - 1.0;
    const double track = outer - 4.0;
    const double body = track - 3.0;
    const double lamp = body * 0.3;
    for (int y = 0; y < kKnobSize; ++y)
    {
        for (int x = 0; x < kKnobSize; ++x)
        {
            const auto within = [&](double radius)
            {
                return Coverage(x, y,
                                [&](double px, double py)
                                { return std::hypot(px - centre, py - centre) <= radius; });
            };
            // The ring is the difference of two disc coverages, so unlike a knob's scale it is
            // closed all the way round.
            const double ring = within(outer) - within(track);
            CColor colour = Mix(kPanel, on ? kBypassed : kTrack, ring);
            colour = Mix(colour, kKnobRim, within(body + 1.0));
            colour = Mix(colour, kKnobBody, within(body));
            colour = Mix(colour, on ? kBypassed : kLampOff, within(lamp));
            pixels.SetPixel(Zindel::Core::C2DPoint(x, top + y), colour);
        }
    }
}

// The menu button: a rounded body with three bars, over the title band it stands on.
void DrawMenuButtonImage(Zindel::Graphics::IRGBPixelAccess& pixels)
{
    constexpr double kRadius = 4.0;
    // A point is inside the rounded rectangle when it is within `radius` of its nearest point in
    // the rectangle shrunk by the radius; inset 1 gives the body a radius of 3, one pixel inside
    // the rim.
    const auto roundedInside = [](double px, double py, double inset)
    {
        const double left = inset;
        const double top = inset;
        const double right = kMenuButtonWidth - inset;
        const double bottom = kMenuButtonHeight - inset;
        const double radius = kRadius - inset;
        const double cx = std::clamp(px, left + radius, right - radius);
        const double cy = std::clamp(py, top + radius, bottom - radius);
        return px >= left && px <= right && py >= top && py <= bottom &&
               std::hypot(px - cx, py - cy) <= radius;
    };
    constexpr int kBars = 3;
    constexpr double kBarWidth = 14.0;
    constexpr double kBarHeight = 2.0;
    constexpr double kBarStep = 5.0;
    // With the 32 by 20 button: bars start at x 9, and barsTop is (20 - 10 - 2) / 2 = 4, so the
    // bars cover y 4 to 6, 9 to 11 and 14 to 16.
    const double barLeft = (kMenuButtonWidth - kBarWidth) / 2.0;
    const double barsTop = (kMenuButtonHeight - (kBars - 1) * kBarStep - kBarHeight) / 2.0;
    for (int y = 0; y < kMenuButtonHeight; ++y)
    {
        for (int x = 0; x < kMenuButtonWidth; ++x)
        {
            const double rim =
                Coverage(x, y, [&](double px, double py) { return roundedInside(px, py, 0.0); });
            const double body =
                Coverage(x, y, [&](double px, double py) { return roundedInside(px, py, 1.0); });
            const double bars = Coverage(x, y,
                                         [&](double px, double py)
                                         {
                                             // `row` is the bar step the sample falls in and
                                             // `within` its depth inside that step; only the first
                                             // kBarHeight pixels of each of the three steps count.
                                             const double row = (py - barsTop) / kBarStep;
                                             const double within = py - barsTop - std::floor(row) * kBarStep;
                                             return px >= barLeft && px <= barLeft + kBarWidth && row >= 0 &&
                                                    row < kBars && within <= kBarHeight;
                                         });
            CColor colour = Mix(kTitleBand, kKnobRim, rim);
            colour = Mix(colour, kKnobBody, body);
            colour = Mix(colour, kLabelText, bars);
            pixels.SetPixel(Zindel::Core::C2DPoint(x, y), colour);
        }
    }
}

// The bits are read as packed 32-bit pixels, matching the 32 bits per pixel every bitmap here is
// created with.
bool WriteBitmap(const CDIBBitmap& bitmap, const std::string& path)
{
    const C2DSize size = bitmap.GetSize();
    return Zindel::Graphics::WritePremultipliedPng(path, static_cast<const uint32_t*>(bitmap.GetBits()),
                                                   size.width, size.height, size.width);
}

Zindel::Graphics::CFontDescription Font(int height, int weight)
{
    Zindel::Graphics::CFontDescription description;
    description.SetFaceName("DejaVu Sans");
    description.SetHeight(height);
    description.SetWeight(weight);
    return description;
}

} // namespace

// 81 frames of 48 pixels make a strip 48 by 3888; frame i gets i / 80, so the first is exactly 0,
// the last exactly 1 and frame 40 points straight up.
bool DrawKnobStrip(const std::string& path)
{
    CDIBBitmap strip(C2DSize(kKnobSize, kKnobSize * kKnobFrames), 32);
    // All frames are written through this one pixel access before each frame's pointer is drawn
    // over them by a surface of the same bitmap.
    const std::unique_ptr<Zindel::Graphics::IRGBPixelAccess> pixels(strip.CreatePixelAccess());
    if (pixels == nullptr)
    {
        return false;
    }
    for (int frame = 0; frame < kKnobFrames; ++frame)
    {
        DrawKnobFrame(strip, *pixels, frame * kKnobSize, static_cast<double>(frame) / (kKnobFrames - 1));
    }
    return WriteBitmap(strip, path);
}

bool DrawButtonStrip(const std::string& path)
{
    CDIBBitmap strip(C2DSize(kKnobSize, kKnobSize * kButtonFrames), 32);
    const std::unique_ptr<Zindel::Graphics::IRGBPixelAccess> pixels(strip.CreatePixelAccess());
    if (pixels == nullptr)
    {
        return false;
    }
    for (int frame = 0; frame < kButtonFrames; ++frame)
    {
        // Only the last frame (frame 1) is drawn lit.
        DrawButtonFrame(*pixels, frame * kKnobSize, frame == kButtonFrames - 1);
    }
    return WriteBitmap(strip, path);
}

bool DrawMenuButton(const std::string& path)
{
    CDIBBitmap image(C2DSize(kMenuButtonWidth, kMenuButtonHeight), 32);
    const std::unique_ptr<Zindel::Graphics::IRGBPixelAccess> pixels(image.CreatePixelAccess());
    if (pixels == nullptr)
    {
        return false;
    }
    DrawMenuButtonImage(*pixels);
    return WriteBitmap(image, path);
}

bool DrawBackground(const std::string& path)
{
    CDIBBitmap panel(C2DSize(kSkinWidth, kSkinHeight), 32);
    const std::unique_ptr<Zindel::Graphics::IDrawSurface> surface(panel.CreateSurface());
    if (surface == nullptr)
    {
        return false;
    }
    // Painted back to front: the whole panel, the title band over its top, then a one-pixel rule
    // under the band at row kTitleHeight.
    surface->SetFillColor(kPanel);
    surface->FillRectangle(C2DRectangle(0, 0, kSkinWidth, kSkinHeight));
    surface->SetFillColor(kTitleBand);
    surface->FillRectangle(C2DRectangle(0, 0, kSkinWidth, kTitleHeight));
    surface->SetFillColor(kRule);
    surface->FillRectangle(C2DRectangle(0, kTitleHeight, kSkinWidth, 1));
    // The curves' graph stands on a darker ground inside a rule.
    const C2DRectangle graph = GraphRectangle();
    // Still in kRule's colour: a rectangle one pixel larger on every side, then the graph itself
    // in the band's colour over it, leaving a one-pixel frame.
    surface->FillRectangle(C2DRectangle(graph.x - 1, graph.y - 1, graph.width + 2, graph.height + 2));
    surface->SetFillColor(kTitleBand);
    surface->FillRectangle(graph);

    static const int kLeftMiddle[3] = {1, 1, 0};
    const Zindel::Graphics::CFont title(Font(15, 700));
    surface->SelectFont(title);
    surface->SetPenColor(kTitleText);
    // Each text is placed in a box 200 wide and as tall as the band; the subtitle's box starts 84
    // pixels after the title's.
    surface->DrawText("HALVEX", C2DRectangle(kMarginLeft, 0, 200, kTitleHeight), kLeftMiddle);
    const Zindel::Graphics::CFont subtitle(Font(11, 400));
    surface->SelectFont(subtitle);
    surface->SetPenColor(kLabelText);
    surface->DrawText("three-band equaliser", C2DRectangle(kMarginLeft + 84, 0, 200, kTitleHeight),
                      kLeftMiddle);

    return WriteBitmap(panel, path);
}

} // namespace ZindelExt::DefaultSkin
