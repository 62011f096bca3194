// The native text box and tooltip over a text object of the data model that they hold and build first.
#pragma once

#include "core/ownership/TRefHolder.h"
#include "gui/osx/CTextEditBoxBase.h"
#include "gui/osx/CTooltipBase.h"

namespace Zindel::DataModel::GUIWidgets
{

// The held control (a text value over the edited object) is built before the box and goes after it, so
// the box never sees a dead text. The object is not owned and must outlive the box or be replaced
// through GetControl().Connect first. GUI thread only.
template <class TControl, class TObject>
class TGUISysTextEditBox : public Core::TRefHolder<TControl, 0>, public GUI::Widgets::CTextEditBoxBase
{
public:
    // With change on type, every keystroke writes the whole text; without, the text is written when the
    // edit ends.
    TGUISysTextEditBox(TObject& object, bool changeOnType)
        : Core::TRefHolder<TControl, 0>(object), CTextEditBoxBase(this->GetHeld())
    {
        SetChangeOnType(changeOnType);
    }
    ~TGUISysTextEditBox() override = default;

    TControl& GetControl() { return this->GetHeld(); }
};

// The held viewer is built before the tooltip and goes after it. The object is not owned and must
// outlive the tooltip or be replaced through GetViewer().Connect first. GUI thread only.
template <class TViewer, class TObject>
class TGUISysTooltip : public Core::TRefHolder<TViewer, 0>, public GUI::Widgets::CTooltipBase
{
public:
    // The balloon flag is kept by the tooltip base and changes nothing.
    TGUISysTooltip(TObject& object, bool balloon)
        : Core::TRefHolder<TViewer, 0>(object), CTooltipBase(this->GetHeld(), balloon)
    {
    }
    ~TGUISysTooltip() override = default;

    TViewer& GetViewer() { return this->GetHeld(); }
};

} // namespace Zindel::DataModel::GUIWidgets
