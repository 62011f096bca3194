// A native text box that shows a parameter as text and writes the typed text back when editing ends.
#pragma once

#include "core/ownership/TRefHolder.h"
#include "datamodel/controls/CParamTextControl.h"
#include "gui/osx/CTextEditBoxBase.h"

namespace Zindel::DataModel::GUIWidgets
{

// The held text control is built before the box and goes after it, so the box never sees a dead text.
// Typed text that does not start with a number changes nothing, and the box shows the parameter again.
// The parameter is not owned and must outlive the box or be replaced through GetControl().Connect first.
// GUI thread only.
class CGUISysParamTextEditBox : public Core::TRefHolder<Controls::CParamTextControl, 0>,
                                public GUI::Widgets::CTextEditBoxBase
{
public:
    explicit CGUISysParamTextEditBox(Controls::ICaptureParam& param);
    ~CGUISysParamTextEditBox() override;

    Controls::CParamTextControl& GetControl() { return GetHeld(); }
};

} // namespace Zindel::DataModel::GUIWidgets
