// A window of light widgets end to end: the adapter's view in a real window paints the tree into the
// window's backing store, and a scripted drag repaints only what the dragged widget uncovered and covers.
#include "gui/CGraphicsLightWidget.h"
#include "gui/CInputTargets.h"
#include "gui/CLightWidgetAdapter.h"

#include "platform/AppKit/AppKit.h"
#include "support/FakeLightHost.h"
#include "support/FakeRoots.h"
#include "support/LiveObjects.h"
#include "support/WindowHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

using Zindel::Core::C2DPoint;
using Zindel::Core::C2DSize;
using Zindel::GUI::CLightWidgetAdapter;
using Zindel::GUI::IMouseEvent;
using Zindel::GUI::LightWidgets::CGraphicsLightWidget;
using ZindelTesting::CCountingDrawer;
using ZindelTesting::CWindowHarness;

namespace
{

constexpr uint32_t kBackground = 0xFF202020u;
constexpr uint32_t kTrack = 0xFF0000C0u;
constexpr uint32_t kKnob = 0xFFFF0000u;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kYellow = 0xFFFFFF00u;

Zindel::Graphics::CColor ColorOf(uint32_t argb)
{
    return Zindel::Graphics::CColor(static_cast<unsigned char>(argb >> 16),
                                    static_cast<unsigned char>(argb >> 8), static_cast<unsigned char>(argb));
}

// A horizontal slider: a press or a drag centres its knob (20 wide, its own height) on the pointer, inside
// the track. The knob takes no pointer, so the track gets the press and the capture.
class CSlider : public CGraphicsLightWidget
{
public:
    explicit CSlider(const C2DSize& size)
        : CGraphicsLightWidget(new CCountingDrawer(size, ColorOf(kTrack)), 1)
    {
        knob = new CGraphicsLightWidget(new CCountingDrawer(C2DSize(20, size.height), ColorOf(kKnob)), 1);
        knob->SetMouseSensitive(false);
        AddChild(*knob, true);
    }

    Zindel::GUI::IMouseTarget& GetMouseTarget() override { return m_mouse; }

    CGraphicsLightWidget* knob;

private:
    class CMouse : public Zindel::GUI::CMouseTarget
    {
    public:
        explicit CMouse(CSlider& owner) : CMouseTarget(nullptr), m_owner(owner) {}
        void OnLeftButtonDown(const IMouseEvent& event) override { m_owner.Follow(event); }
        void OnMouseDrag(const IMouseEvent& event) override { m_owner.Follow(event); }

    private:
        CSlider& m_owner;
    };

    void Follow(const IMouseEvent& event)
    {
        const int range = GetSize().width - knob->GetSize().width;
        knob->SetPosition(C2DPoint(std::clamp(event.GetPosition().x - 10, 0, range), 0));
    }

    CMouse m_mouse{*this};
};

CCountingDrawer& DrawerOf(CGraphicsLightWidget& widget)
{
    return dynamic_cast<CCountingDrawer&>(widget.GetGraphics());
}

// A 400 x 300 window whose content widget is an adapter over a tree of a dark root, two boxes and a
// 300 x 40 slider at (50, 200).
class LightWidgetWindow : public ::testing::Test
{
protected:
    LightWidgetWindow()
    {
        green->SetPosition(C2DPoint(20, 20));
        yellow->SetPosition(C2DPoint(200, 40));
        slider->SetPosition(C2DPoint(50, 200));
        root->AddChild(*green, true);
        root->AddChild(*yellow, true);
        root->AddChild(*slider, true);
        window.SetSystemHandle(harness.Window());
    }
    ~LightWidgetWindow() override
    {
        window.SetContentWidget(nullptr, false);
        adapter.reset();
        window.SetSystemHandle(nullptr);
    }

    // First, so that it checks after everything else went.
    struct SLiveCheck
    {
        ~SLiveCheck()
        {
            EXPECT_EQ(ZindelCFLiveObjectCount(), live) << "every view, window and bitmap is released";
        }
        long live = ZindelTesting::LiveObjectsBaseline();
    } m_liveCheck;
    CWindowHarness harness{NSSize{400, 300}};
    ZindelTesting::CFakeWindow window;
    CGraphicsLightWidget* root =
        new CGraphicsLightWidget(new CCountingDrawer(C2DSize(400, 300), ColorOf(kBackground)), 1);
    CGraphicsLightWidget* green =
        new CGraphicsLightWidget(new CCountingDrawer(C2DSize(100, 80), ColorOf(kGreen)), 1);
    CGraphicsLightWidget* yellow =
        new CGraphicsLightWidget(new CCountingDrawer(C2DSize(150, 80), ColorOf(kYellow)), 1);
    CSlider* slider = new CSlider(C2DSize(300, 40));
    std::unique_ptr<CLightWidgetAdapter> adapter = std::make_unique<CLightWidgetAdapter>(root, 1);
};

} // namespace

TEST_F(LightWidgetWindow, ADragRepaintsOnlyWhereTheKnobWasAndIs)
{
    ASSERT_TRUE(adapter->CreateInWindow(window));
    ASSERT_TRUE(harness.RunCycle());
    harness.DumpIfRequested("before");

    // The first pass paints the whole tree.
    const struct
    {
        NSPoint point;
        uint32_t color;
    } painted[] = {
        {{5, 5}, kBackground}, {{20, 20}, kGreen},    {{119, 99}, kGreen},       {{120, 99}, kBackground},
        {{200, 40}, kYellow},  {{349, 119}, kYellow}, {{50, 200}, kKnob},        {{69, 239}, kKnob},
        {{70, 200}, kTrack},   {{349, 239}, kTrack},  {{350, 239}, kBackground}, {{399, 299}, kBackground},
    };
    for (const auto& p : painted)
    {
        EXPECT_EQ(harness.Pixel(p.point), p.color) << p.point.x << ", " << p.point.y;
    }
    const std::vector<uint32_t> before = harness.PixelsIn(NSRect{{0, 0}, {400, 300}});
    const NSUInteger passes = harness.PassCount();
    const int greenDraws = DrawerOf(*green).draws;
    const int yellowDraws = DrawerOf(*yellow).draws;

    // Press on the knob, one drag step of 100 to the right, release; then one turn of the loop.
    ASSERT_TRUE(harness.DragFromTo(NSPoint{60, 220}, NSPoint{160, 220}));
    ASSERT_TRUE(harness.RunCycle());
    harness.DumpIfRequested("after-drag");
    EXPECT_EQ(slider->knob->GetPosition(), C2DPoint(100, 0));

    EXPECT_EQ(harness.PassCount(), passes + 1);
    const ZindelAppKitDisplayPass pass = harness.LastPass();
    EXPECT_EQ(pass.rectCount, 2u) << "the knob's old and new rectangles";
    EXPECT_EQ(pass.damageArea, 2 * 20 * 40);
    const NSRect damage = harness.LastDamage();
    EXPECT_EQ(damage.origin.x, 50);
    EXPECT_EQ(damage.origin.y, 200);
    EXPECT_EQ(damage.size.width, 120);
    EXPECT_EQ(damage.size.height, 40);
    EXPECT_EQ(DrawerOf(*green).draws, greenDraws);
    EXPECT_EQ(DrawerOf(*yellow).draws, yellowDraws);

    // The old place shows the track, the new one the knob, and nothing else changed.
    const std::vector<uint32_t> after = harness.PixelsIn(NSRect{{0, 0}, {400, 300}});
    ASSERT_EQ(after.size(), before.size());
    int changed = 0;
    for (size_t i = 0; i < after.size(); ++i)
    {
        const int x = static_cast<int>(i % 400);
        const int y = static_cast<int>(i / 400);
        const bool inRow = y >= 200 && y < 240;
        const bool wasKnob = inRow && x >= 50 && x < 70;
        const bool isKnob = inRow && x >= 150 && x < 170;
        if (wasKnob || isKnob)
        {
            EXPECT_EQ(after[i], isKnob ? kKnob : kTrack) << x << ", " << y;
        }
        else if (after[i] != before[i])
        {
            ++changed;
        }
    }
    EXPECT_EQ(changed, 0) << "pixels outside the knob's two rectangles changed";
}
