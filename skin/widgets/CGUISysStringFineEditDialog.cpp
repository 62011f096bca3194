// The string fine edit dialog: a box over the edited string, writing at every keystroke.
#include "skin/widgets/CGUISysStringFineEditDialog.h"

#include "datamodel/objects/IConstStringInfo.h"

namespace Zindel::DataModel::GUIWidgets
{

CGUISysStringFineEditDialog::CGUISysStringFineEditDialog(Controls::ICaptureString& string)
    : m_valueBox(string), m_string(string)
{
}

CGUISysStringFineEditDialog::~CGUISysStringFineEditDialog()
{
    CloseForDestruction();
}

void CGUISysStringFineEditDialog::BeginEdit()
{
    m_string.BeginCapture();
}

void CGUISysStringFineEditDialog::EndEdit()
{
    m_string.EndCapture();
}

const char* CGUISysStringFineEditDialog::GetEditedName() const
{
    return m_string.GetInfo().GetName();
}

} // namespace Zindel::DataModel::GUIWidgets
