// The grid drawer: walks each axis outwards from its origin, main lines with their subdivisions.
#include "skin/widgets/CGridGraphics.h"

#include "graphics/IDrawSurface.h"
#include "skin/widgets/GraphPixels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Zindel::DataModel::GUIWidgets
{

using Core::C2DPoint;

namespace
{

// One axis of lines: `size` pixels, main lines `step` apart (in positions) from `origin`. Rows count
// downwards, so on a row axis growing positions move up.
struct SGridAxis
{
    int size = 0;
    double step = 0.0;
    double origin = 0.0;
    int subdivisions = 0;
    bool rows = false;
    // Main lines on each side of the origin at most, so that a walk ends even off the area.
    int64_t maxLinesPerSide = 0;

    // Pixels are computed in 64 bits: the line-count bound keeps them far inside that range.
    int64_t Coordinate(double position) const
    {
        const auto scaled = static_cast<int64_t>(std::trunc(position * (size - 1) + 0.5));
        return rows ? (size - 1) - scaled : scaled;
    }
    int64_t SubdivOffset(int k) const
    {
        return static_cast<int64_t>(std::trunc(k * step / (subdivisions + 1) * (size - 1) + 0.5));
    }
};

enum class EPen
{
    kNone,
    kMain,
    kSubdivision,
    kOrigin
};

// Sets a pen on the surface when the next group of lines needs another one than the last group.
class CPens
{
public:
    CPens(Graphics::IDrawSurface& surface, const Graphics::CColor (&colors)[3], const int (&styles)[3])
        : m_surface(surface), m_colors(colors), m_styles(styles)
    {
    }

    void Use(EPen pen)
    {
        if (pen == m_current)
        {
            return;
        }
        m_current = pen;
        const int index = static_cast<int>(pen) - 1;
        m_surface.SetPenColor(m_colors[index]);
        m_surface.SetPenStyle(m_styles[index]);
    }

private:
    Graphics::IDrawSurface& m_surface;
    const Graphics::CColor (&m_colors)[3];
    const int (&m_styles)[3];
    EPen m_current = EPen::kNone;
};

// A line's coordinate on the surface: lines that far away are invisible, only kept within int range.
int ToSurface(int64_t coordinate)
{
    return static_cast<int>(std::clamp<int64_t>(coordinate, INT32_MIN / 2, INT32_MAX / 2));
}

// Walks from the origin in the direction of growing (`direction` 1) or shrinking (-1) positions while
// the main lines lie before the far edge; each main line comes after the subdivisions between it and
// the previous one. The subdivisions before the first main line past the edge follow, those inside.
template <class FLine>
void Walk(const SGridAxis& axis, int direction, FLine&& line)
{
    // Which way the pixels run: rows count downwards.
    const int towards = axis.rows ? -direction : direction;
    const auto inside = [&](int64_t c) { return towards > 0 ? c < axis.size : c >= 0; };
    int64_t c = 0;
    for (int64_t k = 1; k <= axis.maxLinesPerSide; ++k)
    {
        c = axis.Coordinate(axis.origin +
                            static_cast<double>(direction) * static_cast<double>(k) * axis.step);
        if (!inside(c))
        {
            break;
        }
        for (int j = 1; j <= axis.subdivisions; ++j)
        {
            line(c - towards * axis.SubdivOffset(j), EPen::kSubdivision);
        }
        line(c, EPen::kMain);
    }
    for (int j = 1; j <= axis.subdivisions; ++j)
    {
        const int64_t subdivision = c - towards * axis.SubdivOffset(j);
        if (inside(subdivision))
        {
            line(subdivision, EPen::kSubdivision);
        }
    }
}

// The visible positions count, a continuous axis counting one per pixel.
float LineCount(const Controls::IParamViewerConfig& config, int size)
{
    const float count = config.GetVisibleStepsCount();
    return count < 0.0f ? static_cast<float>(size) : count;
}

// The lines of one axis of `size` pixels; false when it draws none.
bool PrepareAxis(const Controls::IParamViewerConfig& config, int size, int subdivisions, SGridAxis& axis)
{
    const float count = LineCount(config, size);
    const float origin = config.GetDefaultPosition(false);
    if (!(count > 1.0f) || !std::isfinite(origin))
    {
        return false;
    }
    axis.size = size;
    axis.step = 1.0 / (static_cast<double>(count) - 1.0);
    axis.origin = origin;
    axis.subdivisions = std::max(subdivisions, 0);
    // A walk leaves the area after (|origin| + 1) / step main lines at most.
    const double perSide = (std::fabs(axis.origin) + 1.0) / axis.step + 2.0;
    if (2.0 * perSide * (axis.subdivisions + 1.0) > GraphPixels::kMaxPoints)
    {
        return false;
    }
    axis.maxLinesPerSide = static_cast<int64_t>(perSide);
    return true;
}

} // namespace

CGridGraphics::CGridGraphics(Controls::IParamViewerConfig& xConfig, Controls::IParamViewerConfig& yConfig)
    : m_xConfig(xConfig), m_yConfig(yConfig)
{
    for (Controls::IParamViewerConfig* config : {&m_xConfig, &m_yConfig})
    {
        config->GetChangedEvent().Connect(m_redrawCommand);
    }
    GetSizeChangedEvent().Connect(m_extraPixelsCommand);
    for (Controls::IParamViewerConfig* config : {&m_xConfig, &m_yConfig})
    {
        config->GetZoomChangedEvent().Connect(m_extraPixelsCommand);
    }
}

CGridGraphics::~CGridGraphics()
{
    for (Controls::IParamViewerConfig* config : {&m_yConfig, &m_xConfig})
    {
        config->GetZoomChangedEvent().Disconnect(m_extraPixelsCommand);
    }
    GetSizeChangedEvent().Disconnect(m_extraPixelsCommand);
    for (Controls::IParamViewerConfig* config : {&m_yConfig, &m_xConfig})
    {
        config->GetChangedEvent().Disconnect(m_redrawCommand);
    }
}

float CGridGraphics::GetXExtraPixels() const
{
    return (m_xConfig.GetZoom() - 1.0f) * static_cast<float>(GetSize().width);
}

float CGridGraphics::GetYExtraPixels() const
{
    return (m_yConfig.GetZoom() - 1.0f) * static_cast<float>(GetSize().height);
}

void CGridGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion*)
{
    const Core::C2DSize size = GetSize();
    if (size.width < 1 || size.height < 1)
    {
        return;
    }
    surface.SaveState();
    surface.SetTransparentBackground(true);
    const Graphics::CColor colors[3] = {m_color, m_subdivColor, m_originColor};
    const int styles[3] = {m_penStyle, m_subdivPenStyle, m_originPenStyle};
    CPens pens(surface, colors, styles);

    SGridAxis x;
    if (m_xLinesEnabled && PrepareAxis(m_xConfig, size.width, m_xSubdivCount, x))
    {
        const auto vertical = [&](int64_t column, EPen pen)
        {
            pens.Use(pen);
            surface.DrawLine(C2DPoint(ToSurface(column), 0), C2DPoint(ToSurface(column), size.height));
        };
        Walk(x, 1, vertical);
        Walk(x, -1, vertical);
    }

    SGridAxis y;
    y.rows = true;
    if (m_yLinesEnabled && PrepareAxis(m_yConfig, size.height, m_ySubdivCount, y))
    {
        const auto horizontal = [&](int64_t row, EPen pen)
        {
            pens.Use(pen);
            surface.DrawLine(C2DPoint(0, ToSurface(row)), C2DPoint(size.width, ToSurface(row)));
        };
        horizontal(y.Coordinate(y.origin), EPen::kOrigin);
        Walk(y, 1, horizontal);
        Walk(y, -1, horizontal);
    }

    // Over the grid, even when the axis has too few positions for lines of its own.
    const float xOrigin = m_xConfig.GetDefaultPosition(false);
    if (m_xLinesEnabled && LineCount(m_xConfig, size.width) > 0.0f && std::isfinite(xOrigin))
    {
        pens.Use(EPen::kOrigin);
        const int column = GraphPixels::Round(static_cast<double>(size.width - 1) * xOrigin);
        surface.DrawLine(C2DPoint(column, 0), C2DPoint(column, size.height));
    }
    surface.RestoreState();
}

} // namespace Zindel::DataModel::GUIWidgets
