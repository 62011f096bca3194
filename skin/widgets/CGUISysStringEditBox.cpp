// The string text box: a text box over a string control that writes at every keystroke.
#include "skin/widgets/CGUISysStringEditBox.h"

namespace Zindel::DataModel::GUIWidgets
{

CGUISysStringEditBox::CGUISysStringEditBox(Controls::ICaptureString& string)
    : TGUISysTextEditBox(string, true)
{
}

CGUISysStringEditBox::~CGUISysStringEditBox() = default;

} // namespace Zindel::DataModel::GUIWidgets
