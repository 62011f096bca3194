// The widget root before its native view exists: stored state, events on changes, cursor clones.
#include "gui/CCursor.h"

#include "platform/CoreFoundation/CFString.h"
#include "support/CFHolder.h"
#include "support/EventLog.h"
#include "support/FakeRoots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using Zindel::Core::C2DPoint;
using Zindel::Core::C2DRectangle;
using Zindel::Core::C2DSize;
using Zindel::GUI::CCursor;
using ZindelTesting::CEventLog;
using ZindelTesting::CFakeWidget;
using ZindelTesting::CListener;
using ZindelTesting::TCFHolder;

namespace
{

// Checks each coordinate apart, so a failure names the one that differs instead of printing two
// whole points.
void ExpectPoint(const C2DPoint& point, int x, int y)
{
    EXPECT_EQ(point.x, x);
    EXPECT_EQ(point.y, y);
}

// Checks the four fields one by one; the system rect is compared this way so its origin and its
// size fail separately.
void ExpectRect(const C2DRectangle& rect, int x, int y, int width, int height)
{
    EXPECT_EQ(rect.x, x);
    EXPECT_EQ(rect.y, y);
    EXPECT_EQ(rect.width, width);
    EXPECT_EQ(rect.height, height);
}

} // namespace

// With no native view, every getter answers a stored default, and after the setters each position
// form (own, in window, window, screen) gives the same stored point.
TEST(WidgetRoot, GettersAnswerStoredValuesBeforeCreation)
{
    CFakeWidget widget;
    EXPECT_TRUE(widget.IsEnabled());
    EXPECT_TRUE(widget.IsVisible());
    EXPECT_TRUE(widget.IsShown()) << "nothing native hides it";
    EXPECT_TRUE(widget.IsTransparent());
    EXPECT_FALSE(widget.HasFocus());
    EXPECT_FALSE(widget.IsMouseOver());
    EXPECT_TRUE(widget.IsMouseSensitive());
    EXPECT_FALSE(widget.IsAutoFocus());
    EXPECT_FALSE(widget.HasSystemObject());
    // No view means nothing to hit, so even the origin misses.
    EXPECT_FALSE(widget.HitTest(C2DPoint(0, 0)));
    EXPECT_EQ(widget.GetOpacity(), 1.0f);
    EXPECT_EQ(widget.GetCursor(), nullptr);
    EXPECT_EQ(widget.GetSystemHandle(), nullptr);
    EXPECT_EQ(widget.GetSystemWindow(), nullptr);
    EXPECT_EQ(widget.GetParentWidget(), nullptr);

    widget.SetPosition(C2DPoint(10, 20));
    widget.SetSize(C2DSize(30, 40));
    widget.SetMouseSensitive(false);
    widget.SetAutoFocus(true);
    ExpectPoint(widget.GetPosition(), 10, 20);
    ExpectPoint(widget.GetPositionInWindow(), 10, 20);
    ExpectPoint(widget.GetWindowPosition(), 10, 20);
    ExpectPoint(widget.GetScreenPosition(), 10, 20);
    EXPECT_EQ(widget.GetSize(), C2DSize(30, 40));
    // Without a view the system size is the stored size, and the system rect starts at (0, 0).
    EXPECT_EQ(widget.GetSystemSize(), C2DSize(30, 40));
    ExpectRect(widget.GetSystemRect(), 0, 0, 30, 40);
    EXPECT_FALSE(widget.IsMouseSensitive());
    EXPECT_TRUE(widget.IsAutoFocus());
}

// Each Take returns the letters logged since the previous Take, so every check sees only the
// events of the calls just before it.
TEST(WidgetRoot, SettersNotifyOnlyOnAChange)
{
    CFakeWidget widget;
    CEventLog log;
    log.Watch(widget.GetEnabledChangedEvent(), 'E');
    log.Watch(widget.GetVisibleChangedEvent(), 'V');
    log.Watch(widget.GetOpacityChangedEvent(), 'O');

    // These values equal the defaults checked in the previous test (enabled, shown, opacity 1), so
    // none is a change and nothing is logged.
    widget.SetEnabled(true);
    widget.Show(true);
    widget.SetOpacity(1.0f);
    EXPECT_EQ(log.Take(), "");
    // Each setter runs twice with the same value, yet only one letter per setter appears, in call
    // order.
    widget.SetEnabled(false);
    widget.SetEnabled(false);
    widget.Show(false);
    widget.Show(false);
    EXPECT_EQ(log.Take(), "EV");
    EXPECT_FALSE(widget.IsEnabled());
    EXPECT_FALSE(widget.IsVisible());
    EXPECT_TRUE(widget.IsShown()) << "only the native view can hide it";

    struct SCase
    {
        float set;
        float stored;
        const char* events;
    };
    // Opacity is clamped to 0..1 and a NaN leaves the stored value as it was, with no event. An
    // event fires only when the stored value changes: after -2 stores 0, setting 0 logs nothing,
    // and after INFINITY stores 1, NaN still reads 1.
    const SCase cases[] = {
        {0.5f, 0.5f, "O"},   {1.5f, 1.0f, "O"},      {1.0f, 1.0f, ""},      {-2.0f, 0.0f, "O"},
        {0.0f, 0.0f, ""},    {NAN, 0.0f, ""},        {INFINITY, 1.0f, "O"}, {NAN, 1.0f, ""},
        {0.25f, 0.25f, "O"}, {-INFINITY, 0.0f, "O"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.set);
        widget.SetOpacity(c.set);
        EXPECT_EQ(widget.GetOpacity(), c.stored);
        EXPECT_EQ(log.Take(), c.events);
    }
    // The fake records repaint requests in invalidated; none are made here.
    EXPECT_TRUE(widget.invalidated.empty()) << "nothing to repaint without a native view";
}

TEST(WidgetRoot, PositionAndFocusWithoutANativeView)
{
    CFakeWidget widget;
    CEventLog log;
    log.Watch(widget.GetFocusChangedEvent(), 'F');

    // Move adds its offset to the stored position: (10, 10) plus (3, 4) gives (13, 14), then (-13,
    // 0) gives (0, 14).
    widget.SetPosition(C2DPoint(10, 10));
    widget.Move(C2DPoint(3, 4));
    ExpectPoint(widget.GetPosition(), 13, 14);
    widget.Move(C2DPoint(-13, 0));
    ExpectPoint(widget.GetPosition(), 0, 14);

    // Without a view focus cannot be taken: SetFocus(true) leaves HasFocus false and no focus
    // event is logged.
    widget.SetFocus(false);
    widget.SetFocus(true);
    EXPECT_FALSE(widget.HasFocus());
    EXPECT_EQ(log.Take(), "");

    // A widget that never had a view has nothing to destroy.
    widget.DestroySystemObject();
    // The stored position survives the call.
    EXPECT_FALSE(widget.HasSystemObject());
    ExpectPoint(widget.GetPosition(), 0, 14);
}

// The native string stands in for a native cursor so its retain count can be watched: the holder
// keeps 1, the given cursor 1 and the widget's clone 1.
TEST(WidgetRoot, KeepsItsOwnCloneOfTheCursor)
{
    const TCFHolder<CFStringRef> native(
        CFStringCreateWithCString(kCFAllocatorDefault, "hand", kCFStringEncodingUTF8));
    auto cursor = std::make_unique<CCursor>(const_cast<void*>(CFRetain(native)));
    {
        CFakeWidget widget;
        widget.SetCursor(cursor.get());
        ASSERT_NE(widget.GetCursor(), nullptr);
        EXPECT_NE(widget.GetCursor(), cursor.get());
        EXPECT_EQ(widget.GetCursor()->GetNativeCursor(), native.Get());

        // Deleting the given cursor drops its reference, 3 to 2; only the widget's clone keeps its
        // own.
        cursor.reset();
        EXPECT_EQ(CFGetRetainCount(native), 2) << "the widget's clone outlives the cursor it was given";

        // Setting its own cursor again keeps a working clone of it.
        widget.SetCursor(widget.GetCursor());
        ASSERT_NE(widget.GetCursor(), nullptr);
        EXPECT_EQ(widget.GetCursor()->GetNativeCursor(), native.Get());
        // The count stays at 2, so exactly one clone is held and the replaced one did not leak.
        EXPECT_EQ(CFGetRetainCount(native), 2);
    }
    // Only the holder's reference is left.
    EXPECT_EQ(CFGetRetainCount(native), 1) << "the widget deletes its clone";

    CFakeWidget widget;
    // A cursor with no native object still sets and clears; setting null leaves no cursor.
    CCursor arrow(nullptr);
    widget.SetCursor(&arrow);
    widget.SetCursor(nullptr);
    EXPECT_EQ(widget.GetCursor(), nullptr);
}

TEST(WidgetRoot, DestructionNotifiesTheDestroyedEventFirst)
{
    int destroyed = 0;
    bool hadCursor = false;
    auto widget = std::make_unique<CFakeWidget>();
    CCursor arrow(nullptr);
    widget->SetCursor(&arrow);
    // The listener counts its calls and records whether a cursor was still set when it ran.
    CListener listener(
        [&]
        {
            ++destroyed;
            hadCursor = widget->GetCursor() != nullptr;
        });
    widget->GetDestroyedEvent().Connect(listener);
    widget.reset();
    // One notification for one destruction.
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(hadCursor) << "the listeners still see the whole widget";
}
