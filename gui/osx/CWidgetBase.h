// The Cocoa half of every native widget: its run-time view class, the routing of Cocoa's messages to the
// widget, mouse tracking, frame changes, focus, deferred display, and the GUI thread's timers and invoker.
#pragma once

#include "core/events/TCommand.h"
#include "gui/CWidgetRoot.h"
#include "gui/osx/COSXThreadInvoker.h"
#include "gui/osx/COSXTimerProvider.h"
#include "platform/objc/objc.h"

namespace Zindel::GUI
{

namespace Private
{
class COSXNativeHitTestEvent;
class COSXNativeBoolReturnEvent;
class COSXNativeBoolEvent;
} // namespace Private

// Each routed Cocoa message reaches a virtual operation whose default hands it to the Cocoa superclass
// (WindowProc). The view's methods look the widget up on every message, so a view whose widget is gone
// behaves as a plain view and never reaches freed memory. GUI thread only.
class CWidgetBase : public CWidgetRoot
{
public:
    // The timer provider runs on the constructing thread's run loop; the invoker has no thread until the
    // view is made.
    CWidgetBase();
    // Without a view, the widget still answers from its stored state.
    ~CWidgetBase() override;

    bool HasFocus() const override;
    void SetOpacity(float opacity) override;
    void InvalidateRect(const Core::C2DRectangle& rectangle) override;
    void Invalidate() override;
    // A new iterator over the child widgets; the caller owns it.
    CWidgetIterator* CreateChildrenIterator() override;
    // The view's answer to canBecomeKeyView; false without a view.
    bool CanTakeFocus() const override;
    void SetCanTakeFocus(bool canTakeFocus) override;
    // Repaint requests are then drawn at the next turn of the run loop instead of the next display cycle.
    void SetHighRefreshPriority(bool high) override;
    bool IsHighRefreshPriority() const { return m_highRefreshPriority; }
    void DestroySystemObject() override;

    System::ITimerProvider& GetTimerProvider() override;
    System::IThreadInvoker& GetThreadInvoker() override;

    // Runs the Cocoa superclass's implementation of the event's message; nothing without a view.
    void WindowProc(INativeEvent& event) override;

    // The class named prefix + name + "_" + the superclass's name, built with CreateNativeClass the first
    // time and registered; the superclass is kept as the one that WindowProc resends to. Null for a null
    // superclass or name.
    Class GetOrCreateNativeClass(Class superclass, const char* name);

    // The native widget of a view made by this layer, or the adapter of an adopted view; null otherwise.
    static CWidgetBase* FromNativeView(void* view);

    // The selectors of the view classes, answered on any view of them.
    static constexpr const char* kShouldNotMoveWhileResizeSelector = "tvnExtShouldNotMoveWhileResize";
    static constexpr const char* kSetShouldNotMoveWhileResizeSelector = "tvnExtSetShouldNotMoveWhileResize:";

protected:
    // Tells a dispatch whether the widget was destroyed by what it called: Cocoa's messages run code
    // (listeners, targets) that may delete the widget. Watches nest.
    class CDestroyWatch
    {
    public:
        explicit CDestroyWatch(CWidgetBase& widget);
        CDestroyWatch(const CDestroyWatch&) = delete;
        CDestroyWatch& operator=(const CDestroyWatch&) = delete;
        ~CDestroyWatch();

        bool IsDestroyed() const { return m_destroyed; }

    private:
        friend class CWidgetBase;
        CWidgetBase& m_widget;
        CDestroyWatch* const m_previous;
        bool m_destroyed = false;
    };

    // Allocates the class (not registered) with the view methods; derived widgets call it first, then add
    // their own methods and instance variables.
    virtual Class CreateNativeClass(Class superclass, const char* fullName);

    // Observes the view's frame and installs the tracking area; nothing without a view.
    virtual void StartNativeTracking();
    virtual void StopNativeTracking();

    // The view is going away: the widget is left without one.
    virtual void OnNativeDealloc(INativeEvent& event);
    // A mouse, key or wheel message; Cocoa's own handling by default.
    virtual void OnNativeInputEvent(INativeEvent& event);
    // A message of the tracking area; nothing by default.
    virtual void OnNativeTrackingEvent(INativeEvent& event);
    // Detaches the invoker from its thread, dropping its pending calls (a posted display too).
    virtual void DetachThreadInvoker(INativeEvent& event);
    // After the frame-change processing moved the subviews; nothing by default.
    virtual void OnNativeFrameChanged();
    // Cocoa's answers by default.
    virtual void OnNativeHitTest(Private::COSXNativeHitTestEvent& event);
    virtual void OnNativeAcceptsFirstResponder(Private::COSXNativeBoolReturnEvent& event);
    virtual void OnNativeBecomeFirstResponder(Private::COSXNativeBoolReturnEvent& event);
    virtual void OnNativeResignFirstResponder(Private::COSXNativeBoolReturnEvent& event);
    // After Cocoa's setEnabled: ran; nothing by default.
    virtual void OnNativeEnabled(Private::COSXNativeBoolEvent& event);

    // The view creation attaches the invoker to the creating thread (NSThread), then starts tracking and
    // processes the frame once.
    void AttachThreadInvoker(id thread);
    // Follows the view's frame: keeps an unflipped view's subviews at their distance from the top edge,
    // then OnNativeFrameChanged, the size-changed event when the size changed, and a dummy event for the
    // event provider's listeners.
    void ProcessFrameChange();
    // The size the next frame-change processing compares with.
    void SetLastFrameSize(const Core::C2DSize& size) { m_lastFrameSize = size; }
    // The deferred display: draws what is marked at once.
    void DisplayNow();

    Class GetNativeSuperclass() const { return m_superclass; }
    bool IsDisplayPending() const { return m_displayPending; }

private:
    friend struct CWidgetBaseMethods;

    // Without the view: the owner pointer cleared, tracking stopped, the view and its superclass forgotten.
    void ForgetNativeView();
    void DeferDisplay();

    Class m_superclass = nullptr;
    COSXTimerProvider m_timerProvider;
    COSXThreadInvoker m_threadInvoker;
    id m_trackingArea = nil;
    id m_areaTracker = nil;
    bool m_hasFocus = false;
    bool m_trackingInstalled = false;
    Core::C2DSize m_lastFrameSize;
    bool m_canTakeFocus = false;
    bool m_shouldNotMoveWhileResize = false;
    bool m_displayPending = false;
    bool m_highRefreshPriority = false;
    Core::TCommand<CWidgetBase> m_displayCommand;
    CDestroyWatch* m_watches = nullptr;
};

} // namespace Zindel::GUI
