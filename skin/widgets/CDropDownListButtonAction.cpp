// The menu button's action: building, showing and answering the menu of a parameter's positions.
#include "skin/widgets/CDropDownListButtonAction.h"

#include "datamodel/actions/CAction.h"
#include "gui/ILightWidget.h"
#include "gui/osx/CMenu.h"
#include "gui/osx/OSXGUIUtils.h"

namespace Zindel::DataModel::GUIWidgets
{

namespace
{

// The index of the position nearest to p among last + 1 positions; the product in float, the sum in
// double. A position that is not a number (a parameter of an empty range) or lies outside 0 to 1 checks
// the first or the last item rather than none.
int NearestIndex(float position, float last)
{
    const double index = static_cast<double>(position * last) + 0.5;
    if (!(index >= 0.0))
    {
        return 0;
    }
    return index >= static_cast<double>(last) ? static_cast<int>(last) : static_cast<int>(index);
}

} // namespace

CDropDownListButtonAction::CDropDownListButtonAction(GUI::ILightWidget* widget,
                                                     Controls::ICaptureParam& param)
    : m_widget(widget), m_control(param)
{
}

CDropDownListButtonAction::~CDropDownListButtonAction()
{
    *m_alive = false;
}

int CDropDownListButtonAction::ShowMenu(GUI::CPopupMenu& menu, GUI::IWidget& host,
                                        const Core::C2DPoint& screenPoint)
{
    return menu.Popup(&host, screenPoint);
}

bool CDropDownListButtonAction::FillMenu(GUI::CPopupMenu& menu, int count)
{
    if (count <= 0 || count > kMaxItems)
    {
        return false;
    }
    m_itemParam.GetParamInfo().CopyFrom(m_control.GetControlledParam().GetInfo());
    const float last = static_cast<float>(count - 1);
    for (int i = 0; i < count; ++i)
    {
        const float position = i == 0 ? 0.0f : static_cast<float>(i) / last;
        m_itemParam.SetValue(m_control.PositionToValue(position));
        auto item = std::make_unique<Objects::CAction>(nullptr, 0);
        item->GetActionInfo().SetName(m_textViewer.GetValue());
        menu.AddActionItem(item.release(), 1);
    }
    menu.SetItemChecked(NearestIndex(m_control.GetPosition(), last), true);
    return true;
}

void CDropDownListButtonAction::Execute()
{
    GUI::IWidget* host = m_widget != nullptr ? m_widget->GetHostWidget() : nullptr;
    if (host == nullptr)
    {
        return;
    }
    GUI::CPopupMenu menu;
    const int count = m_control.GetStepsCount();
    if (!FillMenu(menu, count))
    {
        return;
    }
    m_control.BeginCapture();
    Core::C2DPoint point = m_widget->GetWindowPosition();
    point.x += m_widget->GetSize().width;
    GUI::OSXGUIUtils::WidgetToScreen(host, point);

    const std::shared_ptr<bool> alive = m_alive;
    const int chosen = ShowMenu(menu, *host, point);
    if (!*alive)
    {
        // The control ended the gesture as it went.
        return;
    }
    if (chosen >= 0)
    {
        m_control.SetPosition(count > 1 ? static_cast<float>(chosen) / static_cast<float>(count - 1) : 0.0f);
    }
    m_control.EndCapture();
}

} // namespace Zindel::DataModel::GUIWidgets
