// The curve graph drawer: samples a curve through a curve viewer and draws it as a line or as bars.
#pragma once

#include "core/events/CEventProvider.h"
#include "core/events/TCommand.h"
#include "core/graphics/CColor.h"
#include "datamodel/controls/ICurveViewer.h"
#include "graphics/C2DGraphicsBase.h"

namespace Zindel::DataModel::GUIWidgets
{

// Position p of the x axis is pixel trunc(p x (size - 1) + 0.5), rows counting downwards; a vertical viewer
// runs the x axis from the top down and the values to the right. Values are taken unclamped, so a value
// outside the y range is drawn beyond the area and cut by the surface; an infinite one is drawn one
// pixel beyond the edge it runs to, and a NaN sample is left out (a line is broken there). The pen style
// is handed to the surface as it is. The viewer must outlive the drawer.
class CCurveGraphics : public Graphics::C2DGraphicsBase
{
public:
    enum EGraphStyle
    {
        kCurve = 0,
        kBarGraph = 1
    };

    explicit CCurveGraphics(Controls::ICurveViewer& viewer);
    CCurveGraphics(const CCurveGraphics&) = delete;
    CCurveGraphics& operator=(const CCurveGraphics&) = delete;
    ~CCurveGraphics() override;

    // Draws nothing when the sampled axis has fewer than 2 pixels or the other none, with fewer than two
    // visible positions, or when a continuous axis asks for a sample rate that is not above 0 and at most
    // 64 samples per pixel; nor beyond 2^20 samples. A discrete axis ignores the sample rate.
    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) override;
    // In horizontal terms whatever the orientation: within two rows of the curve, or between the
    // baseline and the bar. Never a hit below 2 pixels of width.
    bool HitTest(const Core::C2DPoint& point) override;
    bool IsTransparent() const override { return true; }

    void SetColor(const Graphics::CColor& color) { SetAndRedraw(m_color, color); }
    void SetPenStyle(int style) { SetAndRedraw(m_penStyle, style); }
    // 0 a curve; any other value a bar graph.
    void SetGraphStyle(int style) { SetAndRedraw(m_graphStyle, style); }
    void SetAntiAlias(bool antiAlias) { SetAndRedraw(m_antiAlias, antiAlias); }
    // Samples per pixel of a continuous x axis.
    void SetSampleRate(float rate) { SetAndRedraw(m_sampleRate, rate); }
    const Graphics::CColor& GetColor() const { return m_color; }
    int GetPenStyle() const { return m_penStyle; }
    int GetGraphStyle() const { return m_graphStyle; }
    bool GetAntiAlias() const { return m_antiAlias; }
    float GetSampleRate() const { return m_sampleRate; }

    // The pixels the whole zoomed range would need beyond the area: (zoom - 1) x width or height.
    float GetXExtraPixels() const;
    float GetYExtraPixels() const;
    // Notified when the extra pixels may have changed: on a zoom change and on a size change.
    Core::IEventProvider& GetExtraPixelsChangedEvent() { return m_extraPixelsChangedEvent; }

private:
    struct SSampling;

    bool ComputeSampling(SSampling& sampling) const;
    template <class TPoint>
    void DrawCurve(Graphics::IDrawSurface& surface, const SSampling& sampling) const;
    void DrawFloatBars(Graphics::IDrawSurface& surface, const SSampling& sampling) const;
    void DrawIntegerHorizontalBars(Graphics::IDrawSurface& surface, const SSampling& sampling) const;
    void DrawIntegerVerticalBars(Graphics::IDrawSurface& surface, const SSampling& sampling) const;
    // The curve's value at x position p as a position of the value axis, limited for an axis of `extent`.
    float ValueAt(float position, int extent) const;
    // The baseline of the bars: the position of the y description's default, limited the same way.
    float BaselineAt(int extent) const;
    void OnViewerChanged() { RequestRedraw(); }
    void OnExtraPixelsChanged() { m_extraPixelsChangedEvent.Notify(); }

    Controls::ICurveViewer& m_viewer;
    Graphics::CColor m_color;
    int m_penStyle = 0;
    int m_graphStyle = kCurve;
    Core::CEventProvider m_extraPixelsChangedEvent;
    float m_sampleRate = 1.0f;
    bool m_antiAlias = false;
    Core::TCommand<CCurveGraphics> m_extraPixelsCommand{*this, &CCurveGraphics::OnExtraPixelsChanged};
    Core::TCommand<CCurveGraphics> m_redrawCommand{*this, &CCurveGraphics::OnViewerChanged};
};

} // namespace Zindel::DataModel::GUIWidgets
