// The image linear meter: a read-only parameter shown as a filled bar with an optional thumb.
#pragma once

#include "datamodel/controls/CParamViewer.h"
#include "gui/CLightWidget.h"
#include "skin/widgets/CInactiveWidgetState.h"
#include "skin/widgets/TGUISkinParamLinearMeterGraphics.h"

namespace Zindel::DataModel::GUIWidgets
{

// Disabled widgets show the inactive images; focus and the pointer change nothing.
class CGUIImageParamLinearMeterGraphics
    : public TGUISkinParamLinearMeterGraphics<InactiveWidget::EStateValue, InactiveWidget::kStateCount,
                                              GUI::IWidgetBase::EWidgetState>
{
public:
    CGUIImageParamLinearMeterGraphics(Controls::IParamViewer& viewer,
                                      Core::TIConstValue<GUI::IWidgetBase::EWidgetState>& state);

    InactiveWidget::EStateValue GetImageIndex(GUI::IWidgetBase::EWidgetState state) const override
    {
        return state == GUI::IWidgetBase::kDisabled ? InactiveWidget::Inactive : InactiveWidget::Normal;
    }
};

// Takes no input of its own and ignores the mouse until told otherwise. The parameter is not owned.
// GUI thread only.
class CGUIImageParamLinearMeter : public GUI::CLightWidget
{
public:
    explicit CGUIImageParamLinearMeter(Controls::IConstCaptureParam& param);
    CGUIImageParamLinearMeter(const CGUIImageParamLinearMeter&) = delete;
    CGUIImageParamLinearMeter& operator=(const CGUIImageParamLinearMeter&) = delete;
    ~CGUIImageParamLinearMeter() override;

    CGUIImageParamLinearMeterGraphics& GetGraphics() override { return m_graphics; }
    using GUI::CLightWidget::GetGraphics;
    Controls::CParamViewer& GetParamViewer() { return m_viewer; }

private:
    Controls::CParamViewer m_viewer;
    CGUIImageParamLinearMeterGraphics m_graphics{m_viewer, GetState()};
};

} // namespace Zindel::DataModel::GUIWidgets
