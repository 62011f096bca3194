// What the knob's mouse and keyboard controls share: fine mode from Shift, the step of one position, the
// keys they answer and the edit window.
#pragma once

#include "core/geometry/C2DPoint.h"
#include "datamodel/controls/IParamControl.h"
#include "gui/IEvent.h"
#include "skin/widgets/CGUISysParamFineEditDialog.h"

#include <memory>

namespace Zindel::GUI
{
class ILightWidget;
}

namespace Zindel::DataModel::GUIWidgets::ParamKnobInput
{

// Fine mode on while Shift is down in the event at hand, off otherwise; answers the fine factor that
// continuous moves are multiplied by: 1 / fine ratio in fine mode, else 1.
float ApplyFineMode(Controls::IParamControl& control, bool shift);

// The position step between two neighbouring positions of a configuration with a finite number of them;
// false for a continuous one. A single position has no neighbour: its step is 0.
bool GetPositionsStep(const Controls::IParamControl& control, float& step);

// Begins a gesture unless one is open (a drag, a key, an edit window); true when this call began it, so
// that the caller ends only what it began and never another's gesture.
bool BeginOwnCapture(Controls::IParamControl& control);

// True for a character key typing that character.
bool IsCharacter(const GUI::IKeyEvent& event, char character);

// The keys a knob's keyboard control acts on: the arrows, the page keys, '+', '-', and 'D' and 'E' in
// either case.
bool IsKnobKey(const GUI::IKeyEvent& event);

// Replaces the open edit window, if any, by a new one over the control in the widget's window, with its
// top-left corner at the widget's point on the screen.
void OpenEditWindow(std::unique_ptr<CGUISysParamFineEditDialog>& dialog, Controls::IParamControl& control,
                    GUI::ILightWidget& widget, const Core::C2DPoint& widgetPoint);

} // namespace Zindel::DataModel::GUIWidgets::ParamKnobInput
