// A native tooltip whose text is a parameter's text at the moment the tooltip shows.
#pragma once

#include "core/ownership/TRefHolder.h"
#include "datamodel/controls/CParamTextViewer.h"
#include "gui/osx/CTooltipBase.h"

namespace Zindel::DataModel::GUIWidgets
{

// The held text viewer is built before the tooltip and goes after it. The parameter is not owned and
// must outlive the tooltip or be replaced through GetViewer().Connect first. GUI thread only.
class CGUISysParamTooltip : public Core::TRefHolder<Controls::CParamTextViewer, 0>,
                            public GUI::Widgets::CTooltipBase
{
public:
    // The balloon flag is kept by the tooltip base and changes nothing.
    CGUISysParamTooltip(Controls::IConstCaptureParam& param, bool balloon);
    ~CGUISysParamTooltip() override;

    Controls::CParamTextViewer& GetViewer() { return GetHeld(); }
};

} // namespace Zindel::DataModel::GUIWidgets
