// The grid widget over two parameter descriptions, and the grid widget that matches a curve graph.
#pragma once

#include "datamodel/controls/CCurveViewer.h"
#include "datamodel/controls/CParamViewerConfig.h"
#include "gui/CLightWidget.h"
#include "skin/widgets/CGridGraphics.h"

namespace Zindel::DataModel::GUIWidgets
{

// The axes are configurations of its own over the two descriptions, which must outlive the widget. Takes
// no input: clicks reach whatever lies beneath it.
class CGUIGrid : public GUI::CLightWidget
{
public:
    CGUIGrid(const Objects::IConstParamInfo& xInfo, const Objects::IConstParamInfo& yInfo);
    CGUIGrid(const CGUIGrid&) = delete;
    CGUIGrid& operator=(const CGUIGrid&) = delete;
    ~CGUIGrid() override;

    CGridGraphics& GetGraphics() override { return m_drawer; }
    using GUI::CLightWidget::GetGraphics;
    Controls::CParamViewerConfig& GetXConfig() { return m_xConfig; }
    Controls::CParamViewerConfig& GetYConfig() { return m_yConfig; }

private:
    // Declared before the drawer, which follows them until it goes.
    Controls::CParamViewerConfig m_xConfig;
    Controls::CParamViewerConfig m_yConfig;
    CGridGraphics m_drawer{m_xConfig, m_yConfig};
};

// The axes are those of a curve viewer of its own over the curve, so that the grid follows the zoom and
// positions that the element gives a curve graph over the same curve. The curve must outlive the widget
// or be replaced through the viewer's Connect first. Takes no input.
class CGUICurveGridViewer : public GUI::CLightWidget
{
public:
    explicit CGUICurveGridViewer(Objects::IConstCaptureCurve& curve);
    CGUICurveGridViewer(const CGUICurveGridViewer&) = delete;
    CGUICurveGridViewer& operator=(const CGUICurveGridViewer&) = delete;
    ~CGUICurveGridViewer() override;

    CGridGraphics& GetGraphics() override { return m_drawer; }
    using GUI::CLightWidget::GetGraphics;
    Controls::CCurveViewer& GetCurveViewer() { return m_viewer; }

private:
    Controls::CCurveViewer m_viewer;
    CGridGraphics m_drawer{m_viewer.GetXConfig(), m_viewer.GetYConfig()};
};

} // namespace Zindel::DataModel::GUIWidgets
