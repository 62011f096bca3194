// The native view widget: the concrete base of every native widget, which makes its view inside a parent,
// draws it through its graphics and hands Cocoa's messages to its events, mouse and keyboard targets.
#pragma once

#include "gui/CNativeTargets.h"
#include "gui/osx/CWidgetBase.h"

#include <memory>

namespace Zindel::Graphics
{
class I2DGraphics;
class IBitmap;
} // namespace Zindel::Graphics

namespace Zindel::GUI
{

namespace Private
{
class COSXNativeDrawEvent;
} // namespace Private

// Without graphics of its own the widget lets its Cocoa class draw; derived widgets give graphics and
// targets (GetGraphics, Get...Target) to draw and to take events. The default targets hand every event back
// to Cocoa. GUI thread only.
class CWidget : public CWidgetBase, public virtual ICreatableWidget
{
public:
    // No view yet, offscreen mode 1, the arrow cursor.
    CWidget();
    ~CWidget() override;

    // Below full opacity always; else the graphics' answer, or without graphics the opposite of the Cocoa
    // class's isOpaque (true without a view).
    bool IsTransparent() const override;
    // 1 draws straight into the view, 2 through an offscreen bitmap; leaving mode 2 frees the bitmap.
    void SetOffscreenMode(int mode) override;
    int GetOffscreenMode() const { return m_offscreenMode; }
    // Before the view exists the graphics are given the size too.
    void SetSize(const Core::C2DSize& size) override;

    // IChildCreate: each answers whether the widget has a view afterwards.
    bool CreateInLightWidget(ILightWidget& parent) override;
    bool CreateInWindow(IWindow& parent) override;
    bool CreateInWidget(IWidget& parent) override;

    // Inside the light widget's host widget, at the light widget's position in it; false without a host.
    virtual bool CreateNativeViewInLightWidget(ILightWidget& parent);
    // Inside the window's content view (its framework widget, or the adapter of the foreign view), then
    // this widget becomes the window's content widget, not owned, whether the view was made or not.
    virtual bool CreateNativeViewInWindow(IWindow& parent);
    // Inside the parent widget's view; each derived widget names its Cocoa class here.
    virtual bool CreateNativeView(IWidget& parent) = 0;

    // A view of the run-time subclass of the Cocoa class named prefix + shortName + "_" + the Cocoa class's
    // name, at the stored position and size, added to the parent view. An existing view is destroyed
    // first. Without a parent view, or when the events target refuses the creation, the widget is left
    // without a view and the answer is false.
    bool CreateNativeViewOfClass(void* parentView, Class cocoaClass, const char* shortName);
    // An NSView-based view ("CWidget") in the parent view, or in the parent widget's view.
    bool CreateNativeViewInView(void* parentView);
    bool CreateNativeViewInWidget(IWidget& parent);

    // Whether a point (widget coordinates) belongs to the widget for the mouse: never when it is not
    // mouse-sensitive; always when it is opaque; else the graphics' hit test (true without graphics).
    virtual bool HitTestPoint(const Core::C2DPoint& point);

    // The bitmap of offscreen mode 2 at the widget's size, kept between draws; null while a side is 0.
    Graphics::IBitmap* GetOffscreenBitmap();

    // What the widget draws; null lets the Cocoa class draw.
    virtual Graphics::I2DGraphics* GetGraphics() const;
    // Asked afresh for every event; the native forwarders by default.
    virtual IWidgetEventsTarget& GetEventsTarget();
    virtual IMouseTarget& GetMouseTarget();
    virtual IKeyboardTarget& GetKeyboardTarget();

    // The instance variable of the view class that holds the widget as a CWidget (the base's holds it as its
    // widget root).
    static constexpr const char* kWidgetOwnerVariable = "m_GUIWidgetMember";

protected:
    // Adds drawRect:, isOpaque, viewDidMoveToWindow, acceptsFirstMouse: and the two owner variables.
    Class CreateNativeClass(Class superclass, const char* fullName) override;

    // Buttons, drags, keys, modifier changes and the wheel go to the targets; the rest to Cocoa.
    void OnNativeInputEvent(INativeEvent& event) override;
    // Entering, moving over and leaving, decided by HitTestPoint.
    void OnNativeTrackingEvent(INativeEvent& event) override;
    // The events target hears OnDestroy first.
    void DetachThreadInvoker(INativeEvent& event) override;
    // The events target hears OnSize, then OnMove.
    void OnNativeFrameChanged() override;
    // Cocoa's answer, unless HitTestPoint refuses the point: then nil, so the click goes behind.
    void OnNativeHitTest(Private::COSXNativeHitTestEvent& event) override;
    // Cocoa's answers while both targets are the native ones; a widget with its own targets takes the focus.
    void OnNativeAcceptsFirstResponder(Private::COSXNativeBoolReturnEvent& event) override;
    void OnNativeBecomeFirstResponder(Private::COSXNativeBoolReturnEvent& event) override;
    void OnNativeResignFirstResponder(Private::COSXNativeBoolReturnEvent& event) override;
    // The events target hears OnEnable.
    void OnNativeEnabled(Private::COSXNativeBoolEvent& event) override;

    // The view was just made; false makes the creation destroy it again.
    virtual bool OnNativeCreate(const IWindowCreateEvent& event);
    // drawRect: the graphics draw the dirty rectangles, directly or through the offscreen bitmap.
    virtual void OnDraw(Private::COSXNativeDrawEvent& event);
    // viewDidMoveToWindow: the events target's OnWindowChanged, whose answer is returned.
    virtual void* OnMovedToWindow(INativeEvent& event);

    // The native forwarders themselves, for derived widgets that pass some events on to Cocoa.
    CNativeWidgetEventsHandler& GetNativeEventsHandler() { return m_nativeEventsHandler; }
    CNativeMouseTarget& GetNativeMouseTarget() { return m_nativeMouseTarget; }
    CNativeKeyboardTarget& GetNativeKeyboardTarget() { return m_nativeKeyboardTarget; }

private:
    friend struct CWidgetMethods;

    // Both targets are still the native forwarders.
    bool HasNativeTargets();
    void DispatchMouseButton(INativeEvent& event, long type);
    void DispatchModifierChange(INativeEvent& event);

    CNativeWidgetEventsHandler m_nativeEventsHandler;
    CNativeMouseTarget m_nativeMouseTarget;
    CNativeKeyboardTarget m_nativeKeyboardTarget;
    bool m_rightButtonDown = false;
    bool m_leftButtonDown = false;
    // No handler sets it; mouse events report it as it is.
    bool m_middleButtonDown = false;
    unsigned long m_lastModifierFlags = 0;
    std::unique_ptr<Graphics::IBitmap> m_offscreenBitmap;
    int m_offscreenMode = 1;
};

} // namespace Zindel::GUI
