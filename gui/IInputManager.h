// The keeper of the keyboard focus and the mouse capture of one hosted tree of light widgets.
#pragma once

namespace Zindel::GUI
{

class ILightWidget;

// None of the widgets is owned; null means none.
class IInputManager
{
public:
    // Moves the keyboard focus; answers the previous focus.
    virtual ILightWidget* SetFocus(ILightWidget* widget) = 0;
    virtual ILightWidget* GetFocus() const = 0;
    // Sets the mouse capture, with no other effect; answers the previous holder.
    virtual ILightWidget* SetCapture(ILightWidget* widget) = 0;
    virtual ILightWidget* GetCapture() const = 0;
    virtual bool HasCapture(const ILightWidget* widget) const = 0;
    // The widget and its subtree are leaving the tree, or the widget is being destroyed: the manager drops
    // whatever it keeps about them besides focus and capture (a widget under the pointer, a delivery under
    // way). For a destroyed widget it also drops focus and capture without telling the widget, which is
    // no longer whole; a widget that leaves alive then loses them through SetFocus and SetCapture.
    virtual void ForgetWidget(const ILightWidget& widget, bool destroyed) = 0;
    virtual ~IInputManager() = default;
};

} // namespace Zindel::GUI
