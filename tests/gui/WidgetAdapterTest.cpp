// Tests of the widget adapter of foreign views: adoption and look-up, the routing of an adopted view's
// messages, its end through the host's dealloc (also in the middle of its own events), the hand-back at
// the module's exit, and the registry of adopted views under threads.
#include "gui/osx/AdoptedViews.h"
#include "gui/osx/CWidgetAdapter.h"
#include "gui/osx/CWidgetIterator.h"
#include "gui/osx/OSXGUIUtils.h"
#include "gui/osx/ObjCClasses.h"

#include "platform/AppKit/AppKit.h"
#include "platform/Foundation/Foundation.h"
#include "platform/objc/message.h"
#include "support/ArgListener.h"
#include "support/CFHolder.h"
#include "support/FakeRoots.h"
#include "support/Listener.h"
#include "support/LiveObjects.h"
#include "support/ObjCMessages.h"
#include "support/RunLoopPump.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

using Zindel::GUI::CWidgetAdapter;
using Zindel::GUI::CWidgetIterator;
using Zindel::GUI::IEvent;
using Zindel::GUI::IWidget;
namespace OSX = Zindel::GUI::OSXGUIUtils;
using ZindelTesting::CListener;
using ZindelTesting::TArgListener;
using ZindelTesting::TCFHolder;

namespace
{

using ZindelTesting::NewView;
using ZindelTesting::Sel;

// What the host's own view class saw.
struct SHostSide
{
    int mouseDowns = 0;
    int deallocs = 0;
    // Runs inside the host's mouseDown:, after it counted.
    std::function<void()> onMouseDown;
};
// The class's methods are plain C functions with no place for test state, so they report here. The
// fixture and the looping tests reset it.
SHostSide g_host;

// Declared ahead because HostDealloc needs the class to find its superclass.
Class HostViewClass();

void HostMouseDown(id, SEL, id)
{
    ++g_host.mouseDowns;
    if (g_host.onMouseDown)
    {
        g_host.onMouseDown();
    }
}

void HostDealloc(id self, SEL op)
{
    ++g_host.deallocs;
    // Takes the superclass of HostViewClass rather than of self's class. An adopted view's class
    // sits under HostViewClass, so going by self's class would land back in this dealloc.
    const objc_super super{self, class_getSuperclass(HostViewClass())};
    ZindelSendSuper<void>(&super, op);
}

// Registered as canBecomeKeyView, so every host view says it can take the keyboard focus.
BOOL AnswerYesToAdapter(id, SEL)
{
    return YES;
}

// The host application's view class: it handles clicks, takes the keyboard focus and cleans up after
// itself.
Class HostViewClass()
{
    // Registers an NSView subclass under this name, and the lambda adds the class's three methods.
    return OSX::GetOrCreateClass(
        "WidgetAdapterTestHostView", "NSView",
        [](Class cls)
        {
            OSX::AddObjectArgMethod(cls, Sel("mouseDown:"), ZindelIMP(&HostMouseDown));
            OSX::AddVoidMethod(cls, Sel("dealloc"), ZindelIMP(&HostDealloc));
            OSX::AddCharResultMethod(cls, Sel("canBecomeKeyView"), ZindelIMP(&AnswerYesToAdapter));
        });
}

// A view class of the toolkit: its views carry their widget.
Class WidgetViewClass()
{
    // The instance variable is pointer-sized. Its alignment argument is a power of two given as
    // the exponent, so 3 means eight bytes, and "^v" encodes a void pointer.
    return OSX::GetOrCreateClass("WidgetAdapterTestWidgetView", "NSView",
                                 [](Class cls)
                                 { class_addIvar(cls, "m_GUIWidgetBaseMember", sizeof(void*), 3, "^v"); });
}

// A left mouse-down with one click and no window. The caller takes ownership, as the TCFHolder
// uses show.
id NewMouseDown()
{
    ZindelAppKitEventFields fields{};
    fields.type = NSLeftMouseDown;
    fields.clickCount = 1;
    return ZindelAppKitCreateEvent(&fields);
}

// Tells whether (and how often) an adapter was destroyed.
struct CDestroyedCount
{
    explicit CDestroyedCount(IWidget& widget)
    {
        // A reference dynamic_cast throws std::bad_cast if the widget is not a CWidgetRoot. count
        // is declared before the listener, so it is set before the listener can touch it.
        dynamic_cast<Zindel::GUI::CWidgetRoot&>(widget).GetDestroyedEvent().Connect(listener);
    }
    int count = 0;
    CListener listener{[this] { ++count; }};
};

// Runs the module's exit commands as the end of the image's class registry does.
void RunExitCommands()
{
    // The registry is created and destroyed at once, and its destruction runs the exit commands.
    std::make_unique<OSX::CObjCClassRegistry>().reset();
}

class WidgetAdapter : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // g_host is cleared both before and after the warm-up, so the warm-up's views leave no
        // counts behind.
        g_host = SHostSide();
        // The notification center, the two cursors and both view classes are created before the
        // baseline is taken, so the leak check in TearDown does not count them.
        ZindelSend<id>(objc_getClass("NSNotificationCenter"), Sel("defaultCenter"));
        OSX::GetNativeCursor(0);
        OSX::GetNativeCursor(1);
        HostViewClass();
        WidgetViewClass();
        // The adapter classes of the views the tests adopt, made once by a first adoption.
        for (const Class cls : {HostViewClass(), objc_getClass("NSView")})
        {
            // Each temporary view is adopted and then released by its TCFHolder at the end of the
            // loop body.
            const TCFHolder<id> view(NewView(cls, CGRect{}));
            CWidgetAdapter::GetAdapterForView(view.Get());
        }
        g_host = SHostSide();
        m_liveObjects = ZindelTesting::LiveObjectsBaseline();
        parent.Reset(NewView(objc_getClass("NSView"), CGRectMake(0, 0, 400, 300)));
    }
    void TearDown() override
    {
        // The parent is released first, and the loop is then run idle, so releases it queued
        // happen before the counts are compared.
        parent.Reset();
        ZindelTesting::RunUntilIdle();
        EXPECT_EQ(OSX::CAdoptedViews::GetInstance().GetCount(), 0) << "no view is left adopted";
        EXPECT_EQ(ZindelCFLiveObjectCount(), m_liveObjects) << "every view, adapter and tracker is released";
    }

    // A view of the class in the parent, which holds the only reference to it.
    id AddView(Class cls, CGRect frame, id superview = nil)
    {
        // NewView's reference is dropped once addSubview has taken its own. The superview then
        // holds the only reference, so removeFromSuperview deallocates the view.
        const id view = NewView(cls, frame);
        ZindelSend<void>(superview != nil ? superview : parent.Get(), Sel("addSubview:"), view);
        ZindelSend<void>(view, Sel("release"));
        return view;
    }

    TCFHolder<id> parent;

private:
    long m_liveObjects = 0;
};

} // namespace

TEST_F(WidgetAdapter, AViewGivesOneAdapterAndAWidgetsViewGivesItsWidget)
{
    const id foreign = AddView(HostViewClass(), CGRectMake(10, 20, 120, 80));
    IWidget* const adapter = CWidgetAdapter::GetAdapterForView(foreign);
    ASSERT_NE(adapter, nullptr);
    EXPECT_EQ(adapter->GetSystemHandle(), foreign);
    EXPECT_EQ(CWidgetAdapter::GetAdapterForView(foreign), adapter) << "asked twice";
    EXPECT_EQ(Zindel::GUI::CWidgetRoot::FromSystemHandle(foreign), adapter);
    EXPECT_EQ(OSX::CAdoptedViews::GetInstance().GetCount(), 1);
    EXPECT_EQ(adapter->GetSize(), Zindel::Core::C2DSize(120, 80)) << "it answers for the view";

    // The view now has a class of this component under its own.
    const Class adopted = object_getClass(foreign);
    EXPECT_EQ(OSX::MakeFullClassName("GUIWidgetAdapter", class_getName(HostViewClass())),
              Zindel::Core::CCharString(class_getName(adopted)));
    EXPECT_EQ(class_getSuperclass(adopted), HostViewClass());

    ZindelTesting::CFakeWidget widget;
    const id widgetView = AddView(WidgetViewClass(), CGRectMake(0, 0, 10, 10));
    // Once its owner is set, the widget's view resolves to the widget itself and is not adopted,
    // as the case table and the count of one show.
    widget.SetSystemHandle(widgetView);
    OSX::SetNativeViewOwner(widgetView, &widget);
    const TCFHolder<id> notAView(
        ZindelSend<id>(ZindelSend<id>(objc_getClass("NSObject"), Sel("alloc")), Sel("init")));
    struct Case
    {
        const char* what;
        void* handle;
        IWidget* expected;
    };
    const Case cases[] = {
        {"null", nullptr, nullptr},
        {"not a view", notAView.Get(), nullptr},
        {"a widget's view", widgetView, &widget},
        {"an adopted view", foreign, adapter},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CWidgetAdapter::GetAdapterForView(c.handle), c.expected);
    }
    EXPECT_EQ(OSX::CAdoptedViews::GetInstance().GetCount(), 1) << "nothing else was adopted";
    EXPECT_EQ(object_getClass(widgetView), WidgetViewClass());
    // The owner link is cleared before the stack-allocated widget goes out of scope.
    OSX::SetNativeViewOwner(widgetView, nullptr);
    widget.SetSystemHandle(nullptr);
}

TEST_F(WidgetAdapter, AnAdoptedViewsMessagesReachTheAdapterAndThenItsOwnClass)
{
    struct Case
    {
        const char* what;
        Class cls;
        bool canTakeFocus;
    };
    const Case cases[] = {
        {"a host view that takes the focus", HostViewClass(), true},
        {"a plain view", objc_getClass("NSView"), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        g_host = SHostSide();
        const id view = AddView(c.cls, CGRectMake(0, 0, 50, 50));
        IWidget* const adapter = CWidgetAdapter::GetAdapterForView(view);
        ASSERT_NE(adapter, nullptr);
        // The answer comes from the view's canBecomeKeyView: YES for the host class, while a plain
        // NSView says no.
        EXPECT_EQ(adapter->CanTakeFocus(), c.canTakeFocus) << "the view's own answer is kept";
        int published = 0;
        TArgListener<const IEvent&> listener(
            [&](const IEvent& event) { published += event.GetNativeEvent().GetNSEvent() != nullptr; });
        adapter->GetEventProvider().Connect(listener);

        const TCFHolder<id> down(NewMouseDown());
        // The adapter publishes the click once, and the host class's mouseDown: then counts it. A
        // plain NSView has no counter, so it stays at 0.
        ZindelSend<void>(view, Sel("mouseDown:"), down.Get());
        EXPECT_EQ(published, 1);
        EXPECT_EQ(g_host.mouseDowns, c.cls == HostViewClass() ? 1 : 0) << "the own class handles it after";
        // Removal drops the view's last reference before the next case.
        ZindelSend<void>(view, Sel("removeFromSuperview"));
    }
}

TEST_F(WidgetAdapter, TheHostsDeallocOfAnAdoptedViewTakesTheAdapterAlong)
{
    const id outer = AddView(HostViewClass(), CGRectMake(0, 0, 200, 200));
    // The parent holds outer, and outer holds inner.
    const id inner = AddView(HostViewClass(), CGRectMake(10, 10, 50, 50), outer);
    IWidget* const outerAdapter = CWidgetAdapter::GetAdapterForView(outer);
    IWidget* const innerAdapter = CWidgetAdapter::GetAdapterForView(inner);
    const CDestroyedCount outerGone(*outerAdapter);
    const CDestroyedCount innerGone(*innerAdapter);
    int systemObjectGone = 0;
    CListener systemObjectListener([&] { ++systemObjectGone; });
    outerAdapter->GetSystemObjectDestroyedEvent().Connect(systemObjectListener);

    // Removing the outer view deallocates both, the outer one first.
    ZindelSend<void>(outer, Sel("removeFromSuperview"));
    EXPECT_EQ(g_host.deallocs, 2) << "each view's own dealloc ran";
    EXPECT_EQ(systemObjectGone, 1);
    EXPECT_EQ(outerGone.count, 1);
    EXPECT_EQ(innerGone.count, 1);
    EXPECT_EQ(OSX::CAdoptedViews::GetInstance().GetCount(), 0);
    // The exit list no longer holds them: running it touches nothing freed.
    RunExitCommands();
}

TEST_F(WidgetAdapter, AtTheModulesExitEveryAdoptedViewGetsItsOwnClassBack)
{
    const TCFHolder<id> window(ZindelSend<id>(ZindelSend<id>(objc_getClass("NSWindow"), Sel("alloc")),
                                              Sel("initWithContentRect:styleMask:backing:defer:"),
                                              CGRectMake(100, 100, 300, 200), (NSUInteger)0, (NSUInteger)2,
                                              (BOOL)YES));
    const id content = ZindelSend<id>(window.Get(), Sel("contentView"));
    const id host = AddView(HostViewClass(), CGRectMake(0, 0, 100, 100), content);
    const id released = AddView(objc_getClass("NSView"), CGRectMake(0, 0, 10, 10));
    struct SAdopted
    {
        id view;
        Class own;
    };
    // Each view's class is recorded before adoption, since adoption replaces it.
    const SAdopted adopted[] = {
        {content, object_getClass(content)},
        {host, HostViewClass()},
        {released, objc_getClass("NSView")},
    };
    std::vector<std::unique_ptr<CDestroyedCount>> gone;
    for (const SAdopted& a : adopted)
    {
        IWidget* const adapter = CWidgetAdapter::GetAdapterForView(a.view);
        ASSERT_NE(adapter, nullptr);
        gone.push_back(std::make_unique<CDestroyedCount>(*adapter));
    }
    // A window's content view has no parent widget, and the host view's adapter has the content's
    // adapter as its parent.
    EXPECT_EQ(OSX::GetWidgetOfNativeView(content)->GetParentWidget(), nullptr) << "a content view has none";
    EXPECT_EQ(OSX::GetWidgetOfNativeView(host)->GetParentWidget(), OSX::GetWidgetOfNativeView(content));

    // One adapter let its view go earlier, and the view went too: the exit list still owns the adapter.
    dynamic_cast<Zindel::GUI::IObjectAdapter*>(OSX::GetWidgetOfNativeView(released))->ReleaseObject();
    EXPECT_EQ(object_getClass(released), objc_getClass("NSView"));
    EXPECT_EQ(OSX::GetWidgetOfNativeView(released), nullptr);
    ZindelSend<void>(released, Sel("removeFromSuperview"));
    EXPECT_EQ(gone[2]->count, 0);

    // The exit commands destroy all three adapters and restore the classes of the two views still
    // alive. The released view is not checked, since it is freed.
    RunExitCommands();
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(gone[i]->count, 1) << "adapter " << i << " is destroyed";
    }
    for (const SAdopted& a : {adopted[0], adopted[1]})
    {
        EXPECT_EQ(object_getClass(a.view), a.own);
        EXPECT_EQ(OSX::GetWidgetOfNativeView(a.view), nullptr);
    }
    EXPECT_EQ(ZindelSend<id>(host, Sel("superview")), content) << "the host's views stay where they were";
    EXPECT_EQ(ZindelSend<id>(window.Get(), Sel("contentView")), content);
    // After the hand-back, mouseDown: reaches the host class with no adapter in front, so the
    // counter rises to exactly 1.
    const TCFHolder<id> down(NewMouseDown());
    ZindelSend<void>(host, Sel("mouseDown:"), down.Get());
    EXPECT_EQ(g_host.mouseDowns, 1) << "the own class answers alone";
    // Removing the host view deallocates it once, through HostDealloc.
    ZindelSend<void>(host, Sel("removeFromSuperview"));
    EXPECT_EQ(g_host.deallocs, 1);
}

TEST_F(WidgetAdapter, TheChildrenOfAnAdoptedViewAreWidgetsOrAdapters)
{
    // A plain outer view with three children: a host view, a toolkit widget's view and a plain
    // NSView.
    const id outer = AddView(objc_getClass("NSView"), CGRectMake(0, 0, 200, 200));
    const id first = AddView(HostViewClass(), CGRectMake(0, 0, 10, 10), outer);
    const id widgetView = AddView(WidgetViewClass(), CGRectMake(20, 0, 10, 10), outer);
    const id last = AddView(objc_getClass("NSView"), CGRectMake(40, 0, 10, 10), outer);
    ZindelTesting::CFakeWidget widget;
    widget.SetSystemHandle(widgetView);
    OSX::SetNativeViewOwner(widgetView, &widget);
    IWidget* const adapter = CWidgetAdapter::GetAdapterForView(outer);
    // Adopting outer makes it the parent of the toolkit widget's view, so the widget's parent is
    // now the adapter.
    EXPECT_EQ(widget.GetParentWidget(), adapter);

    // The walk yields adapters for the two foreign children and the widget itself for its view.
    // That makes three adopted views: outer, first and last.
    const std::unique_ptr<CWidgetIterator> it(adapter->CreateChildrenIterator());
    std::vector<IWidget*> children;
    for (it->First(); !it->IsEnd(); it->Next())
    {
        children.push_back(it->GetCurrent());
    }
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0], CWidgetAdapter::GetAdapterForView(first));
    EXPECT_EQ(children[0]->GetSystemHandle(), first);
    EXPECT_EQ(children[1], &widget);
    EXPECT_EQ(children[2]->GetSystemHandle(), last);
    // Jumping to the end returns the adapter met on the walk, so no second adapter is made for
    // that view.
    it->Last();
    EXPECT_EQ(it->GetCurrent(), children[2]) << "a second walk finds the same adapters";
    EXPECT_EQ(OSX::CAdoptedViews::GetInstance().GetCount(), 3);

    OSX::SetNativeViewOwner(widgetView, nullptr);
    widget.SetSystemHandle(nullptr);
    // The widget is unlinked first; removing outer then frees it together with its children and
    // adapters.
    ZindelSend<void>(outer, Sel("removeFromSuperview"));
}

TEST_F(WidgetAdapter, AViewTheHostReleasesDuringItsOwnEventTakesItsAdapterAlong)
{
    // Each case releases the view's last reference from inside one of its messages.
    struct Case
    {
        const char* what;
        std::function<void(id view, IWidget& adapter, const std::function<void()>& release)> arrange;
        std::function<void(id view, id window)> deliver;
    };
    // Listeners are kept in vectors outside the cases so that each outlives the adapter it is
    // connected to.
    std::vector<std::unique_ptr<TArgListener<const IEvent&>>> eventListeners;
    std::vector<std::unique_ptr<CListener>> listeners;
    // The events are posted to the window at (20, 20), which lies inside the 100 by 100 view, so
    // they reach it through normal dispatch.
    const auto clickAt = [](id, id window)
    {
        ZindelAppKitEventFields fields{};
        fields.type = NSLeftMouseDown;
        fields.clickCount = 1;
        fields.locationInWindow = CGPointMake(20, 20);
        fields.window = window;
        ZindelAppKitPostEvent(&fields);
    };
    const auto moveTo = [](id, id window)
    {
        ZindelAppKitEventFields fields{};
        fields.type = NSMouseMoved;
        fields.locationInWindow = CGPointMake(20, 20);
        fields.window = window;
        ZindelAppKitPostEvent(&fields);
    };
    const Case cases[] = {
        {"in the own class's handling of a click",
         [](id, IWidget&, const std::function<void()>& release) { g_host.onMouseDown = release; }, clickAt},
        {"in a listener of the adapter's events",
         [&](id, IWidget& adapter, const std::function<void()>& release)
         {
             eventListeners.push_back(
                 std::make_unique<TArgListener<const IEvent&>>([release](const IEvent&) { release(); }));
             adapter.GetEventProvider().Connect(*eventListeners.back());
         },
         clickAt},
        {"in a listener of the tracked pointer",
         [&](id, IWidget& adapter, const std::function<void()>& release)
         {
             eventListeners.push_back(
                 std::make_unique<TArgListener<const IEvent&>>([release](const IEvent&) { release(); }));
             adapter.GetEventProvider().Connect(*eventListeners.back());
         },
         moveTo},
        {"in a listener of its size change",
         [&](id, IWidget& adapter, const std::function<void()>& release)
         {
             listeners.push_back(std::make_unique<CListener>(release));
             adapter.GetSizeChangedEvent().Connect(*listeners.back());
         },
         [](id view, id) { ZindelSend<void>(view, Sel("setFrameSize:"), CGSizeMake(70, 70)); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        g_host = SHostSide();
        const TCFHolder<id> window(ZindelSend<id>(ZindelSend<id>(objc_getClass("NSWindow"), Sel("alloc")),
                                                  Sel("initWithContentRect:styleMask:backing:defer:"),
                                                  CGRectMake(100, 100, 300, 200), (NSUInteger)0,
                                                  (NSUInteger)2, (BOOL)YES));
        const id content = ZindelSend<id>(window.Get(), Sel("contentView"));
        const id view = AddView(HostViewClass(), CGRectMake(0, 0, 100, 100), content);
        IWidget* const adapter = CWidgetAdapter::GetAdapterForView(view);
        ASSERT_NE(adapter, nullptr);
        const CDestroyedCount gone(*adapter);
        bool released = false;
        // The hook releases only on its first call, because some cases may trigger it again within
        // the same delivery.
        c.arrange(view, *adapter,
                  [view, &released]
                  {
                      if (!released)
                      {
                          released = true;
                          ZindelSend<void>(view, Sel("removeFromSuperview"));
                      }
                  });
        c.deliver(view, window.Get());
        EXPECT_TRUE(released);
        // The view is deallocated exactly once and its adapter destroyed, even though the release
        // came inside the view's own message.
        EXPECT_EQ(g_host.deallocs, 1);
        EXPECT_EQ(gone.count, 1);
        EXPECT_EQ(OSX::CAdoptedViews::GetInstance().GetCount(), 0);
    }
}

TEST(WidgetAdapterRegistry, LookUpsOnOtherThreadsMeetAdoptionsAndHandBacks)
{
    // The view is never put in a hierarchy, so the test holds its only reference and releases it
    // last.
    const id view = ZindelSend<id>(ZindelSend<id>(objc_getClass("NSView"), Sel("alloc")),
                                   Sel("initWithFrame:"), CGRectMake(0, 0, 10, 10));
    std::atomic<bool> stop{false};
    std::atomic<int> seen{0};
    std::vector<std::thread> readers;
    for (int i = 0; i < 3; ++i)
    {
        // Three readers call Find and GetCount without pause while this thread adopts the view and
        // hands it back 200 times.
        readers.emplace_back(
            [&]
            {
                while (!stop)
                {
                    seen += OSX::CAdoptedViews::GetInstance().Find(view) != nullptr;
                    OSX::CAdoptedViews::GetInstance().GetCount();
                }
            });
    }
    for (int round = 0; round < 200; ++round)
    {
        IWidget* const adapter = CWidgetAdapter::GetAdapterForView(view);
        ASSERT_NE(adapter, nullptr);
        // Each hand-back leaves the view unadopted, so the next round adopts it again.
        dynamic_cast<Zindel::GUI::IObjectAdapter&>(*adapter).ReleaseObject();
    }
    stop = true;
    for (std::thread& reader : readers)
    {
        reader.join();
    }
    EXPECT_EQ(OSX::CAdoptedViews::GetInstance().Find(view), nullptr);
    // The exit commands destroy the adapters left after each hand-back before the view's last
    // reference is released.
    RunExitCommands();
    ZindelSend<void>(view, Sel("release"));
}
