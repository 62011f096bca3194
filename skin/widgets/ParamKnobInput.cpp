// The knob controls' shared input helpers.
#include "skin/widgets/ParamKnobInput.h"
#include "skin/widgets/ButtonKeys.h"

#include "gui/CLightWidget.h"

namespace Zindel::DataModel::GUIWidgets::ParamKnobInput
{

float ApplyFineMode(Controls::IParamControl& control, bool shift)
{
    control.SetFineMode(shift);
    // The factor follows the mode the control reports after the call, not the shift flag itself.
    if (!control.IsFineMode())
    {
        return 1.0f;
    }
    const int ratio = control.GetFineFactor();
    // A fine factor of 0 or less gives 1 rather than a division by zero or a negative factor; a
    // factor of 10 gives 0.1.
    return ratio > 0 ? 1.0f / static_cast<float>(ratio) : 1.0f;
}

bool GetPositionsStep(const Controls::IParamControl& control, float& step)
{
    const float positions = control.GetVisibleStepsCount();
    // The negated test also sends NaN to false, with 0 and negative counts.
    if (!(positions > 0.0f))
    {
        return false;
    }
    // Five positions give 1 / 4 = 0.25; any count above 0 and up to 1 gives 0.
    step = positions > 1.0f ? 1.0f / (positions - 1.0f) : 0.0f;
    return true;
}

bool IsCharacter(const GUI::IKeyEvent& event, char character)
{
    return event.GetKeyCode() == GUI::IKeyEvent::kCharacterKey && event.GetChar() == character;
}

bool IsKnobKey(const GUI::IKeyEvent& event)
{
    if (IsArrowOrPageKey(event))
    {
        return true;
    }
    for (const char accepted : {'+', '-', 'D', 'E', 'd', 'e'})
    {
        if (IsCharacter(event, accepted))
        {
            return true;
        }
    }
    return false;
}

bool BeginOwnCapture(Controls::IParamControl& control)
{
    // Returning false here makes the caller leave the open gesture alone and not end it.
    if (control.IsCaptured())
    {
        return false;
    }
    control.BeginCapture();
    return true;
}

void OpenEditWindow(std::unique_ptr<CGUISysParamFineEditDialog>& dialog, Controls::IParamControl& control,
                    GUI::ILightWidget& widget, const Core::C2DPoint& widgetPoint)
{
    // The old window ends its gesture before the new one begins its own.
    dialog.reset();
    // The window is parented, placed and raised while hidden and only then shown, so it does not
    // appear first at another place.
    dialog = std::make_unique<CGUISysParamFineEditDialog>(control);
    dialog->Show(false);
    dialog->CreateWithParent(static_cast<id>(widget.GetSystemWindow()));
    Core::C2DPoint screenPoint = widgetPoint;
    // The widget's point is relative to the widget, while the window is placed in screen
    // coordinates.
    GUI::CLightWidget::ClientToScreen(widget, screenPoint);
    dialog->SetPosition(screenPoint);
    dialog->BringToFront();
    dialog->Show(true);
}

} // namespace Zindel::DataModel::GUIWidgets::ParamKnobInput
