// The parameter text box: a text box over a parameter text control that writes when editing ends.
#include "skin/widgets/CGUISysParamTextEditBox.h"

#include "datamodel/objects/IConstParamInfo.h"

#include <memory>

namespace Zindel::DataModel::GUIWidgets
{

CGUISysParamTextEditBox::CGUISysParamTextEditBox(Controls::ICaptureParam& param)
    : TGUISysTextEditBox(param, false)
{
}

CGUISysParamTextEditBox::~CGUISysParamTextEditBox() = default;

void CGUISysParamTextEditBox::FitWidthToRange()
{
    Controls::CParamTextControl& control = GetControl();
    const Objects::IConstParamInfo& info = control.GetControlledParam().GetInfo();
    for (const float value : {info.GetMin(), info.GetMax()})
    {
        char* text = nullptr;
        control.GetTextMaker().ToText(&text, value);
        const std::unique_ptr<char[]> owned(text);
        WidenToShow(text);
    }
}

} // namespace Zindel::DataModel::GUIWidgets
