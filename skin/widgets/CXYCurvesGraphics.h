// The XY curves graph: a drawer that plots two curves x(t) and y(t) against each other, and the light widget
// that shows it.
#pragma once

#include "core/events/CEventProvider.h"
#include "core/events/TCommand.h"
#include "core/geometry/C2DFloatPoint.h"
#include "core/geometry/C2DPoint.h"
#include "core/graphics/CColor.h"
#include "datamodel/controls/CCurveViewer.h"
#include "graphics/C2DGraphicsBase.h"
#include "gui/CLightWidget.h"

#include <vector>

namespace Zindel::DataModel::GUIWidgets
{

// Samples both curves at the same t over [0, 1]; the horizontal pixel follows the value axis of x(t) and the
// vertical one the value axis of y(t). Neither viewer is owned; both must outlive the drawer.
class CXYCurvesGraphics : public Graphics::C2DGraphicsBase
{
public:
    enum EGraphStyle
    {
        kDots = 0,
        kCurve = 1
    };

    CXYCurvesGraphics(Controls::ICurveViewer& xViewer, Controls::ICurveViewer& yViewer);
    ~CXYCurvesGraphics() override;

    // Nothing below two positions, on an empty area or beyond the bounded point count. A NaN sample is left
    // out (a curve is broken there); an infinite one lies just beyond the edge.
    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) override;
    bool HitTest(const Core::C2DPoint&) override { return true; }
    bool IsTransparent() const override { return true; }

    // Each asks for a redraw only when the value changes.
    void SetColor(const Graphics::CColor& color);
    void SetPenStyle(int style);
    void SetGraphStyle(int style);
    void SetAntiAlias(bool antiAlias);
    void SetPositionsCount(int count);

    int GetGraphStyle() const { return m_graphStyle; }
    int GetPositionsCount() const { return m_positionsCount; }
    bool GetAntiAlias() const { return m_antiAlias; }
    // The pixels the whole zoomed value range of x(t) (y(t)) would need beyond the visible width (height).
    float GetXExtraPixels() const;
    float GetYExtraPixels() const;
    Core::IEventProvider& GetExtraPixelsChangedEvent() { return m_extraPixelsChangedEvent; }

private:
    template <class TPoint>
    void DrawSamples(Graphics::IDrawSurface& surface, std::vector<TPoint>& points, int count);
    void NotifyExtraPixels() { m_extraPixelsChangedEvent.Notify(); }

    Controls::ICurveViewer& m_xViewer;
    Controls::ICurveViewer& m_yViewer;
    Graphics::CColor m_color;
    int m_penStyle = 0;
    int m_graphStyle = kDots;
    Core::CEventProvider m_extraPixelsChangedEvent;
    bool m_antiAlias = false;
    int m_positionsCount = 1024;
    // Kept between drawings, so drawing again at the same count allocates nothing.
    std::vector<Core::C2DPoint> m_points;
    std::vector<Core::C2DFloatPoint> m_floatPoints;
    Core::TCommand<CXYCurvesGraphics> m_extraPixelsCommand{*this, &CXYCurvesGraphics::NotifyExtraPixels};
    Core::TConstCommand<CXYCurvesGraphics> m_redrawCommand{*this, &CXYCurvesGraphics::RequestRedraw};
};

// The skin's XY curves graph: a viewer of x(t), one of y(t) and the drawer over the two.
class CXYCurvesViewer : public GUI::CLightWidget
{
public:
    // Either curve may be null (a viewer without a curve maps every position to 0).
    CXYCurvesViewer(Objects::IConstCaptureCurve* xCurve, Objects::IConstCaptureCurve* yCurve);
    ~CXYCurvesViewer() override;

    CXYCurvesGraphics& GetGraphics() override { return m_graphics; }
    using CLightWidget::GetGraphics;
    Controls::CCurveViewer& GetXViewer() { return m_xViewer; }
    Controls::CCurveViewer& GetYViewer() { return m_yViewer; }

private:
    Controls::CCurveViewer m_xViewer;
    Controls::CCurveViewer m_yViewer;
    CXYCurvesGraphics m_graphics;
};

} // namespace Zindel::DataModel::GUIWidgets
