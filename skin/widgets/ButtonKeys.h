// The keys of the parameter controls: the arrows and page keys, which step knobs, and the keys that press
// the parameter buttons and switches like a mouse button (Return and those).
#pragma once

#include "gui/IEvent.h"

namespace Zindel::DataModel::GUIWidgets
{

// The arrows and the page keys, which step the knobs and press the buttons alike.
inline bool IsArrowOrPageKey(const GUI::IKeyEvent& event)
{
    switch (event.GetKeyCode())
    {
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

inline bool IsPressKey(const GUI::IKeyEvent& event)
{
    return event.GetKeyCode() == GUI::IKeyEvent::kReturnKey || IsArrowOrPageKey(event);
}

} // namespace Zindel::DataModel::GUIWidgets
