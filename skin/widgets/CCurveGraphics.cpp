// The curve graph drawer: sampling, the line and bar variants in integer and float coordinates, hit tests.
#include "skin/widgets/CCurveGraphics.h"

#include "graphics/IDrawSurface.h"
#include "skin/widgets/GraphPixels.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace Zindel::DataModel::GUIWidgets
{

using Core::C2DFloatPoint;
using Core::C2DPoint;
using GraphPixels::LimitPosition;
using GraphPixels::Round;

// Samples lie `step` pixels apart along the sampled axis (x when horizontal, y when vertical), from 0;
// the value axis is the other one. Extents are sizes - 1.
struct CCurveGraphics::SSampling
{
    // True when the x axis runs down the rows.
    bool vertical = false;
    int count = 0;
    float step = 0.0f;
    int alongExtent = 0;
    int valueExtent = 0;

    // The pixel coordinate along the sampled axis of sample i.
    float Along(int i) const { return static_cast<float>(i) * step; }
    // Divides by alongExtent, which ComputeSampling keeps at 1 or more.
    float PositionOf(float along) const { return along / static_cast<float>(alongExtent); }
};

namespace
{

// A point at `along` on the sampled axis whose value, a limited position, is scaled by `valueExtent`.
// Horizontal rows count downwards from the top, so the value is taken from the bottom row.
template <class TPoint>
TPoint MakePoint(bool vertical, float along, float value, int valueExtent);

template <>
C2DPoint MakePoint<C2DPoint>(bool vertical, float along, float value, int valueExtent)
{
    // The integer point rounds after scaling. For example, extent 99 and value 0.25 give a scaled
    // value of 24.75, which rounds to 25 and lands on row 74 when horizontal.
    const int scaled = Round(static_cast<double>(value) * valueExtent);
    return vertical ? C2DPoint(scaled, Round(along)) : C2DPoint(Round(along), valueExtent - scaled);
}

template <>
C2DFloatPoint MakePoint<C2DFloatPoint>(bool vertical, float along, float value, int valueExtent)
{
    // The float point keeps the exact scaled value with no rounding.
    const float scaled = value * static_cast<float>(valueExtent);
    return vertical ? C2DFloatPoint(scaled, along)
                    : C2DFloatPoint(along, static_cast<float>(valueExtent) - scaled);
}

// Draws a run of points that a NaN sample (or the end) closed: a line, or a pixel for a lone point.
template <class TPoint>
void DrawRun(Graphics::IDrawSurface& surface, std::vector<TPoint>& run)
{
    if (run.size() > 1)
    {
        surface.DrawPolyline(run.data(), static_cast<int>(run.size()));
    }
    else if (run.size() == 1)
    {
        surface.SetPixel(run.front());
    }
    // Emptied so the next run after a NaN starts fresh.
    run.clear();
}

} // namespace

CCurveGraphics::CCurveGraphics(Controls::ICurveViewer& viewer) : m_viewer(viewer)
{
    // Zoom and size changes only announce new extra pixels; viewer changes redraw. The destructor
    // disconnects all three.
    m_viewer.GetZoomChangedEvent().Connect(m_extraPixelsCommand);
    GetSizeChangedEvent().Connect(m_extraPixelsCommand);
    m_viewer.GetChangedEvent().Connect(m_redrawCommand);
}

CCurveGraphics::~CCurveGraphics()
{
    m_viewer.GetChangedEvent().Disconnect(m_redrawCommand);
    GetSizeChangedEvent().Disconnect(m_extraPixelsCommand);
    m_viewer.GetZoomChangedEvent().Disconnect(m_extraPixelsCommand);
}

float CCurveGraphics::GetXExtraPixels() const
{
    // For example, zoom 2 over a width of 200 gives 200 extra pixels, and zoom 1 gives 0.
    return (m_viewer.GetXConfig().GetZoom() - 1.0f) * static_cast<float>(GetSize().width);
}

float CCurveGraphics::GetYExtraPixels() const
{
    return (m_viewer.GetYConfig().GetZoom() - 1.0f) * static_cast<float>(GetSize().height);
}

float CCurveGraphics::ValueAt(float position, int extent) const
{
    return LimitPosition(m_viewer.GetValuePosition(false, position), extent);
}

float CCurveGraphics::BaselineAt(int extent) const
{
    return LimitPosition(m_viewer.GetYConfig().GetDefaultPosition(false), extent);
}

bool CCurveGraphics::ComputeSampling(SSampling& sampling) const
{
    const Core::C2DSize size = GetSize();
    if (size.width < 1 || size.height < 1)
    {
        return false;
    }
    sampling.vertical = m_viewer.IsVertical();
    const int alongSize = sampling.vertical ? size.height : size.width;
    // Positions are pixels divided by the sampled axis's extent, which must not be 0.
    if (alongSize < 2)
    {
        return false;
    }
    sampling.alongExtent = alongSize - 1;
    sampling.valueExtent = (sampling.vertical ? size.width : size.height) - 1;

    // A negative visible count marks a continuous x axis, which is sampled by rate instead of by
    // steps.
    const float visible = m_viewer.GetXConfig().GetVisibleStepsCount();
    if (visible < 0.0f)
    {
        // Also refuses a NaN rate; a negative one would give a negative count and draw nothing anyway.
        if (!(m_sampleRate > 0.0f && m_sampleRate <= GraphPixels::kMaxSamplesPerPixel))
        {
            return false;
        }
        // The count is rounded from the pixels times the rate. For example, a width of 200 at rate
        // 0.5 gives 100 samples 2 pixels apart, the last at 198, short of the edge at 199.
        const double count = std::trunc(static_cast<double>(alongSize) * m_sampleRate + 0.5);
        if (count > GraphPixels::kMaxPoints)
        {
            return false;
        }
        sampling.count = static_cast<int>(count);
        sampling.step = 1.0f / m_sampleRate;
        return sampling.count > 1;
    }
    // The negated range test also refuses a NaN count.
    if (!(visible >= 2.0f && visible <= static_cast<float>(GraphPixels::kMaxPoints)))
    {
        return false;
    }
    // A fractional count is truncated. For example, 5 positions over a width of 101 give a step of
    // 25 and samples at 0, 25, …, 100.
    sampling.count = static_cast<int>(visible);
    const float divisions = static_cast<float>(sampling.count - 1);
    const float stepX = static_cast<float>(size.width - 1) / divisions;
    const float stepY = static_cast<float>(size.height - 1) / divisions;
    sampling.step = sampling.vertical ? stepY : stepX;
    // Both axes must span more than one pixel here, although only the sampled axis's step is used.
    return stepX > 0.0f && stepY > 0.0f;
}

void CCurveGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion*)
{
    SSampling sampling;
    if (!ComputeSampling(sampling))
    {
        return;
    }
    surface.SetTransparentBackground(true);
    surface.SetPenColor(m_color);
    surface.SetPenStyle(m_penStyle);
    // Curves pick the point type from anti-aliasing; bars pick float coordinates, or an integer
    // variant per orientation.
    if (m_graphStyle == kCurve)
    {
        if (m_antiAlias)
        {
            DrawCurve<C2DFloatPoint>(surface, sampling);
        }
        else
        {
            DrawCurve<C2DPoint>(surface, sampling);
        }
    }
    else if (m_antiAlias)
    {
        DrawFloatBars(surface, sampling);
    }
    else if (sampling.vertical)
    {
        DrawIntegerVerticalBars(surface, sampling);
    }
    else
    {
        DrawIntegerHorizontalBars(surface, sampling);
    }
}

template <class TPoint>
void CCurveGraphics::DrawCurve(Graphics::IDrawSurface& surface, const SSampling& sampling) const
{
    std::vector<TPoint> run;
    run.reserve(static_cast<size_t>(sampling.count));
    // Records whether the final sample was drawn; `last` then holds its point.
    bool endsOnSample = false;
    TPoint last;
    for (int i = 0; i < sampling.count; ++i)
    {
        const float along = sampling.Along(i);
        const float value = ValueAt(sampling.PositionOf(along), sampling.valueExtent);
        endsOnSample = !std::isnan(value);
        if (!endsOnSample)
        {
            // A NaN sample closes the current run, which breaks the line there.
            DrawRun(surface, run);
            continue;
        }
        last = MakePoint<TPoint>(sampling.vertical, along, value, sampling.valueExtent);
        run.push_back(last);
    }
    DrawRun(surface, run);

    // The samples may stop short of the far edge: the line then runs on to the curve's value there.
    const float end = static_cast<float>(sampling.alongExtent);
    // The extension to the edge is drawn only when the final sample was drawn and lies short of
    // the far edge; a NaN value at the edge leaves it out.
    if (endsOnSample && sampling.Along(sampling.count - 1) < end)
    {
        const float value = ValueAt(1.0f, sampling.valueExtent);
        if (!std::isnan(value))
        {
            surface.DrawLine(last, MakePoint<TPoint>(sampling.vertical, end, value, sampling.valueExtent));
        }
    }
}

void CCurveGraphics::DrawFloatBars(Graphics::IDrawSurface& surface, const SSampling& sampling) const
{
    const float extent = static_cast<float>(sampling.valueExtent);
    const float baseline = BaselineAt(sampling.valueExtent);
    if (std::isnan(baseline))
    {
        return;
    }
    // Coordinates on the value axis: columns when vertical, rows (from the top) when horizontal.
    const auto across = [&](float value)
    { return sampling.vertical ? value * extent : extent - value * extent; };
    const auto point = [&](float along, float at)
    { return sampling.vertical ? C2DFloatPoint(at, along) : C2DFloatPoint(along, at); };
    // The baseline coordinate is computed once and shared by every bar.
    const float base = across(baseline);
    for (int i = 0; i < sampling.count; ++i)
    {
        const float along = sampling.Along(i);
        const float value = ValueAt(sampling.PositionOf(along), sampling.valueExtent);
        if (std::isnan(value))
        {
            continue;
        }
        const float top = across(value);
        // A bar shorter than a pixel is drawn as one pixel at its value.
        if (std::fabs(top - base) < 1.0f)
        {
            surface.SetPixel(point(along, top));
        }
        else
        {
            surface.DrawLine(point(along, base), point(along, top));
        }
    }
}

void CCurveGraphics::DrawIntegerHorizontalBars(Graphics::IDrawSurface& surface,
                                               const SSampling& sampling) const
{
    const int extent = sampling.valueExtent;
    const float baseline = BaselineAt(extent);
    if (std::isnan(baseline))
    {
        return;
    }
    // The baseline row is truncated, not rounded; the bars run on to the right edge, whatever the count.
    const int base = extent - GraphPixels::Truncate(static_cast<double>(baseline) * extent);
    const float width = static_cast<float>(sampling.alongExtent + 1);
    // The loop runs by distance rather than by count. For example, a width of 201 at rate 0.3
    // gives a count of 60, yet sample 60 at column 200 is still drawn.
    for (int i = 0; sampling.Along(i) < width; ++i)
    {
        const int column = Round(sampling.Along(i));
        // The value is read at the rounded column, so each bar matches the pixel it stands on.
        const float value = ValueAt(sampling.PositionOf(static_cast<float>(column)), extent);
        if (std::isnan(value))
        {
            continue;
        }
        const int row = extent - Round(static_cast<double>(value) * extent);
        if (row == base)
        {
            surface.SetPixel(C2DPoint(column, base));
        }
        else
        {
            surface.DrawLine(C2DPoint(column, base), C2DPoint(column, row));
        }
    }
}

void CCurveGraphics::DrawIntegerVerticalBars(Graphics::IDrawSurface& surface, const SSampling& sampling) const
{
    const int extent = sampling.valueExtent;
    const float baseline = BaselineAt(extent);
    if (std::isnan(baseline))
    {
        return;
    }
    // Here the baseline is rounded, and columns grow to the right.
    const int base = Round(static_cast<double>(baseline) * extent);
    for (int i = 0; i < sampling.count; ++i)
    {
        const int row = Round(sampling.Along(i));
        const float value = ValueAt(sampling.PositionOf(static_cast<float>(row)), extent);
        if (std::isnan(value))
        {
            continue;
        }
        const int column = Round(static_cast<double>(value) * extent);
        if (column == base)
        {
            surface.SetPixel(C2DPoint(base, row));
        }
        else
        {
            surface.DrawLine(C2DPoint(base, row), C2DPoint(column, row));
        }
    }
}

bool CCurveGraphics::HitTest(const Core::C2DPoint& point)
{
    const Core::C2DSize size = GetSize();
    // The x position divides by width - 1, so the width must be at least 2.
    if (size.width < 2 || size.height < 1)
    {
        return false;
    }
    const int extent = size.height - 1;
    const float value = ValueAt(static_cast<float>(point.x) / static_cast<float>(size.width - 1), extent);
    if (std::isnan(value))
    {
        return false;
    }
    const int64_t row = Round((1.0 - value) * extent);
    const int64_t y = point.y;
    if (m_graphStyle == kCurve)
    {
        // A hit lies within two rows of the curve. For example, row 50 accepts y from 48 to 51.
        return row - 2 <= y && y < row + 2;
    }
    const float baseline = BaselineAt(extent);
    if (std::isnan(baseline))
    {
        return false;
    }
    const int64_t base = Round((1.0 - baseline) * extent);
    // Above the baseline, a hit lies from the bar's top down; at or below it, a hit lies from the
    // baseline down to the bar's end.
    return y < base ? y >= row : y <= row;
}

} // namespace Zindel::DataModel::GUIWidgets
