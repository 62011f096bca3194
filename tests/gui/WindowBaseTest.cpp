// Tests of the native window base and the dialogs' window over real native windows: the two forms of
// creation, parents and levels, Escape, modal runs, key status, resizing, the content widget, and native
// windows or window objects that go away first.
#include "gui/osx/CWidgetBase.h"
#include "gui/osx/CWindow.h"
#include "gui/osx/NativeEvents.h"
#include "gui/osx/OSXGUIUtils.h"

#include "core/events/TCommand.h"
#include "host/editor/input/CWindowInput.h"
#include "platform/AppKit/AppKit.h"
#include "platform/CoreFoundation/CFBase.h"
#include "platform/objc/message.h"
#include "support/ArgListener.h"
#include "support/CFHolder.h"
#include "support/Listener.h"
#include "support/LiveObjects.h"
#include "support/ModalScript.h"
#include "support/ObjCClasses.h"
#include "support/ObjCMessages.h"
#include "support/RunLoopPump.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

using Zindel::Core::C2DPoint;
using Zindel::Core::C2DSize;
using Zindel::GUI::CWidgetBase;
using Zindel::GUI::CWindow;
using Zindel::GUI::IWidgetEventsTarget;
using Zindel::GUI::IWindowCreateEvent;
using ZindelTesting::CListener;
using ZindelTesting::CModalScript;
using ZindelTesting::TCFHolder;
namespace OSXGUIUtils = Zindel::GUI::OSXGUIUtils;

namespace
{

using ZindelTesting::Sel;

// Key code passed to CWindowInput::KeyDown together with the Escape character.
constexpr unsigned short kEscapeKeyCode = 53;

// A dialog that makes a window or a panel, and whose create handler can refuse.
class CTestDialog : public CWindow
{
public:
    // The flag picks CreatePanel or CreateWindow in CreateNativeWindow, so both forms of creation
    // can be tested.
    explicit CTestDialog(bool panel = false) : m_panel(panel) {}

    using CWindow::GetNativeSuperclass;

    // The handle as an Objective-C object, so tests can send it messages.
    id Native() const { return static_cast<id>(GetSystemHandle()); }

    // When set, GetEventsTarget answers a target whose OnCreate returns false, so CreateWithParent
    // fails.
    bool refuseCreation = false;
    // Runs inside the create handler (the window exists, the creation is not done); its answer is the
    // handler's.
    std::function<bool(CTestDialog&)> whileCreated;

protected:
    bool CreateNativeWindow(id parent) override
    {
        return m_panel ? CreatePanel(parent) : CreateWindow(parent);
    }

    // refuseCreation is checked first, then whileCreated; with neither set the window's own target
    // handles events.
    IWidgetEventsTarget& GetEventsTarget() override
    {
        if (refuseCreation)
        {
            return m_refusing;
        }
        return whileCreated ? m_scripted : CWindow::GetEventsTarget();
    }

private:
    // Hands OnCreate to whileCreated, letting a test act on the window while its creation is still
    // under way.
    class CScriptedTarget : public Zindel::GUI::CNativeWidgetEventsHandler
    {
    public:
        explicit CScriptedTarget(CTestDialog& dialog) : CNativeWidgetEventsHandler(nullptr), m_dialog(dialog)
        {
        }
        bool OnCreate(const IWindowCreateEvent&) override { return m_dialog.whileCreated(m_dialog); }

    private:
        CTestDialog& m_dialog;
    };

    class CRefusingTarget : public Zindel::GUI::CNativeWidgetEventsHandler
    {
    public:
        CRefusingTarget() : CNativeWidgetEventsHandler(nullptr) {}
        bool OnCreate(const IWindowCreateEvent&) override { return false; }
    };

    const bool m_panel;
    CRefusingTarget m_refusing;
    CScriptedTarget m_scripted{*this};
};

// A widget whose view is made alone, ready to become a window's content view.
class CContentWidget : public CWidgetBase
{
public:
    // Builds the view directly from a runtime class, links it to this widget and stores it as the
    // handle, so it exists before any window holds it.
    explicit CContentWidget(CGSize size)
    {
        const Class cls = GetOrCreateNativeClass(objc_getClass("NSView"), "CWindowBaseTestContent");
        const id view =
            ZindelSend<id>(class_createInstance(cls, 0), Sel("initWithFrame:"), CGRect{{0, 0}, size});
        OSXGUIUtils::SetNativeViewOwner(view, this);
        SetSystemHandle(view);
    }
    ~CContentWidget() override
    {
        // The widget base's destructor removes the view from its window; this reference is the widget's own.
        const id view = static_cast<id>(GetSystemHandle());
        // The extra retain keeps the view alive through DestroySystemObject; the two releases then
        // drop that retain and the one from creating the instance with initWithFrame:.
        ZindelSend<id>(view, Sel("retain"));
        CWidgetBase::DestroySystemObject();
        ZindelSend<void>(view, Sel("release"));
        ZindelSend<void>(view, Sel("release"));
    }
    void SetOffscreenMode(int) override {}

protected:
    // class_addIvar works only on a class not yet registered, so this relies on the base returning
    // the class before registration; the alignment is given as a log2, so 3 means 8 bytes.
    Class CreateNativeClass(Class superclass, const char* fullName) override
    {
        const Class cls = CWidgetBase::CreateNativeClass(superclass, fullName);
        class_addIvar(cls, "m_GUIWidgetBaseMember", sizeof(void*), 3, "^v");
        return cls;
    }
};

// Counts the key messages that reach it at the end of a window's responder chain.
struct SKeyRecorder
{
    ZindelTesting::CObjCClasses classes;
    id object = nullptr;
    // Static because the method is a captureless lambda that cannot reach the instance; it is
    // reset in each constructor so each case counts from zero.
    static inline int keys = 0;

    SKeyRecorder()
    {
        const Class cls = classes.Allocate(objc_getClass("NSResponder"), "KeyRecorder");
        // "v@:@" is the encoding of a void method taking self, _cmd and one object.
        class_addMethod(cls, Sel("keyDown:"), ZindelIMP(+[](id, SEL, id) { ++keys; }), "v@:@");
        objc_registerClassPair(cls);
        // alloc and init leave an owned reference, which the destructor releases.
        object = ZindelSend<id>(ZindelSend<id>(cls, Sel("alloc")), Sel("init"));
        keys = 0;
    }
    ~SKeyRecorder() { ZindelSend<void>(object, Sel("release")); }
};

// A titled parent window at a chosen level; it is not released when closed, so the caller's holder
// ends its life.
id NewPlainWindow(NSInteger level)
{
    const id window =
        ZindelSend<id>(ZindelSend<id>(objc_getClass("NSWindow"), Sel("alloc")),
                       Sel("initWithContentRect:styleMask:backing:defer:"), CGRect{{0, 0}, {50, 50}},
                       (NSUInteger)NSTitledWindowMask, (NSBackingStoreType)NSBackingStoreBuffered, NO);
    ZindelSend<void>(window, Sel("setReleasedWhenClosed:"), (BOOL)NO);
    ZindelSend<void>(window, Sel("setLevel:"), level);
    return window;
}

// Each test must leave the number of live Core Foundation objects where it was when the fixture
// was built.
class WindowBase : public ::testing::Test
{
protected:
    void TearDown() override { EXPECT_EQ(ZindelCFLiveObjectCount(), m_baseline); }

    const long m_baseline = ZindelTesting::LiveObjectsBaseline();
};

// State set before creation is applied to the new native window, for both the window and the panel
// form.
TEST_F(WindowBase, WindowAndPanelAreMadeWithTheirStyleFromTheStoredState)
{
    struct SCase
    {
        bool panel;
        NSUInteger styleMask;
        const char* cocoaClass;
        BOOL buttonsHidden;
    };
    for (const SCase& c : {SCase{false, 3, "NSWindow", NO}, SCase{true, 17, "NSPanel", YES}})
    {
        SCOPED_TRACE(c.cocoaClass);
        CTestDialog dialog(c.panel);
        dialog.SetPosition(C2DPoint(100, 200));
        dialog.SetSize(C2DSize(300, 150));
        dialog.SetTitle("Fine edit");
        dialog.SetOpacity(0.5f);
        ASSERT_TRUE(dialog.CreateWithParent(nil));
        const id window = dialog.Native();
        EXPECT_EQ(ZindelSend<NSUInteger>(window, Sel("styleMask")), c.styleMask);
        EXPECT_EQ(ZindelSend<NSBackingStoreType>(window, Sel("backingType")), NSBackingStoreBuffered);
        EXPECT_EQ(dialog.GetNativeSuperclass(), objc_getClass(c.cocoaClass));
        EXPECT_EQ(ZindelSend<BOOL>(window, Sel("isKindOfClass:"), objc_getClass(c.cocoaClass)), YES);
        EXPECT_EQ(OSXGUIUtils::GetWindowOfNativeWindow(window), &dialog);
        EXPECT_EQ(dialog.GetPosition(), C2DPoint(100, 200));
        EXPECT_EQ(dialog.GetSize(), C2DSize(300, 150));
        EXPECT_STREQ(dialog.GetTitle(), "Fine edit");
        EXPECT_EQ(ZindelSend<CGFloat>(window, Sel("alphaValue")), 0.5);
        EXPECT_EQ(ZindelSend<BOOL>(window, Sel("isVisible")), YES);
        // Unlike the plain windows made by NewPlainWindow, the dialog's window is released by
        // AppKit when it closes.
        EXPECT_EQ(ZindelSend<BOOL>(window, Sel("isReleasedWhenClosed")), YES);
        EXPECT_EQ(ZindelSend<BOOL>(window, Sel("canBecomeKeyWindow")), YES);
        // Only the panel hides the miniaturize and zoom buttons; the close button stays visible in
        // both forms.
        for (const NSWindowButton button : {NSWindowMiniaturizeButton, NSWindowZoomButton})
        {
            EXPECT_EQ(ZindelSend<BOOL>(ZindelSend<id>(window, Sel("standardWindowButton:"), button),
                                       Sel("isHidden")),
                      c.buttonsHidden);
        }
        EXPECT_EQ(ZindelSend<BOOL>(ZindelSend<id>(window, Sel("standardWindowButton:"),
                                                  (NSWindowButton)NSWindowCloseButton),
                                   Sel("isHidden")),
                  NO);
    }
}

TEST_F(WindowBase, AWindowTakesAHigherParentLevelAndAPanelThenLeavesItsParent)
{
    struct SCase
    {
        bool panel;
        NSInteger parentLevel;
        NSInteger level;
        bool keepsParent;
    };
    // A window keeps its parent's level when it is above normal and gets the normal level for a
    // parent at -20; a panel takes the parent's level but is not attached to the parent.
    for (const SCase& c : {SCase{false, NSModalPanelWindowLevel, NSModalPanelWindowLevel, true},
                           SCase{false, -20, NSNormalWindowLevel, true},
                           SCase{true, NSFloatingWindowLevel, NSFloatingWindowLevel, false}})
    {
        SCOPED_TRACE(testing::Message() << "panel " << c.panel << ", parent level " << c.parentLevel);
        const TCFHolder<id> parent(NewPlainWindow(c.parentLevel));
        CTestDialog dialog(c.panel);
        ASSERT_TRUE(dialog.CreateWithParent(parent.Get()));
        EXPECT_EQ(ZindelSend<NSInteger>(dialog.Native(), Sel("level")), c.level);
        EXPECT_EQ(ZindelSend<id>(dialog.Native(), Sel("parentWindow")), c.keepsParent ? parent.Get() : nil);
        // The dialog's window goes before its parent is closed.
        dialog.DestroySystemObject();
        ZindelSend<void>(parent.Get(), Sel("close"));
    }
}

TEST_F(WindowBase, EscapeClosesOnlyWithCloseOnEscapeAndOtherKeysReachCocoa)
{
    struct SCase
    {
        bool closeOnEscape;
        unsigned short keyCode;
        const char* characters;
        bool closes;
    };
    for (const SCase& c : {SCase{false, kEscapeKeyCode, "\x1b", false},
                           SCase{true, kEscapeKeyCode, "\x1b", true}, SCase{true, 0, "a", false}})
    {
        SCOPED_TRACE(testing::Message() << "close on Escape " << c.closeOnEscape << ", key " << c.keyCode);
        // Placed at the end of the window's responder chain, it counts the keys the window passes
        // on to Cocoa.
        const SKeyRecorder recorder;
        CTestDialog dialog;
        dialog.SetCloseOnEscape(c.closeOnEscape);
        int destroyed = 0;
        CListener onDestroyed([&] { ++destroyed; });
        dialog.GetSystemObjectDestroyedEvent().Connect(onDestroyed);
        ASSERT_TRUE(dialog.CreateWithParent(nil));
        ZindelSend<void>(dialog.Native(), Sel("setNextResponder:"), recorder.object);

        // KeyDown succeeds in every case. Escape with close-on-Escape destroys the native window,
        // fires the destroyed event once and is not passed on; any other case passes the key to
        // the recorder.
        ASSERT_TRUE(Zindel::Host::CWindowInput(dialog.Native()).KeyDown(c.keyCode, c.characters));
        EXPECT_EQ(dialog.HasSystemObject(), !c.closes);
        EXPECT_EQ(destroyed, c.closes ? 1 : 0);
        EXPECT_EQ(SKeyRecorder::keys, c.closes ? 0 : 1);
        // The listener is destroyed at the end of each pass, so it is disconnected first.
        dialog.GetSystemObjectDestroyedEvent().Disconnect(onDestroyed);
    }
}

TEST_F(WindowBase, ClosingTheWindowEndsTheModalRunWhichClearsTheModalFlag)
{
    struct SCase
    {
        const char* how;
        std::function<void(CTestDialog&)> close;
    };
    const SCase cases[] = {
        {"Escape",
         [](CTestDialog& d) { Zindel::Host::CWindowInput(d.Native()).KeyDown(kEscapeKeyCode, "\x1b"); }},
        {"DestroySystemObject", [](CTestDialog& d) { d.DestroySystemObject(); }},
        {"native close", [](CTestDialog& d) { ZindelSend<void>(d.Native(), Sel("close")); }},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.how);
        CTestDialog dialog;
        dialog.SetCloseOnEscape(true);
        ASSERT_TRUE(dialog.CreateWithParent(nil));
        const id window = dialog.Native();
        bool sawModal = false;
        // The modal run count must grow by exactly one: each way of closing ends the single run
        // that RunModal began.
        const NSUInteger runs = ZindelAppKitModalRunCount();
        {
            // The script's callback runs during the modal run; acting only on pass 0 closes the
            // dialog exactly once.
            const CModalScript script(
                [&](id modalWindow, NSUInteger pass)
                {
                    if (pass == 0)
                    {
                        // At that point the dialog reports modal, and AppKit's modal window and
                        // key window are both the dialog's window.
                        sawModal = dialog.IsModal() && modalWindow == window &&
                                   ZindelSend<id>(NSApp, Sel("modalWindow")) == window &&
                                   ZindelAppKitKeyWindow() == window;
                        c.close(dialog);
                    }
                });
            dialog.RunModal();
        }
        EXPECT_TRUE(sawModal);
        EXPECT_FALSE(dialog.IsModal());
        EXPECT_FALSE(dialog.HasSystemObject());
        EXPECT_EQ(ZindelAppKitModalRunCount(), runs + 1);
        // No modal window is left once RunModal returns.
        EXPECT_EQ(ZindelSend<id>(NSApp, Sel("modalWindow")), nil);
    }
}

// A panel opened from the dialog runs modally over it when the dialog is closed anyway (its code, or the
// window manager): the panel's run ends first, as aborted, then the dialog's, and no run is left going on.
TEST_F(WindowBase, ClosingTheWindowUnderAPanelEndsThePanelsRunThenItsOwn)
{
    struct SCase
    {
        const char* how;
        std::function<void(CTestDialog&)> close;
    };
    const SCase cases[] = {
        {"DestroySystemObject", [](CTestDialog& d) { d.DestroySystemObject(); }},
        {"native close", [](CTestDialog& d) { ZindelSend<void>(d.Native(), Sel("close")); }},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.how);
        CTestDialog dialog;
        ASSERT_TRUE(dialog.CreateWithParent(nil));
        const id window = dialog.Native();
        // A separate panel, made with alloc and init, so the test owns it and must close and
        // release it.
        const id panel =
            ZindelSend<id>(ZindelSend<id>(objc_getClass("NSPanel"), Sel("alloc")),
                           Sel("initWithContentRect:styleMask:backing:defer:"), NSRect{{0, 0}, {100, 50}},
                           (NSUInteger)NSTitledWindowMask, (NSBackingStoreType)NSBackingStoreBuffered, NO);
        NSModalResponse panelResponse = 0;
        bool dialogModalAfterPanel = true;
        {
            const CModalScript script(
                [&](id modalWindow, NSUInteger pass)
                {
                    if (pass != 0)
                    {
                        return;
                    }
                    // The dialog's callback starts a nested modal run for the panel. The panel's
                    // callback, where modalWindow is the panel, closes the dialog, which must end
                    // the panel's run as aborted and then the dialog's.
                    if (modalWindow == window)
                    {
                        panelResponse = ZindelSend<NSModalResponse>(NSApp, Sel("runModalForWindow:"), panel);
                        // Read after the panel's run returns: nil means the dialog's run has
                        // already ended too.
                        dialogModalAfterPanel = ZindelSend<id>(NSApp, Sel("modalWindow")) != nil;
                    }
                    else
                    {
                        c.close(dialog);
                    }
                });
            dialog.RunModal();
        }
        EXPECT_EQ(panelResponse, NSModalResponseAbort);
        EXPECT_FALSE(dialogModalAfterPanel) << "the dialog's run went on without its window";
        EXPECT_FALSE(dialog.IsModal());
        EXPECT_FALSE(dialog.HasSystemObject());
        ZindelSend<void>(panel, Sel("close"));
        ZindelSend<void>(panel, Sel("release"));
    }
}

TEST_F(WindowBase, ModalRunWithoutNativeWindowReturnsAtOnce)
{
    CTestDialog dialog;
    // Without a native window RunModal starts no AppKit run and returns at once.
    const NSUInteger runs = ZindelAppKitModalRunCount();
    dialog.RunModal();
    EXPECT_EQ(ZindelAppKitModalRunCount(), runs);
    EXPECT_FALSE(dialog.IsModal());
}

// A host thread waits on the GUI thread while the dialog runs modally: the modal loop serves it, and the
// call it makes closes the dialog.
TEST_F(WindowBase, AHostThreadIsServedWhileTheWindowRunsModally)
{
    CTestDialog dialog;
    ASSERT_TRUE(dialog.CreateWithParent(nil));
    std::atomic<bool> invoked{false};
    std::atomic<bool> ranOnGUIThread{false};
    // Recorded before the run, to compare with the thread on which the listener runs.
    const std::thread::id guiThread = std::this_thread::get_id();
    CListener closeDialog(
        [&]
        {
            ranOnGUIThread = std::this_thread::get_id() == guiThread;
            dialog.DestroySystemObject();
        });
    std::thread host;
    {
        const CModalScript script(
            [&](id, NSUInteger pass)
            {
                if (pass == 0)
                {
                    // The host thread starts from inside the modal run, so its Invoke must be
                    // served by that run; the listener then closes the dialog on the GUI thread,
                    // which ends the run.
                    host =
                        std::thread([&] { invoked = dialog.GetThreadInvoker().Invoke(&closeDialog, false); });
                }
            });
        dialog.RunModal();
    }
    // Joined after RunModal returns, so the host's call has finished before its result is read.
    host.join();
    EXPECT_TRUE(invoked);
    EXPECT_TRUE(ranOnGUIThread);
    EXPECT_FALSE(dialog.HasSystemObject());
}

TEST_F(WindowBase, KeyStatusAndResizingAreAnnounced)
{
    CTestDialog dialog;
    dialog.SetSize(C2DSize(200, 100));
    int focusChanges = 0;
    int sizeChanges = 0;
    int events = 0;
    CListener onFocus([&] { ++focusChanges; });
    CListener onSize([&] { ++sizeChanges; });
    ZindelTesting::TArgListener<const Zindel::GUI::IEvent&> onEvent([&](const Zindel::GUI::IEvent&)
                                                                    { ++events; });
    // Connected before creation, these still hear changes made to the native window.
    dialog.GetFocusChangedEvent().Connect(onFocus);
    dialog.GetSizeChangedEvent().Connect(onSize);
    dialog.GetEventProvider().Connect(onEvent);
    ASSERT_TRUE(dialog.CreateWithParent(nil));

    dialog.SetFocus(true);
    EXPECT_TRUE(dialog.HasFocus());
    dialog.SetFocus(false);
    EXPECT_FALSE(dialog.HasFocus());
    // Each of the two focus changes is announced once.
    EXPECT_EQ(focusChanges, 2);

    const int eventsBefore = events;
    CGRect frame = ZindelSend<CGRect>(dialog.Native(), Sel("frame"));
    frame.size = CGSize{320, 240};
    // Resizing the native window directly announces one size change and one generic event, and the
    // dialog's stored size follows it.
    ZindelSend<void>(dialog.Native(), Sel("setFrame:display:"), frame, (BOOL)NO);
    EXPECT_EQ(sizeChanges, 1);
    EXPECT_EQ(events, eventsBefore + 1);
    EXPECT_EQ(dialog.GetSize(), C2DSize(320, 240));

    // The listeners are destroyed before the dialog, so they are disconnected first.
    dialog.GetFocusChangedEvent().Disconnect(onFocus);
    dialog.GetSizeChangedEvent().Disconnect(onSize);
    dialog.GetEventProvider().Disconnect(onEvent);
}

TEST_F(WindowBase, RefusedCreationLeavesNoNativeWindow)
{
    CTestDialog dialog;
    dialog.refuseCreation = true;
    // A refusing create handler makes creation fail, with no native object kept and no window
    // ordered on screen.
    EXPECT_FALSE(dialog.CreateWithParent(nil));
    EXPECT_FALSE(dialog.HasSystemObject());
    EXPECT_EQ(ZindelAppKitOrderedWindowCount(), 0u);
}

// A dialog whose create handler closes it: the creation fails without a window left, a later modal run
// returns at once, and nothing leaks.
TEST_F(WindowBase, AWindowClosedDuringItsOwnCreationLeavesNothingAndItsModalRunReturnsAtOnce)
{
    const struct
    {
        const char* how;
        bool panel;
        std::function<bool(CTestDialog&)> whileCreated;
    } cases[] = {
        {"DestroySystemObject, then the handler goes on", false,
         [](CTestDialog& d)
         {
             d.DestroySystemObject();
             return true;
         }},
        {"DestroySystemObject, then the handler refuses", false,
         [](CTestDialog& d)
         {
             d.DestroySystemObject();
             return false;
         }},
        {"a panel's DestroySystemObject", true,
         [](CTestDialog& d)
         {
             d.DestroySystemObject();
             return true;
         }},
        {"the native window closed", false,
         [](CTestDialog& d)
         {
             ZindelSend<void>(d.Native(), Sel("close"));
             return true;
         }},
        {"a panel's native window closed", true,
         [](CTestDialog& d)
         {
             ZindelSend<void>(d.Native(), Sel("close"));
             return true;
         }},
        {"shown, then closed", false,
         [](CTestDialog& d)
         {
             ZindelSend<void>(d.Native(), Sel("makeKeyAndOrderFront:"), (id)nil);
             ZindelSend<void>(d.Native(), Sel("close"));
             return true;
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.how);
        // Taken per case to show that the window made and then closed during creation was
        // released.
        const long live = ZindelCFLiveObjectCount();
        CTestDialog dialog(c.panel);
        dialog.whileCreated = c.whileCreated;
        // Every case closes the window inside its create handler, so creation fails even when the
        // handler answers true.
        EXPECT_FALSE(dialog.CreateWithParent(nil));
        EXPECT_FALSE(dialog.HasSystemObject());
        EXPECT_EQ(ZindelAppKitOrderedWindowCount(), 0u);
        const NSUInteger runs = ZindelAppKitModalRunCount();
        {
            // Fails the test if any modal run reaches the script.
            const CModalScript script([](id, NSUInteger) { ADD_FAILURE() << "a modal run began"; });
            dialog.RunModal();
        }
        EXPECT_EQ(ZindelAppKitModalRunCount(), runs);
        EXPECT_FALSE(dialog.IsModal());
        EXPECT_EQ(ZindelCFLiveObjectCount(), live) << "the native window was not released";
    }
}

TEST_F(WindowBase, TheNativeWindowAndTheWindowObjectMayEachGoFirst)
{
    {
        CTestDialog dialog;
        int destroyed = 0;
        CListener onDestroyed([&] { ++destroyed; });
        dialog.GetSystemObjectDestroyedEvent().Connect(onDestroyed);
        ASSERT_TRUE(dialog.CreateWithParent(nil));
        // The extra retain keeps the native window alive after close, standing for another holder.
        const id window = ZindelSend<id>(dialog.Native(), Sel("retain"));
        // Closed natively while someone else still holds it: the window object keeps it until its dealloc,
        // and hears of that once.
        ZindelSend<void>(window, Sel("close"));
        // While the retain holds, the dialog keeps its handle and has not heard of any
        // destruction.
        EXPECT_TRUE(dialog.HasSystemObject());
        EXPECT_EQ(destroyed, 0);
        // The last release deallocates the window, and only then does the dialog drop the handle
        // and fire its destroyed event, once.
        ZindelSend<void>(window, Sel("release"));
        EXPECT_FALSE(dialog.HasSystemObject());
        EXPECT_EQ(destroyed, 1);
        dialog.GetSystemObjectDestroyedEvent().Disconnect(onDestroyed);
    }
    {
        id window = nil;
        {
            CTestDialog dialog;
            ASSERT_TRUE(dialog.CreateWithParent(nil));
            // Retained so the native window outlives the dialog object, destroyed at the end of
            // this block.
            window = ZindelSend<id>(dialog.Native(), Sel("retain"));
        }
        // The window outlives its object and answers as a plain window.
        EXPECT_EQ(OSXGUIUtils::GetWindowOfNativeWindow(window), nullptr);
        EXPECT_EQ(ZindelSend<BOOL>(window, Sel("canBecomeKeyWindow")), NO);
        EXPECT_FALSE(Zindel::Host::CWindowInput(window).KeyDown(kEscapeKeyCode, "\x1b"));
        ZindelSend<void>(window, Sel("release"));
    }
}

TEST_F(WindowBase, TheContentWidgetsViewBecomesTheContentView)
{
    CTestDialog dialog;
    ASSERT_TRUE(dialog.CreateWithParent(nil));
    auto* content = new CContentWidget(CGSize{240, 120});
    // Passed as owned, so the dialog deletes this content when it is replaced; the dialog's system
    // size becomes the view's size.
    dialog.SetContentWidget(content, true);
    const id view = static_cast<id>(content->GetSystemHandle());
    EXPECT_EQ(ZindelSend<id>(dialog.Native(), Sel("contentView")), view);
    EXPECT_EQ(dialog.GetContentWidget(), content);
    EXPECT_EQ(dialog.GetSystemSize(), C2DSize(240, 120));

    // A second owned content deletes the first, whose view leaves the window.
    dialog.SetContentWidget(new CContentWidget(CGSize{80, 60}), true);
    // The system size follows the new content view.
    EXPECT_EQ(dialog.GetSystemSize(), C2DSize(80, 60));
    EXPECT_NE(dialog.GetContentWidget(), nullptr);
}

TEST_F(WindowBase, AContentViewWithoutAWidgetIsAdoptedOnce)
{
    CTestDialog dialog;
    ASSERT_TRUE(dialog.CreateWithParent(nil));
    // After creation the content view AppKit made is given a widget; a second call answers that
    // same widget, not a new one.
    Zindel::GUI::IWidget* const content = dialog.GetContentWidget();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->GetSystemHandle(), ZindelSend<id>(dialog.Native(), Sel("contentView")));
    EXPECT_EQ(dialog.GetContentWidget(), content);
}

} // namespace
