// Drawing the grid, the colour surface and the space curve in immediate mode, and following the changes of
// what they show.
#include "skin/widgets/C3DObjects.h"

#include "platform/OpenGL/GLFunctions.h"

#include <algorithm>
#include <cmath>

namespace Zindel::DataModel::GUIWidgets
{

namespace
{

// A byte times this gives 0..1: 255 gives about 1.0, as for the colour components below.
constexpr float kByteToFloat = 0.003921569f;
// Grid lines used for a continuous axis (negative steps count).
constexpr int kContinuousGridLines = 11;
// Mesh vertices along a continuous surface axis.
constexpr int kContinuousSamples = 128;

// Whether a grid walk of step d over [start, end] stays within the point budget and ends.
bool IsWalkable(double start, double end, double origin, double d)
{
    // Non-finite values, or a step that is not positive, would keep WalkGrid's loops from ending.
    // The sum bounds the lines both walks visit. Example: start 0, end 1, origin 0, d 0.1 gives 10
    // + 0 + 10 = 20, well under kMax3DPoints.
    return std::isfinite(start) && std::isfinite(end) && std::isfinite(origin) && std::isfinite(d) && d > 0 &&
           std::fabs(end - start) / d + std::fabs(origin - start) / d + std::fabs(end - origin) / d <
               static_cast<double>(kMax3DPoints);
}

// The axis's grid: line count n and step d; false when the axis has one position or less.
bool GridStep(const Controls::IParamViewerConfig& axis, double& d)
{
    const int steps = axis.GetStepsCount();
    // A negative steps count means a continuous axis, which gets kContinuousGridLines lines.
    const int n = steps < 0 ? kContinuousGridLines : steps;
    if (n <= 1)
    {
        return false;
    }
    // A visible steps count above 1 sets the spacing; otherwise the n lines span the range.
    // Example: 5 steps and no visible count give d = 1/4.
    const double v = axis.GetVisibleStepsCount();
    d = v > 1 ? 1.0 / (v - 1) : 1.0 / (n - 1);
    return true;
}

// Calls line(p) at the origin and every step from it up to the end, then every step below it down to the
// start; a quarter step of margin lets the last line sit on a range end despite rounding.
template <class TLine>
void WalkGrid(double start, double end, double origin, double d, TLine line)
{
    // Example: start 0, end 1, origin 0.5, d 0.25 visits 0.5, 0.75 and 1.0 here, then 0.25 and 0.0
    // below; 1.25 and -0.25 fall outside the margins.
    for (double p = origin; p < end + 0.25 * d; p += d)
    {
        line(p);
    }
    for (double p = origin - d; p > start - 0.25 * d; p -= d)
    {
        line(p);
    }
}

void Vertex(double x, double y, double z)
{
    ZindelGL().glVertex3f(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

// The height a surface vertex is drawn at: itself when finite; 0 for a NaN; an infinite one at the end of
// the axis it runs to, so the mesh stays drawable.
float DrawableHeight(float h)
{
    if (std::isnan(h))
    {
        return 0.0f;
    }
    if (std::isinf(h))
    {
        return h > 0 ? 1.0f : 0.0f;
    }
    return h;
}

// The surface's mesh size and step along one axis; false when it has one position or less.
bool MeshAxis(const Controls::IParamViewerConfig& axis, int& count, double& step)
{
    const int steps = axis.GetStepsCount();
    float d = 0;
    if (steps < 0)
    {
        // Continuous axis: 128 vertices with step 1/127, so they span 0..1.
        count = kContinuousSamples;
        d = 1.0f / static_cast<float>(kContinuousSamples - 1);
    }
    else
    {
        // A discrete axis gets one vertex per step. A single step gets step 0 and is rejected by
        // the return below.
        count = steps;
        d = count > 1 ? 1.0f / static_cast<float>(count - 1) : 0.0f;
    }
    const float visible = axis.GetVisibleStepsCount();
    // As in GridStep, a visible steps count above 1 overrides the spacing while the vertex count
    // stays.
    if (visible > 1)
    {
        d = 1.0f / (visible - 1.0f);
    }
    step = d;
    return count > 1;
}

} // namespace

C3DGrid::C3DGrid(const Objects::IConstParamInfo& x, const Objects::IConstParamInfo& y,
                 const Objects::IConstParamInfo& z)
    : m_x(x), m_y(y), m_z(z)
{
    // Each axis configuration's changes reach this object's changed event through the forwarder;
    // the destructor disconnects the same three.
    for (Controls::CParamViewerConfig* axis : {&m_x, &m_y, &m_z})
    {
        axis->GetChangedEvent().Connect(GetChangeForwarder());
    }
}

C3DGrid::~C3DGrid()
{
    for (Controls::CParamViewerConfig* axis : {&m_x, &m_y, &m_z})
    {
        axis->GetChangedEvent().Disconnect(GetChangeForwarder());
    }
}

void C3DGrid::DrawObject()
{
    double dx = 0;
    double dy = 0;
    double dz = 0;
    // One degenerate axis leaves the whole grid undrawn, not only its own lines.
    if (!GridStep(m_x, dx) || !GridStep(m_y, dy) || !GridStep(m_z, dz))
    {
        return;
    }
    const double sx = m_x.GetStartPosition(false);
    const double ex = m_x.GetEndPosition(false);
    const double ox = m_x.GetDefaultPosition(false);
    const double sy = m_y.GetStartPosition(false);
    const double ey = m_y.GetEndPosition(false);
    const double oy = m_y.GetDefaultPosition(false);
    const double sz = m_z.GetStartPosition(false);
    const double ez = m_z.GetEndPosition(false);
    const double oz = m_z.GetDefaultPosition(false);
    // This is checked before glBegin, so an unwalkable axis never leaves a begin without its end.
    if (!IsWalkable(sx, ex, ox, dx) || !IsWalkable(sy, ey, oy, dy) || !IsWalkable(sz, ez, oz, dz))
    {
        return;
    }
    const ZindelGLFunctions& gl = ZindelGL();
    // A light grey from the byte 225, about 0.88 per component, with the object's opacity as
    // alpha.
    constexpr float kLine = 225 * kByteToFloat;
    gl.glColor4f(kLine, kLine, kLine, GetOpacity());
    gl.glBegin(GL_LINES);
    // Each walk gives two GL_LINES pairs per position. Here, at each x, there are lines along y in
    // the z = oz plane and along z in the y = oy plane.
    WalkGrid(sx, ex, ox, dx,
             [&](double p)
             {
                 Vertex(p, sy, oz);
                 Vertex(p, ey, oz);
                 Vertex(p, oy, sz);
                 Vertex(p, oy, ez);
             });
    // At each y there are lines along x in the z = oz plane and along z in the x = ox plane.
    WalkGrid(sy, ey, oy, dy,
             [&](double p)
             {
                 Vertex(sx, p, oz);
                 Vertex(ex, p, oz);
                 Vertex(ox, p, sz);
                 Vertex(ox, p, ez);
             });
    // At each z there are lines along y in the x = ox plane and along x in the y = oy plane.
    WalkGrid(sz, ez, oz, dz,
             [&](double p)
             {
                 Vertex(ox, sy, p);
                 Vertex(ox, ey, p);
                 Vertex(sx, oy, p);
                 Vertex(ex, oy, p);
             });
    gl.glEnd();
}

C3DColorSurface::C3DColorSurface(Objects::IConstCaptureSurface* surface) : m_viewer(surface)
{
    // The viewer's changes reach the forwarder. The gradient starts from m_low and m_high (black
    // and white), so it matches them before any setter runs.
    m_viewer.GetChangedEvent().Connect(GetChangeForwarder());
    m_gradient.SetLowColor(Graphics::CColor(m_low.r, m_low.g, m_low.b));
    m_gradient.SetHighColor(Graphics::CColor(m_high.r, m_high.g, m_high.b));
}

C3DColorSurface::~C3DColorSurface()
{
    m_viewer.GetChangedEvent().Disconnect(GetChangeForwarder());
}

void C3DColorSurface::SetDrawStyle(int style)
{
    if (style == m_drawStyle)
    {
        return;
    }
    m_drawStyle = style;
    NotifyChanged();
}

void C3DColorSurface::SetLowColor(uint8_t r, uint8_t g, uint8_t b)
{
    const SRGB color{r, g, b};
    // SRGB defines only !=, so equality is written as its negation. An unchanged colour neither
    // touches the gradient nor notifies.
    if (!(color != m_low))
    {
        return;
    }
    m_low = color;
    m_gradient.SetLowColor(Graphics::CColor(r, g, b));
    NotifyChanged();
}

void C3DColorSurface::SetHighColor(uint8_t r, uint8_t g, uint8_t b)
{
    const SRGB color{r, g, b};
    if (!(color != m_high))
    {
        return;
    }
    m_high = color;
    m_gradient.SetHighColor(Graphics::CColor(r, g, b));
    NotifyChanged();
}

void C3DColorSurface::DrawObject()
{
    int nx = 0;
    int ny = 0;
    double dx = 0;
    double dy = 0;
    // The product is taken in 64 bits, so two large counts cannot overflow int before the
    // kMax3DPoints test. Example: 128 × 128 = 16384 vertices pass.
    if (!MeshAxis(m_viewer.GetXConfig(), nx, dx) || !MeshAxis(m_viewer.GetYConfig(), ny, dy) ||
        int64_t{nx} * ny > kMax3DPoints)
    {
        return;
    }
    const ZindelGLFunctions& gl = ZindelGL();
    const float opacity = GetOpacity();
    const auto height = [this](double x, double y)
    { return m_viewer.GetZPosition(false, static_cast<float>(x), static_cast<float>(y)); };
    // The colour uses the height clamped to 0..1, while the vertex uses the unclamped height
    // through DrawableHeight.
    const auto color = [this](float h) { return m_gradient.GetColorFloat(std::clamp(h, 0.0f, 1.0f)); };
    const auto vertex = [&](double x, double y, float h, const SFloatColor& c)
    {
        gl.glColor4f(c.r, c.g, c.b, opacity);
        gl.glVertex3f(static_cast<float>(x), static_cast<float>(y), DrawableHeight(h));
    };

    // The polygon mode is the surface's own: it is put back for whatever is drawn after it.
    gl.glPushAttrib(GL_POLYGON_BIT);
    // Points and wireframe select their modes; any other style is drawn filled.
    gl.glPolygonMode(GL_FRONT_AND_BACK, m_drawStyle == k3DDrawPoints      ? GL_POINT
                                        : m_drawStyle == k3DDrawWireframe ? GL_LINE
                                                                          : GL_FILL);
    gl.glBegin(GL_QUADS);
    // These buffers hold one column of vertices, indexed by row: first the column at x0, then each
    // next column as it is computed. Each height is therefore sampled once per draw instead of up
    // to four times per quad.
    m_rowHeights.resize(static_cast<size_t>(ny));
    m_rowColors.resize(static_cast<size_t>(ny));
    const double x0 = m_viewer.GetXConfig().GetStartPosition(false);
    const double y0 = m_viewer.GetYConfig().GetStartPosition(false);
    double y = y0;
    for (int j = 0; j < ny; ++j, y += dy)
    {
        // The column at x0 is refilled here on each draw, so no values from an earlier frame are
        // read.
        const float h = height(x0, y);
        m_rowHeights[static_cast<size_t>(j)] = h;
        m_rowColors[static_cast<size_t>(j)] = color(h);
    }
    double x = x0;
    for (int i = 0; i + 1 < nx; ++i, x += dx)
    {
        const double next = x + dx;
        // Row 0 of the next column is computed before the inner loop, which only computes the row
        // above each quad; the old row-0 values are kept for the quad's first corner.
        float oldHeight = m_rowHeights[0];
        SFloatColor oldColor = m_rowColors[0];
        m_rowHeights[0] = height(next, y0);
        m_rowColors[0] = color(m_rowHeights[0]);
        y = y0;
        for (int j = 0; j + 1 < ny; ++j, y += dy)
        {
            const size_t row = static_cast<size_t>(j);
            const double above = y + dy;
            const float h = height(next, above);
            const SFloatColor c = color(h);
            // The corners go (x, y), (next, y), (next, above), (x, above). At (next, y) the buffer
            // already holds the next column's value: row 0 from before the loop, higher rows
            // written at the end of the previous pass.
            vertex(x, y, oldHeight, oldColor);
            vertex(next, y, m_rowHeights[row], m_rowColors[row]);
            vertex(next, above, h, c);
            // Row j + 1 must be read as the old column's value before it is overwritten with h two
            // lines below; swapping these would give the quad a wrong fourth corner. Example with
            // ny = 3: pass j = 0 reads old row 1 and then stores new row 1, which pass j = 1 uses
            // as its (next, y) corner.
            oldHeight = m_rowHeights[row + 1];
            oldColor = m_rowColors[row + 1];
            vertex(x, above, oldHeight, oldColor);
            m_rowHeights[row + 1] = h;
            m_rowColors[row + 1] = c;
        }
    }
    gl.glEnd();
    // This restores the polygon mode pushed before drawing.
    gl.glPopAttrib();
}

C3DXYZCurves::C3DXYZCurves(Objects::IConstCaptureCurve* xCurve, Objects::IConstCaptureCurve* yCurve)
    : m_xViewer(xCurve), m_yViewer(yCurve)
{
    // Both curve viewers feed the object's change forwarder.
    m_xViewer.GetChangedEvent().Connect(GetChangeForwarder());
    m_yViewer.GetChangedEvent().Connect(GetChangeForwarder());
}

C3DXYZCurves::~C3DXYZCurves()
{
    m_xViewer.GetChangedEvent().Disconnect(GetChangeForwarder());
    m_yViewer.GetChangedEvent().Disconnect(GetChangeForwarder());
}

void C3DXYZCurves::SetPositionsCount(int count)
{
    if (count == m_positionsCount)
    {
        return;
    }
    m_positionsCount = count;
    NotifyChanged();
}

void C3DXYZCurves::SetColor(uint8_t r, uint8_t g, uint8_t b)
{
    if (r == m_color[0] && g == m_color[1] && b == m_color[2])
    {
        return;
    }
    m_color[0] = r;
    m_color[1] = g;
    m_color[2] = b;
    NotifyChanged();
}

void C3DXYZCurves::DrawObject()
{
    const int n = m_positionsCount;
    // Fewer than two positions leave no segment, and n - 1 is the divisor below.
    if (n <= 1 || n > kMax3DPoints)
    {
        return;
    }
    const ZindelGLFunctions& gl = ZindelGL();
    const float xStart = m_xViewer.GetXConfig().GetStartPosition(false);
    const float yStart = m_yViewer.GetXConfig().GetStartPosition(false);
    // The n positions span each curve's x range. Example: start 0, end 1, n = 3 gives step 0.5 and
    // positions 0, 0.5, 1. Positions are accumulated, so the last may differ slightly from the end
    // through rounding.
    const float xStep = (m_xViewer.GetXConfig().GetEndPosition(false) - xStart) / static_cast<float>(n - 1);
    const float yStep = (m_yViewer.GetXConfig().GetEndPosition(false) - yStart) / static_cast<float>(n - 1);
    const float r = m_color[0] * kByteToFloat;
    const float g = m_color[1] * kByteToFloat;
    const float b = m_color[2] * kByteToFloat;
    const auto point = [this](float a, float c)
    {
        // z is the mean of the two x positions.
        return VMath::Vector3<float>{m_xViewer.GetValuePosition(false, a),
                                     m_yViewer.GetValuePosition(false, c), (a + c) * 0.5f};
    };
    const auto emit = [&gl](const VMath::Vector3<float>& p) { gl.glVertex3f(p.x, p.y, p.z); };

    gl.glBegin(GL_LINES);
    gl.glColor4f(r, g, b, GetOpacity());
    float a = xStart;
    float c = yStart;
    // GL_LINES takes separate pairs, so each inner point is emitted twice to join segments: n
    // points give 2(n - 1) vertices, (p0, p1), (p1, p2) and so on.
    emit(point(a, c));
    for (int k = 1; k < n; ++k)
    {
        a += xStep;
        c += yStep;
        const VMath::Vector3<float> p = point(a, c);
        emit(p);
        if (k < n - 1)
        {
            emit(p);
        }
    }
    gl.glEnd();

    // The band: quads from the axis line A(z) at the curve's depth to the curve.
    const float ax = m_xViewer.GetYConfig().GetDefaultPosition(false);
    // Each axis point takes x and y from the two curves' y-axis default positions and z from the
    // curve point's own depth.
    const float ay = m_yViewer.GetYConfig().GetDefaultPosition(false);
    gl.glBegin(GL_QUADS);
    // The band is drawn at half the object's opacity.
    gl.glColor4f(r, g, b, 0.5f * GetOpacity());
    a = xStart;
    c = yStart;
    // After the first pair (A0, P0), each position emits P, A, A, P. The quads are then A(k-1),
    // P(k-1), P(k), A(k): one quad per segment between the axis line and the curve.
    for (int k = 0; k < n; ++k, a += xStep, c += yStep)
    {
        const VMath::Vector3<float> p = point(a, c);
        const VMath::Vector3<float> axis{ax, ay, p.z};
        if (k == 0)
        {
            emit(axis);
            emit(p);
        }
        else
        {
            emit(p);
            emit(axis);
            emit(axis);
            emit(p);
        }
    }
    gl.glEnd();
}

} // namespace Zindel::DataModel::GUIWidgets
