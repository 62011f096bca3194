// The parameter text box: a text box over a parameter text control that writes when editing ends.
#include "skin/widgets/CGUISysParamTextEditBox.h"

namespace Zindel::DataModel::GUIWidgets
{

CGUISysParamTextEditBox::CGUISysParamTextEditBox(Controls::ICaptureParam& param)
    : TGUISysTextEditBox(param, false)
{
}

CGUISysParamTextEditBox::~CGUISysParamTextEditBox() = default;

} // namespace Zindel::DataModel::GUIWidgets
