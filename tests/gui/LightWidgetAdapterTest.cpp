// Tests of the light-widget adapter as a native widget: its view in a window, the root's size, enabled state
// and cursor, events posted to the window, and what a surviving root keeps when the adapter goes.
#include "gui/CLightWidgetAdapter.h"

#include "support/FakeLightHost.h"
#include "support/MouseEventAt.h"

#include "gui/CCursor.h"
#include "gui/CGraphicsLightWidget.h"
#include "gui/CResourcesManager.h"
#include "platform/AppKit/AppKit.h"
#include "platform/AppKit/ZindelAppKitHooks.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Zindel;
using namespace ZindelTesting;
using Core::C2DPoint;
using Core::C2DSize;
using GUI::CLightWidgetAdapter;
using GUI::LightWidgets::CGraphicsLightWidget;

namespace
{

const Graphics::CColor kGrey(128, 128, 128);

// Returns a raw grey widget; the fixture passes it on to the adapter and never deletes it itself.
CGraphicsLightWidget* MakeWidget(const C2DSize& size)
{
    return new CGraphicsLightWidget(new CCountingDrawer(size, kGrey), 1);
}

// Counts presses and clicks of its widget.
class CCountingMouse : public GUI::CMouseTarget
{
public:
    CCountingMouse() : CMouseTarget(nullptr) {}
    void OnLeftButtonDown(const GUI::IMouseEvent&) override { ++downs; }
    void OnLeftClick(const GUI::IMouseEvent&) override { ++clicks; }
    int downs = 0;
    int clicks = 0;
};

// Sends the mouse events routed to this widget into its counting target, so tests can read presses
// and clicks.
class CCountedWidget : public CGraphicsLightWidget
{
public:
    CCountedWidget() : CGraphicsLightWidget(new CCountingDrawer(C2DSize(30, 30), kGrey), 1) {}
    GUI::IMouseTarget& GetMouseTarget() override { return mouse; }
    CCountingMouse mouse;
};

// An adapter over a 100 x 80 root with one 30 x 30 child at (20, 20), its view in the content view of a
// 200 x 150 window.
class LightWidgetAdapter : public ::testing::Test
{
protected:
    // The child is placed and added before the adapter wraps the root. The adapter here gets 1,
    // whereas the survivor test builds one with 0 over a root that outlives it.
    LightWidgetAdapter()
    {
        child->SetPosition(C2DPoint(20, 20));
        root->AddChild(*child, true);
        adapter = std::make_unique<CLightWidgetAdapter>(root, 1);
    }

    // The host parent and its window are declared first, so they outlive the adapter, which, as
    // the last member, is destroyed first.
    CFakeLightHost parent;
    CHostWindow window{parent};
    CGraphicsLightWidget* root = MakeWidget(C2DSize(100, 80));
    CCountedWidget* child = new CCountedWidget;
    std::unique_ptr<CLightWidgetAdapter> adapter;
};

} // namespace

// Even before any view exists, the adapter reports the root's 100 x 80 size. Creating the view in
// the parent makes the adapter the root's host widget and shows the child.
TEST_F(LightWidgetAdapter, TheViewFollowsTheRootsSizeAndEnabledState)
{
    EXPECT_EQ(C2DSize(100, 80), adapter->GetSize());
    EXPECT_EQ(2, adapter->GetOffscreenMode());
    ASSERT_TRUE(adapter->CreateInWidget(parent));
    EXPECT_EQ(adapter.get(), root->GetHostWidget());
    EXPECT_TRUE(child->IsShown());

    // Size and enabled state pass from the root to the adapter, and enabled state also passes back
    // through the view.
    root->SetSize(C2DSize(120, 90));
    EXPECT_EQ(C2DSize(120, 90), adapter->GetSize());
    root->SetEnabled(false);
    EXPECT_FALSE(adapter->IsEnabled());
    adapter->SetEnabled(true);
    EXPECT_TRUE(root->IsEnabled()) << "through the view's own enable notification";
}

TEST_F(LightWidgetAdapter, HitsAndTheCursorFollowTheLightWidgets)
{
    // (25, 25) lies in the child, which spans 20 to 50 on each axis, while (60, 60) lies only on
    // the root, whose hits are turned off.
    root->SetMouseSensitive(false);
    EXPECT_TRUE(adapter->HitTestPoint(C2DPoint(25, 25)));
    EXPECT_FALSE(adapter->HitTestPoint(C2DPoint(60, 60))) << "only the insensitive root is there";
    EXPECT_EQ(nullptr, adapter->GetCursor()) << "nothing under the pointer";

    std::unique_ptr<GUI::ICursor> hand(GUI::CResourcesManager::CreateSystemCursor(1));
    child->SetCursor(hand.get());
    // Entering at (25, 25) puts the child under the pointer, so the adapter reports the child's
    // cursor until the move to (60, 60) leaves it.
    adapter->GetMouseTarget().OnMouseEnter(CMouseEventAt(C2DPoint(25, 25)));
    ASSERT_NE(nullptr, adapter->GetCursor());
    EXPECT_EQ(child->GetCursor(), adapter->GetCursor());
    adapter->GetMouseTarget().OnMouseMove(CMouseEventAt(C2DPoint(60, 60)));
    EXPECT_EQ(nullptr, adapter->GetCursor()) << "the pointer left the child";

    // Turning off the adapter itself stops hits even on the still sensitive child.
    adapter->SetMouseSensitive(false);
    EXPECT_FALSE(adapter->HitTestPoint(C2DPoint(25, 25)));
}

TEST_F(LightWidgetAdapter, AClickPostedToTheWindowReachesTheLightWidget)
{
    ASSERT_TRUE(adapter->CreateInWidget(parent));
    // post turns a view point, with y measured down from the top left, into a window event: (30,
    // 30) becomes locationInWindow (30, 120).
    const auto post = [&](NSEventType type, double x, double y)
    {
        ZindelAppKitEventFields fields{};
        fields.type = type;
        // Window coordinates have y up; the 80-high view sits at the top of the 150-high content.
        fields.locationInWindow = CGPointMake(x, 150 - y);
        fields.clickCount = 1;
        // The event's window is the one that holds the parent's native view.
        fields.window = ZindelSend<id>(static_cast<id>(parent.GetSystemHandle()), sel_registerName("window"));
        return ZindelAppKitPostEvent(&fields);
    };
    // The press and the release at (30, 30) both fall in the child. It counts one down and one
    // click and takes the focus, and the release leaves no capture behind.
    ASSERT_TRUE(post(NSLeftMouseDown, 30, 30));
    ASSERT_TRUE(post(NSLeftMouseUp, 30, 30));
    EXPECT_EQ(1, child->mouse.downs);
    EXPECT_EQ(1, child->mouse.clicks);
    EXPECT_TRUE(child->HasFocus());
    EXPECT_EQ(nullptr, adapter->GetInputManager().GetCapture());
}

TEST_F(LightWidgetAdapter, ASurvivingRootLosesItsHost)
{
    // This stack root outlives the adapter built over it with 0.
    CGraphicsLightWidget survivor(new CCountingDrawer(C2DSize(10, 10), kGrey), 1);
    {
        CLightWidgetAdapter unowning(&survivor, 0);
        EXPECT_EQ(&unowning, survivor.GetHostWidget());
        survivor.SetFocus(true);
    }
    // Destroying the adapter detaches the root, leaving it with no host, no input manager and no
    // focus. Resizing and invalidating afterwards must still work without a host.
    EXPECT_EQ(nullptr, survivor.GetHostWidget());
    EXPECT_EQ(nullptr, survivor.GetInputManager());
    EXPECT_FALSE(survivor.HasFocus());
    survivor.SetSize(C2DSize(20, 20));
    survivor.Invalidate();
}
