// The custom widget's view creation.
#include "gui/CCustomWidget.h"

namespace Zindel::GUI
{

bool CCustomWidget::CreateNativeView(IWidget& parent)
{
    return CreateNativeViewInWidget(parent);
}

} // namespace Zindel::GUI
