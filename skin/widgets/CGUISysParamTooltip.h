// A native tooltip whose text is a parameter's text at the moment the tooltip shows.
#pragma once

#include "datamodel/controls/CParamTextViewer.h"
#include "skin/widgets/TGUISysTextControls.h"

namespace Zindel::DataModel::GUIWidgets
{

class CGUISysParamTooltip : public TGUISysTooltip<Controls::CParamTextViewer, Controls::IConstCaptureParam>
{
public:
    CGUISysParamTooltip(Controls::IConstCaptureParam& param, bool balloon);
    ~CGUISysParamTooltip() override;
};

} // namespace Zindel::DataModel::GUIWidgets
