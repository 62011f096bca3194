// The base of the program's dialogs: a native window or panel made in a parent, closed by Escape when asked,
// and run modally.
#pragma once

#include "gui/CNativeTargets.h"
#include "gui/osx/CWindowBase.h"

namespace Zindel::GUI
{

// A dialog implements CreateNativeWindow by calling CreateWindow or CreatePanel. GUI thread only.
class CWindow : public CWindowBase, public virtual ICreatableWindow
{
public:
    CWindow();
    ~CWindow() override;

    // IChildCreate: at the light widget's position in its window, in the window of its host widget; false
    // without a host widget.
    bool CreateInLightWidget(ILightWidget& parent) override;
    // In the native window that shows the widget.
    bool CreateInWidget(IWidget& parent) override;
    // In that window's native window.
    bool CreateInWindow(IWindow& parent) override;

    // CreateNativeWindow with the parent (an NSWindow, or nil).
    virtual bool CreateWithParent(id parent);

    // Blocks in the application's modal loop until the window closes (or someone stops the modal run);
    // returns at once without a native window.
    void RunModal();
    bool IsModal() const { return m_modal; }
    // Centres the native window on the screen.
    void Center();

    // Titled and closable; style mask 3.
    bool CreateWindow(id parent);
    // Titled utility panel (style mask 17) without zoom and miniaturize buttons. It takes the parent's
    // level when that is higher but stays without a parent window.
    bool CreatePanel(id parent);

protected:
    virtual bool CreateNativeWindow(id parent) = 0;
    // The handlers of the window's creation and destruction: the native one by default.
    virtual IWidgetEventsTarget& GetEventsTarget();
    virtual IKeyboardTarget& GetKeyboardTarget();

    // Makes the native window: see the definition for the steps. True when the window exists afterwards.
    bool CreateNativeWindowOfClass(id parent, Class cocoaClass, const char* name, unsigned long styleMask);

    Class CreateNativeClass(Class superclass, const char* fullName) override;
    // Escape closes the window when it closes on Escape; every other key goes to Cocoa.
    void OnNativeKeyDown(INativeEvent& event) override;
    // Always YES, so panels and borderless windows take the keyboard too.
    void OnNativeCanBecomeKeyWindow(Private::COSXNativeBoolReturnEvent& event) override;
    // Ends a modal run of this window.
    void OnNativeWillClose() override;
    // The events target's destroy handler first.
    void DetachThreadInvoker(INativeEvent& event) override;

private:
    CNativeWidgetEventsHandler m_eventsHandler;
    CNativeKeyboardTarget m_keyboardTarget;
    bool m_modal = false;
};

} // namespace Zindel::GUI
