// A native tooltip whose text is a string of the model at the moment the tooltip shows.
#pragma once

#include "datamodel/controls/CStringViewer.h"
#include "skin/widgets/TGUISysTextControls.h"

namespace Zindel::DataModel::GUIWidgets
{

class CGUISysStringTooltip : public TGUISysTooltip<Controls::CStringViewer, Controls::IConstCaptureString>
{
public:
    CGUISysStringTooltip(Controls::IConstCaptureString& string, bool balloon);
    ~CGUISysStringTooltip() override;
};

} // namespace Zindel::DataModel::GUIWidgets
