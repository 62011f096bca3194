// A small panel in which the user edits a string of the model, every keystroke written at once.
#pragma once

#include "skin/widgets/CGUISysFineEditDialogBase.h"
#include "skin/widgets/CGUISysStringEditBox.h"

namespace Zindel::DataModel::GUIWidgets
{

// The panel is titled with the string description's name and holds the box alone; the gesture on the
// string spans from the panel's creation to its destruction. The string is not owned and must outlive
// the dialog. GUI thread only.
class CGUISysStringFineEditDialog : public CGUISysFineEditDialogBase
{
public:
    explicit CGUISysStringFineEditDialog(Controls::ICaptureString& string);
    // Closes an open panel first, so the gesture ends.
    ~CGUISysStringFineEditDialog() override;

    CGUISysStringEditBox& GetValueBox() override { return m_valueBox; }

protected:
    void BeginEdit() override;
    void EndEdit() override;
    const char* GetEditedName() const override;

private:
    CGUISysStringEditBox m_valueBox;
    Controls::ICaptureString& m_string;
};

} // namespace Zindel::DataModel::GUIWidgets
