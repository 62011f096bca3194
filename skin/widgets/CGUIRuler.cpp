// The ruler drawer, the RULER element's widget and the curve rulers.
#include "skin/widgets/CGUIRuler.h"

#include "graphics/IDrawSurface.h"
#include "skin/widgets/GraphSampling.h"

#include <cmath>

namespace Zindel::DataModel::GUIWidgets
{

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
    const float step = 1.0f / (count - 1.0f);
    float start = m_config.GetDefaultPosition(true);
    if (!std::isfinite(start))
    {
        start = 0.0f;
    }
    for (float position = start; position <= 1.0f + step / 2.0f; position += step)
    {
        DrawLabel(surface, position, m_config.PositionToValue(position));
    }
    for (float position = start - step; position >= -step / 2.0f; position -= step)
    {
        DrawLabel(surface, position, m_config.PositionToValue(position));
    }
}

void CGUIRulerGraphics::DrawLabel(Graphics::IDrawSurface& surface, float position, float value)
{
    // The position of a default of 0 can give back -0, which formats as "-0"; the label parameter compares
    // it equal to 0 and keeps the text of a 0 it holds, so only frames after the first would show it.
    m_labelParam.SetValue(value == 0.0f ? 0.0f : value);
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
