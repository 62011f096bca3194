// A native text box that shows a string of the model and writes what the user types.
#pragma once

#include "datamodel/controls/CStringControl.h"
#include "skin/widgets/TGUISysTextControls.h"

namespace Zindel::DataModel::GUIWidgets
{

// Every keystroke writes the whole text until the flag is turned off; a change of the string shows at
// once while the box is not being edited.
class CGUISysStringEditBox : public TGUISysTextEditBox<Controls::CStringControl, Controls::ICaptureString>
{
public:
    explicit CGUISysStringEditBox(Controls::ICaptureString& string);
    ~CGUISysStringEditBox() override;
};

} // namespace Zindel::DataModel::GUIWidgets
