// Tests of how a light widget paints its subtree (straight, translucent or cached) and hit tests it, and of
// its input targets.
#include "gui/CGraphicsLightWidget.h"

#include "support/DrawerTestSupport.h"
#include "support/EventLog.h"
#include "support/FakeLightHost.h"
#include "support/MouseEventAt.h"

#include "graphics/CSimple2DRegion.h"
#include "gui/CCursor.h"
#include "gui/CInputTargets.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace Zindel;
using namespace ZindelTesting;
using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;
using GUI::CLightWidget;
using GUI::IWidgetBase;

namespace
{

// A widget whose graphics is a counting drawer, with accessors for that drawer and for the bitmap
// its recursive graphics caches.
class CTestWidget : public GUI::LightWidgets::CGraphicsLightWidget
{
public:
    CTestWidget(const C2DSize& size, const Graphics::CColor& color)
        : CGraphicsLightWidget(new CCountingDrawer(size, color), 1)
    {
    }
    // dynamic_cast on a reference throws std::bad_cast if the graphics is not the counting drawer
    // set in the constructor.
    CCountingDrawer& Drawer() { return dynamic_cast<CCountingDrawer&>(GetGraphics()); }
    // Null while the recursive graphics holds no bitmap.
    const Graphics::IBitmap* CachedImage()
    {
        return dynamic_cast<CLightWidget::CRecursiveGraphics&>(GetRecursiveGraphics()).GetCachedImage();
    }
};

const Graphics::CColor kRed(255, 0, 0);
const Graphics::CColor kBlue(0, 0, 255);

// A hosted 40 x 30 red root with a blue 10 x 10 child at (5, 5).
class LightWidgetPaint : public ::testing::Test
{
protected:
    // Members are destroyed in reverse order, so child goes before root. The destructor therefore
    // takes the children out of root first, so root never holds a destroyed child.
    LightWidgetPaint()
    {
        root.SetHost(&host, &manager);
        root.AddChild(child, false);
    }
    ~LightWidgetPaint() override { root.RemoveAllChildren(); }

    // With no damage the whole tree is drawn; otherwise only what meets the rectangle's region is
    // drawn.
    void Paint(const C2DRectangle* damage = nullptr)
    {
        std::unique_ptr<Graphics::CSimple2DRegion> region;
        if (damage != nullptr)
        {
            region = std::make_unique<Graphics::CSimple2DRegion>(*damage);
        }
        root.GetRecursiveGraphics().Draw(target.Surface(), region.get());
    }

    CFakeLightHost host;
    CFakeInputManager manager;
    CTestWidget root{C2DSize(40, 30), kRed};
    CTestWidget child{C2DSize(10, 10), kBlue};
    CDrawingTarget target{C2DSize(40, 30)};
};

} // namespace

// The child at (5, 5) covers 5 to 14 on each axis, so (5, 5) shows blue and (15, 15) shows the red
// root.
TEST_F(LightWidgetPaint, OpaqueUncachedPaintsStraightWithChildrenOnTop)
{
    child.SetPosition(C2DPoint(5, 5));
    Paint();
    EXPECT_EQ(0xFFFF0000u, target.Pixel(0, 0));
    EXPECT_EQ(0xFF0000FFu, target.Pixel(5, 5));
    EXPECT_EQ(0xFFFF0000u, target.Pixel(15, 15));
    EXPECT_EQ(nullptr, root.CachedImage()) << "opacity 1 and uncached makes no bitmap";
}

TEST_F(LightWidgetPaint, InvisibleWidgetsAndChildrenOutsideTheDamageAreNotDrawn)
{
    // At (25, 15) the child lies outside the 10 x 10 damage at the origin, so only the root draws.
    child.SetPosition(C2DPoint(25, 15));
    const C2DRectangle damage(0, 0, 10, 10);
    Paint(&damage);
    EXPECT_EQ(1, root.Drawer().draws);
    EXPECT_EQ(0, child.Drawer().draws) << "the child lies outside the damage";

    // The draw counts carry over from the first paint, and neither grows while the root is hidden.
    root.Show(false);
    Paint();
    EXPECT_EQ(1, root.Drawer().draws);
    EXPECT_EQ(0, child.Drawer().draws) << "a hidden parent hides its children";
}

TEST_F(LightWidgetPaint, TranslucentWidgetsBlendAClearedBitmapAndClampTheAlpha)
{
    // With the child gone, only the root's red shows in the blend.
    root.RemoveAllChildren();
    struct SCase
    {
        float opacity;
        uint32_t pixel;
    };
    // 0.5 gives alpha 128; 1.5 takes the bitmap path too, drawn without blending since the widget is opaque.
    for (const SCase& c : {SCase{0.5f, 0x80800000u}, SCase{1.5f, 0xFFFF0000u}})
    {
        SCOPED_TRACE(c.opacity);
        // Cleared each round so the first case's blend does not show under the second.
        target.Bitmap().Clear();
        root.SetOpacity(c.opacity);
        Paint();
        ASSERT_NE(nullptr, root.CachedImage());
        EXPECT_EQ(32, root.CachedImage()->GetBitsPerPixel());
        EXPECT_EQ(c.pixel, target.Pixel(3, 3));
    }
    // Total draws so far, across both opacity cases.
    const int draws = root.Drawer().draws;
    Paint();
    EXPECT_EQ(draws + 1, root.Drawer().draws) << "an uncached translucent widget redraws at every paint";
}

TEST_F(LightWidgetPaint, ACachedWidgetRedrawsOnlyAfterADescendantInvalidates)
{
    // Two paints draw each widget once, because the second comes from the cached bitmap. The
    // child, left at the origin, covers (0, 0) in blue.
    root.SetCached(true);
    Paint();
    Paint();
    EXPECT_EQ(1, root.Drawer().draws);
    EXPECT_EQ(1, child.Drawer().draws);
    EXPECT_EQ(0xFF0000FFu, target.Pixel(0, 0));

    // Invalidating a descendant makes the next paint redraw the cached root.
    child.Invalidate();
    Paint();
    EXPECT_EQ(2, root.Drawer().draws);

    // Growing the root's graphics from 40 to 50 wide makes the next paint build a bitmap of the
    // new size.
    const Graphics::IBitmap* before = root.CachedImage();
    root.Drawer().SetSize(C2DSize(50, 30));
    Paint();
    ASSERT_NE(nullptr, root.CachedImage());
    EXPECT_EQ(C2DSize(50, 30), root.CachedImage()->GetSize()) << "a grown graphics gets a new bitmap";
    EXPECT_NE(nullptr, before);

    // Switching the cache off drops the bitmap at once, without a paint.
    root.SetCached(false);
    EXPECT_EQ(nullptr, root.CachedImage());
}

TEST_F(LightWidgetPaint, HitTestReachesHiddenAndDisabledChildren)
{
    // A 0 x 0 root body hits nothing, so any hit comes from the child, which covers 5 to 14 even
    // though it is hidden and disabled; (20, 6) misses it.
    root.Drawer().SetSize(C2DSize(0, 0));
    child.SetPosition(C2DPoint(5, 5));
    child.Show(false);
    child.SetEnabled(false);
    EXPECT_TRUE(root.GetRecursiveGraphics().HitTest(C2DPoint(6, 6)));
    EXPECT_FALSE(root.GetRecursiveGraphics().HitTest(C2DPoint(20, 6)));
}

namespace
{

// Logs what the widget's handler receives.
class CLoggingHandler : public GUI::CMouseTarget
{
public:
    // Appends h to the widget's log on a left press and on entry, then runs onPress after a press
    // when one is set.
    explicit CLoggingHandler(std::string& log) : CMouseTarget(nullptr), m_log(log) {}
    void OnLeftButtonDown(const GUI::IMouseEvent&) override
    {
        m_log += "h";
        if (onPress != nullptr)
        {
            (*onPress)();
        }
    }
    void OnMouseEnter(const GUI::IMouseEvent&) override { m_log += "h"; }
    // Held by the test, since it may destroy this handler's widget while it runs.
    const std::function<void()>* onPress = nullptr;

private:
    std::string& m_log;
};

// log is declared before handler, so the handler's reference binds to a string that is already
// constructed.
class CHandledWidget : public CTestWidget
{
public:
    CHandledWidget() : CTestWidget(C2DSize(10, 10), kRed), handler(log) {}
    GUI::IMouseTarget& GetMouseTarget() override { return handler; }
    std::string log;
    CLoggingHandler handler;
};

// Counts the events its widget publishes; can destroy the widget from inside an event.
class CEventCounter : public Core::TIArgCommand<const GUI::IEvent&>
{
public:
    // Each published event is counted once before the optional hook runs.
    void Execute(const GUI::IEvent&) override
    {
        ++count;
        if (onEvent)
        {
            onEvent();
        }
    }
    int count = 0;
    std::function<void()> onEvent;
};

// The widget is created with new and added to root with true; the fixture keeps the pointer to
// reach its handler and log.
class LightWidgetInput : public ::testing::Test
{
protected:
    LightWidgetInput()
    {
        root.SetHost(&host, &manager);
        root.AddChild(*widget, true);
    }
    ~LightWidgetInput() override { root.RemoveAllChildren(); }

    CFakeLightHost host;
    CFakeInputManager manager;
    CTestWidget root{C2DSize(100, 100), kRed};
    CHandledWidget* widget = new CHandledWidget;
    CMouseEventAt mouse;
};

} // namespace

// A press focuses the widget and marks it moused over, but only the focus change is published, so
// the log holds F. While the pointer is over it, the state reads kMouseOver; after the leave it
// falls back to kFocused, and the mouse-over change is published as M.
TEST_F(LightWidgetInput, APressFocusesAndSetsMouseOverWithoutItsEvent)
{
    CEventLog log;
    log.Watch(widget->GetMouseOverChangedEvent(), 'M');
    log.Watch(widget->GetFocusChangedEvent(), 'F');
    widget->GetInputMouseTarget().OnLeftButtonDown(mouse);
    EXPECT_TRUE(widget->HasFocus()) << "even without auto focus";
    EXPECT_TRUE(widget->IsMouseOver());
    EXPECT_EQ("F", log.Take());
    EXPECT_EQ(IWidgetBase::kMouseOver, widget->GetState().GetValue());

    widget->GetInputMouseTarget().OnMouseLeave(mouse);
    EXPECT_EQ(IWidgetBase::kFocused, widget->GetState().GetValue());
    EXPECT_EQ("M", log.Take());
}

TEST_F(LightWidgetInput, EnteringWithAutoFocusNeedsAKeyWindow)
{
    // Turning auto focus on while the pointer is elsewhere does not focus.
    widget->SetAutoFocus(true);
    EXPECT_FALSE(widget->HasFocus()) << "the pointer is elsewhere";
    widget->GetInputMouseTarget().OnMouseEnter(mouse);
    EXPECT_TRUE(widget->IsMouseOver());
    EXPECT_FALSE(widget->HasFocus()) << "the fake host has no window, so none is key";
    EXPECT_EQ(IWidgetBase::kMouseOver, widget->GetState().GetValue());

    // Turned off and on again while moused over, it focuses at once even with no key window.
    widget->SetAutoFocus(false);
    widget->SetAutoFocus(true);
    EXPECT_TRUE(widget->HasFocus()) << "turned on under the pointer, it focuses at once";
}

TEST_F(LightWidgetInput, EnteringWithAutoFocusFocusesOnlyWhenTheHostsWindowIsKey)
{
    // Each round makes its own window over the host. It ends by leaving, turning auto focus off
    // and clearing the manager's focus, so the next round starts unfocused.
    for (const bool key : {false, true})
    {
        SCOPED_TRACE(key ? "key window" : "window not key");
        CHostWindow window(host);
        if (key)
        {
            window.MakeKey();
        }
        ASSERT_EQ(key, window.IsKey());
        widget->SetAutoFocus(true);
        widget->GetInputMouseTarget().OnMouseEnter(mouse);
        EXPECT_EQ(key, widget->HasFocus());
        widget->GetInputMouseTarget().OnMouseLeave(mouse);
        widget->SetAutoFocus(false);
        manager.SetFocus(nullptr);
    }
}

TEST_F(LightWidgetInput, TheDefaultCursorIsTheSystemArrowAndSettingOneKeepsACopy)
{
    // The default cursor wraps the system arrow.
    const id arrow = ZindelSend<id>(objc_getClass("NSCursor"), sel_registerName("arrowCursor"));
    ASSERT_NE(nullptr, widget->GetCursor());
    EXPECT_EQ(arrow, widget->GetCursor()->GetNativeCursor());

    const id hand = ZindelSend<id>(objc_getClass("NSCursor"), sel_registerName("pointingHandCursor"));
    {
        // The cursor passed to the widget is destroyed at the end of this block, yet the widget
        // still returns the hand afterwards, so it keeps its own copy.
        const GUI::CCursor cursor(ZindelSend<id>(hand, sel_registerName("retain")));
        widget->SetCursor(&cursor);
    }
    ASSERT_NE(nullptr, widget->GetCursor());
    EXPECT_EQ(hand, widget->GetCursor()->GetNativeCursor()) << "still held after the original went";
    widget->SetCursor(nullptr);
    EXPECT_EQ(nullptr, widget->GetCursor());
}

TEST_F(LightWidgetInput, HandlerRunsBeforeListenersAndAPlainWidgetStillPublishes)
{
    CEventCounter counter;
    // The listener appends l to the same log the handler writes, so the log shows the order of the
    // two.
    counter.onEvent = [this] { widget->log += "l"; };
    widget->GetEventProvider().Connect(counter);
    // hll: the handler's h, then one l for the press event and one for the focus change it caused.
    widget->GetInputMouseTarget().OnLeftButtonDown(mouse);
    EXPECT_EQ("hll", widget->log) << "the press, then the focus it gave";
    widget->GetEventProvider().Disconnect(counter);

    CEventCounter plainCounter;
    root.GetEventProvider().Connect(plainCounter);
    // root keeps its default mouse target, which has no handler. Each of the five calls publishes
    // one event, and the leave returns root's state to kNormal.
    GUI::IMouseTarget& target = root.GetInputMouseTarget();
    target.OnMouseEnter(mouse);
    target.OnMouseMove(mouse);
    target.OnMouseDrag(mouse);
    target.OnLeftButtonUp(mouse);
    target.OnMouseLeave(mouse);
    EXPECT_EQ(5, plainCounter.count);
    EXPECT_EQ(IWidgetBase::kNormal, root.GetState().GetValue());
    root.GetEventProvider().Disconnect(plainCounter);
}

TEST_F(LightWidgetInput, AWidgetDestroyedByItsOwnEventIsLeftAlone)
{
    // The handler (a control) removes and deletes its own widget; the listeners and the focus step that
    // would follow must not touch it.
    const std::function<void()> destroy = [this]
    {
        root.RemoveChild(*widget);
        delete widget;
        widget = nullptr;
    };
    widget->handler.onPress = &destroy;
    // Once the handler has deleted the widget, the press ends without focusing anything, so the
    // manager holds no focus.
    widget->GetInputMouseTarget().OnLeftButtonDown(mouse);
    EXPECT_EQ(nullptr, widget);
    EXPECT_EQ(nullptr, manager.GetFocus());
}
