// The keys that press the parameter buttons and switches like a mouse button: Return, the arrows and the
// page keys.
#pragma once

#include "gui/IEvent.h"

namespace Zindel::DataModel::GUIWidgets
{

inline bool IsPressKey(const GUI::IKeyEvent& event)
{
    switch (event.GetKeyCode())
    {
    case GUI::IKeyEvent::kReturnKey:
    case GUI::IKeyEvent::kUpKey:
    case GUI::IKeyEvent::kDownKey:
    case GUI::IKeyEvent::kLeftKey:
    case GUI::IKeyEvent::kRightKey:
    case GUI::IKeyEvent::kPageUpKey:
    case GUI::IKeyEvent::kPageDownKey:
        return true;
    default:
        return false;
    }
}

} // namespace Zindel::DataModel::GUIWidgets
