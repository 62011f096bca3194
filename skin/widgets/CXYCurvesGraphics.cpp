// The XY curves graph: a drawer that plots two curves x(t) and y(t) against each other, and the light widget
// that shows it.
#include "skin/widgets/CXYCurvesGraphics.h"

#include "graphics/IDrawSurface.h"
#include "skin/widgets/GraphPixels.h"
#include "skin/widgets/GraphSampling.h"

#include <cmath>

namespace Zindel::DataModel::GUIWidgets
{

namespace
{

// The pixel of one sample, or false for a NaN sample.
bool ToPoint(float vx, float vy, const Core::C2DSize& size, Core::C2DPoint& point)
{
    // Both coordinates are checked first, so that a false return leaves the output point unwritten
    // and the caller can reuse that slot for the next sample.
    if (std::isnan(vx) || std::isnan(vy))
    {
        return false;
    }
    // The last pixel indices: position 0 maps to the first pixel, 1 to the last, and y is flipped
    // so that 1 is the top row. With a 101-pixel width and height, vx 0.25 gives Round(25.0) =
    // column 25 and vy 0.25 gives row 100 - 25 = 75.
    const int right = size.width - 1;
    const int bottom = size.height - 1;
    point.x = GraphPixels::Round(GraphPixels::LimitPosition(vx, right) * right);
    point.y = bottom - GraphPixels::Round(GraphPixels::LimitPosition(vy, bottom) * bottom);
    return true;
}

// The anti-aliased variant: the same mapping without rounding, so sub-pixel positions reach the
// surface.
bool ToPoint(float vx, float vy, const Core::C2DSize& size, Core::C2DFloatPoint& point)
{
    if (std::isnan(vx) || std::isnan(vy))
    {
        return false;
    }
    const int right = size.width - 1;
    const int bottom = size.height - 1;
    point.x = GraphPixels::LimitPosition(vx, right) * right;
    point.y = bottom - GraphPixels::LimitPosition(vy, bottom) * bottom;
    return true;
}

} // namespace

CXYCurvesGraphics::CXYCurvesGraphics(Controls::ICurveViewer& xViewer, Controls::ICurveViewer& yViewer)
    : m_xViewer(xViewer), m_yViewer(yViewer)
{
    // Both zooms and the widget's size enter GetXExtraPixels and GetYExtraPixels, so all three
    // notify the extra pixels event; a change of either curve only redraws.
    m_xViewer.GetZoomChangedEvent().Connect(m_extraPixelsCommand);
    m_yViewer.GetZoomChangedEvent().Connect(m_extraPixelsCommand);
    GetSizeChangedEvent().Connect(m_extraPixelsCommand);
    m_xViewer.GetChangedEvent().Connect(m_redrawCommand);
    m_yViewer.GetChangedEvent().Connect(m_redrawCommand);
}

CXYCurvesGraphics::~CXYCurvesGraphics()
{
    // Every connection made in the constructor is undone, so neither viewer nor the size event
    // calls a command of a destroyed drawer.
    m_yViewer.GetChangedEvent().Disconnect(m_redrawCommand);
    m_xViewer.GetChangedEvent().Disconnect(m_redrawCommand);
    GetSizeChangedEvent().Disconnect(m_extraPixelsCommand);
    m_yViewer.GetZoomChangedEvent().Disconnect(m_extraPixelsCommand);
    m_xViewer.GetZoomChangedEvent().Disconnect(m_extraPixelsCommand);
}

void CXYCurvesGraphics::SetColor(const Graphics::CColor& color)
{
    SetAndRedraw(m_color, color);
}

void CXYCurvesGraphics::SetPenStyle(int style)
{
    SetAndRedraw(m_penStyle, style);
}

void CXYCurvesGraphics::SetGraphStyle(int style)
{
    SetAndRedraw(m_graphStyle, style);
}

void CXYCurvesGraphics::SetAntiAlias(bool antiAlias)
{
    SetAndRedraw(m_antiAlias, antiAlias);
}

void CXYCurvesGraphics::SetPositionsCount(int count)
{
    // The count is not checked here; Draw draws nothing for one outside 2 to
    // GraphSampling::kMaxPoints.
    SetAndRedraw(m_positionsCount, count);
}

float CXYCurvesGraphics::GetXExtraPixels() const
{
    // A zoom of 3 over 200 pixels gives (3 - 1) x 200 = 400; a zoom of 1 gives 0.
    return (m_xViewer.GetYConfig().GetZoom() - 1.0f) * GetSize().width;
}

float CXYCurvesGraphics::GetYExtraPixels() const
{
    return (m_yViewer.GetYConfig().GetZoom() - 1.0f) * GetSize().height;
}

void CXYCurvesGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion*)
{
    const int count = m_positionsCount;
    const Core::C2DSize size = GetSize();
    // A count of 1 would make t = 0 / 0 in DrawSamples, and the upper bound keeps the resize there
    // bounded.
    if (count <= 1 || count > GraphSampling::kMaxPoints || size.width < 1 || size.height < 1)
    {
        return;
    }
    // RestoreState undoes the pen colour and style set here, so they do not reach later drawing on
    // the surface.
    surface.SaveState();
    surface.SetTransparentBackground(true);
    surface.SetPenColor(m_color);
    surface.SetPenStyle(m_penStyle);
    if (m_antiAlias)
    {
        DrawSamples(surface, m_floatPoints, count);
    }
    else
    {
        DrawSamples(surface, m_points, count);
    }
    surface.RestoreState();
}

template <class TPoint>
void CXYCurvesGraphics::DrawSamples(Graphics::IDrawSurface& surface, std::vector<TPoint>& points, int count)
{
    const Core::C2DSize size = GetSize();
    // stored never exceeds i, so points[stored] always lies inside the resized buffer.
    points.resize(static_cast<size_t>(count));
    // t runs from 0 to exactly 1: a count of 5 gives last 4 and t = 0, 0.25, 0.5, 0.75, 1.
    const float last = static_cast<float>(count - 1);
    // A NaN sample ends a run of points; each run is drawn on its own, so a curve shows a gap there.
    int runStart = 0;
    // Only drawable samples are stored, so a NaN leaves no hole in the buffer; runStart marks the
    // first point of the current run.
    int stored = 0;
    const auto flush = [&]
    {
        const int runLength = stored - runStart;
        if (runLength > 1 && m_graphStyle == kCurve)
        {
            surface.DrawPolyline(points.data() + runStart, runLength);
        }
        else if (runLength > 1)
        {
            surface.SetPixels(points.data() + runStart, runLength);
        }
        else if (runLength == 1)
        {
            // A run of one point is drawn as a single pixel in either style, so a sample isolated
            // between two NaNs still shows.
            surface.SetPixel(points[static_cast<size_t>(runStart)]);
        }
        // A NaN right after another, or at the start, gives a run of length 0 that draws nothing.
        runStart = stored;
    };
    for (int i = 0; i < count; ++i)
    {
        const float t = i / last;
        if (ToPoint(m_xViewer.GetValuePosition(false, t), m_yViewer.GetValuePosition(false, t), size,
                    points[static_cast<size_t>(stored)]))
        {
            ++stored;
        }
        else
        {
            flush();
        }
    }
    // Draws the run that reaches the last sample.
    flush();
}

CXYCurvesViewer::CXYCurvesViewer(Objects::IConstCaptureCurve* xCurve, Objects::IConstCaptureCurve* yCurve)
    : m_xViewer(xCurve), m_yViewer(yCurve), m_graphics(m_xViewer, m_yViewer)
{
    SetMouseSensitive(false);
    ConnectGraphicsEvents();
}

CXYCurvesViewer::~CXYCurvesViewer()
{
    DisconnectGraphicsEvents();
}

} // namespace Zindel::DataModel::GUIWidgets
