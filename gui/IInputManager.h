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
    virtual ~IInputManager() = default;
};

} // namespace Zindel::GUI
