// The interaction states of a pushable skin widget, which also index the pictures its drawers show.
#pragma once

namespace Zindel::DataModel::GUIWidgets::PushableWidget
{

// The values 0 to 3 are those of a light widget's own state; Pushed is added for widgets that are pushed.
enum EStateValue : int
{
    Disabled = 0,
    Normal = 1,
    Focus = 2,
    Hover = 3,
    Pushed = 4,
};

// One picture per state.
inline constexpr int kStateCount = 5;

} // namespace Zindel::DataModel::GUIWidgets::PushableWidget
