// Tests of the pushable widget state: the value it derives from the widget's own state and the pushed flag.
#include "skin/widgets/CPushableWidgetState.h"

#include "graphics/CColorDrawer.h"
#include "gui/CGraphicsLightWidget.h"

#include <gtest/gtest.h>

using namespace Zindel;
using DataModel::GUIWidgets::CPushableWidgetState;
namespace PushableWidget = DataModel::GUIWidgets::PushableWidget;

namespace
{

class CTestWidget : public GUI::LightWidgets::CGraphicsLightWidget
{
public:
    CTestWidget() : CGraphicsLightWidget(new Graphics::CColorDrawer(Graphics::CColor(0, 0, 0), true), 1) {}
};

TEST(PushableWidgetState, ADisabledWidgetShowsDisabledEvenWhileHeld)
{
    CTestWidget widget;
    CPushableWidgetState state(widget);
    EXPECT_EQ(PushableWidget::Normal, state.GetValue());
    state.SetPushed(true);
    EXPECT_EQ(PushableWidget::Pushed, state.GetValue());
    widget.SetEnabled(false);
    EXPECT_EQ(PushableWidget::Disabled, state.GetValue());
    widget.SetEnabled(true);
    EXPECT_EQ(PushableWidget::Pushed, state.GetValue());
}

} // namespace
