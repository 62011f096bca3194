// Tests of the default button manager: registration, the role moving with the focus, and buttons that go
// before the manager.
#include "core/events/CEventProvider.h"
#include "core/threads/IThreadInvoker.h"
#include "core/timers/ITimerProvider.h"
#include "gui/CDefaultButtonManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Zindel::GUI;
using Zindel::Core::C2DPoint;
using Zindel::Core::C2DRectangle;
using Zindel::Core::C2DSize;
using Zindel::Core::CEventProvider;
using Zindel::Core::IEventProvider;

namespace
{

// A button that logs its SetDefault calls; its focus and destroyed events are real providers. Its native
// object never reports its end, as a real button's does not when the button is deleted.
class CFakeButton : public IButton
{
public:
    // The log string is held by reference and shared by both fixture buttons, so one string shows
    // the order of SetDefault calls across buttons.
    explicit CFakeButton(std::string& log, const char* name) : m_log(log), m_name(name) {}
    // Firing the destroyed event from the destructor is what lets a registered manager drop this
    // button before it is freed, as AButtonThatGoesFirstIsForgotten checks.
    ~CFakeButton() override { destroyed.Notify(); }

    // Appends the name and a sign, so SetDefault(true) and then SetDefault(false) on button "b"
    // log "b+ b- ".
    void SetDefault(bool isDefault) override { m_log += m_name + (isDefault ? "+ " : "- "); }
    void PerformClick() override {}
    IEventProvider& GetDestroyedEvent() override { return destroyed; }

    // Public so that a test can fire a focus change with Notify(); GetFocusChangedEvent hands out
    // this same provider, and the manager connects to it.
    CEventProvider focusChanged;
    CEventProvider destroyed;

    // Nothing below takes part in the tests.
    bool IsEnabled() const override { return true; }
    IEventProvider& GetEnabledChangedEvent() override { return m_unused; }
    void SetEnabled(bool) override {}
    C2DSize GetSize() const override { return {}; }
    IEventProvider& GetSizeChangedEvent() override { return m_unused; }
    void SetSize(const C2DSize&) override {}
    void* GetSystemWindow() const override { return nullptr; }
    void Show(bool) override {}
    bool IsVisible() const override { return true; }
    bool IsShown() const override { return true; }
    IEventProvider& GetVisibleChangedEvent() override { return m_unused; }
    void SetPosition(const C2DPoint&) override {}
    void Move(const C2DPoint&) override {}
    C2DPoint GetPosition() const override { return {}; }
    void BringToFront() override {}
    bool IsTransparent() const override { return false; }
    void SetFocus(bool) override {}
    bool HasFocus() const override { return false; }
    IEventProvider& GetFocusChangedEvent() override { return focusChanged; }
    void SetOpacity(float) override {}
    float GetOpacity() const override { return 1; }
    IEventProvider& GetOpacityChangedEvent() override { return m_unused; }
    Zindel::Core::TArgEventProvider<const IEvent&>& GetEventProvider() override { return m_events; }
    void SetAutoFocus(bool) override {}
    bool IsAutoFocus() const override { return false; }
    bool IsMouseOver() const override { return false; }
    bool HitTest(const C2DPoint&) override { return false; }
    Zindel::Core::TArgEventProvider<const C2DPoint&>& GetMousePointEvent() override { return m_points; }
    IEventProvider& GetMouseOverChangedEvent() override { return m_unused; }
    void SetMouseSensitive(bool) override {}
    bool IsMouseSensitive() const override { return true; }
    void InvalidateRect(const C2DRectangle&) override {}
    void Invalidate() override {}
    void SetCursor(const ICursor*) override {}
    ICursor* GetCursor() override { return nullptr; }
    C2DPoint GetWindowPosition() const override { return {}; }
    void DestroySystemObject() override {}
    IEventProvider& GetSystemObjectDestroyedEvent() override { return m_unused; }
    bool HasSystemObject() const override { return true; }
    C2DSize GetSystemSize() const override { return {}; }
    C2DRectangle GetSystemRect() const override { return {}; }
    Zindel::System::ITimerProvider& GetTimerProvider() override { return m_timers; }
    Zindel::System::IThreadInvoker& GetThreadInvoker() override { return m_invoker; }
    void* GetSystemHandle() const override { return nullptr; }
    IWidget* GetParentWidget() const override { return nullptr; }
    void SetParentWidget(IWidget&) override {}
    CWidgetIterator* CreateChildrenIterator() override { return nullptr; }
    void PlaceRelativeTo(IWidget&) override {}
    bool CanTakeFocus() const override { return true; }
    void SetCanTakeFocus(bool) override {}
    C2DPoint GetPositionInWindow() const override { return {}; }
    C2DPoint GetScreenPosition() const override { return {}; }
    void SetOffscreenMode(int) override {}
    void SetHighRefreshPriority(bool) override {}

private:
    // AddTimer answers false and RemoveTimer does nothing. These exist only so GetTimerProvider
    // has an object to return.
    class CNoTimers : public Zindel::System::ITimerProvider
    {
    public:
        bool AddTimer(int, Zindel::Core::ICommand*) override { return false; }
        void RemoveTimer(Zindel::Core::ICommand*&, bool) override {}
    };
    class CNoInvoker : public Zindel::System::IThreadInvoker
    {
    public:
        bool Invoke(Zindel::Core::ICommand*, bool) override { return false; }
        bool InvokeAsync(Zindel::Core::ICommand*, bool) override { return false; }
    };

    // Because this is a reference, the string must outlive the button. The fixture declares log
    // before a and b, so log is built first and destroyed last.
    std::string& m_log;
    std::string m_name;
    CEventProvider m_unused;
    Zindel::Core::TArgEventProvider<const IEvent&> m_events;
    Zindel::Core::TArgEventProvider<const C2DPoint&> m_points;
    CNoTimers m_timers;
    CNoInvoker m_invoker;
};

// Members are destroyed in reverse order, so the manager goes first and the buttons after it. The
// buttons' destroyed notifications then reach no manager.
class DefaultButtonManager : public ::testing::Test
{
protected:
    std::string log;
    CFakeButton a{log, "a"};
    CFakeButton b{log, "b"};
    CDefaultButtonManager manager;
};

} // namespace

TEST_F(DefaultButtonManager, HasNoDefaultAndWatchesNoButtonAtFirst)
{
    EXPECT_EQ(manager.GetDefaultButton(), nullptr);
    a.focusChanged.Notify();
    EXPECT_EQ(manager.GetDefaultButton(), nullptr);
    EXPECT_EQ(log, "");
}

// The second call on the same button logs "b- b+ ": the current default is told false before the
// new one is told true, even when they are the same button.
TEST_F(DefaultButtonManager, SettingAButtonTwiceRegistersItOnceAndTellsItFalseThenTrue)
{
    manager.SetDefaultButton(&b);
    EXPECT_EQ(log, "b+ ");
    manager.SetDefaultButton(&b);
    EXPECT_EQ(log, "b+ b- b+ ");
    log.clear();
    // A single focus change logs exactly one "b- b+ " pair. Registering twice would have produced
    // two pairs.
    b.focusChanged.Notify();
    EXPECT_EQ(log, "b- b+ ") << "one registration: one run per focus change";
}

// Clearing with null logs no "b- ". The button is never told it lost the role; it is only
// forgotten.
TEST_F(DefaultButtonManager, NullForgetsTheDefaultButLeavesTheButtonNativelyDefault)
{
    manager.SetDefaultButton(&b);
    manager.SetDefaultButton(nullptr);
    EXPECT_EQ(manager.GetDefaultButton(), nullptr);
    EXPECT_EQ(log, "b+ ");
}

// HasFocus is always false here, so the manager can only follow the notifications. b's change logs
// "b- b+ ", and then a's change logs "b- a+ ", which leaves a as the default.
TEST_F(DefaultButtonManager, TheRoleFollowsTheLastFocusChangeOfARegisteredButton)
{
    manager.SetDefaultButton(&a);
    manager.SetDefaultButton(&b);
    log.clear();
    // Focus moves from b to a: b's loss, then a's gain.
    b.focusChanged.Notify();
    a.focusChanged.Notify();
    EXPECT_EQ(manager.GetDefaultButton(), &a);
    EXPECT_EQ(log, "b- b+ b- a+ ");
}

TEST_F(DefaultButtonManager, AButtonThatGoesFirstIsForgotten)
{
    std::string otherLog;
    // The early button logs to otherLog, so its SetDefault calls stay out of the fixture's log.
    auto early = std::make_unique<CFakeButton>(otherLog, "early");
    manager.SetDefaultButton(early.get());
    manager.SetDefaultButton(&a);
    manager.SetDefaultButton(early.get());
    EXPECT_EQ(manager.GetDefaultButton(), early.get());
    // The destructor notifies destroyed. The manager then answers null instead of keeping a
    // dangling pointer.
    early.reset();
    EXPECT_EQ(manager.GetDefaultButton(), nullptr);
    // Telling the gone button anything would touch freed memory.
    manager.SetDefaultButton(&a);
    EXPECT_EQ(manager.GetDefaultButton(), &a);
}

TEST_F(DefaultButtonManager, ClearingDisconnectsFromEveryButton)
{
    // After Clear, a focus change on a formerly registered button neither logs anything nor makes
    // it the default.
    manager.SetDefaultButton(&a);
    manager.Clear();
    log.clear();
    a.focusChanged.Notify();
    EXPECT_EQ(manager.GetDefaultButton(), nullptr);
    EXPECT_EQ(log, "");
}
