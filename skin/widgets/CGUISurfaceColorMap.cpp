// The surface colour map: a drawer that paints a function of two variables as a picture whose colours follow
// its value, and the light widget that shows it.
#include "skin/widgets/CGUISurfaceColorMap.h"

#include "graphics/IDrawSurface.h"
#include "skin/widgets/GraphSampling.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Zindel::DataModel::GUIWidgets
{

// The gradient starts from the default colours. A size change and a zoom change both only notify
// the extra-pixels event, while a change of the surface asks for a redraw. The destructor
// disconnects the same three in reverse order.
CGUISurfaceColorMapDrawer::CGUISurfaceColorMapDrawer(Controls::ISurfaceViewer& viewer) : m_viewer(viewer)
{
    m_gradient.SetHighColor(m_highColor);
    m_gradient.SetLowColor(m_lowColor);
    GetSizeChangedEvent().Connect(m_extraPixelsCommand);
    m_viewer.GetZoomChangedEvent().Connect(m_extraPixelsCommand);
    m_viewer.GetChangedEvent().Connect(m_redrawCommand);
}

CGUISurfaceColorMapDrawer::~CGUISurfaceColorMapDrawer()
{
    m_viewer.GetChangedEvent().Disconnect(m_redrawCommand);
    m_viewer.GetZoomChangedEvent().Disconnect(m_extraPixelsCommand);
    GetSizeChangedEvent().Disconnect(m_extraPixelsCommand);
}

void CGUISurfaceColorMapDrawer::SetLowColor(const Graphics::CColor& color)
{
    if (color != m_lowColor)
    {
        m_lowColor = color;
        m_gradient.SetLowColor(color);
        m_settingsChangedEvent.Notify();
    }
}

void CGUISurfaceColorMapDrawer::SetHighColor(const Graphics::CColor& color)
{
    if (color != m_highColor)
    {
        m_highColor = color;
        m_gradient.SetHighColor(color);
        m_settingsChangedEvent.Notify();
    }
}

void CGUISurfaceColorMapDrawer::SetSampleRate(float rate)
{
    // A NaN never equals the stored rate; storing it twice would notify twice for the same setting.
    if (rate != m_sampleRate && !(std::isnan(rate) && std::isnan(m_sampleRate)))
    {
        m_sampleRate = rate;
        m_settingsChangedEvent.Notify();
    }
}

void CGUISurfaceColorMapDrawer::SetAntiAlias(bool antiAlias)
{
    if (antiAlias != m_antiAlias)
    {
        m_antiAlias = antiAlias;
        m_settingsChangedEvent.Notify();
    }
}

// The width the zoom adds beyond the visible area. For example, a zoom of 1.5 over 200 pixels
// gives 100, a zoom of 1 gives 0, and a zoom below 1 gives a negative count.
float CGUISurfaceColorMapDrawer::GetXExtraPixels() const
{
    return (m_viewer.GetXConfig().GetZoom() - 1.0f) * GetSize().width;
}

float CGUISurfaceColorMapDrawer::GetYExtraPixels() const
{
    return (m_viewer.GetYConfig().GetZoom() - 1.0f) * GetSize().height;
}

// A stepped axis, where the rounded visible step count is not negative, takes one sample per step
// whatever its pixels. A continuous axis takes a count derived from its pixels and the sample
// rate.
int CGUISurfaceColorMapDrawer::SampleCount(const Controls::IParamViewerConfig& config, int pixels) const
{
    const int positions = GraphSampling::RoundPositionsCount(config.GetVisibleStepsCount());
    if (positions >= 0)
    {
        return positions;
    }
    return GraphSampling::IsUsableSampleRate(m_sampleRate) ? GraphSampling::ScaledCount(pixels, m_sampleRate)
                                                           : -1;
}

void CGUISurfaceColorMapDrawer::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion*)
{
    const Core::C2DSize size = GetSize();
    const int columns = SampleCount(m_viewer.GetXConfig(), size.width);
    const int rows = SampleCount(m_viewer.GetYConfig(), size.height);
    // The bitmap must hold both the samples and the area. For example, 300 columns over 200 pixels
    // asks for a width of 300, and 50 columns over 200 pixels asks for 200.
    const int width = std::max(columns, size.width);
    const int height = std::max(rows, size.height);
    if (columns < 0 || rows < 0 || width > GraphSampling::kMaxMapSide || height > GraphSampling::kMaxMapSide)
    {
        return;
    }
    const Core::C2DSize current = m_bitmap.GetSize();
    // The bitmap only grows, and each side keeps its larger size, so drawing again at a smaller
    // size allocates nothing.
    if (current.width < width || current.height < height)
    {
        m_bitmap.Resize(Core::C2DSize(std::max(width, current.width), std::max(height, current.height)));
    }
    // Fill divides by columns - 1 and rows - 1, so it needs at least two samples on each axis.
    if (columns > 1 && rows > 1)
    {
        Fill(columns, rows);
    }
    // Below two samples on an axis the picture of the last fill is shown again.
    if (columns < 1 || rows < 1 || m_bitmap.GetSize().width < columns || m_bitmap.GetSize().height < rows)
    {
        return;
    }
    // Only the top-left columns by rows of a possibly larger bitmap hold this fill, and they are
    // stretched over the whole area.
    surface.StretchBitmap(m_bitmap, Core::C2DRectangle(0, 0, columns, rows),
                          Core::C2DRectangle(0, 0, size.width, size.height));
}

void CGUISurfaceColorMapDrawer::Fill(int columns, int rows)
{
    // The stride is the bitmap's width in pixels, not the column count, since the bitmap can be
    // wider than the samples.
    auto* pixels = static_cast<std::uint32_t*>(m_bitmap.GetBits());
    if (pixels == nullptr)
    {
        return;
    }
    const std::ptrdiff_t stride = m_bitmap.GetSize().width;
    const float lastColumn = static_cast<float>(columns - 1);
    const float lastRow = static_cast<float>(rows - 1);
    for (int i = 0; i < columns; ++i)
    {
        // With 3 columns, x takes the values 0, 0.5 and 1, so both edges of the range are sampled.
        const float x = i / lastColumn;
        for (int j = 0; j < rows; ++j)
        {
            // A NaN position gets the low colour from the gradient; the clamp takes care of the infinities.
            const float z = m_viewer.GetZPosition(true, x, j / lastRow);
            // Row j is written at rows - 1 - j, so y = 0 lands on the bottom row of the samples.
            pixels[(rows - 1 - j) * stride + i] = GraphSampling::OpaquePixel(m_gradient.GetColor(z));
        }
    }
}

// The viewer is declared before the drawer, so it exists when the drawer connects to its events.
CGUISurfaceColorMap::CGUISurfaceColorMap(Objects::IConstCaptureSurface* surface)
    : m_viewer(surface), m_drawer(m_viewer)
{
    SetMouseSensitive(false);
    ConnectGraphicsEvents();
}

CGUISurfaceColorMap::~CGUISurfaceColorMap()
{
    DisconnectGraphicsEvents();
}

} // namespace Zindel::DataModel::GUIWidgets
