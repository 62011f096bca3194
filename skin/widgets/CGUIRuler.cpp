// The ruler drawer, the RULER element's widget and the curve rulers.
#include "skin/widgets/CGUIRuler.h"

#include "graphics/IDrawSurface.h"
#include "skin/widgets/GraphSampling.h"

#include <algorithm>
#include <cmath>

namespace Zindel::DataModel::GUIWidgets
{

namespace
{
// Step indexes beyond this are not counted exactly in a double: a default that far off shows no labels.
constexpr double kMostSteps = 1e15;
} // namespace

CGUIRulerGraphics::CGUIRulerGraphics(Controls::IParamViewerConfig& config) : m_config(config)
{
    m_textDrawer.SetTransparent(true);
    // Sized label by label from the kept sizes.
    m_textDrawer.SetAutoSize(false, false);
    m_config.GetChangedEvent().Connect(m_redrawCommand);
}

CGUIRulerGraphics::~CGUIRulerGraphics()
{
    m_config.GetChangedEvent().Disconnect(m_redrawCommand);
}

void CGUIRulerGraphics::SetColor(const Graphics::CColor& color)
{
    const Graphics::CColor current(static_cast<unsigned char>(m_textDrawer.GetTextColor() & 0xFF),
                                   static_cast<unsigned char>((m_textDrawer.GetTextColor() >> 8) & 0xFF),
                                   static_cast<unsigned char>((m_textDrawer.GetTextColor() >> 16) & 0xFF));
    if (current == color)
    {
        return;
    }
    m_textDrawer.SetTextColor(color);
    RedrawAll();
}

void CGUIRulerGraphics::SetMargin(int margin)
{
    if (margin != m_margin)
    {
        m_margin = margin;
        RedrawAll();
    }
}

void CGUIRulerGraphics::SetOrientation(int orientation)
{
    if (orientation != m_orientation)
    {
        m_orientation = orientation;
        RedrawAll();
    }
}

void CGUIRulerGraphics::SetTextCentered(bool centered)
{
    if (centered != m_centered)
    {
        m_centered = centered;
        RedrawAll();
    }
}

void CGUIRulerGraphics::SetFont(const Graphics::IFont& font)
{
    m_labelSizes.clear();
    m_textDrawer.SetFont(font);
    RedrawAll();
}

void CGUIRulerGraphics::FitHeightToText()
{
    m_labelParam.GetParamInfo().CopyFrom(m_config.GetParamInfo());
    m_labelText.Update();
    m_textDrawer.SetSize(MeasureLabel());
    const int height = m_textDrawer.GetSize().height;
    if (height != 0)
    {
        SetSize(Core::C2DSize(GetSize().width, height));
    }
}

void CGUIRulerGraphics::RedrawAll()
{
    RequestRedraw();
}

void CGUIRulerGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion*)
{
    surface.SetTransparentBackground(true);
    float count = m_config.GetVisibleStepsCount();
    if (count < 0.0f)
    {
        count = static_cast<float>(GetSize().width);
    }
    // NaN and counts of one or less draw nothing; so do counts no drawing could hold.
    if (!(count > 1.0f) || count > static_cast<float>(GraphSampling::kMaxPoints))
    {
        return;
    }
    m_labelParam.GetParamInfo().CopyFrom(m_config.GetParamInfo());
    // The labels stand where the grid of the same axis draws its lines: one position apart from the
    // default's position, which on a zoomed axis may lie outside the window.
    const double step = 1.0 / (static_cast<double>(count) - 1.0);
    double start = m_config.GetDefaultPosition(false);
    if (!std::isfinite(start))
    {
        start = 0.0;
    }
    // The positions start + k * step that fall within the window (half a step of slack at each end).
    const double first = std::ceil((-step / 2.0 - start) / step);
    const double last = std::floor((1.0 + step / 2.0 - start) / step);
    if (!(first <= last) || std::fabs(first) > kMostSteps || std::fabs(last) > kMostSteps)
    {
        return;
    }
    const auto label = [&](double k)
    {
        const auto position = static_cast<float>(start + k * step);
        DrawLabel(surface, position, m_config.PositionToValue(position));
    };
    // The default's position first when it is shown, then those above it, then those below.
    for (double k = std::max(first, 0.0); k <= last; ++k)
    {
        label(k);
    }
    for (double k = std::min(last, -1.0); k >= first; --k)
    {
        label(k);
    }
}

void CGUIRulerGraphics::DrawLabel(Graphics::IDrawSurface& surface, float position, float value)
{
    m_labelParam.SetValue(value);
    m_textDrawer.SetSize(MeasureLabel());
    const Core::C2DSize size = GetSize();
    const Core::C2DSize text = m_textDrawer.GetSize();
    Core::C2DPoint corner;
    if (m_orientation == kVertical)
    {
        const float span = static_cast<float>(size.height - 2 * m_margin - 1);
        corner.x = size.width - text.width - 1;
        corner.y = size.height - m_margin - static_cast<int>(position * span + 0.5f);
        if (m_centered)
        {
            corner.y -= text.height / 2;
        }
    }
    else
    {
        const float span = static_cast<float>(size.width - 2 * m_margin - 1);
        corner.x = m_margin + static_cast<int>(position * span + 0.5f);
        corner.y = 0;
        if (m_centered)
        {
            corner.x -= text.width / 2;
        }
    }
    surface.Translate(corner);
    m_textDrawer.Draw(surface, nullptr);
    surface.Translate(Core::C2DPoint(-corner.x, -corner.y));
}

Core::C2DSize CGUIRulerGraphics::MeasureLabel()
{
    // Enough for the labels of the widest ruler several times over.
    constexpr size_t kMostKeptSizes = 16384;
    const char* text = m_labelText.GetValue();
    const std::string key(text != nullptr ? text : "");
    const auto kept = m_labelSizes.find(key);
    if (kept != m_labelSizes.end())
    {
        return kept->second;
    }
    if (m_labelSizes.size() >= kMostKeptSizes)
    {
        m_labelSizes.clear();
    }
    const Core::C2DSize size = m_textDrawer.GetTextSize(0);
    m_labelSizes.emplace(key, size);
    return size;
}

CGUIRuler::CGUIRuler(const Objects::IConstParamInfo& info) : m_config(info)
{
    ConnectGraphicsEvents();
    SetMouseSensitive(false);
}

CGUIRuler::~CGUIRuler()
{
    DisconnectGraphicsEvents();
}

CGUICurveRuler::CGUICurveRuler(Objects::IConstCaptureCurve& curve, bool yAxis)
    : m_viewer(&curve), m_drawer(yAxis ? m_viewer.GetYConfig() : m_viewer.GetXConfig())
{
    m_drawer.SetOrientation(yAxis ? CGUIRulerGraphics::kVertical : CGUIRulerGraphics::kHorizontal);
    SetMouseSensitive(false);
    ConnectGraphicsEvents();
}

CGUICurveRuler::~CGUICurveRuler()
{
    DisconnectGraphicsEvents();
}

} // namespace Zindel::DataModel::GUIWidgets
