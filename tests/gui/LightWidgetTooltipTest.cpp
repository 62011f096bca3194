// Tooltips over light widgets in a window: registered once the widget has a host, placed over the
// widget's rectangle in the host, and showing the value of the moment only where the widget is hit.
#include "core/osx/CAutoreleaseScope.h"
#include "datamodel/capture/CCaptureText.h"
#include "gui/CGraphicsLightWidget.h"
#include "gui/CLightWidgetAdapter.h"
#include "gui/osx/CTooltipBase.h"

#include "platform/AppKit/AppKit.h"
#include "support/FakeLightHost.h"
#include "support/FakeRoots.h"
#include "support/LiveObjects.h"
#include "support/WindowHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

using Zindel::Core::C2DPoint;
using Zindel::Core::C2DSize;
using Zindel::GUI::CLightWidgetAdapter;
using Zindel::GUI::LightWidgets::CGraphicsLightWidget;
using Zindel::GUI::Widgets::CTooltipBase;
using ZindelTesting::CCountingDrawer;

// Takes the pointer on its left half only.
class CLeftHalfDrawer : public CCountingDrawer
{
public:
    explicit CLeftHalfDrawer(const C2DSize& size) : CCountingDrawer(size, Zindel::Graphics::CColor(0, 0, 200))
    {
    }
    bool HitTest(const C2DPoint& point) override
    {
        // For the 100-wide box, only x 0 to 49 hits, which is window x 50 to 99.
        return CCountingDrawer::HitTest(point) && point.x < GetSize().width / 2;
    }
};

// A 400 x 300 window whose content is an adapter over a root with a panel at (40, 30) holding a 100 x 60
// box at (10, 20): the box lies at (50, 50) of the window.
class LightWidgetTooltip : public ::testing::Test
{
protected:
    // The panel owns the box and the root owns the panel; the adapter is given the root with flag
    // 1.
    LightWidgetTooltip()
    {
        panel->SetPosition(C2DPoint(40, 30));
        box->SetPosition(C2DPoint(10, 20));
        panel->AddChild(*box, true);
        root->AddChild(*panel, true);
        window.SetSystemHandle(harness.Window());
    }
    ~LightWidgetTooltip() override
    {
        // The tooltip goes first, while the adapter's view it registers on still exists; the
        // content is then taken from the window before the adapter and its tree are destroyed.
        tooltip.reset();
        window.SetContentWidget(nullptr, false);
        adapter.reset();
        window.SetSystemHandle(nullptr);
    }

    // The adapter's AppKit view, on which the tooltip rectangles are registered.
    id HostView() const { return static_cast<id>(adapter->GetSystemHandle()); }

    // Declared first, so it is destroyed last and compares the live object count once every other
    // member is gone.
    struct SLiveCheck
    {
        ~SLiveCheck() { EXPECT_EQ(ZindelCFLiveObjectCount(), live) << "every view and window is released"; }
        long live = ZindelTesting::LiveObjectsBaseline();
    } m_liveCheck;
    ZindelTesting::CWindowHarness harness{NSSize{400, 300}};
    ZindelTesting::CFakeWindow window;
    CGraphicsLightWidget* root = new CGraphicsLightWidget(
        new CCountingDrawer(C2DSize(400, 300), Zindel::Graphics::CColor(30, 30, 30)), 1);
    CGraphicsLightWidget* panel = new CGraphicsLightWidget(
        new CCountingDrawer(C2DSize(300, 200), Zindel::Graphics::CColor(0, 90, 0)), 1);
    CGraphicsLightWidget* box = new CGraphicsLightWidget(new CLeftHalfDrawer(C2DSize(100, 60)), 1);
    std::unique_ptr<CLightWidgetAdapter> adapter = std::make_unique<CLightWidgetAdapter>(root, 1);
    Zindel::DataModel::CCaptureText text{"first"};
    std::unique_ptr<CTooltipBase> tooltip = std::make_unique<CTooltipBase>(text);
};

TEST_F(LightWidgetTooltip, AWidgetWithoutAHostRegistersNothingUntilItsSizeChangesOnceHosted)
{
    ASSERT_TRUE(adapter->CreateInWindow(window));
    // RemoveChild leaves the box alive, and it is added back with owned set further down.
    panel->RemoveChild(*box);
    ASSERT_EQ(box->GetHostWidget(), nullptr);
    EXPECT_FALSE(tooltip->CreateInLightWidget(*box));
    // A failed creation leaves the tag at -1.
    EXPECT_EQ(tooltip->GetTooltipTag(), -1);

    panel->AddChild(*box, true);
    EXPECT_EQ(ZindelAppKitToolTipCount(HostView()), 0u) << "getting a host alone registers nothing";
    EXPECT_EQ(harness.ToolTipAt(NSPoint{60, 60}), "<none>");

    box->SetSize(C2DSize(120, 70));
    ASSERT_EQ(ZindelAppKitToolTipCount(HostView()), 1u);
    EXPECT_NE(tooltip->GetTooltipTag(), -1);
    NSRect rect{};
    ASSERT_TRUE(ZindelAppKitGetToolTipRect(HostView(), 0, &rect));
    const NSRect inWindow =
        ZindelSend<NSRect>(HostView(), sel_registerName("convertRect:toView:"), rect, (id)nil);
    // The box lies at (50, 50) and is 120 x 70; AppKit rectangles start at the lower edge, so the
    // origin is y 50 + 70 = 120 turned into window base coordinates.
    const NSRect expected{harness.ToBase(NSPoint{50, 120}), NSSize{120, 70}};
    EXPECT_TRUE(CGRectEqualToRect(inWindow, expected))
        << inWindow.origin.x << ", " << inWindow.origin.y << " " << inWindow.size.width << " x "
        << inWindow.size.height;
    EXPECT_EQ(harness.ToolTipAt(NSPoint{60, 60}), "first");

    box->SetSize(C2DSize(100, 60));
    EXPECT_EQ(ZindelAppKitToolTipCount(HostView()), 1u) << "the old rectangle makes way for the new one";
}

TEST_F(LightWidgetTooltip, ShowsTheValueOfTheMomentOnlyWhereTheWidgetIsHit)
{
    ASSERT_TRUE(adapter->CreateInWindow(window));
    ASSERT_TRUE(tooltip->CreateInLightWidget(*box));
    ASSERT_EQ(ZindelAppKitToolTipCount(HostView()), 1u);
    // The tooltip shows the text's value when it is shown, not its value when it was attached.
    text.SetValue("changed after attaching");

    const struct
    {
        NSPoint point;
        const char* shown;
    } cases[] = {
        {{51, 51}, "changed after attaching"},
        {{99, 109}, "changed after attaching"},
        // The box's right half does not take the pointer.
        {{100, 50}, "<none>"},
        {{149, 109}, "<none>"},
        // Outside the box, on its panel.
        {{45, 45}, "<none>"},
        {{60, 110}, "<none>"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(harness.ToolTipAt(c.point), c.shown) << c.point.x << ", " << c.point.y;
    }

    // Detaching removes the rectangle and stops the tooltip from following the widget's size.
    tooltip->Detach();
    EXPECT_EQ(ZindelAppKitToolTipCount(HostView()), 0u);
    box->SetSize(C2DSize(90, 50));
    EXPECT_EQ(ZindelAppKitToolTipCount(HostView()), 0u) << "a detached tooltip no longer follows the widget";
}

} // namespace
