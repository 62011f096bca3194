// Tests of the pushable widget state: the value it derives from the widget's own state and the pushed flag.
#include "skin/widgets/CPushableWidgetState.h"

#include "support/EventLog.h"
#include "support/FakeLightHost.h"
#include "support/MouseEventAt.h"

#include "graphics/CColorDrawer.h"
#include "gui/CGraphicsLightWidget.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Zindel;
using namespace ZindelTesting;
using DataModel::GUIWidgets::CPushableWidgetState;
using EPushState = DataModel::GUIWidgets::PushableWidget::EStateValue;

namespace
{

// A 20 x 20 widget, so the enter point (5, 5) lies on it.
class CTestWidget : public GUI::LightWidgets::CGraphicsLightWidget
{
public:
    CTestWidget() : CGraphicsLightWidget(new Graphics::CColorDrawer(Graphics::CColor(0, 0, 0), true), 1)
    {
        SetSize(Core::C2DSize(20, 20));
    }
};

// A hosted widget whose enabled flag, pointer and focus change through the widget's own input paths.
class PushableWidgetState : public ::testing::Test
{
protected:
    // Hosting connects the widget to the manager, through which the tests change focus.
    PushableWidgetState() { widget.SetHost(&host, &manager); }
    // The state goes before the focus is cleared, so that change reaches nothing; clearing focus
    // leaves the manager without a pointer to widget, which is destroyed before manager.
    ~PushableWidgetState() override
    {
        state.reset();
        manager.SetFocus(nullptr);
    }

    // Pointer changes go through the widget's input mouse target, the same path real input takes.
    void SetMouseOver(bool over)
    {
        if (over)
        {
            widget.GetInputMouseTarget().OnMouseEnter(CMouseEventAt(Core::C2DPoint(5, 5)));
        }
        else
        {
            widget.GetInputMouseTarget().OnMouseLeave(CPlainEvent());
        }
    }
    void SetFocus(bool focus) { manager.SetFocus(focus ? &widget : nullptr); }

    CFakeLightHost host;
    CFakeInputManager manager;
    CTestWidget widget;
    // Created after widget, so it reads the widget's state at once; held by pointer so a test can
    // destroy it early.
    std::unique_ptr<CPushableWidgetState> state = std::make_unique<CPushableWidgetState>(widget);
};

struct SCase
{
    bool enabled;
    bool pushed;
    bool mouseOver;
    bool focus;
    EPushState expected;
};

TEST_F(PushableWidgetState, DisabledWinsOverPushedWhichWinsOverHoverWhichWinsOverFocus)
{
    // Priority runs disabled, pushed, hover, focus: a disabled widget that is pushed, hovered and
    // focused still reads Disabled.
    const SCase cases[] = {
        {true, false, false, false, EPushState::Normal},    {false, true, true, true, EPushState::Disabled},
        {false, false, false, false, EPushState::Disabled}, {true, true, true, false, EPushState::Pushed},
        {true, true, false, true, EPushState::Pushed},      {true, false, true, true, EPushState::Hover},
        {true, false, true, false, EPushState::Hover},      {true, false, false, true, EPushState::Focus},
    };
    for (const SCase& c : cases)
    {
        // From the normal state each time, so that every case reaches its value through changes.
        state->SetPushed(false);
        widget.SetEnabled(true);
        SetMouseOver(false);
        SetFocus(false);
        ASSERT_EQ(EPushState::Normal, state->GetValue());

        // Enabled is set last, so each disabled case reaches Disabled from an already pushed,
        // hovered or focused state.
        SetFocus(c.focus);
        SetMouseOver(c.mouseOver);
        state->SetPushed(c.pushed);
        widget.SetEnabled(c.enabled);
        EXPECT_EQ(c.expected, state->GetValue()) << "enabled " << c.enabled << " pushed " << c.pushed
                                                 << " over " << c.mouseOver << " focus " << c.focus;
    }
}

TEST_F(PushableWidgetState, ListenersHearOnlyRealChanges)
{
    CEventLog log;
    log.Watch(state->GetValueChangedEvent(), 'S');
    // Setting the flag that is already held sends no change.
    state->SetPushed(false);
    EXPECT_EQ("", log.Take()) << "the same flag again";

    state->SetPushed(true);
    EXPECT_EQ("S", log.Take());
    // While pushed the value stays Pushed whatever the pointer and focus do, so no change is sent.
    SetMouseOver(true);
    SetFocus(true);
    EXPECT_EQ("", log.Take()) << "a held widget stays pushed whatever the pointer and focus do";
    state->SetPushed(true);
    EXPECT_EQ("", log.Take());

    // Releasing gives Hover, as the pointer is over and focus is held; leaving then falls to
    // Focus, making two changes.
    state->SetPushed(false);
    EXPECT_EQ(EPushState::Hover, state->GetValue());
    SetMouseOver(false);
    EXPECT_EQ(EPushState::Focus, state->GetValue());
    EXPECT_EQ("SS", log.Take());
}

TEST_F(PushableWidgetState, StartsFromTheWidgetsStateAndStopsFollowingItWhenDestroyed)
{
    widget.SetEnabled(false);
    // Made while the widget is disabled, second reads Disabled at once.
    CPushableWidgetState second(widget);
    EXPECT_EQ(EPushState::Disabled, second.GetValue());

    state.reset();
    widget.SetEnabled(true); // would reach the destroyed state if it were still connected
    EXPECT_EQ(EPushState::Normal, second.GetValue());
}

} // namespace
