// Tests of how the light-widget adapter's targets and input manager pick the light widget for each mouse and
// keyboard event, and of what happens when those widgets leave the tree or die.
#include "gui/CLightWidgetAdapter.h"

#include "support/FakeLightHost.h"

#include "gui/CGraphicsLightWidget.h"
#include "gui/CInputTargets.h"
#include "gui/osx/NativeEvents.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

using namespace Zindel;
using namespace ZindelTesting;
using Core::C2DPoint;
using Core::C2DSize;
using GUI::CLightWidgetAdapter;
using GUI::ILightWidget;

namespace
{

const Graphics::CColor kRoutedGrey(128, 128, 128);

// Builds one log entry: name:operation, then (x,y) when the event carries a position, then a
// space. snprintf cuts entries longer than the 95 characters the buffer can hold.
std::string Format(const char* name, const char* operation, const GUI::IEvent& event)
{
    const auto* mouse = dynamic_cast<const GUI::IPositionEvent*>(&event);
    char text[96];
    if (mouse != nullptr)
    {
        std::snprintf(text, sizeof text, "%s:%s(%d,%d) ", name, operation, mouse->GetPosition().x,
                      mouse->GetPosition().y);
    }
    else
    {
        std::snprintf(text, sizeof text, "%s:%s ", name, operation);
    }
    return text;
}

// Logs every mouse event with its position as the widget sees it; a hook may run at a named operation.
class CLoggingMouse : public GUI::CMouseTarget
{
public:
    // Logs each handled mouse event under its operation name; hookAt chooses the operation after
    // which hook runs.
    CLoggingMouse(const char* name, std::string& log) : CMouseTarget(nullptr), m_name(name), m_log(log) {}

    void OnLeftButtonDown(const GUI::IMouseEvent& e) override { Log("down", e); }
    void OnLeftButtonUp(const GUI::IMouseEvent& e) override { Log("up", e); }
    void OnLeftClick(const GUI::IMouseEvent& e) override { Log("click", e); }
    void OnLeftDoubleClick(const GUI::IMouseEvent& e) override { Log("double", e); }
    void OnRightButtonDown(const GUI::IMouseEvent& e) override { Log("rdown", e); }
    void OnRightButtonUp(const GUI::IMouseEvent& e) override { Log("rup", e); }
    void OnRightClick(const GUI::IMouseEvent& e) override { Log("rclick", e); }
    void OnMouseEnter(const GUI::IMouseEvent& e) override { Log("enter", e); }
    void OnMouseMove(const GUI::IMouseEvent& e) override { Log("move", e); }
    void OnMouseNotify(const GUI::IMouseEvent& e) override { Log("notify", e); }
    void OnMouseLeave(const GUI::IEvent& e) override { Log("leave", e); }
    void OnMouseDrag(const GUI::IMouseEvent& e) override { Log("drag", e); }
    void OnMouseWheel(const GUI::IMouseWheelEvent& e) override { Log("wheel", e); }

    std::string hookAt;
    std::function<void()> hook;

private:
    // The hook runs only after the entry is logged, and only when hookAt names this operation.
    void Log(const char* operation, const GUI::IEvent& event)
    {
        m_log += Format(m_name, operation, event);
        if (hook && hookAt == operation)
        {
            // Copied first: the hook may destroy this target's widget.
            const std::function<void()> run = hook;
            run();
        }
    }

    const char* m_name;
    std::string& m_log;
};

class CLoggingKeyboard : public GUI::CKeyboardTarget
{
public:
    // Takes every key, and logs key presses and focus changes under the widget's name.
    CLoggingKeyboard(const char* name, std::string& log) : CKeyboardTarget(nullptr), m_name(name), m_log(log)
    {
    }
    void OnKeyDown(const GUI::IKeyEvent& e) override { m_log += Format(m_name, "key", e); }
    bool AcceptsKey(const GUI::IKeyEvent&) override { return true; }
    void OnFocusIn(const GUI::IEvent& e) override { m_log += Format(m_name, "in", e); }
    void OnFocusOut(const GUI::IEvent& e) override { m_log += Format(m_name, "out", e); }

private:
    const char* m_name;
    std::string& m_log;
};

class CNamedWidget : public GUI::LightWidgets::CGraphicsLightWidget
{
public:
    CNamedWidget(const char* name, const C2DSize& size, std::string& log)
        : CGraphicsLightWidget(new CCountingDrawer(size, kRoutedGrey), 1), mouse(name, log),
          keyboard(name, log)
    {
    }
    GUI::IMouseTarget& GetMouseTarget() override { return mouse; }
    GUI::IKeyboardTarget& GetKeyboardTarget() override { return keyboard; }

    CLoggingMouse mouse;
    CLoggingKeyboard keyboard;
};

// A host whose native focus behaves as a Cocoa view's: the keyboard target hears the change first.
class CFocusHost : public CFakeLightHost
{
public:
    // Reports the native flag as SetFocus last left it.
    bool HasFocus() const override { return nativeFocus; }
    void SetFocus(bool focus) override
    {
        // A request that matches the current state, or one made with no keyboard target, changes
        // nothing. Otherwise the target hears in or out before the flag flips.
        if (focus == nativeFocus || keyboard == nullptr)
        {
            return;
        }
        GUI::Private::CDummyEvent event;
        focus ? keyboard->OnFocusIn(event) : keyboard->OnFocusOut(event);
        nativeFocus = focus;
    }
    bool nativeFocus = false;
    GUI::IKeyboardTarget* keyboard = nullptr;
};

// A mouse event at a fixed point; left and right say which buttons are held, and no modifier is
// ever down.
class CMouse : public GUI::IMouseEvent
{
public:
    CMouse(double x, double y, bool left = false, bool right = false)
        : m_position(x, y), m_left(left), m_right(right)
    {
    }
    // m_native is mutable so the const getter can hand out a non-const reference.
    GUI::INativeEvent& GetNativeEvent() const override { return m_native; }
    C2DPoint GetPosition() const override { return m_position; }
    bool IsModifierDown(int) const override { return false; }
    bool IsButtonDown(int button) const override
    {
        return (button == GUI::kLeftButton && m_left) || (button == GUI::kRightButton && m_right);
    }
    bool IsAnyButtonDown() const override { return m_left || m_right; }

private:
    mutable CNoNativeEvent m_native;
    C2DPoint m_position;
    bool m_left;
    bool m_right;
};

class CWheel : public GUI::IMouseWheelEvent
{
public:
    GUI::INativeEvent& GetNativeEvent() const override { return m_native; }
    // A wheel event with delta 1 and no position, so Format logs it without a point.
    int GetDelta() const override { return 1; }
    bool IsModifierDown(int) const override { return false; }

private:
    mutable CNoNativeEvent m_native;
};

class CKey : public GUI::IKeyEvent
{
public:
    GUI::INativeEvent& GetNativeEvent() const override { return m_native; }
    // A space key event with a repeat count of 1.
    int GetKeyCode() const override { return kSpaceKey; }
    int GetChar() const override { return ' '; }
    bool IsModifierDown(int) const override { return false; }
    int GetRepeatCount() const override { return 1; }

private:
    mutable CNoNativeEvent m_native;
};

// A 100 x 100 root holding a (30 x 30 at (10, 10)) with its child c (10 x 10 at (15, 15)), and b (30 x 30 at
// (50, 10)), routed by the adapter's own targets over a fake host.
struct CRoutedTree
{
    // Widgets are placed in their parent's coordinates: a spans 10 to 40 on both axes, c sits at
    // 25 to 35 in the root, and b spans 50 to 80 in x and 10 to 40 in y.
    CRoutedTree()
    {
        // host.keyboard lets the host's native focus changes reach the adapter's keyboard target.
        host.keyboard = &keyboard;
        manager.SetMouseTarget(&mouse);
        root.SetHost(&host, &manager);
        a->SetPosition(C2DPoint(10, 10));
        b->SetPosition(C2DPoint(50, 10));
        c->SetPosition(C2DPoint(15, 15));
        root.AddChild(*a, true);
        root.AddChild(*b, true);
        a->AddChild(*c, true);
    }
    CRoutedTree(const CRoutedTree&) = delete;
    CRoutedTree& operator=(const CRoutedTree&) = delete;
    // manager and mouse are declared after root, so they are destroyed before it. The destructor
    // first empties the tree and unhosts the root, so the root holds no pointer to them when they
    // go.
    ~CRoutedTree()
    {
        root.RemoveAllChildren();
        root.SetHost(nullptr, nullptr);
    }

    // Returns the log collected since the last call and empties it.
    std::string Take() { return std::exchange(log, ""); }
    void Down(double x, double y) { mouse.OnLeftButtonDown(CMouse(x, y, true)); }
    // rightHeld lets a left release report the right button as still held.
    void Up(double x, double y, bool rightHeld = false)
    {
        mouse.OnLeftButtonUp(CMouse(x, y, false, rightHeld));
    }
    void Move(double x, double y) { mouse.OnMouseMove(CMouse(x, y)); }
    void Drag(double x, double y) { mouse.OnMouseDrag(CMouse(x, y, true)); }

    std::string log;
    CFocusHost host;
    CNamedWidget root{"root", C2DSize(100, 100), log};
    CNamedWidget* a = new CNamedWidget("a", C2DSize(30, 30), log);
    CNamedWidget* b = new CNamedWidget("b", C2DSize(30, 30), log);
    CNamedWidget* c = new CNamedWidget("c", C2DSize(10, 10), log);
    CLightWidgetAdapter::CInputManager manager{host};
    CLightWidgetAdapter::CMouseTarget mouse{root, manager};
    CLightWidgetAdapter::CKeyboardTarget keyboard{manager};
};

class LightWidgetRouting : public ::testing::Test, public CRoutedTree
{
};

} // namespace

// With the root insensitive, the press at (95, 95) lands on nothing and captures nothing. The
// release at (60, 20) is over b, which hears it at (60 - 50, 20 - 10) = (10, 10) but gets no
// click, since b was never pressed.
TEST_F(LightWidgetRouting, APressOutsideThenAReleaseOverAWidgetGivesTheUpButNoClick)
{
    root.SetMouseSensitive(false);
    Down(95, 95);
    EXPECT_EQ(nullptr, manager.GetCapture());
    Up(60, 20);
    EXPECT_EQ("b:up(10,10) ", Take());
}

TEST_F(LightWidgetRouting, TheCaptureHolderHearsTheWholeDragAndTheClickWhereverItEnds)
{
    // Positions are in the capture holder's frame: (20, 20) in the root is (10, 10) in a, and (60,
    // 20) is (50, 10). Leaving a mid-drag still sends the drag to a first, then a leave. The
    // release ends the capture with a click even though the pointer is outside.
    Move(20, 20);
    Down(20, 20);
    Drag(25, 25);
    Drag(60, 20);
    Drag(70, 20);
    Up(70, 20);
    EXPECT_EQ("a:enter(10,10) a:down(10,10) a:in a:drag(15,15) a:drag(50,10) a:leave(50,10) a:drag(60,10) "
              "a:up(60,10) a:click(60,10) ",
              Take());
    EXPECT_EQ(nullptr, manager.GetCapture());

    // Back inside with the button held again: the holder is entered before its drag.
    Down(20, 20);
    Drag(60, 20);
    Drag(20, 20);
    Take();
    // Released over a, the holder gets its click there, and the next step logs a plain move
    // because the pointer is already on a.
    Up(20, 20);
    Move(21, 21);
    EXPECT_EQ("a:up(10,10) a:click(10,10) a:move(11,11) ", Take());
}

// A first click into a window that is not active comes without a move: the pressed widget is hovered all
// the same, so a drag off it leaves and a widget's action, which asks whether the pointer is over it at the
// release, runs nothing outside.
TEST_F(LightWidgetRouting, APressWithNoMoveBeforeItIsLeftByADragOffTheWidget)
{
    Down(20, 20);
    EXPECT_TRUE(a->IsMouseOver());
    Drag(60, 20);
    EXPECT_FALSE(a->IsMouseOver());
    Up(60, 20);
    // The drag off a logs its leave, and the release outside still gives an up and a click.
    EXPECT_EQ("a:down(10,10) a:in a:drag(50,10) a:leave(50,10) a:up(50,10) a:click(50,10) ", Take());

    // Back over the widget the pointer enters it once, and moves on it after that.
    Move(20, 20);
    Move(21, 21);
    EXPECT_EQ("a:enter(10,10) a:move(11,11) ", Take());

    // A press and a drag that stay on the widget keep it hovered.
    Move(95, 95);
    Take();
    // Pressed at (60, 20) and dragged to (61, 21), the pointer never leaves b, so b stays hovered
    // after the release.
    Down(60, 20);
    Drag(61, 21);
    Up(61, 21);
    EXPECT_TRUE(b->IsMouseOver());
}

TEST_F(LightWidgetRouting, ReleasingLeftWhileRightIsHeldKeepsTheCapture)
{
    // Both presses focus a and each logs in, because focusing the widget that already has the
    // focus notifies again.
    mouse.OnRightButtonDown(CMouse(20, 20, false, true));
    Down(20, 20);
    // The left release with the right button still held gives an up and a click but keeps a
    // captured. Only the right release, with no button held, ends the capture.
    Up(60, 20, true);
    EXPECT_EQ(a, manager.GetCapture());
    mouse.OnRightButtonUp(CMouse(60, 20));
    EXPECT_EQ(
        "a:rdown(10,10) a:in a:down(10,10) a:in a:up(50,10) a:click(50,10) a:rup(50,10) a:rclick(50,10) ",
        Take());
    EXPECT_EQ(nullptr, manager.GetCapture());
}

TEST_F(LightWidgetRouting, TheWidgetUnderAPoint)
{
    struct SCase
    {
        const char* what;
        std::function<void(CRoutedTree&)> setUp;
        C2DPoint point;
        const char* expected;
    };
    // a at x 10 yields the root, so a child's left and top edges belong to its parent. c starts at
    // (25, 25) in the root, so (26, 26) is in c and (25, 27) is in a. A hidden parent hides its
    // children; a disabled or insensitive parent still lets its children be found, and a disabled
    // one is not found on its own body.
    const SCase cases[] = {
        {"inside a child", nullptr, C2DPoint(11, 11), "a"},
        {"on a child's left edge", nullptr, C2DPoint(10, 20), "root"},
        {"on a child's top edge", nullptr, C2DPoint(20, 10), "root"},
        {"inside a grandchild", nullptr, C2DPoint(26, 26), "c"},
        {"on a grandchild's left edge", nullptr, C2DPoint(25, 27), "a"},
        {"the topmost of overlapping siblings", [](CRoutedTree& t) { t.b->SetPosition(C2DPoint(20, 20)); },
         C2DPoint(30, 30), "b"},
        {"a hidden parent's visible child", [](CRoutedTree& t) { t.a->Show(false); }, C2DPoint(26, 26),
         "root"},
        {"a disabled parent's child", [](CRoutedTree& t) { t.a->SetEnabled(false); }, C2DPoint(26, 26), "c"},
        {"a disabled parent's own body", [](CRoutedTree& t) { t.a->SetEnabled(false); }, C2DPoint(20, 20),
         "root"},
        {"an insensitive parent's child", [](CRoutedTree& t) { t.a->SetMouseSensitive(false); },
         C2DPoint(26, 26), "c"},
        {"an insensitive root", [](CRoutedTree& t) { t.root.SetMouseSensitive(false); }, C2DPoint(5, 5),
         "none"},
        {"a hidden host", [](CRoutedTree& t) { t.host.shown = false; }, C2DPoint(26, 26), "none"},
    };
    for (const SCase& test : cases)
    {
        // A fresh tree per case, so one case's setUp does not carry into the next.
        CRoutedTree fixture;
        if (test.setUp)
        {
            test.setUp(fixture);
        }
        // The point is given in the root's coordinates.
        const ILightWidget* found = fixture.mouse.FindWidgetAt(test.point);
        const char* name = found == &fixture.root ? "root"
                           : found == fixture.a   ? "a"
                           : found == fixture.b   ? "b"
                           : found == fixture.c   ? "c"
                                                  : "none";
        EXPECT_STREQ(test.expected, name) << test.what;
    }
}

TEST_F(LightWidgetRouting, MovingToASiblingLeavesWithThePlainEventThenOnlyEnters)
{
    // On the move from a to b, a gets a leave with no position and b only an enter. Each later
    // move on the same widget logs a move.
    Move(20, 20);
    Move(21, 20);
    Move(60, 20);
    Move(61, 20);
    CNoNativeEvent native;
    // A leave from the whole tree ends the hover on b.
    mouse.OnMouseLeave(GUI::Private::CEvent(native));
    EXPECT_EQ("a:enter(10,10) a:move(11,10) a:leave b:enter(10,10) b:move(11,10) b:leave ", Take());
    EXPECT_EQ(nullptr, mouse.GetHover());
}

TEST_F(LightWidgetRouting, TheWheelGoesToTheFocusedWidgetWhereverThePointerIs)
{
    // With the focus on b, the wheel goes to b although the pointer is over a.
    mouse.OnMouseWheel(CWheel());
    EXPECT_EQ("", Take()) << "no focus";
    b->SetFocus(true);
    Move(20, 20);
    Take();
    mouse.OnMouseWheel(CWheel());
    EXPECT_EQ("b:wheel ", Take());
}

TEST_F(LightWidgetRouting, FocusMovesWithTheNativeFocusAndRepeatsOnRefocus)
{
    CKey key;
    EXPECT_FALSE(keyboard.AcceptsKey(key)) << "without a focused widget keys go to the platform";

    // Focusing a turns the host's native focus on, and the host's notification reaches a through
    // the keyboard target.
    manager.SetFocus(a);
    EXPECT_TRUE(host.nativeFocus);
    EXPECT_EQ("a:in ", Take()) << "through the native view's own notification";
    manager.SetFocus(a);
    EXPECT_EQ("a:in ", Take()) << "again, without a focus-out";
    EXPECT_TRUE(keyboard.AcceptsKey(key));
    keyboard.OnKeyDown(key);
    EXPECT_EQ("a:key ", Take());

    // SetFocus returns the widget that held the focus before the call.
    EXPECT_EQ(a, manager.SetFocus(b));
    EXPECT_EQ("a:out b:in ", Take());
    // The native view losing the focus takes it from b and clears the manager's focus.
    host.SetFocus(false);
    EXPECT_EQ("b:out ", Take());
    EXPECT_EQ(nullptr, manager.GetFocus()) << "the view lost the focus";

    // Clearing the focus tells b and turns the native focus off.
    manager.SetFocus(b);
    manager.SetFocus(nullptr);
    EXPECT_EQ("b:in b:out ", Take());
    EXPECT_FALSE(host.nativeFocus);
}

TEST_F(LightWidgetRouting, AWidgetThatDiesWhileCapturedHoveredOrFocusedIsForgotten)
{
    // c ends up captured, hovered and focused at once; the hover comes from the move to (26, 26),
    // which lies inside c.
    manager.SetFocus(a);
    Move(26, 26);
    Down(26, 26);
    ASSERT_EQ(c, manager.GetCapture());
    ASSERT_EQ(c, mouse.GetHover());
    c->SetFocus(true);
    Take();

    // Removing every child clears them from all three roles, sends no leave or focus-out, and
    // leaves nothing focused natively.
    root.RemoveAllChildren();
    EXPECT_EQ("", Take()) << "a dying widget hears nothing";
    EXPECT_EQ(nullptr, manager.GetCapture());
    EXPECT_EQ(nullptr, manager.GetFocus());
    EXPECT_EQ(nullptr, mouse.GetHover());
    EXPECT_FALSE(host.nativeFocus) << "no focused widget is left";
    // With no capture left, the drag reaches no one. The root hears the release in its own
    // coordinates and is entered by the next move.
    Drag(17, 17);
    Up(17, 17);
    Move(18, 18);
    EXPECT_EQ("root:up(17,17) root:enter(18,18) ", Take());
}

TEST_F(LightWidgetRouting, AHoveredWidgetThatLeavesAliveHearsALeave)
{
    // b is hovered. Taken out of the tree alive, it hears a leave and drops its mouse-over before
    // the test deletes it.
    Move(60, 20);
    Take();
    EXPECT_TRUE(root.RemoveChild(*b));
    EXPECT_EQ("b:leave ", Take());
    EXPECT_EQ(nullptr, mouse.GetHover());
    EXPECT_FALSE(b->IsMouseOver());
    delete b;
}

TEST_F(LightWidgetRouting, WidgetsDestroyedByTheirOwnEventsStopTheRouting)
{
    struct SCase
    {
        const char* what;
        const char* operation;
        std::function<void(CRoutedTree&)> events;
        const char* expected;
    };
    const SCase cases[] = {
        {"the press handler destroys the capture holder", "down",
         [](CRoutedTree& t)
         {
             // Removed alive while hovered, b hears a leave. Afterwards nothing holds the capture,
             // so the release goes to the root under the pointer.
             t.Down(60, 20);
             t.Drag(61, 20);
             t.Up(61, 20);
         },
         // Pressed, it is under the pointer: taken out of the tree alive first, it hears a leave.
         "b:down(10,10) b:leave root:up(61,20) "},
        {"the release handler destroys it before its click", "up",
         [](CRoutedTree& t)
         {
             // Destroyed in its up handler, b logs no click. Because it was hovered and focused
             // when removed, it still hears a leave and a focus-out.
             t.Down(60, 20);
             t.Up(61, 20);
         },
         "b:down(10,10) b:in b:up(11,10) b:leave b:out "},
        {"the leaving sibling destroys the widget about to be entered", "leave",
         [](CRoutedTree& t)
         {
             // b is entered first, so the move onto a makes b leave, and this hook deletes a
             // before a is entered; the next move then enters the root.
             t.Move(60, 20);
             t.b->mouse.hook = [&t]
             {
                 t.root.RemoveChild(*t.a);
                 delete t.a;
             };
             t.Move(20, 20);
             t.Move(21, 20);
         },
         "b:enter(10,10) b:leave root:enter(21,20) "},
        {"the entered widget destroys itself", "enter",
         [](CRoutedTree& t)
         {
             // b deletes itself on its enter and hears the leave of a hovered widget removed
             // alive. The second move then finds the root at (61, 20).
             t.Move(60, 20);
             t.Move(61, 20);
         },
         "b:enter(10,10) b:leave root:enter(61,20) "},
    };
    for (const SCase& test : cases)
    {
        CRoutedTree t;
        // Each case hooks b to remove and delete itself at the named operation; the third case
        // replaces that hook so that b's leave deletes a instead.
        t.b->mouse.hookAt = test.operation;
        t.b->mouse.hook = [&t]
        {
            t.root.RemoveChild(*t.b);
            delete t.b;
        };
        // After the hook runs, later events go to whatever is under the pointer, never to the
        // deleted widget, and no capture is left.
        test.events(t);
        EXPECT_EQ(test.expected, t.Take()) << test.what;
        EXPECT_EQ(nullptr, t.manager.GetCapture()) << test.what;
    }
}
