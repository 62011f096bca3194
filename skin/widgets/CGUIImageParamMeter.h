// The image meter: a read-only parameter shown as one frame of a film strip, with a disabled look.
#pragma once

#include "datamodel/controls/CParamViewer.h"
#include "gui/CLightWidget.h"
#include "skin/widgets/CInactiveWidgetState.h"
#include "skin/widgets/TParamFilmStripGraphics.h"

namespace Zindel::DataModel::GUIWidgets
{

// The film-strip drawer of meters: a plain strip and an inactive one.
class CGUIImageParamMeterGraphics
    : public TParamFilmStripGraphics<InactiveWidget::EStateValue, InactiveWidget::kStateCount>
{
public:
    using TParamFilmStripGraphics::TParamFilmStripGraphics;
};

// Takes no input of its own and ignores the mouse until told otherwise. The parameter is not owned.
// GUI thread only.
class CGUIImageParamMeter : public GUI::CLightWidget
{
public:
    explicit CGUIImageParamMeter(Controls::IConstCaptureParam& param);
    CGUIImageParamMeter(const CGUIImageParamMeter&) = delete;
    CGUIImageParamMeter& operator=(const CGUIImageParamMeter&) = delete;
    ~CGUIImageParamMeter() override;

    CGUIImageParamMeterGraphics& GetGraphics() override { return m_graphics; }
    using GUI::CLightWidget::GetGraphics;
    Controls::CParamViewer& GetParamViewer() { return m_viewer; }
    CInactiveWidgetState& GetInactiveState() { return m_state; }

private:
    Controls::CParamViewer m_viewer;
    CInactiveWidgetState m_state{*this};
    CGUIImageParamMeterGraphics m_graphics{m_viewer, m_state};
};

} // namespace Zindel::DataModel::GUIWidgets
