// Tests of the native widget's layout cell over a real view in a window of light widgets: where the view
// lands inside a light-widget container, and how a hidden branch hides and shows it on screen.
#include "gui/CCustomWidget.h"
#include "gui/CGraphicsLightWidget.h"
#include "gui/CLightWidgetAdapter.h"
#include "gui/CWidgetLayoutCell.h"
#include "gui/layout/CGroupLayoutCell.h"
#include "gui/layout/CLayoutOptions.h"

#include "platform/AppKit/AppKit.h"
#include "support/FakeLightHost.h"
#include "support/FakeRoots.h"
#include "support/LiveObjects.h"
#include "support/ObjCMessages.h"
#include "support/WindowHarness.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

using Zindel::Core::C2DPoint;
using Zindel::Core::C2DSize;
using Zindel::GUI::CCustomWidget;
using Zindel::GUI::CLightWidgetAdapter;
using Zindel::GUI::CWidgetLayoutCell;
using Zindel::GUI::LightWidgets::CGraphicsLightWidget;
using Zindel::Layout::CGroupLayoutCell;
using Zindel::Layout::CLayoutOptions;
using Zindel::Layout::kLayoutStack;
using ZindelTesting::CCountingDrawer;
using ZindelTesting::CWindowHarness;

namespace
{

using ZindelTesting::Sel;

constexpr uint32_t kRoot = 0xFF303030u;
constexpr uint32_t kContainer = 0xFF0000C0u;
constexpr uint32_t kWidget = 0xFFFF0000u;

// A native widget of 20 x 10 that paints itself red.
class CRedWidget : public CCustomWidget
{
public:
    CRedWidget() { SetSize(C2DSize(20, 10)); }
    Zindel::Graphics::I2DGraphics* GetGraphics() const override { return &m_drawer; }
    id View() const { return static_cast<id>(GetSystemHandle()); }

private:
    mutable CCountingDrawer m_drawer{C2DSize(20, 10), Zindel::Graphics::CColor(255, 0, 0)};
};

// A 400 x 300 window whose adapter hosts a root with a 200 x 200 container at (30, 40), and a native
// widget made inside the container, which leaves its view in the adapter's.
class NativeWidgetCell : public ::testing::Test
{
protected:
    NativeWidgetCell()
    {
        container->SetPosition(C2DPoint(30, 40));
        root->AddChild(*container, true);
        window.SetSystemHandle(harness.Window());
    }
    ~NativeWidgetCell() override
    {
        widget.DestroySystemObject();
        window.SetContentWidget(nullptr, false);
        adapter.reset();
        window.SetSystemHandle(nullptr);
    }

    void SetUp() override
    {
        ASSERT_TRUE(adapter->CreateInWindow(window));
        ASSERT_TRUE(widget.CreateInLightWidget(*container));
    }

    // The view's top-left corner in the content area, y down.
    NSPoint ViewCorner() const
    {
        const NSRect bounds = ZindelSend<NSRect>(widget.View(), Sel("bounds"));
        const NSRect inWindow =
            ZindelSend<NSRect>(widget.View(), Sel("convertRect:toView:"), bounds, (id)nil);
        return harness.FromBase(NSPoint{inWindow.origin.x, inWindow.origin.y + inWindow.size.height});
    }

    // First, so that it checks after everything else went.
    struct SLiveCheck
    {
        ~SLiveCheck() { EXPECT_EQ(ZindelCFLiveObjectCount(), live) << "every view and window is released"; }
        long live = ZindelTesting::LiveObjectsBaseline();
    } m_liveCheck;
    CWindowHarness harness{NSSize{400, 300}};
    ZindelTesting::CFakeWindow window;
    CGraphicsLightWidget* root = new CGraphicsLightWidget(
        new CCountingDrawer(C2DSize(400, 300), Zindel::Graphics::CColor(48, 48, 48)), 1);
    CGraphicsLightWidget* container = new CGraphicsLightWidget(
        new CCountingDrawer(C2DSize(200, 200), Zindel::Graphics::CColor(0, 0, 192)), 1);
    std::unique_ptr<CLightWidgetAdapter> adapter = std::make_unique<CLightWidgetAdapter>(root, 1);
    CRedWidget widget;
};

} // namespace

TEST_F(NativeWidgetCell, PlacesTheViewFromItsLightWidgetContainer)
{
    CWidgetLayoutCell cell(widget, 0, 0, 0, kLayoutStack);
    cell.SetContainer(container);
    cell.Layout(C2DPoint(5, 5));
    EXPECT_EQ(cell.GetPosition(), C2DPoint(5, 5));
    EXPECT_EQ(widget.GetPosition(), C2DPoint(35, 45));
    const NSPoint corner = ViewCorner();
    EXPECT_EQ(corner.x, 35);
    EXPECT_EQ(corner.y, 45);

    ASSERT_TRUE(harness.RunCycle());
    EXPECT_EQ(harness.Pixel({35, 45}), kWidget);
    EXPECT_EQ(harness.Pixel({54, 54}), kWidget);
    EXPECT_EQ(harness.Pixel({55, 55}), kContainer);
    EXPECT_EQ(harness.Pixel({34, 44}), kContainer);
    EXPECT_EQ(harness.Pixel({29, 39}), kRoot);
}

TEST_F(NativeWidgetCell, AHiddenBranchHidesTheViewAndShowsItAgain)
{
    CGroupLayoutCell branch{0, 0, 0, 0, 0, kLayoutStack};
    CWidgetLayoutCell cell(widget, 0, 0, 0, kLayoutStack);
    cell.SetContainer(container);
    branch.AddChild(&cell, CLayoutOptions(), 0);
    const auto shows = [&](bool shown)
    {
        EXPECT_EQ(widget.IsVisible(), shown);
        EXPECT_EQ(ZindelSend<BOOL>(widget.View(), Sel("isHidden")), shown ? NO : YES);
        EXPECT_TRUE(harness.RunCycle());
        EXPECT_EQ(harness.Pixel({40, 50}), shown ? kWidget : kContainer);
    };

    branch.Layout(C2DPoint(5, 5));
    shows(true);
    branch.SetDisplay(false);
    branch.Layout(C2DPoint(5, 5));
    shows(false);
    EXPECT_TRUE(cell.IsWidgetShown()) << "the widget's own wish is kept";
    branch.SetDisplay(true);
    branch.Layout(C2DPoint(5, 5));
    shows(true);

    branch.RemoveChild(&cell, false);
}
