// The window root before its native window exists: stored state, title, and its content widget.
#include "support/EventLog.h"
#include "support/FakeRoots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using Zindel::Core::C2DPoint;
using Zindel::Core::C2DSize;
using ZindelTesting::CEventLog;
using ZindelTesting::CFakeWidget;
using ZindelTesting::CFakeWindow;
using ZindelTesting::CListener;

// Before the native window exists, each getter answers from stored state: no handle, not shown
// though marked visible, an empty title, and no content or default button.
TEST(WindowRoot, GettersAnswerStoredValuesBeforeCreation)
{
    CFakeWindow window;
    EXPECT_EQ(window.GetSystemHandle(), nullptr);
    EXPECT_EQ(window.GetSystemWindow(), nullptr);
    EXPECT_FALSE(window.HasSystemObject());
    EXPECT_FALSE(window.IsShown()) << "not on screen before it exists";
    EXPECT_TRUE(window.IsVisible());
    EXPECT_TRUE(window.IsTransparent());
    EXPECT_FALSE(window.HasFocus());
    EXPECT_STREQ(window.GetTitle(), "");
    EXPECT_EQ(window.GetContentWidget(), nullptr);
    EXPECT_EQ(window.GetDefaultButtonManager().GetDefaultButton(), nullptr);
    EXPECT_FALSE(window.IsCloseOnEscape());

    window.SetSize(C2DSize(300, 200));
    // GetSize and GetSystemSize stay at 0x0 without a native window, so SetSize only changes the
    // stored size.
    EXPECT_EQ(window.GetSize(), C2DSize(0, 0));
    EXPECT_EQ(window.GetSystemSize(), C2DSize(0, 0));
    EXPECT_EQ(window.GetStoredSize(), C2DSize(300, 200)) << "the size the native window is made with";

    window.SetPosition(C2DPoint(10, 10));
    // Move is relative to the current position: (10, 10) moved by (3, 4) gives (13, 14), and both
    // position getters report it.
    window.Move(C2DPoint(3, 4));
    EXPECT_EQ(window.GetPosition(), C2DPoint(13, 14));
    EXPECT_EQ(window.GetStoredPosition(), C2DPoint(13, 14));

    window.SetTitle("Settings");
    EXPECT_STREQ(window.GetTitle(), "Settings");
    // A null title reads back as an empty string, not as null.
    window.SetTitle(nullptr);
    EXPECT_STREQ(window.GetTitle(), "");
    window.SetCloseOnEscape(true);
    EXPECT_TRUE(window.IsCloseOnEscape());
}

TEST(WindowRoot, SettersNotifyOnlyOnAChange)
{
    CFakeWindow window;
    CEventLog log;
    log.Watch(window.GetEnabledChangedEvent(), 'E');
    log.Watch(window.GetVisibleChangedEvent(), 'V');
    log.Watch(window.GetOpacityChangedEvent(), 'O');
    log.Watch(window.GetFocusChangedEvent(), 'F');

    // Each call repeats the current value: enabled, shown, no focus, and 1.5 clamped to the
    // default opacity of 1.0. So none of them fires an event.
    window.SetEnabled(true);
    window.Show(true);
    window.SetOpacity(1.5f);
    window.SetFocus(false);
    EXPECT_EQ(log.Take(), "");
    EXPECT_EQ(window.GetOpacity(), 1.0f);

    window.SetEnabled(false);
    window.Show(false);
    // Only two of the four opacity calls add an entry, so the log ends with two O's, and the
    // opacity ends at 0.
    window.SetOpacity(0.5f);
    window.SetOpacity(NAN);
    window.SetOpacity(-1.0f);
    window.SetOpacity(0.0f);
    EXPECT_EQ(log.Take(), "EVOO");
    EXPECT_EQ(window.GetOpacity(), 0.0f);
}

TEST(WindowRoot, FollowsTheSizeOfItsContent)
{
    CFakeWindow window;
    CFakeWidget content;
    content.SetSize(C2DSize(100, 50));
    // The second argument is ownership; false leaves the widget to the test to delete.
    window.SetContentWidget(&content, false);
    EXPECT_EQ(window.GetContentWidget(), &content);

    // The stored size takes the content's new size unchanged: 120x60 gives 120x60, then 100x65
    // gives 100x65.
    content.Resize(C2DSize(120, 60));
    EXPECT_EQ(window.GetStoredSize(), C2DSize(120, 60))
        << "without a frame the client area is the whole window";
    content.Resize(C2DSize(100, 65));
    EXPECT_EQ(window.GetStoredSize(), C2DSize(100, 65));

    // A replaced content is not followed any more.
    CFakeWidget other;
    // After a replacement, resizing the old content leaves the stored size at 100x65. The same
    // holds for the widget replaced by null.
    window.SetContentWidget(&other, false);
    content.Resize(C2DSize(400, 400));
    EXPECT_EQ(window.GetStoredSize(), C2DSize(100, 65));
    window.SetContentWidget(nullptr, false);
    other.Resize(C2DSize(400, 400));
    EXPECT_EQ(window.GetStoredSize(), C2DSize(100, 65));
}

TEST(WindowRoot, DeletesItsContentOnlyWhenItOwnsIt)
{
    // Both ownership modes run through the same steps. Only the deletion count and the cleanup
    // differ.
    for (const bool owned : {true, false})
    {
        SCOPED_TRACE(owned ? "owned" : "not owned");
        int destroyed = 0;
        CListener count([&] { ++destroyed; });
        auto* const content = new CFakeWidget;
        // The keeper holds the widget only when the window does not, so the widget is deleted
        // exactly once in either mode.
        std::unique_ptr<CFakeWidget> keeper(owned ? nullptr : content);
        content->GetDestroyedEvent().Connect(count);
        {
            CFakeWindow window;
            // The window is destroyed at the closing brace. That is where an owned content must be
            // deleted.
            window.SetContentWidget(content, owned);
        }
        EXPECT_EQ(destroyed, owned ? 1 : 0);
        if (!owned)
        {
            // The listener is disconnected, so the keeper's deletion at the end of the iteration
            // does not run the count.
            content->GetDestroyedEvent().Disconnect(count);
            // Resizing after the window is gone checks that the widget no longer reports to it.
            content->Resize(C2DSize(5, 5)); // follows no dead window
        }
    }

    // Replacing an owned content deletes it; holding the same widget again keeps it.
    int destroyed = 0;
    CListener count([&] { ++destroyed; });
    CFakeWindow window;
    auto* const first = new CFakeWidget;
    first->GetDestroyedEvent().Connect(count);
    window.SetContentWidget(first, true);
    // Setting the same owned widget again must not delete it, so the count stays at 0.
    window.SetContentWidget(first, true);
    EXPECT_EQ(destroyed, 0);
    // The replacement deletes the first widget. The new one is owned and goes with the window,
    // which no listener counts.
    window.SetContentWidget(new CFakeWidget, true);
    EXPECT_EQ(destroyed, 1);
}

// The content is deleted while the window still holds it, so the window must clear its pointer to
// it.
TEST(WindowRoot, ForgetsAContentThatDiesFirst)
{
    auto window = std::make_unique<CFakeWindow>();
    auto content = std::make_unique<CFakeWidget>();
    window->SetContentWidget(content.get(), false);
    content.reset();
    EXPECT_EQ(window->GetContentWidget(), nullptr);
    window.reset(); // would reach the dead content's events if it had kept it
}
