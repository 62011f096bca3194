// A native text box that shows a parameter as text and writes the typed text back when editing ends.
#pragma once

#include "datamodel/controls/CParamTextControl.h"
#include "skin/widgets/TGUISysTextControls.h"

namespace Zindel::DataModel::GUIWidgets
{

// Typed text that does not start with a number changes nothing, and the box shows the parameter again.
class CGUISysParamTextEditBox
    : public TGUISysTextEditBox<Controls::CParamTextControl, Controls::ICaptureParam>
{
public:
    explicit CGUISysParamTextEditBox(Controls::ICaptureParam& param);
    ~CGUISysParamTextEditBox() override;

    // Widens the box so that the texts of the range's ends, as the box makes them now, show whole.
    void FitWidthToRange();
};

} // namespace Zindel::DataModel::GUIWidgets
