// The Cocoa half of every native window: its run-time window class, the routing of Cocoa's window
// messages to virtual operations, the window's observers, and its timers and thread invoker.
#pragma once

#include "gui/CWindowRoot.h"
#include "gui/osx/COSXThreadInvoker.h"
#include "gui/osx/COSXTimerProvider.h"
#include "platform/objc/objc.h"

#include <memory>

namespace Zindel::GUI
{

namespace Private
{
class COSXNativeBoolReturnEvent;
} // namespace Private

// Each routed message reaches a virtual operation whose default hands it to the Cocoa superclass
// (WindowProc). The window's methods look the framework window up on every message, so a native window
// whose framework window is gone behaves as a plain one and never reaches freed memory. GUI thread only.
class CWindowBase : public CWindowRoot
{
public:
    // The timer provider runs on the constructing thread's run loop, the invoker on its NSThread.
    CWindowBase();
    // Forgets the native window first (its messages no longer reach this object), then closes it.
    ~CWindowBase() override;

    System::ITimerProvider& GetTimerProvider() override;
    System::IThreadInvoker& GetThreadInvoker() override;

    // The framework widget of the native window's content view; null without a native window or when the
    // view belongs to no widget.
    IWidget* GetContentWidget() override;
    // Holds the widget (deleting an owned old one) and follows its size; with a native window and a view of
    // the widget, the view becomes the content view and the content area takes its size.
    void SetContentWidget(IWidget* widget, bool owned) override;
    // Closes the native window; unless closing deallocated it, the window then forgets it.
    void DestroySystemObject() override;

    // Runs the Cocoa superclass's implementation of the event's message; nothing without a native window.
    void WindowProc(INativeEvent& event) override;

    // The class named prefix + name + "_" + the superclass's name, built with CreateNativeClass the first
    // time and registered; the superclass is kept as the one that WindowProc resends to. Null for a null
    // superclass or name.
    Class GetOrCreateNativeClass(Class superclass, const char* name);

    // The selectors of the window's observers.
    static constexpr const char* kWillCloseSelector = "CWindowBase_OnWillClose:";
    static constexpr const char* kResizedSelector = "CWindowBase_OnResized:";

protected:
    // Tells a caller whether the window object was destroyed by what it called: Cocoa's messages run code
    // (listeners, handlers) that may delete it.
    class CDestroyWatch
    {
    public:
        explicit CDestroyWatch(const CWindowBase& window) : m_alive(window.m_alive) {}
        bool IsDestroyed() const { return !*m_alive; }

    private:
        const std::shared_ptr<bool> m_alive;
    };

    // Allocates the class (not registered) with the window methods; derived windows call it first, then add
    // their own methods and instance variables.
    virtual Class CreateNativeClass(Class superclass, const char* fullName);
    // Observes the native window's resizing and closing; nothing without one.
    virtual void StartNativeObserving();
    virtual void StopNativeObserving();
    // The native window is going away: the window is left without one.
    virtual void OnNativeDealloc(INativeEvent& event);
    // Passes a key message that carries an NSEvent on to OnNativeKeyDown.
    virtual void OnNativeKeyDownMessage(INativeEvent& event);
    // Detaches the invoker from its thread, dropping its pending calls.
    virtual void DetachThreadInvoker(INativeEvent& event);
    // Cocoa's handling by default.
    virtual void OnNativeKeyDown(INativeEvent& event);
    // After the resize was stored, before the size-changed event; nothing by default.
    virtual void OnNativeResized();
    // Cocoa's answers by default.
    virtual void OnNativeAcceptsFirstResponder(Private::COSXNativeBoolReturnEvent& event);
    virtual void OnNativeCanBecomeKeyWindow(Private::COSXNativeBoolReturnEvent& event);
    // The native window will close; nothing by default.
    virtual void OnNativeWillClose();
    // Binds the invoker to the thread (an NSThread).
    virtual void AttachThreadInvoker(id thread);

    Class GetNativeSuperclass() const { return m_superclass; }
    // The native window's size stored and announced: OnNativeResized, the size-changed event, and a dummy
    // event for the event provider's listeners.
    void ProcessResize();

private:
    friend struct CWindowBaseMethods;

    // Without the native window: the owner pointer cleared, observing stopped, window and superclass
    // forgotten.
    void ForgetNativeWindow();

    Class m_superclass = nullptr;
    COSXTimerProvider m_timerProvider;
    COSXThreadInvoker m_threadInvoker;
    bool m_observing = false;
    // Cleared by the destructor, so watches taken during a call see the object die.
    const std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace Zindel::GUI
