// The isolation widget's view creation, in a toolkit widget or in a host's raw view.
#include "gui/CIsolationWidget.h"

namespace Zindel::GUI
{

bool CIsolationWidget::CreateNativeView(IWidget& parent)
{
    return CreateNativeViewInWidget(parent);
}

bool CIsolationWidget::CreateInSystemView(void* hostView)
{
    return CreateNativeViewInView(hostView);
}

} // namespace Zindel::GUI
