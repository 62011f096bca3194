// The colour scale: a drawer that paints a colour gradient along one axis of a parameter, and the light
// widget that shows it.
#include "skin/widgets/CColorScaleGraphics.h"

#include "graphics/IDrawSurface.h"
#include "math/functions/FunctionsLibrary.h"
#include "skin/widgets/GraphSampling.h"

#include <algorithm>
#include <cstdint>

namespace Zindel::DataModel::GUIWidgets
{

CColorScaleGraphics::CColorScaleGraphics(Controls::IParamViewerConfig& config) : m_config(config)
{
    // Configuration changes trigger a redraw; the destructor drops this same connection.
    m_config.GetChangedEvent().Connect(m_redrawCommand);
}

CColorScaleGraphics::~CColorScaleGraphics()
{
    m_config.GetChangedEvent().Disconnect(m_redrawCommand);
}

void CColorScaleGraphics::SetLowColor(const Graphics::CColor& color)
{
    m_gradient.SetLowColor(color);
    // The redraw is requested after the gradient has taken the new colour.
    RequestRedraw();
}

void CColorScaleGraphics::SetHighColor(const Graphics::CColor& color)
{
    m_gradient.SetHighColor(color);
    RequestRedraw();
}

void CColorScaleGraphics::SetOrientation(int orientation)
{
    SetAndRedraw(m_orientation, orientation);
}

void CColorScaleGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion*)
{
    const Core::C2DSize size = GetSize();
    // Clipping to the widget's own area keeps the stretched bitmap inside it.
    surface.ClipToRectangle(Core::C2DRectangle(0, 0, size.width, size.height));
    const bool vertical = m_orientation == kVertical;
    const int extent = vertical ? size.height : size.width;
    const int positions = GraphSampling::RoundPositionsCount(m_config.GetVisibleStepsCount());
    // A negative count stands for a continuous axis, which gets one colour per pixel along the
    // axis.
    const int count = positions < 0 ? extent : positions;
    if (std::max(count, extent) > GraphSampling::kMaxPoints)
    {
        return;
    }
    // Fill divides by count - 1, so it runs only from two positions up.
    if (count > 1)
    {
        Fill(count);
    }
    const Core::C2DSize filled = m_bitmap.GetSize();
    // Below two positions the picture of the last fill is shown again, when there is one that covers it.
    if (count < 1 ||
        (vertical ? filled.height < count || filled.width < 1 : filled.width < count || filled.height < 1))
    {
        return;
    }
    // Only the first count cells are stretched, since the bitmap may be longer from an earlier,
    // larger fill. For example, 5 positions over 100 pixels give cells about 20 pixels long.
    const Core::C2DRectangle source =
        vertical ? Core::C2DRectangle(0, 0, 1, count) : Core::C2DRectangle(0, 0, count, 1);
    surface.StretchBitmap(m_bitmap, source, Core::C2DRectangle(0, 0, size.width, size.height));
}

void CColorScaleGraphics::Fill(int count)
{
    const Core::C2DSize size = GetSize();
    const bool vertical = m_orientation == kVertical;
    const int needed = std::max(count, vertical ? size.height : size.width);
    const Core::C2DSize current = m_bitmap.GetSize();
    if (vertical ? current.height < needed : current.width < needed)
    {
        // The bitmap is reallocated only when it is too short along the axis, so it never shrinks.
        m_bitmap.Resize(vertical ? Core::C2DSize(1, needed) : Core::C2DSize(needed, 1));
    }
    auto* pixels = static_cast<std::uint32_t*>(m_bitmap.GetBits());
    if (pixels == nullptr)
    {
        // Without pixel memory nothing is filled, and Draw shows whatever the bitmap holds.
        return;
    }
    const Objects::IConstParamInfo& info = m_config.GetParamInfo();
    const float minimum = info.GetMin();
    const float maximum = info.GetMax();
    // The rows of a vertical column lie one bitmap width apart.
    const int stride = vertical ? m_bitmap.GetSize().width : 1;
    const float last = static_cast<float>(count - 1);
    for (int i = 0; i < count; ++i)
    {
        // The high end lies at the top of a vertical scale.
        const float position = vertical ? (last - i) / last : i / last;
        // Each position goes through the configuration to a value, and that value is normalized
        // against the description's range. The colour therefore follows the value, not the
        // position: with count 3, the positions are 0, 0.5 and 1, reversed when vertical.
        const float t =
            Math::FunctionsLibrary::Normalize(m_config.PositionToValue(position), minimum, maximum);
        pixels[static_cast<std::ptrdiff_t>(i) * stride] = GraphSampling::OpaquePixel(m_gradient.GetColor(t));
    }
}

CGUIColorScaleViewer::CGUIColorScaleViewer(const Objects::IConstParamInfo& info)
    : m_config(info), m_graphics(m_config)
{
    SetMouseSensitive(false);
    // Connected here and disconnected in the destructor.
    ConnectGraphicsEvents();
}

CGUIColorScaleViewer::~CGUIColorScaleViewer()
{
    DisconnectGraphicsEvents();
}

} // namespace Zindel::DataModel::GUIWidgets
