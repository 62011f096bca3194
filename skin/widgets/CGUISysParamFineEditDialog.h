// A small panel in which the user types an exact value for a parameter, with the parameter's unit beside.
#pragma once

#include "core/events/TCommand.h"
#include "datamodel/controls/IParamControl.h"
#include "gui/CLightWidgetAdapter.h"
#include "skin/widgets/CGUIParamTextWidget.h"
#include "skin/widgets/CGUISysFineEditDialogBase.h"
#include "skin/widgets/CGUISysParamTextEditBox.h"

namespace Zindel::DataModel::GUIWidgets
{

// The panel is titled with the parameter's name; the box shows the bare value ("%f" for a real
// parameter, the description's whole-number format otherwise) and writes what was typed when the edit
// ends, inside the gesture that the dialog holds on the control from the panel's creation to its
// destruction. Connecting the control to another parameter moves the box and the unit to it. The control
// is not owned and must outlive the dialog. GUI thread only.
class CGUISysParamFineEditDialog : public CGUISysFineEditDialogBase
{
public:
    explicit CGUISysParamFineEditDialog(Controls::IParamControl& control);
    // Closes an open panel first, so the gesture ends.
    ~CGUISysParamFineEditDialog() override;

    CGUISysParamTextEditBox& GetValueBox() override { return m_valueBox; }
    CGUIParamTextWidget& GetUnitLabel() { return m_unitLabel; }

protected:
    void BeginEdit() override;
    void EndEdit() override;
    const char* GetEditedName() const override;
    void PrepareContent() override;
    void OnValueBoxCreated() override;
    GUI::IWidget* CreateBesideValueBox(GUI::IWidget& content) override;

private:
    void Rebind();

    CGUISysParamTextEditBox m_valueBox;
    CGUIParamTextWidget m_unitLabel;
    // Hosts the label without owning it.
    GUI::CLightWidgetAdapter m_labelHost;
    Core::TCommand<CGUISysParamFineEditDialog> m_rebindCommand;
    Controls::IParamControl* m_control;
};

} // namespace Zindel::DataModel::GUIWidgets
