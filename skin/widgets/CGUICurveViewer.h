// The curve graph widget: a curve viewer over a curve capture object and the drawer that shows it.
#pragma once

#include "datamodel/controls/CCurveViewer.h"
#include "gui/CLightWidget.h"
#include "skin/widgets/CCurveGraphics.h"

namespace Zindel::DataModel::GUIWidgets
{

// Takes no input: clicks reach whatever lies beneath it. Redraws on every change of the curve, of either
// axis configuration and of the orientation. The curve must outlive the widget or be replaced through
// the viewer's Connect first.
class CGUICurveViewer : public GUI::CLightWidget
{
public:
    explicit CGUICurveViewer(Objects::IConstCaptureCurve& curve);
    CGUICurveViewer(const CGUICurveViewer&) = delete;
    CGUICurveViewer& operator=(const CGUICurveViewer&) = delete;
    ~CGUICurveViewer() override;

    CCurveGraphics& GetGraphics() override { return m_drawer; }
    using GUI::CLightWidget::GetGraphics;
    Controls::CCurveViewer& GetCurveViewer() { return m_viewer; }

private:
    // Declared before the drawer, which follows it until it goes.
    Controls::CCurveViewer m_viewer;
    CCurveGraphics m_drawer{m_viewer};
};

} // namespace Zindel::DataModel::GUIWidgets
