// Tests of the input targets: delegating targets pass every notification on, and the native forwarders
// hand exactly the listed ones to the window procedure.
#include "gui/CInputTargets.h"
#include "gui/CNativeTargets.h"

#include "support/NoNativeEvent.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Zindel::GUI;

namespace
{

// One event of every kind, all with the same native part.
class CAnyEvent : public IMouseEvent,
                  public IMouseWheelEvent,
                  public IKeyEvent,
                  public ISizeEvent,
                  public IEnableEvent,
                  public IWindowCreateEvent
{
public:
    // GetNativeEvent hands out the one `native` member whatever kind of event the object is viewed
    // as, so the forwarder tests can compare its address with what the window procedure received.
    INativeEvent& GetNativeEvent() const override { return native; }
    Zindel::Core::C2DPoint GetPosition() const override { return {}; }
    bool IsModifierDown(int) const override { return false; }
    bool IsButtonDown(int) const override { return false; }
    bool IsAnyButtonDown() const override { return false; }
    int GetDelta() const override { return 0; }
    int GetKeyCode() const override { return kNoKey; }
    int GetChar() const override { return -1; }
    int GetRepeatCount() const override { return 1; }
    Zindel::Core::C2DSize GetSize() const override { return {}; }
    bool IsEnabled() const override { return true; }

    // Mutable so that the const GetNativeEvent can return it as a non-const reference.
    mutable ZindelTesting::CNoNativeEvent native;
};

// Used only for OnMove, which passes this IMouseEvent view where an IPositionEvent is expected.
const IMouseEvent& Mouse(const CAnyEvent& e)
{
    return e;
}

// Goes through IMouseEvent so that the conversion to IEvent takes one chosen path, since CAnyEvent
// derives from several event interfaces at once.
const IEvent& Plain(const CAnyEvent& e)
{
    return static_cast<const IMouseEvent&>(e);
}

// Stands in for the window procedure and keeps the address of every native event it gets, in order
// of arrival.
class CWindowProcLog : public IWindowProc
{
public:
    void WindowProc(INativeEvent& event) override { received.push_back(&event); }
    std::vector<INativeEvent*> received;
};

// Records the name of every notification it gets.
class CRecordingTarget : public IMouseTarget, public IKeyboardTarget, public IWidgetEventsTarget
{
public:
    void OnLeftButtonDown(const IMouseEvent&) override { log += "OnLeftButtonDown "; }
    void OnLeftButtonUp(const IMouseEvent&) override { log += "OnLeftButtonUp "; }
    void OnLeftClick(const IMouseEvent&) override { log += "OnLeftClick "; }
    void OnLeftDoubleClick(const IMouseEvent&) override { log += "OnLeftDoubleClick "; }
    void OnRightButtonDown(const IMouseEvent&) override { log += "OnRightButtonDown "; }
    void OnRightButtonUp(const IMouseEvent&) override { log += "OnRightButtonUp "; }
    void OnRightClick(const IMouseEvent&) override { log += "OnRightClick "; }
    void OnRightDoubleClick(const IMouseEvent&) override { log += "OnRightDoubleClick "; }
    void OnMouseEnter(const IMouseEvent&) override { log += "OnMouseEnter "; }
    void OnMouseMove(const IMouseEvent&) override { log += "OnMouseMove "; }
    void OnMouseNotify(const IMouseEvent&) override { log += "OnMouseNotify "; }
    void OnMouseLeave(const IEvent&) override { log += "OnMouseLeave "; }
    void OnMouseDrag(const IMouseEvent&) override { log += "OnMouseDrag "; }
    void OnMouseWheel(const IMouseWheelEvent&) override { log += "OnMouseWheel "; }
    void OnKeyDown(const IKeyEvent&) override { log += "OnKeyDown "; }
    void OnKeyUp(const IKeyEvent&) override { log += "OnKeyUp "; }
    void OnKeyNotify(const IKeyEvent&) override { log += "OnKeyNotify "; }
    // Answers true, so a delegating keyboard target that returns true is shown to pass on the
    // delegate's answer rather than a default of its own.
    bool AcceptsKey(const IKeyEvent&) override
    {
        log += "AcceptsKey ";
        return true;
    }
    void OnFocusIn(const IEvent&) override { log += "OnFocusIn "; }
    void OnFocusOut(const IEvent&) override { log += "OnFocusOut "; }
    void OnSize(const ISizeEvent&) override { log += "OnSize "; }
    void OnMove(const IPositionEvent&) override { log += "OnMove "; }
    void OnEnable(const IEnableEvent&) override { log += "OnEnable "; }
    void OnOtherEvent(const IEvent&) override { log += "OnOtherEvent "; }
    // Answers false, the opposite of what the native handler returns, so the two tests can tell
    // the answers apart.
    bool OnCreate(const IWindowCreateEvent&) override
    {
        log += "OnCreate ";
        return false;
    }
    void OnDestroy(const IEvent&) override { log += "OnDestroy "; }
    // Returns its own address so the test can check that the delegating target hands back the
    // delegate's result unchanged.
    void* OnWindowChanged(const IEvent&) override
    {
        log += "OnWindowChanged ";
        return this;
    }

    // Holds each name followed by one space; ExpectEachPassedOn expects exactly one name per call.
    std::string log;
};

// One notification of a target interface, called with the event, and whether the native forwarder
// hands it to the window procedure.
template <class TTarget>
struct TCase
{
    using Target = TTarget;

    // Must equal the CRecordingTarget method name, because ExpectEachPassedOn compares the log
    // with this name plus a space.
    const char* name;
    std::function<void(TTarget&, const CAnyEvent&)> call;
    // Defaults to true, so every keyboard case, which leaves it out, is expected to reach the
    // window procedure.
    bool reachesWindowProc = true;
};

using CMouseCase = TCase<IMouseTarget>;
using CKeyboardCase = TCase<IKeyboardTarget>;
using CEventsCase = TCase<IWidgetEventsTarget>;

const std::vector<CMouseCase>& MouseCases()
{
    // Built once on first use and shared by every test; of these 14 mouse cases, only
    // OnRightClick, OnMouseEnter, OnMouseMove and OnMouseLeave are listed as not reaching the
    // window procedure.
    static const std::vector<CMouseCase> cases = {
        {"OnLeftButtonDown", [](IMouseTarget& t, const CAnyEvent& e) { t.OnLeftButtonDown(e); }, true},
        {"OnLeftButtonUp", [](IMouseTarget& t, const CAnyEvent& e) { t.OnLeftButtonUp(e); }, true},
        {"OnLeftClick", [](IMouseTarget& t, const CAnyEvent& e) { t.OnLeftClick(e); }, true},
        {"OnLeftDoubleClick", [](IMouseTarget& t, const CAnyEvent& e) { t.OnLeftDoubleClick(e); }, true},
        {"OnRightButtonDown", [](IMouseTarget& t, const CAnyEvent& e) { t.OnRightButtonDown(e); }, true},
        {"OnRightButtonUp", [](IMouseTarget& t, const CAnyEvent& e) { t.OnRightButtonUp(e); }, true},
        {"OnRightClick", [](IMouseTarget& t, const CAnyEvent& e) { t.OnRightClick(e); }, false},
        {"OnRightDoubleClick", [](IMouseTarget& t, const CAnyEvent& e) { t.OnRightDoubleClick(e); }, true},
        {"OnMouseEnter", [](IMouseTarget& t, const CAnyEvent& e) { t.OnMouseEnter(e); }, false},
        {"OnMouseMove", [](IMouseTarget& t, const CAnyEvent& e) { t.OnMouseMove(e); }, false},
        {"OnMouseNotify", [](IMouseTarget& t, const CAnyEvent& e) { t.OnMouseNotify(e); }, true},
        {"OnMouseLeave", [](IMouseTarget& t, const CAnyEvent& e) { t.OnMouseLeave(Plain(e)); }, false},
        {"OnMouseDrag", [](IMouseTarget& t, const CAnyEvent& e) { t.OnMouseDrag(e); }, true},
        {"OnMouseWheel", [](IMouseTarget& t, const CAnyEvent& e) { t.OnMouseWheel(e); }, true},
    };
    return cases;
}

const std::vector<CKeyboardCase>& KeyboardCases()
{
    static const std::vector<CKeyboardCase> cases = {
        {"OnKeyDown", [](IKeyboardTarget& t, const CAnyEvent& e) { t.OnKeyDown(e); }},
        {"OnKeyUp", [](IKeyboardTarget& t, const CAnyEvent& e) { t.OnKeyUp(e); }},
        {"OnKeyNotify", [](IKeyboardTarget& t, const CAnyEvent& e) { t.OnKeyNotify(e); }},
        {"OnFocusIn", [](IKeyboardTarget& t, const CAnyEvent& e) { t.OnFocusIn(Plain(e)); }},
        {"OnFocusOut", [](IKeyboardTarget& t, const CAnyEvent& e) { t.OnFocusOut(Plain(e)); }},
    };
    return cases;
}

const std::vector<CEventsCase>& EventsCases()
{
    // Every case here is listed as not reaching the window procedure; OnCreate and OnWindowChanged
    // are left out because their return values are checked in the tests themselves.
    static const std::vector<CEventsCase> cases = {
        {"OnSize", [](IWidgetEventsTarget& t, const CAnyEvent& e) { t.OnSize(e); }, false},
        {"OnMove", [](IWidgetEventsTarget& t, const CAnyEvent& e) { t.OnMove(Mouse(e)); }, false},
        {"OnEnable", [](IWidgetEventsTarget& t, const CAnyEvent& e) { t.OnEnable(e); }, false},
        {"OnOtherEvent", [](IWidgetEventsTarget& t, const CAnyEvent& e) { t.OnOtherEvent(Plain(e)); }, false},
        {"OnDestroy", [](IWidgetEventsTarget& t, const CAnyEvent& e) { t.OnDestroy(Plain(e)); }, false},
    };
    return cases;
}

// The first parameter names its type through TCase<TTarget>::Target, so TTarget is deduced from
// the cases alone; a CMouseTarget argument then converts to IMouseTarget& instead of making the
// deduction fail.
template <class TTarget>
void ExpectEachPassedOn(typename TCase<TTarget>::Target& target, const std::vector<TCase<TTarget>>& cases,
                        CRecordingTarget& delegate)
{
    const CAnyEvent event;
    for (const TCase<TTarget>& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Cleared before each case so that the log shows only what this one call did.
        delegate.log.clear();
        c.call(target, event);
        // For "OnLeftClick" the log must be exactly "OnLeftClick ", so a target that calls the
        // wrong method, or calls the delegate twice, fails.
        EXPECT_EQ(delegate.log, std::string(c.name) + " ");
    }
}

// Calls every notification; a forwarder passes the listed ones to the window procedure.
template <class TTarget>
void ExpectForwardedAsListed(typename TCase<TTarget>::Target& target,
                             const std::vector<TCase<TTarget>>& cases, CWindowProcLog* windowProc)
{
    const CAnyEvent event;
    for (const TCase<TTarget>& c : cases)
    {
        SCOPED_TRACE(c.name);
        // With no window procedure there is nothing to observe, yet each notification is still
        // called, so a target built with a null delegate must take it without failing.
        if (windowProc == nullptr)
        {
            c.call(target, event);
            continue;
        }
        windowProc->received.clear();
        c.call(target, event);
        if (c.reachesWindowProc)
        {
            // A failed ASSERT returns from this helper, which skips the remaining cases of the
            // list.
            ASSERT_EQ(windowProc->received.size(), 1u);
            // The address must match, so the forwarder has to pass on the event's own native
            // object, not another one.
            EXPECT_EQ(windowProc->received[0], &event.native);
        }
        else
        {
            EXPECT_TRUE(windowProc->received.empty());
        }
    }
}

} // namespace

TEST(InputTargets, DelegatingTargetsPassEachNotificationToTheirDelegate)
{
    const CAnyEvent event;
    CRecordingTarget delegate;
    CMouseTarget mouse(&delegate);
    CKeyboardTarget keyboard(&delegate);
    CWidgetEventsTarget events(&delegate);
    ExpectEachPassedOn(mouse, MouseCases(), delegate);
    ExpectEachPassedOn(keyboard, KeyboardCases(), delegate);
    ExpectEachPassedOn(events, EventsCases(), delegate);
    EXPECT_TRUE(keyboard.AcceptsKey(event));
    // The delegate answers false, so a false result here shows that its answer came back.
    EXPECT_FALSE(events.OnCreate(event)) << "the delegate's answer";
    EXPECT_EQ(events.OnWindowChanged(Plain(event)), static_cast<void*>(&delegate)) << "the delegate's result";
}

TEST(InputTargets, TargetsWithoutADelegateIgnoreEverythingAndAcceptNoKey)
{
    CMouseTarget mouse(nullptr);
    CKeyboardTarget keyboard(nullptr);
    // Null window procedure: the helper only calls each notification, showing that a target with
    // no delegate ignores them.
    ExpectForwardedAsListed(mouse, MouseCases(), nullptr);
    ExpectForwardedAsListed(keyboard, KeyboardCases(), nullptr);
    // With no delegate to ask, no key is accepted.
    EXPECT_FALSE(keyboard.AcceptsKey(CAnyEvent()));
}

TEST(InputTargets, NativeForwardersCallTheWindowProcedureExactlyAsListed)
{
    CWindowProcLog windowProc;
    CNativeMouseTarget mouse(&windowProc);
    CNativeKeyboardTarget keyboard(&windowProc);
    CNativeWidgetEventsHandler handler(&windowProc);
    ExpectForwardedAsListed(mouse, MouseCases(), &windowProc);
    ExpectForwardedAsListed(keyboard, KeyboardCases(), &windowProc);
    ExpectForwardedAsListed(handler, EventsCases(), &windowProc);
}

TEST(InputTargets, NativeForwardersAcceptNoKeyAndKeepTheNativeObject)
{
    const CAnyEvent event;
    CWindowProcLog windowProc;
    CNativeKeyboardTarget keyboard(&windowProc);
    CNativeWidgetEventsHandler handler(&windowProc);
    EXPECT_FALSE(keyboard.AcceptsKey(event));
    // The native handler answers true to OnCreate and, as the next check shows, does not call the
    // window procedure for it.
    EXPECT_TRUE(handler.OnCreate(event));
    EXPECT_TRUE(windowProc.received.empty());
    // Each of these two calls reaches the window procedure once, which gives the two entries
    // checked below.
    handler.OnWindowChanged(Plain(event));
    handler.OnNativeEvent(Plain(event));
    ASSERT_EQ(windowProc.received.size(), 2u);
    EXPECT_EQ(windowProc.received[1], &event.native);
}
